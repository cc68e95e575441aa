/* Clearing and scrolling 32-bit pixmaps (mmimage.h). Rows advance by the
 * pixmap's bytes per line, which may exceed four bytes per pixel. */
#include "graphics2d/image/mmimage.h"

#include <string.h>
#include <wchar.h>

namespace TIRN {
namespace Graphics2D {

namespace {

inline uint32_t *rowOf(const MMPixmap &p, uint32_t y)
{
    return reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(p.pixels) + (size_t)y * p.bytesPerLine);
}

/* The pixels a row of the pixmap holds: its width, or fewer when its rows
 * are too short for it. */
inline uint32_t usableWidth(const MMPixmap &p)
{
    return p.width < p.bytesPerLine / 4 ? p.width : p.bytesPerLine / 4;
}

void fillRow(uint32_t *pixel, uint32_t n, uint32_t colour)
{
    if (colour == 0 || colour == 0xFFFFFFFFu) {
        memset(pixel, (int)(colour & 0xFF), (size_t)n * 4);
        return;
    }
    for (uint32_t i = 0; i < n; ++i)
        pixel[i] = colour;
}

} // namespace

void MMG_flushRegion(MMPixmap *pixmap, uint16_t x, uint16_t y, uint16_t width, uint16_t height, uint32_t colour)
{
    if (!pixmap || !pixmap->pixels || pixmap->palette)
        return;
    const uint32_t columns = usableWidth(*pixmap);
    if (x >= columns || y >= pixmap->height)
        return;
    const uint32_t w = (uint32_t)x + width > columns ? columns - x : width;
    const uint32_t h = (uint32_t)y + height > pixmap->height ? pixmap->height - y : height;
    for (uint32_t r = 0; r < h; ++r)
        fillRow(rowOf(*pixmap, y + r) + x, w, colour);
}

/* Rows are copied from the far end of the move, so that none is
 * overwritten before it is read; within a row memmove takes care of it. */
void panPixmap(MMPixmap *pixmap, int16_t dx, int16_t dy)
{
    if (!pixmap || !pixmap->pixels || pixmap->palette)
        return;
    const int32_t width = (int32_t)usableWidth(*pixmap), height = pixmap->height;
    const uint32_t fill = pixmap->fillColour;
    if (dx >= width || -dx >= width || dy >= height || -dy >= height) {
        MMG_flushRegion(pixmap, 0, 0, (uint16_t)width, (uint16_t)height, fill);
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    const int32_t kept = width - (dx < 0 ? -dx : dx);
    const int32_t fromX = dx < 0 ? -dx : 0, toX = dx > 0 ? dx : 0;
    for (int32_t k = 0; k < height - (dy < 0 ? -dy : dy); ++k) {
        const int32_t to = dy > 0 ? height - 1 - k : k;
        uint32_t *target = rowOf(*pixmap, (uint32_t)to);
        memmove(target + toX, rowOf(*pixmap, (uint32_t)(to - dy)) + fromX, (size_t)kept * 4);
        fillRow(dx > 0 ? target : target + kept, (uint32_t)(width - kept), fill);
    }
    const int32_t bandTop = dy > 0 ? 0 : height + dy;
    for (int32_t r = 0; r < (dy < 0 ? -dy : dy); ++r)
        fillRow(rowOf(*pixmap, (uint32_t)(bandTop + r)), (uint32_t)width, fill);
}

} // namespace Graphics2D
} // namespace TIRN
