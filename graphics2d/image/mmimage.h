/* Pixmaps outside drawing: clearing and scrolling them, and converting
 * pixels between the rasteriser's 32-bit 0xAARRGGBB and the 16-bit (565)
 * and packed 18-bit (666) formats of displays and image sources.
 *
 * 565: red in bits 11 to 15, green 5 to 10, blue 0 to 4.
 * 666: three bytes per pixel, little-endian: blue in bits 0 to 5, green 6
 *      to 11, red 12 to 17; bits 18 to 23 carry the alpha's top six bits
 *      where the writer stores them.
 * Rectangles reaching outside a pixmap are clipped; nothing reports an
 * error. (Drawing images is MMContext2D::drawImage.) */
#ifndef GRAPHICS2D_MMIMAGE_H
#define GRAPHICS2D_MMIMAGE_H

#include "graphics2d/context/mmcontext.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* Fills the rectangle x, y, width, height of a 32-bit pixmap with colour,
 * clipped to the pixmap; nothing when it starts outside. */
void MMG_flushRegion(MMPixmap *pixmap, uint16_t x, uint16_t y, uint16_t width, uint16_t height, uint32_t colour);

/* Scrolls a 32-bit pixmap's content by dx, dy (right and down positive),
 * filling what is uncovered with its fill colour. */
void panPixmap(MMPixmap *pixmap, int16_t dx, int16_t dy);

/* Converts the rectangle x, y, width, height of src (32-bit) into the same
 * rectangle of dst (565); both have rowLength pixels per row. height is the
 * images' height, not read. */
void MMG_convert888to565(uint16_t *dst, const uint32_t *src, uint32_t rowLength, uint32_t height, uint16_t x,
                         uint16_t y, uint16_t width, uint16_t rectHeight);

/* Converts a whole 565 image (rows bytesPerLine apart, little-endian) into
 * packed 32-bit rows of width pixels, opaque. */
void MMG_convert565to888(const uint8_t *src, uint32_t width, uint32_t height, uint32_t bytesPerLine, uint32_t *dst);

/* Converts a whole packed 666 image (rows bytesPerLine apart) into packed
 * 32-bit rows, alpha from bits 18 to 23. */
void MMG_convert666to888(const uint8_t *src, uint32_t width, uint32_t height, uint32_t bytesPerLine, uint32_t *dst);

/* Converts packed 32-bit rows of width pixels into 666 rows dstBytesPerLine
 * apart. Each row's pixels up to the next 4-byte boundary of dst, and
 * those after its last group of four, are written byte by byte with bits
 * 18 to 23 zero; the groups of four between are written as three aligned
 * words that carry the alpha's top six bits. srcRowLength is not read. */
void MMG_convert888To666(uint8_t *dst, uint32_t dstBytesPerLine, const uint32_t *src, uint32_t srcRowLength,
                         uint32_t width, uint32_t height);

} // namespace Graphics2D
} // namespace TIRN

#endif
