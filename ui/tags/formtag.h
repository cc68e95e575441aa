#pragma once
// The visible tag of the element "form": a list whose items are all its visible
// children.
//
// A first cut: the class and its maker (no item filter, container flag 0x08). The
// form's own state, widget and data model join it with the UI-tags issue.
#include "ui/tags/listtagbase.h"

class FormTag : public ListTagBase
{
public:
    FormTag();
    ~FormTag() override;

    // The maker of "form": a new tag, owned by the caller.
    static Tag *createTag();
};
