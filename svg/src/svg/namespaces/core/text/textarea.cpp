/* Drawing a text area: the layout broken into lines at the box's width,
 * limited by zind:lines-max and the box's height, aligned by text-align and
 * display-align, clipped to the box, scrolled horizontally (one line) or
 * vertically, and scrolled so that an edited character stays in view. */
#include "svg/namespaces/core/text/textinternal.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/text/mmtextlayout.h"

#include <limits.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::fixAdd;
using Graphics2D::fixSub;
using Graphics2D::MMContext2D;
using Graphics2D::MMFixed;
using Graphics2D::MMStyle;
using Graphics2D::MMTextLayout;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;
const MMFixed Unlimited = INT_MAX;
/* The box's clip reaches this far above its top, for accents. */
const MMFixed ClipMargin = 5 * MM_FIX_ONE;

enum Align : uint8_t { Start = 0, Center = 1, End = 2, Left = 3, Right = 4 };

/* A length attribute of e, or Unlimited. */
MMFixed sizeOf(const XMLElement *e, uint32_t opcode, MMFixed reference, bool *present)
{
    XML::XMLAttrData *v = attributeOf(e, opcode, XML::VK_NUMBER);
    *present = v != nullptr;
    return v ? lengthOf(XML::valueWord(*v), reference) : Unlimited;
}

bool isSingleHorizontalLine(const XMLElement *e)
{
    MMFixed linesMax = 0;
    return numberAttribute(e, ATTR_zind_lines_max, &linesMax) && linesMax == MM_FIX_ONE &&
           keywordOf(e, ATTR_zind_scroll_direction) == KW_horizontal;
}

uint8_t swapStartEnd(uint8_t align)
{
    return align == Start ? (uint8_t)End : align == End ? (uint8_t)Start : align;
}

/* text-align as it places the lines: Start, Center or End. */
uint8_t lineAlignment(uint8_t textAlign, bool ltr, bool singleLineOverflowing)
{
    uint8_t a = textAlign;
    if (!ltr)
        a = swapStartEnd(a);
    if (a == Left)
        a = Start;
    else if (a == Right)
        a = End;
    if (singleLineOverflowing)
        a = Start;
    if (!ltr)
        a = swapStartEnd(a);
    return a;
}

/* The visible lines: how many (V) and how high together (H). */
struct VisibleLines {
    int32_t count;
    MMFixed height;
};

VisibleLines visibleLines(const MMTextLayout *layout, int32_t limit, MMFixed boxHeight, MMFixed increment)
{
    VisibleLines v = {0, 0};
    if (increment > 0) {
        const int64_t fitting = boxHeight / increment;
        v.count = fitting < limit ? (int32_t)fitting : limit;
        v.height = saturated((int64_t)increment * v.count);
        return v;
    }
    for (int32_t line = 1; line <= limit; ++line) {
        const int64_t total = (int64_t)v.height + layout->getLine((uint16_t)line)->height;
        if (total > boxHeight)
            break;
        v.height = (MMFixed)total;
        v.count = line;
    }
    return v;
}

} // namespace

MMFixed TextArea::layoutWidth(WalkState *r, XMLElement *e, bool *oneLine)
{
    bool hasWidth = false;
    const MMFixed width = sizeOf(e, ATTR_width, r->engine.workingViewport.width, &hasWidth);
    const bool wraps = hasWidth && !isSingleHorizontalLine(e);
    if (oneLine)
        *oneLine = !wraps;
    return wraps ? (MMFixed)((uint32_t)width & 0xFFFF0000u) : Text::NoWrap;
}

int TextArea::createCachedTextLayout(WalkState *r, XMLElement *e)
{
    TextState *s = Text::stateOf(e);
    if (!s)
        return TXT_FAILED;
    bool oneLine = true;
    const MMFixed width = layoutWidth(r, e, &oneLine);
    s->singleLine = oneLine;
    return Text::createCachedTextLayout(r, e, width);
}

