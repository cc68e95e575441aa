// Affine matrices: composition, inversion, transform lists and normalisation,
// to the last bit where the rounding is defined and against doubles elsewhere.
#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/status/mmstatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace TIRN {
namespace Graphics2D {

// How a failing expectation shows a matrix.
void PrintTo(const MMMatrix2D &m, std::ostream *out)
{
    *out << std::hex << "(" << m.a << ", " << m.b << ", " << m.c << ", " << m.d << ", " << m.e << ", " << m.f << ")"
         << std::dec;
}

} // namespace Graphics2D
} // namespace TIRN

using namespace TIRN::Graphics2D;

namespace {

const MMFixed kOne = MM_FIX_ONE;
const MMFixed kDeg = 0x10000;

// The matrix in doubles (real units), for the random comparisons.
struct Real {
    double a, b, c, d, e, f;
};

Real toReal(const MMMatrix2D &m)
{
    return Real { m.a / 65536.0, m.b / 65536.0, m.c / 65536.0, m.d / 65536.0, m.e / 65536.0, m.f / 65536.0 };
}

// n x m: m first, then n.
Real product(const Real &n, const Real &m)
{
    return Real { n.a * m.a + n.c * m.b, n.b * m.a + n.d * m.b, n.a * m.c + n.c * m.d,
                  n.b * m.c + n.d * m.d, n.a * m.e + n.c * m.f + n.e, n.b * m.e + n.d * m.f + n.f };
}

void expectNear(const MMMatrix2D &got, const Real &expected, double tolerance, const char *what)
{
    const Real g = toReal(got);
    EXPECT_NEAR(g.a, expected.a, tolerance) << what;
    EXPECT_NEAR(g.b, expected.b, tolerance) << what;
    EXPECT_NEAR(g.c, expected.c, tolerance) << what;
    EXPECT_NEAR(g.d, expected.d, tolerance) << what;
    EXPECT_NEAR(g.e, expected.e, tolerance) << what;
    EXPECT_NEAR(g.f, expected.f, tolerance) << what;
}

MMMatrix2D randomMatrix(std::mt19937 &rng, MMFixed range)
{
    std::uniform_int_distribution<MMFixed> entry(-range, range);
    return MMMatrix2D { entry(rng), entry(rng), entry(rng), entry(rng), entry(rng), entry(rng) };
}

const MMMatrix2D kSample = { 0x18000, -0x4000, 0x2000, 0x9000, 0x50000, -0x30000 };

} // namespace

TEST(Matrix, WorkedResults)
{
    const MMMatrix2D identity = MMMatrix2D::identity();
    const struct {
        const char *what;
        MMMatrix2D start;
        std::function<void(MMMatrix2D &)> apply;
        MMMatrix2D expected;
    } cases[] = {
        { "rotate 90 (sin 90 is 0x1001E, cos 90 is 1)", identity, [](MMMatrix2D &m) { m.rotate(90 * kDeg); },
          { 1, 0x1001E, -0x1001E, 1, 0, 0 } },
        { "skewX 45", identity, [](MMMatrix2D &m) { m.skewX(45 * kDeg); }, { kOne, 0, kOne, kOne, 0, 0 } },
        { "skewY 45", identity, [](MMMatrix2D &m) { m.skewY(45 * kDeg); }, { kOne, kOne, 0, kOne, 0, 0 } },
        { "translate, then scale", { kOne, 0, 0, kOne, kOne, kOne }, [](MMMatrix2D &m) { m.scale(0x20000, 0x30000); },
          { 0x20000, 0, 0, 0x30000, 0x20000, 0x30000 } },
        { "*= applies the argument last", { kOne, 0, 0, kOne, 0x50000, 0 },
          [](MMMatrix2D &m) { m *= MMMatrix2D { 0x20000, 0, 0, 0x20000, 0, 0 }; },
          { 0x20000, 0, 0, 0x20000, 0xA0000, 0 } },
        { "mul (m1 first, then m2)", identity,
          [](MMMatrix2D &m) {
              m.mul(MMMatrix2D { 0x20000, 0, 0, 0x20000, 0, 0 }, MMMatrix2D { kOne, 0, 0, kOne, 0x50000, 0 });
          },
          { 0x20000, 0, 0, 0x20000, 0x50000, 0 } },
        { "invert identity: 1 / 1.0 is 0xFFFF", identity, [](MMMatrix2D &m) { m.invert(); },
          { 0xFFFF, 0, 0, 0xFFFF, 0, 0 } },
        { "invert a translation", { kOne, 0, 0, kOne, 0x20000, 0x30000 }, [](MMMatrix2D &m) { m.invert(); },
          { 0xFFFF, 0, 0, 0xFFFF, -0x1FFFE, -0x2FFFD } },
        { "invert a zero linear part", { 0, 0, 0, 0, 0x50000, 0x70000 }, [](MMMatrix2D &m) { m.invert(); },
          { 0, 0, 0, 0, 0, 0 } },
        { "normalize", { 0x8000, 0, 0, 0x20000, kOne, 0 }, [](MMMatrix2D &m) { EXPECT_EQ(m.normalize(), 0x1FFFF); },
          { 0xFFFF, 0, 0, 0x3FFFE, 0x1FFFF, 0 } },
        { "normalize a zero linear part", { 0, 0, 0, 0, kOne, 0x30000 },
          [](MMMatrix2D &m) { EXPECT_EQ(m.normalize(), 2); }, { 0, 0, 0, 0, 2, 6 } },
        { "rotate 0", kSample, [](MMMatrix2D &m) { m.rotate(0); }, kSample },
        { "rotate 360", kSample, [](MMMatrix2D &m) { m.rotate(360 * kDeg); }, kSample },
        { "rotate -360", kSample, [](MMMatrix2D &m) { m.rotate(-360 * kDeg); }, kSample },
        { "rotateCenter 720", kSample, [](MMMatrix2D &m) { m.rotateCenter(720 * kDeg, kOne, kOne); }, kSample },
        { "skewX -360", kSample, [](MMMatrix2D &m) { m.skewX(-360 * kDeg); }, kSample },
    };
    for (const auto &c : cases) {
        MMMatrix2D m = c.start;
        c.apply(m);
        EXPECT_EQ(m, c.expected) << c.what;
    }
}

