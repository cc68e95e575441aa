#include "ui/tags/listtag.h"

ListTag::ListTag()
{
    mFlags |= kFlagContainer;
}

ListTag::~ListTag() = default;

Tag *ListTag::createTag()
{
    return new ListTag;
}
