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
