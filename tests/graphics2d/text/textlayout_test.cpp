// MMTextLayout over the text layout library: runs joined with one space,
// recomposition, answers out of range, right-to-left Arabic with shaped
// codes and shifted boxes, line heights (empty lines included), and the
// advances that marks do not take.
//
// Characters are measured with a stand-in advance (half the font size:
// 10 pixels at the 20-pixel size used here) unless a test installs its own,
// so that positions do not depend on the font.
#include "graphics2d/text/mmtextlayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const MMFixed kPx = MM_FIX_ONE;
const MMFixed kAdvance = 10 * kPx; // the stand-in at 20 pixels

const MMWChar *w(const char16_t *s)
{
    return reinterpret_cast<const MMWChar *>(s);
}

std::u16string str(const MMWChar *s)
{
    return s ? std::u16string(reinterpret_cast<const char16_t *>(s)) : u"(null)";
}

MMFixed halfTheFontSize(MMContext2D *context, MMWChar)
{
    return context->style.fontSize / 2;
}

class TextLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MMTextLayout::setGlyphAdvanceFunction(halfTheFontSize);
        ASSERT_NE(context.textLayoutManager, nullptr);
        layout = context.textLayoutManager->createTextLayout();
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        context.textLayoutManager->destroyTextLayout(layout);
        MMTextLayout::setGlyphAdvanceFunction(nullptr);
        MMTextLayout::setSvgGlyphWidthHelperFunction(nullptr);
    }

    MMStyle style(MMFixed size = 20 * kPx, bool preserve = false) const
    {
        MMStyle s = context.style;
        s.fontSize = size;
        s.preserveSpace = preserve;
        return s;
    }

    void append(const char16_t *text, MMFixed size = 20 * kPx)
    {
        ASSERT_EQ(layout->appendText(w(text), style(size)), 0);
    }

    std::u16string lineText(uint16_t line)
    {
        MMWChar *text = layout->getLineText(line);
        std::u16string result = str(text);
        free(text);
        return result;
    }

    MMPoint2D position(int32_t index)
    {
        const MMPoint2D *p = layout->getGlyphPosition(index);
        EXPECT_NE(p, nullptr) << index;
        return p ? *p : MMPoint2D{ -1, -1 };
    }

    MMContext2D context;
    MMTextLayout *layout = nullptr;
};

} // namespace

TEST_F(TextLayout, RunsAreJoinedByOneSpace)
{
    struct Case {
        const char16_t *first;
        const char16_t *second;
        bool preserve;
        const char16_t *expected;
    } cases[] = {
        { u"Hello", u" world", false, u"Hello world" },
        { u"Hello ", u" world", false, u"Hello world" },
        { u"Hello", u"\n\t  world", false, u"Hello world" },
        { u"  Hello\n", u" world", false, u"Hello world" },
        { u"Hello", u"  world", true, u"Hello  world" },
        { u"a\tb", u"c", true, u"a bc" },
    };
    for (const Case &c : cases) {
        MMTextLayout *l = context.textLayoutManager->createTextLayout();
        ASSERT_EQ(l->appendText(w(c.first), style()), 0);
        ASSERT_EQ(l->appendText(w(c.second), style(20 * kPx, c.preserve)), 0);
        EXPECT_EQ(str(l->getLogicalBuffer()), c.expected) << "case " << (&c - cases);
        // The second run starts where the first ended and covers the rest.
        EXPECT_EQ(l->getStyle(1)->firstIndex, l->getStyleLength(0));
        EXPECT_EQ(l->getStyleLength(0) + l->getStyleLength(1), l->getBufferLength());
        context.textLayoutManager->destroyTextLayout(l);
    }
}

TEST_F(TextLayout, ComposingAgainAnswersTheNewLayoutOnly)
{
    append(u"aaaa bbbb cccc");
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    EXPECT_EQ(layout->getLineCount(), 1);
    EXPECT_EQ(position(10).x, 10 * kAdvance);

    ASSERT_EQ(layout->compose(100 * kPx), 0);
    ASSERT_EQ(layout->getLineCount(), 2);
    EXPECT_EQ(lineText(1), u"aaaa bbbb ");
    EXPECT_EQ(lineText(2), u"cccc");
    // The space ending the first line takes no advance; the one inside does.
    EXPECT_EQ(layout->getLine(1)->width, 9 * kAdvance);
    EXPECT_EQ(layout->getLine(2)->width, 4 * kAdvance);
    EXPECT_EQ(position(10).x, 0);
    EXPECT_EQ(position(10).y, 20 * kPx);
    EXPECT_EQ(layout->getGlyphLineNumber(9), 1);
    EXPECT_EQ(layout->getGlyphLineNumber(10), 2);
}

