/* Compile-time checks of flag words: every named bit of a word is a single
 * bit (or a mask made of named bits) and no two names share a bit. */
#ifndef SVG_CORE_MODEL_FLAGBITS_H
#define SVG_CORE_MODEL_FLAGBITS_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {

/* True when each of the count values is one bit and no two are the same. */
constexpr bool disjointBits(const uint32_t *bits, size_t count, uint32_t seen = 0)
{
    return count == 0 ||
           (bits[0] != 0 && (bits[0] & (bits[0] - 1)) == 0 && (bits[0] & seen) == 0 &&
            disjointBits(bits + 1, count - 1, seen | bits[0]));
}

/* The union of count values. */
constexpr uint32_t unionOfBits(const uint32_t *bits, size_t count)
{
    return count == 0 ? 0 : bits[0] | unionOfBits(bits + 1, count - 1);
}

} // namespace MMS
} // namespace TIRN

#endif
