#include "datasources/statusbar/umaproperties.h"

#include "datasources/statusbar/systeminfonode.h"

#include "core/aplogprintf.h"

#include "phonemsgreceiver.h"
#include "phonestatus.h"

namespace {

constexpr int kUmaNetworkType = 3;
constexpr int kUmaRegistered = 5;

} // namespace

UMAProperties::UMAProperties() : StatusValueNode(StatusId::Uma, 0, -1)
{
    if (getFlexBit(kFeatureBit, mFeature) == 0)
        VLOG(5, "Unable to determine if UMA service icon feature is enabled. Found the flex bit set to %d",
             int(mFeature));
    if (mFeature)
        connect(SystemInfoNode::phoneMsgReceiver(), &PHONE_AsyncMsgReceiver::signalDisplayUMAIcon, this,
                [this](UINT8) { checkAndUpdateAppPropStatus(); });
}

void UMAProperties::updateAppPropertyStatus(int value)
{
    if (!mFeature) {
        VLOG(8, "Since the UMA feature is disabled, will ignore this request to update the UMA status.");
        return;
    }
    StatusValueNode::updateAppPropertyStatus(value);
}

void UMAProperties::checkAndUpdateAppPropStatus()
{
    if (!mFeature) {
        VLOG(8, "Since the UMA feature is disabled, will ignore this request to update the UMA status.");
        return;
    }
    int networkType = 0;
    int csState = 8;
    int psState = 8;
    int value = 0;
    if (TAPI_NETWORK_GetMAType(&networkType) == 0 && networkType == kUmaNetworkType
        && TAPI_NETWORK_GetRegStates(&csState, &psState) == 0 && psState == kUmaRegistered)
        value = 1;
    VLOG(8, "UMA: network type %d, registration state %d, value %d\n", networkType, psState, value);
    updateAppPropertyStatus(value);
}
