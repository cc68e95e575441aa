#pragma once
// The visible tag of the element "tab": one page of a tab group. A tab has no skin
// of its own: its widget is that of its first visible child that has (or makes)
// one, which the tab group shows as the page.
//
// GUI thread only.
#include "ui/tags/uitag.h"

class TabTag : public UITag
{
public:
    TabTag();
    ~TabTag() override;

    // The maker of "tab": a new tag, owned by the caller.
    static Tag *createTag();

    // getWidget of each visible child in order (which makes its widget when it has
    // none yet); the first widget answered, null when no child answers one.
    SVGWidget *getWidget() override;
};
