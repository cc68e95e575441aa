// Simple and active durations from dur, repeatCount, repeatDur, min and max,
// read from animation elements as the parser leaves them.
#include "load_support.h"

#include "svg/namespaces/core/syntax/valuesyntax.h"
#include "svg/namespaces/svgext/animation/duration.h"

#include <gtest/gtest.h>
#include <string>

using namespace TIRN::MMS;
using namespace vesktest;

namespace {

const uint32_t kIndefinite = IndefiniteDuration;

TEST(Durations, FromTheTimingAttributes)
{
    const struct {
        const char *timing;
        uint32_t active;
        uint32_t simple;
    } cases[] = {
        {"dur=\"2s\"", 2000, 2000},
        {"dur=\"2s\" repeatCount=\"2.5\"", 5000, 2000},
        {"dur=\"2s\" repeatCount=\"2.5\" repeatDur=\"3s\"", 3000, 2000},
        {"dur=\"2s\" repeatCount=\"2.5\" max=\"1s\"", 1000, 1000},
        {"dur=\"2s\" repeatCount=\"2.5\" min=\"4s\" max=\"1s\"", 5000, 2000},
        // Without repeat attributes a larger min stretches the one iteration.
        {"dur=\"2s\" min=\"4s\"", 4000, 4000},
        {"dur=\"2s\" repeatCount=\"1\" min=\"4s\"", 4000, 2000},
        {"dur=\"2s\" min=\"1s\"", 2000, 2000},
        {"dur=\"indefinite\" repeatDur=\"3s\"", 3000, 3000},
        {"repeatDur=\"3s\"", 3000, 3000},
        {"dur=\"2s\" repeatCount=\"indefinite\"", kIndefinite, 2000},
        {"dur=\"2s\" repeatDur=\"indefinite\"", kIndefinite, 2000},
        {"dur=\"2s\" repeatCount=\"indefinite\" max=\"7s\"", 7000, 2000},
        {"", kIndefinite, kIndefinite},
        {"max=\"1s\"", 1000, 1000},
        {"dur=\"500ms\" repeatCount=\"0.5\"", 250, 250},
        // A repeat count that is not above 0 repeats nothing.
        {"dur=\"2s\" repeatCount=\"-3\"", 2000, 2000},
        // Products past 32 bits are indefinite instead of wrapping round.
        {"dur=\"100000s\" repeatCount=\"50\"", kIndefinite, 100000000},
        {"dur=\"100000s\" repeatCount=\"50\" max=\"5s\"", 5000, 5000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.timing);
        Loader loader;
        std::string svg = std::string("<svg><rect id=\"r\"/><animate id=\"a\" xlink:href=\"#r\" "
                                      "attributeName=\"x\" values=\"0;1\" ") +
                          c.timing + "/></svg>";
        ASSERT_EQ(0, loader.load(svg));
        ASSERT_NE(nullptr, loader.byId("a"));
        uint32_t simple = 0;
        EXPECT_EQ(c.active, getActiveDuration(loader.byId("a"), &simple));
        EXPECT_EQ(c.simple, simple);
    }
}

TEST(Durations, AZeroSimpleDurationRepeatsNothing)
{
    DurationAttributes a = {};
    a.dur = {TimingValue::NUMBER, 0};
    a.repeatCount = {TimingValue::NUMBER, 3u << 16};
    uint32_t simple = 1;
    EXPECT_EQ(0u, computeActiveDuration(a, &simple));
    EXPECT_EQ(0u, simple);
    a.repeatCount = {TimingValue::KEYWORD, 0};
    EXPECT_EQ(kIndefinite, computeActiveDuration(a, &simple));
    EXPECT_EQ(0u, simple);
}

} // namespace
