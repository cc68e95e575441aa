// The text layout library over ICU, with a font whose glyphs are all 10
// units wide and 12 high: bidi classes, line breaking (word, character and
// none), hard breaks and the empty lines they leave, display order of
// right-to-left text, Arabic shaping, marks folded into their letters, the
// line limit, and that every glyph and style the program made is released.
#include "textlayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const TsFixed kAdvance = 10;
const TsFixed kHeight = 12;

struct Counts {
    int glyphsMade = 0;
    int glyphsReleased = 0;
    int stylesReleased = 0;
    std::vector<uint32_t> shapedCodes;
};
Counts gCounts;

struct Glyph {
    uint32_t code;
};

void releaseGlyph(void *record)
{
    ++gCounts.glyphsReleased;
    delete static_cast<Glyph *>(record);
}
void origin(void *, TsPoint *p) { TsPoint_setCoords(p, 0, 0); }
void advance(void *, TsPoint *p) { TsPoint_setCoords(p, kAdvance, kHeight); }
void box(void *, TsRect *r) { TsRect_setCoords(r, 0, 0, kAdvance, kHeight); }
int32_t zero(void *) { return 0; }
const TsGlyphCallbacks kGlyphs = { releaseGlyph, origin, advance, box, zero };

void releaseStyle(void *) { ++gCounts.stylesReleased; }
int32_t sameSize(void *, TsFixed size, TsFixed *scaled)
{
    *scaled = size;
    return 0;
}
void language(void *, int32_t *a, int32_t *b, int32_t *c) { *a = 0, *b = 9, *c = 0; }
TsGlyph *makeGlyph(void *, uint32_t, uint32_t shaped)
{
    ++gCounts.glyphsMade;
    gCounts.shapedCodes.push_back(shaped);
    return TsGlyph_new(&kGlyphs, new Glyph{ shaped });
}
TsFixed fixedZero(void *) { return 0; }
TsFixed tenPx(void *) { return 0xA0000; }
void scale(void *, TsFixed *x, TsFixed *y) { *x = *y = 0x10000; }
const TsStyleCallbacks kStyle = { releaseStyle, sameSize,  language, makeGlyph, fixedZero, fixedZero, fixedZero,
                                  fixedZero,    fixedZero, tenPx,    tenPx,     scale,     zero };

void *self(void *c) { return c; }
int32_t one(void *) { return 1; }
const TsFontCallbacks kFont = { self, zero, one, zero, zero, sameSize, zero };

// A text with one style and a layout of it.
class Layout
{
public:
    explicit Layout(const std::u16string &text, int32_t wrap = 2)
    {
        gCounts = Counts();
        mControl = TsLayoutControl_new(nullptr, nullptr);
        mText = TsText_new();
        mFont = TsFont_new(&kFont, nullptr);
        TsFontParam param;
        TsFontParam_defaults(&param);
        mStyle = TsFontStyle_new(mFont, &param, &kStyle, nullptr);
        EXPECT_EQ(TsText_insertText(mText, reinterpret_cast<const uint16_t *>(text.data()), (int32_t)text.size(),
                                    TS_INSERT_AT_END, TS_TEXT_END),
                  TS_OK);
        EXPECT_EQ(TsText_setFontStyle(mText, mStyle, 0, TS_TEXT_END), TS_OK);
        TsLayoutOptions *options = TsLayoutOptions_new();
        EXPECT_EQ(TsLayoutOptions_set(options, TS_OPTION_WRAP, wrap), TS_OK);
        mLayout = TsLayout_new(mText, mControl, options);
        TsLayoutOptions_delete(options);
    }
    ~Layout()
    {
        TsLayout_delete(mLayout);
        TsText_delete(mText);
        TsFontStyle_delete(mStyle);
        TsFont_delete(mFont);
        TsLayoutControl_delete(mControl);
    }

    int32_t compose(TsFixed width) { return TsLayout_compose(mLayout, width); }

    // Each line's characters in logical order.
    std::vector<std::u16string> lines()
    {
        std::vector<std::u16string> result;
        TsLineInfo info;
        for (int32_t line = 0; TsLayout_getLineInfo(mLayout, line, &info) == TS_OK; ++line) {
            std::u16string s;
            for (int32_t i = 0; i < info.charCount; ++i)
                s += (char16_t)TsText_getChar(mText, info.firstChar + i);
            result.push_back(s);
        }
        return result;
    }

    // The character indices of line's glyphs in display order.
    std::vector<int32_t> displayOrder(int32_t line)
    {
        std::vector<int32_t> order;
        TsGlyphInfo glyph;
        for (int32_t g = 0; TsLayout_getGlyphInfo(mLayout, line, g, &glyph) == TS_OK; ++g)
            order.push_back(glyph.charIndex);
        return order;
    }

