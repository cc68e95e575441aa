#pragma once
// The data model of a button: the select key on the button runs the button's
// "select" handler, at once, unless the button is disabled ("enabled" evaluates to
// "false") or hidden ("visible" evaluates to "false").
//
// GUI thread only.
#include "ui/tags/models/tagdm.h"

class ButtonDM : public TagDM
{
public:
    explicit ButtonDM(UITag *tag);
    ~ButtonDM() override;

    // The index and the pressed flag are not used: a button has one item.
    void select(unsigned long index, unsigned char pressed) override;
};
