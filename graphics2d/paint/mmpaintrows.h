/* What the strip painters share: walking the rows of one call. The scan
 * converter hands over rows that share their spans with a row count; a
 * painter whose colour depends on the position paints them one at a time. */
#ifndef GRAPHICS2D_MMPAINTROWS_H
#define GRAPHICS2D_MMPAINTROWS_H

#include "graphics2d/context/mmcontext.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

inline uint32_t *mmNextRow(uint32_t *pixels, uint32_t bytesPerLine)
{
    return reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(pixels) + bytesPerLine);
}

/* Leaves row and rowPixels at the last of the rows a strip painter was
 * handed, as every painter does when it is done. Here, beside the painters,
 * so that a call per strip (mostly of one row) costs no call of its own. */
inline void MMContext2D::advanceRows(int32_t rows)
{
    row += rows - 1;
    rowPixels = reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(rowPixels) +
                                             (size_t)(rows - 1) * target.bytesPerLine);
}

/* Calls paintRow(y, rowPixels, span) for every span of each of the rows
 * from gc.row down. */
template <typename PaintSpan>
inline void mmForEachSpan(const MMContext2D &gc, const MMSpan *spans, uint32_t count, int32_t rows,
                          PaintSpan &&paintSpan)
{
    uint32_t *pixels = gc.rowPixels;
    for (int32_t r = 0; r < rows; ++r) {
        for (uint32_t i = 0; i < count; ++i)
            paintSpan(gc.row + r, pixels, spans[i]);
        pixels = mmNextRow(pixels, gc.target.bytesPerLine);
    }
}

} // namespace Graphics2D
} // namespace TIRN

#endif
