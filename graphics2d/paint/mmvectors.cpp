#include "graphics2d/paint/mmvectors.h"

#include <atomic>

namespace TIRN {
namespace Graphics2D {

bool mmProcessorHasWideVectors()
{
#if defined(__x86_64__) || defined(__i386__)
    /* Static initialisers may run before the C library has looked at the
     * processor: look now. */
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

std::atomic<bool> mmWideVectorsOn{false};

namespace {

/* Turns the wide forms on where the processor has them, before main. */
[[maybe_unused]] const bool gWideVectorsChosen = (mmSetWideVectors(true), true);

} // namespace

bool mmSetWideVectors(bool wide)
{
    return mmWideVectorsOn.exchange(wide && mmWideVectorsAvailable(), std::memory_order_relaxed);
}

} // namespace Graphics2D
} // namespace TIRN
