#include "svg/namespaces/core/syntax/strings.h"

#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

/* Decodes one UTF-8 sequence at p; answers the code point (U+FFFD for a
 * malformed one) and moves p past it. */
uint32_t decodeUtf8(const unsigned char **position, const unsigned char *end)
{
    const unsigned char *p = *position;
    uint32_t c = *p++;
    int more = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    if (c >= 0x80 && more == 0) {
        *position = p;
        return 0xFFFD;
    }
    if (more)
        c &= 0x3F >> more;
    for (int i = 0; i < more; ++i, ++p) {
        if (p >= end || (*p & 0xC0) != 0x80) {
            *position = p;
            return 0xFFFD;
        }
        c = (c << 6) | (*p & 0x3F);
    }
    *position = p;
    if ((more == 2 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) || (more == 3 && (c < 0x10000 || c > 0x10FFFF)))
        return 0xFFFD;
    return c;
}

/* UTF-16 units of text, or their count only when out is null. */
size_t widen(const char *text, size_t length, uint16_t *out)
{
    const unsigned char *p = (const unsigned char *)text;
    const unsigned char *end = p + length;
    size_t n = 0;
    while (p < end) {
        uint32_t c = decodeUtf8(&p, end);
        if (c >= 0x10000) {
            if (out) {
                out[n] = (uint16_t)(0xD800 + ((c - 0x10000) >> 10));
                out[n + 1] = (uint16_t)(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            n += 2;
        } else {
            if (out)
                out[n] = (uint16_t)c;
            ++n;
        }
    }
    return n;
}

/* Whether every byte is below 0x80: each is then one UTF-16 unit. */
bool isAscii(const char *text, size_t length)
{
    uint8_t any = 0;
    for (size_t i = 0; i < length; ++i)
        any |= (uint8_t)text[i];
    return any < 0x80;
}

} // namespace

size_t splitTrimmedItems(const char *text, size_t length, char separator, XMLTextItem *items, size_t max)
{
    const char *end = text + length;
    size_t n = 0;
    for (const char *p = text; p <= end;) {
        const char *stop = (const char *)memchr(p, separator, (size_t)(end - p));
        if (!stop)
            stop = end;
        const char *a = skipWhite(p, stop);
        const char *b = stop;
        while (b > a && isWhite(b[-1]))
            --b;
        if (b > a) {
            if (items && n < max)
                items[n] = {a, (size_t)(b - a)};
            ++n;
        }
        p = stop + 1;
    }
    return n;
}

uint16_t *utf8ToWide(const char *text, size_t length)
{
    /* A skin's texts are mostly ASCII: they are widened in one pass, without
     * counting their units first. */
    const bool ascii = isAscii(text, length);
    size_t n = ascii ? length : widen(text, length, nullptr);
    uint16_t *out = (uint16_t *)Graphics2D::mmAlloc((n + 1) * sizeof(uint16_t));
    if (!out)
        return nullptr;
    if (ascii) {
        for (size_t i = 0; i < length; ++i)
            out[i] = (uint8_t)text[i];
    } else {
        widen(text, length, out);
    }
    out[n] = 0;
    return out;
}

char *copyNarrow(const char *text, size_t length)
{
    char *out = (char *)Graphics2D::mmAlloc(length + 1);
    if (!out)
        return nullptr;
    memcpy(out, text, length);
    out[length] = 0;
    return out;
}

namespace {

struct Item {
    const char *text;
    size_t length;
};

bool isSeparator(char c, char separator, bool commaOrWhite)
{
    if (commaOrWhite)
        return c == ' ' || c == ',' || isWhite(c);
    return separator == ' ' ? isWhite(c) : c == separator;
}

/* Calls take(item) for each item; answers the number of items. */
template <typename Take>
size_t forEachItem(const char *text, size_t length, char separator, bool commaOrWhite, char attributeQuote, Take take)
{
    const char quote = attributeQuote == '\'' ? '"' : '\'';
    const char *end = text + length;
    const char *p = text;
    size_t n = 0;
    while (p < end) {
        while (p < end && (isWhite(*p) || isSeparator(*p, separator, commaOrWhite)))
            ++p;
        if (p >= end)
            break;
        Item item;
        if (*p == quote) {
            const char *close = (const char *)memchr(p + 1, quote, (size_t)(end - p - 1));
            const char *stop = close ? close : end; /* an unterminated quote runs to the end */
            item = {p + 1, (size_t)(stop - p - 1)};
            p = close ? close + 1 : end;
        } else {
            const char *start = p;
            while (p < end && !isSeparator(*p, separator, commaOrWhite))
                ++p;
            const char *stop = p;
            while (stop > start && isWhite(stop[-1]))
                --stop;
            item = {start, (size_t)(stop - start)};
        }
        /* An empty item would read as the end of the list: it is left out. */
        if (item.length == 0)
            continue;
        take(item);
        ++n;
    }
    return n;
}

} // namespace

int parseStringList(const char *text, size_t length, char separator, bool commaOrWhite, char attributeQuote,
                    XMLStringList **out)
{
    size_t units = 0;
    size_t count = forEachItem(text, length, separator, commaOrWhite, attributeQuote, [&](const Item &item) {
        /* An item longer than a 16-bit length keeps its first 65535 units. */
        size_t n = widen(item.text, item.length, nullptr);
        units += (n > 0xFFFF ? 0xFFFF : n) + 2;
    });
    if (count == 0)
        return ST_INVALID_VALUE;
    size_t bytes = sizeof(XMLStringList) + (units + 1) * sizeof(uint16_t);
    XMLStringList *list = (XMLStringList *)Graphics2D::mmAlloc(bytes);
    if (!list)
        return XS_NO_MEMORY;
    list->count = (uint32_t)count;
    list->items = (uint16_t *)(list + 1);
    uint16_t *w = list->items;
    bool failed = false;
    forEachItem(text, length, separator, commaOrWhite, attributeQuote, [&](const Item &item) {
        if (failed)
            return;
        size_t n = widen(item.text, item.length, nullptr);
        if (n <= 0xFFFF) {
            widen(item.text, item.length, w + 1);
        } else {
            uint16_t *wide = utf8ToWide(item.text, item.length);
            if (!wide) {
                failed = true;
                return;
            }
            n = 0xFFFF;
            memcpy(w + 1, wide, n * sizeof(uint16_t));
            Graphics2D::mmFree(wide);
        }
        w[0] = (uint16_t)n;
        w[n + 1] = 0;
        w += n + 2;
    });
    if (failed) {
        Graphics2D::mmFree(list);
        return XS_NO_MEMORY;
    }
    *w = 0;
    *out = list;
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
