#include "amactiondata.h"

#include "phonestate.h"
#include "platformrecord.h"

void AM_ActionData::setValue(const QString &key, const QString &value)
{
    for (QPair<QString, QString> &pair : mValues) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    mValues.append(qMakePair(key, value));
}

bool AM_ActionData::invoke(bool)
{
    QByteArray line = "AM_ActionData::invoke " + mAction.toUtf8();
    for (const QPair<QString, QString> &pair : qAsConst(mValues))
        line += ' ' + pair.first.toUtf8() + '=' + pair.second.toUtf8();
    platformRecord(line);
    return !mAction.isEmpty()
           && PhoneState::instance()->value(QStringLiteral("services.composer")) == QLatin1String("true");
}
