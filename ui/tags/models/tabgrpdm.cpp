#include "ui/tags/models/tabgrpdm.h"

#include "ui/tags/tabgrptag.h"

#include "ui/core/widgets/svgwidget.h"

#include "player/document/vocabulary.h"

TabgrpDM::TabgrpDM(TabgrpTag *tag) : ListBaseDM(tag)
{
}

TabgrpDM::~TabgrpDM() = default;

UITag *TabgrpDM::tab(unsigned long index) const
{
    ListTagBase *group = listTag();
    if (!group || index >= static_cast<unsigned long>(group->getChildList().size()))
        return nullptr;
    return group->getChildList().at(int(index));
}

void TabgrpDM::focus(unsigned long index)
{
    UITag *next = tab(index);
    if (!next || static_cast<long>(index) == mFocusedIndex)
        return;
    if (SVGWidget *page = next->getWidget())
        page->setFocus(true, false);
    if (mFocusedIndex >= 0) {
        UITag *previous = tab(static_cast<unsigned long>(mFocusedIndex));
        if (SVGWidget *page = previous ? previous->getWidget() : nullptr)
            page->setFocus(false, false);
    }
    mFocusedIndex = static_cast<int>(index);
    ListTagBase *group = listTag();
    group->refreshTag();
    // The redraw gathers the tabs again: the tab itself is still the one to show.
    next->refresh();
    next->executeHandler(EVENT_FOCUS, false);
}

SVGWidget *TabgrpDM::getForeignObject(void *item, char *, unsigned char *owned)
{
    if (!item)
        return nullptr;
    if (owned)
        *owned = 0;
    return static_cast<UITag *>(item)->getWidget();
}
