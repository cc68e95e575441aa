/* Drawing one element: shapes by type, with their fill and stroke paints
 * resolved against the element's own box. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/render/renderutil.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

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

const MMFixed One = 0x10000;

const MMFixedRegion NoBox = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};

void includePoint(MMFixedRegion *box, MMFixed x, MMFixed y)
{
    if (x < box->x1) box->x1 = x;
    if (y < box->y1) box->y1 = y;
    if (x > box->x2) box->x2 = x;
    if (y > box->y2) box->y2 = y;
}

MMFixed toFixed(double v)
{
    if (v > 32767.0) return INT_MAX;
    if (v < -32768.0) return INT_MIN;
    return (MMFixed)lround(v * 65536.0);
}

/* A gradient coordinate: in bounding-box units a fraction (a percentage
 * divided by 100), in user space a length against the viewport. */
double gradientCoordinate(const XMLElement *g, uint32_t opcode, uint32_t fallback, bool boxUnits,
                          const RenderState &state, bool vertical, bool radius)
{
    XML::XMLAttrData *v = attributeOf(g, opcode, XML::VK_NUMBER);
    uint32_t word = v ? XML::valueWord(*v) : fallback;
    if (boxUnits)
        return numberOf(word) / 65536.0 / (isPercentage(word) ? 100.0 : 1.0);
    MMFixed reference = radius ? diagonalOf(state) : vertical ? state.viewportHeight : state.viewportWidth;
    double value = lengthOf(word, reference) / 65536.0;
    if (isPercentage(word) && !radius)
        value += (vertical ? state.viewportY : state.viewportX) / 65536.0;
    return value;
}

/* The color attribute of e, else fallback: what currentColor means on a
 * stop of a gradient. */
uint32_t colourOf(const XMLElement *e, uint32_t fallback)
{
    XML::XMLAttrData *c = attributeOf(e, ATTR_color, XML::VK_PAINT);
    uint32_t w = c ? XML::valueWord(*c) : XML::PAINT_INHERIT;
    return (w == XML::PAINT_INHERIT || w == XML::PAINT_CURRENT_COLOR || w == XML::PAINT_NONE ||
            XML::isPaintReference(w))
               ? fallback
               : w;
}

/* A paint of one colour taken from a stop: its alpha goes into the
 * opacity. */
void solidFromStop(uint32_t argb, MMRenderStyle *out)
{
    out->kind = Graphics2D::MM_PAINT_SOLID;
    out->colour = argb | 0xFF000000u;
    out->opacity = (MMFixed)(((int64_t)out->opacity * (argb >> 24) + 127) / 255);
}

/* An affine matrix in doubles: x' = a x + c y + e, y' = b x + d y + f. */
struct Affine {
    double a, b, c, d, e, f;
    static Affine of(const Graphics2D::MMMatrix2D &m)
    {
        return {m.a / 65536.0, m.b / 65536.0, m.c / 65536.0, m.d / 65536.0, m.e / 65536.0, m.f / 65536.0};
    }
    /* this first, then m. */
    Affine then(const Affine &m) const
    {
        return {m.a * a + m.c * b, m.b * a + m.d * b, m.a * c + m.c * d,
                m.b * c + m.d * d, m.a * e + m.c * f + m.e, m.b * e + m.d * f + m.f};
    }
    double det() const { return a * d - b * c; }
};

} // namespace

