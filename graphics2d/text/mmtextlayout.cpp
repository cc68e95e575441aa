/* Runs of styled text, composed into lines by the text layout library. */
#include "graphics2d/text/mmtextlayout.h"

#include "graphics2d/status/mmstatus.h"
#include "graphics2d/text/mmparsetext.h"
#include "graphics2d/text/mmtextcallbacks.h"

#include <stdlib.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const int kFailed = 2;
const int32_t kWrapOption = TS_OPTION_WRAP;
const int32_t kWrapAtWords = 2;
const uint8_t kRunGrowStep = 4;

bool isWhiteSpace(MMWChar c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isArabic(MMWChar c)
{
    return c >= 0x600 && c <= 0x6FF;
}

bool isThaiMark(MMWChar c)
{
    return c == 0xE31 || (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E);
}

/* Combining marks that take no advance on a line where the library folded
 * marks into their letters' glyphs. */
bool isFoldedToneMark(MMWChar c)
{
    return c == 0x303 || c == 0x309 || c == 0x323 || c == 0x340 || c == 0x341;
}

bool hasClass(uint32_t classes, MMWChar c)
{
    return (classes >> TsUnicode_getBidiCharType(c)) & 1;
}

} // namespace

MMTextLayout::MMTextLayout(MMTextLayoutManager *manager) : mText(TsText_new()), mManager(manager)
{
    mRuns.initialize(sizeof(MMTextRun *), kRunGrowStep, 0);
}

MMTextLayout::~MMTextLayout()
{
    dropComposition();
    for (uint16_t i = 0; i < mRuns.count; ++i)
        releaseRun(*(MMTextRun **)mRuns.at(i));
    mRuns.deinitialize();
    TsText_delete(mText);
}

void MMTextLayout::dropComposition()
{
    free(mBuffer);
    free(mPositions);
    free(mLineNumbers);
    free(mGlyphNumbers);
    free(mLines);
    TsLayout_delete(mLayout);
    mBuffer = nullptr;
    mPositions = nullptr;
    mLineNumbers = nullptr;
    mGlyphNumbers = nullptr;
    mLines = nullptr;
    mLayout = nullptr;
    mLineCount = 0;
    mComposedLength = 0;
}

void MMTextLayout::releaseRun(MMTextRun *run)
{
    if (!run)
        return;
    TsFontStyle_delete(run->fontStyle);
    TsFont_delete(run->font);
    free(run);
}

MMTextRun *MMTextLayout::newRun(const MMStyle &style, int32_t firstIndex, int32_t length)
{
    MMTextRun *run = (MMTextRun *)calloc(1, sizeof(MMTextRun));
    if (!run)
        return nullptr;
    run->style = style;
    run->firstIndex = firstIndex;
    run->length = length;
    MMContext2D *context = mManager ? mManager->context : nullptr;
    run->font = TsFont_new(MMTextFontCallbacks(), context);
    TsFontParam_defaults(&run->fontParam);
    run->fontParam.size = style.fontSize;
    MMTextStyleContext *styleContext = (MMTextStyleContext *)malloc(sizeof(MMTextStyleContext));
    if (run->font && styleContext) {
        styleContext->context = context;
        styleContext->run = run;
        run->fontStyle = TsFontStyle_new(run->font, &run->fontParam, MMTextStyleCallbacks(), styleContext);
    } else {
        free(styleContext);
    }
    if (!run->fontStyle) {
        releaseRun(run);
        return nullptr;
    }
    return run;
}

int MMTextLayout::appendText(const MMWChar *text, const MMStyle &style)
{
    if (!mText || !text)
        return kFailed;
    const uint32_t length = MMwsstrlen(text);
    MMWChar *normalised = (MMWChar *)malloc((length + 1) * sizeof(MMWChar));
    if (!normalised)
        return kFailed;
    memcpy(normalised, text, (length + 1) * sizeof(MMWChar));
    const int32_t textLength = TsText_length(mText);
    const bool joinWithSpace = textLength > 0 && !isWhiteSpace(TsText_getChar(mText, textLength - 1)) &&
                               isWhiteSpace(normalised[0]);
    uint32_t normalisedLength;
    if (joinWithSpace) {
        normalised[0] = ' ';
        normalisedLength = 1 + MMParseText(normalised + 1, normalised + 1, style.preserveSpace != 0);
    } else {
        normalisedLength = MMParseText(normalised, normalised, style.preserveSpace != 0);
    }
    MMTextRun *run = newRun(style, textLength, (int32_t)normalisedLength);
    int result = kFailed;
    if (run && mRuns.push(&run) == MM_OK) {
        if (TsText_insertText(mText, normalised, (int32_t)normalisedLength, TS_INSERT_AT_END, TS_TEXT_END) == TS_OK &&
            TsText_setFontStyle(mText, run->fontStyle, run->firstIndex, TS_TEXT_END) == TS_OK) {
            result = 0;
        } else {
            mRuns.pop(nullptr);
        }
    }
    if (result != 0)
        releaseRun(run);
    else
        dropComposition();
    free(normalised);
    return result;
}

