// The wire format of QCop messages between processes. A sender connects to a
// listener's socket and writes one or more frames:
//
//   quint32  magic        0x51434f50 ("QCOP")
//   quint32  body length  bytes that follow, at most QCopFrame::MaxBodyBytes
//   body, a QDataStream (big-endian, stream version Qt_5_0) of
//     QString     channel  (UTF-16; never empty)
//     QByteArray  message
//     QByteArray  data     (a null array is written as ff ff ff ff and read back null)
//
// All integers are big-endian. A frame whose magic, length or body does not
// read exactly is malformed: the listener logs it and drops the connection,
// since the frames after it cannot be found.
//
// The listener answers every frame it took with the one byte Taken (ASCII ACK),
// so that a sender knows its message was not lost with a refused or dropped
// connection.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

struct QCopMessage
{
    QString channel;
    QByteArray message;
    QByteArray data;
};

namespace QCopFrame {

constexpr quint32 Magic = 0x51434f50;
constexpr char Taken = 0x06;
constexpr int HeaderBytes = 8;
// Bounds what one frame may make a listener hold: QCop carries short
// notifications, not bulk data.
constexpr int MaxBodyBytes = 1 << 20;
constexpr int MaxFrameBytes = HeaderBytes + MaxBodyBytes;

// The frame of a message; empty when its body would exceed MaxBodyBytes or
// the channel name is empty.
QByteArray encode(const QCopMessage &message);

enum class Result { NeedMore, Frame, Malformed };

// Takes the next whole frame from the device into message (Frame). Leaves a
// partial frame in the device (NeedMore). On Malformed, error says why; the
// device is then in an unknown position and the stream should be dropped.
// Never holds more than MaxFrameBytes of its own, whatever the input claims.
Result read(QIODevice &device, QCopMessage &message, QString &error);

} // namespace QCopFrame
