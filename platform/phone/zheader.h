#pragma once
// The platform's header service: the status icons that applications register and
// change for the status bar.
//
// Applications talk to the status bar on the QCop channel "headerregister" with two
// messages (the data written with QDataStream, big-endian, at cStreamVersion):
//
//   APP_REGISTER_MSG      qint8 status, qint32 numStatus, qint32 priority, then
//                         numStatus records: qint8 status and four QString
//                         resource names
//   APP_STATUSCHANGE_MSG  qint32 eventType, qint32 eventStatus
//
// getStatusVal answers a status id's last value from the simulated phone state
// ("header.<id>", -1 when unset).
#include <QByteArray>
#include <QList>
#include <QString>

#include <QDataStream>

class ZHeader
{
public:
    static const char *const cChannel;
    static const char *const APP_REGISTER_MSG;
    static const char *const APP_STATUSCHANGE_MSG;
    static constexpr QDataStream::Version cStreamVersion = QDataStream::Qt_5_0;

    // One status of a registering application: its status and four resource names.
    struct AppStatus_S
    {
        qint8 status = 0;
        QString strResID[4];
    };
    // What an application registers.
    struct AppStatusInfo_S
    {
        qint8 status = 0;
        qint32 numStatus = 0;
        qint32 priority = 0;
        QList<AppStatus_S> records;
    };

    // The status id's value; -1 when it has none.
    static int getStatusVal(int id);

    // The data of the two messages, as an application writes them.
    static QByteArray registerMessage(const AppStatusInfo_S &info);
    static QByteArray statusChangeMessage(int eventType, int eventStatus);
};
