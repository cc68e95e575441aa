#pragma once
// The visible tag of the element "list".
//
// A first cut: the class and its maker (the constructor marks the tag a container,
// flag 0x08). The list's widget and data model join it with the UI-tags issue.
#include "ui/tags/uitag.h"

class ListTag : public UITag
{
public:
    ListTag();
    ~ListTag() override;

    // The maker of "list": a new tag, owned by the caller.
    static Tag *createTag();
};
