#pragma once
// One of the date picker's two timers: a single-shot QTimer whose time-out stops it
// and runs the picker's onTime. The digit-entry window's timer has no picker (its
// time-out only ends the window: the picker asks whether it is still running).
//
// GUI thread only.
#include <QObject>
#include <QTimer>

class PickerWidgetImpl;

class PickerTimer : public QObject
{
    Q_OBJECT

public:
    explicit PickerTimer(PickerWidgetImpl *picker = nullptr);
    ~PickerTimer() override;

    // Starts (again) for the interval, once.
    void start(int milliseconds);
    void stop() { mTimer.stop(); }
    bool isActive() const { return mTimer.isActive(); }

public Q_SLOTS:
    void onTimeOut();

private:
    QTimer mTimer;
    PickerWidgetImpl *mPicker; // not owned: the picker owns the timer
};
