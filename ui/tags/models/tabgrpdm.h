#pragma once
// The model of a tab group: its items are the group's tabs (ListBaseDM), and each
// row's "foreignObject" shows a tab's page (the tab's widget: that of its first
// visible child), kept by the tab's child.
//
// Focusing another tab switches the page: the new page gains the focus before the
// old one loses it, the group redraws, the new tab and its descendants redraw, and
// the new tab's "focus" handler runs (not the group's; the view's focused tag stays).
// GUI thread only.
#include "ui/tags/models/listbasedm.h"

class TabgrpTag;

class TabgrpDM : public ListBaseDM
{
public:
    // Nothing focused.
    explicit TabgrpDM(TabgrpTag *tag);
    ~TabgrpDM() override;

    // The switch to tab index; nothing for the focused tab or one past the end.
    void focus(unsigned long index) override;
    // The tab's widget, not owned; null (flag untouched) for a null item.
    SVGWidget *getForeignObject(void *item, char *field, unsigned char *owned) override;

private:
    UITag *tab(unsigned long index) const;
};
