/* A rendered glyph as the glyph cache keeps it: this record, then height
 * rows of width 32-bit words. Each row is its first covered column, its last
 * covered column, then width - 2 coverage words (16.16, 0x10000 a whole
 * pixel) for columns 0 to width - 3. Columns and rows count from the origin,
 * the device pixel of the bitmap's top left corner. An empty glyph has zero
 * width and height. */
#ifndef GRAPHICS2D_MMGLYPHBITMAP_H
#define GRAPHICS2D_MMGLYPHBITMAP_H

#include "graphics2d/math/mmfixed.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMGlyphBitmap {
    MMFixed advanceX;
    MMFixed advanceY;
    int32_t originX; /* device pixels */
    int32_t originY;
    uint32_t width;  /* words per row: 2 + the columns */
    uint32_t height; /* rows */
    int32_t *rows;   /* follows the record in the same cache entry */
};

/* The words of a row that precede its coverage. */
const uint32_t MM_GLYPH_ROW_HEADER = 2;

} // namespace Graphics2D
} // namespace TIRN

#endif
