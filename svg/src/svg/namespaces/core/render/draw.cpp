/* Drawing one element: shapes by type, with their fill and stroke paints
 * resolved against the element's own box. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/render/shapefits.h"
#include "svg/namespaces/core/style/geometry.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"
#include "svg/namespaces/core/gradients/gradient.h"
#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/text/text.h"
#include "svg/namespaces/core/image/image.h"
#include "svg/namespaces/core/xhtml/xhtml.h"
#include "svg/namespaces/core/viewport/viewportfill.h"

#include "graphics2d/path/mmpath.h"

#include <algorithm>
#include <limits.h>
#include <stdint.h>
#include <math.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMFixedRegion;
using Graphics2D::MMPoint2D;
using Graphics2D::MMRenderStyle;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;

const MMFixedRegion NoBox = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};

void includePoint(MMFixedRegion *box, MMFixed x, MMFixed y)
{
    if (x < box->x1) box->x1 = x;
    if (y < box->y1) box->y1 = y;
    if (x > box->x2) box->x2 = x;
    if (y > box->y2) box->y2 = y;
}


} // namespace

/* Fills (when asked) and strokes count user points as one polygon or
 * polyline. */
void Renderer::drawPoints(const MMPoint2D *points, uint32_t count, bool closed, bool fill)
{
    Graphics2D::MMContext2D &c = *context;
    const uint32_t words = count * 2;
    if (fill && c.style.fillPaint.kind != Graphics2D::MM_PAINT_NONE && count >= 3) {
        MMPoint2D *device = (MMPoint2D *)c.stack.Alloc(words);
        if (!device) {
            c.errors |= Graphics2D::MM_ERROR_NO_MEMORY;
            return;
        }
        for (uint32_t done = 0; done < count; done += 0x4000) {
            uint32_t n = count - done < 0x4000 ? count - done : 0x4000;
            c.style.ctm.transform(points + done, device + done, (uint16_t)n);
        }
        c.fillOutline(device, count, false);
        c.stack.DeAlloc(device);
    }
    if (c.style.strokePaint.kind != Graphics2D::MM_PAINT_NONE && c.style.halfStrokeWidth > 0) {
        MMPoint2D *copy = (MMPoint2D *)c.stack.Alloc(words);
        if (!copy) {
            c.errors |= Graphics2D::MM_ERROR_NO_MEMORY;
            return;
        }
        for (uint32_t i = 0; i < count; i++)
            copy[i] = points[i];
        Graphics2D::MMLinkPath run = {copy, count};
        if (c.style.dashArray)
            c.drawDashArray(&run, 1, closed);
        else
            c.drawPolyline(&run, 1, closed, 1);
        c.stack.DeAlloc(copy);
    }
}

/* Rotates the closed outline so that it begins at its point nearest to
 * start, and reverses it when it runs the other way round: downwards from
 * the start when down is set, else to the right. */
