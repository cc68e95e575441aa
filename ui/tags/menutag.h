#pragma once
// The tag of the elements "menu" and "menuItem": the entries of soft keys and
// options menus under the tags of a view. A MenuTag is never shown by itself and is
// not counted among the UI children of its parent; the view's menus (MenuImplTag)
// collect the entries for the focused tag.
//
//   <menu fields="label=0">
//     <menuItem group="primary" label="Open" select="open()"/>
//     <menu group="secondary" label="Options">
//       <menuItem label="Delete" select="remove()"/>
//     </menu>
//   </menu>
//
// Scripts see, besides the attributes:
//   menu.focusedNode   the data node of the entry last chosen from this entry's
//                      "data" (null when none); writing it stores an attribute
//   menu.label         the evaluated label; a node written is stored by its text
//   menu.visible, menu.enabled   attributes
//
// GUI thread only.
#include "ui/tags/uitag.h"

#include "core/nodeptr.h"

class MenuImplTag;
class Node;

class MenuTag : public UITag
{
public:
    MenuTag();
    // Gives back the focused node's reference.
    ~MenuTag() override;

    // The maker of "menu" and "menuItem": a new tag, owned by the caller.
    static Tag *createTag();

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;

    // The data node of the entry last chosen from this entry's data; the tag holds
    // a reference to it (taken here, given back on replacement).
    void setFocusedNode(Node *node);
    Node *getFocusedNode() const { return mFocusedNode.get(); }

    // Never set: the menus of a view are its frame's (kept for the document builder).
    MenuImplTag *getMenuImpl() const { return mMenuImpl; }

private:
    MenuImplTag *mMenuImpl = nullptr;
    NodePtr<Node> mFocusedNode;
};

// An entry made for a menu (from a node of "data", or by a tag's augmentMenu): a
// plain visible tag named "menuItem" whose parent is the entry that declared it (its
// handlers and style are found there), without being among that entry's children.
// It belongs to the menu's entry list (MenuItems::adopt).
class MenuDataEntry : public UITag
{
public:
    explicit MenuDataEntry(Tag *holder);
    // Leaves its holder alone: it was never one of its children nor in a view's map.
    ~MenuDataEntry() override;

    // The holder's handler: the declaring entry reacts for the entries of its data
    // (its focusedNode tells which one was chosen).
    bool executeHandler(const QString &event, bool defer) override;
};
