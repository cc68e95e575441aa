// Uses that multiply: a walk shows at most a bounded number of elements
// through uses, and a long chain of uses stops at a bounded depth, each
// logging one line, with what was drawn before still drawn.
#include "render/render_support.h"

#include "svg/namespaces/core/use/use.h"

#include <gtest/gtest.h>

#include <string>

using vesktest::Scene;

namespace {

const uint32_t Green = 0xFF008000u;

std::string svg(const std::string &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "viewBox=\"0 0 100 100\">" +
           body + "</svg>";
}

// levels groups, each showing the one below twice: 2^levels instances.
std::string doublingUses(int levels)
{
    std::string defs = "<defs><g id='l0'/>";
    for (int i = 1; i <= levels; ++i)
        defs += "<g id='l" + std::to_string(i) + "'><use xlink:href='#l" + std::to_string(i - 1) +
                "'/><use xlink:href='#l" + std::to_string(i - 1) + "'/></g>";
    return defs + "</defs>";
}

// A use showing a use showing ... length uses deep, the last one a green
// rectangle.
std::string chainOfUses(int length)
{
    std::string defs = "<defs>";
    for (int i = 0; i < length; ++i)
        defs += "<use id='c" + std::to_string(i) + "' xlink:href='#c" + std::to_string(i + 1) + "'/>";
    defs += "<rect id='c" + std::to_string(length) + "' width='10' height='10' fill='green'/></defs>";
    return defs + "<use xlink:href='#c0' x='80' y='80'/>";
}

int linesWith(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(UseLimit, DoublingUsesStopAtTheInstanceLimitWithOneLineAndKeepWhatWasDrawn)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect width='20' height='20' fill='green'/>" + doublingUses(30) +
                            "<use xlink:href='#l30'/><rect x='40' width='20' height='20' fill='green'/>")));
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, s.drawAll());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, linesWith(log, "SVG use limit: more elements shown through uses than 100000 in one drawing"))
        << log;
    EXPECT_EQ(1, linesWith(log, "\n"));
    EXPECT_EQ((uint32_t)TIRN::MMS::MaxUseInstances, s.renderer.uses.budget.instantiated);
    // Before the uses and after them, the document is drawn.
    EXPECT_EQ(Green, s.pixel(10, 10));
    EXPECT_EQ(Green, s.pixel(50, 10));
    // The next walk has its own budget, and logs its own line.
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(1, linesWith(testing::internal::GetCapturedStderr(), "SVG use limit"));
}

TEST(UseLimit, UsesWithinTheLimitShowEverythingWithoutALine)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg(doublingUses(10) + "<use xlink:href='#l10'/>" + chainOfUses(200))));
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    // Each level counts the group it shows, two uses and below them.
    EXPECT_EQ(Green, s.pixel(85, 85));
}

TEST(UseLimit, ALongChainStopsAtTheDepthLimitWithOneLine)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect width='20' height='20' fill='green'/>" + chainOfUses(60000))));
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, s.drawAll());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, linesWith(log, "SVG use limit: uses nested deeper than 256 in one drawing")) << log;
    // Every use up to the limit was shown, one element each.
    EXPECT_EQ((uint32_t)TIRN::MMS::MaxUseDepth, s.renderer.uses.budget.instantiated);
    EXPECT_EQ(Green, s.pixel(10, 10));
    EXPECT_EQ(0u, s.pixel(85, 85));
    EXPECT_EQ(0u, s.renderer.uses.stack.count);
}
