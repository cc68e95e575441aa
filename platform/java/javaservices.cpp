#include "javaservices.h"

#include "phonestatus.h"
#include "platformpaths.h"
#include "platformrecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// A store larger than this is not read.
constexpr qint64 kMaxStoreSize = 4 * 1024 * 1024;

// The record of a Java id; empty when there is none.
QJsonObject record(int javaId)
{
    if (javaId < 0)
        return {};
    QFile file(QString::fromLocal8Bit(qgetenv("VESK_JAVA_STORE")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxStoreSize)
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QString::number(javaId)).toObject();
}

} // namespace

int J2ME_JAID_GetMidletJadUrl(int javaId, QString &url)
{
    const QJsonValue value = record(javaId).value(QLatin1String("jadUrl"));
    if (!value.isString())
        return -1;
    url = value.toString();
    return 0;
}

bool J2ME_JAID_MarkForCheckForUpdate(bool mark)
{
    platformRecord(QByteArray("J2ME_JAID_MarkForCheckForUpdate ") + (mark ? "1" : "0"));
    return true;
}

int J2ME_JAID_CheckMovable(int javaId, JAID_MOVE_TYPE_T type)
{
    const QJsonArray types = record(javaId).value(QLatin1String("movable")).toArray();
    return types.contains(QJsonValue(int(type))) ? 1 : 0;
}

int J2ME_JAID_ToIBPJar(int javaId, QString &path)
{
    const QJsonValue value = record(javaId).value(QLatin1String("jar"));
    if (!value.isString() || value.toString().isEmpty())
        return -1;
    path = platformPath(value.toString());
    return 0;
}

int SETUP_Utility::getFlexBit(int bit, bool &value)
{
    return ::getFlexBit(bit, value);
}
