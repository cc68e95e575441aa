/* The preferred size of an element for a layout: a shape's geometry, a
 * group's layout or the element it is measured by, a foreign object's
 * answer from the host. The element is applied by the caller. */
#include "svg/namespaces/core/style/layoutdata.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/layout/boxlayout.h"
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
using XML::XMLElement;

namespace {

const uint16_t DrawsItselfFlag = 0x0004;

bool isGroup(const XMLElement *e)
{
    return e->type == ELEM_g || e->type == ELEM_svg;
}

MMFixed absolute(int64_t v)
{
    if (v < 0)
        v = -v;
    return (MMFixed)(v > INT32_MAX ? INT32_MAX : v);
}

/* The first child of a g that draws itself or is a group. */
XMLElement *firstMeasurableChild(XMLElement *g)
{
    for (XMLElement *c = g->firstChild; c; c = c->nextSibling)
        if ((c->flags & DrawsItselfFlag) || isGroup(c))
            return c;
    return nullptr;
}

} // namespace

static bool preferredShapeSize(WalkState *walk, XMLElement *e, BoxDirection d, MMFixed *w, MMFixed *h)
{
    const SVGViewport &viewport = walk->engine.workingViewport;
    *w = *h = 0;
    switch (e->type) {
    case ELEM_circle: {
        /* A radius in percent is of the cross axis: the width in a column,
         * the height in a row. */
        XML::XMLAttrData *r = attributeOf(e, ATTR_r, XML::VK_NUMBER);
        const uint32_t word = r ? XML::valueWord(*r) : 0;
        const MMFixed radius = lengthOf(word, d == BOX_VERTICAL ? viewport.width : viewport.height);
        *w = *h = absolute(2 * (int64_t)radius);
        return true;
    }
    case ELEM_ellipse:
        *w = absolute(2 * (int64_t)coordinate(e, ATTR_rx, viewport, false, 0));
        *h = absolute(2 * (int64_t)coordinate(e, ATTR_ry, viewport, true, 0));
        return true;
    case ELEM_rect:
        *w = coordinate(e, ATTR_width, viewport, false, 0);
        *h = coordinate(e, ATTR_height, viewport, true, 0);
        return true;
    case ELEM_image:
        if (walk->context->style.drawFlags & (EDF_SOURCE_SIZE_SOURCE | EDF_SOURCE_SIZE_RATIO)) {
            if (!imageSourceSize(e, w, h))
                *w = *h = 0;
            return true;
        }
        *w = coordinate(e, ATTR_width, viewport, false, 0);
        *h = coordinate(e, ATTR_height, viewport, true, 0);
        return true;
    case ELEM_line:
        *w = absolute((int64_t)coordinate(e, ATTR_x2, viewport, false, 0, true) -
                      coordinate(e, ATTR_x1, viewport, false, 0, true));
        *h = absolute((int64_t)coordinate(e, ATTR_y2, viewport, true, 0, true) -
                      coordinate(e, ATTR_y1, viewport, true, 0, true));
        return true;
    case ELEM_path:
    case ELEM_polygon:
    case ELEM_polyline: {
        /* The extent of the geometry box; nothing without geometry. */
        MMFixedRegion box;
        if (measureGeometry(walk, e, &box)) {
            *w = absolute((int64_t)box.x2 - box.x1);
            *h = absolute((int64_t)box.y2 - box.y1);
        }
        return true;
    }
    case ELEM_text:
    case ELEM_textArea: {
        /* The width of the laid-out text and the font's line height at the
         * element's size, not the height of its glyphs: a row of texts
         * keeps one height whatever letters they hold. */
        MMFixedRegion box;
        if (measureGeometry(walk, e, &box)) {
            *w = absolute((int64_t)box.x2 - box.x1);
            *h = absolute((int64_t)walk->context->getLayoutMetricsHeight());
        }
        return true;
    }
    default:
        return true;
    }
}

/* A group's size: its own layout, or the size of the element it is
 * measured by. */
