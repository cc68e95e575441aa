/* The strip painters: each gets the spans of finished rows (mmspan.h) and
 * blends its paint into the target from rowPixels on with the blend rule of
 * mmblend.h. Only the solid painter exists so far. */
#include "graphics2d/mmblend.h"
#include "graphics2d/mmcontext.h"

#include <stddef.h>
#include <wchar.h>

namespace TIRN {
namespace Graphics2D {

namespace {

/* From this opacity up the coverage is used unchanged. */
const MMFixed kOpaqueOpacity = 0xFE81;

/* Runs from this length on are filled by the C library (see fillPixels). */
const int32_t kLibraryFillRun = 16;

/* Four pixels in one 16-byte store; may_alias lets it write pixel memory. */
typedef uint32_t PixelQuad __attribute__((vector_size(16), may_alias));

/* Fills n pixels with one colour. Fully covered spans are most of what is
 * painted, and filling is bound by stores: long runs go to wmemset, which
 * fills 32-bit units (wchar_t is 32-bit here) with the widest stores the
 * machine has, chosen when the program starts; shorter ones, or all where
 * wchar_t is narrower, use aligned 16-byte stores. */
void fillPixels(uint32_t *pixel, int32_t n, uint32_t colour)
{
    if (sizeof(wchar_t) == sizeof(uint32_t) && n >= kLibraryFillRun) {
        wmemset(reinterpret_cast<wchar_t *>(pixel), (wchar_t)colour, (size_t)n);
        return;
    }
    for (; n > 0 && ((uintptr_t)pixel & 15) != 0; --n)
        *pixel++ = colour;
    const PixelQuad quad = { colour, colour, colour, colour };
    PixelQuad *block = reinterpret_cast<PixelQuad *>(pixel);
    for (; n >= 4; n -= 4)
        *block++ = quad;
    pixel = reinterpret_cast<uint32_t *>(block);
    for (; n > 0; --n)
        *pixel++ = colour;
}

/* The weight of a span that is filled with the colour outright. */
const uint32_t kFullWeight = 256;

} // namespace

/* A run of equal coverage has one blend weight: fully covered runs are
 * filled, the others blended with that weight, two channels at a time. The
 * weights are worked out once for all the rows the spans are painted on. The
 * colour's own alpha byte does not reduce coverage; it blends into the
 * target's alpha byte. */
void MMContext2D::drawSolidStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const uint32_t colour = paint.colour;
    const MMFixed opacity = paint.opacity;
    const bool scaled = opacity < kOpaqueOpacity;
    const int32_t factor = opacity > 0 ? opacity >> 8 : 0;
    uint32_t weights[MMCoverageLine::SpanBatch];
    uint32_t *rowStart = rowPixels;
    for (uint32_t first = 0; first < count; first += MMCoverageLine::SpanBatch) {
        const uint32_t batch = count - first < MMCoverageLine::SpanBatch ? count - first : MMCoverageLine::SpanBatch;
        const MMSpan *batchSpans = spans + first;
        for (uint32_t i = 0; i < batch; ++i) {
            const int32_t c = scaled ? (batchSpans[i].coverage * factor) >> 8 : batchSpans[i].coverage;
            weights[i] = c >= MM_BLEND_OPAQUE ? kFullWeight : mmBlendWeight(c);
        }
        rowStart = rowPixels;
        if (batch == 1 && weights[0] == kFullWeight && rows > 1 &&
            (size_t)batchSpans[0].length * sizeof(uint32_t) == target.bytesPerLine) {
            /* Whole rows of a target without padding are one run. */
            fillPixels(rowStart + batchSpans[0].x, batchSpans[0].length * rows, colour);
            continue;
        }
        for (int32_t r = 0; r < rows; ++r) {
            for (uint32_t i = 0; i < batch; ++i) {
                uint32_t *pixel = rowStart + batchSpans[i].x;
                const int32_t length = batchSpans[i].length;
                const uint32_t weight = weights[i];
                if (weight == kFullWeight) {
                    fillPixels(pixel, length, colour);
                } else if (weight) {
                    for (int32_t k = 0; k < length; ++k)
                        pixel[k] = mmBlendWeighted(colour, pixel[k], weight);
                }
            }
            rowStart = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(rowStart) + target.bytesPerLine);
        }
    }
    row += rows - 1;
    rowPixels = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(rowPixels) +
                                             (size_t)(rows - 1) * target.bytesPerLine);
}

} // namespace Graphics2D
} // namespace TIRN
