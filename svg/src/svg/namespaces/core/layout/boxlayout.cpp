/* Box layout: a g with zind:layout places its children one after another
 * along its main axis, with zind:spacing between them; children with
 * zind:stretch share the room left in proportion to their weights. Each
 * child is moved by a translation in its zind:transform and gets a slot
 * that the walk's layout step turns into its viewport. */
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/style/layoutdata.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/geometry.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;
/* A measured child whose main size was followed by the spacing. */
const uint32_t SpacingCounted = 0x80000000u;

MMFixed &mainOf(MMLayoutData &d, BoxDirection direction)
{
    return direction == BOX_VERTICAL ? d.height : d.width;
}

MMFixed &crossOf(MMLayoutData &d, BoxDirection direction)
{
    return direction == BOX_VERTICAL ? d.width : d.height;
}

MMFixed &mainOf(MMDimension &d, BoxDirection direction)
{
    return direction == BOX_VERTICAL ? d.height : d.width;
}

MMFixed &crossOf(MMDimension &d, BoxDirection direction)
{
    return direction == BOX_VERTICAL ? d.width : d.height;
}

/* zind:stretch as 16.16; 0 when absent. */
MMFixed stretchOf(const XMLElement *c)
{
    XML::XMLAttrData *v = attributeOf(c, ATTR_zind_stretch, XML::VK_NUMBER);
    return v ? numberOf(XML::valueWord(*v)) : 0;
}

/* What the measure found of the children. */
struct Measure {
    int64_t total;   /* T: main sizes and spacings of the fixed children, spacings of the flexible ones */
    MMFixed cross;   /* C: the largest cross size */
    uint32_t weights;/* W: the sum of the whole weights */
};

/* Whether element's zind:transform is some other placement than (tx, ty). */
bool movesTo(const XMLElement *element, MMFixed tx, MMFixed ty)
{
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_zind_transform);
    if (!pair || pair->kind != XML::VK_MATRIX)
        return true;
    const Graphics2D::MMMatrix2D *m =
        XML::valuePointer<Graphics2D::MMMatrix2D>(*element->getAttribute(ATTR_zind_transform));
    return !m || m->a != MM_FIX_ONE || m->b != 0 || m->c != 0 || m->d != MM_FIX_ONE || m->e != tx || m->f != ty;
}

} // namespace

/* Places element at (tx, ty). While the redraw collects the boxes of what
 * changed, the box the element leaves is collected too: the walk collects
 * only the new box of an element it moves. */
static void placeElement(WalkState *w, XMLElement *element, MMFixed tx, MMFixed ty)
{
    const XML::XMLBox &old = element->drawnBox;
    if (w->collecting && movesTo(element, tx, ty) && old.x1 < old.x2 && old.y1 < old.y2)
        w->dirty.addRectangle(element, w->toDevice(old), w->context->style.deviceClip);
    Element::scaleAndTranslate(element, MM_FIX_ONE, MM_FIX_ONE, tx, ty, ATTR_zind_transform);
}

