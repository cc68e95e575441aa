#include "phonestatus.h"

#include "phonestate.h"

#include <QHash>

namespace {

bool gRecording = false;
QStringList gAsked;
QHash<QString, QString> gAnswers;

// The key's value as a number; its default when the value does not read as one.
int stateInt(const char *key)
{
    const QString name = QString::fromLatin1(key);
    bool ok = false;
    const int value = phoneStatusValue(name).trimmed().toInt(&ok);
    return ok ? value : PhoneState::defaultValue(name).toInt();
}

bool stateBool(const char *key)
{
    return phoneStatusValue(QString::fromLatin1(key)).trimmed() == QLatin1String("true");
}

// A getter of one key: noted, then answered.
int askInt(const char *getter, const char *key)
{
    notePhoneGetter(getter);
    return stateInt(key);
}

} // namespace

void setPhoneTestAnswer(const QString &key, const QString &value)
{
    gAnswers.insert(key, value);
}

void clearPhoneTestAnswers()
{
    gAnswers.clear();
}

QString phoneStatusValue(const QString &key)
{
    const auto answer = gAnswers.constFind(key);
    return answer != gAnswers.constEnd() ? *answer : PhoneState::instance()->value(key);
}

void recordPhoneGetters(bool on)
{
    gRecording = on;
    gAsked.clear();
}

QStringList askedPhoneGetters()
{
    return gAsked;
}

void notePhoneGetter(const char *name)
{
    if (gRecording)
        gAsked << QString::fromLatin1(name);
}

int UTIL_GetBatteryStatus()
{
    return stateInt("battery.status");
}

int UTIL_GetBatteryLevel()
{
    return stateInt("battery.level");
}

int UTIL_GetChargeStatus()
{
    return stateBool("battery.charging") ? 1 : 0;
}

int UTIL_GetBtStatus()
{
    return stateInt("bluetooth.status");
}

int UTIL_GetBtConnCount()
{
    return stateInt("bluetooth.connections");
}

int UTIL_GetWifiConnectionInProgress()
{
    return stateInt("wifi.connecting");
}

int UTIL_GetWifiCampStatus()
{
    return askInt("UTIL_GetWifiCampStatus", "wifi.camp");
}

int getFlexBit(int bit, bool &value)
{
    const QString bits = phoneStatusValue(QStringLiteral("setup.flexbits"));
    if (bits.trimmed() == QLatin1String("unreadable"))
        return 0;
    value = bits.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(QString::number(bit));
    return 1;
}

int TAPI_NETWORK_GetMAType(int *type)
{
    notePhoneGetter("TAPI_NETWORK_GetMAType");
    if (type)
        *type = stateInt("network.matype");
    return 0;
}

int TAPI_NETWORK_GetRegStates(int *csState, int *psState)
{
    const int state = stateInt("network.regstate");
    if (csState)
        *csState = state;
    if (psState)
        *psState = state;
    return 0;
}

int UTIL_GetRFMode()
{
    return askInt("UTIL_GetRFMode", "network.rfmode");
}

int UTIL_GetSignalQuality()
{
    return askInt("UTIL_GetSignalQuality", "network.signal");
}

int UTIL_GetRoamStatus()
{
    return askInt("UTIL_GetRoamStatus", "network.roaming");
}

int UTIL_GetSimCardStatus()
{
    return askInt("UTIL_GetSimCardStatus", "network.simstatus");
}

int UTIL_GetWifiSignalBar()
{
    return askInt("UTIL_GetWifiSignalBar", "wifi.signal");
}

int UTIL_GetDataCallStaus(UINT8 *status)
{
    const int value = askInt("UTIL_GetDataCallStaus", "call.data");
    if (status)
        *status = UINT8(value);
    return 0;
}

int UTIL_GetPhoneInCall()
{
    return askInt("UTIL_GetPhoneInCall", "call.voice");
}

int UTIL_GetGprsFeatureStatus()
{
    return askInt("UTIL_GetGprsFeatureStatus", "gprs.feature");
}

int UTIL_GetGprsActivatedStatus()
{
    return askInt("UTIL_GetGprsActivatedStatus", "gprs.activated");
}

int UTIL_GetGprsAttachStatus()
{
    return askInt("UTIL_GetGprsAttachStatus", "gprs.attached");
}

int UTIL_GetEgprsServiceStatus()
{
    return askInt("UTIL_GetEgprsServiceStatus", "gprs.egprsservice");
}

int UTIL_GetEgprsTransStatus()
{
    return askInt("UTIL_GetEgprsTransStatus", "gprs.egprstransmit");
}

bool PHONE_isGprsAttachIconOn()
{
    notePhoneGetter("PHONE_isGprsAttachIconOn");
    return stateBool("gprs.attachicon");
}

bool PHONE_isGprsSvrIconOn()
{
    notePhoneGetter("PHONE_isGprsSvrIconOn");
    return stateBool("gprs.serviceicon");
}
