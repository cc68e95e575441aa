/* Composing a layout: measure every character through its style's glyph,
 * break paragraphs into lines greedily at ICU's line-break opportunities
 * (inside a word at grapheme boundaries when the word alone is too wide),
 * and order each line's glyphs for display with ICU's bidi algorithm.
 *
 * Arabic letters are shaped over the whole text first (u_shapeArabic, length
 * kept: a lam-alef ligature leaves a space in the alef's place), so every
 * character keeps one shaped code. A few tone marks are folded into the
 * letter before them, as fonts carry those pairs as one precomposed glyph:
 * they get no glyph of their own, and their line then has fewer glyphs than
 * characters. */
#include "tsinternal.h"

#include <unicode/uchar.h>
#include <unicode/ushape.h>

#include <new>

namespace {

bool isHardBreak(uint16_t c)
{
    return c == 0x0A || c == 0x0D || c == 0x2029;
}

/* Combining tone marks that fold into the letter before them. */
bool isFoldingMark(uint16_t c)
{
    return c == 0x303 || c == 0x309 || c == 0x323 || c == 0x340 || c == 0x341;
}

bool isCombiningDiacritic(uint16_t c)
{
    return c >= 0x300 && c <= 0x36F;
}

bool mayBeRightToLeft(uint16_t c)
{
    if (c < 0x590)
        return false;
    switch (u_charDirection(c)) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE:
        return true;
    default:
        /* Surrogates may pair into right-to-left letters beyond the BMP. */
        return c >= 0xD800 && c <= 0xDFFF;
    }
}

class Composer
{
public:
    Composer(TsLayout &layout, TsFixed width)
        : mLayout(layout), mControl(*layout.control), mChars(reinterpret_cast<const UChar *>(layout.text->chars.data())),
          mCount((int32_t)layout.text->chars.size()), mWidth(width)
    {
    }

    int32_t run()
    {
        mLayout.lines.clear();
        mLayout.glyphs.clear();
        shape();
        measure();
        for (int32_t p = 0; p < mCount;) {
            const int32_t q = paragraphEnd(p);
            breakParagraph(p, q);
            p = q;
        }
        if (mCount == 0 || isHardBreak(mChars[mCount - 1]))
            addLine(mCount, mCount, 0);
        for (TsLine &line : mLayout.lines)
            orderGlyphs(line);
        return (int32_t)mLayout.lines.size();
    }

private:
    void shape()
    {
        mShaped.assign(mChars, mChars + mCount);
        bool arabic = false;
        for (int32_t i = 0; i < mCount && !arabic; ++i)
            arabic = mChars[i] >= 0x600 && mChars[i] <= 0x6FF;
        if (!arabic)
            return;
        UErrorCode error = U_ZERO_ERROR;
        u_shapeArabic(mChars, mCount, mShaped.data(), mCount,
                      U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_FIXED_SPACES_NEAR | U_SHAPE_TEXT_DIRECTION_LOGICAL,
                      &error);
        if (U_FAILURE(error))
            mShaped.assign(mChars, mChars + mCount);
    }

    /* Advances and boxes of every character, from a glyph of its style that
     * lives only while it is asked. */
    void measure()
    {
        mAdvance.assign(mCount, 0);
        mBox.assign(mCount, TsRect{ 0, 0, 0, 0 });
        mFolded.assign(mCount, 0);
        const std::vector<TsStyleRange> &styles = mLayout.text->styles;
        size_t range = 0;
        TsFontStyle *style = nullptr;
        for (int32_t i = 0; i < mCount; ++i) {
            while (range < styles.size() && styles[range].first <= i)
                style = styles[range++].style;
            const uint16_t c = mChars[i];
            mRightToLeft = mRightToLeft || mayBeRightToLeft(c);
            if (isFoldingMark(c) && i > 0 && !isCombiningDiacritic(mChars[i - 1]) && !isHardBreak(mChars[i - 1])) {
                mFolded[i] = 1;
                continue;
            }
            if (!style || !style->callbacks.makeGlyph)
                continue;
            TsGlyph *glyph = style->callbacks.makeGlyph(style->context, c, mShaped[i]);
            if (!glyph)
                continue;
            TsPoint advance{ 0, 0 };
            if (glyph->callbacks.advance)
                glyph->callbacks.advance(glyph->record, &advance);
            if (glyph->callbacks.box)
                glyph->callbacks.box(glyph->record, &mBox[i]);
            mAdvance[i] = advance.x;
            tsReleaseGlyph(glyph);
        }
    }

    /* The end of the paragraph starting at p: after its hard break (a
     * carriage return and line feed count as one). */
    int32_t paragraphEnd(int32_t p) const
    {
        for (int32_t i = p; i < mCount; ++i) {
            if (!isHardBreak(mChars[i]))
                continue;
            if (mChars[i] == 0x0D && i + 1 < mCount && mChars[i + 1] == 0x0A)
                ++i;
            return i + 1;
        }
        return mCount;
    }

    int64_t advanceOf(int32_t first, int32_t end) const
    {
        int64_t sum = 0;
        for (int32_t i = first; i < end; ++i)
            sum += mAdvance[i];
        return sum;
    }

    /* The advance of [first, end) without its trailing white space, which may
     * hang past the line's end. */
    int64_t visibleAdvanceOf(int32_t first, int32_t end) const
    {
        while (end > first && u_isUWhiteSpace(mChars[end - 1]))
            --end;
        return advanceOf(first, end);
    }

    uint8_t paragraphLevel(int32_t p, int32_t q) const
    {
        if (!mRightToLeft)
            return 0;
        return ubidi_getBaseDirection(mChars + p, q - p) == UBIDI_RTL ? 1 : 0;
    }

