/* Which vector forms the pixel loops take: the wide ones (AVX2) where the
 * processor has them, found once at run time, else the SSE2 ones. Both give
 * the same bits; tests switch the wide ones off to compare the two on the
 * same inputs. */
#ifndef GRAPHICS2D_MMVECTORS_H
#define GRAPHICS2D_MMVECTORS_H

namespace TIRN {
namespace Graphics2D {

/* Whether the processor has the wide forms. */
bool mmWideVectorsAvailable();

/* Whether the pixel loops take the wide forms now. */
bool mmWideVectors();

/* Takes the wide forms (where available) or not, for the whole process;
 * answers whether they were taken before. */
bool mmSetWideVectors(bool wide);

} // namespace Graphics2D
} // namespace TIRN

#endif
