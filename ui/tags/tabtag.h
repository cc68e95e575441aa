#pragma once
// The visible tag of the element "tab".
//
// A first cut: the class and its maker, which is what the document builder needs.
// Its widget, data model and own operations join it with the UI-tags issue.
#include "ui/tags/uitag.h"

class TabTag : public UITag
{
public:
    TabTag();
    ~TabTag() override;

    // The maker of "tab": a new tag, owned by the caller.
    static Tag *createTag();
};
