/* Paint-server references: solidColor chains, and gradients through
 * applyGradient (gradients/gradientpaint.cpp). */
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/style/stylevalues.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMRenderStyle;

namespace {

/* Entries one resolution may visit; a longer chain ends there as a cycle
 * would, so the visited list stays on the call stack. */
const unsigned MaxChain = 64;

XML::XMLElement *elementAt(Document *document, uint32_t index)
{
    const XML::XMLIdmapEntry *entry = document->idMap.getEntry(index);
    if (!entry || entry->kind != XML::XMLIdmapEntry::ELEMENT)
        return nullptr;
    return static_cast<XML::XMLElement *>(entry->object);
}

MMRenderStyle *paintOf(StyleContext *context, uint32_t opcode)
{
    if (!context)
        return nullptr;
    if (opcode == ATTR_fill)
        return &context->gc->style.fillPaint;
    if (opcode == ATTR_stroke)
        return &context->gc->style.strokePaint;
    return nullptr;
}

/* The solidColor's own colour ends the resolution. */
void takeSolidColour(StyleContext *context, uint32_t opcode, MMRenderStyle *paint, const XML::XMLAttribute *pair,
                     XML::XMLAttrData colourValue, const XML::XMLAttribute *opacityPair, XML::XMLAttrData opacityValue,
                     RefColor *out)
{
    uint32_t colour = pair ? XML::valueWord(colourValue) : 0xFF000000u;
    const bool inherit = pair && isInherit(*pair, colourValue);
    const bool none = pair && ((pair->kind == XML::VK_KEYWORD && colour == KW_none) ||
                               (pair->kind == XML::VK_PAINT && colour == XML::PAINT_NONE));
    if (pair && pair->kind == XML::VK_PAINT && colour == XML::PAINT_CURRENT_COLOR)
        colour = context ? context->engine->currentColour : 0xFF000000u;
    if (!inherit && !none) {
        if (paint) {
            paint->kind = Graphics2D::MM_PAINT_SOLID;
            paint->colour = colour;
        }
        if (context && opcode == ATTR_color)
            context->engine->currentColour = colour;
        out->colour = colour;
    } else if (none && paint) {
        paint->kind = Graphics2D::MM_PAINT_NONE;
    }
    const MMFixed opacity = opacityPair ? styleOpacity(*opacityPair, opacityValue, 0x10000) : 0x10000;
    out->opacity = opacity;
    if (paint)
        paint->opacity = Graphics2D::fixMul(paint->opacity, opacity);
}

} // namespace

void applyRefColor(XML::XMLElement *e, StyleContext *context, uint32_t opcode, uint32_t index, RefColor *pair)
{
    Document *document = e->ownerDocument;
    MMRenderStyle *paint = paintOf(context, opcode);
    uint32_t visited[MaxChain];
    unsigned visitedCount = 0;
    for (;;) {
        if (index >= document->idMap.getCount() || visitedCount == MaxChain)
            return;
        for (unsigned i = 0; i < visitedCount; ++i)
            if (visited[i] == index)
                return; /* a cycle: the paint stays as the attributes left it */
        XML::XMLElement *target = elementAt(document, index);
        if (!target)
            return;
        visited[visitedCount++] = index;
        if (target->type != ELEM_solidColor) {
            /* Only fill and stroke can take a gradient: a color naming one
             * changes nothing. */
            if (context && (opcode == ATTR_fill || opcode == ATTR_stroke))
                applyGradient(e, context, opcode, index);
            return;
        }
        const XML::XMLAttribute *colourPair = target->getAttributePair(ATTR_solid_color);
        const XML::XMLAttrData *colourValue = target->getAttribute(ATTR_solid_color);
        if (colourPair && colourPair->kind == XML::VK_PAINT && XML::isPaintReference(XML::valueWord(*colourValue))) {
            index = XML::valueWord(*colourValue) & ~XML::PAINT_REFERENCE_MASK;
            continue;
        }
        const XML::XMLAttribute *opacityPair = target->getAttributePair(ATTR_solid_opacity);
        const XML::XMLAttrData *opacityValue = target->getAttribute(ATTR_solid_opacity);
        takeSolidColour(context, opcode, paint, colourPair, colourValue ? *colourValue : 0, opacityPair,
                        opacityValue ? *opacityValue : 0, pair);
        return;
    }
}

} // namespace MMS
} // namespace TIRN