static void startOutlineAt(MMPoint2D *points, uint32_t n, MMPoint2D start, bool down)
{
    uint32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (uint32_t i = 0; i < n; i++) {
        int64_t dx = ((int64_t)points[i].x - start.x) >> 4, dy = ((int64_t)points[i].y - start.y) >> 4;
        int64_t d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    std::rotate(points, points + best, points + n);
    uint32_t next = 1;
    while (next < n && points[next].x == points[0].x && points[next].y == points[0].y)
        next++;
    if (next < n && (down ? points[next].y < points[0].y : points[next].x < points[0].x))
        std::reverse(points + 1, points + n);
}

/* A rectangle with elliptical corners (circles and ellipses included). The
 * rasteriser strokes it solid; a dashed stroke follows its flattened
 * outline instead. */
void Renderer::drawRounded(MMFixed cx, MMFixed cy, MMFixed halfWidth, MMFixed halfHeight, MMFixed rx, MMFixed ry)
{
    Graphics2D::MMContext2D &c = *context;
    if (!c.style.dashArray || c.style.strokePaint.kind == Graphics2D::MM_PAINT_NONE) {
        c.drawEllipticalRect(cx, cy, halfWidth, halfHeight, rx, ry);
        return;
    }
    const MMRenderStyle stroke = c.style.strokePaint;
    c.style.strokePaint.kind = Graphics2D::MM_PAINT_NONE;
    if (c.style.fillPaint.kind != Graphics2D::MM_PAINT_NONE)
        c.drawEllipticalRect(cx, cy, halfWidth, halfHeight, rx, ry);
    c.style.strokePaint = stroke;
    const uint32_t room = 1024;
    MMPoint2D *outline = (MMPoint2D *)c.stack.Alloc(room * 2);
    if (!outline) {
        c.errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return;
    }
    int32_t n = c.getEllipticalRectPts(outline, room, cx, cy, halfWidth, halfHeight, rx, ry);
    if (n >= 2) {
        /* Dashes start where the shape's outline starts: at the right end of
         * an ellipse going down, at the top edge after the corner going
         * right, whatever point the flattening began at. */
        const bool ellipse = rx >= halfWidth && ry >= halfHeight;
        const MMPoint2D start = ellipse ? MMPoint2D{cx + halfWidth, cy} : MMPoint2D{cx - halfWidth + rx, cy - halfHeight};
        startOutlineAt(outline, (uint32_t)n, start, ellipse);
        Graphics2D::MMLinkPath run = {outline, (uint32_t)n};
        c.drawDashArray(&run, 1, true);
    }
    c.stack.DeAlloc(outline);
}

bool Renderer::drawShape(XMLElement *e)
{
    Graphics2D::MMContext2D &c = *context;
    const SVGViewport &viewport = engine.workingViewport;
    MMFixedRegion box = NoBox;
    const Graphics2D::MMPath *path = nullptr;
    const XML::XMLNumberList *list = nullptr;
    MMFixed x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0;
    switch (e->type) {
    case ELEM_path: {
        XML::XMLAttrData *d = attributeOf(e, ATTR_d, XML::VK_PATH);
        path = d ? XML::valuePointer<Graphics2D::MMPath>(*d) : nullptr;
        if (!path || path->commandCount == 0)
            return false;
        for (uint32_t i = 0; i < path->pointCount; i++)
            includePoint(&box, path->points[i].x, path->points[i].y);
        break;
    }
    case ELEM_circle:
    case ELEM_ellipse: {
        x = coordinate(e, ATTR_cx, viewport, false, 0, true);
        y = coordinate(e, ATTR_cy, viewport, true, 0, true);
        if (e->type == ELEM_circle) {
            rx = ry = coordinate(e, ATTR_r, viewport, false, 0);
            if (XML::XMLAttrData *r = attributeOf(e, ATTR_r, XML::VK_NUMBER))
                rx = ry = lengthOf(XML::valueWord(*r), diagonalOf(viewport));
        } else {
            rx = coordinate(e, ATTR_rx, viewport, false, 0);
            ry = coordinate(e, ATTR_ry, viewport, true, 0);
        }
        if (rx <= 0 || ry <= 0)
            return false;
        includePoint(&box, saturatedSum(x, -(int64_t)rx), saturatedSum(y, -(int64_t)ry));
        includePoint(&box, saturatedSum(x, rx), saturatedSum(y, ry));
        break;
    }
    case ELEM_rect: {
        x = coordinate(e, ATTR_x, viewport, false, 0, true);
        y = coordinate(e, ATTR_y, viewport, true, 0, true);
        w = coordinate(e, ATTR_width, viewport, false, 0);
        h = coordinate(e, ATTR_height, viewport, true, 0);
        if (w <= 0 || h <= 0)
            return false;
        rx = coordinate(e, ATTR_rx, viewport, false, 0);
        ry = coordinate(e, ATTR_ry, viewport, true, 0);
        if (rx <= 0) rx = ry;
        if (ry <= 0) ry = rx;
        if (rx > w / 2) rx = w / 2;
        if (ry > h / 2) ry = h / 2;
        includePoint(&box, x, y);
        includePoint(&box, saturatedSum(x, w), saturatedSum(y, h));
        break;
    }
    case ELEM_line: {
        MMFixed x1 = coordinate(e, ATTR_x1, viewport, false, 0, true), y1 = coordinate(e, ATTR_y1, viewport, true, 0, true);
        MMFixed x2 = coordinate(e, ATTR_x2, viewport, false, 0, true), y2 = coordinate(e, ATTR_y2, viewport, true, 0, true);
        includePoint(&box, x1, y1);
        includePoint(&box, x2, y2);
        x = x1, y = y1, w = x2, h = y2;
        break;
    }
    case ELEM_polyline:
    case ELEM_polygon: {
        XML::XMLAttrData *p = attributeOf(e, ATTR_points, XML::VK_NUMBER_LIST);
        list = p ? XML::valuePointer<XML::XMLNumberList>(*p) : nullptr;
        if (!list || list->count < 4 || (list->count & 1))
            return false;
        for (uint32_t i = 0; i < list->count; i += 2)
            includePoint(&box, numberOf(list->numbers[i]), numberOf(list->numbers[i + 1]));
        break;
    }
    default:
        return false;
    }

    if (e->type == ELEM_line)
        c.style.fillPaint.kind = Graphics2D::MM_PAINT_NONE;
    if (c.style.fillPaint.kind == Graphics2D::MM_PAINT_NONE &&
        (c.style.strokePaint.kind == Graphics2D::MM_PAINT_NONE || c.style.halfStrokeWidth <= 0))
        return false;
    /* Outlines kept from an earlier frame were drawn, so they fit. */
    const MMFixed geometry[6] = {x, y, w, h, rx, ry};
    ShapeOutlines outlines;
    findOutlines(e, path, list, geometry, &outlines);
    if (!outlines.entry && !shapeFitsDrawing(e, c, path, list))
        return false;

    /* Gradients in bounding-box units are mapped onto the shape's box for
     * the drawing, and restored after it (newest first). */
    void *fillSaved = nullptr, *strokeSaved = nullptr;
    bool fillBox = false, strokeBox = false;
    if ((c.style.drawFlags & EDF_FILL_GRADIENT) && engine.fillGradient.objectBoundingBox)
        fillBox = preGradientBBox(&styleContext, &c.style.fillPaint, &engine.fillGradient, &box, &fillSaved) == 1;
    if ((c.style.drawFlags & EDF_STROKE_GRADIENT) && engine.strokeGradient.objectBoundingBox)
        strokeBox =
            preGradientBBox(&styleContext, &c.style.strokePaint, &engine.strokeGradient, &box, &strokeSaved) == 1;
    drawOutlines(e, path, list, geometry, outlines);
    if (strokeBox)
        postGradientBBox(&styleContext, &c.style.strokePaint, strokeSaved);
    if (fillBox)
        postGradientBBox(&styleContext, &c.style.fillPaint, fillSaved);
    return true;
}

/* The drawing of a shape whose geometry drawShape has read. */
void Renderer::drawGeometry(XMLElement *e, const Graphics2D::MMPath *path, const XML::XMLNumberList *list, MMFixed x,
                            MMFixed y, MMFixed w, MMFixed h, MMFixed rx, MMFixed ry)
{
    Graphics2D::MMContext2D &c = *context;
    switch (e->type) {
    case ELEM_path:
        c.drawPath(path);
        break;
    case ELEM_circle:
    case ELEM_ellipse:
        drawRounded(x, y, rx, ry, rx, ry);
        break;
    case ELEM_rect:
        if (rx > 0 && ry > 0) {
            drawRounded(saturatedSum(x, w / 2), saturatedSum(y, h / 2), w / 2, h / 2, rx, ry);
        } else {
            const MMFixed right = saturatedSum(x, w), bottom = saturatedSum(y, h);
            MMPoint2D corners[4] = {{x, y}, {right, y}, {right, bottom}, {x, bottom}};
            drawPoints(corners, 4, true, true);
        }
        break;
    case ELEM_line: {
        MMPoint2D ends[2] = {{x, y}, {w, h}};
        drawPoints(ends, 2, false, false);
        break;
    }
    default: {
        const uint32_t n = list->count / 2;
        MMPoint2D *points = (MMPoint2D *)c.stack.Alloc(n * 2);
        if (!points) {
            c.errors |= Graphics2D::MM_ERROR_NO_MEMORY;
            return;
        }
        for (uint32_t i = 0; i < n; i++)
            points[i] = {numberOf(list->numbers[2 * i]), numberOf(list->numbers[2 * i + 1])};
        drawPoints(points, n, e->type == ELEM_polygon, true);
        c.stack.DeAlloc(points);
        break;
    }
    }
}

/* With viewport-fill given, a decoded picture's viewport is filled before
 * the picture is drawn over it. */
bool Renderer::fillImageViewport(XMLElement *e)
{
    if (!(context->style.drawFlags & EDF_VIEWPORT_FILL) || !Image::pictureOf(e))
        return false;
    const SVGViewport &v = engine.workingViewport;
    const MMFixed width = coordinate(e, ATTR_width, v, false, 0), height = coordinate(e, ATTR_height, v, true, 0);
    if (width <= 0 || height <= 0)
        return false;
    drawViewport(coordinate(e, ATTR_x, v, false, 0, true), coordinate(e, ATTR_y, v, true, 0, true), width, height,
                 coordinate(e, ATTR_rx, v, false, 0), coordinate(e, ATTR_ry, v, true, 0));
    return true;
}

/* A foreign object is drawn by the host, in its rectangle or in the size a
 * layout gave it. Its device box is that rectangle whatever the host draws
 * there: a change of the element (another widget in it, a move) then repaints
 * its old and its new place, and a partial repaint culls it like any shape.
 * Answers false when there is nothing to draw. */
bool Renderer::drawForeignObject(XMLElement *e, MMFixedRegion *box)
{
    const MMGForeignObjectCallbacks *host = document->foreignObjectCallbacks;
    if (!host || !host->draw)
        return false;
    const SVGViewport &v = engine.workingViewport;
    MMFixed width = coordinate(e, ATTR_width, v, false, 0), height = coordinate(e, ATTR_height, v, true, 0);
    if (const MMLayoutData *preferred = foreignObjectSizeOf(e)) {
        if (preferred->width > 0)
            width = preferred->width;
        if (preferred->height > 0)
            height = preferred->height;
    }
    const MMFixed x = coordinate(e, ATTR_x, v, false, 0, true), y = coordinate(e, ATTR_y, v, true, 0, true);
    *box = MMFixedRegion{x, y, x + width, y + height};
    Element::getDeviceRegion(box, &context->style.ctm);
    host->draw(host->userData, e, x, y, width, height);
    return width > 0 && height > 0;
}

/* A text or text area; gradients in bounding-box units are mapped onto the
 * box of its laid-out text, as onto a shape's box. */
bool Renderer::drawTextElement(XMLElement *e)
{
    Graphics2D::MMContext2D &c = *context;
    const bool fillBoxUnits = (c.style.drawFlags & EDF_FILL_GRADIENT) && engine.fillGradient.objectBoundingBox;
    const bool strokeBoxUnits = (c.style.drawFlags & EDF_STROKE_GRADIENT) && engine.strokeGradient.objectBoundingBox;
    MMFixedRegion box;
    void *fillSaved = nullptr, *strokeSaved = nullptr;
    bool fillBox = false, strokeBox = false;
    if ((fillBoxUnits || strokeBoxUnits) && measureTextBox(this, e, &box)) {
        c.bbox = NoBox;
        if (fillBoxUnits)
            fillBox = preGradientBBox(&styleContext, &c.style.fillPaint, &engine.fillGradient, &box, &fillSaved) == 1;
        if (strokeBoxUnits)
            strokeBox =
                preGradientBBox(&styleContext, &c.style.strokePaint, &engine.strokeGradient, &box, &strokeSaved) == 1;
    }
    const bool drawn = e->type == ELEM_text ? Text::draw(this, e) : TextArea::draw(this, e);
    if (strokeBox)
        postGradientBBox(&styleContext, &c.style.strokePaint, strokeSaved);
    if (fillBox)
        postGradientBBox(&styleContext, &c.style.fillPaint, fillSaved);
    return drawn;
}

bool Renderer::action(XMLElement *e)
{
    Graphics2D::MMContext2D &c = *context;
    if (e->type == ELEM_switch) {
        switchState = 1;
        return false;
    }
    if (!c.style.visibility || engine.workingViewport.width <= 0 || engine.workingViewport.height <= 0)
        return false;
    if (Xhtml::isXhtml(e)) {
        c.bbox = NoBox;
        c.accumulateBBox = 1;
        const bool wrote = Xhtml::action(&styleContext, e, e->flags & XMLElement::F_CHANGED);
        c.accumulateBBox = 0;
        if (wrote && (e->flags & XMLElement::F_CHANGED))
            recordBox(e, c.bbox);
        return wrote;
    }
    if (e->type == ELEM_foreignObject) {
        MMFixedRegion box;
        if (drawForeignObject(e, &box) && (e->flags & XMLElement::F_CHANGED))
            recordBox(e, box);
        return false;
    }
    if (!(e->flags & XML::XMLElement::F_DRAWS))
        return false;
    c.bbox = NoBox;
    c.accumulateBBox = 1;
    bool drawn;
    if (Text::isText(e)) {
        Text::updateScrollState(e, document->clock);
        drawn = drawTextElement(e);
    } else if (e->type == ELEM_image) {
        drawn = fillImageViewport(e);
        drawn = Image::draw(&styleContext, e) || drawn;
    } else {
        drawn = drawShape(e);
    }
    c.accumulateBBox = 0;
    if (drawn && (e->flags & XMLElement::F_CHANGED))
        recordBox(e, c.bbox);
    return drawn;
}

/* A device box drawn for the element, widened to whole pixels and one more
 * on the far sides, joins its stored box. */
void Renderer::recordBox(XMLElement *e, const MMFixedRegion &b)
{
    if (b.x1 > b.x2 || b.y1 > b.y2)
        return;
    /* The host's pan at the walk's start: a ref(...) element changes the
     * style's own. */
    const int64_t dx = walkPanX, dy = walkPanY;
    const XML::XMLBox box = {clampDevice(((int64_t)b.x1 >> 16) - dx), clampDevice(((int64_t)b.y1 >> 16) - dy),
                             clampDevice((((int64_t)b.x2 + 0xFFFF) >> 16) + 1 - dx),
                             clampDevice((((int64_t)b.y2 + 0xFFFF) >> 16) + 1 - dy)};
    uniteBox(&e->drawnBox, box);
}

void Renderer::drawViewport(MMFixed x, MMFixed y, MMFixed width, MMFixed height, MMFixed rx, MMFixed ry)
{
    fillViewport(&styleContext, x, y, width, height, rx, ry);
}

} // namespace MMS
} // namespace TIRN
