#pragma once
// The tag of the element "view" as the player shows it: a View that owns a window.
//
// A first cut: the maker (the constructor marks the tag a container, flag 0x08)
// and the window operations as the player calls them, which do nothing yet and
// answer no window. The window (MainWidget) joins it with the UI-core and UI-tags
// issues.
#include "ui/tags/view.h"

class ViewTag : public View
{
public:
    ViewTag();
    ~ViewTag() override;

    // The maker of "view": a new tag, owned by the caller.
    static Tag *createTag();

    // Shows / hides the view in its window (no window yet: nothing happens).
    void show() override;
    void hide() override;
    // The view's window; null until windows exist.
    MainWidget *getMainWidget() override;
};
