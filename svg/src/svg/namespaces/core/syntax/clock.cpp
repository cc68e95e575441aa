/* Clock values: full and partial clock values and timecounts with units, in
 * milliseconds. Values beyond the 32-bit millisecond range saturate to
 * indefinite. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr int64_t Indefinite = XMLIndefiniteTime;

/* Decimal digits saturating above the indefinite time. */
const char *readCount(const char *p, const char *end, int64_t *out)
{
    int64_t v = 0;
    for (; p < end && isDigit(*p); ++p)
        v = v > Indefinite ? v : v * 10 + (*p - '0');
    *out = v;
    return p;
}

bool unitIs(const char *p, const char *end, const char *unit, size_t n)
{
    return (size_t)(end - p) == n && memcmp(p, unit, n) == 0;
}

} // namespace

int parseTime(const char *text, size_t length, int32_t *milliseconds)
{
    const char *end = text + length;
    const char *p = skipWhite(text, end);
    bool minus = p < end && *p == '-';
    if (minus)
        ++p;
    if (p >= end || !isDigit(*p))
        return ST_INVALID_VALUE;
    int64_t total;
    p = readCount(p, end, &total);
    int colons = 0;
    while (colons < 2 && p < end && *p == ':') {
        if (end - p < 3 || !isDigit(p[1]) || !isDigit(p[2]))
            return ST_INVALID_VALUE;
        int part = (p[1] - '0') * 10 + (p[2] - '0');
        if (part > 59)
            return ST_INVALID_VALUE;
        total = (total > Indefinite ? total : total * 60) + part;
        p += 3;
        ++colons;
    }
    int64_t fraction = 0;
    if (p < end && *p == '.') {
        ++p;
        static const int weights[3] = {100, 10, 1};
        int k = 0;
        for (; k < 3 && p < end && isDigit(*p); ++k, ++p)
            fraction += (*p - '0') * weights[k];
        if (k == 0)
            return ST_INVALID_VALUE;
    }
    p = skipWhite(p, end);
    const char *unitEnd = end;
    while (unitEnd > p && isWhite(unitEnd[-1]))
        --unitEnd;
    int64_t ms;
    if (p == unitEnd || (colons == 0 && unitIs(p, unitEnd, "s", 1)))
        ms = total * 1000 + fraction;
    else if (colons == 0 && unitIs(p, unitEnd, "ms", 2))
        ms = total;
    else if (colons == 0 && unitIs(p, unitEnd, "min", 3))
        ms = total * 60000 + fraction * 60;
    else if (colons == 0 && unitIs(p, unitEnd, "h", 1))
        ms = total * 3600000 + fraction * 3600;
    else
        return ST_INVALID_VALUE;
    if (ms >= Indefinite) {
        *milliseconds = XMLIndefiniteTime;
        return XS_OK;
    }
    *milliseconds = (int32_t)(minus ? -ms : ms);
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
