/* The strip painters of the paints without a position: solid, solid XOR,
 * picking and the glyph map. Each gets the spans of finished rows
 * (mmspan.h) and blends its paint into the target from rowPixels on with the
 * blend rule of mmblend.h; gradients are in mmgradient.cpp, image patterns in
 * mmpattern.cpp. */
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/cache/mmglyphbitmap.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmpaintrows.h"
#include "graphics2d/paint/mmsolidfill.h"

#include <stddef.h>

namespace TIRN {
namespace Graphics2D {

/* The pixel work is mmsolidfill.h's, which the coverage sweep also paints
 * single rows of a solid fill with. */
void MMContext2D::drawSolidStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const MMSolidFill fill = mmSolidFill(paint.colour, paint.opacity, rowPixels, target.bytesPerLine);
    if (count == 1 && rows > 1 && (size_t)spans[0].length * sizeof(uint32_t) == fill.bytesPerLine &&
        mmSolidWeight(fill, spans[0].coverage) == MM_SOLID_FULL_WEIGHT) {
        /* Whole rows of a target without padding are one run. */
        mmFillPixels(rowPixels + spans[0].x, spans[0].length * rows, fill.colour);
    } else {
        for (int32_t r = 0; r < rows; ++r) {
            uint32_t *rowStart = mmSolidFillRow(fill, r);
            for (uint32_t i = 0; i < count; ++i)
                mmPaintSolidSpan(fill, rowStart, spans[i].x, spans[i].length, spans[i].coverage);
        }
    }
    advanceRows(rows);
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
