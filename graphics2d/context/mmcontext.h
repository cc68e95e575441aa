/* MMContext2D: the rasteriser's graphics context, one per drawing surface.
 *
 * A plain structure that holds everything a drawing operation needs: the
 * scratch stack, the glyph cache, the current style (MMStyle: paints, stroke
 * parameters, font, clip, matrices), the destination image (MMPixmap) and the
 * per-operation state of scan conversion. The SVG engine writes the style
 * fields directly before each element; the drawing operations read them and
 * report failures only through `errors`, never through a result.
 *
 * Between operations only style, target, bbox and the caches carry state;
 * paint, the row fields and the coverage line are valid only inside one scan
 * conversion, and the coverage line is empty between operations.
 *
 * Device coordinates are 16.16 with pixel centres at integer coordinates:
 * pixel (i, j) covers i - 0.5 to i + 0.5 and j - 0.5 to j + 0.5. Surfaces are
 * painted up to MM_MAX_SURFACE_SIZE pixels each way; the coverage line grows
 * to the width of the target on first use.
 *
 * Single-threaded: a context is used only by the thread that renders. */
#ifndef GRAPHICS2D_MMCONTEXT_H
#define GRAPHICS2D_MMCONTEXT_H

#include "graphics2d/cache/mmcache.h"
#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmgatheredrows.h"
#include "graphics2d/paint/mmgradientsetup.h"
#include "graphics2d/math/mmregion.h"
#include "graphics2d/scan/mmspan.h"
#include "graphics2d/memory/mmstack.h"
#include "graphics2d/strings/mmwstring.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMFontMetrics;
struct MMSVGFont;
struct MMTextLayoutManager;
struct MMGlyphBitmap;
class FlattenedPath;

/* An image: the target of drawing, and the images drawn. */
struct MMPixmap {
    uint16_t width;
    uint16_t height;
    uint32_t bytesPerLine;
    uint32_t fillColour; /* the colour the image is cleared to */
    void *pixels;        /* 32-bit 0xAARRGGBB, or bytes when palette is set */
    uint32_t *palette;   /* 256 ARGB entries; null for direct colour */
    uint8_t hasAlpha;    /* the pixels' alpha bytes count when it is drawn */
};

enum MMPaintKind {
    MM_PAINT_SOLID = 0,
    MM_PAINT_NONE = 1,
    MM_PAINT_SOLID_XOR = 2,
    MM_PAINT_LINEAR_GRADIENT = 3,
    MM_PAINT_RADIAL_GRADIENT = 4,
    MM_PAINT_IMAGE_PATTERN = 5,
    MM_PAINT_NOTHING = 6,
    MM_PAINT_PICKING = 7,
    MM_PAINT_GLYPH_MAP = 8
};

struct MMGradientStops {
    uint32_t count;
    const uint32_t *colours; /* ARGB */
    const MMFixed *offsets;  /* ascending */
    uint8_t useStopAlpha;
};

/* The gradient parameter is t = (x - x0) dt/dx + (y - y0) dt/dy in device
 * pixels. */
struct MMLinearGradient {
    MMGradientStops stops;
    MMFixed x0;
    MMFixed y0;
    MMFixed dtdx;
    MMFixed dtdy;
};

/* m0..m3 map device offsets from the centre (cx, cy) to gradient space, where
 * the gradient's radius is 1.0. */
struct MMRadialGradient {
    MMGradientStops stops;
    MMFixed m0;
    MMFixed m1;
    MMFixed m2;
    MMFixed m3;
    MMFixed cx;
    MMFixed cy;
};

/* matrix maps device space to image pixels; image.hasAlpha is the paint's
 * alpha flag. */
struct MMImagePattern {
    MMMatrix2D matrix;
    MMPixmap image;
};

/* A paint record: its kind, the kind's words, and the paint's opacity
 * (16.16, 0x10000 opaque) last. */
