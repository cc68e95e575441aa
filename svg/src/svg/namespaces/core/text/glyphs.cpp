/* Drawing one character of a text or text area, with what editing adds to
 * it: the Thai adjustment, the input underline, the predictive highlight
 * and the cursor line. Also the attribute readers both elements share. */
#include "svg/namespaces/core/text/textinternal.h"
#include "svg/namespaces/core/fonts/svgtext.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/text/mmfontlib.h"
#include "graphics2d/text/mmtextlayout.h"

#include <limits.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMContext2D;
using Graphics2D::MMFixed;
using Graphics2D::MMFixedRegion;
using Graphics2D::MMWChar;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;
const MMFixedRegion NoBox = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
const uint8_t Underline = 1;

bool isThai(MMWChar c)
{
    return c >= 0x0E00 && c <= 0x0E7F;
}

} // namespace

/* ---- attributes ---- */

void CoordinateList::read(const XMLElement *e, uint32_t opcode)
{
    words = nullptr;
    count = 0;
    single = 0;
    if (XML::XMLAttrData *list = attributeOf(e, opcode, XML::VK_NUMBER_LIST)) {
        const XML::XMLNumberList *numbers = XML::valuePointer<XML::XMLNumberList>(*list);
        if (numbers && numbers->numbers) {
            words = (const uint32_t *)numbers->numbers;
            count = numbers->count;
        }
    } else if (XML::XMLAttrData *number = attributeOf(e, opcode, XML::VK_NUMBER)) {
        single = XML::valueWord(*number);
        words = &single;
        count = 1;
    }
}

MMFixed CoordinateList::at(uint32_t i, MMFixed reference, MMFixed origin) const
{
    if (i >= count)
        return 0;
    const MMFixed value = lengthOf(words[i], reference);
    return isPercentage(words[i]) ? Graphics2D::fixAdd(value, origin) : value;
}

uint32_t keywordOf(const XMLElement *e, uint32_t opcode)
{
    XML::XMLAttrData *v = attributeOf(e, opcode, XML::VK_KEYWORD);
    return v ? (uint32_t)XML::valueWord(*v) : 0xFF;
}

bool numberAttribute(const XMLElement *e, uint32_t opcode, MMFixed *out)
{
    XML::XMLAttrData *v = attributeOf(e, opcode, XML::VK_NUMBER);
    if (!v)
        return false;
    *out = numberOf(XML::valueWord(*v));
    return true;
}

bool followsDocumentDirection(const XMLElement *e)
{
    return keywordOf(e, ATTR_zind_bidi) == KW_true;
}

bool documentIsRightToLeft(const XMLElement *e)
{
    return e->ownerDocument && e->ownerDocument->host.rightToLeft;
}

MMFixed scrollDistance(MMFixed speed, uint32_t elapsedMs)
{
    const int64_t d = (int64_t)speed * elapsedMs / 1000;
    return (MMFixed)(d > INT_MAX ? INT_MAX : d < -INT_MAX ? -INT_MAX : d);
}

/* ---- the SVG-font branch ---- */

/* Text in a font the document defines with its own font elements is drawn
 * with the font's glyph outlines; the caller has placed the character, so
 * no anchor and no per-character lists apply here. */
bool drawWithSvgFont(MMContext2D *c, MMWChar ch, MMFixed x, MMFixed y)
{
    const MMWChar one[2] = {ch, 0};
    c->bbox = NoBox;
    return SVGFontText::renderSVGText(c, one, &x, &y, 0, 0, true, 0) == 0;
}

/* ---- one character ---- */

void GlyphPainter::begin(WalkState *r, XMLElement *e, TextState *s)
{
    renderer = r;
    element = e;
    state = s;
    layout = s->layout;
    buffer = layout->getLogicalBuffer();
    length = layout->getBufferLength();
    editing = s->cursorVisible != 0;
    cursor = s->cursorPosition < length ? s->cursorPosition : length;
    input = s->inputOffset < cursor ? s->inputOffset : cursor;
    predict = s->predictOffset < length - cursor ? s->predictOffset : length - cursor;
    const Graphics2D::MMTextLine *first = layout->getLine(1);
    lineHeight = first ? first->height : 0;
    box = NoBox;
}

