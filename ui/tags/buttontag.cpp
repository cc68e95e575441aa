#include "ui/tags/buttontag.h"

ButtonTag::ButtonTag() = default;

ButtonTag::~ButtonTag() = default;

Tag *ButtonTag::createTag()
{
    return new ButtonTag;
}
