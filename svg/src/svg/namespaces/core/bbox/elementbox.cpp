/* Measuring an element: the geometry box of each kind of shape, and the
 * walk that merges them over a subtree with the render walk's apply and
 * undo steps. */
#include "svg/namespaces/core/bbox/elementbox.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/geometry.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/path/mmpath.h"

#include <stdint.h>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMFixedRegion;
using Graphics2D::MMMatrix2D;
using XML::XMLElement;

namespace {

void includePoint(MMFixedRegion *box, MMFixed x, MMFixed y)
{
    if (x < box->x1) box->x1 = x;
    if (y < box->y1) box->y1 = y;
    if (x > box->x2) box->x2 = x;
    if (y > box->y2) box->y2 = y;
}

/* The box of a points list: none without a list, for an odd count of
 * numbers or fewer than two points. */
bool pointsBox(const XMLElement *e, MMFixedRegion *box)
{
    XML::XMLAttrData *p = attributeOf(e, ATTR_points, XML::VK_NUMBER_LIST);
    const XML::XMLNumberList *list = p ? XML::valuePointer<XML::XMLNumberList>(*p) : nullptr;
    if (!list || list->count < 4 || (list->count & 1))
        return false;
    for (uint32_t i = 0; i < list->count; i += 2)
        includePoint(box, numberOf(list->numbers[i]), numberOf(list->numbers[i + 1]));
    return true;
}

} // namespace

void mergeRegion(MMFixedRegion *into, const MMFixedRegion &box)
{
    if (box.x1 < into->x1) into->x1 = box.x1;
    if (box.y1 < into->y1) into->y1 = box.y1;
    if (box.x2 > into->x2) into->x2 = box.x2;
    if (box.y2 > into->y2) into->y2 = box.y2;
}

/* One coordinate of a corner mapped by a matrix row, the two products
 * summed exactly and rounded once (the rasteriser's transform rounds each
 * product on its own, which is more than a box should lose). */
static MMFixed mapRow(MMFixed p, MMFixed x, MMFixed q, MMFixed y, MMFixed k)
{
    const int64_t v = (((int64_t)p * x + (int64_t)q * y + 0x8000) >> 16) + k;
    return (MMFixed)(v > INT32_MAX ? INT32_MAX : v < -INT32_MAX ? -INT32_MAX : v);
}

void Element::getDeviceRegion(MMFixedRegion *region, const MMMatrix2D *matrix)
{
    const MMMatrix2D &m = *matrix;
    const MMFixed xs[4] = {region->x1, region->x1, region->x2, region->x2};
    const MMFixed ys[4] = {region->y1, region->y2, region->y2, region->y1};
    MMFixedRegion box = EmptyFixedRegion;
    for (int i = 0; i < 4; i++)
        includePoint(&box, mapRow(m.a, xs[i], m.c, ys[i], m.e), mapRow(m.b, xs[i], m.d, ys[i], m.f));
    *region = box;
}

/* The element's own geometry in its user space, percentages against the
 * working viewport. False when it has none (a switch starts choosing). */
bool measureGeometry(WalkState *w, XMLElement *e, MMFixedRegion *box)
{
    const SVGViewport &viewport = w->engine.workingViewport;
    *box = EmptyFixedRegion;
    switch (e->type) {
    case ELEM_circle:
    case ELEM_ellipse: {
        const MMFixed cx = coordinate(e, ATTR_cx, viewport, false, 0, true);
        const MMFixed cy = coordinate(e, ATTR_cy, viewport, true, 0, true);
        MMFixed rx, ry;
        if (e->type == ELEM_circle) {
            /* A radius in percent is of the width on both axes. */
            rx = ry = coordinate(e, ATTR_r, viewport, false, 0);
        } else {
            rx = coordinate(e, ATTR_rx, viewport, false, 0);
            ry = coordinate(e, ATTR_ry, viewport, true, 0);
        }
        *box = MMFixedRegion{saturatedSum(cx, -(int64_t)rx), saturatedSum(cy, -(int64_t)ry), saturatedSum(cx, rx),
                             saturatedSum(cy, ry)};
        break;
    }
    case ELEM_line:
        includePoint(box, coordinate(e, ATTR_x1, viewport, false, 0, true),
                     coordinate(e, ATTR_y1, viewport, true, 0, true));
        includePoint(box, coordinate(e, ATTR_x2, viewport, false, 0, true),
                     coordinate(e, ATTR_y2, viewport, true, 0, true));
        break;
    case ELEM_rect:
    case ELEM_image: {
        const MMFixed x = coordinate(e, ATTR_x, viewport, false, 0, true);
        const MMFixed y = coordinate(e, ATTR_y, viewport, true, 0, true);
        *box = MMFixedRegion{x, y, saturatedSum(x, coordinate(e, ATTR_width, viewport, false, 0)),
                             saturatedSum(y, coordinate(e, ATTR_height, viewport, true, 0))};
        break;
    }
    case ELEM_path: {
        XML::XMLAttrData *d = attributeOf(e, ATTR_d, XML::VK_PATH);
        const Graphics2D::MMPath *path = d ? XML::valuePointer<Graphics2D::MMPath>(*d) : nullptr;
        if (!path)
            return false;
        /* The rasteriser flattens the path as it would draw it and leaves
         * the user-space box of the points. */
        Graphics2D::MMContext2D &c = *w->context;
        const uint16_t drawFlags = c.style.drawFlags;
        const uint8_t accumulate = c.accumulateBBox;
        c.style.drawFlags |= Graphics2D::MM_DRAW_BOUNDS;
        c.accumulateBBox = 0;
        c.bbox = EmptyFixedRegion;
        c.drawPath(path);
        *box = c.bbox;
        c.style.drawFlags = drawFlags;
        c.accumulateBBox = accumulate;
        break;
    }
    case ELEM_polygon:
    case ELEM_polyline:
        if (!pointsBox(e, box))
            return false;
        break;
    case ELEM_text:
    case ELEM_textArea:
        if (!measureTextBox(w, e, box))
            return false;
        break;
    case ELEM_switch:
        w->switchState = 1;
        return false;
    default:
        return false;
    }
    /* A negative width or radius gives no box rather than one that would
     * shrink what it is merged into. */
    return !isEmptyRegion(*box);
}

