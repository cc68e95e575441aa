/* The zind:fx effects: box blurs along one axis and brightness. */
#include "svg/namespaces/core/buffers/effects.h"
#include "svg/namespaces/core/model/element.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/memory/mmalloc.h"

#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMPixmap;

namespace {

using Graphics2D::MM_FIX_ONE;

/* Channel sums of a window of pixels. */
struct Sums {
    uint32_t a, r, g, b;
    void add(uint32_t p)
    {
        a += p >> 24;
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
    }
    void drop(uint32_t p)
    {
        a -= p >> 24;
        r -= (p >> 16) & 0xFF;
        g -= (p >> 8) & 0xFF;
        b -= p & 0xFF;
    }
};

/* (sums + centre) / divisor per channel, with a division per channel. */
inline uint32_t averageSlow(const Sums &s, uint32_t centre, uint32_t divisor)
{
    Sums t = s;
    t.add(centre);
    return (t.a / divisor) << 24 | (t.r / divisor) << 16 | (t.g / divisor) << 8 | t.b / divisor;
}

/* The same by a reciprocal: ceil(2^32 / d) gives the truncated quotient
 * exactly while x x d < 2^32, which holds for sums of bytes with d up to
 * 4096. */
inline uint32_t quotient(uint32_t x, uint64_t reciprocal)
{
    return (uint32_t)((x * reciprocal) >> 32);
}

#if !defined(__SSE2__)
inline uint32_t averageFast(const Sums &s, uint32_t centre, uint64_t reciprocal)
{
    Sums t = s;
    t.add(centre);
    return quotient(t.a, reciprocal) << 24 | quotient(t.r, reciprocal) << 16 | quotient(t.g, reciprocal) << 8 |
           quotient(t.b, reciprocal);
}
#endif

#if defined(__SSE2__)
/* A pixel's channels as four 32-bit lanes: blue, green, red, alpha. */
inline __m128i widen(uint32_t p)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int)p), zero), zero);
}

/* The four lanes' quotients by the reciprocal (as quotient), packed back
 * into a pixel. */
inline uint32_t narrowQuotient(__m128i x, __m128i reciprocal)
{
    const __m128i odd = _mm_set_epi32(-1, 0, -1, 0);
    const __m128i q = _mm_or_si128(_mm_srli_epi64(_mm_mul_epu32(x, reciprocal), 32),
                                   _mm_and_si128(_mm_mul_epu32(_mm_srli_epi64(x, 32), reciprocal), odd));
    const __m128i words = _mm_packs_epi32(q, q);
    return (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(words, words));
}
#endif

/* One line of n pixels step words apart; t is the scratch copy. */
void blurLine(uint32_t *line, uint32_t n, size_t step, uint32_t *t, uint32_t before, uint32_t after)
{
    for (uint32_t i = 0; i < n; i++)
        t[i] = line[i * step];
    Sums s = {0, 0, 0, 0};
    for (uint32_t i = 0; i < after; i++)
        s.add(t[i]);
    /* The window's pixel count m(i); the divisor is m(i) + 1. */
    uint32_t i = 0;
    for (; i <= before; i++) {
        s.add(t[i + after]);
        line[i * step] = averageSlow(s, t[i], i + after + 2);
    }
    const uint32_t full = before + after + 2;
    if (full <= 4096) {
        const uint64_t reciprocal = ((1ull << 32) + full - 1) / full;
#if defined(__SSE2__)
        __m128i sums = _mm_set_epi32((int)s.a, (int)s.r, (int)s.g, (int)s.b);
        const __m128i r = _mm_set1_epi32((int)(uint32_t)reciprocal);
        for (; i + after < n; i++) {
            sums = _mm_sub_epi32(_mm_add_epi32(sums, widen(t[i + after])), widen(t[i - before - 1]));
            line[i * step] = narrowQuotient(_mm_add_epi32(sums, widen(t[i])), r);
        }
        uint32_t lanes[4];
        _mm_storeu_si128((__m128i *)lanes, sums);
        s = Sums{lanes[3], lanes[2], lanes[1], lanes[0]};
#else
        for (; i + after < n; i++) {
            s.add(t[i + after]);
            s.drop(t[i - before - 1]);
            line[i * step] = averageFast(s, t[i], reciprocal);
        }
#endif
    } else {
        for (; i + after < n; i++) {
            s.add(t[i + after]);
            s.drop(t[i - before - 1]);
            line[i * step] = averageSlow(s, t[i], full);
        }
    }
    for (; i < n; i++) {
        s.drop(t[i - before - 1]);
        line[i * step] = averageSlow(s, t[i], (n - 1 - (i - before)) + 2);
    }
}

/* Along columns, all columns at once, row by row (rows are what lie
 * together in memory). The sums are kept per column; ring holds the
 * unblurred rows still to be dropped from the window (before + 1 of them),
 * sums four words per column. The arithmetic is blurLine's. */
