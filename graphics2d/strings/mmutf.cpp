/* UTF-8, UTF-16 and UCS-4 conversions. */
#include "graphics2d/strings/mmutf.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const MMWChar kReplacement = 0xFFFD;

bool isHighSurrogate(uint32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(uint32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

/* Bytes of the sequence a lead byte starts. */
size_t sequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    return 3;
}

/* Writes the decoded sequence at b (length bytes, all present) to out;
 * answers the units written. */
size_t decodeSequence(const uint8_t *b, size_t length, MMWChar *out)
{
    switch (length) {
    case 1:
        out[0] = b[0];
        return 1;
    case 2:
        out[0] = (MMWChar)(((b[0] & 0x1F) << 6) + (b[1] & 0x3F));
        return 1;
    case 3:
        out[0] = (MMWChar)(((b[0] & 0x0F) << 12) + ((b[1] & 0x3F) << 6) + (b[2] & 0x3F));
        return 1;
    default: {
        const uint32_t c = ((uint32_t)(b[0] & 0x07) << 18) + ((uint32_t)(b[1] & 0x3F) << 12) +
                           ((uint32_t)(b[2] & 0x3F) << 6) + (b[3] & 0x3F);
        if (c < 0x10000 || c > 0x10FFFF) {
            out[0] = kReplacement;
            return 1;
        }
        out[0] = (MMWChar)(0xD800 + ((c - 0x10000) >> 10));
        out[1] = (MMWChar)(0xDC00 + ((c - 0x10000) & 0x3FF));
        return 2;
    }
    }
}

/* Bytes of the UTF-8 form of c; 0 for code points that have none. */
size_t utf8Length(uint32_t c)
{
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    if (c < 0x110000)
        return 4;
    if (c < 0x200000)
        return 0;
    if (c < 0x4000000)
        return 5;
    if (c < 0x80000000u)
        return 6;
    return 0;
}

const uint8_t kLeadMarks[7] = { 0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC };

char *encodeUtf8(uint32_t c, char *out)
{
    const size_t length = utf8Length(c);
    if (length == 1) {
        *out++ = (char)c;
        return out;
    }
    for (size_t i = length; i-- > 1;) {
        out[i] = (char)(0x80 | (c & 0x3F));
        c >>= 6;
    }
    if (length != 0)
        out[0] = (char)(kLeadMarks[length] | c);
    return out + length;
}

/* The code point at s[*i] of a zero-terminated wide string, moving *i to
 * its last unit; a lone surrogate is itself, reported when report is set. */
uint32_t codePointAt(const MMWChar *s, size_t *i, bool report)
{
    const uint32_t u = s[*i];
    if (isHighSurrogate(u) && isLowSurrogate(s[*i + 1])) {
        ++*i;
        return ((u & 0x3FF) << 10) + (s[*i] & 0x3FF) + 0x10000;
    }
    if (report && (isHighSurrogate(u) || isLowSurrogate(u)))
        perror("The sequence of UTF-16 string is in error");
    return u;
}

} // namespace

MMWChar *MMstrUtf8ToWs(const char *bytes, size_t count)
{
    if (count >= SIZE_MAX / sizeof(MMWChar) - 1)
        return nullptr;
    MMWChar *out = (MMWChar *)malloc((count + 1) * sizeof(MMWChar));
    if (!out)
        return nullptr;
    const uint8_t *b = (const uint8_t *)bytes;
    size_t at = 0, written = 0;
    while (at < count) {
        if (b[at] < 0x80) {
            out[written++] = b[at++];
            continue;
        }
        const size_t length = sequenceLength(b[at]);
        if (length > count - at) {
            out[written++] = kReplacement;
            break;
        }
        written += decodeSequence(b + at, length, out + written);
        at += length;
    }
    out[written] = 0;
    return out;
}

uint32_t *MMutf16ToUcs4(const MMWChar *s, size_t count)
{
    if (count >= SIZE_MAX / sizeof(uint32_t) - 1)
        return nullptr;
    uint32_t *out = (uint32_t *)malloc((count + 1) * sizeof(uint32_t));
    if (!out)
        return nullptr;
    size_t written = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t u = s[i];
        if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(s[i + 1])) {
            out[written++] = ((u & 0x3FF) << 10) + (s[i + 1] & 0x3FF) + 0x10000;
            ++i;
            continue;
        }
        if (isHighSurrogate(u) || isLowSurrogate(u))
            perror("The sequence of UTF-16 string is in error");
        out[written++] = u;
    }
    out[written] = 0;
    return out;
}

uint32_t MMucs4Strlen(const uint32_t *s)
{
    uint32_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

size_t getUcs4ToUtf8Size(const uint32_t *s)
{
    size_t size = 0;
    for (; *s != 0; ++s)
        size += utf8Length(*s);
    return size;
}

char *MMucs4ToUtf8(const uint32_t *s, size_t count)
{
    size_t size = 0, n = 0;
    for (; n < count && s[n] != 0; ++n)
        size += utf8Length(s[n]);
    char *out = (char *)malloc(size + 1);
    if (!out) {
        perror("Unable to allocate memory for utf8String");
        return nullptr;
    }
    char *at = out;
    for (size_t i = 0; i < n; ++i)
        at = encodeUtf8(s[i], at);
    *at = 0;
    return out;
}

/* Straight from UTF-16, reading each code point as MMutf16ToUcs4 does: the
 * same bytes without the intermediate UCS-4 string. Code points from UTF-16
 * never pass 0x10FFFF, so no unit takes more than three bytes (a pair takes
 * four for its two units): the result is written in one pass into room for
 * the worst case, then shrunk to its size. */
char *MMutf16ToUtf8(const MMWChar *s)
{
    const size_t units = MMwsstrlen(s);
    char *out = units < SIZE_MAX / 3 ? (char *)malloc(units * 3 + 1) : nullptr;
    if (!out) {
        perror("Unable to allocate memory for utf8String");
        return nullptr;
    }
    uint8_t *at = (uint8_t *)out;
    for (size_t i = 0; i < units; ++i) {
        uint32_t c = s[i];
        if (c < 0x80) {
            *at++ = (uint8_t)c;
        } else if (c < 0x800) {
            *at++ = (uint8_t)(0xC0 | c >> 6);
            *at++ = (uint8_t)(0x80 | (c & 0x3F));
        } else {
            c = codePointAt(s, &i, true);
            at = (uint8_t *)encodeUtf8(c, (char *)at);
        }
    }
    *at = 0;
    const size_t size = (size_t)(at - (uint8_t *)out) + 1;
    char *shrunk = (char *)realloc(out, size);
    return shrunk ? shrunk : out;
}

} // namespace Graphics2D
} // namespace TIRN
