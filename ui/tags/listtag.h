#pragma once
// The tag of the element "list": a scrolling list, a grid or a flattened tree of
// items drawn by a list widget, with optional single or multiple selection. Its items
// are data, not tags (ListDM):
//
//   <list id="colours" data="$view.colours" mode="singleSelect" fields="label=name"
//         selectedItems="$view.chosen" focusedItem="$view.current">
//     <handler event="select"><eval expr="Colours.chosen()"/></handler>
//   </list>
//   <list fields="label=label"><item label="Messages"/><item label="Contacts"/></list>
//
// Markup (read evaluated, so "$expr" works anywhere): "data" (a node whose children
// are the items; otherwise the "item" children are), "expandLevel" (levels below the
// top items flattened into the list), "focusedItem", "selectedItems" (a node the
// model keeps up to date), "mode" ("singleSelect", "multiSelect"), "type"
// ("carousel"), "defaultLayout" ("grid", with the grid's "columns" and "rows"),
// "layout" (otherwise a column; "hbox" a strip side by side, Left and Right moving
// along it), "allListInstances" ("true"), and the
// controls of every visible tag. An "itemFields" child computes fields by script.
//
// Scripts see, besides the visible tags' members: focusedIndex (integer; -1 for
// none), focusedItem (the focused item's node; null for none; false before the
// widget exists) and the read-only currentIndex (the item being drawn).
//
// The widget and its model are made when the view prepares its tags. GUI thread only.
#include "ui/tags/uitag.h"

class ListDM;
class Node;

class ListTag : public UITag
{
public:
    // Selection modes.
    static constexpr int kNoSelection = 0;
    static constexpr int kSingleSelection = 1;
    static constexpr int kMultipleSelection = 2;

    ListTag();
    ~ListTag() override;

    // The maker of "list": a new tag, owned by the caller.
    static Tag *createTag();
    // The list's member table; its parent is the visible tags' table.
    static MetaBase::MetaNode &metaListTag();

    // Makes the widget and its model at once.
    void prepareToRunLocal() override;
    // Nothing without a widget; otherwise reads the markup again into the model and
    // rebuilds the widget on the (possibly changed) skin, keeping its model and key
    // translator.
    void reloadTag() override;
    // A list widget on the skin file.
    SVGWidget *makeWidget(const char *file) override;
    // Carousel, selection mode, layout, instances, key translator (the tag's own, or
    // a copy of its view's), shortcuts and wrapping.
    void initializeWidget() override;
    // A new ListDM, still without data.
    SVGDataModel *createModel() override;
    // Reads the markup into the new model (data, tree, item fields, focus, selection).
    void initializeModel(SVGDataModel *model) override;
    // Notes the grid layout from "defaultLayout", then the evaluated "file".
    QString getFile() override;

    // The markup read again into the current model ("itemFields" stays as found).
    void readAttribute();
    // The field name[d].property of an item: property of child d (one digit; none or
    // not a digit gives 0) of the item's node-valued property name; "" otherwise.
    static QString evalAttribute(const QString &field, Node *item);
    // The model's field of the item; "" without a model.
    QString getField(void *item, char *field);
    // The field name of the index-th row that is not an event row, among the rows
    // the widget holds; null past them or without a model.
    const char *getFieldByIndex(int index);

    int selectionMode() const { return mSelectionMode; }
    bool isGridLayout() const { return mGridLayout != 0; }
    // The model, once the widget exists.
    ListDM *listModel();

    // ---- script properties ----
    variant focusedIndex();
    void setFocusedIndex(variant value);
    variant focusedItem();
    void setFocusedItem(variant value);
    variant currentIndex();

private:
    // Expand level, data, focus and selection into the model.
    void readModelAttributes(ListDM *model);
    // The evaluated "expandLevel": a non-negative decimal integer, else 0.
    int readExpandLevel();
    // The evaluated attribute as a positive decimal integer, else 0.
    int readCount(const QString &name);
    void readFocusedItem(ListDM *model);
    void readSelectedItems(ListDM *model);

    qint32 mGridLayout = 0;
    qint32 mSelectionMode = kNoSelection;
};
