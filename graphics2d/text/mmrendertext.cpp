/* MMContext2D::renderText: characters from the pen, each from the glyph
 * cache or from its outline.
 *
 * A glyph is keyed by what its bitmap is made from: the style word (with
 * one bit each for a fill and a stroke paint, and the number of the face it
 * is drawn in), the font size and rotation that make the font scaler's
 * matrix, the ctm's scale, skew and rotation that take the scaler's outline
 * to the device, and the character.
 * Mend: the scales are keyed exactly. Keyed in whole pixels, sizes that round alike
 * shared one bitmap in the shape of whichever drew it first, so a letter's pixels
 * depended on what the same thread had drawn before.
 * Mend: the scaler's matrix and the ctm are keyed apart, not by their product.
 * The scaler fits an outline to its own size, so 8 under a zoom of 1.875 and 15
 * unscaled, both 15 device pixels, are different shapes; keyed by the device
 * matrix alone they shared the bitmap of whichever drew first, and a letter of
 * the options popup moved by half a pixel when the screen had once been drawn
 * at another size. A filled glyph without
 * stroke or clip polygon, whatever its fill paint, is rendered once, at the
 * ctm's translation 0, into a coverage bitmap of the cache and then painted
 * at the pen's nearest whole pixel with the fill paint's strip painter: a
 * sub-pixel shift reuses the bitmap, a new scale makes another. Everything
 * else, and a glyph whose bitmap the cache refuses (too large), is drawn
 * from its outline through the ctm moved to the pen. Either way the outline
 * goes through drawPath, flattened to the ctm's tolerance like any path. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/cache/mmglyphbitmap.h"
#include "graphics2d/math/mmtrig.h"
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/text/mmextendedfont.h"
#include "graphics2d/text/mmfontfaces.h"
#include "graphics2d/text/mmfontlib.h"

#include <string.h>

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

const MMFixed kItalicSlant = 0x5D2D; /* tan 20 degrees */
const uint32_t kItalicBits = 0x30;
const uint32_t kFillKeyBit = 1u << 30;
const uint32_t kStrokeKeyBit = 1u << 31;
const uint32_t kFaceKeyShift = 16; /* the face's number: bits 16 to 23 */
const uint32_t kRotatedKeyBit = 1u << 31; /* above any reduced angle (under 360 << 16) */
/* From this opacity up the coverage is used unchanged (as the solid painter). */
const MMFixed kOpaqueOpacity = 0xFE81;

int32_t nearestPixel(MMFixed v)
{
    return (int32_t)(((int64_t)v + 0x8000) >> 16);
}

MMFixed pixelEdge(int64_t pixel)
{
    return (MMFixed)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, pixel * MM_FIX_ONE));
}

MMFixed reducedAngle(MMFixed angle)
{
    MMFixed reduced = angle % MM_DEG_360;
    return reduced < 0 ? reduced + MM_DEG_360 : reduced;
}

/* The font scaler's matrix (y up) of a glyph matrix in device orientation
 * (y down): the same map seen with both y axes turned over. */
void scalerMatrix(const MMMatrix2D &glyph, FS_FIXED out[4])
{
    out[0] = glyph.a;
    out[1] = fixNeg(glyph.c);
    out[2] = fixNeg(glyph.b);
    out[3] = glyph.d;
}

/* colour over n pixels by their coverage: whole pixels take the colour,
 * the others blend by the weight of theirs; four pixels at a time, with the
 * same bits as one at a time. */
void blendCoverage(uint32_t *pixel, const int32_t *coverage, int32_t n, uint32_t colour)
{
    const MMPixels4 source = { colour, colour, colour, colour };
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        MMPixels4 weights;
        memcpy(&weights, coverage + i, sizeof weights);
        weights = mmBlendWeightOf4(weights);
        MMPixels4 target;
        memcpy(&target, pixel + i, sizeof target);
        target = mmBlendWeighted4(source, target, weights);
        memcpy(pixel + i, &target, sizeof target);
    }
    for (; i < n; ++i) {
        const int32_t c = coverage[i];
        if (c >= MM_BLEND_OPAQUE)
            pixel[i] = colour;
        else if (c > 0)
            pixel[i] = mmBlendWeighted(colour, pixel[i], mmBlendWeight(c));
    }
}

/* The same with each coverage scaled by the paint's opacity factor. */
void blendScaled(uint32_t *pixel, const int32_t *coverage, int32_t n, uint32_t colour, int32_t factor)
{
    for (int32_t i = 0; i < n; ++i)
        pixel[i] = mmBlend(colour, pixel[i], (coverage[i] * factor) >> 8);
}

