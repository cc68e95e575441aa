#pragma once
// What a widget pulls its content through: items, fields of an item, selection,
// focus, enabling, keys and child widgets. A widget never reads a tag directly; it
// binds model fields to elements of its skin through the model's FieldMapping rows.
//
// The operations keep this order; the defaults are the ones every model shares.
#include "ui/core/widgets/fieldmapping.h"

#include <QString>

class SVGWidget;
namespace TIRN {
namespace MMS {
struct Event;
}
} // namespace TIRN

class SVGDataModel
{
public:
    virtual ~SVGDataModel() = default;

    // Hands out the model's rows; the array stays the model's and stays valid until
    // the next call on the same model or the model's deletion.
    virtual void getFieldMapping(FieldMapping **rows, unsigned long *count) = 0;
    // Nonzero when the item is shown.
    virtual int getItemVisibility(unsigned long) { return 1; }
    // An opaque item pointer handed back to getField and getForeignObject.
    virtual void *getItem(unsigned long index) = 0;
    // The text of one field of an item.
    virtual QString getField(void *item, char *field) = 0;
    virtual unsigned long getItemCount() = 0;
    virtual unsigned long getVisibleItemCount() { return getItemCount(); }
    // The select key acted on the item; the flag's meaning is the caller's.
    virtual void select(unsigned long, unsigned char) {}
    virtual bool isSelected(unsigned long) { return false; }
    virtual bool isEnabled(unsigned long) { return true; }
    virtual bool isChecked(unsigned long) { return false; }
    // The item received the focus.
    virtual void focus(unsigned long) {}
    // The focused item; all bits set for none.
    virtual unsigned long focusedItem() { return ~0UL; }
    // The widget's focus rested longer than its focus duration.
    virtual void longFocus() {}
    // Nonzero when the model consumed the key event.
    virtual int handleKey(TIRN::MMS::Event *) { return 0; }
    // The child widget to show in a foreignObject; *owned 1 would hand it to the
    // element. Models keep their child widgets: the default answers none, not owned.
    virtual SVGWidget *getForeignObject(void *, char *, unsigned char *owned)
    {
        if (owned)
            *owned = 0;
        return nullptr;
    }
};