bool Renderer::gradientPaint(XMLElement *g, int slot, const MMFixedRegion &userBox, MMRenderStyle *out)
{
    /* Stops: offsets clamped into [0, 1] and never decreasing. */
    uint32_t count = 0;
    MMFixed last = 0;
    for (XMLElement *s = g->firstChild; s && count < MaxStops; s = s->nextSibling) {
        if (s->type != ELEM_stop)
            continue;
        XML::XMLAttrData *o = attributeOf(s, ATTR_offset, XML::VK_NUMBER);
        MMFixed offset = 0;
        if (o) {
            uint32_t w = XML::valueWord(*o);
            offset = isPercentage(w) ? numberOf(w) / 100 : numberOf(w);
        }
        offset = offset < last ? last : offset > One ? One : offset;
        last = offset;
        uint32_t colour = 0xFF000000u;
        if (XML::XMLAttrData *c = attributeOf(s, ATTR_stop_color, XML::VK_PAINT)) {
            uint32_t w = XML::valueWord(*c);
            if (w == XML::PAINT_CURRENT_COLOR)
                w = colourOf(s, colourOf(g, state.colour));
            if (w != XML::PAINT_NONE && w != XML::PAINT_INHERIT && !XML::isPaintReference(w))
                colour = w | 0xFF000000u;
        }
        MMFixed opacity = One;
        if (XML::XMLAttrData *a = attributeOf(s, ATTR_stop_opacity, XML::VK_NUMBER)) {
            opacity = numberOf(XML::valueWord(*a));
            opacity = opacity < 0 ? 0 : opacity > One ? One : opacity;
        }
        uint32_t alpha = (uint32_t)(((int64_t)opacity * 255 + 0x8000) >> 16);
        stopColours[slot][count] = (colour & 0x00FFFFFFu) | (alpha << 24);
        stopOffsets[slot][count] = offset;
        count++;
    }
    if (count == 0)
        return false;
    if (count == 1) {
        solidFromStop(stopColours[slot][0], out);
        return true;
    }

    XML::XMLAttrData *units = attributeOf(g, ATTR_gradientUnits, XML::VK_KEYWORD);
    const bool boxUnits = !units || XML::valueWord(*units) != KW_userSpaceOnUse;
    Affine m = {1, 0, 0, 1, 0, 0};
    if (XML::XMLAttrData *t = attributeOf(g, ATTR_gradientTransform, XML::VK_MATRIX)) {
        if (Graphics2D::MMMatrix2D *gt = XML::valuePointer<Graphics2D::MMMatrix2D>(*t))
            m = Affine::of(*gt);
    }
    if (boxUnits) {
        double w = (userBox.x2 - userBox.x1) / 65536.0, h = (userBox.y2 - userBox.y1) / 65536.0;
        if (userBox.x1 > userBox.x2 || w <= 0 || h <= 0)
            return false;
        m = m.then({w, 0, 0, h, userBox.x1 / 65536.0, userBox.y1 / 65536.0});
    }
    m = m.then(Affine::of(context->style.ctm));
    const double det = m.det();
    if (fabs(det) < 1e-12)
        return false;
    /* The inverse's linear part: device offsets to gradient space. */
    const double i00 = m.d / det, i01 = -m.c / det, i10 = -m.b / det, i11 = m.a / det;

    Graphics2D::MMGradientStops stops = {count, stopColours[slot], stopOffsets[slot], 1};
    if (g->type == ELEM_linearGradient) {
        double x1 = gradientCoordinate(g, ATTR_x1, 0, boxUnits, state, false, false);
        double y1 = gradientCoordinate(g, ATTR_y1, 0, boxUnits, state, true, false);
        double x2 = gradientCoordinate(g, ATTR_x2, (100u << 16) | 3u, boxUnits, state, false, false);
        double y2 = gradientCoordinate(g, ATTR_y2, 0, boxUnits, state, true, false);
        double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        if (len2 <= 0) {
            /* A vector of no length paints the last stop's colour. */
            solidFromStop(stopColours[slot][count - 1], out);
            return true;
        }
        out->kind = Graphics2D::MM_PAINT_LINEAR_GRADIENT;
        out->linear.stops = stops;
        out->linear.x0 = toFixed(m.a * x1 + m.c * y1 + m.e);
        out->linear.y0 = toFixed(m.b * x1 + m.d * y1 + m.f);
        out->linear.dtdx = toFixed((i00 * dx + i10 * dy) / len2);
        out->linear.dtdy = toFixed((i01 * dx + i11 * dy) / len2);
        return true;
    }
    double cx = gradientCoordinate(g, ATTR_cx, (50u << 16) | 3u, boxUnits, state, false, false);
    double cy = gradientCoordinate(g, ATTR_cy, (50u << 16) | 3u, boxUnits, state, true, false);
    double r = gradientCoordinate(g, ATTR_r, (50u << 16) | 3u, boxUnits, state, false, true);
    if (r <= 0) {
        solidFromStop(stopColours[slot][count - 1], out);
        return true;
    }
    out->kind = Graphics2D::MM_PAINT_RADIAL_GRADIENT;
    out->radial.stops = stops;
    out->radial.cx = toFixed(m.a * cx + m.c * cy + m.e);
    out->radial.cy = toFixed(m.b * cx + m.d * cy + m.f);
    out->radial.m0 = toFixed(i00 / r);
    out->radial.m2 = toFixed(i01 / r);
    out->radial.m1 = toFixed(i10 / r);
    out->radial.m3 = toFixed(i11 / r);
    return true;
}

