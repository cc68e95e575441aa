// Table sine and cosine and CORDIC arctangent: the worked values to the last
// bit, angles outside 0..360 degrees, vectors long enough to have wrapped 32
// bits, and random comparisons against libm.
#include "graphics2d/math/mmtrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace TIRN::Graphics2D;

namespace {

const double kUnitsPerDegree = 65536.0;

double toRadians(MMFixed degrees)
{
    return degrees / kUnitsPerDegree * M_PI / 180.0;
}

// The angle of (x, y) in 16.16 degrees, 0 <= result < 360.
double referenceAngle(double x, double y)
{
    double degrees = std::atan2(y, x) * 180.0 / M_PI;
    if (degrees < 0)
        degrees += 360.0;
    return degrees * kUnitsPerDegree;
}

// Distance between two angles in raw units, across the 0/360 seam.
double angleError(MMFixed got, double expected)
{
    double error = std::fabs(got - expected);
    const double fullTurn = 360.0 * kUnitsPerDegree;
    return std::fmin(error, fullTurn - error);
}

struct AngleCase {
    MMFixed angle;
    MMFixed expected;
};

} // namespace

TEST(Trigonometry, SineWorkedValues)
{
    const AngleCase cases[] = {
        { 0, 1 },
        { 0x50000, 0x1651 },      // exactly 5 degrees still uses the first segment
        { 0x2D0000, 0xB519 },     // 45 degrees
        { 0x5A0000, 0x1001E },    // the 85..90 line ends slightly above 1.0
        { 0xB40000, 1 },          // 180 folds back onto 0
        { 0x10E0000, -0x1001E },  // 270
        { 0x1680000, -1 },        // 360 folds onto 180, negated
    };
    for (const AngleCase &c : cases)
        EXPECT_EQ(fixSin(c.angle), c.expected) << std::hex << c.angle;
}

TEST(Trigonometry, CosineWorkedValues)
{
    const AngleCase cases[] = {
        { 0, 0x1001E },
        { 0x2D0000, 0xB519 },
        { 0x5A0000, 1 },
        { 0xB40000, -0x1001E },
        { 0x1680000, 0x1001E },
    };
    for (const AngleCase &c : cases)
        EXPECT_EQ(fixCos(c.angle), c.expected) << std::hex << c.angle;
}

