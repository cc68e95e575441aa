/* White-space normalisation (preserved or collapsed). */
#include "graphics2d/text/mmparsetext.h"

namespace TIRN {
namespace Graphics2D {

namespace {

uint32_t preserveSpace(MMWChar *dst, const MMWChar *src)
{
    uint32_t out = 0;
    for (const MMWChar *s = src; *s != 0; ++s) {
        const MMWChar c = *s;
        if (c == '\r')
            continue;
        dst[out++] = (c == '\t' || c == '\n' || c == 0xA0) ? (MMWChar)' ' : c;
    }
    dst[out] = 0;
    return out;
}

uint32_t collapseSpace(MMWChar *dst, const MMWChar *src)
{
    const MMWChar *s = src;
    while (*s == '\r' || *s == '\n' || *s == ' ' || *s == '\t')
        ++s;
    uint32_t out = 0;
    for (; *s != 0; ++s) {
        const MMWChar c = *s;
        if (c == '\r' || c == '\n')
            continue;
        if (c == ' ' || c == '\t') {
            if (out > 0 && dst[out - 1] == ' ')
                continue;
            dst[out++] = ' ';
            continue;
        }
        dst[out++] = c;
    }
    dst[out] = 0;
    return out;
}

} // namespace

uint32_t MMParseText(MMWChar *dst, const MMWChar *src, bool preserve)
{
    return preserve ? preserveSpace(dst, src) : collapseSpace(dst, src);
}

} // namespace Graphics2D
} // namespace TIRN
