#include "svg/udom/textencodings.h"

#include "graphics2d/strings/mmutf.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace UDom {

namespace {

bool unitsEqual(const uint16_t *name, size_t length, const char *ascii)
{
    const size_t asciiLength = strlen(ascii);
    if (length != asciiLength)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (name[i] != (uint8_t)ascii[i])
            return false;
    return true;
}

/* Whether the encoding was refused; its message is then printed. */
bool refused(TextEncoding encoding)
{
    if (encoding == ENCODING_UNSUPPORTED) {
        perror("Unsupported encoding: ");
        return true;
    }
    if (encoding == ENCODING_INVALID) {
        perror("Invalid encoding: ");
        return true;
    }
    return false;
}

size_t unitLength(const uint16_t *units, size_t count)
{
    size_t length = 0;
    while (length < count && units[length])
        ++length;
    return length;
}

} // namespace

TextEncoding encodingNamed(const uint16_t *name, size_t length)
{
    if (unitsEqual(name, length, "UTF-8"))
        return ENCODING_UTF8;
    if (unitsEqual(name, length, "UTF-16") || unitsEqual(name, length, "UTF-16BE"))
        return ENCODING_UTF16BE;
    if (unitsEqual(name, length, "UTF-16LE"))
        return ENCODING_UTF16LE;
    if (unitsEqual(name, length, "ISO-10646-UCS-2") || unitsEqual(name, length, "ISO-10646-UCS-4") ||
        (length >= 2 && name[0] == 'x' && name[1] == '-'))
        return ENCODING_UNSUPPORTED;
    return ENCODING_INVALID;
}

std::u16string decodeBytes(const char *bytes, size_t count, TextEncoding encoding)
{
    if (refused(encoding))
        return std::u16string();
    count = bytes ? strnlen(bytes, count) : 0;
    std::u16string text;
    if (encoding == ENCODING_UTF8) {
        TIRN::Graphics2D::MMWChar *units = TIRN::Graphics2D::MMstrUtf8ToWs(bytes, count);
        if (units)
            text.assign(reinterpret_cast<const char16_t *>(units));
        free(units);
        return text;
    }
    text.reserve((count + 1) / 2);
    for (size_t i = 0; i < count; i += 2) {
        const uint8_t first = (uint8_t)bytes[i];
        const uint8_t second = i + 1 < count ? (uint8_t)bytes[i + 1] : 0;
        const char16_t unit = encoding == ENCODING_UTF16BE ? (char16_t)(first << 8 | second)
                                                           : (char16_t)(second << 8 | first);
        text.push_back(unit);
    }
    return text;
}

std::string encodeUnits(const uint16_t *units, size_t count, TextEncoding encoding)
{
    if (refused(encoding))
        return std::string();
    count = units ? unitLength(units, count) : 0;
    std::string bytes;
    if (encoding == ENCODING_UTF8) {
        /* The converter reads a zero-terminated text. */
        std::u16string text(reinterpret_cast<const char16_t *>(units), count);
        char *utf8 = TIRN::Graphics2D::MMutf16ToUtf8(reinterpret_cast<const TIRN::Graphics2D::MMWChar *>(text.c_str()));
        if (utf8)
            bytes.assign(utf8);
        free(utf8);
        return bytes;
    }
    bytes.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const char high = (char)(units[i] >> 8), low = (char)(units[i] & 0xFF);
        bytes.push_back(encoding == ENCODING_UTF16BE ? high : low);
        bytes.push_back(encoding == ENCODING_UTF16BE ? low : high);
    }
    /* The byte string ends at its first zero byte. */
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace UDom
