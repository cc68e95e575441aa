/* Buffer records of the document's list, their pixels, and compositing
 * them onto the target. */
#include "svg/namespaces/core/buffers/elementbuffer.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "graphics2d/image/mmimage.h"
#include "graphics2d/memory/mmalloc.h"

#include <algorithm>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using Graphics2D::MMPixmap;
using Graphics2D::MMRegion;

namespace {

using Graphics2D::MM_FIX_ONE;

/* Each channel times m (0 to 256), shifted right by 8: alpha and green in
 * one step, red and blue in the other. */
inline uint32_t scaleChannels(uint32_t s, uint32_t m)
{
    const uint32_t ag = (((s >> 8) & 0x00FF00FFu) * m) & 0xFF00FF00u;
    const uint32_t rb = (((s & 0x00FF00FFu) * m) >> 8) & 0x00FF00FFu;
    return ag | rb;
}

/* Premultiplied source-over: every channel c (alpha included) becomes
 * min(s.c + ((d.c x (256 - s.a)) >> 8), 255). */
inline uint32_t over(uint32_t s, uint32_t d)
{
    const uint32_t i = 256 - (s >> 24);
    uint32_t rb = (s & 0x00FF00FFu) + ((((d & 0x00FF00FFu) * i) >> 8) & 0x00FF00FFu);
    uint32_t ag = ((s >> 8) & 0x00FF00FFu) + ((((d >> 8) & 0x00FF00FFu) * i) >> 8 & 0x00FF00FFu);
    /* Lanes of 9 bits: a carry into bit 8 saturates that lane. */
    const uint32_t rbCarry = rb & 0x01000100u, agCarry = ag & 0x01000100u;
    rb |= rbCarry - (rbCarry >> 8);
    ag |= agCarry - (agCarry >> 8);
    return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
}

#if defined(__SSE2__)
/* Source-over of four pixels onto d. */
inline __m128i over4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i inverse = _mm_sub_epi32(_mm_set1_epi32(256), _mm_srli_epi32(s, 24));
    inverse = _mm_packs_epi32(inverse, inverse);    /* i0 i1 i2 i3 i0 i1 i2 i3 */
    inverse = _mm_unpacklo_epi16(inverse, inverse); /* i0 i0 i1 i1 i2 i2 i3 i3 */
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inverse, inverse)), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inverse, inverse)), 8);
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

/* Each channel of four pixels times m, shifted right by 8. */
inline __m128i scale4(__m128i s, __m128i m)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

/* One row of source-over; with Scale each source channel is first scaled
 * by m. Runs of opaque or transparent source pixels (most of what a UI
 * element leaves in a buffer) are stored or passed over as they are. */
template <bool Scale>
void overRow(uint32_t *dst, const uint32_t *src, uint32_t n, uint32_t m)
{
    uint32_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i scale = _mm_set1_epi16((short)m);
    for (; x + 8 <= n; x += 8) {
        __m128i s0 = _mm_loadu_si128((const __m128i *)(src + x));
        __m128i s1 = _mm_loadu_si128((const __m128i *)(src + x + 4));
        if (Scale) {
            s0 = scale4(s0, scale);
            s1 = scale4(s1, scale);
        }
        if (!Scale && (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s0, s1), ones)) & 0x8888) == 0x8888) {
            _mm_storeu_si128((__m128i *)(dst + x), s0);
            _mm_storeu_si128((__m128i *)(dst + x + 4), s1);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s0, s1), zero)) == 0xFFFF)
            continue;
        _mm_storeu_si128((__m128i *)(dst + x), over4(s0, _mm_loadu_si128((const __m128i *)(dst + x))));
        _mm_storeu_si128((__m128i *)(dst + x + 4), over4(s1, _mm_loadu_si128((const __m128i *)(dst + x + 4))));
    }
    for (; x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128((const __m128i *)(src + x));
        if (Scale)
            s = scale4(s, scale);
        if (!Scale && (_mm_movemask_epi8(_mm_cmpeq_epi8(s, ones)) & 0x8888) == 0x8888) {
            _mm_storeu_si128((__m128i *)(dst + x), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF)
            continue;
        _mm_storeu_si128((__m128i *)(dst + x), over4(s, _mm_loadu_si128((const __m128i *)(dst + x))));
    }
#endif
    for (; x < n; x++) {
        uint32_t s = src[x];
        if (Scale)
            s = scaleChannels(s, m);
        if (s >= 0xFF000000u)
            dst[x] = s;
        else if (s)
            dst[x] = over(s, dst[x]);
    }
}

void clearPixmap(MMPixmap *p)
{
    Graphics2D::MMG_flushRegion(p, 0, 0, p->width, p->height, p->fillColour);
}

} // namespace

ElementBuffer *findBuffer(Document *document, const XML::XMLElement *element)
{
    Graphics2D::MMVector &list = document->offscreenBuffers;
    for (uint16_t i = 0; i < list.count; i++) {
        ElementBuffer *r = (ElementBuffer *)list.at(i);
        if (r->element == element)
            return r;
    }
    return nullptr;
}

