#include "zheader.h"

#include "phonestate.h"

#include <QIODevice>

const char *const ZHeader::cChannel = "headerregister";
const char *const ZHeader::APP_REGISTER_MSG = "APP_REGISTER_MSG";
const char *const ZHeader::APP_STATUSCHANGE_MSG = "APP_STATUSCHANGE_MSG";

int ZHeader::getStatusVal(int id)
{
    bool ok = false;
    const int value = PhoneState::instance()->value(QStringLiteral("header.%1").arg(id)).trimmed().toInt(&ok);
    return ok ? value : -1;
}

QByteArray ZHeader::registerMessage(const AppStatusInfo_S &info)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(cStreamVersion);
    out << info.status << info.numStatus << info.priority;
    for (const AppStatus_S &record : info.records) {
        out << record.status;
        for (const QString &text : record.strResID)
            out << text;
    }
    return data;
}

QByteArray ZHeader::statusChangeMessage(int eventType, int eventStatus)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(cStreamVersion);
    out << qint32(eventType) << qint32(eventStatus);
    return data;
}
