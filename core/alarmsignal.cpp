#include "core/alarmsignal.h"

#include <pthread.h>
#include <signal.h>

namespace {

void maskAlarmSignal(int how)
{
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(how, &alarm, nullptr);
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
    sigset_t current;
    sigemptyset(&current);
    pthread_sigmask(SIG_BLOCK, nullptr, &current);
    return sigismember(&current, SIGALRM) == 1;
}

AlarmSignalTaken::AlarmSignalTaken() : mWasBlocked(alarmSignalBlockedInThisThread())
{
    if (mWasBlocked)
        unblockAlarmSignalInThisThread();
}

AlarmSignalTaken::~AlarmSignalTaken()
{
    if (mWasBlocked)
        blockAlarmSignalInThisThread();
}
