#include "applock.h"

#include "platformrecord.h"

#include <atomic>

namespace {

std::atomic<int> gStatus{-1};

} // namespace

void UTIL_SetAppLockSessionStatus(int status)
{
    gStatus.store(status);
    platformRecord("UTIL_SetAppLockSessionStatus " + QByteArray::number(status));
}

int appLockSessionStatus()
{
    return gStatus.load();
}
