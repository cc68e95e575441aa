/* Which vector forms the pixel loops take: the wide ones (AVX2, with its
 * fused multiply-add) where the processor has them, found once at run
 * time, else the SSE2 ones. Both give the same bits; tests switch the wide
 * ones off to compare the two on the same inputs. */
#ifndef GRAPHICS2D_MMVECTORS_H
#define GRAPHICS2D_MMVECTORS_H

#include <atomic>

namespace TIRN {
namespace Graphics2D {

/* Whether the processor has the wide forms: looks at it on every call
 * (mmWideVectorsAvailable keeps the answer). */
bool mmProcessorHasWideVectors();

/* Whether the processor has the wide forms (inline: the run blends ask it
 * on every run). */
inline bool mmWideVectorsAvailable()
{
    static const bool available = mmProcessorHasWideVectors();
    return available;
}

/* The switch mmWideVectors reads: set by the first mmSetWideVectors (which
 * runs before main) and by tests. Until then it reads false, which picks
 * the narrow forms: the same bits. */
extern std::atomic<bool> mmWideVectorsOn;

/* Whether the pixel loops take the wide forms now (read at every call of
 * a loop: inline, so that a short run pays no call for it). */
inline bool mmWideVectors()
{
    return mmWideVectorsOn.load(std::memory_order_relaxed);
}

/* Takes the wide forms (where available) or not, for the whole process;
 * answers whether they were taken before. */
bool mmSetWideVectors(bool wide);

} // namespace Graphics2D
} // namespace TIRN

#endif
