/* The library's objects, shared by its source files. */
#ifndef PLATFORM_TSINTERNAL_H
#define PLATFORM_TSINTERNAL_H

#include "textlayout.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>

#include <vector>

struct TsLayoutControl {
    void *manager;
    void *context;
    /* Opened on first use, reused by every layout of the control. */
    UBreakIterator *lineBreaks = nullptr;
    UBreakIterator *characterBreaks = nullptr;
    UBiDi *bidi = nullptr;
};

struct TsStyleRange {
    int32_t first;
    TsFontStyle *style;
};

struct TsText {
    std::vector<uint16_t> chars;
    std::vector<TsStyleRange> styles; /* ascending first */
};

struct TsFont {
    TsFontCallbacks callbacks;
    void *context;
};

struct TsFontStyle {
    TsFont *font;
    TsFontParam param;
    TsStyleCallbacks callbacks;
    void *context;
};

struct TsGlyph {
    TsGlyphCallbacks callbacks;
    void *record;
};

struct TsLayoutOptions {
    int32_t values[TS_OPTION_COUNT];
};

struct TsLine {
    int32_t firstChar;
    int32_t charCount;
    int32_t firstGlyph; /* into TsLayout::glyphs */
    int32_t glyphCount;
    uint8_t level;      /* the bidirectional level of its paragraph */
};

struct TsLayout {
    TsText *text;
    TsLayoutControl *control;
    TsLayoutOptions options;
    std::vector<TsLine> lines;
    std::vector<TsGlyphInfo> glyphs; /* line by line, in display order */
};

/* Releases a glyph made by a style: its record through its callback, then
 * the glyph. */
void tsReleaseGlyph(TsGlyph *glyph);

#endif