MMRenderStyle Renderer::resolvePaint(uint32_t word, MMFixed opacity, int slot, const MMFixedRegion &userBox)
{
    MMRenderStyle paint = {};
    paint.kind = Graphics2D::MM_PAINT_NONE;
    paint.opacity = opacity;
    if (word == XML::PAINT_CURRENT_COLOR)
        word = state.colour;
    if (word == XML::PAINT_NONE || word == XML::PAINT_INHERIT)
        return paint;
    if (XML::isPaintReference(word)) {
        XML::XMLIdmapEntry *entry = document->idMap.getEntry(word & 0x00FFFFFFu);
        XMLElement *server = entry && entry->kind == XML::XMLIdmapEntry::ELEMENT ? (XMLElement *)entry->object
                                                                                  : nullptr;
        if (!server)
            return paint;
        if (server->type == ELEM_linearGradient || server->type == ELEM_radialGradient) {
            if (!gradientPaint(server, slot, userBox, &paint))
                paint.kind = Graphics2D::MM_PAINT_NONE;
        } else if (server->type == ELEM_solidColor) {
            XML::XMLAttrData *c = attributeOf(server, ATTR_solid_color, XML::VK_PAINT);
            XML::XMLAttrData *o = attributeOf(server, ATTR_solid_opacity, XML::VK_NUMBER);
            paint.kind = Graphics2D::MM_PAINT_SOLID;
            paint.colour = c ? XML::valueWord(*c) : 0xFF000000u;
            if (o)
                paint.opacity = (MMFixed)(((int64_t)opacity * numberOf(XML::valueWord(*o))) >> 16);
        }
        return paint;
    }
    paint.kind = Graphics2D::MM_PAINT_SOLID;
    paint.colour = word;
    return paint;
}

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
        c.paint = c.style.fillPaint;
        c.rasterPolygon(device, count);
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
        x = coordinate(e, ATTR_cx, state, false, 0, true);
        y = coordinate(e, ATTR_cy, state, true, 0, true);
        if (e->type == ELEM_circle) {
            rx = ry = coordinate(e, ATTR_r, state, false, 0);
            if (XML::XMLAttrData *r = attributeOf(e, ATTR_r, XML::VK_NUMBER))
                rx = ry = lengthOf(XML::valueWord(*r), diagonalOf(state));
        } else {
            rx = coordinate(e, ATTR_rx, state, false, 0);
            ry = coordinate(e, ATTR_ry, state, true, 0);
        }
        if (rx <= 0 || ry <= 0)
            return false;
        includePoint(&box, x - rx, y - ry);
        includePoint(&box, x + rx, y + ry);
        break;
    }
    case ELEM_rect: {
        x = coordinate(e, ATTR_x, state, false, 0, true);
        y = coordinate(e, ATTR_y, state, true, 0, true);
        w = coordinate(e, ATTR_width, state, false, 0);
        h = coordinate(e, ATTR_height, state, true, 0);
        if (w <= 0 || h <= 0)
            return false;
        rx = coordinate(e, ATTR_rx, state, false, 0);
        ry = coordinate(e, ATTR_ry, state, true, 0);
        if (rx <= 0) rx = ry;
        if (ry <= 0) ry = rx;
        if (rx > w / 2) rx = w / 2;
        if (ry > h / 2) ry = h / 2;
        includePoint(&box, x, y);
        includePoint(&box, x + w, y + h);
        break;
    }
    case ELEM_line: {
        MMFixed x1 = coordinate(e, ATTR_x1, state, false, 0, true), y1 = coordinate(e, ATTR_y1, state, true, 0, true);
        MMFixed x2 = coordinate(e, ATTR_x2, state, false, 0, true), y2 = coordinate(e, ATTR_y2, state, true, 0, true);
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

    c.style.fillPaint = resolvePaint(state.fillWord, state.fillOpacity, 0, box);
    c.style.strokePaint = resolvePaint(state.strokeWord, state.strokeOpacity, 1, box);
    if (e->type == ELEM_line)
        c.style.fillPaint.kind = Graphics2D::MM_PAINT_NONE;
    if (c.style.fillPaint.kind == Graphics2D::MM_PAINT_NONE &&
        (c.style.strokePaint.kind == Graphics2D::MM_PAINT_NONE || c.style.halfStrokeWidth <= 0))
        return false;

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
            drawRounded(x + w / 2, y + h / 2, w / 2, h / 2, rx, ry);
        } else {
            MMPoint2D corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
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
            return false;
        }
        for (uint32_t i = 0; i < n; i++)
            points[i] = {numberOf(list->numbers[2 * i]), numberOf(list->numbers[2 * i + 1])};
        drawPoints(points, n, e->type == ELEM_polygon, true);
        c.stack.DeAlloc(points);
        break;
    }
    }
    return true;
}

bool Renderer::action(XMLElement *e)
{
    Graphics2D::MMContext2D &c = *context;
    if (e->type == ELEM_switch) {
        switchState = 1;
        return false;
    }
    if (!c.style.visibility || state.viewportWidth <= 0 || state.viewportHeight <= 0)
        return false;
    if (!(e->flags & 0x0004))
        return false;
    c.bbox = NoBox;
    c.accumulateBBox = 1;
    bool drawn = drawShape(e);
    c.accumulateBBox = 0;
    if (drawn && (e->flags & XMLElement::F_CHANGED))
        recordBox(e);
    return drawn;
}

/* The accumulated device box, widened to whole pixels and one more on the
 * far sides, becomes the element's stored box. */
void Renderer::recordBox(XMLElement *e)
{
    const MMFixedRegion &b = context->bbox;
    if (b.x1 > b.x2 || b.y1 > b.y2)
        return;
    auto clamp = [](int64_t v) { return (int16_t)(v < -32767 ? -32767 : v > 32767 ? 32767 : v); };
    e->drawnBox.x1 = clamp((int64_t)b.x1 >> 16);
    e->drawnBox.y1 = clamp((int64_t)b.y1 >> 16);
    e->drawnBox.x2 = clamp((((int64_t)b.x2 + 0xFFFF) >> 16) + 1);
    e->drawnBox.y2 = clamp((((int64_t)b.y2 + 0xFFFF) >> 16) + 1);
}

} // namespace MMS
} // namespace TIRN
