/* Measuring and drawing lines of text with an SVG font's glyph outlines. */
#include "svg/namespaces/core/fonts/svgtext.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"

#include <algorithm>

namespace TIRN {
namespace MMS {

using Graphics2D::MMContext2D;
using Graphics2D::MMFixed;
using Graphics2D::MMFixedRegion;
using Graphics2D::MMMatrix2D;
using Graphics2D::MMPoint2D;
using Graphics2D::MMStyle;
using Graphics2D::MMSVGFont;
using Graphics2D::MMWChar;

namespace {

enum Anchor { AnchorStart = 0, AnchorMiddle = 1, AnchorEnd = 2 };

/* Synthetic italics lean the glyphs this far (16.16 degrees). */
const MMFixed ItalicSkew = -(20 << 16);

const MMFixedRegion NoBox = {0x7FFFFFFF, 0x7FFFFFFF, (MMFixed)0x80000001, (MMFixed)0x80000001};

void merge(MMFixedRegion *into, const MMFixedRegion &box)
{
    if (box.x1 > box.x2 || box.y1 > box.y2)
        return;
    into->x1 = std::min(into->x1, box.x1);
    into->y1 = std::min(into->y1, box.y1);
    into->x2 = std::max(into->x2, box.x2);
    into->y2 = std::max(into->y2, box.y2);
}

/* A box of glyph units mapped through the glyph's matrix, normalised. */
MMFixedRegion mapBox(const MMFixedRegion &box, const MMMatrix2D &m)
{
    if (box.x1 > box.x2 || box.y1 > box.y2)
        return NoBox;
    MMPoint2D corners[4] = {{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
    m.transform(corners, corners, 4);
    MMFixedRegion out = NoBox;
    for (const MMPoint2D &p : corners)
        merge(&out, MMFixedRegion{p.x, p.y, p.x, p.y});
    return out;
}

bool isItalic(const MMStyle &style)
{
    const uint32_t slant = (style.fontStyle >> 4) & 3;
    return slant == 1 || slant == 2;
}

/* The rotation of the character at index: the only value for every
 * character, or the index's own value when the list reaches it. */
bool rotationOf(const MMStyle &style, uint32_t index, MMFixed *angle)
{
    if (!style.rotateList || style.rotateCount == 0)
        return false;
    if (style.rotateCount == 1) {
        *angle = style.rotateList[0];
        return true;
    }
    if (index >= style.rotateCount)
        return false;
    *angle = style.rotateList[index];
    return true;
}

/* What one line needs while its glyphs are placed. */
struct Pen {
    MMFixed x;
    MMFixed y;
    MMFixed scale;
    MMFixed fontSize;
    bool placed;            /* a glyph of the line has been placed */
    bool kerns;             /* the previous glyph kerns with the next one */
    SVGGlyphData previous;
};

/* Moves the pen to the glyph: the origin shift for the first glyph of the
 * line, else the previous glyph's advance less the pair's kerning; listed
 * positions win. */
void advanceTo(Pen *pen, const MMSVGFont *font, const SVGGlyphData &glyph, const MMStyle &style, uint32_t index,
               uint32_t xCount, uint32_t yCount)
{
    if (!pen->placed) {
        pen->x = Graphics2D::fixSub(pen->x, svgFontUnitsToUser(font, pen->fontSize, font->horizOriginX));
    } else {
        MMFixed kern = pen->kerns ? SVGFontText::getKernData(font, pen->previous, glyph) : 0;
        pen->x = Graphics2D::fixAdd(
            pen->x, svgFontUnitsToUser(font, pen->fontSize, Graphics2D::fixSub(pen->previous.advance, kern)));
    }
    if (style.xList && xCount > 1 && index < xCount)
        pen->x = style.xList[index];
    if (style.yList && yCount > 1 && index < yCount)
        pen->y = style.yList[index];
}

/* Draws the glyph's outline under its matrix and merges what it covered
 * into box. */
void drawGlyph(MMContext2D *gc, const Graphics2D::MMPath *outline, const MMMatrix2D &glyphMatrix,
               MMFixedRegion *box)
{
    gc->bbox = NoBox;
    gc->drawPath(outline);
    /* In bounds mode drawPath measures the outline in its own units. */
    merge(box, (gc->style.drawFlags & Graphics2D::MM_DRAW_BOUNDS) ? mapBox(gc->bbox, glyphMatrix) : gc->bbox);
}

} // namespace

int SVGFontText::renderSVGText(MMContext2D *gc, const MMWChar *text, MMFixed *x, MMFixed *y, uint32_t xCount,
                               uint32_t yCount, bool draw, uint32_t firstIndex)
{
    if (!text)
        return ST_INVALID_VALUE;
    MMStyle &style = gc->style;
    const MMSVGFont *font = style.svgFont;
    if (!font || !font->font)
        return 0;
    const uint32_t length = Graphics2D::MMwsstrlen(text);
    MMWChar *line = (MMWChar *)gc->stack.Alloc(length / 2 + 1);
    if (!line) {
        gc->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return 1;
    }
    const uint32_t count = MMContext2D::ParseText(line, text, style.preserveSpace != 0);

    Pen pen = {*x, *y, svgFontScale(font, style.fontSize), style.fontSize, false, false, {}};
    MMMatrix2D start = MMMatrix2D::identity();
    start.scale(pen.scale, Graphics2D::fixNeg(pen.scale));
    if (isItalic(style))
        start.skewX(ItalicSkew);
    const MMMatrix2D saved = style.ctm;
    const MMFixed halfStrokeWidth = style.halfStrokeWidth;
    style.halfStrokeWidth = Graphics2D::fixDiv(halfStrokeWidth, pen.scale);
    const uint8_t accumulate = gc->accumulateBBox;
    gc->accumulateBBox = 0;
    MMFixedRegion box = gc->bbox;

    for (uint32_t i = 0; i < count;) {
        SVGGlyphData glyph, missing;
        const int found = getGlyphData(font, line + i, count - i, &glyph, &missing);
        if (found == NoGlyph) {
            ++i;
            pen.kerns = false;
            continue;
        }
        if (found == MissingGlyphOnly)
            glyph = missing;
        const uint32_t index = firstIndex + i;
        MMMatrix2D m = start;
        MMFixed angle;
        if (rotationOf(style, index, &angle))
            m.rotate(angle);
        advanceTo(&pen, font, glyph, style, index, xCount, yCount);
        m.translate(pen.x, pen.y);
        style.ctm.mul(m, saved);
        if (draw && glyph.outline)
            drawGlyph(gc, glyph.outline, m, &box);
        pen.placed = true;
        pen.kerns = true;
        pen.previous = glyph;
        i += glyph.count > 0 ? glyph.count : 1;
    }
    if (pen.placed)
        pen.x = Graphics2D::fixAdd(pen.x, svgFontUnitsToUser(font, pen.fontSize, pen.previous.advance));

    style.ctm = saved;
    style.halfStrokeWidth = halfStrokeWidth;
    gc->accumulateBBox = accumulate;
    gc->bbox = box;
    gc->stack.DeAlloc(line);
    *x = pen.x;
    *y = pen.y;
    gc->penX = pen.x;
    gc->penY = pen.y;
    return 0;
}

void SVGFontText::applyAnchor(MMContext2D *gc, const MMWChar *const *lines, uint32_t count, MMFixed *x)
{
    const MMStyle &style = gc->style;
    if (style.textAnchor != AnchorMiddle && style.textAnchor != AnchorEnd)
        return;
    if (style.xCount > 1 || style.yCount > 1 || !lines)
        return;
    MMFixed width = 0;
    for (uint32_t l = 0; l < count; ++l) {
        MMFixed penX = 0, penY = 0;
        if (renderSVGText(gc, lines[l], &penX, &penY, 0, 0, false, 0) == 0)
            width = Graphics2D::fixAdd(width, penX);
    }
    *x = Graphics2D::fixSub(*x, style.textAnchor == AnchorMiddle ? width / 2 : width);
}

int SVGFontText::drawSVGText(MMContext2D *gc, const MMWChar *const *lines, uint32_t count, MMFixed x, MMFixed y)
{
    if (!lines)
        return ST_INVALID_VALUE;
    applyAnchor(gc, lines, count, &x);
    gc->bbox = NoBox;
    uint32_t index = 0;
    for (uint32_t l = 0; l < count; ++l) {
        const int status = renderSVGText(gc, lines[l], &x, &y, gc->style.xCount, gc->style.yCount, true, index);
        if (status != 0)
            return status;
        index += Graphics2D::MMwsstrlen(lines[l]);
    }
    return 0;
}

} // namespace MMS
} // namespace TIRN