TEST(Matrix, NegativeAnglesTurnTheOtherWay)
{
    const MMFixed pairs[][2] = { { -90 * kDeg, 270 * kDeg }, { -30 * kDeg, 330 * kDeg }, { -450 * kDeg, 270 * kDeg } };
    for (const auto &pair : pairs) {
        MMMatrix2D negative = kSample;
        MMMatrix2D positive = kSample;
        negative.rotate(pair[0]);
        positive.rotate(pair[1]);
        EXPECT_EQ(negative, positive) << std::hex << pair[0];
        negative = positive = kSample;
        negative.skewY(pair[0]);
        positive.skewY(pair[1]);
        EXPECT_EQ(negative, positive) << std::hex << pair[0];
    }
}

TEST(Matrix, ComposeCompletesShortValueLists)
{
    MMMatrix2D m = MMMatrix2D::identity();
    MMFixed translation[2] = { 0x50000, 0x777 };
    EXPECT_EQ(m.compose(MMMatrix2D::TRANSLATE, translation, 1), MM_OK);
    EXPECT_EQ(translation[1], 0);
    EXPECT_EQ(m, (MMMatrix2D { kOne, 0, 0, kOne, 0x50000, 0 }));

    MMFixed scaling[2] = { 0x20000, 0x777 };
    EXPECT_EQ(m.compose(MMMatrix2D::SCALE, scaling, 1), MM_OK);
    EXPECT_EQ(scaling[1], 0x20000);
    EXPECT_EQ(m, (MMMatrix2D { 0x20000, 0, 0, 0x20000, 0xA0000, 0 }));
}

TEST(Matrix, ComposeMatchesTheDirectMembers)
{
    const struct {
        const char *what;
        int type;
        std::vector<MMFixed> values;
        std::function<void(MMMatrix2D &)> direct;
    } cases[] = {
        { "translate", MMMatrix2D::TRANSLATE, { 0x18000, -0x20000 }, [](MMMatrix2D &m) { m.translate(0x18000, -0x20000); } },
        { "scale", MMMatrix2D::SCALE, { 0x18000, -0x20000 }, [](MMMatrix2D &m) { m.scale(0x18000, -0x20000); } },
        { "rotate", MMMatrix2D::ROTATE, { 30 * kDeg }, [](MMMatrix2D &m) { m.rotate(30 * kDeg); } },
        { "rotate about a centre", MMMatrix2D::ROTATE, { 30 * kDeg, 0x40000, -0x20000 },
          [](MMMatrix2D &m) { m.rotateCenter(30 * kDeg, 0x40000, -0x20000); } },
        { "skewX", MMMatrix2D::SKEW_X, { 20 * kDeg }, [](MMMatrix2D &m) { m.skewX(20 * kDeg); } },
        { "skewY", MMMatrix2D::SKEW_Y, { 20 * kDeg }, [](MMMatrix2D &m) { m.skewY(20 * kDeg); } },
        { "matrix", MMMatrix2D::MATRIX, { kOne, 2, 3, 0x20000, 5, 6 },
          [](MMMatrix2D &m) { m *= MMMatrix2D { kOne, 2, 3, 0x20000, 5, 6 }; } },
    };
    for (const auto &c : cases) {
        MMMatrix2D composed = kSample;
        MMMatrix2D direct = kSample;
        std::vector<MMFixed> values = c.values;
        EXPECT_EQ(composed.compose(c.type, values.data(), (unsigned)values.size()), MM_OK) << c.what;
        c.direct(direct);
        EXPECT_EQ(composed, direct) << c.what;
    }
}

