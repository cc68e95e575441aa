#include "datasources/statusbar/headermessages.h"

#include <QIODevice>

namespace HeaderMessages {

namespace {

// QDataStream's length of a null QString.
constexpr quint32 kNullString = 0xFFFFFFFFu;

// One QString as QDataStream writes it (a byte length, then UTF-16 big-endian),
// read by hand: QDataStream itself would grow the string towards a length it was
// told before it finds that the bytes are not there.
bool readText(QDataStream &in, QString &text)
{
    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok)
        return false;
    if (length == kNullString) {
        text = QString();
        return true;
    }
    if (length % 2 != 0 || qint64(length) > in.device()->bytesAvailable())
        return false;
    const QByteArray bytes = in.device()->read(qint64(length));
    if (bytes.size() != int(length))
        return false;
    text.resize(int(length / 2));
    QChar *out = text.data();
    for (int i = 0; i < int(length / 2); ++i)
        out[i] = QChar(ushort((uchar(bytes[2 * i]) << 8) | uchar(bytes[2 * i + 1])));
    return true;
}

bool readRecord(QDataStream &in, ZHeader::AppStatus_S &record)
{
    in >> record.status;
    if (in.status() != QDataStream::Ok)
        return false;
    for (QString &text : record.strResID) {
        if (!readText(in, text))
            return false;
    }
    return true;
}

} // namespace

void prepareStream(QDataStream &in)
{
    in.setByteOrder(QDataStream::BigEndian);
    in.setVersion(ZHeader::cStreamVersion);
}

bool readRegisterHead(QDataStream &in, ZHeader::AppStatusInfo_S &info)
{
    in >> info.status >> info.numStatus >> info.priority;
    return in.status() == QDataStream::Ok;
}

void readRegisterRecords(QDataStream &in, ZHeader::AppStatusInfo_S &info)
{
    while (info.records.size() < info.numStatus && !in.atEnd()) {
        ZHeader::AppStatus_S record;
        if (!readRecord(in, record))
            return;
        info.records.append(record);
    }
}

bool readStatusChange(const QByteArray &data, int &eventType, int &eventStatus)
{
    QDataStream in(data);
    prepareStream(in);
    qint32 type = 0;
    qint32 status = 0;
    in >> type >> status;
    if (in.status() != QDataStream::Ok)
        return false;
    eventType = type;
    eventStatus = status;
    return true;
}

} // namespace HeaderMessages