/* Calls paintRow(r, first, end, coverage) for each row r of a glyph bitmap
 * placed at device pixel (x, y) that has columns inside clip: its device
 * columns [first, end) there, and the coverage of its device column x. */
template <typename PaintRow>
void forEachGlyphRow(const MMGlyphBitmap &bitmap, int32_t x, int32_t y, const MMRegion &clip, PaintRow &&paintRow)
{
    const int64_t rowsFrom = std::max<int64_t>(0, (int64_t)clip.y1 - y);
    const int64_t rowsTo = std::min<int64_t>(bitmap.height, (int64_t)clip.y2 - y);
    for (int64_t r = rowsFrom; r < rowsTo; ++r) {
        const int32_t *words = bitmap.rows + (size_t)r * bitmap.width;
        const int64_t first = std::max<int64_t>((int64_t)x + words[0], clip.x1);
        const int64_t end = std::min<int64_t>((int64_t)x + words[1] + 1, clip.x2);
        if (first < end)
            paintRow(r, first, end, words + MM_GLYPH_ROW_HEADER);
    }
}

bool hasPaint(const MMRenderStyle &paint)
{
    return paint.kind != MM_PAINT_NONE;
}

/* The advance of an outline along the unrotated baseline, y down. */
MMPoint2D baselineAdvance(const FS_OUTLINE &outline, MMFixed rotation, bool rotated)
{
    MMPoint2D advance{ outline.i_dx, fixNeg(outline.i_dy) };
    if (rotated) {
        MMMatrix2D back = MMMatrix2D::identity();
        back.rotate(fixNeg(rotation));
        back.transform(&advance, &advance, 1);
    }
    return advance;
}

} // namespace

void MMContext2D::renderText(const MMWChar *text, uint32_t length, uint32_t firstIndex)
{
    const uint8_t accumulate = accumulateBBox;
    bbox = MMFixedRegion{ 0x7FFFFFFF, 0x7FFFFFFF, (MMFixed)0x80000001, (MMFixed)0x80000001 };
    accumulateBBox = 1;
    const MMFixed startX = penX;
    if (text && style.fontMetrics && MMFontEngine()) {
        MMSelectFontFace(style.fontFace);
        const MMFixed size = style.fontSize;
        const MMFixed skew = (style.fontStyle & kItalicBits) ? fixNeg(fixMul(size, kItalicSlant)) : 0;
        const MMMatrix2D base{ size, 0, skew, size, 0, 0 };
        for (uint32_t n = 0; n < length && text[n] != 0; ++n) {
            const uint64_t i = (uint64_t)firstIndex + n;
            if (style.xList && style.xCount > 1 && i < style.xCount)
                penX = style.xList[i];
            if (style.yList && style.yCount > 1 && i < style.yCount)
                penY = style.yList[i];
            MMMatrix2D glyph = base;
            MMFixed angle = 0;
            const bool rotated = style.rotateList && (i < style.rotateCount || style.rotateCount == 1);
            if (rotated) {
                angle = reducedAngle(style.rotateList[style.rotateCount == 1 ? 0 : i]);
                glyph.rotate(angle);
            }
            renderGlyph(text[n], glyph, angle, rotated);
        }
    }
    if (style.drawFlags & MM_DRAW_BOUNDS)
        bbox = MMFixedRegion{ fixAdd(startX, style.textBoxLeft), fixAdd(penY, style.textBoxTop), penX,
                              fixAdd(penY, style.textBoxBottom) };
    accumulateBBox = accumulate;
}

/* One character at the pen; false when its outline cannot be had (the pen
 * then stays). */
