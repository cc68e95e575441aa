#include "qcopframe.h"

#include <QDataStream>
#include <QIODevice>

namespace QCopFrame {

namespace {

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_5_0;

QByteArray encodeBody(const QCopMessage &message)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << message.channel << message.message << message.data;
    return body;
}

bool decodeBody(const QByteArray &body, QCopMessage &message, QString &error)
{
    QDataStream in(body);
    in.setVersion(StreamVersion);
    in >> message.channel >> message.message >> message.data;
    if (in.status() != QDataStream::Ok) {
        error = QStringLiteral("a field runs past the end of the body or is corrupt");
        return false;
    }
    if (!in.atEnd()) {
        error = QStringLiteral("%1 bytes follow the last field").arg(body.size() - in.device()->pos());
        return false;
    }
    if (message.channel.isEmpty()) {
        error = QStringLiteral("the channel name is empty");
        return false;
    }
    return true;
}

quint32 bigEndianWord(const char *bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

} // namespace

QByteArray encode(const QCopMessage &message)
{
    if (message.channel.isEmpty())
        return QByteArray();
    const QByteArray body = encodeBody(message);
    if (body.size() > MaxBodyBytes)
        return QByteArray();
    QByteArray frame;
    frame.reserve(HeaderBytes + body.size());
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << Magic << quint32(body.size());
    frame.append(body);
    return frame;
}

Result read(QIODevice &device, QCopMessage &message, QString &error)
{
    const QByteArray header = device.peek(HeaderBytes);
    if (header.size() < HeaderBytes)
        return Result::NeedMore;
    const quint32 magic = bigEndianWord(header.constData());
    if (magic != Magic) {
        error = QStringLiteral("bad magic 0x%1").arg(magic, 8, 16, QLatin1Char('0'));
        return Result::Malformed;
    }
    const quint32 length = bigEndianWord(header.constData() + 4);
    if (length > quint32(MaxBodyBytes)) {
        error = QStringLiteral("a body of %1 bytes exceeds the limit of %2").arg(length).arg(MaxBodyBytes);
        return Result::Malformed;
    }
    if (device.bytesAvailable() < qint64(HeaderBytes + length))
        return Result::NeedMore;
    device.skip(HeaderBytes);
    const QByteArray body = device.read(length);
    if (body.size() != int(length)) {
        error = QStringLiteral("the device gave %1 of %2 body bytes").arg(body.size()).arg(length);
        return Result::Malformed;
    }
    return decodeBody(body, message, error) ? Result::Frame : Result::Malformed;
}

} // namespace QCopFrame
