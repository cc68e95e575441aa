/* The one interface between scan conversion and painting.
 *
 * The scan converter delivers each finished pixel row as a list of spans:
 * runs of pixels that share one coverage, left to right, not overlapping,
 * inside the clip rectangle, with coverage from 1 to 0x10000 (a whole pixel).
 * Rows that come out alike (between two vertical edges, say) are delivered
 * once with a row count, so that a rectangle is painted like a box fill.
 * Painters see nothing else: no edges, no fill rules, no sub-pixel geometry;
 * the converter can so be driven and tested without any painter. One paint
 * is let closer: a solid colour (MMSolidFill, painted by paint/mmsolidfill.h),
 * whose rows the coverage sweep paints itself as it finds their spans, leaving paintRows
 * only the rows it repeats. */
#ifndef GRAPHICS2D_MMSPAN_H
#define GRAPHICS2D_MMSPAN_H

#include "graphics2d/math/mmfixed.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* Full coverage of one pixel. */
const int32_t MM_COVERAGE_FULL = 0x10000;

struct MMSpan {
    int32_t x;        /* first device column */
    int32_t length;   /* pixels, at least 1 */
    int32_t coverage; /* 1 to MM_COVERAGE_FULL */
};

/* A solid paint resolved for one target, once per fill. */
struct MMSolidFill {
    uint8_t *pixels; /* the target's row 0 */
    size_t bytesPerLine;
    uint32_t colour;
    bool scaled;    /* the opacity scales the coverage, by factor / 256 */
    int32_t factor; /* 0 to 255 */
};

/* From this opacity up the coverage is used unchanged. */
const MMFixed MM_SOLID_OPAQUE_OPACITY = 0xFE81;

inline MMSolidFill mmSolidFill(uint32_t colour, MMFixed opacity, void *pixels, size_t bytesPerLine)
{
    return MMSolidFill{ static_cast<uint8_t *>(pixels), bytesPerLine, colour, opacity < MM_SOLID_OPAQUE_OPACITY,
                        opacity > 0 ? opacity >> 8 : 0 };
}

/* The first pixel of device row y. */
inline uint32_t *mmSolidFillRow(const MMSolidFill &fill, int32_t y)
{
    return reinterpret_cast<uint32_t *>(fill.pixels + (size_t)y * fill.bytesPerLine);
}

struct MMGatheredRows;

struct MMSpanSink {
    /* Paints count spans (count >= 1) on each of the rows device rows from
     * y on (rows >= 1); a long row may arrive in several calls, left to
     * right. */
    void (*paintRows)(void *target, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count);
    void *target;
    /* Set when every span is painted with this one colour on its target:
     * single rows are then painted without paintRows, which must paint the
     * same (the repeated rows of a steady stretch still go to it). */
    const MMSolidFill *solid = nullptr;
    /* Set when single rows are to be added to this list (mmgatheredrows.h)
     * while they fit, rather than handed to paintRows; paintRows then gets
     * the rows that do not fit and the repeated rows, and the sink's owner
     * paints the list's rows before it is full and once the fill is done. */
    MMGatheredRows *gathered = nullptr;
};

} // namespace Graphics2D
} // namespace TIRN

#endif