TEST(Matrix, ComposeRefusesWrongValueCounts)
{
    const struct {
        const char *what;
        int type;
        std::vector<MMFixed> values;
        int expected;
    } cases[] = {
        { "no values", MMMatrix2D::TRANSLATE, {}, MM_BAD_TRANSFORM },
        { "no values, unknown kind", 9, {}, MM_BAD_TRANSFORM },
        { "translate with three", MMMatrix2D::TRANSLATE, { 1, 2, 3 }, MM_BAD_TRANSFORM },
        { "scale with a zero x", MMMatrix2D::SCALE, { 0, kOne }, MM_BAD_TRANSFORM },
        { "scale with a zero y", MMMatrix2D::SCALE, { kOne, 0 }, MM_BAD_TRANSFORM },
        { "scale with three", MMMatrix2D::SCALE, { kOne, kOne, kOne }, MM_BAD_TRANSFORM },
        { "rotate with two", MMMatrix2D::ROTATE, { kOne, kOne }, MM_BAD_TRANSFORM },
        { "rotate with four", MMMatrix2D::ROTATE, { kOne, kOne, kOne, kOne }, MM_BAD_TRANSFORM },
        { "skewX with two", MMMatrix2D::SKEW_X, { kOne, kOne }, MM_BAD_TRANSFORM },
        { "skewY with two", MMMatrix2D::SKEW_Y, { kOne, kOne }, MM_BAD_TRANSFORM },
        { "matrix with five", MMMatrix2D::MATRIX, { 1, 2, 3, 4, 5 }, MM_BAD_TRANSFORM },
        { "matrix with seven", MMMatrix2D::MATRIX, { 1, 2, 3, 4, 5, 6, 7 }, MM_BAD_TRANSFORM },
        { "an unknown kind changes nothing", 6, { kOne }, MM_OK },
        { "a negative kind changes nothing", -1, { kOne }, MM_OK },
    };
    for (const auto &c : cases) {
        MMMatrix2D m = kSample;
        std::vector<MMFixed> values = c.values;
        values.resize(values.size() + 1); // room for the completed second value
        EXPECT_EQ(m.compose(c.type, values.data(), (unsigned)c.values.size()), c.expected) << c.what;
        EXPECT_EQ(m, kSample) << c.what;
    }
    MMMatrix2D m = kSample;
    EXPECT_EQ(m.compose(MMMatrix2D::TRANSLATE, nullptr, 2), MM_BAD_TRANSFORM);
    EXPECT_EQ(m, kSample);
}

TEST(Matrix, TransformMapsPointsInPlaceOrApart)
{
    const MMMatrix2D m = { 0x20000, 0, kOne, 0x30000, kOne, kOne };
    MMPoint2D points[3] = { { kOne, kOne }, { 0, 0 }, { -0x20000, 0x8000 } };
    const MMPoint2D expected[3] = { { 0x40000, 0x40000 }, { kOne, kOne }, { -0x28000, 0x28000 } };
    MMPoint2D apart[3] = {};
    m.transform(points, apart, 3);
    m.transform(points, points, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(apart[i].x, expected[i].x) << i;
        EXPECT_EQ(apart[i].y, expected[i].y) << i;
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }
    MMPoint2D untouched = { 7, 9 };
    m.transform(points, &untouched, 0);
    EXPECT_EQ(untouched.x, 7);
    EXPECT_EQ(untouched.y, 9);
}

