#pragma once
// The data model of one visible tag: its one item is the tag itself, a field of
// that item is an attribute of the tag, and its rows come from the tag's "fields"
// attribute. Every model of a tag derives from it.
//
// "fields" is a list of entries separated by ";"; an entry is an optional prefix
// word and ":", then the element id, "=" and the field name:
//   title=label;ev:item=state
// binds the element "title" to the field "label" (content) and sends the value of
// the field "state" as an event to the element "item" (the prefix "ev"). Any other
// prefix binds content. Parsing stops silently at the first entry without an "="
// after its prefix (or with nothing before the "="): the rows before it stay.
//
// GUI thread only.
#include "ui/core/widgets/svgdatamodel.h"

class UITag;

class TagDM : public SVGDataModel
{
public:
    explicit TagDM(UITag *tag);
    ~TagDM() override;
    TagDM(const TagDM &) = delete;
    TagDM &operator=(const TagDM &) = delete;

    // Parses the tag's evaluated "fields" again on every call (a fresh array), then
    // hands out the rows. Without a tag, the rows the model holds.
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    // The tag, whatever the index.
    void *getItem(unsigned long index) override;
    // The item's (a Tag's) attribute named field, evaluated, as text; "" for a null
    // item.
    QString getField(void *item, char *field) override;
    unsigned long getItemCount() override { return 1; }
    // The index-th visible child of the tag: false when there is none, else true
    // unless its evaluated "enabled" is exactly "false".
    bool isEnabled(unsigned long index) override;
    // Inside a view: the view focuses the tag (unless it is the view), then the
    // tag's "focus" handler runs.
    void focus(unsigned long index) override;
    // The tag's "longFocus" handler.
    void longFocus() override;

    // Tree depth of list entries.
    virtual int getExpandLevel() { return 0; }
    virtual void *getListItem(unsigned long) { return nullptr; }
    // The widget of a frame part.
    virtual SVGWidget *getChildWidget(int) { return nullptr; }

    // Replaces the rows by those parsed from text (see above).
    void parseFieldMap(const QString &text);
    // Appends n rows (their strings are not copied); on allocation failure the rows
    // stay as they were.
    void appendFieldMapping(const FieldMapping *rows, unsigned long n);
    // Frees the strings of the owned rows, then the array.
    void deleteFieldMap();

    UITag *tag() const { return mTag; }
    void setTag(UITag *tag) { mTag = tag; }

protected:
    UITag *mTag;
    FieldMapping *mRows = nullptr;
    quint32 mRowCount = 0;
};
