/* Paints and colours. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "svg/namespaces/core/syntax/charclasses.h"

#include <string.h>

namespace TIRN {
namespace XML {

const XMLColorName aColors[XMLColorCount] = {
    {"inherit", PAINT_INHERIT},
    {"none", PAINT_NONE},
    {"black", 0xFF000000u},
    {"blue", 0xFF0000FFu},
    {"white", 0xFFFFFFFFu},
    {"red", 0xFFFF0000u},
    {"green", 0xFF008000u},
    {"yellow", 0xFFFFFF00u},
    {"orange", 0xFFFFA500u},
    {"silver", 0xFFC0C0C0u},
    {"maroon", 0xFF800000u},
    {"purple", 0xFF800080u},
    {"fuchsia", 0xFFFF00FFu},
    {"lime", 0xFF00FF00u},
    {"olive", 0xFF808000u},
    {"navy", 0xFF000080u},
    {"teal", 0xFF008080u},
    {"aqua", 0xFF00FFFFu},
    {"gray", 0xFF808080u},
    {"grey", 0xFF808080u},
    {"currentColor", PAINT_CURRENT_COLOR},
};

const char *const systemPaintServers[XMLSystemColorCount] = {
    "ActiveBorder", "ActiveCaption", "AppWorkspace", "Background", "ButtonFace", "ButtonHighlight",
    "ButtonShadow", "ButtonText", "CaptionText", "GrayText", "Highlight", "HighlightText",
    "InactiveBorder", "InactiveCaption", "InactiveCaptionText", "InfoBackground", "InfoText", "Menu",
    "MenuText", "Scrollbar", "ThreeDDarkShadow", "ThreeDFace", "ThreeDHighlight", "ThreeDLightShadow",
    "ThreeDShadow", "Window", "WindowFrame", "WindowText",
};

namespace {

bool startsWith(const char *text, size_t length, const char *word)
{
    size_t n = strlen(word);
    return length >= n && memcmp(text, word, n) == 0;
}

/* A hexadecimal digit; other characters count by their low 4 bits. */
uint32_t hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return (uint32_t)(c - '0');
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (uint32_t)((c | 0x20) - 'a' + 10);
    return (uint32_t)c & 0xF;
}

int parseHash(const char *text, size_t length, uint32_t *word)
{
    const char *digits = text + 1;
    size_t n = length - 1;
    uint32_t rgb = 0;
    if (n == 3) {
        for (size_t i = 0; i < 3; ++i)
            rgb = (rgb << 8) | hexValue(digits[i]) * 0x11;
    } else if (n == 6) {
        for (size_t i = 0; i < 6; ++i)
            rgb = (rgb << 4) | hexValue(digits[i]);
    } else {
        return ST_INVALID_VALUE;
    }
    *word = 0xFF000000u | rgb;
    return XS_OK;
}

/* One rgb() component: a number, a percentage scaled by 255/100, rounded
 * and limited to 0..255. */
bool readComponent(const char **p, const char *end, uint32_t *out)
{
    MMFixed v;
    size_t used = readReal(*p, (size_t)(end - *p), &v);
    if (used == 0)
        return false;
    *p += used;
    if (*p < end && **p == '%') {
        v = (MMFixed)(((int64_t)v * 255) / 100);
        *p = skipWhite(*p + 1, end);
    }
    int64_t rounded = ((int64_t)v + 0x8000) >> 16;
    *out = rounded < 0 ? 0 : rounded > 255 ? 255 : (uint32_t)rounded;
    return true;
}

int parseRgb(const char *text, size_t length, uint32_t *word)
{
    const char *end = text + length;
    const char *p = skipWhite(text + 3, end);
    if (p >= end || *p != '(')
        return ST_INVALID_VALUE;
    ++p;
    uint32_t c[3];
    for (int i = 0; i < 3; ++i) {
        if (!readComponent(&p, end, &c[i]))
            return ST_INVALID_VALUE;
        char expected = i < 2 ? ',' : ')';
        if (p >= end || *p != expected)
            return ST_INVALID_VALUE;
        ++p;
    }
    if (skipWhite(p, end) != end)
        return ST_INVALID_VALUE;
    *word = 0xFF000000u | c[0] << 16 | c[1] << 8 | c[2];
    return XS_OK;
}

int parseColorKeyword(const char *text, size_t length, uint32_t *word)
{
    size_t run = 0;
    while (run < length && XMLCharClasses::isClass(text[run], XMLCharClasses::CC_NAME))
        ++run;
    if (run == 0 || run != length)
        return ST_INVALID_VALUE;
    for (const XMLColorName &color : aColors) {
        if (strlen(color.name) >= length && memcmp(color.name, text, length) == 0) {
            *word = color.word;
            return XS_OK;
        }
    }
    uint32_t system = getSystemPaintServers(text, length);
    if (system) {
        *word = system;
        return XS_OK;
    }
    return ST_INVALID_VALUE;
}

} // namespace

uint32_t getSystemPaintServers(const char *name, size_t length)
{
    for (const char *system : systemPaintServers) {
        if (strlen(system) == length && memcmp(system, name, length) == 0)
            return 0xFF000000u;
    }
    return 0;
}

int parsePaint(XMLParseContext *context, const char *text, size_t length, uint32_t *word)
{
    if (length == 0)
        return ST_INVALID_VALUE;
    const char *end = text + length;
    bool url = startsWith(text, length, "url") || startsWith(text, length, "#xpointer");
    if (url) {
        const char *p = skipWhite(text + (text[0] == '#' ? 9 : 3), end);
        if (p < end && *p == '(') {
            uint32_t index;
            int status = parseHref(context, text, length, &index);
            if (status == XS_OK)
                *word = PAINT_REFERENCE_TAG | (index & 0xFFFFFF);
            return status;
        }
    }
    if (text[0] == '#')
        return parseHash(text, length, word);
    if (startsWith(text, length, "rgb") && skipWhite(text + 3, end) < end && *skipWhite(text + 3, end) == '(')
        return parseRgb(text, length, word);
    return parseColorKeyword(text, length, word);
}

} // namespace XML
} // namespace TIRN
