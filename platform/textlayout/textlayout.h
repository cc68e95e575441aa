/* The text layout library: line breaking, bidirectional reordering and
 * Arabic shaping of styled UTF-16 text, written here over ICU (the line and
 * character break iterators, ubidi and u_shapeArabic).
 *
 * The library knows no fonts. The program describes its fonts and styles by
 * callback tables, and for every character the library asks the character's
 * style for a glyph object (whose callbacks answer its advance and box).
 * A layout then answers, per line, the range of characters and the glyphs in
 * display order (left to right), each with its character index, its shaped
 * code and its box.
 *
 * Objects:
 *   TsLayoutControl  per drawing context: the program's manager and context,
 *                    and the ICU iterators reused by every layout
 *   TsText           the characters, and which font style applies from where
 *   TsFont           a font as the program describes it (font callbacks)
 *   TsFontStyle      a font at a size with its style (style callbacks); the
 *                    style makes the glyphs
 *   TsGlyph          one glyph the program made (glyph callbacks)
 *   TsLayoutOptions  numbered options
 *   TsLayout         a text composed for a width
 *
 * Numbers are 16.16 fixed point (TsFixed). Lines and glyphs are counted from
 * 0. Single-threaded; a text must outlive the layouts made from it. */
#ifndef PLATFORM_TEXTLAYOUT_H
#define PLATFORM_TEXTLAYOUT_H

#include <stdint.h>

typedef int32_t TsFixed;

typedef struct TsPoint {
    TsFixed x;
    TsFixed y;
} TsPoint;

/* x1, y1 the top left; x2, y2 the bottom right (y down). */
typedef struct TsRect {
    TsFixed x1;
    TsFixed y1;
    TsFixed x2;
    TsFixed y2;
} TsRect;

void TsPoint_setCoords(TsPoint *point, TsFixed x, TsFixed y);
void TsRect_setCoords(TsRect *rect, TsFixed x1, TsFixed y1, TsFixed x2, TsFixed y2);

typedef struct TsLayoutControl TsLayoutControl;
typedef struct TsText TsText;
typedef struct TsFont TsFont;
typedef struct TsFontStyle TsFontStyle;
typedef struct TsGlyph TsGlyph;
typedef struct TsLayoutOptions TsLayoutOptions;
typedef struct TsLayout TsLayout;

/* Results of the calls that can fail. */
enum TsResult {
    TS_OK = 0,
    TS_ERR_NO_MEMORY = 1,
    TS_ERR_BAD_ARGUMENT = 2,
    TS_ERR_ABSENT = 3 /* no such line or glyph */
};

/* ---- Callback tables, filled by the program ---- */

/* A font: the library asks it nothing it needs for layout today; the slots
 * let a font answer what a richer layout would ask. */
typedef struct TsFontCallbacks {
    void *(*context)(void *fontContext);             /* the font's context itself */
    int32_t (*format)(void *fontContext);            /* 0: outline font */
    int32_t (*isScalable)(void *fontContext);        /* 1 */
    int32_t (*hasKerning)(void *fontContext);        /* 0: no pair kerning */
    int32_t (*hasVerticalMetrics)(void *fontContext); /* 0 */
    /* The font's size for a requested size (*scaled = size when the program
     * scales its glyphs itself). */
    int32_t (*scaleSize)(void *fontContext, TsFixed size, TsFixed *scaled);
    int32_t (*release)(void *fontContext); /* 0; the font context stays the program's */
} TsFontCallbacks;

/* A font style: makes the glyphs of its characters. */
typedef struct TsStyleCallbacks {
    /* Frees the style context given to TsFontStyle_new (TsFontStyle_delete
     * calls it). */
    void (*release)(void *styleContext);
    int32_t (*scaleSize)(void *styleContext, TsFixed size, TsFixed *scaled); /* as the font's; 0 */
    /* Writing flags, language and variant: 0, 9 (English), 0. */
    void (*language)(void *styleContext, int32_t *flags, int32_t *language, int32_t *variant);
    /* The glyph of character c, whose shaped form is shapedCode (the
     * presentation form of an Arabic letter, else c). Null: no glyph (the
     * character then has an empty box). */
    TsGlyph *(*makeGlyph)(void *styleContext, uint32_t c, uint32_t shapedCode);
    TsFixed (*letterSpacing)(void *styleContext); /* 0 */
    TsFixed (*wordSpacing)(void *styleContext);   /* 0 */
    TsFixed (*baselineShift)(void *styleContext); /* 0 */
    TsFixed (*underlineOffset)(void *styleContext); /* 0 */
    TsFixed (*strikeOffset)(void *styleContext);    /* 0 */
    TsFixed (*emBoxWidth)(void *styleContext);      /* 0xA0000 */
    TsFixed (*emBoxHeight)(void *styleContext);     /* 0xA0000 */
    /* Copies the style's scale factors out. */
    void (*scale)(void *styleContext, TsFixed *xScale, TsFixed *yScale);
    int32_t (*reserved)(void *styleContext); /* 0 */
} TsStyleCallbacks;

/* A glyph the program made. */
typedef struct TsGlyphCallbacks {
    void (*release)(void *glyphRecord); /* frees the record given to TsGlyph_new */
    void (*origin)(void *glyphRecord, TsPoint *origin);  /* (0, 0) */
    void (*advance)(void *glyphRecord, TsPoint *advance); /* (width, font size) */
    void (*box)(void *glyphRecord, TsRect *box);          /* (0, 0, width, font size) */
    int32_t (*reserved)(void *glyphRecord);               /* 0 */
} TsGlyphCallbacks;