TEST(Trigonometry, ArcTangentWorkedValues)
{
    const struct {
        MMFixed x;
        MMFixed y;
        MMFixed expected;
    } cases[] = {
        { 1, 0, 0 },
        { 0, 0, 0 },
        { -1, 0, 0xB40000 },
        { INT32_MIN, 0, 0xB40000 },
        { 0, 0x10000, 0x5A0043 },
        { 0x10000, 0x10000, 0x2D0039 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixATan(c.x, c.y), c.expected) << std::hex << c.x << ", " << c.y;
}

TEST(Trigonometry, ArcTangentOfAFewRawUnitsRunsOutOfBits)
{
    const MMFixed angle = fixATan(0, 1);
    EXPECT_GT(angle, 99 * 0x10000 + 0xCCCC); // about 99.9 degrees instead of 90
    EXPECT_LT(angle, 100 * 0x10000);
}

TEST(Trigonometry, SineAndCosineFollowLibm)
{
    // The table's lines stay within 32 raw units of the true curves.
    for (MMFixed angle = 0; angle <= MM_DEG_360; angle += 61) {
        ASSERT_NEAR(fixSin(angle), std::sin(toRadians(angle)) * 65536.0, 40.0) << std::hex << angle;
        ASSERT_NEAR(fixCos(angle), std::cos(toRadians(angle)) * 65536.0, 40.0) << std::hex << angle;
    }
}

TEST(Trigonometry, AnglesOutsideOneTurnAreReduced)
{
    const MMFixed angles[] = { -MM_DEG_90, -1, MM_DEG_360 + 1, 0x1C20000, INT32_MAX, INT32_MIN, -MM_DEG_360 * 5 - 7 };
    for (MMFixed angle : angles) {
        MMFixed reduced = angle % MM_DEG_360;
        if (reduced < 0)
            reduced += MM_DEG_360;
        EXPECT_EQ(fixSin(angle), fixSin(reduced)) << std::hex << angle;
        EXPECT_EQ(fixCos(angle), fixCos(reduced)) << std::hex << angle;
    }
    EXPECT_EQ(fixSin(-MM_DEG_90), fixSin(0x10E0000));
}

TEST(Trigonometry, ArcTangentFollowsLibmRandomly)
{
    std::mt19937 rng(201);
    std::uniform_real_distribution<double> turn(0.0, 2.0 * M_PI);
    for (int i = 0; i < 50000; ++i) {
        // Lengths from 1.0 up to the edge of the 32-bit range.
        const int bits = 16 + (int)(rng() % 15);
        const double length = std::ldexp(1.0, bits) * (1.0 + (rng() % 1000) / 1000.0);
        const double theta = turn(rng);
        const MMFixed x = (MMFixed)std::lround(length * std::cos(theta));
        const MMFixed y = (MMFixed)std::lround(length * std::sin(theta));
        const double tolerance = bits >= 20 ? 64.0 : 656.0; // 0.001 and 0.01 degrees
        ASSERT_LE(angleError(fixATan(x, y), referenceAngle(x, y)), tolerance) << x << ", " << y;
    }
}

namespace {

// The CORDIC arctangent as the rounding rules give it, in 32-bit arithmetic.
MMFixed cordic32(MMFixed x, MMFixed y)
{
    static const MMFixed table[22] = { 0x2D0000, 0x1A90A7, 0xE0947, 0x72001, 0x3938B, 0x1CA38, 0xE52A, 0x7297,
                                       0x394C,   0x1CA6,   0xE53,   0x729,   0x395,   0x1CA,   0xE5,   0x73,
                                       0x39,     0x1D,     0xE,     0x7,     0x4,     0x2 };
    if (y == 0)
        return x < 0 ? 0xB40000 : 0;
    MMFixed angle = 0;
    if (x < 0) {
        x = -x;
        y = -y;
        angle = 0xB40000;
    }
    for (int i = 0; i < 22; ++i) {
        const MMFixed nx = y < 0 ? x - (y >> i) : x + (y >> i);
        const MMFixed ny = y < 0 ? y + (x >> i) : y - (x >> i);
        angle += y < 0 ? -table[i] : table[i];
        x = nx;
        y = ny;
    }
    return angle < 0 ? angle + 0x1680000 : angle;
}

} // namespace

// Where 32 bits hold every step (components up to 2^29 raw, which the
// rotations lengthen by 1.65 at most), the arctangent is the 32-bit one to
// the last bit, long vectors and vectors of a few raw units alike.
TEST(Trigonometry, ArcTangentIsThe32BitCordic)
{
    std::mt19937 rng(202);
    for (int i = 0; i < 200000; ++i) {
        const int bits = (int)(rng() % 30);
        const MMFixed x = (MMFixed)(rng() & ((1u << bits) - 1)) * ((rng() & 1) ? -1 : 1);
        const MMFixed y = (MMFixed)(rng() & ((1u << bits) - 1)) * ((rng() & 1) ? -1 : 1);
        ASSERT_EQ(fixATan(x, y), cordic32(x, y)) << x << ", " << y;
    }
}

// The rotations lengthen the vector by about 1.65: vectors longer than about
// 19900.0, and INT32_MIN components, would wrap in 32 bits.
TEST(Trigonometry, ArcTangentOfVectorsAtTheEdgeOfTheRange)
{
    const struct {
        MMFixed x;
        MMFixed y;
    } cases[] = {
        { INT32_MAX, INT32_MAX },
        { 0x3FFFFFFF, 0x3FFFFFFF },
        { 0x60000000, 0x50000000 },
        { INT32_MIN, INT32_MIN },
        { INT32_MIN, INT32_MAX },
        { INT32_MAX, INT32_MIN },
        { 0, INT32_MIN },
        { INT32_MIN, 1 << 20 },
        { -0x60000000, -0x10000000 },
    };
    for (const auto &c : cases)
        EXPECT_LE(angleError(fixATan(c.x, c.y), referenceAngle(c.x, c.y)), 16.0) << std::hex << c.x << ", " << c.y;
}
