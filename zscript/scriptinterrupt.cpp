#include "zscript/scriptinterrupt.h"

#include <atomic>

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> gRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the request");

// Entries nest (a script of one interpreter runs another's): only the outermost
// counts. Scripts run in the GUI thread only; the watchdog reads gRunning.
unsigned long gEntries = 0;
unsigned int gDepth = 0;
std::atomic<unsigned long> gRunning{0};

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

unsigned long runningEntry()
{
    return gRunning.load(std::memory_order_acquire);
}

void entryBegins()
{
    if (gDepth++ == 0)
        gRunning.store(++gEntries, std::memory_order_release);
}

void entryEnds()
{
    if (gDepth > 0 && --gDepth == 0)
        gRunning.store(0, std::memory_order_release);
}

} // namespace ScriptInterrupt
