#pragma once
// The visible tag of the element "button".
//
// A first cut: the class and its maker, which is what the document builder needs.
// Its widget, data model and own operations join it with the UI-tags issue.
#include "ui/tags/uitag.h"

class ButtonTag : public UITag
{
public:
    ButtonTag();
    ~ButtonTag() override;

    // The maker of "button": a new tag, owned by the caller.
    static Tag *createTag();
};
