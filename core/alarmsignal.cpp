#include "core/alarmsignal.h"

#include <pthread.h>
#include <signal.h>

void blockAlarmSignalInThisThread()
{
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
}
