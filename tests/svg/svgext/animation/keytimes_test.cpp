// Key times: where each value falls in an iteration for every calcMode, which
// lists switch an animation off, the segment and fraction of a moment, and
// key splines solved by halving.
#include "test_allocator.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/svgext/animation/distance.h"
#include "svg/namespaces/svgext/animation/keytimes.h"

#include <gtest/gtest.h>
#include <math.h>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using TIRN::Graphics2D::MMFixed;

namespace {

const MMFixed kOne = 0x10000;

// An owned number list of 16.16 values, released with the test.
struct Numbers {
    XMLNumberList *list = nullptr;
    explicit Numbers(std::vector<double> values)
    {
        list = createNumberList((uint32_t)values.size());
        for (size_t i = 0; i < values.size(); ++i)
            list->numbers[i] = (MMFixed)lround(values[i] * 65536.0);
    }
    ~Numbers() { releaseValue(VK_NUMBER_LIST, pointerData(list)); }
};

struct Timeline : KeyTimeline {
    Timeline() : KeyTimeline() {}
    ~Timeline() { release(); }
    std::vector<uint32_t> entries() const { return times ? std::vector<uint32_t>(times, times + valueCount) : std::vector<uint32_t>(); }
};

struct KeyTimesCase {
    const char *what;
    uint32_t mode;
    uint32_t duration;
    std::vector<double> keyTimes; // empty: none given
    uint32_t n;
    std::vector<uint32_t> cumulative; // paced distances
    int status;
    std::vector<uint32_t> expected;
};

TEST(KeyTimes, EachCalcModePlacesTheValues)
{
    const KeyTimesCase cases[] = {
        {"linear spreads evenly", CALC_LINEAR, 1000, {}, 2, {}, KEYTIMES_OK, {0, 1000}},
        {"discrete gives each value an equal share", CALC_DISCRETE, 1000, {}, 2, {}, KEYTIMES_OK, {0, 500}},
        {"discrete with three values", CALC_DISCRETE, 3000, {}, 3, {}, KEYTIMES_OK, {0, 1000, 2000}},
        {"paced follows the distances", CALC_PACED, 3000, {}, 3, {0, 10, 30}, KEYTIMES_OK, {0, 1000, 3000}},
        {"paced ignores given key times", CALC_PACED, 3000, {0, 0.9, 1}, 3, {0, 10, 30}, KEYTIMES_OK,
         {0, 1000, 3000}},
        {"given fractions of the duration", CALC_LINEAR, 2000, {0, 0.25, 1}, 3, {}, KEYTIMES_OK, {0, 500, 2000}},
        {"discrete may end before 1", CALC_DISCRETE, 1000, {0, 0.5}, 2, {}, KEYTIMES_OK, {0, 500}},
        {"a zero duration puts every value at 0", CALC_LINEAR, 0, {}, 3, {}, KEYTIMES_OK, {0, 0, 0}},
        {"an indefinite duration stays within 32 bits", CALC_LINEAR, 0xFFFFFFFFu, {0, 0.5, 1}, 3, {},
         KEYTIMES_OK, {0, 0x7FFFFFFF, 0xFFFFFFFFu}},
        {"one value needs no key times", CALC_LINEAR, 1000, {}, 1, {}, KEYTIMES_OK, {}},
        {"one key time too few", CALC_LINEAR, 1000, {0, 1}, 3, {}, KEYTIMES_INVALID, {}},
        {"not starting at 0", CALC_LINEAR, 1000, {0.1, 1}, 2, {}, KEYTIMES_INVALID, {}},
        {"linear not ending at 1", CALC_LINEAR, 1000, {0, 0.5}, 2, {}, KEYTIMES_INVALID, {}},
        {"going back", CALC_LINEAR, 1000, {0, 0.6, 0.4, 1}, 4, {}, KEYTIMES_INVALID, {}},
        {"beyond 1", CALC_DISCRETE, 1000, {0, 1.5}, 2, {}, KEYTIMES_INVALID, {}},
        {"paced over no distance", CALC_PACED, 1000, {}, 3, {0, 0, 0}, KEYTIMES_INVALID, {}},
        {"spline without key splines", CALC_SPLINE, 1000, {}, 2, {}, KEYTIMES_INVALID, {}},
    };
    for (const KeyTimesCase &c : cases) {
        SCOPED_TRACE(c.what);
        Numbers given(c.keyTimes);
        Timeline timeline;
        int status = timeline.initKeyTimes(c.mode, c.n, c.duration, c.keyTimes.empty() ? nullptr : given.list,
                                           nullptr, c.cumulative.empty() ? nullptr : c.cumulative.data());
        EXPECT_EQ(c.status, status);
        if (status == KEYTIMES_OK) {
            EXPECT_EQ(c.expected, timeline.entries());
        }
        EXPECT_EQ(1u, timeline.currentSegment);
    }
}

TEST(KeyTimes, SplineTimingNeedsOneSplinePerSegment)
{
    Numbers one({0, 0, 1, 1});
    Numbers two({0, 0, 1, 1, 0.5, 0, 0.5, 1});
    Timeline timeline;
    EXPECT_EQ(KEYTIMES_INVALID, timeline.initKeyTimes(CALC_SPLINE, 2, 1000, nullptr, two.list, nullptr));
    EXPECT_EQ(KEYTIMES_INVALID, timeline.initKeyTimes(CALC_SPLINE, 3, 1000, nullptr, one.list, nullptr));
    EXPECT_EQ(KEYTIMES_OK, timeline.initKeyTimes(CALC_SPLINE, 3, 1000, nullptr, two.list, nullptr));
    EXPECT_EQ(KEYTIMES_OK, timeline.initKeyTimes(CALC_SPLINE, 2, 1000, nullptr, one.list, nullptr));
}

TEST(KeyTimes, PacedDistancesOfNumbersColoursAndTransforms)
{
    struct Case {
        const char *what;
        uint32_t kind;
        uint32_t from, to;
        uint32_t distance;
    };
    const Case words[] = {
        {"numbers", VK_NUMBER, 10u << 16, 30u << 16, 20u << 16},
        {"numbers backwards", VK_NUMBER, 30u << 16, 10u << 16, 20u << 16},
        {"numbers across the whole range saturate", VK_NUMBER, 0x80000000u, 0x7FFFFFFFu, 0x7FFFFFFFu},
        {"colours: squared channel differences", VK_PAINT, 0xFF000000u, 0xFF030405u, 9 + 16 + 25},
        {"colours ignore alpha", VK_PAINT, 0x00102030u, 0xFF102030u, 0},
        {"keywords have none", VK_KEYWORD, 1, 7, 0},
    };
    for (const Case &c : words) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.distance, computeDistance(c.kind, wordData(c.from), wordData(c.to), false));
    }

    Numbers origin({0, 0}), corner({3, 4}), single({7}), triple({1, 2, 3}), triple2({4, 2, 3});
    auto list = [](const Numbers &n) { return pointerData(n.list); };
    EXPECT_NEAR(5 << 16, (int)computeDistance(VK_NUMBER_LIST, list(origin), list(corner), true), 4);
    EXPECT_EQ(3u << 16, computeDistance(VK_NUMBER_LIST, list(origin), list(corner), false));
    EXPECT_EQ(7u << 16, computeDistance(VK_NUMBER_LIST, list(origin), list(single), true));
    EXPECT_EQ(0u, computeDistance(VK_NUMBER_LIST, list(origin), list(single), false));
    EXPECT_EQ(3u << 16, computeDistance(VK_NUMBER_LIST, list(triple), list(triple2), false));
}

