// Vector helpers: products, the overflow-free length, the quick estimate,
// normalisation and line intersection.
#include "graphics2d/math/mmpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace TIRN::Graphics2D;

namespace {

long double lengthOf(const MMPoint2D &p)
{
    return std::hypot((long double)p.x, (long double)p.y);
}

MMPoint2D randomPoint(std::mt19937 &rng, int bits)
{
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return MMPoint2D { (MMFixed)(rng() & mask), (MMFixed)(rng() & mask) };
}

} // namespace

TEST(Points, DotAndCross)
{
    const MMPoint2D p = { 0x20000, -0x30000 };
    const MMPoint2D q = { 0x18000, 0x8000 };
    EXPECT_EQ(v2dDot(&p, &q), 0x30000 - 0x18000);
    EXPECT_EQ(v2dCross(&p, &q), 0x10000 + 0x48000);
    EXPECT_EQ(v2dCross(&p, &p), 0);
}

TEST(Points, NormWorkedValues)
{
    const struct {
        MMPoint2D p;
        MMFixed expected;
    } cases[] = {
        { { 0x30000, 0x40000 }, 0x50000 },
        { { -0x30000, 0x40000 }, 0x50000 },
        { { 0, 0 }, 0 },
        { { 0, -0x10000 }, 0x10000 },
        // A plain sum of squares would overflow long before this.
        { { 0x40000000, 0x40000000 }, 0x5A82799A },
        { { INT32_MIN, 0 }, INT32_MIN }, // 2^31 does not fit: it wraps
    };
    for (const auto &c : cases)
        EXPECT_EQ(v2dNorm(&c.p), c.expected) << std::hex << c.p.x << ", " << c.p.y;
}

TEST(Points, NormIsExactToRoundingRandomly)
{
    std::mt19937 rng(301);
    for (int i = 0; i < 100000; ++i) {
        const int bits = 1 + (int)(rng() % 31);
        MMPoint2D p = randomPoint(rng, bits);
        if (rng() & 1)
            p.x = -p.x;
        if (rng() & 1)
            p.y = -p.y;
        const long double expected = lengthOf(p);
        if (expected > INT32_MAX)
            continue;
        // One unit, plus a relative 2^-30 from the 2.30 ratio for long vectors.
        ASSERT_NEAR((long double)v2dNorm(&p), expected, 1.0L + expected / 1073741824.0L) << p.x << ", " << p.y;
    }
}

TEST(Points, QuickNormIsWithinFivePercent)
{
    std::mt19937 rng(302);
    for (int i = 0; i < 100000; ++i) {
        const MMPoint2D p = randomPoint(rng, 8 + (int)(rng() % 22));
        const long double expected = lengthOf(p);
        if (expected < 256)
            continue;
        ASSERT_NEAR((long double)v2dQDNorm(p) / expected, 1.0L, 0.055L) << p.x << ", " << p.y;
    }
}

TEST(Points, NormalizeGivesUnitLength)
{
    const MMPoint2D cases[] = {
        { 0x30000, 0x40000 },
        { -0x70000000, 0x10 },
        { 0x50000, -0x50000 },
        // Longer than 32767.0: the length no longer fits in 16.16, and dividing
        // by the wrapped length would turn the vector round.
        { INT32_MAX, INT32_MAX },
        { INT32_MIN, INT32_MIN },
        { INT32_MIN, 0x7FFF0000 },
    };
    for (const MMPoint2D &original : cases) {
        MMPoint2D p = original;
        v2dNormalize(&p);
        const long double length = lengthOf(original);
        EXPECT_NEAR(p.x, original.x / length * 65536.0L, 2.0) << std::hex << original.x << ", " << original.y;
        EXPECT_NEAR(p.y, original.y / length * 65536.0L, 2.0) << std::hex << original.x << ", " << original.y;
    }
    MMPoint2D zero = { 0, 0 };
    v2dNormalize(&zero);
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
}

namespace {

// The record for two lines, with reaches of 16.0 both ways and a param that
// shows whether anything was written.
MMIntersect intersection(MMPoint2D origin, MMPoint2D direction, MMPoint2D otherOrigin, MMPoint2D otherDirection,
                         MMPoint2D *hit)
{
    MMIntersect rec = {};
    rec.origin = origin;
    rec.direction = direction;
    rec.backReach = 0x100000;
    rec.cross = v2dCross(&direction, &otherDirection);
    rec.hit = hit;
    rec.otherOrigin = otherOrigin;
    rec.otherDirection = otherDirection;
    rec.forwardReach = 0x100000;
    rec.param = 0x12345;
    return rec;
}

} // namespace