TEST(Matrix, MulAcceptsItselfAsAnOperand)
{
    std::mt19937 rng(401);
    for (int i = 0; i < 100; ++i) {
        const MMMatrix2D m1 = randomMatrix(rng, 0x40000);
        const MMMatrix2D m2 = randomMatrix(rng, 0x40000);
        MMMatrix2D expected = {};
        expected.mul(m1, m2);
        MMMatrix2D first = m1;
        first.mul(first, m2);
        EXPECT_EQ(first, expected);
        MMMatrix2D second = m2;
        second.mul(m1, second);
        EXPECT_EQ(second, expected);
        MMMatrix2D squared = m1;
        squared *= squared;
        MMMatrix2D squaredApart = {};
        squaredApart.mul(m1, m1);
        EXPECT_EQ(squared, squaredApart);
    }
}

// The entry-by-entry product m2 x m1 as the format defines it, every entry
// two products and the offset, whatever the operands are.
MMMatrix2D definedProduct(const MMMatrix2D &m1, const MMMatrix2D &m2)
{
    const auto row = [](MMFixed p, MMFixed x, MMFixed q, MMFixed y, MMFixed k) {
        return fixAdd(fixAdd(fixMul(p, x), fixMul(q, y)), k);
    };
    return MMMatrix2D{row(m2.a, m1.a, m2.c, m1.b, 0),    row(m2.b, m1.a, m2.d, m1.b, 0),
                      row(m2.a, m1.c, m2.c, m1.d, 0),    row(m2.b, m1.c, m2.d, m1.d, 0),
                      row(m2.a, m1.e, m2.c, m1.f, m2.e), row(m2.b, m1.e, m2.d, m1.f, m2.f)};
}

TEST(Matrix, MovesAfterAnyMatrixKeepTheDefinedProduct)
{
    // Extreme entries (the most negative one, wrapping offsets) and ordinary
    // ones, first with a second operand that only moves, then with second
    // operands one entry away from moving only.
    const MMFixed entries[] = {0, 1, -1, kOne, -kOne, 0x7FFFFFFF, INT32_MIN, 0x12345, -0x6789A, 0x40000000};
    std::mt19937 rng(403);
    for (int i = 0; i < 400; ++i) {
        std::uniform_int_distribution<size_t> pick(0, sizeof entries / sizeof entries[0] - 1);
        const MMMatrix2D m1 = {entries[pick(rng)], entries[pick(rng)], entries[pick(rng)],
                               entries[pick(rng)], entries[pick(rng)], entries[pick(rng)]};
        MMMatrix2D m2 = {kOne, 0, 0, kOne, entries[pick(rng)], entries[pick(rng)]};
        MMMatrix2D got = {};
        got.mul(m1, m2);
        EXPECT_EQ(got, definedProduct(m1, m2)) << "a move after " << ::testing::PrintToString(m1);
        MMMatrix2D inPlace = m1;
        inPlace.mul(inPlace, m2);
        EXPECT_EQ(inPlace, definedProduct(m1, m2));
        // One linear entry off the identity takes the general way.
        MMFixed *linear[] = {&m2.a, &m2.b, &m2.c, &m2.d};
        *linear[i % 4] = entries[pick(rng)];
        got.mul(m1, m2);
        EXPECT_EQ(got, definedProduct(m1, m2)) << "after " << ::testing::PrintToString(m1);
    }
}

TEST(Matrix, MovesMapPointsAsTheDefinedProductDoes)
{
    // Points with extreme coordinates through matrices that only move, and
    // through matrices one linear entry away from that, in place and apart.
    const MMFixed entries[] = {0, 1, -1, kOne, -kOne, 0x7FFFFFFF, INT32_MIN, 0x12345, -0x6789A, 0x40000000};
    std::mt19937 rng(404);
    std::uniform_int_distribution<size_t> pick(0, sizeof entries / sizeof entries[0] - 1);
    for (int i = 0; i < 200; ++i) {
        MMMatrix2D m = {kOne, 0, 0, kOne, entries[pick(rng)], entries[pick(rng)]};
        if (i % 2) {
            MMFixed *linear[] = {&m.a, &m.b, &m.c, &m.d};
            *linear[(i / 2) % 4] = entries[pick(rng)];
        }
        MMPoint2D points[5];
        for (MMPoint2D &p : points)
            p = MMPoint2D{entries[pick(rng)], entries[pick(rng)]};
        MMPoint2D apart[5] = {};
        m.transform(points, apart, 5);
        for (int k = 0; k < 5; ++k) {
            const MMFixed x = fixAdd(fixAdd(fixMul(m.a, points[k].x), fixMul(m.c, points[k].y)), m.e);
            const MMFixed y = fixAdd(fixAdd(fixMul(m.b, points[k].x), fixMul(m.d, points[k].y)), m.f);
            EXPECT_EQ(apart[k].x, x) << ::testing::PrintToString(m) << " point " << k;
            EXPECT_EQ(apart[k].y, y) << ::testing::PrintToString(m) << " point " << k;
        }
        m.transform(points, points, 5);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(points[k].x, apart[k].x);
            EXPECT_EQ(points[k].y, apart[k].y);
        }
    }
}