void applyLayout(WalkState *w, XMLElement *g, BoxDirection d, MMDimension *size)
{
    const unsigned n = g->getChildCount();
    if (n == 0)
        return;
    XML::XMLAttrData *spacingWord = attributeOf(g, ATTR_zind_spacing, XML::VK_NUMBER);
    const MMFixed spacing = spacingWord ? numberOf(XML::valueWord(*spacingWord)) : 0;
    LayoutSlots *table = reallocateLayoutSlots(g, n);
    if (!table)
        return;
    uint32_t *weights = (uint32_t *)w->context->stack.Alloc(n);
    if (!weights) {
        releaseLayoutSlots(g);
        return;
    }
    for (unsigned i = 0; i < n; i++)
        weights[i] = 0;
    const WalkModes modes = w->enterKind(WK_BOX_LAYOUT);
    const MMLayoutData savedBox = w->engine.layoutBox;
    mainOf(w->engine.layoutBox, d) = LayoutSizeUnset;

    /* Measure: the fixed children applied one by one, the flexible ones
     * only counted. */
    Measure m = {0, 0, 0};
    unsigned i = 0;
    for (XMLElement *c = g->firstChild; c && i < n; c = c->nextSibling, i++) {
        MMLayoutData &s = table->records[i];
        const MMFixed stretch = stretchOf(c);
        bool applied = false;
        if (stretch <= 0) {
            if (w->preAction(c) != RS_OK)
                continue; /* it undid itself; its slot stays 0 x 0 */
            applied = true;
        }
        if (!w->context->style.visibility) {
            /* takes no room */
        } else if (stretch <= 0) {
            getPreferredSize(w, c, d, &s);
            m.total += mainOf(s, d);
            if (c->nextSibling && mainOf(s, d) > 0) {
                m.total += spacing;
                weights[i] |= SpacingCounted;
            }
            if (crossOf(s, d) > m.cross)
                m.cross = crossOf(s, d);
        } else {
            const uint32_t weight = (uint32_t)(stretch >> 16) & ~SpacingCounted;
            weights[i] |= weight;
            m.weights += weight;
            if (c->nextSibling) {
                m.total += spacing;
                weights[i] |= SpacingCounted;
            }
        }
        if (applied)
            w->postAction(c);
    }
    if (crossOf(*size, d) != LayoutSizeUnset)
        m.cross = crossOf(*size, d);

    /* Stretch: the room left is shared by weight; a negative share is 0. */
    if (m.weights) {
        const MMFixed room = d == BOX_VERTICAL ? w->engine.workingViewport.height : w->engine.workingViewport.width;
        const int64_t unit = ((int64_t)room - m.total) / (int64_t)m.weights;
        i = 0;
        for (XMLElement *c = g->firstChild; c && i < n; c = c->nextSibling, i++) {
            const uint32_t weight = weights[i] & ~SpacingCounted;
            if (!weight)
                continue;
            const int64_t share = unit * (int64_t)weight;
            mainOf(table->records[i], d) = share < 0 ? 0 : saturate(share);
            mainOf(w->engine.layoutBox, d) = mainOf(table->records[i], d);
            MMLayoutData answer;
            getPreferredSize(w, c, d, &answer);
            if (crossOf(answer, d) > m.cross)
                m.cross = crossOf(answer, d);
        }
    }
    w->engine.layoutBox = savedBox;

    /* Position: in order; in a right-to-left row from the last child to
     * the first, after what the row leaves free at its start. Each child
     * advances the offset by its slot and the spacing the measure counted
     * for it. */
    const bool rightToLeft = d == BOX_HORIZONTAL && w->document->host.rightToLeft && w->engine.rightToLeft;
    int64_t advances = 0, start = 0;
    i = 0;
    for (XMLElement *c = g->firstChild; c && i < n; c = c->nextSibling, i++)
        advances += (int64_t)mainOf(table->records[i], d) + ((weights[i] & SpacingCounted) ? spacing : 0);
    if (rightToLeft) {
        const int64_t left = (int64_t)w->engine.workingViewport.width - m.total;
        start = m.weights && left > 0 ? 0 : left;
    }
    int64_t before = 0; /* the advances of the children before this one */
    i = 0;
    for (XMLElement *c = g->firstChild; c && i < n; c = c->nextSibling, i++) {
        MMLayoutData &s = table->records[i];
        const int64_t advance = (int64_t)mainOf(s, d) + ((weights[i] & SpacingCounted) ? spacing : 0);
        const MMFixed along = saturate(rightToLeft ? start + advances - before - advance : before);
        const MMFixed tx = d == BOX_VERTICAL ? 0 : along, ty = d == BOX_VERTICAL ? along : 0;
        placeElement(w, c, tx, ty);
        c->layout = (uint16_t)i;
        if (XMLElement *kept = elementNamedBy(c, ATTR_zind_layout_ignored))
            placeElement(w, kept, -tx, -ty);
        before += advance;
        crossOf(s, d) = m.cross;
    }
    w->context->stack.DeAlloc(weights);
    if (mainOf(*size, d) == LayoutSizeUnset)
        mainOf(*size, d) = saturate(m.total);
    if (crossOf(*size, d) == LayoutSizeUnset)
        crossOf(*size, d) = m.cross;
    w->leaveKind(modes);
    w->laidOut = 1;
}

void applyLayoutStep(WalkState *w, XMLElement *e, uint32_t layoutKeyword)
{
    const bool inLayout = w->document->documentFlags & DocumentFlags::DF_BOX_LAYOUT;
    const bool margins = w->context->style.drawFlags & EDF_MARGIN;
    MMLayoutData *slot = inLayout ? nullptr : layoutSlotOf(e);
    if (slot) {
        w->engine.layoutBox = *slot;
        w->engine.viewport = SVGViewport{0, 0, slot->width, slot->height};
    }
    if (slot || margins) {
        /* The working viewport is the visible one less the margins; without
         * zind:margin on this element there are none. */
        const MMFixed left = margins ? w->engine.margins[0] : 0, top = margins ? w->engine.margins[1] : 0;
        const MMFixed right = margins ? w->engine.margins[2] : 0, bottom = margins ? w->engine.margins[3] : 0;
        const int64_t width = (int64_t)w->engine.viewport.width - left - right;
        const int64_t height = (int64_t)w->engine.viewport.height - top - bottom;
        w->engine.workingViewport.x = saturate((int64_t)w->engine.viewport.x + left);
        w->engine.workingViewport.y = saturate((int64_t)w->engine.viewport.y + top);
        w->engine.workingViewport.width = width < 0 ? 0 : saturate(width);
        w->engine.workingViewport.height = height < 0 ? 0 : saturate(height);
    }
    if (layoutKeyword == 0xFF || e->type != ELEM_g || inLayout)
        return;
    /* A changed group is laid out again; so is one never laid out, or one
     * whose children changed in number since. */
    LayoutSlots *table = layoutSlotsOf(e);
    if (!(e->flags & XMLElement::F_CHANGED) && table && table->count == e->getChildCount())
        return;
    applyLayout(w, e, layoutKeyword == KW_vbox ? BOX_VERTICAL : BOX_HORIZONTAL,
                reinterpret_cast<MMDimension *>(&w->engine.layoutBox));
}

} // namespace MMS
} // namespace TIRN