TEST_F(TextLayout, AnswersOutOfRangeAreEmpty)
{
    append(u"abc");
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    const int32_t length = layout->getBufferLength();
    ASSERT_EQ(length, 3);
    for (int32_t index : { length, -1, 1 << 30 }) {
        EXPECT_EQ(layout->getGlyph(index), 0);
        EXPECT_EQ(layout->getGlyphPosition(index), nullptr);
        EXPECT_EQ(layout->getGlyphLineNumber(index), 0);
        EXPECT_TRUE(layout->isGlyphPositionLtr(index));
        MMFixedRegion box;
        EXPECT_EQ(layout->getGlyphBBox(index, &box), 2);
    }
    EXPECT_EQ(layout->getLogicalBuffer()[length], 0);
    EXPECT_EQ(layout->getLineText(0), nullptr);
    EXPECT_EQ(layout->getLineText(2), nullptr);
    EXPECT_EQ(layout->getStyle(1), nullptr);
    EXPECT_EQ(layout->getStyleLength(1), 0);
    EXPECT_EQ(layout->getGlyphBBox(0, nullptr), 2);
}

TEST_F(TextLayout, AppendingDropsTheLastComposition)
{
    append(u"abc");
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    append(u"def");
    EXPECT_EQ(layout->getLineCount(), 0);
    EXPECT_EQ(layout->getGlyphPosition(0), nullptr);
    EXPECT_EQ(str(layout->getLogicalBuffer()), u"abcdef");
}

TEST_F(TextLayout, AnArabicWordRunsRightToLeftWithShapedCodes)
{
    // kaf, teh, beh: initial, medial and final forms.
    append(u"\u0643\u062A\u0628");
    const MMFixed width = 200 * kPx;
    ASSERT_EQ(layout->compose(width), 0);
    EXPECT_FALSE(layout->isLtr());
    const MMWChar shaped[] = { 0xFEDB, 0xFE98, 0xFE90 };
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(layout->isGlyphPositionLtr(i));
        EXPECT_EQ(layout->getGlyph(i), shaped[i]);
        // The first letter stands rightmost.
        EXPECT_EQ(position(i).x, (2 - i) * kAdvance);
        MMFixedRegion box;
        ASSERT_EQ(layout->getGlyphBBox(i, &box), 0);
        EXPECT_EQ(box.x1, (2 - i) * kAdvance - width);
        EXPECT_EQ(box.x2, (3 - i) * kAdvance - width);
        EXPECT_EQ(box.y2 - box.y1, 20 * kPx);
    }
    EXPECT_EQ(lineText(1), u"\uFE90\uFE98\uFEDB");
}

TEST_F(TextLayout, MixedTextKeepsItsFirstStrongDirection)
{
    append(u"abc \u05D0\u05D1 def");
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    EXPECT_TRUE(layout->isLtr());
    EXPECT_TRUE(layout->isGlyphPositionLtr(0));
    EXPECT_FALSE(layout->isGlyphPositionLtr(4));
    // The Hebrew pair is reversed in place.
    EXPECT_EQ(lineText(1), u"abc \u05D1\u05D0 def");
    EXPECT_EQ(position(4).x, 5 * kAdvance);
    EXPECT_EQ(position(5).x, 4 * kAdvance);
}

TEST_F(TextLayout, LineHeightsComeFromTheTallestGlyphAndEmptyLinesBorrowIt)
{
    append(u"ab", 12 * kPx);
    append(u"cd", 24 * kPx);
    ASSERT_EQ(layout->appendLineBreak(), 0);
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    ASSERT_EQ(layout->getLineCount(), 2);
    EXPECT_EQ(layout->getLine(1)->height, 24 * kPx);
    // The line after the final line feed has no glyphs.
    EXPECT_EQ(layout->getLine(2)->height, 24 * kPx);
    EXPECT_EQ(layout->getLine(2)->width, 0);
    // The line feed closes the first line and takes no advance there.
    EXPECT_EQ(layout->getLine(1)->width, 2 * 6 * kPx + 2 * 12 * kPx);
    EXPECT_EQ(layout->getStyleLength(1), 3);
}

