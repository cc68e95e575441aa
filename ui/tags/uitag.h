#pragma once
// The base of every visible tag: a Tag marked visible (flag 0x02) with the member
// table that the visible tags' own tables name as their parent.
//
// This is the first cut of the class: what the document model relies on (the
// constructor, the visible mark, the member table, setDirty). Widgets, data models
// and the tag's own operations join it with the UI-tags issue.
#include "player/document/tag.h"

class UITag : public Tag
{
public:
    // No widget exists yet.
    UITag();
    ~UITag() override;

    // A reason beginning with "l" or "s" ("language", "skin") marks the tag dirty;
    // then the same call goes to every child that is itself a visible tag.
    void setDirty(const char *reason) override;

    // The index-th direct child that is itself a visible tag, or null.
    UITag *getChildAt(int index) const;

    bool isDirty() const { return mDirty; }
    void clearDirty() { mDirty = false; }

    // The member table of the visible tags (the parent of their own tables).
    static MetaBase::MetaNode &metaUITag();

private:
    bool mDirty = false;
};
