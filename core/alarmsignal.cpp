#include "core/alarmsignal.h"

#include <atomic>

#include <pthread.h>
#include <signal.h>

namespace {

// Whether this thread blocks the alarm, as our own calls last set or read it, so
// that a script's entry need not ask the kernel. Nothing else in the process
// blocks or takes the alarm signal; a thread's first answer comes from the
// kernel, since a new thread inherits its mask from whichever thread started it.
enum class AlarmMask : unsigned char { Unknown, Blocked, Taken };
thread_local AlarmMask tAlarmMask = AlarmMask::Unknown;

std::atomic<unsigned long> gMaskQueries{0};

void maskAlarmSignal(int how)
{
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(how, &alarm, nullptr);
    tAlarmMask = how == SIG_BLOCK ? AlarmMask::Blocked : AlarmMask::Taken;
}

bool alarmSignalBlockedAsRemembered()
{
    if (tAlarmMask == AlarmMask::Unknown)
        return alarmSignalBlockedInThisThread();
    return tAlarmMask == AlarmMask::Blocked;
}

} // namespace

void blockAlarmSignalInThisThread()
{
    maskAlarmSignal(SIG_BLOCK);
}

void unblockAlarmSignalInThisThread()
{
    maskAlarmSignal(SIG_UNBLOCK);
}

bool alarmSignalBlockedInThisThread()
{
    gMaskQueries.fetch_add(1, std::memory_order_relaxed);
    sigset_t current;
    sigemptyset(&current);
    pthread_sigmask(SIG_BLOCK, nullptr, &current);
    const bool blocked = sigismember(&current, SIGALRM) == 1;
    tAlarmMask = blocked ? AlarmMask::Blocked : AlarmMask::Taken;
    return blocked;
}

unsigned long alarmSignalMaskQueries()
{
    return gMaskQueries.load(std::memory_order_relaxed);
}

AlarmSignalTaken::AlarmSignalTaken() : mWasBlocked(alarmSignalBlockedAsRemembered())
{
    if (mWasBlocked)
        unblockAlarmSignalInThisThread();
}

AlarmSignalTaken::~AlarmSignalTaken()
{
    if (mWasBlocked)
        blockAlarmSignalInThisThread();
}
