/* Drawing a text element: one line of the layout placed character by
 * character from the first x and y, with the per-character x, y and rotate
 * lists, the clip box, truncation with or without an ellipsis, scrolling and
 * direction. */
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
using Graphics2D::MMWChar;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;
const MMWChar Ellipsis = 0x2026;
const uint8_t AnchorMiddle = 1, AnchorEnd = 2;

/* The zind:clip box: x, y, width, height. */
struct ClipBox {
    bool present = false;
    MMFixed x = 0, y = 0, width = 0, height = 0;

    void read(const XMLElement *e, const SVGViewport &viewport)
    {
        CoordinateList list;
        list.read(e, ATTR_zind_clip);
        present = list.count >= 4;
        if (!present)
            return;
        x = list.at(0, viewport.width, viewport.x);
        y = list.at(1, viewport.height, viewport.y);
        width = list.at(2, viewport.width, 0);
        height = list.at(3, viewport.height, 0);
    }
};

} // namespace

/* What of a run's style the characters take: paints that own nothing
 * outside the style block, and the font. Gradient stops and dash arrays of
 * a tspan were given back when its state was taken back, so the text's own
 * stay. */
void takeRunStyle(MMStyle *style, const MMStyle &run)
{
    if (run.fillPaint.kind == Graphics2D::MM_PAINT_SOLID || run.fillPaint.kind == Graphics2D::MM_PAINT_NONE)
        style->fillPaint = run.fillPaint;
    if (run.strokePaint.kind == Graphics2D::MM_PAINT_SOLID || run.strokePaint.kind == Graphics2D::MM_PAINT_NONE)
        style->strokePaint = run.strokePaint;
    style->fontSize = run.fontSize;
    style->fontStyle = run.fontStyle;
    style->textDecoration = run.textDecoration;
    style->svgFont = run.svgFont;
    style->fontFace = run.fontFace;
}

/* Narrows the device clip to the user rectangle; false when nothing is
 * left. The caller restores the clip. */
bool clipTo(WalkState *r, MMFixed x, MMFixed y, MMFixed width, MMFixed height)
{
    /* Edges beyond a quarter of the number range are as good as infinite,
     * and keep the corners' sums in range. */
    auto edge = [](int64_t v) {
        const int64_t far = 0x3FFFFFFF;
        return (MMFixed)(v > far ? far : v < -far ? -far : v);
    };
    const MMFixed x1 = edge(x), y1 = edge(y), x2 = edge((int64_t)x + width), y2 = edge((int64_t)y + height);
    Graphics2D::MMRegion &clip = r->context->style.deviceClip;
    const Graphics2D::MMRegion box = r->convertRegionToDevice(x1, y1, x2 - x1, y2 - y1);
    clip.x1 = box.x1 > clip.x1 ? box.x1 : clip.x1;
    clip.y1 = box.y1 > clip.y1 ? box.y1 : clip.y1;
    clip.x2 = box.x2 < clip.x2 ? box.x2 : clip.x2;
    clip.y2 = box.y2 < clip.y2 ? box.y2 : clip.y2;
    if (clip.x1 >= clip.x2 || clip.y1 >= clip.y2) {
        clip.x2 = clip.x1;
        clip.y2 = clip.y1;
        return false;
    }
    return true;
}

