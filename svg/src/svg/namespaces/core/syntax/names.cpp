/* Names, keywords and the aspect-ratio keywords. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <string.h>

namespace TIRN {
namespace XML {

const XMLAlignName aAlign[XMLAlignCount] = {
    {"none", 0x4},         {"xMinYMin", 0x300008}, {"xMidYMin", 0x240008}, {"xMaxYMin", 0x210008},
    {"xMinYMid", 0x180008}, {"xMidYMid", 0xC0008}, {"xMaxYMid", 0x90008},  {"xMinYMax", 0x120008},
    {"xMidYMax", 0x60008},  {"xMaxYMax", 0x30008}, {"meet", 0x400004},     {"slice", 0x800005},
    {"defer", 0x1000005},
};

int parseAspectRatio(const char *text, size_t length, uint32_t *bits)
{
    const char *end = text + length;
    const char *p = skipWhite(text, end);
    /* aAlign's first ten rows are alignments, then meet, slice, defer. */
    uint32_t alignment = 0, meetOrSlice = 0, defer = 0;
    bool any = false;
    while (p < end) {
        const char *word = p;
        while (p < end && !isWhite(*p))
            ++p;
        size_t n = (size_t)(p - word);
        int row = -1;
        for (int i = 0; i < XMLAlignCount && row < 0; ++i) {
            if (strlen(aAlign[i].name) == n && memcmp(aAlign[i].name, word, n) == 0)
                row = i;
        }
        if (row < 0)
            return ST_INVALID_VALUE;
        if (row < 10)
            alignment = aAlign[row].bits;
        else if (row < 12)
            meetOrSlice = aAlign[row].bits;
        else
            defer = aAlign[row].bits;
        any = true;
        p = skipWhite(p, end);
    }
    if (!any)
        return ST_INVALID_VALUE;
    *bits = alignment | meetOrSlice | defer;
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