struct MMRenderStyle {
    int32_t kind; /* MMPaintKind */
    union {
        uint32_t colour; /* solid and solid XOR: 0xAARRGGBB */
        MMLinearGradient linear;
        MMRadialGradient radial;
        MMImagePattern pattern;
        MMGlyphBitmap *glyphMap;
    };
    MMFixed opacity;
};

/* Bits of MMStyle::drawFlags read by the rasteriser; the SVG engine keeps
 * bits of its own in the same word. */
enum MMDrawFlags {
    MM_DRAW_BOUNDS = 0x8,         /* measure into bbox instead of drawing */
    MM_DRAW_NINE_SLICE = 0x1000   /* images are drawn as nine slices */
};

/* Bits of MMContext2D::errors. */
enum MMContextErrors {
    MM_ERROR_NO_MEMORY = 0x1 /* scratch memory ran out; an operation was abandoned */
};

enum MMLineJoin {
    MM_JOIN_MITER = 0,
    MM_JOIN_BEVEL = 1,
    MM_JOIN_ROUND = 2
};

enum MMLineCap {
    MM_CAP_BUTT = 0,
    MM_CAP_SQUARE = 1,
    MM_CAP_ROUND = 2
};

enum MMImageSampling {
    MM_SAMPLING_NEAREST = 0,
    MM_SAMPLING_BILINEAR = 1,
    MM_SAMPLING_BICUBIC = 2
};

/* A rectangle as origin and size, 16.16. */
struct MMViewportRect {
    MMFixed x;
    MMFixed y;
    MMFixed width;
    MMFixed height;
};

/* The style block: what the SVG engine sets before drawing an element. */
struct MMStyle {
    MMRenderStyle strokePaint;
    MMRenderStyle fillPaint;
    MMFontMetrics *fontMetrics; /* the font engine's metrics of this context */
    uint8_t glyphKey[MM_GLYPH_KEY_NIBBLES / 2]; /* the glyph-cache key being built */
    MMFixed fontSize;           /* user units */
    uint32_t fontStyle;         /* low 4 bits weight class, bits 4 and 5 italic */
    uint8_t textDecoration;     /* 0 none, 1 underline, 2 overline, 3 line-through */
    uint8_t textBackground;
    uint32_t textBackgroundColour;
    MMFixed textBoxLeft; /* text box offsets from the pen, for bounds mode */
    MMFixed textBoxTop;
    MMFixed textBoxBottom;
    uint8_t textAnchor; /* 0 start, 1 middle, 2 end */
    /* Per-character positions of SVG text. */
    MMFixed *xList;
    uint32_t xCount;
    MMFixed *yList;
    uint32_t yCount;
    MMFixed *rotateList;
    uint32_t rotateCount;
    uint8_t lineStart;
    uint8_t clipRule; /* MMFillRule of the clip polygon */
    MMPoint2D *clipPolygon; /* device space; null for none */
    uint32_t clipPointCount;
    MMMatrix2D viewportMatrix; /* placement on the device: position, zoom, pan */
    MMMatrix2D viewMatrix;     /* user space: viewBox fitting and transforms */
    MMMatrix2D ctm;            /* user to device: viewMatrix, then viewportMatrix */
    MMRegion deviceClip;       /* nothing is written outside */
    uint8_t fillRule;          /* MMFillRule */
    uint8_t lineJoin;          /* MMLineJoin */
    uint8_t lineCap;           /* MMLineCap */
    MMFixed halfStrokeWidth;
    MMFixed miterLimit;
    uint8_t nonScalingStroke; /* strokes built in device space */
    MMFixed *dashArray;       /* null for a solid stroke */
    MMFixed dashOffset;
    uint16_t dashCount;
    uint8_t dashBoxMerge;
    MMFixed opacity;       /* group opacity of images */
    uint8_t imageSampling; /* MMImageSampling */
    /* 0 to 8: 2^n sub-scanlines per pixel row; MM_ANTIALIAS_EXACT (0xFF):
     * exact area coverage. */
    uint8_t antiAliasing;
    MMSVGFont *svgFont; /* null for the built-in font */
    /* The SVG engine's viewport rectangles: the visible area and the working
     * copy the engine updates. Text reads the visible area: its x and y
     * offset wrapped text and text backgrounds, its width is the wrap width. */
    MMViewportRect viewport;
    MMViewportRect workingViewport;
    uint8_t visibility;
    uint16_t drawFlags; /* MMDrawFlags */
    uint8_t preserveSpace;
    /* The installed face text draws with (graphics2d/text/mmfontfaces.h):
     * 0 for the default font. */
    uint16_t fontFace;
};

