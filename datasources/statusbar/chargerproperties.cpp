#include "datasources/statusbar/chargerproperties.h"

#include "datasources/statusbar/systeminfonode.h"

#include "core/aplogprintf.h"

#include "phonemsgreceiver.h"
#include "phonestatus.h"

ChargerProperties::ChargerProperties() : StatusValueNode(StatusId::Charger, 255, 255)
{
    connect(SystemInfoNode::phoneMsgReceiver(), &PHONE_AsyncMsgReceiver::signalChargeStatus, this,
            [this](TAPI_CHARGER_STATUS_E status) { updateAppPropertyStatus(int(status)); });
}

void ChargerProperties::checkAndUpdateAppPropStatus()
{
    updateAppPropertyStatus(UTIL_GetChargeStatus() == 1 ? 0 : 1);
}

void ChargerProperties::traceUpdate(int value)
{
    VLOG(8, "charger: new status %s, old status %d\n", value == 0 ? "CONN" : "DISC", mStatus);
}
