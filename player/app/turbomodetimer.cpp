#include "player/app/turbomodetimer.h"

#include "platform/powermanager/powermanager.h"

#include <cstdio>

#include <unistd.h>

namespace {

void turnTurboModeOff(int pmFd)
{
    std::puts("QUENTARIUM_TURBO_MODE: Calling turn_TurboMode_OFF");

    std::puts("QUENTARIUM_TURBO_MODE: asking the power manager to enable DVFS");
    if (const int result = PM_setupDVFS(pmFd, PM_APP_DVFS_ENABLE))
        std::printf("QUENTARIUM_TURBO_MODE: PM_setupDVFS(PM_APP_DVFS_ENABLE) failed: %d\n", result);

    std::puts("QUENTARIUM_TURBO_MODE: asking the power manager for the normal clock");
    if (const int result = PM_setupHighSpeed(pmFd, PM_APP_HS_FINISHED))
        std::printf("QUENTARIUM_TURBO_MODE: PM_setupHighSpeed PM_APP_HS_FINISHED failed: %d\n", result);

    PM_app_disconnect(pmFd);
    std::puts("QUENTARIUM_TURBO_MODE: turn_TurboMode_OFF returns");
}

} // namespace

void TurboModeTimer::timeout()
{
    std::puts("QUENTARIUM_TURBO_MODE:  TurboModeTimer::timeout() ~~~~~~~~~~~~");
    if (mPmFd > 0)
        turnTurboModeOff(mPmFd);
    std::puts("QUENTARIUM_TURBO_MODE: back from turn_TurboMode_OFF");

    // Back to the normal priority, whatever the starter gave us.
    const int current = ::nice(0);
    std::printf("QUENTARIUM_TURBO_MODE: Quentarium Current Priority is %d\n", current);
    const int now = ::nice(-current);
    std::printf("QUENTARIUM_TURBO_MODE: Quentarium New Priority is %d\n", now);
    // A reader on a pipe sees the lines now, not at exit.
    std::fflush(stdout);
}
