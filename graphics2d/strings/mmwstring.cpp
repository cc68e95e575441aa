/* Length, comparison, copying and search on wide strings. */
#include "graphics2d/strings/mmwstring.h"

namespace TIRN {
namespace Graphics2D {

uint32_t MMwsstrlen(const MMWChar *s)
{
    uint32_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

int MM_wstrcmp(const MMWChar *a, const MMWChar *b)
{
    for (uint32_t i = 0;; ++i) {
        if (a[i] == 0)
            return b[i] == 0 ? 0 : -1;
        if (a[i] != b[i])
            return (int)a[i] - (int)b[i];
    }
}

int MM_wstrncmp(const MMWChar *a, const MMWChar *b, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        if (a[i] == 0)
            return b[i] == 0 ? 0 : -1;
        if (a[i] != b[i])
            return (int)a[i] - (int)b[i];
    }
    return 0;
}

MMWChar *MM_wstrncpy(MMWChar *dst, const MMWChar *src, uint32_t n)
{
    uint32_t i = 0;
    for (; i < n && src[i] != 0; ++i)
        dst[i] = src[i];
    if (i == n) {
        dst[n] = 0;
        return dst;
    }
    for (; i < n; ++i)
        dst[i] = 0;
    return dst;
}

MMWChar *MM_stowstrncpy(MMWChar *dst, const char *src, uint32_t n)
{
    uint32_t i = 0;
    for (; i < n && src[i] != 0; ++i)
        dst[i] = (uint8_t)src[i];
    for (; i < n; ++i)
        dst[i] = 0;
    return dst;
}

const MMWChar *MM_wstrchr(const MMWChar *s, MMWChar c)
{
    for (;; ++s) {
        if (*s == c)
            return s;
        if (*s == 0)
            return nullptr;
    }
}

bool wideStringCompare(const MMWChar *a, const MMWChar *b)
{
    return MM_wstrcmp(a, b) == 0;
}

bool wideStringNCompare(const MMWChar *a, const MMWChar *b, uint32_t n)
{
    uint32_t i = 0;
    while (i < n && a[i] != 0)
        ++i;
    if (i < n)
        return wideStringCompare(a, b);
    for (i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace Graphics2D
} // namespace TIRN
