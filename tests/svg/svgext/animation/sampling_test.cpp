// The animated value over an iteration: key times, the entries chosen and
// the interpolator of their kind working together.
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/svgext/animation/distance.h"
#include "svg/namespaces/svgext/animation/sampling.h"

#include <gtest/gtest.h>
#include <math.h>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using TIRN::Graphics2D::MMFixed;

namespace {

MMFixed fx(double v)
{
    return (MMFixed)lround(v * 65536.0);
}

// A value list of words of the given kinds, with its key times.
struct Animation {
    XMLAnimatedValues *values;
    KeyTimeline timeline = {};
    AnimationValueContext context = {};
    Animation(std::vector<uint32_t> kinds, std::vector<uint32_t> words, uint32_t mode, uint32_t duration)
        : values(createAnimatedValues((uint32_t)words.size()))
    {
        for (size_t i = 0; i < words.size(); ++i) {
            values->kinds[i] = (uint8_t)kinds[i % kinds.size()];
            values->values[i] = wordData(words[i]);
        }
        std::vector<uint32_t> cumulative(words.size());
        cumulativeDistances(values, false, cumulative.data());
        EXPECT_EQ(KEYTIMES_OK,
                  timeline.initKeyTimes(mode, values->count, duration, nullptr, nullptr, cumulative.data()));
    }
    ~Animation()
    {
        timeline.release();
        releaseValue(VK_ANIMATION_VALUES, pointerData(values));
    }
    uint32_t at(uint32_t elapsed, bool last = false, uint32_t underlying = 0, uint32_t *kind = nullptr)
    {
        XMLAttrData out = wordData(underlying);
        uint32_t outKind = VK_NUMBER;
        sampleAnimatedValue(&context, &timeline, values, {elapsed, last, false}, &out, &outKind);
        if (kind)
            *kind = outKind;
        return valueWord(out);
    }
};

struct Sample {
    uint32_t elapsed;
    bool last;
    double expected;
};

void expectNumbers(Animation &a, const std::vector<Sample> &samples)
{
    for (const Sample &s : samples)
        EXPECT_NEAR(s.expected, (MMFixed)a.at(s.elapsed, s.last) / 65536.0, 0.001)
            << "at " << s.elapsed << (s.last ? " (last)" : "");
}

TEST(Sampling, NumbersOverAnIteration)
{
    Animation linear({VK_NUMBER}, {0, (uint32_t)fx(100)}, CALC_LINEAR, 1000);
    expectNumbers(linear, {{0, false, 0}, {250, false, 25}, {500, false, 50}, {1000, false, 100},
                           {200, true, 100}});

    Animation discrete({VK_NUMBER}, {0, (uint32_t)fx(100)}, CALC_DISCRETE, 1000);
    expectNumbers(discrete, {{0, false, 0}, {250, false, 0}, {499, false, 0}, {500, false, 100},
                             {999, false, 100}});

    Animation paced({VK_NUMBER}, {0, (uint32_t)fx(10), (uint32_t)fx(30)}, CALC_PACED, 3000);
    expectNumbers(paced, {{500, false, 5}, {1000, false, 10}, {2000, false, 20}, {3000, false, 30}});

    Animation single({VK_NUMBER}, {(uint32_t)fx(7)}, CALC_LINEAR, 1000);
    expectNumbers(single, {{0, false, 7}, {600, false, 7}});
}

TEST(Sampling, AByAnimationAccumulatesOverIterations)
{
    // x = 5 by 10: the list is 5, 15; in the third iteration two by values
    // have accumulated.
    Animation by({VK_NUMBER}, {(uint32_t)fx(5), (uint32_t)fx(15)}, CALC_LINEAR, 1000);
    by.context.flags = ANIM_ACCUMULATE_SUM;
    by.context.completedIterations = 2;
    by.context.accumulateKind = VK_NUMBER;
    by.context.accumulateValue = wordData((uint32_t)fx(10));
    expectNumbers(by, {{0, false, 25}, {500, false, 30}, {0, true, 35}});
}

TEST(Sampling, AdditiveStartsFromTheUnderlyingValue)
{
    Animation width({VK_NUMBER}, {0, (uint32_t)fx(10)}, CALC_LINEAR, 1000);
    width.context.flags = ANIM_ADDITIVE_SUM;
    EXPECT_EQ((uint32_t)fx(50), width.at(0, false, (uint32_t)fx(50)));
    EXPECT_EQ((uint32_t)fx(55), width.at(500, false, (uint32_t)fx(50)));
    EXPECT_EQ((uint32_t)fx(60), width.at(1000, false, (uint32_t)fx(50)));
}

TEST(Sampling, ValuesOfDifferentKindsJump)
{
    // A colour, then a keyword, then a colour: never blended across kinds.
    Animation mixed({VK_PAINT, VK_KEYWORD, VK_PAINT}, {0xFF000000u, 3, 0xFFFFFFFFu}, CALC_LINEAR, 2000);
    uint32_t kind = 0;
    EXPECT_EQ(0xFF000000u, mixed.at(500, false, 0, &kind));
    EXPECT_EQ((uint32_t)VK_PAINT, kind);
    EXPECT_EQ(3u, mixed.at(1500, false, 0, &kind));
    EXPECT_EQ((uint32_t)VK_KEYWORD, kind);
    EXPECT_EQ(0xFFFFFFFFu, mixed.at(2000, false, 0, &kind));
    EXPECT_EQ((uint32_t)VK_PAINT, kind);

    // Colours of one kind blend.
    Animation fade({VK_PAINT}, {0xFF0000FFu, 0xFF00FF00u}, CALC_LINEAR, 1000);
    EXPECT_EQ(0xFF007F7Fu, fade.at(500));
}

TEST(Sampling, AnIndefiniteSimpleDurationHoldsTheFirstValue)
{
    Animation held({VK_NUMBER}, {(uint32_t)fx(1), (uint32_t)fx(2)}, CALC_LINEAR, 1000);
    XMLAttrData out = 0;
    uint32_t kind = 0;
    sampleAnimatedValue(&held.context, &held.timeline, held.values, {700, false, true}, &out, &kind);
    EXPECT_EQ((uint32_t)fx(1), valueWord(out));
}

} // namespace
