#include "datasources/statusbar/statusvaluenode.h"

#include "datasources/statusbar/systeminfonode.h"

#include "core/aplogprintf.h"

StatusValueNode::StatusValueNode(int eventType, int startValue, int resetValue)
    : mStatus(startValue), mEventType(eventType), mResetValue(resetValue)
{
}

variant StatusValueNode::getNativeProperty(const QString &name)
{
    if (name == QLatin1String("status"))
        return variant(mStatus);
    return VARIANT_INVALID;
}

void StatusValueNode::updateAppPropertyStatus(int value)
{
    traceUpdate(value);
    if (value == mStatus)
        return;
    mStatus = value;
    post();
}

void StatusValueNode::post()
{
    SystemInfoNode::postUIEvent(mEventType, mStatus, this);
}

void StatusValueNode::traceUpdate(int value)
{
    VLOG(8, "status %d: new value %d, old value %d\n", mEventType, value, mStatus);
}
