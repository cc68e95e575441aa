// 16.16 arithmetic: the worked values to the last bit, the faults that were
// mended (zero divisors, INT32_MIN, the exact quotient of a division by one
// raw unit), and random comparisons against 64-bit references.
#include "graphics2d/math/mmfixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace TIRN::Graphics2D;

namespace {

const MMFixed kMin = INT32_MIN;
const MMFixed kMax = INT32_MAX;

// The low 32 bits of a magnitude with a sign, as the format wraps.
MMFixed wrapSigned(uint64_t magnitude, bool negative)
{
    const uint32_t low = (uint32_t)magnitude;
    return (MMFixed)(negative ? 0u - low : low);
}

uint64_t magnitudeOf(MMFixed v)
{
    return v < 0 ? (uint64_t)(-(int64_t)v) : (uint64_t)v;
}

// Operands spread over every magnitude, not only the large ones that uniform
// 32-bit draws give.
class Operands
{
public:
    explicit Operands(uint32_t seed) : mRng(seed) {}
    MMFixed next()
    {
        const uint32_t bits = mRng();
        return (MMFixed)(bits >> (mRng() % 32)) * ((mRng() & 1) ? -1 : 1);
    }

private:
    std::mt19937 mRng;
};

struct BinaryCase {
    MMFixed a;
    MMFixed b;
    MMFixed expected;
};

struct TernaryCase {
    MMFixed a;
    MMFixed b;
    MMFixed c;
    MMFixed expected;
};

} // namespace

TEST(FixedPoint, MulWorkedValues)
{
    const BinaryCase cases[] = {
        { 0x10000, 0x10000, 0x10000 },
        { -0x10000, 0x18000, -0x18000 },
        { 0x18000, -0x10000, -0x18000 },
        { -0x20000, -0x8000, 0x10000 },
        // The low bit of the first operand's fraction is dropped: 3 x 0.99998
        // is 2.99994 raw, truncated 2, but the first form gives 1.
        { 3, 0xFFFF, 1 },
        { 0xFFFF, 3, 2 },
        { 0, kMin, 0 },
        // INT32_MIN has magnitude 0x80000000; the result wraps.
        { kMin, 0x10000, kMin },
        { kMin, -0x10000, kMin },
        { 0x7FFF0000, 0x20000, (MMFixed)0xFFFE0000 },
    };
    for (const BinaryCase &c : cases)
        EXPECT_EQ(fixMul(c.a, c.b), c.expected) << std::hex << c.a << " x " << c.b;
}

