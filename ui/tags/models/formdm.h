#pragma once
// The model of a form: its items are the form's items (ListBaseDM), and each row's
// "foreignObject" shows the item's own widget, which the child tag keeps and
// deletes (made on first use). Focusing a new item focuses the form in its view
// and runs the form's "focus" handler. GUI thread only.
#include "ui/tags/models/listbasedm.h"

class FormTag;

class FormDM : public ListBaseDM
{
public:
    // Nothing focused.
    explicit FormDM(FormTag *tag);
    ~FormDM() override;

    // Only an index below the item count that is not the focused one: it becomes
    // the focused index, then TagDM's focus.
    void focus(unsigned long index) override;
    // The item's widget, not owned; null for a null item.
    SVGWidget *getForeignObject(void *item, char *field, unsigned char *owned) override;
};
