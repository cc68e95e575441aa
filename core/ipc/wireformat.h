#pragma once
// Values and nodes in the body of a message: written with QDataStream (big-endian, at
// a stream version that writes a null string as ff ff ff ff) and read in place.
//
// A value is a 32-bit type code (VariantType) and then, by type:
//   1 invalid, 2 null      nothing
//   16 integer             32-bit signed value
//   32 boolean             32-bit 1 or 0
//   64 double              8 bytes IEEE 754
//   128 string             QString: byte count, UTF-16 code units (null: ff ff ff ff)
//   256 node               class id, name, property count, (key as a string value,
//                          value) pairs in key order, child count, children as
//                          values, a null value closing the node
//   768 raw bytes          exactly as many bytes as the integer value right before
//                          it says
//   1011                   the end mark of an argument list: nothing
//
// The count of raw bytes is the integer last written or read in the same message
// (kept in the writer or reader, never shared between messages or threads).
//
// Reading checks every count against the bytes that are left, nests nodes at most
// kMaxNodeDepth deep and throws Exception with a "Protocol error: ..." message (or
// one of "Invalid key", "wrong child type", "no eof") for anything malformed.
#include "core/variant.h"

#include <QDataStream>

class Node;

namespace wire {

constexpr int kEndMark = 1011;
constexpr int kMaxNodeDepth = 64;
// The stream version of message bodies.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_2_1;

} // namespace wire

class WireWriter
{
public:
    explicit WireWriter(QDataStream &stream) : mStream(stream) {}

    // Writes the value and answers its type code; a type without a wire form (a
    // method, 512) writes nothing. Throws "Couldn't serialize <name>" for a node
    // that cannot travel.
    int writeVariant(const variant &value);
    // Writes a node as code 256 and its body.
    void writeNode(Node *node);

private:
    void writeNodeBody(Node *node, int depth);
    int writeVariantAt(const variant &value, int depth);

    QDataStream &mStream;
    int mValue = -1; // the last integer written: the size of a raw value after it
};

// Reads a body in place: the bytes of the received body, not a copy, in the same
// big-endian encoding that the writer's QDataStream produces.
class WireReader
{
public:
    // The body must outlive the reader.
    explicit WireReader(const QByteArray &body) : mData(body.constData()), mSize(body.size()) {}

    // Reads one value into the target and answers its code; the end mark leaves the
    // target as it was.
    int readVariant(variant &target);
    qint32 readInt();
    QString readString();
    // Bytes not read yet.
    qint64 bytesLeft() const { return mSize - mAt; }

    // Throws Exception with the message.
    [[noreturn]] static void fail(const QString &message);

private:
    int readVariantAt(variant &target, int depth);
    variant readNode(int depth);
    double readDouble();
    // The next size bytes; throws when the body has fewer left.
    const char *take(qint64 size);

    const char *mData;
    qint64 mSize;
    qint64 mAt = 0;
    int mValue = -1; // the last integer read: the size of a raw value after it
};
