#pragma once
// The power manager's turbo mode at start-up. Whoever starts the player puts the
// power manager into its high-speed mode and hands the player the descriptor of
// that connection (the last command-line argument). 400 ms after the event loop
// first runs, this single-shot timer switches frequency scaling back on, leaves the
// high-speed mode, disconnects, and brings the process's niceness back to 0.
// Every step is printed to standard output (lines beginning
// "QUENTARIUM_TURBO_MODE:"); a power-manager call that fails is printed and the
// steps go on. A descriptor of 0 or less means no connection: only the niceness is
// reset.
//
//   TurboModeTimer turbo;
//   turbo.mPmFd = descriptor;
//   turbo.start(400, true);   // armed once the application object exists
#include "core/xetimer.h"

class TurboModeTimer : public XE::Timer
{
    Q_OBJECT

public:
    void timeout() override;

    // The power manager's descriptor.
    int mPmFd = 0;
};
