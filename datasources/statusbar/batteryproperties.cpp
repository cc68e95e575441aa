#include "datasources/statusbar/batteryproperties.h"

#include "datasources/statusbar/systeminfonode.h"

#include "core/aplogprintf.h"

#include "phonemsgreceiver.h"
#include "phonestatus.h"

BatteryProperties::BatteryProperties()
{
    PHONE_AsyncMsgReceiver *receiver = SystemInfoNode::phoneMsgReceiver();
    connect(receiver, &PHONE_AsyncMsgReceiver::signalBatteryCapacity, this,
            [this](UINT8 capacity) { updateAppPropertyStatus(capacity); });
    connect(receiver, &PHONE_AsyncMsgReceiver::signalBatteryStatus, this, &BatteryProperties::updateBatteryStatus);
}

unsigned int BatteryProperties::getSupportedTypes(const QString &name)
{
    if (name == QLatin1String("capacity") || name == QLatin1String("status"))
        return VARIANT_TYPE_INT;
    return VARIANT_TYPE_INVALID;
}

variant BatteryProperties::getNativeProperty(const QString &name)
{
    if (name == QLatin1String("capacity"))
        return variant(mCapacity);
    if (name == QLatin1String("status"))
        return variant(mBatteryStatus);
    return VARIANT_INVALID;
}

void BatteryProperties::reset()
{
    mCapacity = -1;
    mBatteryStatus = TAPI_BATTERY_STATUS_UNKNOWN;
}

void BatteryProperties::updateAppPropertyStatus(int capacity)
{
    updateStatus(capacity, TAPI_BATTERY_STATUS_E(mBatteryStatus));
}

void BatteryProperties::updateBatteryStatus(TAPI_BATTERY_STATUS_E status)
{
    updateStatus(mCapacity, status);
}

void BatteryProperties::updateStatus(int capacity, TAPI_BATTERY_STATUS_E status)
{
    VLOG(8, "battery: new capacity %d status %d, old capacity %d status %d\n", capacity, int(status), mCapacity,
         mBatteryStatus);
    if (capacity == mCapacity && int(status) == mBatteryStatus)
        return;
    mCapacity = capacity;
    mBatteryStatus = int(status);
    SystemInfoNode::postUIEvent(kEventType, mCapacity, this);
}

void BatteryProperties::checkAndUpdateAppPropStatus()
{
    const int status = UTIL_GetBatteryStatus();
    if (status == TAPI_BATTERY_STATUS_UNKNOWN)
        return;
    updateStatus(UTIL_GetBatteryLevel(), TAPI_BATTERY_STATUS_E(status));
}
