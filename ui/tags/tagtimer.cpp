#include "ui/tags/tagtimer.h"

#include "ui/tags/uitag.h"

TagTimer::TagTimer(UITag *tag) : mTag(tag)
{
}

void TagTimer::timeout()
{
    mTag->onTimeOut();
}
