// vesk-player-quickgrace: vesk-player as the peer-link tests run it. The pipe
// support measures the end-of-file grace of its in-pipe with a clock that here
// runs kSpeedUp times as fast as the real one, so the grace of 4 seconds passes
// in about half a real second. This file is linked into that test build alone:
// the shipped vesk-player has no option or variable that changes the grace, and
// the message-layer tests prove the 4 seconds on an injected clock.
#include "core/ipc/ipcsupport.h"

#include <chrono>
#include <ctime>

namespace {

constexpr long long kSpeedUp = 8;

// Set while the statics are made, before main and its message thread start.
const bool kQuickClock = [] {
    const time_t start = ::time(nullptr);
    const auto origin = std::chrono::steady_clock::now();
    ipcSupport::setClock([start, origin] {
        const auto elapsed = std::chrono::steady_clock::now() - origin;
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        return time_t(start + ms * kSpeedUp / 1000);
    });
    return true;
}();

} // namespace
