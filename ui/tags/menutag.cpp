#include "ui/tags/menutag.h"

MenuTag::MenuTag() = default;

MenuTag::~MenuTag() = default;

Tag *MenuTag::createTag()
{
    return new MenuTag;
}
