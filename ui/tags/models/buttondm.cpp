#include "ui/tags/models/buttondm.h"

#include "ui/tags/buttontag.h"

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
    // The button's own widget is handling the key: rebuilds wait (ButtonTag).
    ButtonTag::SelectScope selecting(dynamic_cast<ButtonTag *>(mTag));
    mTag->executeHandler(EVENT_SELECT, false);
}
