#include "core/xetimer.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTimer>

namespace XE {

namespace {

// Timers started before the application object exists. Allocated once and never
// freed: a timer with static storage may be destroyed after any other static.
struct PendingTimers
{
    QMutex mutex;
    QSet<Timer *> timers;
};

PendingTimers &pendingTimers()
{
    static PendingTimers *pending = new PendingTimers;
    return *pending;
}

} // namespace

// Runs inside the constructor of every QCoreApplication (registered at the end of this
// file), once the application's event dispatcher exists.
void armPendingTimers()
{
    PendingTimers &pending = pendingTimers();
    QSet<Timer *> timers;
    {
        QMutexLocker lock(&pending.mutex);
        timers.swap(pending.timers);
    }
    for (Timer *timer : qAsConst(timers)) {
        timer->mPending = false;
        timer->arm(timer->mPendingMsec, timer->mPendingSingleShot);
    }
}

Timer::Timer() = default;

Timer::~Timer()
{
    if (mPending) {
        PendingTimers &pending = pendingTimers();
        QMutexLocker lock(&pending.mutex);
        pending.timers.remove(this);
    }
    if (mTimer) {
        mTimer->stop();
        delete mTimer;
    }
}

void Timer::start(int msec, bool singleShot)
{
    if (QCoreApplication::instance()) {
        arm(msec, singleShot);
        return;
    }
    mPendingMsec = msec;
    mPendingSingleShot = singleShot;
    if (!mPending) {
        mPending = true;
        PendingTimers &pending = pendingTimers();
        QMutexLocker lock(&pending.mutex);
        pending.timers.insert(this);
    }
}

void Timer::arm(int msec, bool singleShot)
{
    if (!mTimer) {
        mTimer = new QTimer(this);
        // Connected once, so each expiry calls timeout() once however often the timer
        // is restarted.
        connect(mTimer, &QTimer::timeout, this, &Timer::onTimeOut);
    }
    mTimer->setSingleShot(singleShot);
    mTimer->start(msec);
}

void Timer::stop()
{
    if (mPending) {
        mPending = false;
        PendingTimers &pending = pendingTimers();
        QMutexLocker lock(&pending.mutex);
        pending.timers.remove(this);
    }
    if (mTimer)
        mTimer->stop();
}

bool Timer::isActive() const
{
    return mPending || (mTimer && mTimer->isActive());
}

void Timer::onTimeOut()
{
    timeout();
}

void Timer::timeout()
{
}

} // namespace XE

// Registered during static initialisation; the registration is linked in with this
// file, which every user of XE::Timer pulls in.
static void armXeTimersStartedEarly()
{
    XE::armPendingTimers();
}
Q_COREAPP_STARTUP_FUNCTION(armXeTimersStartedEarly)
