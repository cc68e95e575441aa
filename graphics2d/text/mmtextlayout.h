/* Multi-line, multi-style text laid out by the text layout library.
 *
 * Each graphics context owns one MMTextLayoutManager, which holds the
 * library's layout control and makes layouts. A layout receives runs of
 * UTF-16 text, each with a copy of the MMStyle it was appended with, is
 * composed for a line width, and then answers per character its position
 * (16.16, relative to the layout's origin: x from the line's start, y the top
 * of its line), its line number (from 1) and its display code (Arabic letters
 * shaped), per line its text in display order, and per character its box.
 * The SVG engine draws the characters itself from those answers.
 *
 * The library measures characters through callbacks into the run's style: a
 * style with an SVG font asks the process-wide SVG glyph width function,
 * every other style the glyph advance function (see setGlyphAdvanceFunction).
 *
 * Appending text drops what an earlier compose found: compose again before
 * asking for positions. Single-threaded, like the context. */
#ifndef GRAPHICS2D_MMTEXTLAYOUT_H
#define GRAPHICS2D_MMTEXTLAYOUT_H

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmvector.h"
#include "graphics2d/strings/mmwstring.h"

#include "textlayout.h"

namespace TIRN {
namespace Graphics2D {

class MMTextLayout;

/* The 16.16 advance of character c in the style of an SVG font. */
typedef MMFixed (*MMSvgGlyphWidthFunction)(const MMStyle *style, MMWChar c);
extern MMSvgGlyphWidthFunction svgGlyphWidthHelperFunction;

/* The 16.16 advance of character c drawn with context's current style. */
typedef MMFixed (*MMGlyphAdvanceFunction)(MMContext2D *context, MMWChar c);

struct MMTextLayoutManager {
    explicit MMTextLayoutManager(MMContext2D *context);
    ~MMTextLayoutManager();
    MMTextLayoutManager(const MMTextLayoutManager &) = delete;
    MMTextLayoutManager &operator=(const MMTextLayoutManager &) = delete;

    /* A new empty layout bound to this manager (null when memory runs out). */
    MMTextLayout *createTextLayout();
    /* Deletes a layout of createTextLayout; null is ignored. */
    void destroyTextLayout(MMTextLayout *layout);

    MMContext2D *context; /* not owned */
    TsLayoutControl *control; /* owned; null when it could not be made */
};

/* One run of text: the style it was appended with and the library's objects
 * made for it. */
struct MMTextRun {
    MMStyle style;
    TsFontStyle *fontStyle;
    TsFont *font;
    TsFontParam fontParam;
    int32_t firstIndex; /* of its first character in the layout's text */
    int32_t length;
};

/* One composed line: its width (the x reached) and height, 16.16. */
struct MMTextLine {
    MMFixed width;
    MMFixed height;
};

class MMTextLayout
{
public:
    explicit MMTextLayout(MMTextLayoutManager *manager);
    ~MMTextLayout();
    MMTextLayout(const MMTextLayout &) = delete;
    MMTextLayout &operator=(const MMTextLayout &) = delete;

    /* Appends text as a run in style (copied). Its white space is normalised
     * (MMParseText, kept when style.preserveSpace is set), except that when
     * the text so far ends in no white space and text starts with some, that
     * first character becomes one space. Answers 0, or 2 without a text
     * object or when a library object or memory cannot be had (no run is
     * then added and the text is unchanged). */
    int appendText(const MMWChar *text, const MMStyle &style);

    /* Appends a line feed to the last run: 0 (also without runs: nothing then
     * happens), or 2 without a text object or memory. */
    int appendLineBreak();

    /* Lays the text out in lines of at most width (16.16; 0 or less: lines
     * end only at line feeds). Answers 0, or 2 when memory or a library
     * object cannot be had (the layout then has no lines). */
    int compose(MMFixed width);

    uint16_t getLineCount() const { return mLineCount; }
    /* Line line (from 1), null beyond the count. */
    const MMTextLine *getLine(uint16_t line) const;

    /* False when the character at index has a right-to-left bidi class; true
     * otherwise and out of range. */
    bool isGlyphPositionLtr(int32_t index) const;
    /* Whether the first strong character of the last compose is
     * left-to-right (or there is none). */
    bool isLtr() const { return mLtr != 0; }

    /* The character buffer: after compose each character's display code,
     * before it a copy of the text; null without text. */
    const MMWChar *getLogicalBuffer();

    /* A new zero-terminated string of line (from 1) in display order with
     * shaped codes, freed by the caller (free); null beyond the count. */
    MMWChar *getLineText(uint16_t line) const;

    /* Per character of the last compose; 0 or null out of range. */
    MMWChar getGlyph(int32_t index) const;
    const MMPoint2D *getGlyphPosition(int32_t index) const;
    uint16_t getGlyphLineNumber(int32_t index) const;

    /* Characters of the text. */
    int32_t getBufferLength() const;

    /* Run i, null out of range; its length, 0 out of range. */
    const MMTextRun *getStyle(int32_t i) const;
    int32_t getStyleLength(int32_t i) const;

    /* The box of the character at index: its position and the extent of its
     * glyph box; in a right-to-left layout both x values are shifted by
     * minus the composed width. Answers 0, or 2 when the layout, the
     * character or box is missing. */
    int getGlyphBBox(int32_t index, MMFixedRegion *box) const;

    /* Installs the SVG-font advance function (process-wide). */
    static void setSvgGlyphWidthHelperFunction(MMSvgGlyphWidthFunction function);

    /* Installs the function that measures characters of styles without an
     * SVG font (process-wide; null restores the default). The default
     * measures the glyph in the context (MMMeasureGlyphAdvance). */
    static void setGlyphAdvanceFunction(MMGlyphAdvanceFunction function);
    static MMGlyphAdvanceFunction glyphAdvanceFunction();

private:
    void dropComposition();
    void releaseRun(MMTextRun *run);
    MMTextRun *newRun(const MMStyle &style, int32_t firstIndex, int32_t length);
    bool allocateComposition(int32_t length);
    void placeLine(int32_t line, MMFixed top);
    int32_t glyphOf(int32_t index, TsGlyphInfo *info) const;
    MMFixed firstRunFontSize() const;

    uint16_t mLineCount = 0;
    MMTextLine *mLines = nullptr;
    MMPoint2D *mPositions = nullptr;
    uint16_t *mLineNumbers = nullptr;
    /* Per character: 1 + the number of its glyph on its line, 0 for none. */
    int32_t *mGlyphNumbers = nullptr;
    uint8_t mLtr = 1;
    TsText *mText = nullptr;
    TsLayout *mLayout = nullptr;
    MMFixed mComposedWidth = 0;
    MMWChar *mBuffer = nullptr;
    MMVector mRuns{};
    MMTextLayoutManager *mManager;
    int32_t mComposedLength = 0; /* characters the composed arrays cover */
};

} // namespace Graphics2D
} // namespace TIRN

#endif
