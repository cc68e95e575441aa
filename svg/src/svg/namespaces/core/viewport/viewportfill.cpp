#include "svg/namespaces/core/viewport/viewportfill.h"
#include "svg/namespaces/core/style/geometry.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/gradients/gradient.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using Graphics2D::MMRenderStyle;

void fillViewport(StyleContext *context, MMFixed x, MMFixed y, MMFixed width, MMFixed height, MMFixed rx, MMFixed ry)
{
    const uint32_t word = context->documentState->viewportFillColour;
    if (width <= 0 || height <= 0 || word == XML::PAINT_NONE || word == XML::PAINT_INHERIT)
        return;
    Graphics2D::MMContext2D *gc = context->gc;
    Graphics2D::MMStyle &style = gc->style;
    const MMRenderStyle fill = style.fillPaint, stroke = style.strokePaint;
    const GradientGeometry geometry = context->engine->fillGradient;
    const uint16_t flags = style.drawFlags;
    /* The element's own gradient stops stay taken: a paint server of the
     * viewport takes its stops after them and gives them back first. */
    style.drawFlags &= (uint16_t)~(EDF_FILL_GRADIENT | EDF_STROKE_GRADIENT);
    style.strokePaint.kind = Graphics2D::MM_PAINT_NONE;
    if (XML::isPaintReference(word)) {
        RefColor pair = {Graphics2D::fixFromInt(1), 0};
        applyRefColor(context->document->firstChild, context, DTDNumbers::ATTR_fill,
                      word & ~XML::PAINT_REFERENCE_MASK, &pair);
    } else {
        style.fillPaint.kind = Graphics2D::MM_PAINT_SOLID;
        style.fillPaint.colour = word == XML::PAINT_CURRENT_COLOR ? context->engine->currentColour : word;
    }
    style.fillPaint.opacity =
        (flags & EDF_VIEWPORT_FILL_OPACITY) ? context->documentState->viewportFillOpacity : Graphics2D::fixFromInt(1);
    const MMFixed halfWidth = width / 2, halfHeight = height / 2;
    if (style.fillPaint.kind == Graphics2D::MM_PAINT_NONE) {
    } else if (rx > 0 && ry > 0) {
        gc->drawEllipticalRect(saturatedSum(x, halfWidth), saturatedSum(y, halfHeight), halfWidth, halfHeight,
                               rx < halfWidth ? rx : halfWidth,
                               ry < halfHeight ? ry : halfHeight);
    } else {
        const MMFixed right = saturatedSum(x, width), bottom = saturatedSum(y, height);
        Graphics2D::MMPoint2D corners[4] = {{x, y}, {right, y}, {right, bottom}, {x, bottom}};
        style.ctm.transform(corners, corners, 4);
        gc->paint = style.fillPaint;
        gc->rasterPolygon(corners, 4);
    }
    if (style.drawFlags & EDF_FILL_GRADIENT)
        releaseGradientStops(gc, &style.fillPaint);
    style.fillPaint = fill;
    style.strokePaint = stroke;
    style.drawFlags = flags;
    context->engine->fillGradient = geometry;
}

} // namespace MMS
} // namespace TIRN
