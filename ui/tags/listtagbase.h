#pragma once
// A visible tag whose items are some of its own visible children: those whose element
// name is the item tag name, or every one (except menu entries) when that name is
// empty. The base of the form (no name) and the tab group ("tab"); their models derive
// from ListBaseDM, whose items are this child list.
//
// Scripts see, besides the visible tags' members:
//   focusedIndex   the focused item's index (-1 for none); a write is stored as an
//                  attribute
//   focusedItem    the focused item's script node (null for none); a write focuses
//                  the first item whose "id" is the name of the node or the string
//                  written (any other value: the empty id)
// Before the widget exists both read as the tag's attributes.
//
// The child list is gathered when the view prepares the tag and again after every
// refreshTag, so children the document gains or loses count from the next redraw on.
// GUI thread only.
#include "ui/tags/uitag.h"

#include <QList>
#include <QString>

class ListTagBase : public UITag
{
public:
    explicit ListTagBase(const QString &itemTagName = QString());
    // Empties the child list (the tags stay in the tree).
    ~ListTagBase() override;

    // "focusedIndex": integer; "focusedItem": any value (kAnyScriptValueTypes); other
    // names from the member table.
    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    // Gathers the child list, then makes the widget.
    void prepareToRunLocal() override;
    // The children are prepared; then "focusedItem", when it is a node, focuses the
    // item with that node's name as its id.
    void prepareChildren() override;
    // Redraws, then gathers the child list again.
    void refreshTag() override;
    // A ListBaseDM over the child list; the form and the tab group make their own.
    SVGDataModel *createModel() override;

    // ---- virtual operation added to UITag's ----

    // The child list anew: the visible children, in document order, that are no menu
    // entries ("menu", "menuItem") and, with an item tag name, have that name.
    virtual void buildChildList();

    // The model focuses the first item whose evaluated "id" is exactly id; nothing
    // when none is or there is no model yet.
    void setFocused(const QString &id);

    const QString &getItemFilter() const { return mItemTagName; }
    void setItemFilter(const QString &itemTagName) { mItemTagName = itemTagName; }
    // The items (children, not owned by the list).
    const QList<UITag *> &getChildList() const { return mChildList; }

protected:
    QList<UITag *> mChildList; // not owned
    QString mItemTagName;
};
