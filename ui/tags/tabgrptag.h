#pragma once
// The visible tag of the element "tabGroup": a list whose items are its children
// named "tab".
//
// A first cut: the class and its maker (item filter "tab", container flag 0x08).
// The group's widget and data model join it with the UI-tags issue.
#include "ui/tags/listtagbase.h"

class TabgrpTag : public ListTagBase
{
public:
    TabgrpTag();
    ~TabgrpTag() override;

    // The maker of "tabGroup": a new tag, owned by the caller.
    static Tag *createTag();
};