bool MMContext2D::renderGlyph(MMWChar c, const MMMatrix2D &glyphMatrix, MMFixed rotation, bool rotated)
{
    /* The style word's italic bits and the size give the scaler's skew, the
     * rotation its turn (a rotation of 0 is keyed apart from none). */
    const uint32_t key[MM_GLYPH_KEY_NIBBLES / 8] = { style.fontStyle |
                                                         ((uint32_t)MMSelectedFontFace() << kFaceKeyShift) |
                                                         (hasPaint(style.fillPaint) ? kFillKeyBit : 0) |
                                                         (hasPaint(style.strokePaint) ? kStrokeKeyBit : 0),
                                                     (uint32_t)style.fontSize,
                                                     (uint32_t)rotation | (rotated ? kRotatedKeyBit : 0),
                                                     (uint32_t)style.ctm.a,
                                                     (uint32_t)style.ctm.b,
                                                     (uint32_t)style.ctm.c,
                                                     (uint32_t)style.ctm.d,
                                                     c };
    static_assert(sizeof key == sizeof style.glyphKey, "the key fills the style's glyph key");
    memcpy(style.glyphKey, key, sizeof key);

    const MMMatrix2D ctm = style.ctm;
    style.ctm.e = fixAdd(ctm.e, fixAdd(fixMul(penX, ctm.a), fixMul(penY, ctm.c)));
    style.ctm.f = fixAdd(ctm.f, fixAdd(fixMul(penX, ctm.b), fixMul(penY, ctm.d)));

    /* Bitmaps hold coverage alone: they serve any fill paint, and nothing
     * that a clip polygon or a stroke must shape. Mend: a glyph with
     * neither fill nor stroke is not cached but its outline is still
     * fetched, so that the pen advances past it as past any other. */
    const bool cached = hasPaint(style.fillPaint) && !hasPaint(style.strokePaint) && !style.clipPolygon;
    MMGlyphBitmap *bitmap = cached ? static_cast<MMGlyphBitmap *>(glyphCache.Get(style.glyphKey)) : nullptr;
    bool drawn = true;
    if (!bitmap) {
        FS_FIXED matrix[4];
        scalerMatrix(glyphMatrix, matrix);
        FS_OUTLINE *outline = MMExtendedFont::GetOutline(MMFontEngine(), c, matrix,
                                                         MMFontEngineEmboldening(style.fontStyle));
        if (!outline) {
            drawn = false;
        } else {
            const MMPoint2D advance = baselineAdvance(*outline, rotation, rotated);
            MMPath path((uint32_t)outline->num_points + 1, (uint32_t)outline->num_types + 2);
            path.keepsOutline = 0; /* drawn once and gone */
            MMExtendedFont::ConvertPath(*outline, &path);
            FS_free_char(MMFontEngine(), outline);
            if (cached)
                bitmap = makeGlyphBitmap(path);
            if (bitmap) {
                bitmap->advanceX = advance.x;
                bitmap->advanceY = advance.y;
            } else {
                /* Mend: in bounds mode (a measuring walk) the outline is
                 * still passed on: the raster widens the box and paints
                 * nothing. A glyph the cache did not take used to add no
                 * box, so a text under a changed group lost its place in
                 * the next dirty redraw. */
                if (hasPaint(style.fillPaint) || hasPaint(style.strokePaint))
                    drawGlyphOutline(path);
                penX = fixAdd(penX, advance.x);
                penY = fixAdd(penY, advance.y);
            }
        }
    }
    if (bitmap) {
        drawGlyphBitmap(*bitmap, bitmap->originX + nearestPixel(style.ctm.e), bitmap->originY + nearestPixel(style.ctm.f));
        /* The key holds the size and rotation the advance was measured at:
         * the bitmap's advance is this size's own. */
        penX = fixAdd(penX, bitmap->advanceX);
        penY = fixAdd(penY, bitmap->advanceY);
    }
    style.ctm = ctm;
    return drawn;
}

/* Renders outline (glyph pixels, at translation 0) into a new bitmap of the
 * cache under the style's glyph key: drawPath fills it with the fill paint
 * taken as a glyph map. Null when the cache refuses it; the outline is then
 * drawn as it is. The context is left as it was found, its out-of-memory
 * bit included: the render walk stops on that bit, and a glyph that could
 * not be cached is still drawn. */
MMGlyphBitmap *MMContext2D::makeGlyphBitmap(const MMPath &outline)
{
    if (outline.commandCount == 0) {
        MMGlyphBitmap *empty =
            static_cast<MMGlyphBitmap *>(glyphCache.Add(nullptr, style.glyphKey, sizeof(MMGlyphBitmap),
                                                        (uint32_t)mmGlyphRecordBytes(0, 0)));
        if (empty)
            memset(empty, 0, sizeof *empty);
        return empty;
    }
    const MMFixedRegion box = bbox;
    const uint8_t accumulate = accumulateBBox, bounds = boundsOnly;
    const uint16_t outOfMemory = errors & MM_ERROR_NO_MEMORY;
    const uint16_t drawFlags = style.drawFlags;
    const MMRenderStyle fill = style.fillPaint;
    const MMMatrix2D ctm = style.ctm;
    boundsOnly = 0;
    accumulateBBox = 0;
    style.drawFlags = (uint16_t)(drawFlags & ~MM_DRAW_BOUNDS); /* made in bounds mode too, not painted */
    style.ctm.e = style.ctm.f = 0;
    style.fillPaint.kind = MM_PAINT_GLYPH_MAP;
    style.fillPaint.glyphMap = nullptr;
    paint.glyphMap = nullptr;
    drawPath(&outline);
    MMGlyphBitmap *bitmap = paint.kind == MM_PAINT_GLYPH_MAP ? paint.glyphMap : nullptr;
    style.fillPaint = fill;
    style.ctm = ctm;
    style.drawFlags = drawFlags;
    boundsOnly = bounds;
    accumulateBBox = accumulate;
    bbox = box;
    errors = (uint16_t)((errors & ~MM_ERROR_NO_MEMORY) | outOfMemory);
    return bitmap;
}