ElementBuffer *addBuffer(Document *document, XML::XMLElement *element)
{
    Graphics2D::MMVector &list = document->offscreenBuffers;
    if (list.itemSize == 0 && list.initialize(sizeof(ElementBuffer), 2, 0) != 0)
        return nullptr;
    ElementBuffer record;
    memset(&record, 0, sizeof record);
    record.element = element;
    record.pixmap.hasAlpha = 1;
    record.savedRedrawDepth = -1;
    record.opacity = MM_FIX_ONE;
    if (list.push(&record) != 0)
        return nullptr;
    return (ElementBuffer *)list.at((uint16_t)(list.count - 1));
}

bool bufferSize(const MMRegion &box, uint32_t *width, uint32_t *height)
{
    /* Box edges are 16-bit; their difference needs 17. */
    const int32_t w = (int32_t)box.x2 - box.x1, h = (int32_t)box.y2 - box.y1;
    *width = w < 1 ? 1 : (uint32_t)w;
    *height = h < 1 ? 1 : (uint32_t)h;
    return *width <= 0xFFFF && *height <= 0xFFFF && (size_t)*width * *height * 4 <= MaxBufferBytes;
}

bool allocateBuffer(ElementBuffer *r, const MMRegion &box)
{
    r->valid = 0;
    r->savedTarget.pixels = nullptr;
    uint32_t w = 0, h = 0;
    const bool fits = box.x1 < box.x2 && box.y1 < box.y2 && bufferSize(box, &w, &h);
    MMPixmap &p = r->pixmap;
    if (fits && p.pixels && p.width >= w && p.height >= h) {
        clearPixmap(&p);
        return true;
    }
    Graphics2D::mmFree(p.pixels);
    p.pixels = nullptr;
    p.width = p.height = 0;
    p.bytesPerLine = 0;
    if (!fits)
        return false;
    p.pixels = Graphics2D::mmAlloc((size_t)w * h * 4);
    if (!p.pixels)
        return false;
    p.width = (uint16_t)w;
    p.height = (uint16_t)h;
    p.bytesPerLine = w * 4;
    p.fillColour = 0;
    p.palette = nullptr;
    p.hasAlpha = 1;
    clearPixmap(&p);
    return true;
}

void releaseBuffer(Document *document, const XML::XMLElement *element)
{
    ElementBuffer *r = findBuffer(document, element);
    if (!r)
        return;
    Graphics2D::mmFree(r->pixmap.pixels);
    document->offscreenBuffers.remove(r);
}

void releaseAllBuffers(Document *document)
{
    Graphics2D::MMVector &list = document->offscreenBuffers;
    for (uint16_t i = 0; i < list.count; i++)
        Graphics2D::mmFree(((ElementBuffer *)list.at(i))->pixmap.pixels);
    list.deinitialize();
}

void compositeBuffer(MMPixmap *target, const MMRegion &clip, const MMPixmap *buffer, const MMRegion &box,
                     uint32_t mode, MMFixed opacity)
{
    if (!target->pixels || target->palette || !buffer->pixels)
        return;
    /* Mend: the rectangle is limited on every side by the target and by the
     * buffer as well as by the box and the clip. Limited only as the box and
     * clip allow, with the far edges at the target's width and height less
     * one, a box reaching past the target's left or top edge wrote before
     * its pixels, a box larger than the pixels kept for it read past them,
     * and the target's last column and row were never composited, although
     * the far edges here are exclusive like every device box of the walk. */
    const int32_t x1 = std::max<int32_t>({box.x1, clip.x1, 0}), y1 = std::max<int32_t>({box.y1, clip.y1, 0});
    const int32_t x2 = std::min<int32_t>({box.x2, clip.x2, target->width, (int32_t)box.x1 + buffer->width});
    const int32_t y2 = std::min<int32_t>({box.y2, clip.y2, target->height, (int32_t)box.y1 + buffer->height});
    if (x1 >= x2 || y1 >= y2)
        return;
    const bool copy = mode == DTDNumbers::KW_opaque;
    if (!copy && opacity <= 0)
        return;
    const uint32_t m = opacity >= MM_FIX_ONE ? 256 : (uint32_t)(opacity + 127) >> 8;
    const uint32_t n = (uint32_t)(x2 - x1);
    for (int32_t y = y1; y < y2; y++) {
        uint32_t *dst = (uint32_t *)((uint8_t *)target->pixels + (size_t)y * target->bytesPerLine) + x1;
        const uint32_t *src =
            (const uint32_t *)((const uint8_t *)buffer->pixels + (size_t)(y - box.y1) * buffer->bytesPerLine) +
            (x1 - box.x1);
        if (copy)
            memcpy(dst, src, (size_t)n * 4);
        else if (m == 256)
            overRow<false>(dst, src, n, m);
        else
            overRow<true>(dst, src, n, m);
    }
}

} // namespace MMS
} // namespace TIRN