bool TextArea::draw(WalkState *r, XMLElement *e)
{
    MMContext2D &gc = *r->context;
    TextState *s = Text::stateOf(e);
    if (!s || !e->firstChild || gc.style.fontSize < MM_FIX_ONE)
        return false;
    Text::dropStaleLayout(r, e, layoutWidth(r, e));
    if (!s->layout && createCachedTextLayout(r, e) != TXT_OK)
        return false;
    MMTextLayout *layout = s->layout;
    const int32_t lineCount = layout->getLineCount();
    if (lineCount == 0)
        return false;
    bool ltr = layout->isLtr();
    if (followsDocumentDirection(e))
        ltr = !documentIsRightToLeft(e);

    const SVGViewport &viewport = r->engine.workingViewport;
    CoordinateList xs, ys;
    xs.read(e, ATTR_x);
    ys.read(e, ATTR_y);
    const MMFixed x = xs.count ? xs.at(0, viewport.width, viewport.x) : 0;
    MMFixed y = ys.count ? ys.at(0, viewport.height, viewport.y) : 0;
    bool hasWidth = false, hasHeight = false;
    const MMFixed width = sizeOf(e, ATTR_width, viewport.width, &hasWidth);
    MMFixed height = sizeOf(e, ATTR_height, viewport.height, &hasHeight);

    int32_t limit = lineCount;
    MMFixed linesMax = 0;
    const bool hasLinesMax = numberAttribute(e, ATTR_zind_lines_max, &linesMax);
    if (hasLinesMax && (linesMax >> 16) < limit)
        limit = linesMax >> 16;
    if (limit <= 0)
        return false;
    /* A line increment of 0 or less counts as none: lines take their own
     * heights. */
    const MMFixed increment = attributeOf(e, ATTR_line_increment, XML::VK_NUMBER) && r->engine.lineIncrement > 0
                                  ? r->engine.lineIncrement
                                  : 0;
    VisibleLines visible = visibleLines(layout, limit, height, increment);
    if (hasLinesMax) {
        height = visible.height;
        hasHeight = true;
    }

    MMStyle &style = gc.style;
    const MMStyle saved = style;
    const uint8_t savedBoundsOnly = gc.boundsOnly;
    const bool bounds = style.drawFlags & Graphics2D::MM_DRAW_BOUNDS;
    if (bounds)
        gc.boundsOnly = 1;
    bool shown = true;
    if (!bounds && hasWidth && hasHeight)
        shown = clipTo(r, x, saturated((int64_t)y - ClipMargin), width, saturated((int64_t)height + ClipMargin));
    if (documentIsRightToLeft(e))
        y = saturated((int64_t)y - ClipMargin);

    const bool horizontal = keywordOf(e, ATTR_zind_scroll_direction) == KW_horizontal;
    const Graphics2D::MMTextLine *firstLine = layout->getLine(1);
    s->fits = horizontal ? firstLine->width < width : visible.count >= lineCount;
    const bool editing = s->cursorVisible != 0;
    GlyphPainter painter;
    painter.begin(r, e, s);
    MMFixed offset = s->scrollOffset;
    if (!editing) {
        MMFixed range;
        if (horizontal) {
            range = fixSub(firstLine->width, width);
        } else {
            int64_t total = 0;
            for (int32_t line = 1; line <= lineCount; ++line)
                total += layout->getLine((uint16_t)line)->height;
            range = saturated(total - height);
        }
        Text::advanceScroll(s, e->ownerDocument ? e->ownerDocument->clock : 0, range);
        offset = s->scrollOffset;
        if (s->scrollState > 1)
            visible.count = lineCount;
    } else {
        visible.count = lineCount;
        offset = 0;
        const int32_t after = painter.cursor + painter.predict + 1 < painter.length ? painter.cursor + painter.predict + 1
                                                                                     : painter.length - 1;
        const Graphics2D::MMPoint2D *at = layout->getGlyphPosition(after);
        if (at && !s->singleLine) {
            const int32_t line = layout->getGlyphLineNumber(after);
            const MMFixed top = increment > 0 ? saturated((int64_t)increment * (line - 1)) : at->y;
            const MMFixed bottom = fixAdd(fixAdd(top, firstLine->height), firstLine->height / 4);
            if (bottom > height)
                offset = fixSub(bottom, height);
        } else if (at && !s->fits && at->x > width) {
            offset = fixSub(at->x, width);
        }
    }

    const uint8_t align = lineAlignment(r->engine.textAlign, ltr, s->singleLine && !s->fits);
    MMFixed alignY = 0;
    if (hasHeight && r->engine.displayAlign == 1)
        alignY = saturated(((int64_t)height - visible.height) / 2);
    else if (hasHeight && r->engine.displayAlign == 2)
        alignY = saturated((int64_t)height - visible.height);
    const MMFixed baseline = firstLine->height - firstLine->height / 4;
    const bool sideways = horizontal || (s->singleLine && editing);
    for (int32_t run = 0; shown && layout->getStyle(run); ++run) {
        const Graphics2D::MMTextRun *textRun = layout->getStyle(run);
        /* A hidden tspan keeps its place in the line but draws nothing. */
        if (!textRun->style.visibility)
            continue;
        takeRunStyle(&style, textRun->style);
        gc.updateFont();
        for (int32_t i = 0; i < textRun->length; ++i) {
            const int32_t index = textRun->firstIndex + i;
            if (index >= painter.length || painter.buffer[index] < 0x20)
                continue;
            const int32_t line = layout->getGlyphLineNumber(index);
            if (line < 1 || line > visible.count)
                continue;
            const Graphics2D::MMPoint2D *at = layout->getGlyphPosition(index);
            MMFixed shift = 0;
            if (align != Start && hasWidth) {
                const MMFixed room = fixSub(width, layout->getLine((uint16_t)line)->width);
                shift = align == End ? room : room / 2;
            }
            MMFixed cx = fixAdd(fixAdd(x, at->x), shift);
            MMFixed cy = fixAdd(y, increment > 0 ? saturated((int64_t)increment * (line - 1)) : at->y);
            cy = fixAdd(fixAdd(cy, alignY), baseline);
            if (sideways)
                cx = ltr ? fixSub(cx, offset) : fixAdd(cx, offset);
            else
                cy = fixSub(cy, offset);
            painter.drawCharacter(index, cx, cy, nullptr);
        }
    }
    const Graphics2D::MMFixedRegion box = painter.box;
    style = saved;
    gc.updateFont();
    gc.boundsOnly = savedBoundsOnly;
    gc.bbox = box;
    return box.x1 <= box.x2 && box.y1 <= box.y2;
}

} // namespace MMS
} // namespace TIRN