void GlyphPainter::merge(const MMFixedRegion &b)
{
    if (b.x1 > b.x2 || b.y1 > b.y2)
        return;
    if (b.x1 < box.x1) box.x1 = b.x1;
    if (b.y1 < box.y1) box.y1 = b.y1;
    if (b.x2 > box.x2) box.x2 = b.x2;
    if (b.y2 > box.y2) box.y2 = b.y2;
}

/* In bounds mode the rasteriser reports a character as the pen's advance
 * between the style's text-box offsets: give them the font's ascent and
 * descent at the character's size, so that measured text has a height. */
static void setTextBoxFromFont(MMContext2D &gc)
{
    Graphics2D::MMStyle &style = gc.style;
    if (!(style.drawFlags & Graphics2D::MM_DRAW_BOUNDS) || !style.fontMetrics ||
        style.fontMetrics->font.unitsPerEm == 0)
        return;
    const FS_FONT_METRICS &font = style.fontMetrics->font;
    style.textBoxLeft = 0;
    style.textBoxTop = saturated(-(int64_t)font.ascender * style.fontSize / font.unitsPerEm);
    style.textBoxBottom = saturated(-(int64_t)font.descender * style.fontSize / font.unitsPerEm);
}

void GlyphPainter::drawGlyph(MMWChar c, MMFixed x, MMFixed y)
{
    MMContext2D &gc = *renderer->context;
    const MMWChar one[2] = {c, 0};
    setTextBoxFromFont(gc);
    if (!(gc.style.svgFont && drawWithSvgFont(&gc, c, x, y)))
        gc.drawText(one, x, y);
    merge(gc.bbox);
}

void GlyphPainter::drawCharacter(int32_t index, MMFixed x, MMFixed y, const MMFixed *rotation)
{
    MMContext2D &gc = *renderer->context;
    Graphics2D::MMStyle &style = gc.style;
    const MMWChar c = buffer[index];
    if (isThai(c)) {
        MMFixedRegion glyphBox;
        const MMFixed boxHeight = layout->getGlyphBBox(index, &glyphBox) == 0 ? saturated((int64_t)glyphBox.y2 - glyphBox.y1) : 0;
        y = Graphics2D::fixAdd(y, Text::performVerticalKerningForThai(index, &gc, length - index, buffer, boxHeight));
    }
    const Graphics2D::MMStyle saved = style;
    style.xList = style.yList = nullptr;
    style.xCount = style.yCount = 0;
    style.textAnchor = 0;
    style.rotateList = const_cast<MMFixed *>(rotation);
    style.rotateCount = rotation ? 1 : 0;
    if (editing && index < cursor && index >= cursor - input)
        style.textDecoration = Underline;
    if (editing && index >= cursor && index < cursor + predict &&
        style.fillPaint.kind == Graphics2D::MM_PAINT_SOLID) {
        const uint32_t colour = style.fillPaint.colour;
        style.textBackground = 1;
        style.textBackgroundColour = colour;
        style.fillPaint.colour = (colour & 0xFFFFFF) == 0 ? (colour | 0xFFFFFF) : (colour & 0xFF000000u);
    }
    drawGlyph(c, x, y);
    const MMFixed advance = Graphics2D::fixSub(gc.penX, x);
    style = saved;
    if (!editing)
        return;
    const bool ltr = layout->isGlyphPositionLtr(index);
    if (index == cursor)
        drawCursor(ltr ? x : Graphics2D::fixAdd(x, advance), y);
    else if (cursor >= length && index == length - 1)
        drawCursor(ltr ? Graphics2D::fixAdd(x, advance) : x, y); /* after the last character */
}

/* A vertical line at x from a little below the baseline to the top of the
 * first line, in the fill paint, one unit wide each side. */
