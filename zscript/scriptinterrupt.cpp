#include "zscript/scriptinterrupt.h"

#include <atomic>

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> gRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the request");

} // namespace

namespace ScriptInterrupt {

void request()
{
    gRequested.store(true, std::memory_order_relaxed);
}

bool isRequested()
{
    return gRequested.load(std::memory_order_relaxed);
}

void withdraw()
{
    gRequested.store(false, std::memory_order_relaxed);
}

} // namespace ScriptInterrupt
