#include "ui/tags/viewtag.h"

ViewTag::ViewTag()
{
    mFlags |= kFlagContainer;
}

ViewTag::~ViewTag() = default;

Tag *ViewTag::createTag()
{
    return new ViewTag;
}

void ViewTag::show()
{
}

void ViewTag::hide()
{
}

MainWidget *ViewTag::getMainWidget()
{
    return nullptr;
}
