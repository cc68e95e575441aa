#include "amconnector.h"

#include "platformrecord.h"

AM_Connector *AM_Connector::instance()
{
    static AM_Connector *const connector = new AM_Connector;
    return connector;
}

void AM_Connector::appStart(const QUuid &appId)
{
    mAppId = appId;
    platformRecord("AM_Connector::appStart " + appId.toByteArray());
}

void AM_Connector::appExit()
{
    QByteArray line("AM_Connector::appExit");
    if (!mAppId.isNull())
        line += ' ' + mAppId.toByteArray();
    mAppId = QUuid();
    platformRecord(line);
}