int MMTextLayout::appendLineBreak()
{
    if (!mText)
        return kFailed;
    if (mRuns.count == 0)
        return 0;
    MMTextRun *last = *(MMTextRun **)mRuns.at(mRuns.count - 1);
    const MMWChar lineFeed = '\n';
    if (TsText_insertText(mText, &lineFeed, 1, TS_INSERT_AT_END, TS_TEXT_END) != TS_OK)
        return kFailed;
    last->length += 1;
    TsText_setFontStyle(mText, last->fontStyle, last->firstIndex, TS_TEXT_END);
    dropComposition();
    return 0;
}

bool MMTextLayout::allocateComposition(int32_t length)
{
    mBuffer = (MMWChar *)malloc(((size_t)length + 1) * sizeof(MMWChar));
    mPositions = (MMPoint2D *)calloc((size_t)length + 1, sizeof(MMPoint2D));
    mLineNumbers = (uint16_t *)calloc((size_t)length + 1, sizeof(uint16_t));
    mGlyphNumbers = (int32_t *)calloc((size_t)length + 1, sizeof(int32_t));
    return mBuffer && mPositions && mLineNumbers && mGlyphNumbers;
}

MMFixed MMTextLayout::firstRunFontSize() const
{
    return mRuns.count > 0 ? (*(MMTextRun **)mRuns.at(0))->style.fontSize : 0;
}

int MMTextLayout::compose(MMFixed width)
{
    dropComposition();
    if (!mText || !mManager || !mManager->control)
        return kFailed;
    const int32_t length = TsText_length(mText);
    if (!allocateComposition(length)) {
        dropComposition();
        return kFailed;
    }
    if (length > 0)
        memcpy(mBuffer, TsText_chars(mText), (size_t)length * sizeof(MMWChar));
    mBuffer[length] = 0;
    TsLayoutOptions *options = TsLayoutOptions_new();
    if (options)
        TsLayoutOptions_set(options, kWrapOption, kWrapAtWords);
    mLayout = options ? TsLayout_new(mText, mManager->control, options) : nullptr;
    TsLayoutOptions_delete(options);
    const int32_t lines = mLayout ? TsLayout_compose(mLayout, width) : -1;
    if (lines <= 0 || lines > TS_MAX_LINES ||
        !(mLines = (MMTextLine *)calloc((size_t)lines, sizeof(MMTextLine)))) {
        dropComposition();
        return kFailed;
    }
    mLineCount = (uint16_t)lines;
    mComposedLength = length;
    mComposedWidth = width;
    MMFixed top = 0;
    for (int32_t line = 0; line < lines; ++line) {
        placeLine(line, top);
        top = fixAdd(top, mLines[line].height);
    }
    mLtr = 1;
    for (int32_t i = 0; i < length; ++i) {
        const MMWChar c = TsText_getChar(mText, i);
        if (hasClass(TS_BIDI_RTL_CLASSES, c)) {
            mLtr = 0;
            break;
        }
        if (hasClass(TS_BIDI_LTR_CLASSES, c))
            break;
    }
    return 0;
}

/* Positions, line numbers and display codes of the characters of line
 * (from 0), whose top is top, and its record. */
void MMTextLayout::placeLine(int32_t line, MMFixed top)
{
    TsLineInfo info{};
    TsLayout_getLineInfo(mLayout, line, &info);
    const int32_t first = info.firstChar, end = info.firstChar + info.charCount;
    const bool marksFolded = info.charCount > info.glyphCount;
    const uint16_t number = (uint16_t)(line + 1);
    MMFixed x = 0, height = 0;
    for (int32_t g = 0; g < info.glyphCount; ++g) {
        TsGlyphInfo glyph{};
        if (TsLayout_getGlyphInfo(mLayout, line, g, &glyph) != TS_OK || glyph.charIndex < first ||
            glyph.charIndex >= end)
            continue;
        const int32_t i = glyph.charIndex;
        const MMWChar c = TsText_getChar(mText, i);
        mPositions[i] = MMPoint2D{ x, top };
        mLineNumbers[i] = number;
        mGlyphNumbers[i] = g + 1;
        mBuffer[i] = isArabic(c) ? (MMWChar)glyph.shapedCode : c;
        const bool atLineEdge = i == first || i == end - 1;
        const bool noAdvance = (isWhiteSpace(c) && atLineEdge) || isThaiMark(c) ||
                               (marksFolded && isFoldedToneMark(c));
        /* Wrapping sums: absurd font sizes give absurd positions, never
         * an overflow. */
        if (!noAdvance)
            x = fixAdd(x, fixSub(glyph.box.x2, glyph.box.x1));
        if (fixSub(glyph.box.y2, glyph.box.y1) > height)
            height = fixSub(glyph.box.y2, glyph.box.y1);
    }
    /* Characters without a glyph of their own (marks folded into the letter
     * before them) stand where that letter stands. */
    for (int32_t i = first; i < end; ++i) {
        if (mLineNumbers[i] != 0)
            continue;
        mPositions[i] = i > first ? mPositions[i - 1] : MMPoint2D{ 0, top };
        mLineNumbers[i] = number;
    }
    /* An empty line takes the height of the line before it; a first line
     * has none before it and takes the first run's font size. */
    if (height <= 1)
        height = line > 0 ? mLines[line - 1].height : firstRunFontSize();
    mLines[line] = MMTextLine{ x, height };
}

