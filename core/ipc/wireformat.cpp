#include "core/ipc/wireformat.h"

#include "core/exception.h"
#include "core/ipc/rawbytes.h"
#include "core/memnode.h"
#include "core/node.h"
#include "core/nodemaker.h"

#include <QtEndian>

#include <cstring>

namespace {

[[noreturn]] void throwCouldNotSerialize(Node *node, const char *why = nullptr)
{
    Exception e(__FILE_NAME__, __LINE__);
    e << "Couldn't serialize " << node->getName();
    if (why)
        e << why;
    throw e;
}

} // namespace

// ---- writing ----------------------------------------------------------------

int WireWriter::writeVariant(const variant &value)
{
    return writeVariantAt(value, 0);
}

void WireWriter::writeNode(Node *node)
{
    writeNodeBody(node, 0);
}

int WireWriter::writeVariantAt(const variant &value, int depth)
{
    const int type = int(value.type());
    switch (type) {
    case VARIANT_TYPE_INVALID:
    case VARIANT_TYPE_NULL:
        mStream << qint32(type);
        break;
    case VARIANT_TYPE_INT:
        mValue = value.intValue();
        mStream << qint32(type) << qint32(mValue);
        break;
    case VARIANT_TYPE_BOOL:
        mStream << qint32(type) << qint32(value.boolValue() ? 1 : 0);
        break;
    case VARIANT_TYPE_DOUBLE:
        mStream << qint32(type) << value.doubleValue();
        break;
    case VARIANT_TYPE_STRING:
        mStream << qint32(type) << value.text();
        break;
    case VARIANT_TYPE_NODE:
        writeNodeBody(value.nodeValue(), depth);
        break;
    case VARIANT_TYPE_RAW: {
        // The count on the wire is the integer before; a buffer shorter than that
        // would be read past its end.
        const void *bytes = value.rawBytes();
        if (mValue >= 0 && rawBytesSize(bytes) < size_t(mValue)) {
            Exception e(__FILE_NAME__, __LINE__);
            e << "Protocol error: raw data shorter than its size " << mValue;
            throw e;
        }
        mStream << qint32(type);
        if (mValue > 0)
            mStream.writeRawData(static_cast<const char *>(bytes), mValue);
        break;
    }
    default:
        break; // no wire form: nothing is written
    }
    return type;
}

void WireWriter::writeNodeBody(Node *node, int depth)
{
    if (!node->isSerializable())
        throwCouldNotSerialize(node);
    auto *memNode = dynamic_cast<MemNode *>(node);
    if (!memNode)
        throwCouldNotSerialize(node);
    // A node that holds itself, directly or further down, would never end.
    if (depth >= wire::kMaxNodeDepth)
        throwCouldNotSerialize(node, ": nested too deep");
    mStream << qint32(VARIANT_TYPE_NODE) << memNode->getClassId() << memNode->getName();
    const QMap<QString, variant> &properties = memNode->getProperties();
    mStream << qint32(properties.size());
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        writeVariantAt(variant(it.key()), depth + 1);
        writeVariantAt(it.value(), depth + 1);
    }
    const QList<variant> &children = memNode->getChildren();
    mStream << qint32(children.size());
    for (const variant &child : children)
        writeVariantAt(child, depth + 1);
    mStream << qint32(VARIANT_TYPE_NULL);
}

// ---- reading ----------------------------------------------------------------

void WireReader::fail(const QString &message)
{
    Exception e(__FILE_NAME__, __LINE__);
    e << message;
    throw e;
}

const char *WireReader::take(qint64 size)
{
    if (size < 0 || size > bytesLeft())
        fail(QStringLiteral("Protocol error: message cut short"));
    const char *at = mData + mAt;
    mAt += size;
    return at;
}

qint32 WireReader::readInt()
{
    return qFromBigEndian<qint32>(take(4));
}