void blurColumns(MMPixmap *pixmap, uint32_t before, uint32_t after, uint32_t *ring, uint32_t *sums)
{
    const uint32_t n = pixmap->height, columns = pixmap->width, slots = before + 1;
    auto row = [pixmap](uint32_t y) { return (uint32_t *)((uint8_t *)pixmap->pixels + (size_t)y * pixmap->bytesPerLine); };
    memset(sums, 0, (size_t)columns * 16);
    /* Four lanes per column: blue, green, red, alpha. */
    auto add = [sums, columns](const uint32_t *p) {
        for (uint32_t x = 0; x < columns; x++) {
#if defined(__SSE2__)
            __m128i *lane = (__m128i *)(sums + 4 * x);
            _mm_storeu_si128(lane, _mm_add_epi32(_mm_loadu_si128(lane), widen(p[x])));
#else
            sums[4 * x] += p[x] & 0xFF;
            sums[4 * x + 1] += (p[x] >> 8) & 0xFF;
            sums[4 * x + 2] += (p[x] >> 16) & 0xFF;
            sums[4 * x + 3] += p[x] >> 24;
#endif
        }
    };
    for (uint32_t y = 0; y < after; y++)
        add(row(y));
    for (uint32_t i = 0; i < n; i++) {
        if (i + after < n)
            add(row(i + after));
        uint32_t *slot = ring + (size_t)(i % slots) * columns;
        if (i >= slots) {
            for (uint32_t x = 0; x < columns; x++) { /* the row i - before - 1 leaves the window */
#if defined(__SSE2__)
                __m128i *lane = (__m128i *)(sums + 4 * x);
                _mm_storeu_si128(lane, _mm_sub_epi32(_mm_loadu_si128(lane), widen(slot[x])));
#else
                sums[4 * x] -= slot[x] & 0xFF;
                sums[4 * x + 1] -= (slot[x] >> 8) & 0xFF;
                sums[4 * x + 2] -= (slot[x] >> 16) & 0xFF;
                sums[4 * x + 3] -= slot[x] >> 24;
#endif
            }
        }
        uint32_t *out = row(i);
        memcpy(slot, out, (size_t)columns * 4);
        const uint32_t first = i > before ? i - before : 0, last = i + after < n ? i + after : n - 1;
        const uint32_t divisor = last - first + 2;
        const uint64_t reciprocal = ((1ull << 32) + divisor - 1) / divisor;
#if defined(__SSE2__)
        if (divisor <= 4096) {
            const __m128i r = _mm_set1_epi32((int)(uint32_t)reciprocal);
            for (uint32_t x = 0; x < columns; x++)
                out[x] = narrowQuotient(_mm_add_epi32(_mm_loadu_si128((const __m128i *)(sums + 4 * x)), widen(slot[x])), r);
            continue;
        }
#endif
        for (uint32_t x = 0; x < columns; x++) {
            const uint32_t c = slot[x], *s = sums + 4 * x;
            if (divisor <= 4096)
                out[x] = quotient(s[3] + (c >> 24), reciprocal) << 24 |
                         quotient(s[2] + ((c >> 16) & 0xFF), reciprocal) << 16 |
                         quotient(s[1] + ((c >> 8) & 0xFF), reciprocal) << 8 | quotient(s[0] + (c & 0xFF), reciprocal);
            else
                out[x] = (s[3] + (c >> 24)) / divisor << 24 | (s[2] + ((c >> 16) & 0xFF)) / divisor << 16 |
                         (s[1] + ((c >> 8) & 0xFF)) / divisor << 8 | (s[0] + (c & 0xFF)) / divisor;
        }
    }
}

bool equalsAscii(const uint16_t *text, const char *ascii)
{
    for (; *ascii; ascii++, text++) {
        if (*text != (uint8_t)*ascii)
            return false;
    }
    return *text == 0;
}

/* The whole-number part (signed) of a list's number. */
long wholeNumber(MMFixed number)
{
    return (long)(number >> 16);
}

void runEffect(MMPixmap *pixmap, const uint16_t *type, const XML::XMLNumberList *data)
{
    const uint32_t count = data ? data->count : 0;
    long d0 = 4, d1 = 4;
    if (count >= 1)
        d0 = d1 = wholeNumber(numberOf((uint32_t)data->numbers[0]));
    if (count >= 2)
        d1 = wholeNumber(numberOf((uint32_t)data->numbers[1]));
    if (equalsAscii(type, "blurH")) {
        fx_blurAxis(pixmap, d0, d1, 0);
    } else if (equalsAscii(type, "blurV")) {
        fx_blurAxis(pixmap, d0, d1, 1);
    } else if (equalsAscii(type, "blur")) {
        fx_blurAxis(pixmap, d0, d0, 0);
        fx_blurAxis(pixmap, d1, d1, 1);
    } else if (equalsAscii(type, "brightness")) {
        fx_brighten(pixmap, count >= 1 ? (long)numberOf((uint32_t)data->numbers[0]) : 0x8000);
    }
}

} // namespace