/* Sees every polygon a shape's drawing hands to scan conversion, in order,
 * before it is filled: device points, and whether it is the stroke's outline
 * (else the fill's). A caller that keeps them can fill them again with
 * fillOutline and skip flattening, transforming and stroking. */
struct MMOutlineRecorder {
    void (*record)(void *data, const MMPoint2D *points, uint32_t count, bool stroke);
    void *data;
};

struct MMContext2D {
    /* Words of the scratch stack's first chunk. */
    static constexpr uint32_t StackWords = 2000;
    /* Width of the coverage line made by the constructor; it grows with the
     * target. */
    static constexpr uint32_t InitialCoverageWidth = 1600;

    MMStackContext stack{};
    MMGlyphCache glyphCache{};
    MMStyle style{};
    /* The device box of what the last operation covered (+0.5 pixel). */
    MMFixedRegion bbox{};
    MMRenderStyle paint{}; /* the paint of the scan conversion under way */
    uint8_t accumulateBBox = 0; /* 0: each polygon replaces bbox; else merges */
    int32_t row = 0;            /* the pixel row being painted */
    uint32_t *rowPixels = nullptr;
    uint8_t boundsOnly = 0; /* polygons update bbox only */
    MMCoverageLine coverage{};
    MMFixed penX = 0;
    MMFixed penY = 0;
    MMFixed sliceLeft = 0; /* nine-slice margins, image pixels */
    MMFixed sliceTop = 0;
    MMFixed sliceRight = 0;
    MMFixed sliceBottom = 0;
    MMPixmap target{};
    uint16_t pickX = 0;
    uint16_t pickY = 0;
    uint8_t pickHit = 0;
    uint16_t errors = 0; /* MMContextErrors; set by operations, cleared by the owner */
    int (*interruptCallback)(void *) = nullptr;
    void *interruptData = nullptr;
    MMTextLayoutManager *textLayoutManager = nullptr;
    /* Told of each fill and stroke outline filled (fillOutline); null when
     * nobody listens. */
    MMOutlineRecorder *outlineRecorder = nullptr;
    /* Point slots the curve flatteners advance per point written. */
    int32_t pointStride = 1;
    /* The glyph-map row written last by drawGlyphMapStrip, so that a row
     * arriving in several calls keeps its first column. */
    int32_t glyphRow = -1;
    /* What the gradient painters work out once for the shape being painted
     * (mmgradientsetup.h); preparePaint drops it. */
    MMGradientSetUp gradientSetUp{};
    /* The rows of a gradient fill gathered for one painter call
     * (mmgatheredrows.h); empty between fills. */
    MMGatheredRows gatheredRows{};

    MMContext2D();
    ~MMContext2D();
    MMContext2D(const MMContext2D &) = delete;
    MMContext2D &operator=(const MMContext2D &) = delete;

    /* Flattens, fills and strokes path with the current
     * style; in bounds mode widens bbox by its user-space points instead.
     * Nothing for a null path or one without commands. */
    void drawPath(const MMPath *path);

