/* One colour painted over the spans of a row: the pixel work of the solid
 * paint, shared by its strip painter (mmpaint.cpp) and by the coverage
 * sweep, which paints the rows of a solid fill as it finds their spans (a
 * span sink with an MMSolidFill, mmspan.h) instead of gathering them for a
 * painter to read back.
 *
 * A run of equal coverage has one blend weight: fully covered runs are
 * filled, the others blended with that weight, two channels at a time. The
 * weight is worked out where the span is painted: it costs less than keeping
 * it for the rows that repeat the spans. The colour's own alpha byte does not
 * reduce coverage; it blends into the target's alpha byte. */
#ifndef GRAPHICS2D_MMSOLIDFILL_H
#define GRAPHICS2D_MMSOLIDFILL_H

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmsteppedrun.h"
#include "graphics2d/scan/mmspan.h"

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

namespace TIRN {
namespace Graphics2D {

/* The weight of a span that is filled with the colour outright. */
const uint32_t MM_SOLID_FULL_WEIGHT = 256;

/* The blend weight of a span's coverage under the paint's opacity:
 * MM_SOLID_FULL_WEIGHT from MM_BLEND_OPAQUE up. */
inline uint32_t mmSolidWeight(const MMSolidFill &fill, int32_t coverage)
{
    const int32_t c = fill.scaled ? (coverage * fill.factor) >> 8 : coverage;
    return c >= MM_BLEND_OPAQUE ? MM_SOLID_FULL_WEIGHT : mmBlendWeight(c);
}

/* Runs from this length on are filled by the C library (see mmFillPixels). */
const int32_t MM_LIBRARY_FILL_RUN = 16;

/* Four pixels in one 16-byte store; may_alias lets it write pixel memory. */
typedef uint32_t MMPixelQuad __attribute__((vector_size(16), may_alias));

/* Fills n pixels with one colour. Fully covered spans are most of what is
 * painted, and filling is bound by stores: long runs go to wmemset, which
 * fills 32-bit units (wchar_t is 32-bit here) with the widest stores the
 * machine has, chosen when the program starts; shorter ones, or all where
 * wchar_t is narrower, use aligned 16-byte stores. */
inline void mmFillPixels(uint32_t *pixel, int32_t n, uint32_t colour)
{
    if (sizeof(wchar_t) == sizeof(uint32_t) && n >= MM_LIBRARY_FILL_RUN) {
        wmemset(reinterpret_cast<wchar_t *>(pixel), (wchar_t)colour, (size_t)n);
        return;
    }
    for (; n > 0 && ((uintptr_t)pixel & 15) != 0; --n)
        *pixel++ = colour;
    const MMPixelQuad quad = { colour, colour, colour, colour };
    MMPixelQuad *block = reinterpret_cast<MMPixelQuad *>(pixel);
    for (; n >= 4; n -= 4)
        *block++ = quad;
    pixel = reinterpret_cast<uint32_t *>(block);
    for (; n > 0; --n)
        *pixel++ = colour;
}

/* Runs from this length on are blended by the vector forms of the colour
 * run (mmsteppedrun.h); shorter ones, the usual anti-aliased edge, are
 * blended here without a call. */
const int32_t MM_VECTOR_BLEND_RUN = 4;

/* Blends colour into n pixels with one weight below MM_SOLID_FULL_WEIGHT. */
inline void mmBlendSolidPixels(uint32_t *pixel, int32_t n, uint32_t colour, uint32_t weight)
{
    if (n >= MM_VECTOR_BLEND_RUN) {
        mmBlendColourRun(colour, weight, pixel, n, mmRunForm());
        return;
    }
    for (int32_t k = 0; k < n; ++k)
        pixel[k] = mmBlendWeighted(colour, pixel[k], weight);
}

/* Paints length pixels of row from column x with one coverage. */
inline void mmPaintSolidSpan(const MMSolidFill &fill, uint32_t *row, int32_t x, int32_t length, int32_t coverage)
{
    const uint32_t weight = mmSolidWeight(fill, coverage);
    if (weight == MM_SOLID_FULL_WEIGHT)
        mmFillPixels(row + x, length, fill.colour);
    else if (weight)
        mmBlendSolidPixels(row + x, length, fill.colour, weight);
}

} // namespace Graphics2D
} // namespace TIRN

#endif
