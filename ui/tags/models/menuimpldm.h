#pragma once
// The data model of a menu (MenuImplTag): its items are the entries of the menu's
// level for the view's focused tag, collected when the model is made; its fields
// give each entry's label and state words to the skin; and it turns the select key
// into opening submenus and running the entries' "select" handlers.
//
// Entries of a level:
//   0  the "primary" and the "secondary" soft key (each may be null: no such key);
//   1  for the focused tag and its ancestors, root first: the children of every
//      "menu" entry whose "group" is the opening soft key's group (or the visible
//      children of its "data" node), then what the tag's augmentMenu adds;
//   2  the visible children of the opening entry (or of its "data" node).
// An entry with "data" turns each visible child node of that data into an entry of
// its own (a MenuDataEntry: "label", "enabled", "checked" and the node's "id"), whose
// handlers and style are found through the declaring entry.
//
// Fields: "___v_ListDM" / "___e_ListDM" / "___c_ListDM" give show|hide,
// enable|disable and check|uncheck; a field beginning with "0" the label (at level 0
// the soft-key label, or "Select" / "Cancel" while a popup is open), "1"
// enable|disable and "2" show|hide for "an entry that opens a submenu"; any other
// field the entry's attribute.
//
// The entries made from data or added by augmentMenu belong to the model and are
// deleted with it; a replaced or closed menu's model is deleted from the event loop,
// after the handler that may still use its entries has run.
//
// GUI thread only.
#include "ui/tags/models/tagdm.h"

#include "core/variant.h"
#include "player/document/tag.h"

#include <QList>
#include <QString>

class MenuDataEntry;
class MenuImplTag;
class Node;
namespace TIRN {
namespace MMS {
struct Event;
}
} // namespace TIRN

// The entries of one menu in display order (null placeholders included). It holds
// them without owning them, except those adopted (entries made for the menu), which
// it deletes. An entry keeps its own parent, except those a tag's augmentMenu makes
// under the container (Tag::addChild, then append): its children, deleted with it.
class MenuItems : public Tag
{
public:
    MenuItems();
    // Deletes the adopted entries.
    ~MenuItems() override;

    // Appends a borrowed entry (or null).
    void append(Tag *entry);
    // Appends an entry made for this menu; deleted with the container.
    void adopt(MenuDataEntry *entry);
    int count() const { return mEntries.size(); }
    Tag *at(int index) const { return index >= 0 && index < mEntries.size() ? mEntries.at(index) : nullptr; }
    const QList<Tag *> &entries() const { return mEntries; }
    // Whether the entry was made for this menu.
    bool isAdopted(const Tag *entry) const;
    // Gives up the adopted entries (the caller owns them from then on).
    QList<MenuDataEntry *> takeAdopted();

private:
    QList<Tag *> mEntries;
    QList<MenuDataEntry *> mAdopted;
};

class MenuImplDM : public TagDM
{
public:
    // The rows appended after the markup menu's "fields".
    static const FieldMapping kStaticRows[4];

    // Collects the entries for the menu's level (see above).
    MenuImplDM(MenuImplTag *menu, UITag *focused, Tag *entry);
    // Deletes the entries made for the menu.
    ~MenuImplDM() override;

    // The markup menu's "fields" and the four static rows.
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    // The index-th entry, or null.
    void *getItem(unsigned long index) override;
    QString getField(void *item, char *field) override;
    // Every entry, null placeholders included (always 2 at level 0).
    unsigned long getItemCount() override;
    // A press arms the entry; the release opens its submenu or runs its "select"
    // handler after the menus are closed.
    void select(unsigned long index, unsigned char pressed) override;
    bool isSelected(unsigned long index) override;
    void focus(unsigned long index) override;
    unsigned long focusedItem() override;

    // ---- added to TagDM's operations ----

    // The end key's release reaches the player's current view (code 0x1031).
    virtual void endkey(unsigned long index, unsigned char pressed, TIRN::MMS::Event *event);

    // ---- the entries ----

    // A new container of the entries of the level; `generated` receives a second
    // container listing those made from data (borrowed from the first, which owns
    // them).
    static MenuItems *getMenuItems(Tag *focused, int level, const QString &group, Tag *entry,
                                   MenuItems *&generated);
    static void getLevel1MenuItems(Tag *tag, const QString &group, MenuItems *items, MenuItems *generated);
    // The entry of the group that decides for the tag (the nearest "menu" that has
    // one), or null (none, or that entry is invisible).
    static Tag *getSoftkeyTag(Tag *tag, const QString &group);
    // The deciding entry's evaluated "label"; VARIANT_NULL without one.
    static variant getSoftkeyLabel(Tag *tag, const QString &group);
    // An entry per visible child of data; appended to items (which owns them) and
    // to generated.
    static void appendMenuData(MenuItems *items, Node *data, Node *checked, Tag *holder, MenuItems *generated);
    // The node of the tag's stored attribute, evaluated; null when it is no node or
    // there is no such attribute (the style sheets are not asked).
    static Node *retrieveAttrExprNode(Tag *tag, const QString &name);
    // The node of "data" when at least one of its children is visible; else null.
    static Node *retrieveDataNode(Tag *tag);
    // The index-th visible child, or null.
    static Node *retrieveVisibleNodeAt(Node *node, unsigned long index);
    // Whether a child node shows: unless its "visible" is a value whose text is
    // "false".
    static bool isNodeVisible(Node *node);
    // Whether a child of an entry is an entry itself ("menu" or "menuItem").
    static bool isMenuEntry(const Tag *tag);

    // The data node of the index-th entry when that entry was made from its holder's
    // "data" (holder = the declaring entry); else null (holder still set when the
    // entry exists).
    Node *isFocusedItemDynamic(unsigned long index, Tag *&holder);
    // False only for an existing, enabled, armed "menu" entry of a level-1 menu.
    bool isLeaf(unsigned long index) const;
    // A press arms the entry; the release on the armed entry opens its submenu
    // (true). Missing or disabled entries do nothing.
    bool openSubMenu(unsigned long index, unsigned char pressed);

    Tag *entryAt(unsigned long index) const;
    MenuImplTag *menu() const { return mMenu; }
    UITag *focusedTag() const { return mFocused; }
    int armedIndex() const { return mArmed; }

private:
    bool isEnabledEntry(Tag *entry) const;

    MenuImplTag *mMenu;       // not owned
    UITag *mFocused;          // not owned
    MenuItems *mItems;        // owned
    MenuItems *mGenerated;    // owned; borrows from mItems
    qint32 mArmed = -1;
    qint32 mFocusIndex = -1;
};
