#pragma once
// A status property node that keeps one integer, "status", and posts a status-bar
// update of its event type whenever a new value differs from the stored one (the
// common update rule). The kinds differ in their event type, their start and reset
// values and how they poll the platform; some bend the rule (Bluetooth, UMA,
// instant messaging), which they do by overriding updateAppPropertyStatus or post.
#include "datasources/statusbar/apppropertiesnode.h"
#include "datasources/statusbar/statusids.h"

class StatusValueNode : public AppPropertiesNode
{
public:
    // "status": the stored value; VARIANT_INVALID for other names.
    variant getNativeProperty(const QString &name) override;

    // The common rule: a value equal to the stored one changes nothing; another is
    // stored and posted with this node.
    void updateAppPropertyStatus(int value) override;
    void reset() override { mStatus = mResetValue; }

    int status() const { return mStatus; }
    int eventType() const { return mEventType; }

protected:
    StatusValueNode(int eventType, int startValue, int resetValue);

    // Posts the stored value (the plain form of postUIEvent).
    virtual void post();
    // The level-8 line of an update, with the new and the old value.
    virtual void traceUpdate(int value);

    int mStatus;

private:
    const int mEventType;
    const int mResetValue;
};
