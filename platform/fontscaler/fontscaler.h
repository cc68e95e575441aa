/* The font scaler: the platform library that turns characters of a TrueType
 * font into scaled outlines, written here over FreeType.
 *
 * One process-wide state block (FS_STATE, allocated by the caller) is passed
 * first to every call. The caller registers font files under names
 * (FS_add_font), selects one (FS_set_font) and its character map
 * (FS_set_cmap 3, 1: Unicode), sets the glyph matrix (FS_set_scale) and an
 * emboldening fraction (FS_set_bold_pct), then asks for outlines of
 * characters (FS_get_outline, released with FS_free_char).
 *
 * Numbers are 16.16 fixed point (FS_FIXED). Outlines are in pixels with y up:
 * a font-unit point (x, y) of the selected font becomes
 *     (xx * x + xy * y, yx * x + yy * y) / unitsPerEm
 * for the matrix of FS_set_scale, unhinted and rounded to the nearest 1/65536.
 *
 * Every call answers 0 (FS_OK) or an FS_ERR_ code, except FS_get_outline,
 * which answers null when the character cannot be had. Single-threaded. */
#ifndef PLATFORM_FONTSCALER_H
#define PLATFORM_FONTSCALER_H

#include <stdint.h>

typedef int32_t FS_FIXED;

enum FS_ERRORS {
    FS_OK = 0,
    FS_ERR_NOT_INITIALISED = 1, /* no FS_init, or after FS_exit */
    FS_ERR_NO_MEMORY = 2,
    FS_ERR_BAD_FONT = 3,        /* the file is missing or not a font FreeType reads */
    FS_ERR_NO_SUCH_FONT = 4,    /* no font registered under the name */
    FS_ERR_NO_FONT = 5,         /* no font selected yet */
    FS_ERR_NO_CMAP = 6,         /* the font has no such character map */
    FS_ERR_BAD_ARGUMENT = 7
};

struct FS_ENGINE;

/* The process-wide state block: zero it (or leave it as FS_exit left it)
 * before FS_init. */
typedef struct FS_STATE {
    struct FS_ENGINE *engine;
    int32_t error; /* the last call's result */
} FS_STATE;

/* What the rasteriser reads of the selected font: its design grid and its
 * vertical extent in font units (descender negative, below the baseline). */
typedef struct FS_FONT_METRICS {
    uint16_t unitsPerEm;
    int16_t ascender;
    int16_t descender;
    int16_t lineGap;
    int16_t maxAdvanceWidth;
    int16_t underlinePosition;
    int16_t underlineThickness;
    char familyName[64];
} FS_FONT_METRICS;

/* Segment types of an outline (the low seven bits of a type byte). */
enum FS_SEGMENT_TYPES {
    FS_MOVETO = 0,  /* one point: starts a contour (the previous one closes) */
    FS_LINETO = 1,  /* one point */
    FS_QUADTO = 2,  /* two points: control point, end point */
    /* Set on FS_QUADTO when the control point lies on the curve: both points
     * are then line ends. */
    FS_ON_CURVE_FLAG = 0x80
};

/* An outline of one character: num_types type bytes, and num_points points
 * in x and y, consumed in order by the segments. One block: FS_free_char
 * releases it whole. */
typedef struct FS_OUTLINE {
    int32_t num_types;
    int32_t num_points;
    uint8_t *type;
    FS_FIXED *x;
    FS_FIXED *y;
    FS_FIXED i_dx; /* the advance, through the matrix */
    FS_FIXED i_dy;
    FS_FIXED lo_y; /* lowest and highest y of the points; 0 without points */
    FS_FIXED hi_y;
} FS_OUTLINE;

/* Starts the engine. heapSize is accepted for the platform's sake; FreeType
 * takes what it needs from the C library. */
int FS_init(FS_STATE *state, int32_t heapSize);

/* Registers the font file at path under name; faceIndex and flags are 0.
 * FS_ERR_BAD_FONT when the file cannot be opened or is no font. A name
 * registered again is replaced. */
int FS_add_font(FS_STATE *state, const char *name, const char *path, int32_t faceIndex, int32_t flags);

/* Selects the font registered under name; the character map chosen with
 * FS_set_cmap stays chosen. */
int FS_set_font(FS_STATE *state, const char *name);

/* Chooses the selected font's character map by platform and encoding
 * (3, 1: Windows Unicode BMP). */
int FS_set_cmap(FS_STATE *state, int32_t platformId, int32_t encodingId);

/* Fills metrics for the selected font. */
int FS_font_metrics(FS_STATE *state, FS_FONT_METRICS *metrics);

/* Emboldening: outlines are widened by fraction x unitsPerEm font units in
 * all (half on each side, FreeType's FT_Outline_Embolden), and the advance
 * grows by as much. 0 turns it off. */
int FS_set_bold_pct(FS_STATE *state, FS_FIXED fraction);

/* The glyph matrix, pixels per em (see the top of this file). */
int FS_set_scale(FS_STATE *state, FS_FIXED xx, FS_FIXED xy, FS_FIXED yx, FS_FIXED yy);

/* The outline of character c (a Unicode code point), or null when no font is
 * selected, the font has no glyph for c or memory runs out. */
FS_OUTLINE *FS_get_outline(FS_STATE *state, uint32_t c);

/* Releases an outline of FS_get_outline; null is ignored. */
int FS_free_char(FS_STATE *state, void *outline);

/* The pair kerning of first then second from the font's kern table, through
 * the matrix; (0, 0) when the font has none. */
int FS_get_kerning(FS_STATE *state, uint32_t first, uint32_t second, FS_FIXED *dx, FS_FIXED *dy);

/* Stops the engine and releases every font; the block may be initialised
 * again. */
int FS_exit(FS_STATE *state);

#endif
