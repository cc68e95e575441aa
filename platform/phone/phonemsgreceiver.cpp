#include "phonemsgreceiver.h"

#include "phonestate.h"
#include "phonestatus.h"

PHONE_AsyncMsgReceiver::PHONE_AsyncMsgReceiver()
{
    PhoneState *state = PhoneState::instance();
    connect(state, &PhoneState::valueChanged, this, [this](const QString &key, const QString &) { emitForKey(key); });
}

PHONE_AsyncMsgReceiver *PHONE_AsyncMsgReceiver::instance()
{
    static PHONE_AsyncMsgReceiver *receiver = new PHONE_AsyncMsgReceiver;
    return receiver;
}

bool PHONE_AsyncMsgReceiver::isRoamingInfoOn() const
{
    return PhoneState::instance()->value(QStringLiteral("network.roaminginfo")).trimmed() != QLatin1String("false");
}

void PHONE_AsyncMsgReceiver::emitForKey(const QString &key)
{
    if (key == QLatin1String("battery.level"))
        emit signalBatteryCapacity(UINT8(qBound(0, UTIL_GetBatteryLevel(), 255)));
    else if (key == QLatin1String("battery.status"))
        emit signalBatteryStatus(TAPI_BATTERY_STATUS_E(UTIL_GetBatteryStatus()));
    else if (key == QLatin1String("battery.charging"))
        emit signalChargeStatus(TAPI_CHARGER_STATUS_E(UTIL_GetChargeStatus()));
    else if (key == QLatin1String("wifi.camp"))
        emit signalWifiCampStatus();
    else if (key == QLatin1String("wifi.connecting"))
        emit signalWifiConnectionInProgress();
    else if (key == QLatin1String("uma.icon"))
        emit signalDisplayUMAIcon(UINT8(qBound(0, PhoneState::instance()->value(key).toInt(), 255)));
}
