/* 16.16 products, quotients and roots. The products keep their 16-bit split,
 * whose rounding (fixMul drops one low bit) is part of the results. Quotients
 * use 64-bit integer division. Roots are extracted digit by digit; where the
 * processor has floating point, its square root gives the same bits many
 * times faster and is used instead (a soft-float build keeps the integer
 * extraction, which is all a processor without floating point can do well).
 * Every signed operation is its unsigned form on magnitudes plus the sign
 * rule, so INT32_MIN (magnitude 0x80000000) needs no special case. */
#include "graphics2d/math/mmfixed.h"

#if defined(__SOFTFP__)
#define MM_FLOAT_ROOTS 0
#else
#define MM_FLOAT_ROOTS 1
#endif

#include <math.h>

namespace TIRN {
namespace Graphics2D {

namespace {

inline uint32_t highHalf(uint32_t v)
{
    return v >> 16;
}

inline uint32_t lowHalf(uint32_t v)
{
    return v & 0xFFFF;
}

/* A shift by 32 or more gives 0 instead of being undefined. */
inline uint32_t shiftRight(uint32_t v, unsigned n)
{
    return n >= 32 ? 0 : v >> n;
}

inline MMFixed withSign(uint32_t magnitude, bool negative)
{
    return (MMFixed)(negative ? 0u - magnitude : magnitude);
}

} // namespace

uint32_t ufixMulSHR(uint32_t a, uint32_t b, uint8_t n)
{
    /* The 64-bit product as H x 2^32 + L x 2^16, with L allowed above 16 bits. */
    const uint32_t middle = highHalf(b) * lowHalf(a) + ((lowHalf(b) * lowHalf(a)) >> 16);
    const uint32_t high = highHalf(b) * highHalf(a) + (middle >> 16);
    const uint32_t low = highHalf(a) * lowHalf(b) + lowHalf(middle);
    const uint32_t shiftedHigh = n < 16 ? high << (16 - n) : shiftRight(high, n - 16u);
    return shiftedHigh + shiftRight(low, n);
}

uint32_t ufixMulDiv(uint32_t a, uint32_t b, uint32_t c)
{
    /* a x b is exact in 64 bits, so quotient and remainder are those of a
     * shift-and-add long division, and the quotient wraps to 32 bits as one
     * would. */
    if (c == 0)
        return 0;
    const uint64_t product = (uint64_t)a * b;
    const uint64_t remainder = product % c;
    uint32_t quotient = (uint32_t)(product / c);
    /* The half is truncated, so 1/3 already rounds up; with c = 1 the half
     * is 0 and every quotient gains one, as the shift-and-add division that
     * drawings were made with does. */
    if (remainder >= (c >> 1))
        ++quotient;
    return quotient;
}

MMFixed fixMulSHR(MMFixed a, MMFixed b, uint8_t n)
{
    return withSign(ufixMulSHR(fixMagnitude(a), fixMagnitude(b), n), (a ^ b) < 0);
}

MMFixed fixMulDiv(MMFixed a, MMFixed b, MMFixed c)
{
    return withSign(ufixMulDiv(fixMagnitude(a), fixMagnitude(b), fixMagnitude(c)), (a ^ b ^ c) < 0);
}

uint32_t MMISqrtDigits(uint64_t v, uint64_t *remainder)
{
    uint64_t root = 0;
    uint64_t rest = 0;
    for (int pair = 31; pair >= 0; --pair) {
        /* rest can reach 2 x root + 1 before the shift: 34 bits, so keep 64. */
        rest = (rest << 2) | ((v >> (2 * pair)) & 3u);
        const uint64_t trial = (root << 2) | 1u;
        root <<= 1;
        if (trial <= rest) {
            rest -= trial;
            root |= 1u;
        }
    }
    if (remainder)
        *remainder = rest;
    return (uint32_t)root;
}

uint32_t MMISqrt(uint64_t v, uint64_t *remainder)
{
#if MM_FLOAT_ROOTS
    /* The double root is only an estimate (a 64-bit v has more bits than a
     * double); the integer checks make it the exact floor. */
    uint64_t root = (uint64_t)sqrt((double)v);
    if (root > 0xFFFFFFFFu)
        root = 0xFFFFFFFFu;
    while (root * root > v)
        --root;
    while (root < 0xFFFFFFFFu && (root + 1) * (root + 1) <= v)
        ++root;
    if (remainder)
        *remainder = v - root * root;
    return (uint32_t)root;
#else
    return MMISqrtDigits(v, remainder);
#endif
}

namespace {

/* The fraction bits of fixSqrt's root are found by trial subtraction that
 * leaves out the square of each new bit, so its result can be one unit above
 * floor(sqrt(x x 65536)), but only where that floor's next square lies close
 * above x x 65536, and it is never below it. Checked over every 32-bit
 * input: from kExactRootFrom up, a result above the floor needs
 * (floor + 1)^2 - x x 65536 <= kLiftedRootGap. */
const uint32_t kExactRootFrom = 2048;
const uint64_t kLiftedRootGap = 22529;

/* The digit-by-digit root: the integer root, then eight fraction bits, each
 * tried against the root so far shifted into its place. */
MMFixed trialRoot(uint32_t x)
{
    uint64_t integerRest = 0;
    const uint32_t integerRoot = MMISqrt(x, &integerRest);
    uint32_t root = integerRoot << 8;
    uint32_t rest = (uint32_t)integerRest << 8;
    for (unsigned k = 0; k < 8; ++k) {
        const uint32_t trial = root >> k;
        const uint32_t taken = 0u - (uint32_t)(trial <= rest); /* all ones or zero */
        root |= (0x80u >> k) & taken;
        rest -= trial & taken;
    }
    return (MMFixed)root;
}

} // namespace

MMFixed fixSqrt(uint32_t x)
{
#if MM_FLOAT_ROOTS
    /* Mostly the plain floor root, from the double root of x x 65536 (exact
     * below 2^48, and its truncation is the floor: a correctly rounded root
     * never reaches the next whole number); the trial subtraction runs only
     * where it may land one unit higher. */
    const uint64_t scaled = (uint64_t)x << 16;
    const uint64_t floorRoot = (uint64_t)sqrt((double)scaled);
    if (x >= kExactRootFrom && (floorRoot + 1) * (floorRoot + 1) - scaled > kLiftedRootGap)
        return (MMFixed)floorRoot;
#endif
    return trialRoot(x);
}

} // namespace Graphics2D
} // namespace TIRN