TEST(Matrix, ProductsFollowDoublesRandomly)
{
    std::mt19937 rng(402);
    for (int i = 0; i < 2000; ++i) {
        const MMMatrix2D m = randomMatrix(rng, 0x80000);
        const MMMatrix2D n = randomMatrix(rng, 0x80000);
        MMMatrix2D got = m;
        got *= n;
        // Each entry sums two products, each up to two units below the truth
        // (truncation and the dropped low bit).
        expectNear(got, product(toReal(n), toReal(m)), 4.0 / 65536.0, "m *= n");
    }
}

TEST(Matrix, RotationsFollowDoublesRandomly)
{
    std::mt19937 rng(403);
    std::uniform_int_distribution<MMFixed> angles(-720 * kDeg, 720 * kDeg);
    for (int i = 0; i < 2000; ++i) {
        const MMMatrix2D m = randomMatrix(rng, 0x40000);
        const MMFixed angle = angles(rng);
        const double radians = angle / 65536.0 * M_PI / 180.0;
        const Real rotation = { std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0 };
        MMMatrix2D got = m;
        got.rotate(angle);
        // The table sine is within 32 units; entries of up to 4.0 multiply that.
        expectNear(got, product(rotation, toReal(m)), 8 * 40.0 / 65536.0, "rotate");

        const MMFixed cx = (MMFixed)(rng() % 0x100000) - 0x80000;
        const MMFixed cy = (MMFixed)(rng() % 0x100000) - 0x80000;
        MMMatrix2D about = MMMatrix2D::identity();
        about.rotateCenter(angle, cx, cy);
        const MMPoint2D centre = { cx, cy };
        MMPoint2D mapped = {};
        about.transform(&centre, &mapped, 1);
        EXPECT_NEAR(mapped.x, cx, 64);
        EXPECT_NEAR(mapped.y, cy, 64);
    }
}

TEST(Matrix, InverseUndoesTheMatrixRandomly)
{
    std::mt19937 rng(404);
    for (int i = 0; i < 2000; ++i) {
        const MMMatrix2D m = randomMatrix(rng, 0x40000);
        const Real r = toReal(m);
        const double determinant = r.a * r.d - r.b * r.c;
        if (std::fabs(determinant) < 0.5)
            continue; // ill-conditioned: the 16.16 inverse is coarse
        MMMatrix2D inverse = m;
        inverse.invert();
        const Real expected = { r.d / determinant, -r.b / determinant, -r.c / determinant, r.a / determinant,
                                (r.c * r.f - r.d * r.e) / determinant, (r.b * r.e - r.a * r.f) / determinant };
        expectNear(inverse, expected, 0.002 + 0.001 * std::fabs(1.0 / determinant), "invert");
    }
}

TEST(Matrix, SingularAndExtremeMatricesInvertToZeroEntries)
{
    // Rank one: every reduced determinant is 0.
    MMMatrix2D singular = { kOne, 0x20000, 0x20000, 0x40000, 0x10000, 0 };
    singular.invert();
    EXPECT_EQ(singular.a, 0);
    EXPECT_EQ(singular.d, 0);
    // A partial quotient beyond 32 bits gives a zero entry instead of garbage.
    MMMatrix2D extreme = { 1, 0x7FFFFFFF, 0x7FFFFFFF, 1, 0, 0 };
    extreme.invert();
    EXPECT_EQ(extreme.a, 0);
    EXPECT_EQ(extreme.d, 0);
}

TEST(Matrix, DegenerateSkewsLeaveTheOtherRowAlone)
{
    // Near 90 and 270 degrees the tangent leaves 16.16; the skewed entries are
    // not meaningful, but the untouched row stays and nothing overflows unsafely.
    const MMFixed angles[] = { 90 * kDeg, 90 * kDeg - 0x8000, 91 * kDeg, 270 * kDeg, 269 * kDeg + 0x8000 };
    for (MMFixed angle : angles) {
        MMMatrix2D x = kSample;
        x.skewX(angle);
        EXPECT_EQ(x.b, kSample.b);
        EXPECT_EQ(x.f, kSample.f);
        MMMatrix2D y = kSample;
        y.skewY(angle);
        EXPECT_EQ(y.c, kSample.c);
        EXPECT_EQ(y.e, kSample.e);
    }
}
