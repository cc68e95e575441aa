/* The engine's redraw cycle around the walk: a clock tick samples the
 * animations and redraws what changed, discarded elements leave the tree
 * after the walks, and flowing text gets a viewport of whole pixels. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/style/geometry.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using XML::XMLElement;

int Renderer::timeUpdate(uint32_t delta, bool *tick, bool *drawn)
{
    *drawn = false;
    if (!context)
        return ST_NO_ROOT;
    context->errors = 0;
    if (!document || !document->firstChild) {
        *tick = false;
        return ST_NO_ROOT;
    }
    uint32_t &flags = document->documentFlags;
    if ((flags & Document::DF_ANIMATED) && !(flags & Document::DF_PAUSED)) {
        /* A redraw request samples at the current time without moving it. */
        if (*tick && delta)
            document->sampleAnimations(0, delta);
        else
            document->sampleAnimations(document->clock, 0);
    }
    int status = RS_OK;
    const bool whole = !*tick || (document->firstChild->flags & XMLElement::F_REDRAW) || (flags & Document::DF_REDRAW_ALL);
    if (whole)
        status = redraw(true, drawn);
    else if (flags & Document::DF_MUTATED)
        /* Mend: a tick redraws what changed in a still document too. Taken
         * only for animated documents, a change that a script, an event
         * handler or a host call made in a document without animations
         * stayed off the screen until something else asked for a whole
         * redraw, although the mutation asked for this very tick.
         * Without the dirty-rectangle preference a change redraws
         * everything (and lists stale targets on the way). */
        status = redraw(!(flags & Document::DF_DIRTY_RECTANGLES), drawn);
    flags &= ~(uint32_t)(Document::DF_REDRAW_ALL | Document::DF_MUTATED);
    if (status != RS_OK)
        flags |= Document::DF_REDRAW_ALL;
    if (!(flags & (Document::DF_ANIMATED | Document::DF_REQUESTS_MADE)))
        *tick = false;
    return status;
}

/* Whether e or an element below it has an id. Walks only e's subtree,
 * without recursion. */
static bool subtreeHoldsId(const XMLElement *e)
{
    const XMLElement *n = e;
    while (n) {
        if (n->getAttribute(DTDNumbers::ATTR_id))
            return true;
        if (n->firstChild) {
            n = n->firstChild;
            continue;
        }
        while (n != e && !n->nextSibling)
            n = n->parent;
        n = n == e ? nullptr : n->nextSibling;
    }
    return false;
}

/* Empties the document's discard list: each element loses its subtree; an
 * svg element, the root or a detached element stays and is redrawn, any
 * other leaves its parent, which is redrawn. Answers whether anything was
 * discarded. */
bool Renderer::discardElements()
{
    Graphics2D::MMVector &list = document->discardList;
    bool discarded = false;
    while (list.count) {
        XMLElement *e = nullptr;
        list.pop(&e);
        if (!e)
            continue;
        /* An id that leaves the document may make a reference elsewhere
         * (a paint, a use) resolve to another element of the same id or to
         * none, and nothing marks the elements that refer to it: the whole
         * document is drawn again, so a redraw of what changed shows what a
         * full redraw does. */
        const bool idLeaves = subtreeHoldsId(e);
        /* Destroying the subtree takes its members out of the list. */
        e->destroySubtree();
        XMLElement *marked = e;
        XMLElement *parent = e->parent;
        if (e->type != DTDNumbers::ELEM_svg && parent && !parent->isDocument()) {
            parent->removeChild(e);
            Element::destroy(e);
            marked = parent;
        }
        document->documentFlags |= Document::DF_MUTATED;
        marked->attributeMutation(true);
        if (idLeaves && document->firstChild)
            document->firstChild->attributeMutation(true);
        discarded = true;
    }
    return discarded;
}

void Renderer::setXHTMLViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    auto fixed = [](int32_t v) { return (MMFixed)(v < -32767 ? -32767 : v > 32767 ? 32767 : v) << 16; };
    const SVGViewport v = {fixed(x), fixed(y), fixed(width), fixed(height)};
    engine.viewport = v;
    engine.workingViewport = v;
    Graphics2D::MMStyle &style = context->style;
    style.viewport = Graphics2D::MMViewportRect{v.x, v.y, v.width, v.height};
    style.workingViewport = style.viewport;
    const Graphics2D::MMRegion r = convertRegionToDevice(v.x, v.y, v.width, v.height);
    narrowClip(&style.deviceClip, r);
}

} // namespace MMS
} // namespace TIRN
