#pragma once
// The visible tag of the element "label".
//
// A first cut: the class and its maker, which is what the document builder needs.
// Its widget, data model and own operations join it with the UI-tags issue.
#include "ui/tags/uitag.h"

class LabelTag : public UITag
{
public:
    LabelTag();
    ~LabelTag() override;

    // The maker of "label": a new tag, owned by the caller.
    static Tag *createTag();
};
