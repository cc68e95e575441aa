#include "datasources/statusbar/headerstatusproperties.h"

#include "datasources/statusbar/systeminfonode.h"

#include "zheader.h"

HeaderStatusProperties::HeaderStatusProperties(int eventType, int startValue, int resetValue, int unsetValue)
    : StatusValueNode(eventType, startValue, resetValue), mUnsetValue(unsetValue)
{
}

void HeaderStatusProperties::checkAndUpdateAppPropStatus()
{
    const int value = ZHeader::getStatusVal(eventType());
    updateAppPropertyStatus(value == -1 ? mUnsetValue : value);
}

void InstantMessagingProperties::post()
{
    SystemInfoNode::postUIEvent(eventType(), mStatus, mIcon, this);
}
