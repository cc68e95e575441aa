#pragma once
// The visible tag of the element "form": a list whose items are all its visible
// children.
//
// A first cut: the class, its maker (no item filter, container flag 0x08) and its
// jump-box state, which starts empty. The jump box, the widget and the data model
// join it with the UI tags.
#include "ui/tags/listtagbase.h"

class FormTag : public ListTagBase
{
public:
    FormTag();
    ~FormTag() override;

    // The maker of "form": a new tag, owned by the caller.
    static Tag *createTag();

private:
    // The jump box: a list of the form whose digits open an editor above it. None at
    // the start; its two parameters are the editor's node name and the list's id.
    bool mHasJumpBox = false;
    QString mJumpBoxNodeName;
    QString mJumpBoxListId;
};