    TsLineInfo lineInfo(int32_t line)
    {
        TsLineInfo info{};
        EXPECT_EQ(TsLayout_getLineInfo(mLayout, line, &info), TS_OK);
        return info;
    }

private:
    TsLayoutControl *mControl;
    TsText *mText;
    TsFont *mFont;
    TsFontStyle *mStyle;
    TsLayout *mLayout;
};

} // namespace

TEST(TextLayoutLibrary, BidiClassesFollowIcusOrderUpToFifteen)
{
    struct Case {
        uint32_t c;
        int32_t expected;
    } cases[] = {
        { 'A', TS_BIDI_L },    { 0x5D0, TS_BIDI_R },   { '1', TS_BIDI_EN },   { '+', TS_BIDI_ES },
        { '$', TS_BIDI_ET },   { 0x660, TS_BIDI_AN },  { ',', TS_BIDI_CS },   { '\n', TS_BIDI_B },
        { '\t', TS_BIDI_S },   { ' ', TS_BIDI_WS },    { '!', TS_BIDI_ON },   { 0x202A, TS_BIDI_LRE },
        { 0x202D, TS_BIDI_LRO }, { 0x627, TS_BIDI_AL }, { 0x202B, TS_BIDI_RLE }, { 0x202E, TS_BIDI_RLO },
        // ICU's classes above fifteen: pop directional format, non-spacing
        // mark, boundary neutral and the isolates set no direction.
        { 0x202C, TS_BIDI_ON }, { 0x301, TS_BIDI_ON },  { 0x200B, TS_BIDI_ON }, { 0x2066, TS_BIDI_ON },
        { 0x2067, TS_BIDI_ON }, { 0x2068, TS_BIDI_ON }, { 0x2069, TS_BIDI_ON },
    };
    for (const Case &c : cases)
        EXPECT_EQ(TsUnicode_getBidiCharType(c.c), c.expected) << std::hex << c.c;
    EXPECT_EQ(TS_BIDI_RTL_CLASSES, (1 << TS_BIDI_R) | (1 << TS_BIDI_AN) | (1 << TS_BIDI_AL) | (1 << TS_BIDI_RLE) |
                                       (1 << TS_BIDI_RLO));
    EXPECT_EQ(TS_BIDI_LTR_CLASSES, (1 << TS_BIDI_L) | (1 << TS_BIDI_LRE) | (1 << TS_BIDI_LRO));
}

TEST(TextLayoutLibrary, LinesBreakAtOpportunitiesAndHardBreaks)
{
    struct Case {
        std::u16string text;
        TsFixed width;
        int32_t wrap;
        std::vector<std::u16string> lines;
    } cases[] = {
        { u"hello world foo", 60, 2, { u"hello ", u"world ", u"foo" } },
        { u"hello world foo", 120, 2, { u"hello world ", u"foo" } },
        { u"hello world foo", 0, 2, { u"hello world foo" } },
        { u"hello world foo", 60, 0, { u"hello world foo" } },
        { u"hello world", 40, 1, { u"hell", u"o wo", u"rld" } },
        // A word wider than the line breaks between characters, never
        // between a letter and its mark.
        { u"abcdefgh", 30, 2, { u"abc", u"def", u"gh" } },
        { u"ab\u0301cd", 20, 2, { u"a", u"b\u0301", u"cd" } },
        { u"a\nb", 1000, 2, { u"a\n", u"b" } },
        { u"a\r\nb\rc", 1000, 2, { u"a\r\n", u"b\r", u"c" } },
        { u"a\n", 1000, 2, { u"a\n", u"" } },
        { u"\n\n", 1000, 2, { u"\n", u"\n", u"" } },
        { u"", 1000, 2, { u"" } },
        { u"x", 1, 2, { u"x" } },
    };
    for (const Case &c : cases) {
        Layout layout(c.text, c.wrap);
        EXPECT_EQ(layout.compose(c.width), (int32_t)c.lines.size()) << "case " << (&c - cases);
        EXPECT_EQ(layout.lines(), c.lines) << "case " << (&c - cases);
    }
}

