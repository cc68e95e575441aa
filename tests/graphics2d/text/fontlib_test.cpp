// The shared font engine: one reference per context that found its font,
// none for one that did not (and no engine left behind by it), the line
// each context prints, and the emboldening of each weight class.
#include "graphics2d/text/mmfontlib.h"

#include "capture.h"
#include "text_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TIRN::Graphics2D;

TEST(FontEngine, EachContextTakesOneReferenceAndSaysSo)
{
    vesktest::WithFont font;
    const uint32_t before = MMFontEngineUsers();
    vesktest::CaptureFd out(1);
    {
        MMContext2D first;
        MMContext2D second;
        EXPECT_NE(first.style.fontMetrics, nullptr);
        EXPECT_NE(second.style.fontMetrics, nullptr);
        EXPECT_NE(first.style.fontMetrics, second.style.fontMetrics);
        EXPECT_EQ(first.initFontLib(), 0); // a second init takes nothing more
        EXPECT_EQ(MMFontEngineUsers(), before + 2);
        EXPECT_EQ(first.style.fontMetrics->font.unitsPerEm, 2048);
    }
    EXPECT_EQ(MMFontEngineUsers(), before);
    EXPECT_EQ(out.text().count("SVG::Done font init\n"), 2);
}

// The contexts of a test, given back in tear-down whichever way the test
// ends, so that no later test finds the engine held.
class FontEngineContexts : public ::testing::Test
{
protected:
    void TearDown() override
    {
        withFont.reset();
        noFont.reset();
    }

    std::unique_ptr<MMContext2D> noFont, withFont;
};

TEST_F(FontEngineContexts, AContextWithoutAFontTakesAndGivesBackNothing)
{
    ASSERT_EQ(MMFontEngineUsers(), 0u) << "a context of an earlier test still holds the engine";
    unsetenv("PYM_RES_FONT_PATH");
    vesktest::CaptureFd out(1);
    noFont = std::make_unique<MMContext2D>();
    EXPECT_EQ(noFont->style.fontMetrics, nullptr);
    EXPECT_EQ(MMFontEngine(), nullptr) << "the failed start leaves no engine";
    EXPECT_EQ(MMFontEngineUsers(), 0u);
    // Text without a font draws and measures nothing, and does not fail.
    static const MMWChar text[] = { 'a', 'b', 0 };
    EXPECT_EQ(noFont->getTextWidth(text, 2), 0);
    noFont->drawWrappedText(text);
    noFont->drawText(text, 0, 0);
    EXPECT_EQ(noFont->errors, 0);

    vesktest::WithFont font;
    withFont = std::make_unique<MMContext2D>();
    EXPECT_NE(withFont->style.fontMetrics, nullptr);
    EXPECT_EQ(MMFontEngineUsers(), 1u);
    noFont.reset(); // gives back nothing: withFont keeps the engine
    EXPECT_EQ(MMFontEngineUsers(), 1u);
    ASSERT_NE(MMFontEngine(), nullptr);
    withFont.reset();
    EXPECT_EQ(MMFontEngineUsers(), 0u);
    EXPECT_EQ(MMFontEngine(), nullptr);
    EXPECT_EQ(out.text().count("SVG::Done font init\n"), 1);
}

TEST(FontEngine, EmboldeningFollowsTheWeightClass)
{
    const struct {
        uint32_t fontStyle;
        MMFixed fraction;
    } cases[] = {
        { 0, 1966 },    { 4, 1966 },    { 5, 2556 },         { 6, 3556 },    { 7, 4556 },
        { 8, 5556 },    { 9, 6556 },    { 10, 1966 },        { 15, 1966 },
        { 0x37, 4556 }, // italic bits do not count
        { 0x10, 1966 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(MMEmboldeningOf(c.fontStyle), c.fraction) << "style " << c.fontStyle;
}