TEST(KeyTimes, CumulativeDistancesKeepTheirProportionsWhenLarge)
{
    XMLAnimatedValues *values = createAnimatedValues(4);
    const uint32_t words[] = {0x80000000u, 0x7FFFFFFFu, 0x80000000u, 0x80010000u};
    for (int i = 0; i < 4; ++i) {
        values->kinds[i] = VK_NUMBER;
        values->values[i] = wordData(words[i]);
    }
    uint32_t cumulative[4];
    cumulativeDistances(values, false, cumulative);
    EXPECT_EQ(0u, cumulative[0]);
    EXPECT_LE(cumulative[3], 0x7FFFFFFFu);
    // Two equal long legs, then one of a single unit.
    EXPECT_NEAR((double)cumulative[1] * 2, (double)cumulative[2], 2.0);
    EXPECT_GT(cumulative[3], cumulative[2]);

    // Values of another kind add no distance.
    values->kinds[2] = VK_KEYWORD;
    cumulativeDistances(values, false, cumulative);
    EXPECT_EQ(cumulative[1], cumulative[2]);
    EXPECT_EQ(cumulative[2], cumulative[3]);
    releaseValue(VK_ANIMATION_VALUES, pointerData(values));
}

TEST(KeyTimes, SegmentAndFractionOfAMoment)
{
    struct Case {
        uint32_t mode;
        uint32_t elapsed;
        uint32_t segment;
        MMFixed fraction;
    };
    Timeline linear, discrete;
    ASSERT_EQ(KEYTIMES_OK, linear.initKeyTimes(CALC_LINEAR, 3, 2000, nullptr, nullptr, nullptr));
    ASSERT_EQ(KEYTIMES_OK, discrete.initKeyTimes(CALC_DISCRETE, 2, 1000, nullptr, nullptr, nullptr));
    const Case cases[] = {
        {CALC_LINEAR, 0, 1, 0},          {CALC_LINEAR, 250, 1, kOne / 4},
        {CALC_LINEAR, 999, 1, 0xFFBE},   {CALC_LINEAR, 1000, 2, 0},
        {CALC_LINEAR, 1500, 2, kOne / 2}, {CALC_LINEAR, 2000, 3, 0},
        {CALC_LINEAR, 5000, 3, 0},       {CALC_DISCRETE, 0, 1, 0},
        {CALC_DISCRETE, 499, 1, 0},      {CALC_DISCRETE, 500, 2, 0},
        {CALC_DISCRETE, 999, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elapsed);
        Timeline &timeline = c.mode == CALC_LINEAR ? linear : discrete;
        MMFixed fraction = -1;
        EXPECT_EQ(c.segment, timeline.getCurrentSegment(c.elapsed, &fraction));
        EXPECT_EQ(c.segment, timeline.currentSegment);
        EXPECT_EQ(c.fraction, fraction);
    }

    // A zero duration never divides: every moment is past the last value.
    Timeline empty;
    ASSERT_EQ(KEYTIMES_OK, empty.initKeyTimes(CALC_LINEAR, 2, 0, nullptr, nullptr, nullptr));
    MMFixed fraction = -1;
    EXPECT_EQ(2u, empty.getCurrentSegment(0, &fraction));
    EXPECT_EQ(0, fraction);
}

