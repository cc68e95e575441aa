#pragma once
// The visible tag of the element "progressBar".
//
// A first cut: the class and its maker, which is what the document builder needs.
// Its widget, data model and own operations join it with the UI-tags issue.
#include "ui/tags/uitag.h"

class ProgressBarTag : public UITag
{
public:
    ProgressBarTag();
    ~ProgressBarTag() override;

    // The maker of "progressBar": a new tag, owned by the caller.
    static Tag *createTag();
};
