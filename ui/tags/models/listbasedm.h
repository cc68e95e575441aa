#pragma once
// The model of the tags whose items are their own visible children (ListTagBase: the
// form and the tab group). An item is a child tag; its fields are the child's
// evaluated attributes, and the skin's "item" gets three events per item:
//   "___v_ListDM"  "hide" when the child's "visible" is exactly "false", else "show"
//   "___e_ListDM"  "disable" when its "enabled" is exactly "false", else "enable"
//   "___c_ListDM"  "check" when its "checked" is exactly "true", else "uncheck"
// ("___s_ListDM" is an ordinary field here). GUI thread only.
#include "ui/tags/models/tagdm.h"

class ListTagBase;

class ListBaseDM : public TagDM
{
public:
    // Nothing focused.
    explicit ListBaseDM(ListTagBase *tag);
    ~ListBaseDM() override;

    // The rows of the tag's "fields", then the four rows of the skin's "item".
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    // The index-th child of the list; null past the end or without a tag.
    void *getItem(unsigned long index) override;
    QString getField(void *item, char *field) override;
    unsigned long getItemCount() override;
    // Only remembers the index (the form and the tab group do more).
    void focus(unsigned long index) override { mFocusedIndex = static_cast<int>(index); }
    unsigned long focusedItem() override { return static_cast<unsigned long>(static_cast<long>(mFocusedIndex)); }

protected:
    ListTagBase *listTag() const;

    int mFocusedIndex = -1;
};