bool Text::draw(WalkState *r, XMLElement *e)
{
    MMContext2D &gc = *r->context;
    TextState *s = stateOf(e);
    if (!s || !e->firstChild || gc.style.fontSize < MM_FIX_ONE)
        return false;
    dropStaleLayout(r, e, NoWrap);
    if (!s->layout && createCachedTextLayout(r, e) != TXT_OK)
        return false;
    Graphics2D::MMTextLayout *layout = s->layout;
    const Graphics2D::MMTextLine *firstLine = layout->getLine(1);
    if (!firstLine)
        return false;
    const SVGViewport &viewport = r->engine.workingViewport;
    ClipBox clip;
    clip.read(e, viewport);
    if (clip.present && (clip.width < MM_FIX_ONE || clip.height < MM_FIX_ONE))
        return false;

    bool ltr = layout->isLtr();
    if (followsDocumentDirection(e))
        ltr = !documentIsRightToLeft(e);
    const MMFixed width = firstLine->width;
    s->fits = !clip.present || width <= clip.width;
    const bool editing = s->cursorVisible != 0;
    const uint32_t truncate = editing ? (uint32_t)KW_none : keywordOf(e, ATTR_zind_truncate);
    const bool truncating = truncate != KW_none && truncate != 0xFF;
    const bool scrolling = !editing && s->scrollState >= TSS_WAITING;
    const uint32_t now = e->ownerDocument ? e->ownerDocument->clock : 0;
    MMFixed offset = s->scrollOffset;
    GlyphPainter painter;
    painter.begin(r, e, s);
    if (!editing) {
        advanceScroll(s, now, fixSub(width, clip.present ? clip.width : width));
        offset = s->scrollOffset;
    } else {
        offset = 0;
        const int32_t after = (int32_t)painter.cursor + painter.predict + 1;
        if (!s->fits) {
            const Graphics2D::MMPoint2D *at = layout->getGlyphPosition(after);
            const MMFixed x = at && after < painter.length ? at->x : width;
            if (x > clip.width)
                offset = fixSub(x, clip.width);
        }
    }

    CoordinateList xs, ys, rotations;
    xs.read(e, ATTR_x);
    ys.read(e, ATTR_y);
    rotations.read(e, ATTR_rotate);
    MMFixed startX = xs.count ? xs.at(0, viewport.width, viewport.x) : 0;
    const MMFixed startY = ys.count ? ys.at(0, viewport.height, viewport.y) : 0;
    MMFixed rightEdge = clip.present ? fixAdd(clip.x, clip.width) : INT_MAX;

    MMStyle &style = gc.style;
    const MMStyle saved = style;
    const Graphics2D::MMRegion savedClip = style.deviceClip;
    const uint8_t savedBoundsOnly = gc.boundsOnly;
    if (style.drawFlags & Graphics2D::MM_DRAW_BOUNDS)
        gc.boundsOnly = 1;
    bool visible = true;
    if (clip.present && !(style.drawFlags & Graphics2D::MM_DRAW_BOUNDS))
        visible = clipTo(r, clip.x, clip.y, clip.width, clip.height);

    if (!s->fits && truncating) {
        startX = clip.x;
    } else if (style.textAnchor == AnchorEnd) {
        startX = fixSub(startX, width);
    } else if (style.textAnchor == AnchorMiddle) {
        startX = fixSub(startX, width / 2);
    }
    if (visible && !scrolling && !s->fits && truncate == KW_ellipsis) {
        const MMWChar ellipsis[2] = {Ellipsis, 0};
        const MMFixed ellipsisWidth = gc.getTextWidth(ellipsis, 1);
        const uint8_t anchor = style.textAnchor;
        style.textAnchor = 0;
        if (ltr) {
            rightEdge = fixSub(rightEdge, ellipsisWidth);
            painter.drawGlyph(Ellipsis, rightEdge, startY);
        } else {
            painter.drawGlyph(Ellipsis, startX, startY);
            startX = fixAdd(startX, ellipsisWidth);
        }
        style.textAnchor = anchor;
    }

    const bool shifted = !s->fits && (scrolling || editing);
    MMFixed xDifference = 0, y = startY, rotation = 0;
    for (int32_t run = 0; visible && layout->getStyle(run); ++run) {
        const Graphics2D::MMTextRun *textRun = layout->getStyle(run);
        /* A hidden tspan keeps its place in the line but draws nothing. */
        if (!textRun->style.visibility)
            continue;
        takeRunStyle(&style, textRun->style);
        gc.updateFont();
        for (int32_t i = 0; i < textRun->length; ++i) {
            const int32_t index = textRun->firstIndex + i;
            if (index >= painter.length || layout->getGlyphLineNumber(index) != 1 || painter.buffer[index] < 0x20)
                continue;
            const MMFixed layoutX = fixAdd(startX, layout->getGlyphPosition(index)->x);
            MMFixed x;
            if (xs.count >= 2 && (uint32_t)index < xs.count) {
                x = xs.at((uint32_t)index, viewport.width, viewport.x);
                xDifference = fixSub(x, layoutX);
            } else {
                x = fixAdd(layoutX, xDifference);
            }
            if (shifted) {
                x = ltr ? fixSub(x, offset) : fixAdd(x, offset);
                if (!ltr && clip.present)
                    x = fixAdd(x, fixSub(clip.width, width));
            }
            if ((uint32_t)index < ys.count)
                y = ys.at((uint32_t)index, viewport.height, viewport.y);
            const bool rotated = rotations.count > 0;
            if (rotated)
                rotation = numberOf(rotations.words[(uint32_t)index < rotations.count ? index : rotations.count - 1]);
            if (!scrolling && !s->fits && truncating) {
                MMFixed advance = 0, height = 0;
                gc.getGlyphSize(painter.buffer[index], &advance, &height);
                if (x < startX || fixAdd(x, advance) > rightEdge)
                    continue;
            }
            painter.drawCharacter(index, x, y, rotated ? &rotation : nullptr);
        }
    }
    const Graphics2D::MMFixedRegion box = painter.box;
    style = saved;
    style.deviceClip = savedClip;
    gc.updateFont();
    gc.boundsOnly = savedBoundsOnly;
    gc.bbox = box;
    return box.x1 <= box.x2 && box.y1 <= box.y2;
}

} // namespace MMS
} // namespace TIRN
