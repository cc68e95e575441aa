/* Rows of a fill gathered for one painter call. The scan converter hands a
 * shape over a row at a time, and most rows of a skin's gradient shapes are
 * two edge pixels and the run between them; a gradient painter's set-up per
 * call (the shape's set-up looked up, the chunk made ready, the row walk
 * begun) then costs as much as the row's pixels. A sink may so offer a list
 * (MMSpanSink::gathered) that the sweep adds its single rows to, each with
 * its own spans, while they fit; the sink's owner hands the list to the
 * painter (MMContext2D::paintGathered), which paints each row as a call of
 * its own would: the rows of one shape do not overlap, and they are painted
 * in the order they came. */
#ifndef GRAPHICS2D_MMGATHEREDROWS_H
#define GRAPHICS2D_MMGATHEREDROWS_H

#include "graphics2d/scan/mmspan.h"

#include <stdint.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

/* One row of a list: device row y, spans first to first + count - 1 of the
 * list's spans. */
struct MMSpanRow {
    int32_t y;
    uint32_t first;
    uint32_t count;
};

struct MMGatheredRows {
    static constexpr uint32_t MaxRows = 32;
    static constexpr uint32_t MaxSpans = 256;
    static constexpr uint32_t FewSpans = 4;

    /* Whether a row of count spans still fits. */
    bool fits(uint32_t count) const { return rowCount < MaxRows && count <= MaxSpans - spanCount; }

    /* Adds a row (it fits). */
    void add(int32_t y, const MMSpan *rowSpans, uint32_t count)
    {
        rows[rowCount++] = MMSpanRow{ y, spanCount, count };
        /* Most rows have one to three spans: copied one by one, as a call
         * of memcpy would cost more than the copy. */
        MMSpan *to = spans + spanCount;
        if (count <= FewSpans) {
            for (uint32_t i = 0; i < count; ++i)
                to[i] = rowSpans[i];
        } else {
            memcpy(to, rowSpans, count * sizeof(MMSpan));
        }
        spanCount += count;
    }

    void clear()
    {
        rowCount = 0;
        spanCount = 0;
    }

    uint32_t rowCount = 0;
    uint32_t spanCount = 0;
    MMSpanRow rows[MaxRows];
    MMSpan spans[MaxSpans];
};

} // namespace Graphics2D
} // namespace TIRN

#endif
