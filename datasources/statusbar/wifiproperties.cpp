#include "datasources/statusbar/wifiproperties.h"

#include "datasources/statusbar/systeminfonode.h"

#include "core/aplogprintf.h"

#include "phonemsgreceiver.h"
#include "phonestatus.h"

WifiProperties::WifiProperties() : StatusValueNode(StatusId::Wifi, -1, -1)
{
    PHONE_AsyncMsgReceiver *receiver = SystemInfoNode::phoneMsgReceiver();
    connect(receiver, &PHONE_AsyncMsgReceiver::signalWifiConnectionInProgress, this,
            &WifiProperties::checkAndUpdateAppPropStatus);
    connect(receiver, &PHONE_AsyncMsgReceiver::signalWifiCampStatus, this,
            &WifiProperties::checkAndUpdateAppPropStatus);
}

void WifiProperties::checkAndUpdateAppPropStatus()
{
    int value = 0;
    if (UTIL_GetWifiConnectionInProgress() != 0)
        value = UTIL_GetWifiCampStatus() | 2;
    VLOG(8, "Checking the Wifi status and found it to be, %d", value);
    updateAppPropertyStatus(value);
}
