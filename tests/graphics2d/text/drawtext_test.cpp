// Drawing and measuring text as the SVG engine asks for it: anchors,
// decorations and backgrounds of drawText, wrapped text and its underline,
// glyph sizes, the line height against FreeType's face metrics, text boxes,
// and the text layout measuring with the font.
#include "graphics2d/text/mmtextlayout.h"

#include "raster_support.h"
#include "text_support.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <set>

using namespace TIRN::Graphics2D;
using vesktest::fx;
using vesktest::wlen;
using vesktest::ws;

namespace {

const MMFixed kPx = MM_FIX_ONE;
const uint32_t kWhite = 0xFFFFFFFF;

class DrawText : public ::testing::Test
{
protected:
    DrawText() { gc().style.fontSize = 16 * kPx; }

    MMContext2D &gc() { return canvas.gc; }

    // The rows of column x that are not white.
    std::set<int> inkedRows(int x) const
    {
        std::set<int> rows;
        for (int y = 0; y < canvas.height(); ++y)
            if (canvas.at(x, y) != kWhite)
                rows.insert(y);
        return rows;
    }

    // The leftmost and rightmost inked columns, -1 without ink.
    std::pair<int, int> inkedColumns() const
    {
        int first = -1, last = -1;
        for (int x = 0; x < canvas.width(); ++x) {
            for (int y = 0; y < canvas.height(); ++y) {
                if (canvas.at(x, y) != kWhite) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return { first, last };
    }

    vesktest::WithFont font;
    vesktest::Canvas canvas{ 240, 80, kWhite };
};

} // namespace

TEST_F(DrawText, AnchorsEndOrCentreTheTextOnX)
{
    const MMFixed width = gc().getTextWidth(ws(u"Hello"), 5);
    ASSERT_GT(width, 30 * kPx);
    const struct {
        uint8_t anchor;
        MMFixed penAfter;
    } cases[] = {
        { 0, 120 * kPx + width },
        { 1, 120 * kPx + width - width / 2 },
        { 2, 120 * kPx },
    };
    for (const auto &c : cases) {
        gc().style.textAnchor = c.anchor;
        gc().drawText(ws(u"Hello"), 120 * kPx, 40 * kPx);
        EXPECT_EQ(gc().penX, c.penAfter) << "anchor " << (int)c.anchor;
    }
    // Anchored at the end, every glyph lies left of x.
    vesktest::Canvas ended(240, 80, kWhite);
    ended.gc.style.fontSize = 16 * kPx;
    ended.gc.style.textAnchor = 2;
    ended.gc.drawText(ws(u"Hello"), 120 * kPx, 40 * kPx);
    int right = -1;
    for (int x = 0; x < 240; ++x)
        for (int y = 0; y < 80; ++y)
            if (ended.at(x, y) != kWhite)
                right = std::max(right, x);
    EXPECT_GE(right, 116);
    EXPECT_LE(right, 120);
    // Per-character x positions switch the anchor off.
    const MMFixed b = gc().getTextWidth(ws(u"b"), 1);
    MMFixed xs[2] = { 10 * kPx, 30 * kPx };
    gc().style.xList = xs;
    gc().style.xCount = 2;
    gc().drawText(ws(u"ab"), 10 * kPx, 40 * kPx);
    EXPECT_EQ(gc().penX, 30 * kPx + b);
}

// Spaces draw nothing, so that only the decoration is inked. The baseline
// at 40.5 puts the edges of a two-pixel line on pixel boundaries.
TEST_F(DrawText, DecorationsLieWhereTheFontSizeSays)
{
    const struct {
        uint8_t decoration;
        std::set<int> rows;
    } cases[] = {
        { 1, { 42, 43 } }, // 2 px below the baseline
        { 2, { 28, 29 } }, // 12 px above
        { 3, { 36, 37 } }, // 4 px above
    };
    for (const auto &c : cases) {
        vesktest::Canvas line(240, 80, kWhite);
        line.gc.style.fontSize = 16 * kPx;
        line.gc.style.textDecoration = c.decoration;
        line.gc.drawText(ws(u"    "), 20 * kPx, fx(40.5));
        std::set<int> rows;
        for (int y = 0; y < 80; ++y)
            if (line.at(40, y) != kWhite)
                rows.insert(y);
        EXPECT_EQ(rows, c.rows) << "decoration " << (int)c.decoration;
        for (int y : c.rows)
            EXPECT_EQ(line.at(40, y), 0xFF000000u) << "decoration " << (int)c.decoration << " row " << y;
        // From the pen to the end of the text, and a little beyond.
        EXPECT_EQ(line.at(19, *c.rows.begin()), kWhite);
        EXPECT_NE(line.at(20, *c.rows.begin()), kWhite);
        const int end = 20 + (int)(line.gc.getTextWidth(ws(u"    "), 4) >> 16);
        EXPECT_NE(line.at(end - 1, *c.rows.begin()), kWhite);
        EXPECT_EQ(line.at(end + 1, *c.rows.begin()), kWhite);
    }
}

TEST_F(DrawText, ABackgroundSpansTheFirstLineOneFontSizeHigh)
{
    gc().style.textBackground = 1;
    gc().style.textBackgroundColour = 0xFF00FF00;
    gc().style.fillPaint.kind = MM_PAINT_NONE; // the text itself is not drawn
    gc().drawText(ws(u"Hi there"), 20 * kPx, fx(40.5));
    // From baseline - 16 + 2 to baseline + 2: rows 26.5 to 42.5.
    std::set<int> rows = inkedRows(40);
    EXPECT_EQ(*rows.begin(), 27);
    EXPECT_EQ(*rows.rbegin(), 42);
    EXPECT_EQ(canvas.at(40, 30), 0xFF00FF00u);
    const int end = 20 + (int)(gc().getTextWidth(ws(u"Hi there"), 8) >> 16);
    EXPECT_EQ(inkedColumns().first, 20);
    EXPECT_NEAR(inkedColumns().second, end, 1);
}

TEST_F(DrawText, WrappedTextBreaksAtTheViewportWidthWithItsUnderlineAboveTheBaseline)
{
    gc().style.viewport = MMViewportRect{ 10 * kPx, 0, 100 * kPx, 80 * kPx };
    gc().penX = 0;
    gc().penY = fx(20.5);
    gc().drawWrappedText(ws(u"one two three four five"));
    // Three lines of at most 100 pixels from x 10, one font size apart.
    const std::pair<int, int> columns = inkedColumns();
    EXPECT_GE(columns.first, 10);
    EXPECT_LE(columns.second, 110);
    EXPECT_EQ(gc().penY, fx(20.5) + 3 * 16 * kPx);
    EXPECT_EQ(gc().style.lineStart, 0);

    // The underline: what a second drawing with it adds lies at baseline -
    // size/8, two pixels thick: 17.5 to 19.5 under the first line.
    vesktest::Canvas underlined(240, 80, kWhite);
    underlined.gc.style.fontSize = 16 * kPx;
    underlined.gc.style.viewport = gc().style.viewport;
    underlined.gc.style.textDecoration = 1;
    underlined.gc.penY = fx(20.5);
    underlined.gc.drawWrappedText(ws(u"one two three four five"));
    std::set<int> added;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 240; ++x)
            if (underlined.at(x, y) != canvas.at(x, y))
                added.insert(y);
    EXPECT_EQ(added, (std::set<int>{ 18, 19 }));
}

TEST_F(DrawText, GlyphSizesAndTheLineHeight)
{
    MMFixed width = 0, height = -1;
    gc().getGlyphSize(' ', &width, &height);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(width, gc().getTextWidth(ws(u" "), 1));
    EXPECT_GT(width, 0);
    for (char16_t c : { u'\t', u'\n', u'\r' }) {
        MMFixed w = 0, h = -1;
        gc().getGlyphSize(c, &w, &h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, 0);
    }
    gc().getGlyphSize('x', &width, &height);
    EXPECT_EQ(width, gc().getTextWidth(ws(u"x"), 1));
    // DejaVu's x height, 1120 units of 2048, widened by the emboldening of
    // normal weight (1966 / 65536 of the em: 61 units, 30 on each side).
    EXPECT_NEAR(height, 16 * kPx * (1120 + 60) / 2048, 0x10);

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, VESK_DEJAVU_DIR "/DejaVuSans.ttf", 0, &face), 0);
    for (int size : { 8, 12, 16, 23, 48 }) {
        gc().style.fontSize = size * kPx;
        const double scale = (double)size / face->units_per_EM;
        const int expected = (int)std::ceil(face->ascender * scale) - (int)std::floor(face->descender * scale);
        EXPECT_EQ(gc().getLayoutMetricsHeight(), expected * kPx) << size;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(DrawText, TextBoxesAndSizesComeFromNormalisedText)
{
    gc().style.textBoxTop = -12 * kPx;
    gc().style.textBoxBottom = 4 * kPx;
    const MMFixed width = gc().getTextWidth(ws(u"a b"), 3);
    MMFixedRegion box{};
    gc().style.textAnchor = 1;
    gc().getTextBBox(ws(u"  a \n  b"), 50 * kPx, 20 * kPx, &box);
    EXPECT_EQ(box.x1, 50 * kPx - width / 2);
    EXPECT_EQ(box.x2, 50 * kPx + width - width / 2);
    EXPECT_EQ(box.y1, 8 * kPx);
    EXPECT_EQ(box.y2, 24 * kPx);
    EXPECT_EQ(canvas.changedPixels(), 0);

    std::u16string text = u"\t a  \n b";
    MMFixed w = 0, h = 0;
    gc().getTextSize(reinterpret_cast<MMWChar *>(&text[0]), (uint32_t)text.size(), &w, &h);
    EXPECT_EQ(std::u16string(text.c_str()), u"a b");
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, 16 * kPx);

    std::u16string spaces = u" \u00A0a\n b\t\tc";
    std::u16string buffer(spaces.size() + 1, u'#');
    MMContext2D::ParseText(reinterpret_cast<MMWChar *>(&buffer[0]), ws(u"  a\n b\t\tc"), false);
    EXPECT_EQ(std::u16string(buffer.c_str()), u"a b c");
    MMContext2D::ParseText(reinterpret_cast<MMWChar *>(&buffer[0]), ws(u"  a\n b\t\tc"), true);
    EXPECT_EQ(std::u16string(buffer.c_str()), u"  a  b  c");
}

TEST_F(DrawText, TheTextLayoutMeasuresWithTheFont)
{
    MMTextLayout *layout = gc().textLayoutManager->createTextLayout();
    ASSERT_NE(layout, nullptr);
    MMStyle bold = gc().style;
    bold.fontStyle = 8;
    ASSERT_EQ(layout->appendText(ws(u"Wide"), gc().style), 0);
    ASSERT_EQ(layout->appendText(ws(u"Wide"), bold), 0);
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    const MMFixed plain = gc().getTextWidth(ws(u"Wide"), 4);
    EXPECT_EQ(layout->getGlyphPosition(4)->x, plain);
    const MMStyle saved = gc().style;
    gc().style = bold;
    const MMFixed heavy = gc().getTextWidth(ws(u"Wide"), 4);
    gc().style = saved;
    EXPECT_GT(heavy, plain) << "emboldening widens the advance";
    EXPECT_EQ(layout->getLine(1)->width, plain + heavy);
    gc().textLayoutManager->destroyTextLayout(layout);
}
