#pragma once
// Handing a file to the phone's mail service and sending one over Bluetooth.
//
// This machine has neither: each call records itself (see platformrecord.h) and
// answers from the file and the simulated phone state:
//   EMAIL_SendMail::sendMail /pymlocal/java/chess.jar 0
//   SHARE_Tool::shareByBt /pymlocal/java/chess.jar 0
#include <QString>

class EMAIL_SendMail
{
public:
    // 0 when the file exists and "services.mail" is "true"; -1 otherwise.
    static int sendMail(const QString &path, int flags);
};

class SHARE_Tool
{
public:
    // What the receiving side is told of the object; empty texts let it find out.
    struct OBJECT_INFO
    {
        QString name;
        QString mimeType;
    };
    // Non-zero when the transfer was started: the file exists and "bluetooth.on" is
    // "true".
    static int shareByBt(const OBJECT_INFO &info, const QString &path, bool wait);
};
