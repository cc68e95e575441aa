/* A run of pixels of one coverage blended with colours stepped column by
 * column, in one pass: each column's colour, stop alpha, blend weight and
 * blend are worked out together and written straight to the target.
 *
 * The linear gradient painter hands over the interior of a shape's rows this
 * way: there a span is long and of one coverage, so its colours need not be
 * gathered into a row's chunk with a coverage per column and blended after.
 * The colours are those the painter steps (red, green and blue in 16.16,
 * rounded to their bytes and held to 0 .. 255, and the stop alpha weight in
 * 8.8 under the opacity, held at 0), the weight and blend those of the
 * chunk's blend, so every form gives the chunk's pixels, bit for bit.
 *
 * Three forms give the same bits: one pixel at a time, four (SSE2 or the
 * compiler's generic vectors) and eight (AVX2, where the processor has it).
 * mmRunForm picks the one the machine takes now; tests run each. */
#ifndef GRAPHICS2D_MMSTEPPEDRUN_H
#define GRAPHICS2D_MMSTEPPEDRUN_H

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/paint/mmvectors.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* The colours of a run: each channel at the run's first column and its step
 * per column (red, green, blue in 16.16; the stop alpha weight in 8.8). The
 * steps wrap in 32 bits, as the painter's do. */
struct MMSteppedColours {
    MMFixed value[4];
    MMFixed step[4];
};

/* How a run's pixels weigh their colours: with stop alpha each pixel by its
 * alpha (under the opacity factor) x (coverage >> 8), else all by
 * coverage x factor >> 8. */
struct MMRunWeight {
    bool stopAlpha;
    int32_t factor; /* 0 to 256 (mmOpacityFactor) */
    int32_t coverage;
};

enum class MMRunForm { OneByOne, Fours, Eights };

/* The form the machine takes now (eights where mmWideVectors says so);
 * inline, as the painters ask it for every run they hand over. */
inline MMRunForm mmRunForm()
{
    return mmWideVectors() ? MMRunForm::Eights : MMRunForm::Fours;
}

/* Blends n pixels from pixel with the stepped colours, in the given form
 * (Eights only where the processor has AVX2). */
void mmBlendSteppedRun(const MMSteppedColours &colours, const MMRunWeight &weight, uint32_t *pixel, int32_t n,
                       MMRunForm form);

/* Writes n opaque pixels from pixel with the stepped colours (their alpha
 * channel unused), in the given form: what the blend gives them at the
 * whole weight. */
void mmWriteSteppedRun(const MMSteppedColours &colours, uint32_t *pixel, int32_t n, MMRunForm form);

/* Blends one colour into n pixels with one weight (0 to 256). */
void mmBlendColourRun(uint32_t colour, uint32_t weight, uint32_t *pixel, int32_t n, MMRunForm form);

} // namespace Graphics2D
} // namespace TIRN

#endif
