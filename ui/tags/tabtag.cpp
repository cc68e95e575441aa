#include "ui/tags/tabtag.h"

TabTag::TabTag() = default;

TabTag::~TabTag() = default;

Tag *TabTag::createTag()
{
    return new TabTag;
}
