#pragma once
// The platform input field a date picker makes on the root canvas while it hands a
// typed digit to the input method: in numeric mode the input method answers the
// synthetic key press with insertString, and the text goes to the picker's
// updateData. The field keeps no text of its own.
//
// GUI thread only.
#include "zinputfield.h"

class PickerWidgetImpl;

class PickerKbInputField : public ZInputField
{
    Q_OBJECT

public:
    // A null picker is reported on standard output; such a field feeds nothing.
    PickerKbInputField(QWidget *parent, PickerWidgetImpl *picker);
    ~PickerKbInputField() override;

    void insertString(const QPoint &position, const QString &text, bool notify) override;
    using ZInputField::insertString;
    int maxLength() override { return -1; }
    int editType() override { return 0; }

private:
    PickerWidgetImpl *mPicker; // not owned: the picker owns the field
};