    /* Fills the closed polygon of count device points (the last joins the
     * first) with paint, under the style's fill rule, clip polygon, device
     * clip and anti-aliasing. Updates bbox first, even when nothing is drawn.
     * Gradients without stops, image patterns without pixels, and the kinds
     * none and nothing paint nothing. A glyph map (kind 8) is rendered into a
     * coverage bitmap of the glyph cache under the style's glyph key instead
     * of the target; paint.glyphMap then points to it (null when the cache
     * refused it). */
    void rasterPolygon(MMPoint2D *points, uint32_t count);

    /* Fills the device polygon of a shape: with the fill paint under the
     * style's fill rule, or, with stroke set, a stroke's outline with the
     * stroke paint under the non-zero rule. The outline recorder, when set,
     * sees the polygon first. The points are not changed. */
    void fillOutline(const MMPoint2D *points, uint32_t count, bool stroke);

    /* Flattens the cubic p0..p3 for drawing through the current matrix into
     * out, at most room points, at pointStride slots apart; answers the slots
     * used (pointStride x points written). */
    int32_t getBezierPts(MMPoint2D *out, uint32_t room, const MMPoint2D &p0, const MMPoint2D &p1,
                         const MMPoint2D &p2, const MMPoint2D &p3);

    /* Flattens the circular arc from centre + startVector round to the
     * direction of endVector (the other way round with reverse) in cubic
     * pieces of at most 32 degrees or so; at most room points. Answers the
     * slots used. */
    int32_t getCircularArcPts(MMPoint2D *out, uint32_t room, const MMPoint2D &startVector,
                              const MMPoint2D &endVector, const MMPoint2D &centre, MMFixed radius, bool reverse);

    /* Draws an arc from startAngle to endAngle (16.16 degrees): the fill is
     * a chord, or a pie slice with pie set; the stroke is the arc alone, or
     * with closed the outline of the chord or slice. */
    void drawCircularArc(const MMPoint2D &centre, MMFixed radius, MMFixed startAngle, MMFixed endAngle, bool pie,
                         bool closed);

    /* The outline of a rectangle with elliptical corners (see
     * drawEllipticalRect), flattened into out, at most room points: the
     * straight edges' corner points and eight flattened cubics, in drawing
     * order. Answers the points written. */
    int32_t getEllipticalRectPts(MMPoint2D *out, uint32_t room, MMFixed cx, MMFixed cy, MMFixed halfWidth,
                                 MMFixed halfHeight, MMFixed rx, MMFixed ry);

    /* Fills a rectangle with elliptical corners of radii rx, ry centred on
     * (cx, cy); a circle or ellipse when the radii equal the half sizes.
     * The stroke follows the outline with bevel joins. */
    void drawEllipticalRect(MMFixed cx, MMFixed cy, MMFixed halfWidth, MMFixed halfHeight, MMFixed rx,
                            MMFixed ry);

    /* Create (constructor) and delete (destructor) textLayoutManager. */
    void initTextLayoutManager();
    void releaseTextLayoutManager();

    /* Text (graphics2d/text/). The font engine is shared by every context:
     * initFontLib takes this context's reference on it (0; 1 when memory
     * ran out, 2 without a font: text then draws and measures nothing) and
     * fills style.fontMetrics; releaseFontLib gives back the reference that
     * was taken, if any. updateFont sets the engine's emboldening from the
     * weight class of style.fontStyle. */
    int initFontLib();
    void releaseFontLib();
    void releaseFont();
    void updateFont();