/* Fills the glyph through the ctm (moved to the pen) with the fill paint
 * and strokes its outline with the stroke paint. */
void MMContext2D::drawGlyphOutline(const MMPath &outline)
{
    if (style.drawFlags & MM_DRAW_BOUNDS)
        return;
    drawPath(&outline);
}

/* Paints a glyph bitmap with its top left corner at device pixel (x, y)
 * with the fill paint: a solid colour is blended here by each pixel's
 * coverage, as the solid strip painter would; any other paint gets each
 * row's runs of equal coverage as the spans of its strip painter. */
void MMContext2D::drawGlyphBitmap(const MMGlyphBitmap &bitmap, int32_t x, int32_t y)
{
    if (bitmap.width <= MM_GLYPH_ROW_HEADER || bitmap.height == 0)
        return;
    includeInBBox(MMFixedRegion{ pixelEdge(x), pixelEdge(y), pixelEdge((int64_t)x + bitmap.width - MM_GLYPH_ROW_HEADER),
                                 pixelEdge((int64_t)y + bitmap.height) });
    MMRegion clip;
    /* Mend: in bounds mode (a measuring walk) a cached glyph widens the box
     * and paints nothing, as an uncached one does. */
    if (boundsOnly || (style.drawFlags & MM_DRAW_BOUNDS) || !paintableClip(&clip))
        return;
    if (style.fillPaint.kind != MM_PAINT_SOLID) {
        paintGlyphRows(bitmap, x, y, clip);
        return;
    }
    const uint32_t colour = style.fillPaint.colour;
    const MMFixed opacity = style.fillPaint.opacity;
    const bool scaled = opacity < kOpaqueOpacity;
    const int32_t factor = opacity > 0 ? opacity >> 8 : 0;
    forEachGlyphRow(bitmap, x, y, clip, [&](int64_t r, int64_t first, int64_t end, const int32_t *row) {
        const int32_t *coverage = row + (first - x);
        uint32_t *pixel = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(target.pixels) +
                                                       (size_t)(y + r) * target.bytesPerLine) + first;
        int32_t n = (int32_t)(end - first);
        if (scaled) {
            blendScaled(pixel, coverage, n, colour, factor);
            return;
        }
        /* A row's columns past its last one hold no coverage: a last group
         * of four may run into them, when they are inside the row and the
         * clip, and leaves their pixels as they are. */
        const int32_t rounded = (n + 3) & ~3;
        if (rounded > n && first + rounded <= std::min<int64_t>((int64_t)x + bitmap.width - MM_GLYPH_ROW_HEADER, clip.x2))
            n = rounded;
        blendCoverage(pixel, coverage, n, colour);
    });
}

/* The rows of a glyph bitmap inside clip through the fill paint's strip
 * painter, each row's coverage cut into runs of one coverage. */
void MMContext2D::paintGlyphRows(const MMGlyphBitmap &bitmap, int32_t x, int32_t y, const MMRegion &clip)
{
    const uint32_t columns = bitmap.width - MM_GLYPH_ROW_HEADER;
    const uint32_t words = columns * (uint32_t)(sizeof(MMSpan) / sizeof(uint32_t));
    MMSpan *spans = words <= MMStackContext::MaxBlockWords ? static_cast<MMSpan *>(stack.Alloc(words)) : nullptr;
    if (!spans) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    paint = style.fillPaint;
    MMFixed *monotone = nullptr;
    if (preparePaint(&monotone)) {
        forEachGlyphRow(bitmap, x, y, clip, [&](int64_t r, int64_t first, int64_t end, const int32_t *coverage) {
            uint32_t count = 0;
            for (int64_t column = first; column < end;) {
                const int32_t c = std::min(coverage[column - x], MM_COVERAGE_FULL);
                int64_t next = column + 1;
                while (next < end && std::min(coverage[next - x], MM_COVERAGE_FULL) == c)
                    ++next;
                if (c > 0)
                    spans[count++] = MMSpan{ (int32_t)column, (int32_t)(next - column), c };
                column = next;
            }
            if (count)
                paintRows(this, (int32_t)(y + r), 1, spans, count);
        });
    }
    stack.DeAlloc(monotone);
    stack.DeAlloc(spans);
}

} // namespace Graphics2D
} // namespace TIRN
