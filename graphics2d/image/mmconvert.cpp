/* Pixel conversions between 888, 565 and 666 (mmimage.h). Each is one pass
 * over plain integer arithmetic per pixel, written so that the compiler can
 * keep it in vector registers. */
#include "graphics2d/image/mmimage.h"

#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

inline uint16_t to565(uint32_t p)
{
    return (uint16_t)(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p & 0xFF) >> 3));
}

/* Eight pixels at a time in vector registers, the rest one by one. */
typedef uint32_t Pixels8 __attribute__((vector_size(32)));
typedef uint16_t Pixels565x8 __attribute__((vector_size(16)));

void run888to565(uint16_t *dst, const uint32_t *src, size_t n)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 p;
        memcpy(&p, src + i, sizeof p);
        const Pixels8 v = ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p & 0xFF) >> 3);
        const Pixels565x8 out = __builtin_convertvector(v, Pixels565x8);
        memcpy(dst + i, &out, sizeof out);
    }
    for (; i < n; ++i)
        dst[i] = to565(src[i]);
}

/* The six top bits of blue, green and red. */
inline uint32_t to666(uint32_t p)
{
    return ((p >> 4) & 0xFC0) | ((p & 0xFF) >> 2) | ((p >> 6) & 0x3F000);
}

inline void putBytes(uint8_t *dst, uint32_t v)
{
    dst[0] = (uint8_t)v;
    dst[1] = (uint8_t)(v >> 8);
    dst[2] = (uint8_t)(v >> 16);
}

/* Converts rows of bytes (bytesPerLine apart, size bytes per pixel) into
 * packed 32-bit rows with unpack(bytes of one pixel). */
template <typename Unpack>
void unpackRows(const uint8_t *src, uint32_t width, uint32_t height, uint32_t bytesPerLine, uint32_t size,
                uint32_t *dst, Unpack unpack)
{
    if (!src || !dst)
        return;
    for (uint32_t r = 0; r < height; ++r) {
        const uint8_t *line = src + (size_t)r * bytesPerLine;
        uint32_t *out = dst + (size_t)r * width;
        for (uint32_t i = 0; i < width; ++i)
            out[i] = unpack(line + (size_t)size * i);
    }
}

} // namespace

void MMG_convert888to565(uint16_t *dst, const uint32_t *src, uint32_t rowLength, uint32_t height, uint16_t x,
                         uint16_t y, uint16_t width, uint16_t rectHeight)
{
    (void)height;
    if (!dst || !src || width == 0 || rectHeight == 0 || (uint32_t)x + width > rowLength)
        return;
    const size_t start = (size_t)y * rowLength + x;
    if (width == rowLength) {
        run888to565(dst + start, src + start, (size_t)width * rectHeight);
        return;
    }
    for (uint32_t r = 0; r < rectHeight; ++r)
        run888to565(dst + start + (size_t)r * rowLength, src + start + (size_t)r * rowLength, width);
}

void MMG_convert565to888(const uint8_t *src, uint32_t width, uint32_t height, uint32_t bytesPerLine, uint32_t *dst)
{
    unpackRows(src, width, height, bytesPerLine, 2, dst, [](const uint8_t *in) {
        const uint32_t v = (uint32_t)in[0] | (uint32_t)in[1] << 8;
        return 0xFF000000u | (v & 0xF800) << 8 | (v & 0x07E0) << 5 | (v & 0x001F) << 3;
    });
}

void MMG_convert666to888(const uint8_t *src, uint32_t width, uint32_t height, uint32_t bytesPerLine, uint32_t *dst)
{
    unpackRows(src, width, height, bytesPerLine, 3, dst, [](const uint8_t *in) {
        const uint32_t v = (uint32_t)in[0] | (uint32_t)in[1] << 8 | (uint32_t)in[2] << 16;
        return (v >> 18) << 26 | ((v >> 12) & 0x3F) << 18 | ((v >> 6) & 0x3F) << 10 | (v & 0x3F) << 2;
    });
}

void MMG_convert888To666(uint8_t *dst, uint32_t dstBytesPerLine, const uint32_t *src, uint32_t srcRowLength,
                         uint32_t width, uint32_t height)
{
    (void)srcRowLength;
    if (!dst || !src)
        return;
    for (uint32_t r = 0; r < height; ++r) {
        uint8_t *out = dst + (size_t)r * dstBytesPerLine;
        const uint32_t *in = src + (size_t)r * width;
        /* Up to the next word boundary, never more than the row holds. */
        uint32_t lead = (uint32_t)((uintptr_t)out & 3);
        if (lead > width)
            lead = width;
        uint32_t i = 0;
        for (; i < lead; ++i, out += 3)
            putBytes(out, to666(in[i]));
        for (; i + 4 <= width; i += 4, out += 12) {
            uint32_t v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = to666(in[i + k]) | (in[i + k] >> 26) << 18;
            const uint32_t words[3] = { v[0] | v[1] << 24, v[1] >> 8 | v[2] << 16, v[2] >> 16 | v[3] << 8 };
            memcpy(out, words, sizeof words);
        }
        for (; i < width; ++i, out += 3)
            putBytes(out, to666(in[i]));
    }
}

} // namespace Graphics2D
} // namespace TIRN
