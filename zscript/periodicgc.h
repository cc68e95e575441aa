#pragma once
// Extra garbage collections that the environment variable PERIODIC_GC asks for:
//   not set                 none
//   "whenUnloading"         one after every unloaded script (case matters)
//   any other text          its leading decimal number is a period in
//                           milliseconds: one collection per period (0, no
//                           number or a negative number: none; a number too
//                           large for an int is clamped to the largest int)
// The periodic collector is a timer of the GUI thread's event loop; it may be
// started before the application object exists.
#include "core/xetimer.h"

class PeriodicGC : public XE::Timer
{
public:
    // What one value of PERIODIC_GC asks for (null: the variable is not set).
    struct Setting
    {
        bool whenUnloading = false;
        int period = 0;
    };
    static Setting parse(const char *value);

    // Starts collecting at the period and says so on standard output.
    explicit PeriodicGC(int periodMs);
    // Stops, saying so on standard output.
    ~PeriodicGC() override;

    // One collection, then "Periodic garbage collection done." on standard output.
    void timeout() override;

private:
    int mPeriod;
};
