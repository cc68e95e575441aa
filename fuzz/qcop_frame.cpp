// QCop frames from untrusted bytes, as a listener reads them from a socket.
//
// The input is read twice: whole, and fed in pieces (the first byte picks the
// piece size) the way a socket delivers it. Besides "no crash", it checks:
//   - both readings give the same messages and stop the same way;
//   - a frame never leaves more than one frame's bytes held;
//   - every message read encodes to a frame that reads back the same.
#include "qcopframe.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool same(const QCopMessage &a, const QCopMessage &b)
{
    return a.channel == b.channel && a.message == b.message && a.data == b.data &&
           a.message.isNull() == b.message.isNull() && a.data.isNull() == b.data.isNull();
}

struct Reading
{
    std::vector<QCopMessage> messages;
    bool malformed = false;
};

// Reads frames from what has arrived so far; answers false once the stream is malformed.
bool drain(QByteArray &pending, Reading &reading)
{
    QBuffer buffer(&pending);
    buffer.open(QIODevice::ReadOnly);
    for (;;) {
        QCopMessage message;
        QString error;
        const QCopFrame::Result result = QCopFrame::read(buffer, message, error);
        if (result == QCopFrame::Result::Malformed) {
            check(!error.isEmpty());
            reading.malformed = true;
            return false;
        }
        if (result == QCopFrame::Result::NeedMore)
            break;
        reading.messages.push_back(message);
    }
    const qint64 consumed = buffer.pos();
    buffer.close();
    pending.remove(0, int(consumed));
    return true;
}

Reading readInPieces(const QByteArray &input, int pieceSize)
{
    Reading reading;
    QByteArray pending;
    for (int offset = 0; offset < input.size(); offset += pieceSize) {
        pending.append(input.mid(offset, pieceSize));
        if (!drain(pending, reading))
            break;
        // Like a listener's socket buffer: never more than one frame waits.
        check(pending.size() < QCopFrame::MaxFrameBytes);
    }
    return reading;
}

void checkRoundTrip(const QCopMessage &message)
{
    QByteArray frame = QCopFrame::encode(message);
    check(!frame.isEmpty());
    QBuffer buffer(&frame);
    buffer.open(QIODevice::ReadOnly);
    QCopMessage again;
    QString error;
    check(QCopFrame::read(buffer, again, error) == QCopFrame::Result::Frame);
    check(same(message, again));
    check(buffer.atEnd());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int pieceSize = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));

    Reading whole;
    QByteArray all = input;
    drain(all, whole);
    const Reading pieces = readInPieces(input, pieceSize);

    check(whole.malformed == pieces.malformed);
    check(whole.messages.size() == pieces.messages.size());
    for (size_t i = 0; i < whole.messages.size(); ++i) {
        check(same(whole.messages[i], pieces.messages[i]));
        checkRoundTrip(whole.messages[i]);
    }
    return 0;
}
