/* 16.16 fixed-point arithmetic: the number format of all rasteriser geometry.
 *
 * An MMFixed is a signed 32-bit integer whose low 16 bits are the fraction, so
 * MM_FIX_ONE (0x10000) is 1.0. Overflow wraps modulo 2^32; nothing saturates.
 *
 * The rounding of the products and quotients below is part of the contract:
 * drawings come out the same to the last bit only when every caller gets
 * exactly these results, so fixMul keeps the quirk of its 16-bit split.
 * The signed forms work on 32-bit magnitudes (the magnitude of INT32_MIN is
 * 0x80000000, never an overflow) through the unsigned forms, then negate the
 * result when an odd number of operands is negative. A zero divisor yields 0;
 * nothing traps. */
#ifndef GRAPHICS2D_MMFIXED_H
#define GRAPHICS2D_MMFIXED_H

#include <assert.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

typedef int32_t MMFixed;

const MMFixed MM_FIX_ONE = 0x10000;
const MMFixed MM_FIX_HALF = 0x8000;
const int MM_FIX_SHIFT = 16;

/* An integer in 16.16; it must lie in -32768..32767. */
inline MMFixed fixFromInt(int value)
{
    assert(value >= -32768 && value <= 32767);
    return (MMFixed)((uint32_t)value << MM_FIX_SHIFT);
}

/* The integer part rounded toward minus infinity. */
inline int fixFloor(MMFixed value)
{
    return value >> MM_FIX_SHIFT;
}

/* The nearest integer, halves rounded up. */
inline int fixRound(MMFixed value)
{
    return (int)(((int64_t)value + MM_FIX_HALF) >> MM_FIX_SHIFT);
}

/* |value| as an unsigned number: 0x80000000 for INT32_MIN. */
inline uint32_t fixMagnitude(MMFixed value)
{
    return value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
}

/* Sums, differences and negation that wrap modulo 2^32 as the format says. */
inline MMFixed fixAdd(MMFixed a, MMFixed b)
{
    return (MMFixed)((uint32_t)a + (uint32_t)b);
}

inline MMFixed fixSub(MMFixed a, MMFixed b)
{
    return (MMFixed)((uint32_t)a - (uint32_t)b);
}

inline MMFixed fixNeg(MMFixed a)
{
    return (MMFixed)(0u - (uint32_t)a);
}

/* |a| x |b| / 65536 truncated, except that the low-by-low partial product
 * drops the lowest bit of a's fraction (the result can be one unit low).
 * Inline, as every point transformed and every curve split multiplies. */
inline uint32_t ufixMul(uint32_t a, uint32_t b)
{
    return (b & 0xFFFF) * (a >> 16) + (b >> 16) * a + (((b & 0xFFFF) * ((a & 0xFFFF) >> 1)) >> 15);
}

inline MMFixed fixMul(MMFixed a, MMFixed b)
{
    const uint32_t magnitude = ufixMul(fixMagnitude(a), fixMagnitude(b));
    return (MMFixed)((a ^ b) < 0 ? 0u - magnitude : magnitude);
}

/* The 16.16 product shifted right by n further bits: |a| x |b| >> (16 + n). */
MMFixed fixMulSHR(MMFixed a, MMFixed b, uint8_t n);

/* a x b / c without a 64-bit product, rounded up when the remainder reaches
 * half the divisor (the half truncated: 1 x 1 / 3 is 1). 0 when c is 0. */
MMFixed fixMulDiv(MMFixed a, MMFixed b, MMFixed c);

/* The 16.16 quotient a / b truncated toward zero; 0 when b is 0. The
 * integer quotient followed by 16 restoring division steps on the remainder
 * is floor(|a| x 65536 / |b|), which one 64-bit division gives. */
inline uint32_t ufixDiv(uint32_t a, uint32_t b)
{
    return b == 0 ? 0 : (uint32_t)(((uint64_t)a << 16) / b);
}

inline MMFixed fixDiv(MMFixed a, MMFixed b)
{
    const uint32_t magnitude = ufixDiv(fixMagnitude(a), fixMagnitude(b));
    return (MMFixed)((a ^ b) < 0 ? 0u - magnitude : magnitude);
}

/* The 16.16 square root of an unsigned 16.16 value: from 1.0 up,
 * floor(sqrt(x x 65536)) or one unit above it (the fraction bits are found by
 * an approximation); tiny values come out higher, and the root of 0 is 0x80. */
MMFixed fixSqrt(uint32_t x);

/* Index of the highest set bit: floor(log2 v), and 0 for 0 and 1 (inline:
 * a matrix inversion asks it per entry). */
inline int MMLog2(uint32_t v)
{
    return v ? 31 - __builtin_clz(v) : 0;
}

/* The unsigned forms on magnitudes of the full 32-bit range (ufixMul and
 * ufixDiv above); results wrap modulo 2^32. */
uint32_t ufixMulSHR(uint32_t a, uint32_t b, uint8_t n);
uint32_t ufixMulDiv(uint32_t a, uint32_t b, uint32_t c);

/* floor(sqrt(v)); the remainder v - root^2 goes to *remainder when it is not
 * null. */
uint32_t MMISqrt(uint64_t v, uint64_t *remainder);

/* The same by restoring digit-by-digit extraction, two bits at a time from the
 * top, in integers only: what MMISqrt does where there is no floating point. */
uint32_t MMISqrtDigits(uint64_t v, uint64_t *remainder);

} // namespace Graphics2D
} // namespace TIRN

#endif
