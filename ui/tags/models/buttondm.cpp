#include "ui/tags/models/buttondm.h"

#include "ui/tags/uitag.h"

#include "player/document/vocabulary.h"

ButtonDM::ButtonDM(UITag *tag) : TagDM(tag)
{
}

ButtonDM::~ButtonDM() = default;

void ButtonDM::select(unsigned long, unsigned char)
{
    if (!mTag)
        return;
    if (mTag->getAttribute(ATTR_ENABLE, true) == ENUM_FALSE ||
        mTag->getAttribute(ATTR_VISIBILITY, true) == ENUM_FALSE)
        return;
    // A rebuild the handler asks for waits until the button's widget has handled
    // the key (SVGWidget::rebuild).
    mTag->executeHandler(EVENT_SELECT, false);
}