double WireReader::readDouble()
{
    const quint64 bits = qFromBigEndian<quint64>(take(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString WireReader::readString()
{
    const quint32 size = quint32(readInt());
    if (size == 0xffffffffu)
        return QString();
    if (size % 2 != 0 || qint64(size) > bytesLeft())
        fail(QStringLiteral("Protocol error: bad string size"));
    if (size == 0)
        return QStringLiteral("");
    // The code units go straight into the string in machine order.
    QString text(int(size / 2), Qt::Uninitialized);
    qFromBigEndian<quint16>(take(size), int(size / 2), text.data());
    return text;
}

int WireReader::readVariant(variant &target)
{
    return readVariantAt(target, 0);
}

int WireReader::readVariantAt(variant &target, int depth)
{
    const int code = readInt();
    switch (code) {
    case VARIANT_TYPE_INVALID:
        target = VARIANT_INVALID;
        break;
    case VARIANT_TYPE_NULL:
        target = VARIANT_NULL;
        break;
    case VARIANT_TYPE_INT:
        mValue = readInt();
        target = variant(int(mValue));
        return code;
    case VARIANT_TYPE_BOOL:
        target = variant(readInt() != 0);
        break;
    case VARIANT_TYPE_DOUBLE:
        target = variant(readDouble());
        break;
    case VARIANT_TYPE_STRING:
        target = variant(readString());
        break;
    case VARIANT_TYPE_NODE:
        target = readNode(depth + 1);
        break;
    case VARIANT_TYPE_RAW: {
        if (mValue < 0)
            fail(QStringLiteral("Protocol error: size must preceed raw data"));
        // Raw bytes belong to an argument list, whose holder frees them; a node
        // would keep them for good.
        if (depth > 0)
            fail(QStringLiteral("Protocol error: raw data inside a node"));
        if (mValue > bytesLeft())
            fail(QStringLiteral("Protocol error: raw data longer than the message"));
        char *bytes = rawBytesCreate(size_t(mValue));
        std::memcpy(bytes, take(mValue), size_t(mValue));
        target = variant::fromRawBytes(bytes);
        break;
    }
    case wire::kEndMark:
        return code;
    default:
        fail(QStringLiteral("Protocol error: unknown variant"));
    }
    mValue = -1;
    return code;
}

variant WireReader::readNode(int depth)
{
    if (depth > wire::kMaxNodeDepth)
        fail(QStringLiteral("Protocol error: nodes nested too deep"));
    const QString classId = readString();
    const variant made = NodeMaker::createNode(classId);
    Node *node = made.nodeValue();
    if (!node)
        fail(QStringLiteral("Protocol error: unknown node class ") + classId);
    readString(); // the name does not travel on
    const qint32 propertyCount = readInt();
    // A property takes at least a key's code and size and a value's code.
    if (propertyCount < 0 || propertyCount > bytesLeft() / 12)
        fail(QStringLiteral("Protocol error: bad property count"));
    for (qint32 i = 0; i < propertyCount; ++i) {
        variant key;
        readVariantAt(key, depth);
        if (key.type() != VARIANT_TYPE_STRING)
            fail(QStringLiteral("Invalid key"));
        variant value;
        readVariantAt(value, depth);
        node->setNativeProperty(key.text(), value);
    }
    const qint32 childCount = readInt();
    if (childCount < 0 || childCount > bytesLeft() / 4)
        fail(QStringLiteral("Protocol error: bad child count"));
    for (qint32 i = 0; i < childCount; ++i) {
        variant child;
        readVariantAt(child, depth);
        if (child.type() != VARIANT_TYPE_NODE)
            fail(QStringLiteral("wrong child type"));
        node->setChild(node->getChildCount(), child);
    }
    variant closing;
    readVariantAt(closing, depth);
    if (!(closing.type() & (VARIANT_TYPE_INVALID | VARIANT_TYPE_NULL)))
        fail(QStringLiteral("no eof"));
    return made;
}