// The spline's y at x, solved in floating point for comparison.
double splineReference(double x1, double y1, double x2, double y2, double x)
{
    auto bezier = [](double p1, double p2, double t) {
        double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (bezier(x1, x2, mid) < x ? lo : hi) = mid;
    }
    return bezier(y1, y2, (lo + hi) / 2);
}

TEST(KeySplines, HalvingFollowsTheCurve)
{
    struct Spline {
        const char *what;
        double x1, y1, x2, y2;
    };
    // All rise monotonically, so that y is bounded by the curve's y a little
    // either side of x.
    const Spline splines[] = {
        {"straight: the same as linear", 0, 0, 1, 1},
        {"straight with inner control points", 0.25, 0.25, 0.75, 0.75},
        {"ease in", 0.42, 0, 1, 1},
        {"ease out", 0, 0, 0.58, 1},
        {"steep then flat", 0, 1, 0, 1},
        {"flat then steep", 1, 0, 1, 0},
    };
    for (const Spline &s : splines) {
        SCOPED_TRACE(s.what);
        for (int step = 0; step <= 64; ++step) {
            double x = step / 64.0;
            MMFixed y = KeyTimeline::getSplinePosition((MMFixed)lround(s.x1 * kOne), (MMFixed)lround(s.y1 * kOne),
                                                       (MMFixed)lround(s.x2 * kOne), (MMFixed)lround(s.y2 * kOne),
                                                       (MMFixed)lround(x * kOne));
            // Seventeen halvings leave a piece of the curve a few units
            // of x wide, and every halving rounds toward zero: y must lie
            // within a few units of where the curve is near x.
            double low = splineReference(s.x1, s.y1, s.x2, s.y2, fmax(0, x - 8.0 / kOne)) * kOne;
            double high = splineReference(s.x1, s.y1, s.x2, s.y2, fmin(1, x + 8.0 / kOne)) * kOne;
            EXPECT_GE(y, low - 6) << "x " << x;
            EXPECT_LE(y, high + 6) << "x " << x;
        }
    }
}

TEST(KeySplines, SplineTimingMapsTheFraction)
{
    Numbers easeIn({0.42, 0, 1, 1});
    Timeline timeline;
    ASSERT_EQ(KEYTIMES_OK, timeline.initKeyTimes(CALC_SPLINE, 2, 1000, nullptr, easeIn.list, nullptr));
    MMFixed fraction = 0;
    timeline.getCurrentSegment(500, &fraction);
    EXPECT_NEAR(splineReference(0.42, 0, 1, 1, 0.5) * kOne, fraction, 4);
    EXPECT_LT(fraction, kOne / 2);
}

TEST(KeyTimes, OutOfMemoryIsReported)
{
    vesktest::TestAllocator allocator;
    allocator.failAfter(0);
    Timeline timeline;
    EXPECT_EQ(KEYTIMES_NO_MEMORY, timeline.initKeyTimes(CALC_LINEAR, 2, 1000, nullptr, nullptr, nullptr));
    allocator.allowAll();
    EXPECT_EQ(nullptr, timeline.times);
}

} // namespace
