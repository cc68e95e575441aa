#include "svg/udom/scriptthread.h"

#include <atomic>
#include <thread>

namespace UDom {

namespace {

/* Set once, by the first entry: the player makes its first engine in the GUI
 * thread. A default id means "no thread yet". */
std::atomic<std::thread::id> gScriptThread{std::thread::id()};

} // namespace

bool onScriptThread()
{
    const std::thread::id current = std::this_thread::get_id();
    std::thread::id expected;
    if (gScriptThread.compare_exchange_strong(expected, current))
        return true;
    return expected == current;
}

} // namespace UDom
