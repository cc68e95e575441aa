#include "ui/tags/tabgrptag.h"

#include "player/document/vocabulary.h"

TabgrpTag::TabgrpTag() = default;

TabgrpTag::~TabgrpTag() = default;

Tag *TabgrpTag::createTag()
{
    TabgrpTag *group = new TabgrpTag;
    group->setItemFilter(TAG_TAB);
    group->mFlags |= kFlagContainer;
    return group;
}
