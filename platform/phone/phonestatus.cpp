#include "phonestatus.h"

#include "phonestate.h"

namespace {

// The key's value as a number; its default when the value does not read as one.
int stateInt(const char *key)
{
    const QString name = QString::fromLatin1(key);
    bool ok = false;
    const int value = PhoneState::instance()->value(name).trimmed().toInt(&ok);
    return ok ? value : PhoneState::defaultValue(name).toInt();
}

} // namespace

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
    return PhoneState::instance()->value(QStringLiteral("battery.charging")).trimmed() == QLatin1String("true") ? 1
                                                                                                                : 0;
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
    return stateInt("wifi.camp");
}

int getFlexBit(int bit, bool &value)
{
    const QString bits = PhoneState::instance()->value(QStringLiteral("setup.flexbits"));
    if (bits.trimmed() == QLatin1String("unreadable"))
        return 0;
    value = bits.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(QString::number(bit));
    return 1;
}

int TAPI_NETWORK_GetMAType(int *type)
{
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
