// Text in the installed font its font-family names: the first installed
// family of the list, the default DejaVu Sans otherwise, inherited like any
// font property, per tspan, and behind the document's own SVG fonts. Noto
// Sans comes from fonts-noto-core, DejaVu from fonts-dejavu-core (both in
// scripts/packages.txt).
#include "text_support.h"

#include "graphics2d/text/mmtextlayout.h"

#include <gtest/gtest.h>

#include <string>

using TIRN::MMS::Text;
using vesktest::Ink;
using vesktest::inkOf;
using vesktest::Scene;
using vesktest::textDocument;

namespace {

// A text with id 't' drawn alone: its layout width and its ink.
struct Measured {
    double width = 0;
    Ink ink;
};

Measured measure(const std::string &body)
{
    Scene scene(300, 100);
    EXPECT_EQ(0, scene.load(textDocument(body, 300, 100)));
    EXPECT_EQ(0, scene.drawAll());
    Measured m;
    TIRN::MMS::TextState *state = Text::stateOf(scene.byId("t"));
    if (state && state->layout && state->layout->getLine(1))
        m.width = state->layout->getLine(1)->width / 65536.0;
    m.ink = inkOf(scene);
    return m;
}

std::string text(const std::string &attributes, const std::string &content = "Hamburgefonstiv")
{
    return "<text id='t' x='10' y='50' font-size='20' " + attributes + ">" + content + "</text>";
}

bool sameInk(const Ink &a, const Ink &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

} // namespace

TEST(FontFamily, TheFirstInstalledFamilyOfTheListDrawsElseDejaVuSans)
{
    const Measured dejaVu = measure(text(""));
    const Measured noto = measure(text("font-family='Noto Sans'"));
    ASSERT_GT(dejaVu.width, 0);
    EXPECT_GT(dejaVu.width - noto.width, 5) << "Noto Sans is narrower than DejaVu Sans";
    EXPECT_FALSE(sameInk(dejaVu.ink, noto.ink));

    struct Case {
        const char *family;
        bool drawsInNoto;
    } cases[] = {
        {"font-family='Unknown Family'", false},
        {"font-family='sans-serif'", false},
        {"font-family=\"'Mplus 1p'\"", false},
        {"font-family='Unknown Family, Noto Sans'", true},
        {"font-family=\"Unknown, 'Noto Sans', DejaVu Serif\"", true},
        {"font-family='sans-serif, noto sans'", true},
        {"font-family='DejaVu Sans, Noto Sans'", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        const Measured m = measure(text(c.family));
        const Measured &expected = c.drawsInNoto ? noto : dejaVu;
        EXPECT_EQ(m.width, expected.width);
        EXPECT_TRUE(sameInk(m.ink, expected.ink));
    }
}

TEST(FontFamily, TheFamilyIsInheritedAndTspansChooseTheirOwn)
{
    const Measured noto = measure(text("font-family='Noto Sans'"));
    const Measured inherited = measure("<g font-family='Noto Sans'>" + text("") + "</g>");
    EXPECT_EQ(inherited.width, noto.width);
    EXPECT_TRUE(sameInk(inherited.ink, noto.ink));
    const Measured back = measure("<g font-family='Noto Sans'>" + text("font-family='Unknown'") + "</g>");
    EXPECT_EQ(back.width, measure(text("")).width) << "a list without an installed family draws in DejaVu Sans";

    // Half the text in each font measures as the sum of its halves.
    const double dejaVuHalf = measure(text("", "Hambu")).width;
    const double notoHalf = measure(text("font-family='Noto Sans'", "rgefo")).width;
    const Measured mixed = measure(text("", "Hambu<tspan font-family='Noto Sans'>rgefo</tspan>"));
    EXPECT_NEAR(mixed.width, dejaVuHalf + notoHalf, 1.0 / 64);
}

TEST(FontFamily, TwoFontsInOneDocumentKeepTheirOwnGlyphs)
{
    // The same characters at the same size: only their font tells the
    // glyphs apart, so one font's cached glyphs must not serve the other.
    const std::string top = "<text id='a' x='10' y='40' font-size='30'>ggg</text>";
    const std::string bottom = "<text id='b' x='10' y='90' font-size='30' font-family='Noto Sans'>ggg</text>";
    for (const bool notoFirst : {false, true}) {
        SCOPED_TRACE(notoFirst ? "Noto Sans first" : "DejaVu Sans first");
        Scene both(300, 100), topAlone(300, 100), bottomAlone(300, 100);
        ASSERT_EQ(0, both.load(textDocument(notoFirst ? bottom + top : top + bottom, 300, 100)));
        ASSERT_EQ(0, topAlone.load(textDocument(top, 300, 100)));
        ASSERT_EQ(0, bottomAlone.load(textDocument(bottom, 300, 100)));
        ASSERT_EQ(0, both.drawAll());
        ASSERT_EQ(0, topAlone.drawAll());
        ASSERT_EQ(0, bottomAlone.drawAll());
        const Ink bothTop = inkOf(both, 0, 0, 300, 50), bothBottom = inkOf(both, 0, 50, 300, 50);
        EXPECT_TRUE(sameInk(bothTop, inkOf(topAlone)));
        EXPECT_TRUE(sameInk(bothBottom, inkOf(bottomAlone)));
        EXPECT_NE(bothTop.width(), bothBottom.width());
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(both.pixel(x, y), (y < 50 ? topAlone : bottomAlone).pixel(x, y)) << x << "," << y;
    }
}

TEST(FontFamily, TheDocumentsSvgFontComesBeforeAnInstalledFamily)
{
    // An SVG font registered as "Noto Sans": every glyph one em wide.
    const std::string font = "<defs><font horiz-adv-x='1000'><font-face font-family='Noto Sans' units-per-em='1000'/>"
                             "<glyph unicode='x' d='M0 0h1000v700h-1000z'/></font></defs>";
    const Measured m = measure(font + text("font-family='Noto Sans'", "xxx"));
    EXPECT_EQ(m.width, 60);
}
