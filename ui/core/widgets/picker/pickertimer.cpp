#include "ui/core/widgets/picker/pickertimer.h"

#include "ui/core/widgets/picker/pickerwidgetimpl.h"

PickerTimer::PickerTimer(PickerWidgetImpl *picker) : mPicker(picker)
{
    mTimer.setSingleShot(true);
    if (mPicker)
        connect(&mTimer, &QTimer::timeout, this, &PickerTimer::onTimeOut);
}

PickerTimer::~PickerTimer() = default;

void PickerTimer::start(int milliseconds)
{
    mTimer.start(milliseconds);
}

void PickerTimer::onTimeOut()
{
    mTimer.stop();
    if (mPicker)
        mPicker->onTime();
}