TEST(Points, InterceptOfCrossingLines)
{
    // The x axis and the vertical through (-3, 5) going down meet at (-3, 0):
    // 3 behind the first origin and 5 ahead of the second.
    MMPoint2D hit = { 0, 0 };
    MMIntersect rec = intersection({ 0, 0 }, { 0x10000, 0 }, { -0x30000, 0x50000 }, { 0, -0x10000 }, &hit);
    EXPECT_TRUE(v2dGetIntercept(&rec));
    EXPECT_EQ(hit.x, -0x30000);
    EXPECT_EQ(hit.y, 0);
    EXPECT_EQ(rec.param, 0x30000);

    // The same lines with a shorter forward reach: the point is still written.
    rec = intersection({ 0, 0 }, { 0x10000, 0 }, { -0x30000, 0x50000 }, { 0, -0x10000 }, &hit);
    rec.forwardReach = 0x40000;
    EXPECT_FALSE(v2dGetIntercept(&rec));
    EXPECT_EQ(hit.x, -0x30000);

    // A hit ahead of the first origin lies outside its backward reach.
    rec = intersection({ 0, 0 }, { 0x10000, 0 }, { 0x30000, 0x50000 }, { 0, -0x10000 }, &hit);
    EXPECT_FALSE(v2dGetIntercept(&rec));
    EXPECT_EQ(rec.param, -0x30000);
}

TEST(Points, InterceptOfParallelLinesWritesNothing)
{
    MMPoint2D hit = { 7, 9 };
    MMIntersect rec = intersection({ 0, 0 }, { 0x10000, 0x10000 }, { 0x10000, 0 }, { 0x20000, 0x20000 }, &hit);
    EXPECT_FALSE(v2dGetIntercept(&rec));
    EXPECT_EQ(hit.x, 7);
    EXPECT_EQ(hit.y, 9);
    EXPECT_EQ(rec.param, 0x12345);

    // Nearly parallel: a cross product within 511 raw units counts as parallel.
    rec = intersection({ 0, 0 }, { 0x10000, 0 }, { 0, 0x10000 }, { 0x10000, 511 }, &hit);
    EXPECT_EQ(rec.cross, 511);
    EXPECT_FALSE(v2dGetIntercept(&rec));
    rec = intersection({ 0, 0 }, { 0x10000, 0 }, { 0, 0x10000 }, { 0x10000, 512 }, &hit);
    v2dGetIntercept(&rec);
    EXPECT_NE(rec.param, 0x12345);
}

TEST(Points, InterceptFollowsDoubleGeometryRandomly)
{
    std::mt19937 rng(303);
    std::uniform_int_distribution<int32_t> coordinate(-0x100000, 0x100000); // +-16.0
    for (int i = 0; i < 20000; ++i) {
        const MMPoint2D o1 = { coordinate(rng), coordinate(rng) };
        const MMPoint2D d1 = { coordinate(rng) / 4, coordinate(rng) / 4 };
        const MMPoint2D o2 = { coordinate(rng), coordinate(rng) };
        const MMPoint2D d2 = { coordinate(rng) / 4, coordinate(rng) / 4 };
        MMPoint2D hit = { 0, 0 };
        MMIntersect rec = intersection(o1, d1, o2, d2, &hit);
        const double cross = ((double)d1.x * d2.y - (double)d1.y * d2.x) / 65536.0;
        if (std::fabs(cross) < 0x10000)
            continue; // nearly parallel: the parameters are huge and meaningless
        if (!v2dGetIntercept(&rec) && rec.param == 0x12345)
            FAIL() << "crossing lines were taken as parallel";
        // t along the first line, in 16.16.
        const double t = (((double)o2.x - o1.x) * d2.y - ((double)o2.y - o1.y) * d2.x) / 65536.0 / cross * 65536.0;
        ASSERT_NEAR(-rec.param, t, std::fabs(t) * 1e-3 + 4.0);
        ASSERT_NEAR(hit.x, o1.x + (double)d1.x * t / 65536.0, std::fabs(t) * 1e-3 + 64.0);
        ASSERT_NEAR(hit.y, o1.y + (double)d1.y * t / 65536.0, std::fabs(t) * 1e-3 + 64.0);
    }
}