void fx_blurAxis(MMPixmap *pixmap, long before, long after, unsigned char axis)
{
    if (!pixmap || !pixmap->pixels || pixmap->palette)
        return;
    const uint32_t b = before < 0 ? 0 : before > 0xFFFF ? 0xFFFF : (uint32_t)before;
    const uint32_t a = after < 0 ? 0 : after > 0xFFFF ? 0xFFFF : (uint32_t)after;
    const uint32_t n = axis ? pixmap->height : pixmap->width;
    const uint32_t lines = axis ? pixmap->width : pixmap->height;
    if (n < b + a + 2)
        return;
    if (axis) {
        /* Row by row when memory allows; else column by column below. */
        uint32_t *ring = (uint32_t *)Graphics2D::mmAlloc((size_t)(b + 1) * lines * 4);
        uint32_t *sums = ring ? (uint32_t *)Graphics2D::mmAlloc((size_t)lines * 16) : nullptr;
        if (sums)
            blurColumns(pixmap, b, a, ring, sums);
        Graphics2D::mmFree(sums);
        Graphics2D::mmFree(ring);
        if (sums)
            return;
    }
    uint32_t *t = (uint32_t *)Graphics2D::mmAlloc((size_t)n * 4);
    if (!t)
        return;
    const size_t words = pixmap->bytesPerLine / 4;
    uint32_t *pixels = (uint32_t *)pixmap->pixels;
    for (uint32_t l = 0; l < lines; l++) {
        if (axis)
            blurLine(pixels + l, n, words, t, b, a);
        else
            blurLine(pixels + l * words, n, 1, t, b, a);
    }
    Graphics2D::mmFree(t);
}

void fx_brighten(MMPixmap *pixmap, long factor)
{
    if (!pixmap || !pixmap->pixels || pixmap->palette)
        return;
    const uint32_t f = factor < 0 ? 0 : factor > 0x7FFFFFFF ? 0x7FFFFFFFu : (uint32_t)factor;
    const bool limit = f >= (uint32_t)MM_FIX_ONE;
    /* The channel as 16.16 times the factor; bits 16 to 23 of the product. */
    auto scale = [f, limit](uint32_t c) {
        uint32_t product = Graphics2D::ufixMul(c << 16, f);
        if (limit && product > 0xFF0000u)
            product = 0xFF0000u;
        return (product >> 16) & 0xFF;
    };
    uint8_t table[256];
    for (uint32_t c = 0; c < 256; c++)
        table[c] = (uint8_t)scale(c);
    for (uint32_t y = 0; y < pixmap->height; y++) {
        uint32_t *row = (uint32_t *)((uint8_t *)pixmap->pixels + (size_t)y * pixmap->bytesPerLine);
        for (uint32_t x = 0; x < pixmap->width; x++) {
            const uint32_t p = row[x];
            row[x] = (p & 0xFF000000u) | (uint32_t)table[(p >> 16) & 0xFF] << 16 |
                     (uint32_t)table[(p >> 8) & 0xFF] << 8 | table[p & 0xFF];
        }
    }
}

bool hasEffects(const XML::XMLElement *element)
{
    for (const XML::XMLElement *c = element->firstChild; c; c = c->nextSibling) {
        if (c->type == ELEM_zind_fx)
            return true;
    }
    return false;
}

void applyFilters(MMPixmap *pixmap, XML::XMLElement *element)
{
    for (XML::XMLElement *fx = element->firstChild; fx; fx = fx->nextSibling) {
        if (fx->type != ELEM_zind_fx || !fx->attributes)
            continue;
        /* The effect runs with its animated values, taken back after. */
        Element::executeAnimations(fx, 1);
        XML::XMLAttrData *type = attributeOf(fx, ATTR_zind_fxType, XML::VK_STRING);
        XML::XMLAttrData *amount = attributeOf(fx, ATTR_zind_fxAmount, XML::VK_NUMBER);
        XML::XMLAttrData *data = attributeOf(fx, ATTR_zind_fxData, XML::VK_NUMBER_LIST);
        const uint16_t *text = type ? XML::valuePointer<const uint16_t>(*type) : nullptr;
        if (text && !(amount && numberOf(XML::valueWord(*amount)) == 0))
            runEffect(pixmap, text, data ? XML::valuePointer<const XML::XMLNumberList>(*data) : nullptr);
        Element::executeAnimations(fx, 0);
    }
}

} // namespace MMS
} // namespace TIRN
