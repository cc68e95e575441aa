/* Reading numbers and lengths. */
#include "svg/namespaces/core/syntax/numbers.h"

namespace TIRN {
namespace XML {

using Graphics2D::fixDiv;

const XMLUnit aUnits[XMLUnitCount] = {
    {UNIT_CM, "cm", 0x28A3D},  /* 2.54 */
    {UNIT_EM, "em", 0},
    {UNIT_PC, "pc", 0x60000},  /* 6.0 */
    {UNIT_PT, "pt", 0},
    {UNIT_IN, "in", Graphics2D::MM_FIX_ONE},
    {UNIT_MM, "mm", 0x196666}, /* 25.4 */
    {UNIT_EX, "ex", 0},
};

namespace {

constexpr uint32_t MaxMagnitude = 0x7FFFFFFFu;
constexpr unsigned FractionDigits = 9;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/* floor(2^32 / 10^k) for k = 1..9. */
constexpr uint32_t kFractionWeights[FractionDigits] = {
    429496729u, 42949672u, 4294967u, 429496u, 42949u, 4294u, 429u, 42u, 4u,
};

/* Multiplies or divides a 16.16 value by 10, steps times; stops as soon as
 * the value saturates or reaches 0, so a huge exponent costs nothing. */
MMFixed scaleByTen(MMFixed value, int32_t steps, bool negativeSteps)
{
    int64_t v = value;
    uint32_t n = negativeSteps ? (uint32_t)(-(int64_t)steps) : (uint32_t)steps;
    for (uint32_t i = 0; i < n && v != 0; ++i) {
        if (negativeSteps) {
            v /= 10;
            continue;
        }
        v *= 10;
        if (v >= (int64_t)MaxMagnitude)
            return (MMFixed)MaxMagnitude;
        if (v <= -(int64_t)MaxMagnitude)
            return -(MMFixed)MaxMagnitude;
    }
    return (MMFixed)v;
}

/* a x b in 16.16, limited to the range instead of wrapping. */
MMFixed saturatingMul(MMFixed a, MMFixed b)
{
    int64_t product = ((int64_t)a * b) / Graphics2D::MM_FIX_ONE;
    if (product > (int64_t)MaxMagnitude)
        return (MMFixed)MaxMagnitude;
    if (product < -(int64_t)MaxMagnitude)
        return -(MMFixed)MaxMagnitude;
    return (MMFixed)product;
}

} // namespace

const char *skipWhite(const char *p, const char *end)
{
    while (p < end && isWhite(*p))
        ++p;
    return p;
}

const char *skipWS(const char *p, const char *end)
{
    while (p < end && (isWhite(*p) || *p == ','))
        ++p;
    return p;
}

const XMLUnit *unitOfTag(uint32_t tag)
{
    for (const XMLUnit &unit : aUnits) {
        if (unit.tag == (tag & 0x1E))
            return &unit;
    }
    return nullptr;
}

size_t readInt(const char *text, const char *end, int32_t *value, bool *negative)
{
    const char *p = text;
    *value = 0;
    *negative = false;
    bool minus = false;
    if (p < end && (*p == '-' || *p == '+')) {
        minus = *p == '-';
        ++p;
    }
    p = skipWhite(p, end);
    if (p >= end || !isDigit(*p))
        return 0;
    uint32_t magnitude = 0;
    for (; p < end && isDigit(*p); ++p) {
        uint32_t digit = (uint32_t)(*p - '0');
        magnitude = magnitude > (MaxMagnitude - digit) / 10 ? MaxMagnitude : magnitude * 10 + digit;
    }
    *negative = minus;
    *value = minus ? -(int32_t)magnitude : (int32_t)magnitude;
    return (size_t)(p - text);
}

size_t readReal(const char *text, size_t length, MMFixed *value)
{
    const char *end = text + length;
    const char *p = skipWhite(text, end);
    *value = 0;
    bool minus = false;
    if (p < end && (*p == '-' || *p == '+')) {
        minus = *p == '-';
        ++p;
    }
    p = skipWhite(p, end);
    bool digits = false;
    uint32_t whole = 0;
    if (p < end && isDigit(*p)) {
        int32_t part;
        bool ignored;
        p += readInt(p, end, &part, &ignored);
        whole = (uint32_t)part;
        digits = true;
    }
    uint64_t fraction = 0;
    if (p < end && *p == '.' && p + 1 < end && isDigit(p[1])) {
        const char *f = p + 1;
        for (unsigned k = 0; f < end && isDigit(*f); ++f, ++k) {
            if (k < FractionDigits)
                fraction += (uint64_t)(uint32_t)(*f - '0') * kFractionWeights[k];
        }
        digits = true;
        p = f;
    }
    if (!digits)
        return 0;
    /* The integer part keeps its low 16 bits as a signed number. */
    uint32_t magnitude = (whole << 16) + (uint32_t)(fraction >> 16);
    MMFixed v = (MMFixed)magnitude;
    if (minus)
        v = Graphics2D::fixNeg(v);
    if (p < end && (*p == 'e' || *p == 'E') && !(p + 1 < end && (p[1] == 'm' || p[1] == 'x'))) {
        int32_t exponent;
        bool negativeExponent;
        size_t used = readInt(p + 1, end, &exponent, &negativeExponent);
        const char *after = p + 1 + used;
        if (used == 0 || (after < end && *after == '.'))
            return 0;
        v = scaleByTen(v, exponent, negativeExponent);
        p = after;
    }
    *value = v;
    return (size_t)(skipWhite(p, end) - text);
}

size_t readUnit(const char *text, size_t length, MMFixed *value, uint32_t pixelsPerInch)
{
    const char *end = text + length;
    const char *p = skipWhite(text, end);
    if (p < end && *p == '%') {
        *value = (MMFixed)(((uint32_t)*value & ~(uint32_t)UNIT_BITS) | UNIT_PERCENT | UNIT_FLAG);
        return (size_t)(p + 1 - text);
    }
    if (end - p < 2)
        return 0;
    if (p[0] == 'p' && p[1] == 'x')
        return (size_t)(p + 2 - text);
    for (const XMLUnit &unit : aUnits) {
        if (p[0] != unit.letters[0] || p[1] != unit.letters[1])
            continue;
        MMFixed v = *value;
        if (unit.unitsPerInch)
            v = saturatingMul(v, fixDiv((MMFixed)(pixelsPerInch << 16), unit.unitsPerInch));
        *value = (MMFixed)(((uint32_t)v & ~(uint32_t)UNIT_BITS) | unit.tag | UNIT_FLAG);
        return (size_t)(p + 2 - text);
    }
    return 0;
}

size_t readNumber(const char *text, size_t length, MMFixed *value, uint32_t pixelsPerInch)
{
    size_t used = readReal(text, length, value);
    if (used == 0)
        return 0;
    *value = (MMFixed)((uint32_t)*value & ~(uint32_t)UNIT_FLAG);
    return used + readUnit(text + used, length - used, value, pixelsPerInch);
}

bool ReadReal(const char **position, const char *end, MMFixed *value)
{
    size_t used = readReal(*position, (size_t)(end - *position), value);
    if (used == 0)
        return false;
    *position = skipWS(*position + used, end);
    return true;
}

uint32_t countNumbers(const char *text, size_t length, bool commaOrWhite)
{
    const char *end = text + length;
    const char *p = text;
    uint32_t n = 0;
    for (;;) {
        while (p < end && (isWhite(*p) || *p == ',' || (commaOrWhite && *p == ';')))
            ++p;
        if (p >= end)
            return n;
        MMFixed ignored;
        size_t used = readReal(p, (size_t)(end - p), &ignored);
        if (used == 0)
            return 0;
        /* A unit may follow a number directly. */
        const char *q = p + used;
        while (q > p && isWhite(q[-1]))
            --q;
        p += used;
        if (q == p) {
            while (p < end && (((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') || *p == '%'))
                ++p;
        }
        ++n;
    }
}

uint32_t readRealList(const char *text, size_t length, MMFixed *out, uint32_t max)
{
    const char *p = skipWS(text, text + length);
    const char *end = text + length;
    uint32_t n = 0;
    while (n < max && p < end && ReadReal(&p, end, &out[n]))
        ++n;
    return n;
}

} // namespace XML
} // namespace TIRN
