#include "zscript/periodicgc.h"

#include <kjs/interpreter.h>
#include <kjs/JSLock.h>

#include <QByteArray>

#include <climits>
#include <cstdio>
#include <cstring>

PeriodicGC::Setting PeriodicGC::parse(const char *value)
{
    Setting setting;
    if (!value)
        return setting;
    if (std::strcmp(value, "whenUnloading") == 0) {
        setting.whenUnloading = true;
        return setting;
    }
    // The leading decimal number, as atoi reads it, but clamped rather than
    // wrapped; a negative period means none.
    const char *digits = value;
    while (*digits == ' ' || (*digits >= '\t' && *digits <= '\r'))
        ++digits;
    if (*digits == '-')
        return setting;
    if (*digits == '+')
        ++digits;
    long long period = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits) {
        period = period * 10 + (*digits - '0');
        if (period > INT_MAX) {
            period = INT_MAX;
            break;
        }
    }
    setting.period = int(period);
    return setting;
}

PeriodicGC::PeriodicGC(int periodMs) : mPeriod(periodMs)
{
    start(mPeriod, false);
    std::printf("Periodic garbage collection at %d milliseconds\n", mPeriod);
    std::fflush(stdout);
}

PeriodicGC::~PeriodicGC()
{
    stop();
    std::printf("Periodic garbage collection stopped\n");
    std::fflush(stdout);
}

void PeriodicGC::timeout()
{
    {
        KJS::JSLock lock;
        KJS::Interpreter::collect();
    }
    std::printf("Periodic garbage collection done.\n");
    std::fflush(stdout);
}