TEST(TextLayoutLibrary, RightToLeftRunsAreReversedForDisplay)
{
    {
        Layout layout(u"abc \u05D0\u05D1\u05D2");
        ASSERT_EQ(layout.compose(1000), 1);
        EXPECT_EQ(layout.displayOrder(0), (std::vector<int32_t>{ 0, 1, 2, 3, 6, 5, 4 }));
    }
    {
        // A right-to-left paragraph puts its left-to-right word on the left.
        Layout layout(u"\u05D0\u05D1\u05D2 abc");
        ASSERT_EQ(layout.compose(1000), 1);
        EXPECT_EQ(layout.displayOrder(0), (std::vector<int32_t>{ 4, 5, 6, 3, 2, 1, 0 }));
    }
    {
        // Each line is ordered on its own, in its paragraph's direction.
        Layout layout(u"\u05D0\u05D1 \u05D2\u05D3");
        ASSERT_EQ(layout.compose(30), 2);
        EXPECT_EQ(layout.displayOrder(0), (std::vector<int32_t>{ 2, 1, 0 }));
        EXPECT_EQ(layout.displayOrder(1), (std::vector<int32_t>{ 4, 3 }));
    }
}

TEST(TextLayoutLibrary, ArabicLettersAreShapedBeforeTheirGlyphsAreMade)
{
    Layout layout(u"\u0643\u062A\u0628 a");
    ASSERT_EQ(layout.compose(1000), 1);
    EXPECT_EQ(gCounts.shapedCodes, (std::vector<uint32_t>{ 0xFEDB, 0xFE98, 0xFE90, ' ', 'a' }));
    TsGlyphInfo glyph;
    // Right-to-left paragraph: the Latin letter stands leftmost.
    ASSERT_EQ(TsLayout_getGlyphInfo(nullptr, 0, 0, &glyph), TS_ERR_ABSENT);
    EXPECT_EQ(layout.displayOrder(0), (std::vector<int32_t>{ 4, 3, 2, 1, 0 }));
}

TEST(TextLayoutLibrary, ToneMarksFoldIntoTheLetterBeforeThem)
{
    struct Case {
        std::u16string text;
        int32_t glyphs;
    } cases[] = {
        { u"a\u0341b", 2 },
        { u"a\u0303\u0309", 2 },      // the second mark follows a mark: not folded
        { u"\u0341a", 2 },            // nothing before it
        { u"e\u0301\u0341", 3 },
        { u"\n\u0323", 2 },            // a line feed is no letter
        { u"a\u0301", 2 },            // not a folding mark
    };
    for (const Case &c : cases) {
        Layout layout(c.text);
        ASSERT_GE(layout.compose(1000), 1);
        int32_t glyphs = 0;
        for (int32_t line = 0; line < (int32_t)layout.lines().size(); ++line)
            glyphs += layout.lineInfo(line).glyphCount;
        EXPECT_EQ(glyphs, c.glyphs) << "case " << (&c - cases);
    }
}

TEST(TextLayoutLibrary, LinesStopAtTheLimitAndTheLastTakesTheRest)
{
    std::u16string text;
    for (int i = 0; i < 70000; ++i)
        text += u"a ";
    Layout layout(text);
    ASSERT_EQ(layout.compose(1), TS_MAX_LINES);
    const TsLineInfo last = layout.lineInfo(TS_MAX_LINES - 1);
    EXPECT_EQ(last.firstChar + last.charCount, (int32_t)text.size());
    EXPECT_EQ(layout.lineInfo(0).charCount, 2);
}

TEST(TextLayoutLibrary, EveryGlyphAndStyleMadeIsReleased)
{
    {
        Layout layout(u"one two\nthree \u05D0\u05D1");
        ASSERT_EQ(layout.compose(40), 4);
        ASSERT_EQ(layout.compose(1000), 2);
        EXPECT_EQ(gCounts.glyphsMade, 2 * 16);
        EXPECT_EQ(gCounts.glyphsReleased, gCounts.glyphsMade);
    }
    EXPECT_EQ(gCounts.stylesReleased, 1);
    // A style that cannot be made still releases its context.
    gCounts = Counts();
    EXPECT_EQ(TsFontStyle_new(nullptr, nullptr, &kStyle, nullptr), nullptr);
    EXPECT_EQ(gCounts.stylesReleased, 1);
}

TEST(TextLayoutLibrary, OnlyAppendingToTheEndIsSupported)
{
    TsText *text = TsText_new();
    const uint16_t chars[] = { 'a', 'b' };
    EXPECT_EQ(TsText_insertText(text, chars, 2, 0, TS_TEXT_END), TS_ERR_BAD_ARGUMENT);
    EXPECT_EQ(TsText_insertText(text, chars, -1, TS_INSERT_AT_END, TS_TEXT_END), TS_ERR_BAD_ARGUMENT);
    EXPECT_EQ(TsText_insertText(text, chars, 2, TS_INSERT_AT_END, TS_TEXT_END), TS_OK);
    EXPECT_EQ(TsText_length(text), 2);
    EXPECT_EQ(TsText_getChar(text, 1), 'b');
    EXPECT_EQ(TsText_getChar(text, 2), 0);
    TsText_delete(text);
}