    void breakParagraph(int32_t p, int32_t q)
    {
        const uint8_t level = paragraphLevel(p, q);
        const int32_t wrap = mLayout.options.values[TS_OPTION_WRAP];
        if (mWidth <= 0 || wrap == 0) {
            addLine(p, q, level);
            return;
        }
        LineBuilder line{ p, 0, level };
        if (wrap == 1) {
            fitClusters(line, p, q);
        } else if (UBreakIterator *breaks = iterator(mControl.lineBreaks, UBRK_LINE, p, q)) {
            for (int32_t s = 0, e = ubrk_next(breaks); e != UBRK_DONE; s = e, e = ubrk_next(breaks))
                fitSegment(line, p + s, p + e);
        } else {
            fitClusters(line, p, q);
        }
        addLine(line.start, q, level);
    }

    struct LineBuilder {
        int32_t start;
        int64_t used; /* advance of the line so far, trailing white space included */
        uint8_t level;
    };

    /* Adds the segment [s, e) (a word and the white space after it) to the
     * line, or starts a new line with it. */
    void fitSegment(LineBuilder &line, int32_t s, int32_t e)
    {
        const int64_t visible = visibleAdvanceOf(s, e);
        if (s > line.start && line.used + visible > mWidth) {
            addLine(line.start, s, line.level);
            line.start = s;
            line.used = 0;
        }
        if (s == line.start && visible > mWidth) {
            fitClusters(line, s, e);
            return;
        }
        line.used += advanceOf(s, e);
    }

    /* Adds [s, e) grapheme by grapheme, starting new lines where one does not
     * fit; a line takes at least one grapheme, white space always fits. */
    void fitClusters(LineBuilder &line, int32_t s, int32_t e)
    {
        UBreakIterator *clusters = iterator(mControl.characterBreaks, UBRK_CHARACTER, s, e);
        int32_t a = 0;
        for (int32_t b = clusters ? ubrk_next(clusters) : (e > s ? 1 : UBRK_DONE); b != UBRK_DONE;
             a = b, b = clusters ? ubrk_next(clusters) : (b < e - s ? b + 1 : UBRK_DONE)) {
            const int64_t width = visibleAdvanceOf(s + a, s + b);
            if (s + a > line.start && width > 0 && line.used + width > mWidth) {
                addLine(line.start, s + a, line.level);
                line.start = s + a;
                line.used = 0;
            }
            line.used += advanceOf(s + a, s + b);
        }
    }

    /* A break iterator of the control set to [p, q), opened on first use;
     * null when ICU cannot give one. */
    UBreakIterator *iterator(UBreakIterator *&slot, UBreakIteratorType type, int32_t p, int32_t q)
    {
        UErrorCode error = U_ZERO_ERROR;
        if (!slot) {
            slot = ubrk_open(type, "", nullptr, 0, &error);
            if (U_FAILURE(error)) {
                slot = nullptr;
                return nullptr;
            }
        }
        ubrk_setText(slot, mChars + p, q - p, &error);
        if (U_FAILURE(error))
            return nullptr;
        ubrk_first(slot);
        return slot;
    }

    /* Lines beyond the limit join the last one. */
    void addLine(int32_t first, int32_t end, uint8_t level)
    {
        if (mLayout.lines.size() >= TS_MAX_LINES) {
            TsLine &last = mLayout.lines.back();
            last.charCount = end - last.firstChar;
            return;
        }
        mLayout.lines.push_back(TsLine{ first, end - first, 0, 0, level });
    }

    void orderGlyphs(TsLine &line)
    {
        line.firstGlyph = (int32_t)mLayout.glyphs.size();
        const int32_t first = line.firstChar, count = line.charCount;
        mOrder.resize(count);
        if (!visualOrder(line)) {
            for (int32_t v = 0; v < count; ++v)
                mOrder[v] = v;
        }
        for (int32_t v = 0; v < count; ++v) {
            const int32_t i = first + mOrder[v];
            if (i < first || i >= first + count || mFolded[i])
                continue;
            mLayout.glyphs.push_back(TsGlyphInfo{ i, mShaped[i], mBox[i] });
        }
        line.glyphCount = (int32_t)mLayout.glyphs.size() - line.firstGlyph;
    }

    /* mOrder[v] = the logical offset in the line shown at visual place v;
     * false when the line needs no reordering or ICU cannot reorder it. */
    bool visualOrder(const TsLine &line)
    {
        if (!mRightToLeft || line.charCount == 0)
            return false;
        UErrorCode error = U_ZERO_ERROR;
        if (!mControl.bidi) {
            mControl.bidi = ubidi_open();
            if (!mControl.bidi)
                return false;
        }
        ubidi_setPara(mControl.bidi, mChars + line.firstChar, line.charCount, line.level, nullptr, &error);
        if (U_FAILURE(error))
            return false;
        ubidi_getVisualMap(mControl.bidi, mOrder.data(), &error);
        return U_SUCCESS(error);
    }

    TsLayout &mLayout;
    TsLayoutControl &mControl;
    const UChar *mChars;
    int32_t mCount;
    TsFixed mWidth;
    bool mRightToLeft = false;
    std::vector<UChar> mShaped;
    std::vector<TsFixed> mAdvance;
    std::vector<TsRect> mBox;
    std::vector<uint8_t> mFolded;
    std::vector<int32_t> mOrder;
};

} // namespace

int32_t TsLayout_compose(TsLayout *layout, TsFixed width)
{
    if (!layout || !layout->text || !layout->control)
        return -1;
    try {
        return Composer(*layout, width).run();
    } catch (const std::bad_alloc &) {
        layout->lines.clear();
        layout->glyphs.clear();
        return -1;
    }
}