/* ---- Objects ---- */

TsLayoutControl *TsLayoutControl_new(void *manager, void *context);
void TsLayoutControl_delete(TsLayoutControl *control);

TsText *TsText_new(void);
void TsText_delete(TsText *text);
int32_t TsText_length(const TsText *text);
/* The unit at index; 0 out of range. */
uint16_t TsText_getChar(const TsText *text, int32_t index);
/* The text's units (not terminated); valid until the text changes. */
const uint16_t *TsText_chars(const TsText *text);

/* Where TsText_insertText puts the characters. */
#define TS_INSERT_AT_END 3
/* "To the end of the text", for the end arguments. */
#define TS_TEXT_END 0x7FFFFFF5

/* Appends count units (position TS_INSERT_AT_END, end TS_TEXT_END; nothing
 * else is supported). TS_ERR_NO_MEMORY leaves the text as it was. */
int TsText_insertText(TsText *text, const uint16_t *chars, int32_t count, int32_t position, int32_t end);
/* Applies style from index first to the end (end TS_TEXT_END): the styles
 * set from first on before are replaced. The style must outlive the text's
 * layouts. */
int TsText_setFontStyle(TsText *text, TsFontStyle *style, int32_t first, int32_t end);

TsFont *TsFont_new(const TsFontCallbacks *callbacks, void *fontContext);
void TsFont_delete(TsFont *font);

typedef struct TsFontParam {
    TsFixed size;    /* em size */
    TsFixed xScale;  /* 1.0 */
    TsFixed yScale;  /* 1.0 */
    TsFixed skew;    /* 0 */
    int32_t flags;   /* 0 */
} TsFontParam;

void TsFontParam_defaults(TsFontParam *param);

/* The style owns styleContext from here on: its release callback frees it
 * when the style is deleted (also when TsFontStyle_new fails). */
TsFontStyle *TsFontStyle_new(TsFont *font, const TsFontParam *param, const TsStyleCallbacks *callbacks,
                             void *styleContext);
void TsFontStyle_delete(TsFontStyle *style);

/* A glyph for the layout, made by a style's makeGlyph; the layout releases
 * it (the release callback frees glyphRecord, also when TsGlyph_new fails). */
TsGlyph *TsGlyph_new(const TsGlyphCallbacks *callbacks, void *glyphRecord);

/* Options, numbered. */
enum TsLayoutOption {
    /* How lines wrap at the width: 0 not at all (only at line feeds), 1 at
     * any character, 2 (the default) at line-break opportunities, and inside
     * a word only when it is wider than the line. */
    TS_OPTION_WRAP = 13,
    TS_OPTION_COUNT = 16
};

TsLayoutOptions *TsLayoutOptions_new(void);
void TsLayoutOptions_defaults(TsLayoutOptions *options);
/* TS_ERR_BAD_ARGUMENT for an unknown option or value. */
int TsLayoutOptions_set(TsLayoutOptions *options, int32_t option, int32_t value);
void TsLayoutOptions_delete(TsLayoutOptions *options);

/* A layout of text with the options (copied) for control. */
TsLayout *TsLayout_new(TsText *text, TsLayoutControl *control, const TsLayoutOptions *options);
void TsLayout_delete(TsLayout *layout);

/* Breaks the text into lines of at most width (16.16; 0 or less: no width
 * limit) and answers the line count: at least 1 (an empty text, and a text
 * ending in a line feed, end with an empty line), at most TS_MAX_LINES (the
 * last line then takes the rest); negative when memory runs out. A line of
 * one word, or of one character, may be wider than width. */
#define TS_MAX_LINES 65535
int32_t TsLayout_compose(TsLayout *layout, TsFixed width);

typedef struct TsLineInfo {
    int32_t firstChar;  /* index of the line's first character */
    int32_t charCount;  /* its characters, the ending line feed included */
    int32_t glyphCount; /* fewer than charCount when marks were folded into their letters */
} TsLineInfo;

typedef struct TsGlyphInfo {
    int32_t charIndex;  /* the character the glyph shows */
    uint32_t shapedCode;
    TsRect box;         /* the glyph's box from its callbacks */
} TsGlyphInfo;

/* Line line of the last compose; TS_ERR_ABSENT for no such line. */
int TsLayout_getLineInfo(const TsLayout *layout, int32_t line, TsLineInfo *info);
/* Glyph glyph of line line, in display order; TS_ERR_ABSENT when absent. */
int TsLayout_getGlyphInfo(const TsLayout *layout, int32_t line, int32_t glyph, TsGlyphInfo *info);

/* Bidirectional classes, in this order. */
enum TsBidiClass {
    TS_BIDI_L = 0,
    TS_BIDI_R = 1,
    TS_BIDI_EN = 2,
    TS_BIDI_ES = 3,
    TS_BIDI_ET = 4,
    TS_BIDI_AN = 5,
    TS_BIDI_CS = 6,
    TS_BIDI_B = 7,
    TS_BIDI_S = 8,
    TS_BIDI_WS = 9,
    TS_BIDI_ON = 10,
    TS_BIDI_LRE = 11,
    TS_BIDI_LRO = 12,
    TS_BIDI_AL = 13,
    TS_BIDI_RLE = 14,
    TS_BIDI_RLO = 15
};

/* Classes, as bits (1 << class), that set a right-to-left and a
 * left-to-right direction. */
#define TS_BIDI_RTL_CLASSES 0xE022
#define TS_BIDI_LTR_CLASSES 0x1801

/* The bidirectional class (0 to 15) of code point c. */
int32_t TsUnicode_getBidiCharType(uint32_t c);

#endif
