#include "graphics2d/paint/mmvectors.h"

#include <atomic>

namespace TIRN {
namespace Graphics2D {

namespace {

bool processorHasWideVectors()
{
#if defined(__x86_64__) || defined(__i386__)
    /* Static initialisers may run before the C library has looked at the
     * processor: look now. */
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<bool> &wideVectorsOn()
{
    static std::atomic<bool> on{mmWideVectorsAvailable()};
    return on;
}

} // namespace

bool mmWideVectorsAvailable()
{
    static const bool available = processorHasWideVectors();
    return available;
}

bool mmWideVectors()
{
    return wideVectorsOn().load(std::memory_order_relaxed);
}

bool mmSetWideVectors(bool wide)
{
    return wideVectorsOn().exchange(wide && mmWideVectorsAvailable(), std::memory_order_relaxed);
}

} // namespace Graphics2D
} // namespace TIRN