static void preferredGroupSize(WalkState *walk, XMLElement *group, BoxDirection d, MMLayoutData *out)
{
    const MMLayoutData savedBox = walk->engine.layoutBox;
    uint32_t &flags = walk->document->documentFlags;
    const uint32_t savedFlags = flags;
    XML::XMLAttrData *layout = group->type == ELEM_g ? attributeOf(group, ATTR_zind_layout, XML::VK_KEYWORD) : nullptr;
    if (layout) {
        walk->laidOut = 0;
        const int status = walk->preAction(group);
        if (status == RS_OK) {
            /* A group measured while an outer layout runs, or one the walk
             * did not lay out, is laid out now: its size is what its
             * children need. */
            if (!walk->laidOut)
                applyLayout(walk, group, XML::valueWord(*layout) == KW_vbox ? BOX_VERTICAL : BOX_HORIZONTAL,
                            reinterpret_cast<MMDimension *>(&walk->engine.layoutBox));
            *out = walk->engine.layoutBox;
            walk->postAction(group);
        }
    } else {
        XMLElement *measured = elementNamedBy(group, ATTR_zind_bbox);
        if (!measured && group->type == ELEM_g)
            measured = firstMeasurableChild(group);
        if (measured && measured != group) {
            const int status = walk->preAction(measured);
            getPreferredSize(walk, measured, d, out);
            if (status == RS_OK)
                walk->postAction(measured);
        }
    }
    walk->engine.layoutBox = savedBox;
    flags = savedFlags | (flags & Document::DF_FOCUS_LOST);
}

/* A foreign object's size: its attributes, or what the host answers for
 * zind:source-size source (the cross size stays the attribute's). */
static void preferredForeignSize(WalkState *walk, XMLElement *e, BoxDirection d, MMLayoutData *out)
{
    const SVGViewport &viewport = walk->engine.workingViewport;
    MMLayoutData *own = foreignObjectSizeOf(e);
    if (own)
        memset(own, 0, sizeof(*own));
    const MMFixed w = coordinate(e, ATTR_width, viewport, false, 0);
    const MMFixed h = coordinate(e, ATTR_height, viewport, true, 0);
    out->width = w;
    out->height = h;
    if (!(walk->context->style.drawFlags & EDF_SOURCE_SIZE_SOURCE))
        return;
    out->width = out->height = LayoutSizeUnset;
    MMFixed &cross = d == BOX_VERTICAL ? out->width : out->height;
    const MMFixed crossAttribute = d == BOX_VERTICAL ? w : h;
    cross = crossAttribute;
    if (!hostForeignObjectSize(e, out)) {
        out->width = w;
        out->height = h;
        return;
    }
    cross = crossAttribute;
}

void getPreferredSize(WalkState *walk, XMLElement *e, BoxDirection d, MMLayoutData *out)
{
    memset(out, 0, sizeof(*out));
    if (!e || e->isDocument())
        return;
    const bool group = isGroup(e);
    if (group && !walk->context->style.visibility)
        return;
    if (!group && !(e->flags & DrawsItselfFlag))
        return;
    if (group) {
        preferredGroupSize(walk, e, d, out);
    } else if (e->type == ELEM_foreignObject) {
        preferredForeignSize(walk, e, d, out);
    } else {
        MMFixed w = 0, h = 0;
        preferredShapeSize(walk, e, d, &w, &h);
        const int64_t mx = (int64_t)walk->engine.viewport.width - walk->engine.workingViewport.width;
        const int64_t my = (int64_t)walk->engine.viewport.height - walk->engine.workingViewport.height;
        out->width = w;
        out->height = h;
        out->scrollRange = 1;
        out->scrollPosition = 0;
        out->focusX = 0;
        out->focusY = 0;
        out->focusWidth = saturate(w + mx);
        out->focusHeight = saturate(h + my);
    }
    /* The margins belong to the element's size (sums saturate: sizes near
     * the edge of the number range stay there). */
    out->width = saturate((int64_t)out->width + walk->engine.viewport.width - walk->engine.workingViewport.width);
    out->height = saturate((int64_t)out->height + walk->engine.viewport.height - walk->engine.workingViewport.height);
    if (out->width < 0)
        out->width = 0;
    if (out->height < 0)
        out->height = 0;
}

} // namespace MMS
} // namespace TIRN
