#include "ui/tags/labeltag.h"

LabelTag::LabelTag() = default;

LabelTag::~LabelTag() = default;

Tag *LabelTag::createTag()
{
    return new LabelTag;
}
