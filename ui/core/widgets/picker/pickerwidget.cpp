#include "ui/core/widgets/picker/pickerwidget.h"

#include "ui/core/widgets/picker/pickerwidgetimpl.h"

PickerWidget::PickerWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "PickerWidget";
    mImpl = new PickerWidgetImpl;
}

PickerWidget::~PickerWidget() = default;

SVGWidgetImpl *PickerWidget::makeImpl() const
{
    return new PickerWidgetImpl;
}

PickerWidgetImpl *PickerWidget::pickerImpl() const
{
    return static_cast<PickerWidgetImpl *>(mImpl);
}

void PickerWidget::recreate(const char *fileName)
{
    PickerWidgetImpl *old = pickerImpl();
    if (!old) {
        SVGWidget::recreate(fileName);
        return;
    }
    // The new implementation starts from the defaults: the user's date would be
    // lost with the old skin.
    const PickerWidgetImpl &o = *old;
    const int dates[9] = {o.mDay, o.mMonth, o.mYear, o.mMinDay, o.mMinMonth, o.mMinYear,
                          o.mMaxDay, o.mMaxMonth, o.mMaxYear};
    const int active = o.mActiveField;
    const QString wrap = o.mWrapSound, error = o.mErrorSound;
    const bool alwaysEditing = o.mbAlwaysEditing, editing = o.mbEditing, fieldWrap = o.mbFieldWrap;
    const bool fieldsSet = o.mbFieldsSet;
    SVGWidget::recreate(fileName); // deletes the old implementation
    PickerWidgetImpl &n = *pickerImpl();
    int *fields[9] = {&n.mDay, &n.mMonth, &n.mYear, &n.mMinDay, &n.mMinMonth, &n.mMinYear,
                      &n.mMaxDay, &n.mMaxMonth, &n.mMaxYear};
    for (int i = 0; i < 9; ++i)
        *fields[i] = dates[i];
    n.mActiveField = active;
    n.mWrapSound = wrap;
    n.mErrorSound = error;
    n.mbAlwaysEditing = alwaysEditing;
    n.mbEditing = editing;
    n.mbFieldWrap = fieldWrap;
    n.mbFieldsSet = fieldsSet;
}

bool PickerWidget::validateAndSetFields(const QString &value, const QString &min, const QString &max,
                                        const QString &fallback, bool alwaysEditing, bool fieldWrap)
{
    return mImpl && pickerImpl()->validateAndSetFields(value, min, max, fallback, alwaysEditing, fieldWrap);
}

void PickerWidget::setSkinnableProperties(const QString &wrapSound, const QString &errorSound)
{
    if (mImpl)
        pickerImpl()->setSkinnableProperties(wrapSound, errorSound);
}

QString PickerWidget::getPickerAttributeValue(const char *name)
{
    return mImpl ? pickerImpl()->getPickerAttributeValue(name) : QString();
}

QString PickerWidget::getData()
{
    return getPickerAttributeValue("data");
}
