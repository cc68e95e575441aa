#pragma once
// The visible tag of the elements "menu" and "menuItem".
//
// A first cut: the class, its maker and its one pointer field (null at the start),
// which is what the document builder needs. The menu's implementation tag, widget
// and data model join it with the UI-tags issue.
#include "ui/tags/uitag.h"

class MenuImplTag;

class MenuTag : public UITag
{
public:
    MenuTag();
    ~MenuTag() override;

    // The maker of "menu" and "menuItem": a new tag, owned by the caller.
    static Tag *createTag();

    MenuImplTag *getMenuImpl() const { return mMenuImpl; }

private:
    MenuImplTag *mMenuImpl = nullptr;
};
