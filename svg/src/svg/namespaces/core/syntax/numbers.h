/* Reading numbers and lengths from attribute text.
 *
 * Numbers are 16.16 fixed point whose lowest five bits carry a unit tag: bit
 * 0 says a unit was read, bits 1 to 4 which one (XMLUnitTag). Absolute units
 * become pixels when read (the tag remembers the unit for writing it back);
 * percentages keep their number; em, pt and ex keep their number as pixels.
 * Every reader takes a text and its end (or length) and never reads past it.
 * Values out of range saturate; no input overflows an integer. */
#ifndef SVG_CORE_SYNTAX_NUMBERS_H
#define SVG_CORE_SYNTAX_NUMBERS_H

#include "graphics2d/math/mmfixed.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

using Graphics2D::MMFixed;

enum XMLUnitTag {
    UNIT_FLAG = 0x01,
    UNIT_PERCENT = 2,
    UNIT_CM = 4,
    UNIT_EM = 6,
    UNIT_PC = 8,
    UNIT_PT = 10,
    UNIT_IN = 12,
    UNIT_MM = 14,
    UNIT_EX = 16,
    UNIT_BITS = 0x1F
};

/* The unit table: tag, the two letters, units per inch in 16.16 (0: the
 * number stays as it is). */
struct XMLUnit {
    uint8_t tag;
    char letters[3];
    MMFixed unitsPerInch;
};
enum { XMLUnitCount = 7 };
extern const XMLUnit aUnits[XMLUnitCount];
/* The row of a tag (bits 1 to 4), or null. */
const XMLUnit *unitOfTag(uint32_t tag);

inline bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
/* The first character at or after p that is not white space. */
const char *skipWhite(const char *p, const char *end);
/* The first character at or after p that is neither white space nor a
 * comma. */
const char *skipWS(const char *p, const char *end);

/* An optional sign, optional white space, then decimal digits. Answers the
 * characters consumed, 0 when there are no digits (a leading '.' reads
 * nothing); *value is the number (saturated at 2^31 - 1 in magnitude,
 * negated for '-'), *negative whether a '-' was read. */
size_t readInt(const char *text, const char *end, int32_t *value, bool *negative);

/* A decimal number with optional fraction and exponent, leading and
 * trailing white space consumed. The integer part keeps its low 16 bits; up
 * to 9 fraction digits count, digit k weighted floor(2^32 / 10^k) >> 16; an
 * exponent multiplies or divides by 10 per step, stopping once the value
 * saturates or reaches 0. Answers the characters consumed, 0 when there is
 * no number (an exponent without digits, or followed by '.', is none). */
size_t readReal(const char *text, size_t length, MMFixed *value);

/* readReal, then a unit: '%', "px", or two letters of the unit table (a
 * number followed by other letters still counts). The value's bit 0 is
 * cleared unless a unit was read; absolute units are converted with
 * pixelsPerInch. Answers the characters consumed, 0 when no number. */
size_t readNumber(const char *text, size_t length, MMFixed *value, uint32_t pixelsPerInch);
/* Reads a unit after a number (see readNumber); answers the characters
 * consumed and updates *value. */
size_t readUnit(const char *text, size_t length, MMFixed *value, uint32_t pixelsPerInch);

/* A number at *position followed by separators (white space and commas);
 * *position moves past both. False when there is no number. */
bool ReadReal(const char **position, const char *end, MMFixed *value);

/* The numbers of a list: how many numbers separated by white space, commas
 * (and, with commaOrWhite, tabs and semicolons) the text holds; 0 when
 * something else is in the way. */
uint32_t countNumbers(const char *text, size_t length, bool commaOrWhite);

/* Up to max numbers into out; answers how many were read. */
uint32_t readRealList(const char *text, size_t length, MMFixed *out, uint32_t max);

} // namespace XML
} // namespace TIRN

#endif
