#pragma once
// The one-shot timer of a visible tag with a "timeout" attribute: when it expires
// the tag's onTimeOut runs. The tag owns the timer; the timer does not own the tag.
#include "core/xetimer.h"

class UITag;

class TagTimer : public XE::Timer
{
public:
    explicit TagTimer(UITag *tag);

    void timeout() override;

    UITag *tag() const { return mTag; }

private:
    UITag *mTag;
};
