#pragma once
// The visible tag of the element "editor": a text-entry field.
//
// A first cut: the class, its maker and its place in the view's generated script.
// The editor's widget, data model and the commit function that generateScript
// writes for its script node join it with the UI-tags issue; until then it
// contributes no script text.
#include "ui/tags/uitag.h"

class EditorTag : public UITag
{
public:
    EditorTag();
    ~EditorTag() override;

    // The maker of "editor": a new tag, owned by the caller.
    static Tag *createTag();

    // The script text the editor adds to its view (empty for now).
    QString generateScript() override;
};