void GlyphPainter::drawCursor(MMFixed x, MMFixed y)
{
    MMContext2D &gc = *renderer->context;
    Graphics2D::MMStyle &style = gc.style;
    if (style.fillPaint.kind == Graphics2D::MM_PAINT_NONE)
        return;
    MMFixed d = style.fontSize / 8;
    if (d == 0)
        d = MM_FIX_ONE + MM_FIX_ONE / 2;
    const Graphics2D::MMRenderStyle fill = style.fillPaint, stroke = style.strokePaint;
    const MMFixed halfWidth = style.halfStrokeWidth;
    style.strokePaint = fill;
    style.fillPaint.kind = Graphics2D::MM_PAINT_NONE;
    style.halfStrokeWidth = MM_FIX_ONE;
    const uint8_t accumulate = gc.accumulateBBox;
    gc.accumulateBBox = 1;
    gc.bbox = NoBox;
    Graphics2D::MMPoint2D line[2] = {{x, Graphics2D::fixAdd(y, d)},
                                     {x, Graphics2D::fixAdd(Graphics2D::fixSub(y, lineHeight), 2 * d)}};
    Graphics2D::MMLinkPath run = {line, 2};
    if (style.dashArray)
        gc.drawDashArray(&run, 1, false);
    else
        gc.drawPolyline(&run, 1, false, 1);
    merge(gc.bbox);
    gc.accumulateBBox = accumulate;
    style.fillPaint = fill;
    style.strokePaint = stroke;
    style.halfStrokeWidth = halfWidth;
}

void GlyphPainter::finish()
{
    renderer->context->bbox = box;
}

/* ---- Thai ---- */

namespace {

bool isUpperVowelOrMark(MMWChar c)
{
    return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E37) || (c >= 0x0E47 && c <= 0x0E4E);
}

bool isToneMark(MMWChar c)
{
    return c >= 0x0E48 && c <= 0x0E4E && c != 0x0E4D;
}

bool isLowerVowel(MMWChar c)
{
    return c >= 0x0E38 && c <= 0x0E3A;
}

bool isConsonant(MMWChar c)
{
    return c >= 0x0E01 && c <= 0x0E2E;
}

bool hasDescender(MMWChar c)
{
    return (c >= 0x0E0D && c <= 0x0E10) || c == 0x0E24 || c == 0x0E26;
}

bool isRaisedVowel(MMWChar c)
{
    return c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E37) || c == 0x0E47 || c == 0x0E4D;
}

MMFixed heightOf(MMContext2D *gc, MMWChar c)
{
    MMFixed width = 0, height = 0;
    gc->getGlyphSize(c, &width, &height);
    return height;
}

} // namespace

MMFixed Text::performVerticalKerningForThai(int32_t index, MMContext2D *gc, int32_t remaining, const MMWChar *text,
                                            MMFixed boxHeight)
{
    if (index <= 0 || !text || !gc)
        return 0;
    const MMWChar c = text[index], p = text[index - 1];
    const MMWChar n = remaining > 1 ? text[index + 1] : 0;
    MMFixed r = 0;
    if (!isUpperVowelOrMark(n)) {
        if (isToneMark(c) && (isLowerVowel(p) || isConsonant(p))) {
            const MMFixed ph = heightOf(gc, hasDescender(p) ? 0x0E01 : p);
            const int64_t d = (int64_t)boxHeight - ph - heightOf(gc, c);
            const MMFixed limit = heightOf(gc, 0x0E47);
            r = d > limit ? limit : d > 0 ? saturated(d - MM_FIX_ONE) : 0;
        } else if (isRaisedVowel(c) && isConsonant(p) && !hasDescender(p)) {
            const MMFixed ph = heightOf(gc, p);
            const int64_t lift = (int64_t)ph - heightOf(gc, 0x0E01) + MM_FIX_ONE;
            const int64_t room = (int64_t)boxHeight - ph;
            r = saturated(-(lift < room ? lift : room));
        }
    }
    if (isLowerVowel(c) && hasDescender(p)) {
        r = saturated((int64_t)heightOf(gc, p) - heightOf(gc, 0x0E01) - MM_FIX_ONE);
        if (r < 0)
            r = 0;
    }
    return r;
}

} // namespace MMS
} // namespace TIRN