    /* Draws up to length characters of text (stopping at a 0) from the pen
     * with the style, and moves the pen on; firstIndex is the index of the
     * first character in the style's per-character x, y and rotate lists.
     * bbox becomes the device box of what was drawn, or in bounds mode the
     * user box (start pen x + textBoxLeft, pen y + textBoxTop, end pen x,
     * pen y + textBoxBottom). With boundsOnly set only bbox and the pen move. */
    void renderText(const MMWChar *text, uint32_t length, uint32_t firstIndex);
    /* How far renderText moves the pen in x over text; pen and boundsOnly are
     * kept. */
    MMFixed getTextWidth(const MMWChar *text, uint32_t length);
    /* The advance of c, and the height of its outline (0 for white space,
     * which measures as one space). */
    void getGlyphSize(MMWChar c, MMFixed *width, MMFixed *height);
    /* The font's line height at the style's size, in whole pixels (16.16). */
    MMFixed getLayoutMetricsHeight();
    /* The pen to the start of the next line (x 0, y + font size). */
    void newLine();
    /* White-space normalisation (see MMParseText). */
    static uint32_t ParseText(MMWChar *dst, const MMWChar *src, bool preserve);
    /* Draws lineCount lines one after another from (x, y) with the style's
     * anchor, background and decoration; bbox is the union of what they
     * covered. */
    void drawText(const MMWChar *const *lines, uint32_t lineCount, MMFixed x, MMFixed y);
    void drawText(const MMWChar *text, MMFixed x, MMFixed y);
    /* Draws text wrapped to the viewport's width, line by line from the
     * pen moved by the viewport's origin. */
    void drawWrappedText(const MMWChar *text);
    /* The user box of text, white space normalised, at (x, y) under the
     * identity, shifted by the anchor. */
    void getTextBBox(const MMWChar *text, MMFixed x, MMFixed y, MMFixedRegion *box);
    /* Normalises text in place and answers its width and the font size. */
    void getTextSize(MMWChar *text, uint32_t length, MMFixed *width, MMFixed *height);

    /* Strokes the runs, taken together as one polyline (closed when asked
     * and they hold at least three points), with the stroke paint and the
     * style's half width, join, miter limit and cap: the outline is built as
     * one polygon and filled under the non-zero rule. With transform set and
     * nonScalingStroke in the style, the run points are transformed by the
     * ctm in place first and the outline is built in device units. */
    void drawPolyline(MMLinkPath *runs, uint32_t runCount, bool closed, uint8_t transform);

    /* Cuts the runs into dashes by the style's dash array and offset and
     * strokes each dash with drawPolyline. An array whose sum is not
     * positive, or that holds a negative length, strokes the runs whole. */
    void drawDashArray(MMLinkPath *runs, uint32_t runCount, bool closed);

    /* Whether stroking count points as one polyline (closed when asked;
     * dashed with the style's dash array when dashed is set) with the
     * current style fits the work stack's blocks: the outline's points are
     * counted as the stroker builds them, each round join and cap with the
     * points its arc really takes. The points are not changed. */
    bool polylineStrokeFits(const MMPoint2D *points, uint32_t count, bool closed, bool dashed);
    /* Whether stroking path as drawPath strokes it (each subpath a polyline
     * of its flattened points) fits them. */
    bool pathStrokeFits(const MMPath &path);
    /* The most points the outline of a stroke over points points can take
     * with the current style: round joins at the most an arc of the half
     * width takes under the ctm rather than at their full room. */
    uint64_t strokeOutlinePointsAtMost(uint64_t points);

    /* Draws image into the user rectangle x, y, width, height (16.16). One
     * image pixel maps to one user unit from (x, y) when placeAtXY is set,
     * from the user origin otherwise; scaling to the drawn size is the
     * caller's (it scales the ctm). An opaque image at a whole device pixel
     * under a pure translation, at its own size and full opacity, is copied
     * directly; otherwise it is painted as an image pattern with the style's
     * opacity (nearest sampling under a pure translation), into a rectangle
     * with elliptical corners of radii min(width / 2, rx), min(height / 2,
     * ry) when rx or ry is not 0. With MM_DRAW_NINE_SLICE it is drawn by
     * drawSegmentedImage. An image without pixels or size draws nothing. */
    void drawImage(const MMPixmap *image, MMFixed x, MMFixed y, MMFixed width, MMFixed height, MMFixed rx,
                   MMFixed ry, uint8_t placeAtXY);

