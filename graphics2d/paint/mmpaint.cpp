/* The strip painters of the paints without a position: solid, solid XOR,
 * picking and the glyph map. Each gets the spans of finished rows
 * (mmspan.h) and blends its paint into the target from rowPixels on with the
 * blend rule of mmblend.h; gradients are in mmgradient.cpp, image patterns in
 * mmpattern.cpp. */
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/cache/mmglyphbitmap.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmpaintrows.h"
#include "graphics2d/paint/mmsteppedrun.h"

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

/* The blend weight of a span's coverage under the paint's opacity (factor,
 * 0 to 255, when scaled): kFullWeight from MM_BLEND_OPAQUE up. */
inline uint32_t spanWeight(int32_t coverage, bool scaled, int32_t factor)
{
    const int32_t c = scaled ? (coverage * factor) >> 8 : coverage;
    return c >= MM_BLEND_OPAQUE ? kFullWeight : mmBlendWeight(c);
}

/* Runs from this length on are blended by the vector forms of the colour
 * run (mmsteppedrun.h); shorter ones, the usual anti-aliased edge, are
 * blended here without a call. */
const int32_t kVectorBlendRun = 4;

/* Blends colour into n pixels with one weight below kFullWeight. */
inline void blendPixels(uint32_t *pixel, int32_t n, uint32_t colour, uint32_t weight)
{
    if (n >= kVectorBlendRun) {
        mmBlendColourRun(colour, weight, pixel, n, mmRunForm());
        return;
    }
    for (int32_t k = 0; k < n; ++k)
        pixel[k] = mmBlendWeighted(colour, pixel[k], weight);
}

} // namespace

/* A run of equal coverage has one blend weight: fully covered runs are
 * filled, the others blended with that weight, two channels at a time. The
 * weight is worked out where the span is painted: it costs less than keeping
 * it for the rows that repeat the spans. The colour's own alpha byte does not
 * reduce coverage; it blends into the target's alpha byte. */
void MMContext2D::drawSolidStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const uint32_t colour = paint.colour;
    const MMFixed opacity = paint.opacity;
    const bool scaled = opacity < kOpaqueOpacity;
    const int32_t factor = opacity > 0 ? opacity >> 8 : 0;
    const size_t bytesPerLine = target.bytesPerLine;
    if (count == 1 && rows > 1 && (size_t)spans[0].length * sizeof(uint32_t) == bytesPerLine &&
        spanWeight(spans[0].coverage, scaled, factor) == kFullWeight) {
        /* Whole rows of a target without padding are one run. */
        fillPixels(rowPixels + spans[0].x, spans[0].length * rows, colour);
    } else {
        uint32_t *rowStart = rowPixels;
        for (int32_t r = 0; r < rows; ++r) {
            for (uint32_t i = 0; i < count; ++i) {
                uint32_t *pixel = rowStart + spans[i].x;
                const uint32_t weight = spanWeight(spans[i].coverage, scaled, factor);
                if (weight == kFullWeight)
                    fillPixels(pixel, spans[i].length, colour);
                else if (weight)
                    blendPixels(pixel, spans[i].length, colour, weight);
            }
            rowStart = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(rowStart) + bytesPerLine);
        }
    }
    advanceRows(rows);
}

void MMContext2D::advanceRows(int32_t rows)
{
    row += rows - 1;
    rowPixels = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(rowPixels) +
                                             (size_t)(rows - 1) * target.bytesPerLine);
}

/* Each pixel becomes dst XOR blend(colour, dst, coverage): a whole pixel
 * becomes dst XOR colour, so painting the same shape twice restores it. The
 * opacity is not used. */
void MMContext2D::drawSolidXORStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const uint32_t colour = paint.colour;
    mmForEachSpan(*this, spans, count, rows, [colour](int32_t, uint32_t *pixels, const MMSpan &span) {
        uint32_t *pixel = pixels + span.x;
        for (int32_t k = 0; k < span.length; ++k)
            pixel[k] ^= mmBlend(colour, pixel[k], span.coverage);
    });
    advanceRows(rows);
}

/* Nothing is written: pickHit is set when a span covers (pickX, pickY).
 * Mend: only columns with coverage count, not the whole stretch from the
 * row's first covered column to its last, which would pick a hollow shape
 * (a ring, a stroked outline) through its hole. */
void MMContext2D::drawPickingStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    if (pickY >= row && pickY < row + rows) {
        for (uint32_t i = 0; i < count; ++i) {
            if (pickX >= spans[i].x && pickX < spans[i].x + spans[i].length)
                pickHit = 1;
        }
    }
    advanceRows(rows);
}

/* The coverage stays in the glyph bitmap being filled (paint.glyphMap): row
 * y of the bitmap gets the first and last covered column and the coverage
 * of its columns. The scan converter works in the bitmap's own pixels. */
void MMContext2D::drawGlyphMapStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    MMGlyphBitmap *map = paint.glyphMap;
    for (int32_t r = row; r < row + rows && map; ++r) {
        if (r < 0 || (uint32_t)r >= map->height)
            continue;
        int32_t *words = map->rows + (size_t)r * map->width;
        const int32_t columns = (int32_t)map->width - (int32_t)MM_GLYPH_ROW_HEADER;
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t first = spans[i].x < 0 ? 0 : spans[i].x;
            const int32_t end = spans[i].x + spans[i].length > columns ? columns : spans[i].x + spans[i].length;
            if (first >= end)
                continue;
            if (r != glyphRow) {
                words[0] = first;
                glyphRow = r;
            }
            words[1] = end - 1;
            for (int32_t x = first; x < end; ++x)
                words[MM_GLYPH_ROW_HEADER + x] = spans[i].coverage;
        }
    }
    row += rows - 1;
}

} // namespace Graphics2D
} // namespace TIRN