void mergeVirtualBBox(WalkState *w, XMLElement *e, MMFixedRegion *region, const MMMatrix2D *matrix)
{
    MMFixedRegion box;
    if (!measureGeometry(w, e, &box))
        return;
    if (!matrix) {
        *region = box;
        return;
    }
    Element::getDeviceRegion(&box, matrix);
    mergeRegion(region, box);
}

/* The walk of getBBox: every rendered element below and including e that
 * applies, merged through the transforms composed below e. */
static void measureSubtree(WalkState *w, XMLElement *e, MMFixedRegion *out)
{
    uint32_t &flags = w->document->documentFlags;
    Graphics2D::MMStyle &style = w->context->style;
    XMLElement *c = e;
    while (c) {
        bool descended = false;
        if ((c->flags & XMLElement::F_RENDERED) && w->preSwitch(c)) {
            /* The measured element's own transform is left out. */
            if (c == e)
                flags |= DocumentFlags::DF_BBOX_WALK;
            const int status = w->preAction(c);
            if (status == RS_OK)
                mergeVirtualBBox(w, c, out, &style.viewMatrix);
            flags &= ~(uint32_t)DocumentFlags::DF_BBOX_WALK;
            if (status == RS_OK && c->firstChild && !(c->flags & XMLElement::F_DRAWS)) {
                c = c->firstChild;
                descended = true;
            } else {
                if (status == RS_OK)
                    w->postAction(c);
                w->postSwitch(c);
            }
        }
        if (descended)
            continue;
        /* On to the next sibling, or up, undoing each parent left. */
        while (c) {
            if (c == e) {
                c = nullptr;
                break;
            }
            if (c->nextSibling) {
                c = c->nextSibling;
                break;
            }
            c = c->parent;
            if (!c || c->isDocument()) {
                c = nullptr;
                break;
            }
            if (c == e)
                flags |= DocumentFlags::DF_BBOX_WALK;
            w->postAction(c);
            w->postSwitch(c);
            flags &= ~(uint32_t)DocumentFlags::DF_BBOX_WALK;
        }
    }
}

int getBBox(WalkState *w, XMLElement *e, MMFixedRegion *out)
{
    *out = EmptyFixedRegion;
    if (!e || e->isDocument())
        return BBoxEmpty;
    /* An element that draws itself is measured like a group: applied
     * (its animated values and its own font and size with it, its own
     * transform left out) and taken back, so a text's box is that of the
     * layout it draws and an animated shape's that of what is shown. */
    Graphics2D::MMStyle &style = w->context->style;
    const MMMatrix2D viewport = style.viewportMatrix, view = style.viewMatrix, ctm = style.ctm;
    const uint8_t switchSaved = w->switchState;
    uint32_t &flags = w->document->documentFlags;
    const uint32_t bboxWalkSaved = flags & (uint32_t)DocumentFlags::DF_BBOX_WALK;
    style.viewportMatrix = MMMatrix2D::identity();
    style.viewMatrix = MMMatrix2D::identity();
    style.ctm = MMMatrix2D::identity();
    const WalkModes modes = w->enterKind(WK_BBOX);
    measureSubtree(w, e, out);
    w->leaveKind(modes);
    flags = (flags & ~(uint32_t)DocumentFlags::DF_BBOX_WALK) | bboxWalkSaved;
    style.viewMatrix = view;
    style.viewportMatrix = viewport;
    style.ctm = ctm;
    w->switchState = switchSaved;
    return isEmptyRegion(*out) ? BBoxEmpty : 0;
}

bool LoneRenderer::open(Document *document)
{
    if (!document || !document->firstChild || !document->context)
        return false;
    Graphics2D::MMContext2D *context = document->context;
    memcpy(&savedStyle, &context->style, sizeof(savedStyle));
    rootFlags = document->firstChild->flags;
    if (renderer.initialize(document, context) != 0) {
        close();
        return false;
    }
    return true;
}

void LoneRenderer::close()
{
    Document *document = renderer.document;
    renderer.deinitialize();
    memcpy(&renderer.context->style, &savedStyle, sizeof(savedStyle));
    if (document && document->firstChild)
        document->firstChild->flags = rootFlags;
}

} // namespace MMS
} // namespace TIRN
