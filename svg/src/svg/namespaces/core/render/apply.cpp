/* Applying an element to the graphics context and undoing it: the style
 * stack, presentation attributes (style/), the svg viewport (viewport/) and
 * transforms. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/render/renderutil.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/viewport/viewport.h"
#include "svg/namespaces/core/xhtml/xhtml.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using XML::XMLElement;

namespace {

const MMFixed One = 0x10000;

/* Whether the matrix maps the plane onto a line or a point. */
bool isSingular(const MMMatrix2D &m)
{
    return (int64_t)m.a * m.d == (int64_t)m.b * m.c;
}

/* Blocks of the stack allocator are 4-byte aligned; a saved style holds
 * pointers, so it sits at the first 8-byte boundary of a block one word
 * longer. The style stack keeps the blocks themselves. */
SavedStyle *savedIn(void *block)
{
    return (SavedStyle *)(((uintptr_t)block + 7) & ~(uintptr_t)7);
}

} // namespace

int Renderer::pushStyle()
{
    const uint32_t words = (uint32_t)((sizeof(SavedStyle) + 3) / 4) + 1;
    void *block = context->stack.Alloc(words);
    if (!block) {
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return RS_INTERRUPTED;
    }
    SavedStyle *saved = savedIn(block);
    memcpy(&saved->style, &context->style, sizeof(Graphics2D::MMStyle));
    saved->engine = engine;
    if (styleStack.push(&block) != 0) {
        context->stack.DeAlloc(block);
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return RS_INTERRUPTED;
    }
    return RS_OK;
}

/* Gives back the gradient stops the element's paints took, then restores
 * the style saved before it. */
void Renderer::popStyle()
{
    void *block = nullptr;
    releaseElementGradients(&styleContext);
    if (styleStack.pop(&block) != 0 || !block)
        return;
    const SavedStyle *saved = savedIn(block);
    memcpy(&context->style, &saved->style, sizeof(Graphics2D::MMStyle));
    engine = saved->engine;
    context->stack.DeAlloc(block);
}

int Renderer::preAction(XMLElement *e)
{
    if (!e->attributes && !Xhtml::isXhtml(e))
        return RS_OK;
    Graphics2D::MMStyle &style = context->style;
    XML::XMLAttrData *z = attributeOf(e, ATTR_z_order, XML::VK_NUMBER);
    if (z && (MMFixed)numberOf(XML::valueWord(*z)) >= One && !collecting && zReplay < 0) {
        ZItem item = {(int32_t)(numberOf(XML::valueWord(*z)) >> 16), (uint16_t)(e->flags & 0x0101), e, e->parent};
        /* Sorted by z within the segment of e's siblings, later insertions
         * after equal keys. */
        const uint16_t start = zSegmentOf(e->parent);
        uint16_t at = zQueue.count;
        while (at > start && ((ZItem *)zQueue.at((uint16_t)(at - 1)))->z > item.z)
            at--;
        if (zQueue.insertBefore(&item, (uint8_t *)zQueue.items + (size_t)at * zQueue.itemSize) != 0) {
            context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
            return RS_INTERRUPTED;
        }
        zDepth = depth;
        return RS_SKIP;
    }
    if (pushStyle() != RS_OK)
        return RS_INTERRUPTED;
    AppliedAttributes applied;
    bool skip = applyPresentationAttributes(&styleContext, e, &applied) != 0 || applied.skip;
    if (!skip && Xhtml::isXhtml(e))
        Xhtml::preAction(&styleContext, e);
    if (!skip && e->type == ELEM_svg && Svg::apply(&styleContext, e) != 0)
        skip = true;
    if (!skip) {
        XML::XMLAttribute *pair = e->getAttributePair(ATTR_transform);
        if (pair && pair->kind == XML::VK_MATRIX) {
            MMMatrix2D *m = XML::valuePointer<MMMatrix2D>(*e->getAttribute(ATTR_transform));
            if (m && isSingular(*m))
                skip = true; /* a singular transform draws nothing */
            else if (m)
                prependMatrix(&style.viewMatrix, *m);
        }
    }
    /* A use places what it shows at its x and y. */
    if (!skip && e->type == ELEM_use) {
        const MMFixed x = coordinate(e, ATTR_x, engine.workingViewport, false, 0, true);
        const MMFixed y = coordinate(e, ATTR_y, engine.workingViewport, true, 0, true);
        prependMatrix(&style.viewMatrix, MMMatrix2D{One, 0, 0, One, x, y});
    }
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (context->errors & Graphics2D::MM_ERROR_NO_MEMORY) {
        popStyle();
        return RS_INTERRUPTED;
    }
    if (skip) {
        popStyle();
        return RS_SKIP;
    }
    if (e->type == ELEM_use) {
        const int status = Use::apply(&uses, e);
        if (status != Use::APPLIED) {
            popStyle();
            if (status == Use::NO_MEMORY) {
                context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
                return RS_INTERRUPTED;
            }
            return RS_SKIP;
        }
        /* The boxes kept in what the use shows are those of its own place:
         * under the use everything is drawn and measured anew. */
        if (redrawDepth < 0)
            redrawDepth = depth;
    }
    return RS_OK;
}

void Renderer::postAction(XMLElement *e)
{
    if (e->flags & XMLElement::F_CHANGED)
        addBoxToParent(e);
    if (Xhtml::isXhtml(e)) {
        const uint8_t counter = engine.listCounter;
        popStyle();
        Xhtml::postAction(&styleContext, e, counter);
        return;
    }
    if (!e->attributes)
        return;
    if (e->type == ELEM_use)
        Use::unapply(&uses, e);
    popStyle();
}

} // namespace MMS
} // namespace TIRN