TEST_F(TextLayout, AnEmptyFirstLineTakesTheFirstRunsSize)
{
    MMTextLayout *withoutRuns = context.textLayoutManager->createTextLayout();
    ASSERT_EQ(withoutRuns->compose(100 * kPx), 0);
    ASSERT_EQ(withoutRuns->getLineCount(), 1);
    EXPECT_EQ(withoutRuns->getLine(1)->height, 0);
    context.textLayoutManager->destroyTextLayout(withoutRuns);

    append(u"  \n ", 18 * kPx); // all white space: normalised away
    EXPECT_EQ(layout->getBufferLength(), 0);
    ASSERT_EQ(layout->compose(100 * kPx), 0);
    ASSERT_EQ(layout->getLineCount(), 1);
    EXPECT_EQ(layout->getLine(1)->height, 18 * kPx);
}

TEST_F(TextLayout, AFoldedToneMarkStandsOnItsLetter)
{
    append(u"a\u0341b");
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    EXPECT_EQ(position(1).x, position(0).x);
    EXPECT_EQ(layout->getGlyphLineNumber(1), 1);
    EXPECT_EQ(layout->getGlyph(1), 0x341);
    EXPECT_EQ(position(2).x, kAdvance);
    EXPECT_EQ(lineText(1), u"a\u0341b");
    MMFixedRegion box;
    EXPECT_EQ(layout->getGlyphBBox(1, &box), 0);
    EXPECT_EQ(box.x1, 0);
}

TEST_F(TextLayout, MarksTakeNoAdvanceWhereTheyAreListed)
{
    struct Case {
        const char16_t *text;
        int32_t advances; // of the stand-in, along the line
    } cases[] = {
        // Thai vowel and tone marks.
        { u"\u0E01\u0E34\u0E01\u0E48", 2 },
        { u"\u0E01\u0E31\u0E01\u0E4E\u0E47", 2 },
        // A tilde after an acute has a glyph of its own; it takes no advance
        // only on a line where another mark was folded into its letter.
        { u"e\u0301\u0303", 3 },
        { u"a\u0341 e\u0301\u0303", 4 },
        // Other combining marks advance like letters.
        { u"e\u0301", 2 },
    };
    for (const Case &c : cases) {
        MMTextLayout *l = context.textLayoutManager->createTextLayout();
        ASSERT_EQ(l->appendText(w(c.text), style()), 0);
        ASSERT_EQ(l->compose(1000 * kPx), 0);
        EXPECT_EQ(l->getLine(1)->width, c.advances * kAdvance) << "case " << (&c - cases);
        context.textLayoutManager->destroyTextLayout(l);
    }
}

TEST_F(TextLayout, AWordWiderThanTheLineIsBrokenBetweenCharacters)
{
    append(u"abcdefgh ij");
    ASSERT_EQ(layout->compose(35 * kPx), 0);
    ASSERT_EQ(layout->getLineCount(), 4);
    EXPECT_EQ(lineText(1), u"abc");
    EXPECT_EQ(lineText(2), u"def");
    EXPECT_EQ(lineText(3), u"gh ");
    EXPECT_EQ(lineText(4), u"ij");
    // Without a width lines end only at line feeds.
    ASSERT_EQ(layout->compose(0), 0);
    EXPECT_EQ(layout->getLineCount(), 1);
}

namespace {

std::vector<MMFixed> gMeasuredSizes;

MMFixed recordingAdvance(MMContext2D *context, MMWChar)
{
    gMeasuredSizes.push_back(context->style.fontSize);
    return 3 * MM_FIX_ONE;
}

MMFixed svgAdvance(const MMStyle *, MMWChar)
{
    return 7 * MM_FIX_ONE;
}

} // namespace

TEST_F(TextLayout, CharactersAreMeasuredInTheirRunsStyle)
{
    gMeasuredSizes.clear();
    MMTextLayout::setGlyphAdvanceFunction(recordingAdvance);
    append(u"a", 12 * kPx);
    append(u"b", 30 * kPx);
    MMStyle svg = style(16 * kPx);
    svg.svgFont = reinterpret_cast<MMSVGFont *>(&svg); // any font: only its presence counts
    MMTextLayout::setSvgGlyphWidthHelperFunction(svgAdvance);
    ASSERT_EQ(layout->appendText(w(u"c"), svg), 0);
    const MMFixed before = context.style.fontSize;
    ASSERT_EQ(layout->compose(1000 * kPx), 0);
    EXPECT_EQ(gMeasuredSizes, (std::vector<MMFixed>{ 12 * kPx, 30 * kPx }));
    EXPECT_EQ(context.style.fontSize, before);
    EXPECT_EQ(position(1).x, 3 * kPx);
    EXPECT_EQ(position(2).x, 6 * kPx);
    EXPECT_EQ(layout->getLine(1)->width, 13 * kPx);
}