TEST(FixedPoint, MulSHRWorkedValues)
{
    const struct {
        MMFixed a;
        MMFixed b;
        uint8_t n;
        MMFixed expected;
    } cases[] = {
        { 0x10000, 0x10000, 0, 0x10000 },
        { 0x10000, 0x10000, 16, 1 },
        { 0x10000, 0x10000, 17, 0 },
        { -0x20000, 0x30000, 1, -0x30000 },
        { 0x40000000, 0x40000000, 14, 0x40000000 }, // 1.0 squared in 2.30
        { kMax, kMax, 14, (MMFixed)0xFFFFFFFC }, // (2^31 - 1)^2 >> 30 = 2^32 - 4, wrapped
        { kMax, kMax, 48, 0 },                       // every shift past 32 bits
        { kMax, kMax, 255, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixMulSHR(c.a, c.b, c.n), c.expected) << std::hex << c.a << " x " << c.b << " >> " << int(c.n);
}

TEST(FixedPoint, MulDivWorkedValues)
{
    const TernaryCase cases[] = {
        { 1, 1, 3, 1 }, // remainder 1 reaches 3 >> 1
        { 1, 1, 2, 1 }, // a half rounds up
        { 1, 1, 4, 0 },
        { -1, 1, 3, -1 },
        { 1, -1, -3, 1 },
        { 0x10000, 0x10000, 0x30000, 0x5555 },
        { 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF },
        { 0x40000000, 0x40000000, 0x40000000, 0x40000000 },
        { 0x10000, 0x50000, 0x20000, 0x28000 },
        // Magnitudes are unsigned: INT32_MIN neither overflows nor flips sign.
        { kMin, kMin, kMin, kMin },
        { kMin, 0x10000, -0x10000, (MMFixed)0x80000000 },
        { kMin, 2, 4, -0x40000000 },
        // A divisor of one unit has a half of 0, which every remainder
        // reaches: the magnitude gains one.
        { 2, 3, 1, 7 },
        { -7, 5, 1, -36 },
        { 7, 5, -1, -36 },
        { 0, 9, 1, 1 },
        { 4, 6, 2, 12 }, // an exact quotient by 2 is not rounded
        // A zero divisor answers 0.
        { 5, 7, 0, 0 },
        { kMin, kMin, 0, 0 },
    };
    for (const TernaryCase &c : cases)
        EXPECT_EQ(fixMulDiv(c.a, c.b, c.c), c.expected) << std::hex << c.a << " x " << c.b << " / " << c.c;
}

TEST(FixedPoint, DivWorkedValues)
{
    const BinaryCase cases[] = {
        { 0x10000, 0x30000, 0x5555 },
        { -0x10000, 0x30000, -0x5555 }, // truncated toward zero
        { 0x10000, -0x30000, -0x5555 },
        { 0x30000, 0x20000, 0x18000 },
        { 1, 0x7FFFFFFF, 0 },
        { kMin, 0x10000, kMin },
        { kMin, kMin, 0x10000 },
        { 0x7FFFFFFF, 1, (MMFixed)0xFFFF0000 }, // floor(a x 65536 / b) modulo 2^32
        { 0x10000, 0, 0 },
        { kMin, 0, 0 },
        { 0, 0, 0 },
    };
    for (const BinaryCase &c : cases)
        EXPECT_EQ(fixDiv(c.a, c.b), c.expected) << std::hex << c.a << " / " << c.b;
}

TEST(FixedPoint, SqrtWorkedValues)
{
    const struct {
        uint32_t x;
        MMFixed expected;
    } cases[] = {
        { 0x40000, 0x20000 },
        { 0x10000, 0x10000 },
        { 0x20000, 0x16A09 }, // floor(sqrt(2) x 65536)
        { 0x4000, 0x8000 },
        { 0, 0x80 },          // the first fraction bit always passes for 0
        { 0xFFFFFFFF, 0xFFFFFF },
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixSqrt(c.x), c.expected) << std::hex << c.x;
}

TEST(FixedPoint, Log2WorkedValues)
{
    const struct {
        uint32_t v;
        int expected;
    } cases[] = {
        { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 0x10000, 16 }, { 0x1FFFF, 16 },
        { 0x7FFFFFFF, 30 }, { 0x80000000, 31 }, { 0xFFFFFFFF, 31 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(MMLog2(c.v), c.expected) << std::hex << c.v;
}

/* Every bit position as the highest: the bit alone, with every lower bit
 * set, and with the next lower bit only. */
TEST(FixedPoint, Log2OfEveryHighestBit)
{
    for (int k = 0; k < 32; ++k) {
        const uint32_t bit = 1u << k;
        EXPECT_EQ(MMLog2(bit), k) << k;
        EXPECT_EQ(MMLog2(bit | (bit - 1)), k) << k;
        EXPECT_EQ(MMLog2(bit | (bit >> 1)), k) << k;
    }
}

TEST(FixedPoint, ConversionsAndWrappingHelpers)
{
    EXPECT_EQ(fixFromInt(-3), -0x30000);
    EXPECT_EQ(fixFromInt(32767), 0x7FFF0000);
    EXPECT_EQ(fixFloor(-0x8000), -1);
    EXPECT_EQ(fixRound(0x18000), 2);
    EXPECT_EQ(fixRound(-0x18001), -2);
    EXPECT_EQ(fixAdd(kMax, 1), kMin);
    EXPECT_EQ(fixSub(kMin, 1), kMax);
    EXPECT_EQ(fixNeg(kMin), kMin);
    EXPECT_EQ(fixMagnitude(kMin), 0x80000000u);
}

TEST(FixedPoint, MulIsTruncationOrOneBelowRandomly)
{
    Operands operands(101);
    for (int i = 0; i < 200000; ++i) {
        const MMFixed a = operands.next();
        const MMFixed b = operands.next();
        const uint64_t exact = (magnitudeOf(a) * magnitudeOf(b)) >> 16;
        const bool negative = (a < 0) != (b < 0);
        const MMFixed got = fixMul(a, b);
        ASSERT_TRUE(got == wrapSigned(exact, negative) || got == wrapSigned(exact - 1, negative))
            << std::hex << a << " x " << b << " = " << got;
    }
}

TEST(FixedPoint, MulSHRMatchesShiftedProductRandomly)
{
    Operands operands(102);
    std::mt19937 shifts(7);
    for (int i = 0; i < 200000; ++i) {
        const MMFixed a = operands.next();
        const MMFixed b = operands.next();
        const uint8_t n = shifts() % 40;
        const unsigned __int128 product = (unsigned __int128)magnitudeOf(a) * magnitudeOf(b);
        const uint64_t exact = (uint64_t)(product >> (16 + n));
        const bool negative = (a < 0) != (b < 0);
        const MMFixed got = fixMulSHR(a, b, n);
        // Exact below 16 further bits; above, the two partial sums are
        // truncated separately and may lose one unit.
        if (n < 16)
            ASSERT_EQ(got, wrapSigned(exact, negative)) << std::hex << a << " x " << b << " >> " << int(n);
        else
            ASSERT_TRUE(got == wrapSigned(exact, negative) || got == wrapSigned(exact - 1, negative))
                << std::hex << a << " x " << b << " >> " << int(n);
    }
}

TEST(FixedPoint, MulDivMatchesRoundedQuotientRandomly)
{
    Operands operands(103);
    for (int i = 0; i < 200000; ++i) {
        const MMFixed a = operands.next();
        const MMFixed b = operands.next();
        const MMFixed c = operands.next();
        const uint64_t divisor = magnitudeOf(c);
        const uint64_t product = magnitudeOf(a) * magnitudeOf(b);
        uint64_t expected = 0;
        if (divisor != 0) {
            const uint64_t remainder = product % divisor;
            expected = product / divisor + (remainder >= (divisor >> 1) ? 1 : 0);
        }
        const bool negative = ((a < 0) + (b < 0) + (c < 0)) % 2 == 1;
        ASSERT_EQ(fixMulDiv(a, b, c), wrapSigned(expected, negative)) << std::hex << a << " x " << b << " / " << c;
    }
}

TEST(FixedPoint, DivMatchesTruncatedQuotientRandomly)
{
    Operands operands(104);
    for (int i = 0; i < 200000; ++i) {
        const MMFixed a = operands.next();
        const MMFixed b = operands.next();
        const uint64_t expected = b == 0 ? 0 : (magnitudeOf(a) << 16) / magnitudeOf(b);
        ASSERT_EQ(fixDiv(a, b), wrapSigned(expected, (a < 0) != (b < 0))) << std::hex << a << " / " << b;
    }
}

TEST(FixedPoint, SqrtIsFloorOrOneAboveFromOneUpRandomly)
{
    std::mt19937 rng(105);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t x = 0x10000u + rng() % (0xFFFFFFFFu - 0x10000u);
        const uint64_t floorRoot = (uint64_t)std::sqrt((long double)x * 65536.0L);
        const uint64_t got = (uint32_t)fixSqrt(x);
        ASSERT_TRUE(got == floorRoot || got == floorRoot + 1) << std::hex << x << " -> " << got;
    }
}

namespace {

// The root as the rounding rules describe it, step by step: the integer root
// by restoring extraction of bit pairs from the top, then eight fraction bits,
// each tried against the root so far shifted into its place.
uint32_t digitByDigitRoot(uint32_t x)
{
    uint32_t root = 0, rest = 0;
    for (int pair = 15; pair >= 0; --pair) {
        rest = (rest << 2) | ((x >> (2 * pair)) & 3);
        const uint32_t trial = (root << 2) | 1;
        root <<= 1;
        if (trial <= rest) {
            rest -= trial;
            root |= 1;
        }
    }
    root <<= 8;
    rest <<= 8;
    for (unsigned k = 0; k < 8; ++k) {
        const uint32_t trial = root >> k;
        if (trial <= rest) {
            root |= 0x80u >> k;
            rest -= trial;
        }
    }
    return root;
}

} // namespace

// fixSqrt takes the floating-point floor root where the trial subtraction
// cannot lift it, so it must agree with the step-by-step root everywhere:
// every input below 2.0, the neighbourhoods of squares (where the two part
// ways), and random inputs of every size.
TEST(FixedPoint, SqrtIsTheDigitByDigitRoot)
{
    for (uint32_t x = 0; x < 0x20000; ++x)
        ASSERT_EQ((uint32_t)fixSqrt(x), digitByDigitRoot(x)) << std::hex << x;
    std::mt19937 rng(107);
    for (int i = 0; i < 100000; ++i) {
        // Just below and above x x 65536 = r^2 for a random 24-bit root r.
        const uint64_t r = rng() & 0xFFFFFF;
        const uint64_t x = (r * r) >> 16;
        for (uint64_t near = x > 2 ? x - 2 : 0; near <= x + 2 && near <= 0xFFFFFFFFu; ++near)
            ASSERT_EQ((uint32_t)fixSqrt((uint32_t)near), digitByDigitRoot((uint32_t)near)) << std::hex << near;
        const uint32_t any = rng() >> (rng() % 32);
        ASSERT_EQ((uint32_t)fixSqrt(any), digitByDigitRoot(any)) << std::hex << any;
    }
    EXPECT_EQ((uint32_t)fixSqrt(0xFFFFFFFFu), digitByDigitRoot(0xFFFFFFFFu));
}

// Both roots: the one the processor's floating point speeds up and the integer
// extraction that a build without floating point uses.
TEST(FixedPoint, IntegerSquareRootWithRemainder)
{
    using Root = uint32_t (*)(uint64_t, uint64_t *);
    for (const Root isqrt : {Root(MMISqrt), Root(MMISqrtDigits)}) {
        uint64_t remainder = 1;
        EXPECT_EQ(isqrt(0, &remainder), 0u);
        EXPECT_EQ(remainder, 0u);
        EXPECT_EQ(isqrt(0x8000000000000000ull, &remainder), 3037000499u);
        EXPECT_EQ(remainder, 0x8000000000000000ull - 3037000499ull * 3037000499ull);
        EXPECT_EQ(isqrt(0xFFFFFFFFFFFFFFFFull, nullptr), 0xFFFFFFFFu);
        EXPECT_EQ(isqrt(0xFFFFFFFE00000001ull, &remainder), 0xFFFFFFFFu); // (2^32 - 1)^2
        EXPECT_EQ(remainder, 0u);
        EXPECT_EQ(isqrt(0xFFFFFFFE00000000ull, &remainder), 0xFFFFFFFEu);

        std::mt19937_64 rng(106);
        for (int i = 0; i < 200000; ++i) {
            const uint64_t v = rng() >> (rng() % 64);
            const uint64_t root = isqrt(v, &remainder);
            ASSERT_LE(root * root, v) << std::hex << v;
            ASSERT_GT((unsigned __int128)(root + 1) * (root + 1), v) << std::hex << v;
            ASSERT_EQ(remainder, v - root * root) << std::hex << v;
        }
    }
}
