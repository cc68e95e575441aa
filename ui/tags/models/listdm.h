#pragma once
// The data model of the "list" tag: its items are nodes. In a flat list they are
// the children of the list's data node, read from it on every call, so the list
// follows a data node that changes under it. In a tree ("expandLevel" above 0) the
// model holds a node "root" of entries, one per shown item, each carrying the item
// ("n") and the node whose child it is ("p", null for the top items), in pre-order.
//
// Fields of an item, in this order of precedence:
//   "___v_ListDM" "___e_ListDM" "___s_ListDM" "___i_ListDM"   show/hide, enable/
//       disable, select/unselect, indent/unindent: the events of the row "item"
//   "1..."        "enable" when the item's "enabled" is exactly "true", else "disable"
//   an attribute of the list's "itemFields" child: its script, compiled once
//   "name[d].prop" the property prop of child d of the item's node-valued name
//   anything else: the item's property of that name as text
//
// The selection follows the list tag's mode (0 none, 1 single, 2 multiple) and is
// mirrored into the node of the list's "selectedItems" when it has one. GUI thread
// only.
#include "ui/tags/models/tagdm.h"

#include "core/variant.h"

#include <QMap>
#include <QString>

#include <vector>

class KeyTranslator;
class ListTag;
class Node;
class Tag;

class ListDM : public TagDM
{
public:
    // Entries of a tree past this many are left out: a data node that shares its
    // subtrees would otherwise multiply them at every level.
    static constexpr int kMaxTreeEntries = 65536;
    // Levels of a tree past this depth are left out.
    static constexpr int kMaxTreeDepth = 64;

    // Without data: no items, nothing focused or selected.
    explicit ListDM(ListTag *tag);
    ~ListDM() override;

    // The rows of the list's "fields", then the five rows of the skin's "item".
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    // The item (a tree's entry) at the index, which becomes the current index; null
    // past the end.
    void *getItem(unsigned long index) override;
    // A field of an item handed out by getItem (see above); "" for a null item or
    // field.
    QString getField(void *item, char *field) override;
    // The data node's children, counted now.
    unsigned long getItemCount() override;
    // Selects (state nonzero) or, in multiple mode, unselects the item, mirrors that
    // into "selectedItems", redraws the list and runs its "select" handler. An index
    // past the end or an item whose "enabled" is exactly "false" changes nothing.
    void select(unsigned long index, unsigned char state) override;
    bool isSelected(unsigned long index) override;
    // Remembers the focus and makes the list the view's focused tag ("focus"
    // handler); nothing past the end.
    void focus(unsigned long index) override;
    unsigned long focusedItem() override { return static_cast<unsigned long>(static_cast<long>(mFocusedIndex)); }
    int getExpandLevel() override { return mExpandLevel; }
    // The item at the index (behind the entry in a tree), which becomes the current
    // index; null past the end.
    void *getListItem(unsigned long index) override;

    using TagDM::handleKey;
    // The list's own keys: one of its "nextField" keys runs its "nextField" handler,
    // one of its "prevField" keys its "prevField" handler (1); any other key 0.
    virtual int handleKey(unsigned long key);

    // The list's "data" when it is a node; otherwise a new node "staticListItems"
    // holding the script nodes of its "item" children.
    static variant evaluateDataNode(Tag *tag);
    // Appends to out an entry for every child of parent and, depth levels further
    // down, for their descendants, in pre-order. Children that are not nodes, nodes
    // already on the path from the top (a cyclic script tree) and levels past
    // kMaxTreeDepth are left out, and so are entries past kMaxTreeEntries.
    static void expandList(Node &out, Node *parent, int depth, bool top);

    // ---- what the list tag sets up ----
    void setDataNode(const variant &node) { mDataNode = node; }
    const variant &dataNode() const { return mDataNode; }
    void setExpandLevel(int level) { mExpandLevel = level; }
    void setItemFields(Tag *itemFields) { mItemFields = itemFields; }
    Tag *itemFields() const { return mItemFields; }
    // No item selected, one cleared flag per item, and the node that mirrors the
    // selection (null when it is no node).
    void resetSelection(unsigned long count, const variant &selectedItems);
    // Marks the item selected as the attribute read finds it in "selectedItems".
    void markSelected(unsigned long index);
    const variant &selectedItems() const { return mSelectedItems; }
    int selectedIndex() const { return mSelectedIndex; }
    int currentIndex() const { return mCurrentIndex; }
    int focusedIndex() const { return mFocusedIndex; }
    // The item at the index as a node (behind the entry in a tree); null past the end.
    Node *listItemNode(unsigned long index);
    // The rows handed out by the last getFieldMapping (the widget holds the same
    // array), without parsing them again.
    const FieldMapping *heldRows(unsigned long *count) const;
    // The translator of the list's own keys; null before the first handleKey.
    KeyTranslator *keyTranslator() const { return mKeyTranslator; }
    bool hasFieldScript(const QString &field) const { return mFieldScripts.contains(field); }

private:
    ListTag *listTag() const;
    int selectionMode() const;
    // The node behind an item handed out by getItem: the item itself in a flat
    // list, its entry's "n" in a tree.
    Node *itemNode(void *item);
    QString itemFieldScript(const QString &name, bool *found);
    QString evalFieldScript(void *handle);

    variant mDataNode;
    int mSelectedIndex = -1;
    int mExpandLevel = 0;
    QString mFieldText;
    // Mend: held as a variant (a reference), so a script that replaces
    // "selectedItems" cannot free the node under the model.
    variant mSelectedItems;
    int mFocusedIndex = -1;
    int mCurrentIndex = -1;
    // One byte per item; grows when an item past its end is selected.
    std::vector<unsigned char> mSelectionFlags;
    Tag *mItemFields = nullptr;        // not owned
    KeyTranslator *mKeyTranslator = nullptr; // owned
    // Compiled item-field scripts by field name; a null handle marks a script that
    // did not compile, which is not tried again.
    QMap<QString, void *> mFieldScripts;
    // Mend: the last items handed out, held so that a data node that makes its
    // children on demand cannot free them before the reader asks for their fields.
    variant mHeldItem;
    variant mHeldListItem;
};
