/* A gradient as the fill or stroke paint of the element being applied, and
 * its stops given back when the element is undone: applyGradient and
 * releaseElementGradients of style/applystyle.h. They are declared with the
 * paint references that reach them and built here, above style/, since the
 * gradient records need the style state and a stop's colour is itself a
 * paint reference. */
#include "svg/namespaces/core/gradients/gradient.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/applystyle.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMRenderStyle;

namespace {

XML::XMLElement *elementAt(Document *document, uint32_t index)
{
    const XML::XMLIdmapEntry *entry = document->idMap.getEntry(index);
    if (!entry || entry->kind != XML::XMLIdmapEntry::ELEMENT)
        return nullptr;
    return static_cast<XML::XMLElement *>(entry->object);
}

} // namespace

int applyGradient(XML::XMLElement *e, StyleContext *context, uint32_t opcode, uint32_t index)
{
    const bool fill = opcode == ATTR_fill;
    MMRenderStyle *paint = fill ? &context->gc->style.fillPaint : &context->gc->style.strokePaint;
    GradientGeometry *geometry = fill ? &context->engine->fillGradient : &context->engine->strokeGradient;
    const uint16_t taken = fill ? EDF_FILL_GRADIENT : EDF_STROKE_GRADIENT;
    /* Stops taken for this element's earlier paint (a second pass) go back
     * first, so that the stack's blocks stay in order. */
    if (context->gc->style.drawFlags & taken) {
        releaseGradientStops(context->gc, paint);
        context->gc->style.drawFlags &= (uint16_t)~taken;
    }
    paint->kind = Graphics2D::MM_PAINT_NONE;
    XML::XMLElement *target = elementAt(e->ownerDocument, index);
    if (!target || index >= e->ownerDocument->idMap.getCount())
        return 2;
    /* The gradient's own animated values (x1, r, gradientTransform...)
     * hold while it is applied. */
    AnimatedForTheDuration animated(target);
    int status;
    if (target->type == ELEM_linearGradient)
        status = LinearGradient::apply(context, target, paint, geometry);
    else if (target->type == ELEM_radialGradient)
        status = RadialGradient::apply(context, target, paint, geometry);
    else
        return 2;
    if (status == 0)
        context->gc->style.drawFlags |= taken;
    return status;
}

void releaseElementGradients(StyleContext *context)
{
    Graphics2D::MMStyle *style = &context->gc->style;
    if (style->drawFlags & EDF_STROKE_GRADIENT)
        releaseGradientStops(context->gc, &style->strokePaint);
    if (style->drawFlags & EDF_FILL_GRADIENT)
        releaseGradientStops(context->gc, &style->fillPaint);
    style->drawFlags &= (uint16_t)~(EDF_FILL_GRADIENT | EDF_STROKE_GRADIENT);
}

} // namespace MMS
} // namespace TIRN