    /* Draws image into the device box of the user rectangle as nine
     * slices: the margins sliceLeft, sliceTop, sliceRight and sliceBottom
     * (image pixels, 16.16; right and bottom at least one pixel) are drawn
     * one image pixel per device pixel, the bands between them stretched
     * with bilinear sampling. Meant for axis-aligned scaling. */
    void drawSegmentedImage(const MMPixmap *image, MMFixed x, MMFixed y, MMFixed width, MMFixed height);

    /* The strip painters, one per paint kind: each paints the spans on the
     * current row (rowPixels) and the rows - 1 rows below it with paint, and
     * leaves row and rowPixels on the last row painted. */
    void drawSolidStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawSolidXORStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawLinearGradientStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawRadialGradientStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    /* The gradient painters for a list of rows, each with its own spans
     * (MMSpanRow, spans indexed from spans), painted in the list's order as
     * the strip painter would paint each in a call of its own; they leave
     * row and rowPixels as they were. */
    void drawLinearGradientRows(const MMSpan *spans, const MMSpanRow *rows, uint32_t rowCount);
    void drawRadialGradientRows(const MMSpan *spans, const MMSpanRow *rows, uint32_t rowCount);
    void drawPatternStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawBiLinPatternStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawBiCubPatternStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawPickingStrip(const MMSpan *spans, uint32_t count, int32_t rows);
    void drawGlyphMapStrip(const MMSpan *spans, uint32_t count, int32_t rows);

private:
    void scan(MMPoint2D *points, uint32_t count, const MMRegion &clip, const MMRegion &surface, bool clipPolygon,
              const MMFixedRegion *shapeBox);
    void rasterGlyphMap(MMPoint2D *points, uint32_t count, const MMFixedRegion &box);
    void strokePoints(const MMPoint2D *points, uint32_t count, bool closed);
    void strokeFlattenedPath(const FlattenedPath &flat);
    void strokeGroup(MMPoint2D *points, uint32_t count, bool closed);
    void strokeOutline(MMPoint2D *points, uint32_t count, bool toDevice);
    void strokeDash(MMPoint2D *points, uint32_t count, MMFixedRegion *merged);
    void advanceRows(int32_t rows);
    bool copyImage(const MMPixmap &image, MMFixed x, MMFixed y, MMFixed width, MMFixed height);
    void paintImage(const MMPixmap &image, MMFixed x, MMFixed y, MMFixed width, MMFixed height, MMFixed rx,
                    MMFixed ry, uint8_t placeAtXY);
    static void paintRows(void *context, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count);
    static void gatherRows(void *context, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count);
    void paintGathered();
    bool paintableClip(MMRegion *clip) const;
    MMRegion paintableSurface() const;
    bool preparePaint(MMFixed **monotone);
    void paintGlyphRows(const MMGlyphBitmap &bitmap, int32_t x, int32_t y, const MMRegion &clip);
    static MMFixedRegion boxOf(const MMPoint2D *points, uint32_t count, MMFixed offset);
    void includeInBBox(const MMFixedRegion &box);
    void fillUserPoints(const MMPoint2D *points, uint32_t count);
    void drawFlattenedPath(const MMPath &path);
    bool fillsKeepableOutline(const MMPath &path) const;
    void settleScratch();
    bool renderGlyph(MMWChar c, const MMMatrix2D &glyphMatrix, MMFixed rotation, bool rotated);
    MMGlyphBitmap *makeGlyphBitmap(const MMPath &outline);
    void drawGlyphOutline(const MMPath &outline);
    void drawGlyphBitmap(const MMGlyphBitmap &bitmap, int32_t x, int32_t y);
    void fillTextBackground(MMFixed x, MMFixed baseline, MMFixed width);
    void strokeTextLine(MMFixed x1, MMFixed x2, MMFixed y);
};

} // namespace Graphics2D
} // namespace TIRN

#endif
