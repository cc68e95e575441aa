#include "sharing.h"

#include "phonestate.h"
#include "platformrecord.h"

#include <QFileInfo>

namespace {

bool stateIsTrue(const char *key)
{
    return PhoneState::instance()->value(QString::fromLatin1(key)) == QLatin1String("true");
}

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

int EMAIL_SendMail::sendMail(const QString &path, int flags)
{
    platformRecord("EMAIL_SendMail::sendMail " + path.toUtf8() + ' ' + QByteArray::number(flags));
    return isFile(path) && stateIsTrue("services.mail") ? 0 : -1;
}

int SHARE_Tool::shareByBt(const OBJECT_INFO &, const QString &path, bool wait)
{
    platformRecord("SHARE_Tool::shareByBt " + path.toUtf8() + ' ' + QByteArray(wait ? "1" : "0"));
    return isFile(path) && stateIsTrue("bluetooth.on") ? 1 : 0;
}
