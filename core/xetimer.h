#pragma once
// Base of the timers that do their work by overriding timeout() rather than by
// connecting signals. Runs in the GUI thread's event loop.
//
// A timer may be started before the application object exists (the start-up timer of
// main is): it is then armed as soon as the QCoreApplication is constructed, with the
// interval and mode of its last start, because Qt runs no timers without one.

#include <QObject>

class QTimer;

namespace XE {

class Timer : public QObject
{
    Q_OBJECT

public:
    Timer();
    ~Timer() override;

    // Starts (or restarts, measured from now) with the interval in milliseconds; a
    // single-shot timer expires once, a repeating one at every interval until stopped.
    void start(int msec, bool singleShot);
    void stop();
    // True while started and not yet expired (single shot) or stopped, including
    // while waiting for the application object.
    bool isActive() const;

    // The work of one expiry; nothing in the base class.
    virtual void timeout();

public slots:
    void onTimeOut();

private:
    friend void armPendingTimers();

    void arm(int msec, bool singleShot);

    QTimer *mTimer = nullptr;
    // Set while started before the application object exists.
    bool mPending = false;
    int mPendingMsec = 0;
    bool mPendingSingleShot = false;
};

} // namespace XE
