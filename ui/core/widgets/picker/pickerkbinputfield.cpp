#include "ui/core/widgets/picker/pickerkbinputfield.h"

#include "ui/core/widgets/picker/pickerwidgetimpl.h"

#include <cstdio>

PickerKbInputField::PickerKbInputField(QWidget *parent, PickerWidgetImpl *picker) : ZInputField(parent), mPicker(picker)
{
    if (!mPicker) {
        std::printf("PickerKbInputField: no date picker to feed\n");
        std::fflush(stdout);
    }
}

PickerKbInputField::~PickerKbInputField() = default;

void PickerKbInputField::insertString(const QPoint &, const QString &text, bool)
{
    if (mPicker)
        mPicker->updateData(text);
}