const MMTextLine *MMTextLayout::getLine(uint16_t line) const
{
    return line >= 1 && line <= mLineCount ? &mLines[line - 1] : nullptr;
}

bool MMTextLayout::isGlyphPositionLtr(int32_t index) const
{
    if (index < 0 || index >= TsText_length(mText))
        return true;
    return !hasClass(TS_BIDI_RTL_CLASSES, TsText_getChar(mText, index));
}

const MMWChar *MMTextLayout::getLogicalBuffer()
{
    if (!mText)
        return nullptr;
    if (!mBuffer) {
        const int32_t length = TsText_length(mText);
        mBuffer = (MMWChar *)malloc(((size_t)length + 1) * sizeof(MMWChar));
        if (!mBuffer)
            return nullptr;
        if (length > 0)
            memcpy(mBuffer, TsText_chars(mText), (size_t)length * sizeof(MMWChar));
        mBuffer[length] = 0;
    }
    return mBuffer;
}

MMWChar *MMTextLayout::getLineText(uint16_t line) const
{
    TsLineInfo info{};
    if (line < 1 || line > mLineCount || TsLayout_getLineInfo(mLayout, line - 1, &info) != TS_OK)
        return nullptr;
    MMWChar *text = (MMWChar *)malloc(((size_t)info.charCount + 1) * sizeof(MMWChar));
    if (!text)
        return nullptr;
    const int32_t end = info.firstChar + info.charCount;
    int32_t out = 0;
    for (int32_t g = 0; g < info.glyphCount; ++g) {
        TsGlyphInfo glyph{};
        TsLayout_getGlyphInfo(mLayout, line - 1, g, &glyph);
        text[out++] = mBuffer[glyph.charIndex];
        /* Marks folded into this glyph follow it. */
        for (int32_t i = glyph.charIndex + 1; i < end && mGlyphNumbers[i] == 0; ++i)
            text[out++] = mBuffer[i];
    }
    text[out] = 0;
    return text;
}

MMWChar MMTextLayout::getGlyph(int32_t index) const
{
    return index >= 0 && index < mComposedLength ? mBuffer[index] : 0;
}

const MMPoint2D *MMTextLayout::getGlyphPosition(int32_t index) const
{
    return index >= 0 && index < mComposedLength ? &mPositions[index] : nullptr;
}

uint16_t MMTextLayout::getGlyphLineNumber(int32_t index) const
{
    return index >= 0 && index < mComposedLength ? mLineNumbers[index] : 0;
}

int32_t MMTextLayout::getBufferLength() const
{
    return TsText_length(mText);
}

const MMTextRun *MMTextLayout::getStyle(int32_t i) const
{
    return i >= 0 && i < mRuns.count ? *(MMTextRun **)mRuns.at((uint16_t)i) : nullptr;
}

int32_t MMTextLayout::getStyleLength(int32_t i) const
{
    const MMTextRun *run = getStyle(i);
    return run ? run->length : 0;
}

/* The glyph number of the character at index on its line, with its info;
 * -1 when it has no glyph of its own. */
int32_t MMTextLayout::glyphOf(int32_t index, TsGlyphInfo *info) const
{
    const int32_t glyph = mGlyphNumbers[index] - 1;
    if (glyph < 0 || TsLayout_getGlyphInfo(mLayout, (int32_t)mLineNumbers[index] - 1, glyph, info) != TS_OK)
        return -1;
    return glyph;
}

int MMTextLayout::getGlyphBBox(int32_t index, MMFixedRegion *box) const
{
    if (!mLayout || !box || index < 0 || index >= mComposedLength)
        return kFailed;
    const MMPoint2D at = mPositions[index];
    TsGlyphInfo glyph{};
    if (glyphOf(index, &glyph) < 0)
        glyph.box = TsRect{ 0, 0, 0, 0 };
    box->x1 = fixAdd(at.x, glyph.box.x1);
    box->y1 = fixAdd(at.y, glyph.box.y1);
    box->x2 = fixAdd(at.x, glyph.box.x2);
    box->y2 = fixAdd(at.y, glyph.box.y2);
    if (!mLtr) {
        box->x1 = fixSub(box->x1, mComposedWidth);
        box->x2 = fixSub(box->x2, mComposedWidth);
    }
    return 0;
}

} // namespace Graphics2D
} // namespace TIRN
