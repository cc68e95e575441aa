/* Gradient stops, the solid forms of degenerate gradients, and the save
 * around drawing with an objectBoundingBox gradient. */
#include "svg/namespaces/core/gradients/gradient.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/style/stylevalues.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMFixedRegion;
using Graphics2D::MMRenderStyle;

namespace {

using Graphics2D::MM_FIX_ONE;
/* Stops beyond this many are ignored: the stack block of 2 n words stays
 * well within 32 bits. */
const uint32_t MaxStops = 0x10000;

uint32_t countStops(const XML::XMLElement *g)
{
    uint32_t n = 0;
    for (const XML::XMLElement *c = g->firstChild; c && n < MaxStops; c = c->nextSibling)
        if (c->type == ELEM_stop)
            ++n;
    return n;
}

/* The stop's colour word before its alpha is set. */
uint32_t stopColour(StyleContext *context, XML::XMLElement *stop, const MMRenderStyle *paint)
{
    const XML::XMLAttribute *pair = stop->getAttributePair(ATTR_stop_color);
    if (!pair)
        return 0xFF000000u;
    const uint32_t word = XML::valueWord(*stop->valueOfPair(pair));
    if (isInherit(*pair, *stop->valueOfPair(pair)))
        return paint->kind == Graphics2D::MM_PAINT_SOLID ? paint->colour : 0xFF000000u;
    if (pair->kind != XML::VK_PAINT)
        return 0xFF000000u;
    if (word == XML::PAINT_CURRENT_COLOR)
        return context->engine->currentColour;
    if (XML::isPaintReference(word)) {
        RefColor pairOut = {MM_FIX_ONE, 0xFF000000u};
        applyRefColor(stop, nullptr, ATTR_stop_color, word & ~XML::PAINT_REFERENCE_MASK, &pairOut);
        return pairOut.colour;
    }
    return word;
}

/* stop-opacity x 255, whole, clamped to 0 .. 255. */
uint32_t stopAlpha(const XML::XMLElement *stop)
{
    const XML::XMLAttribute *pair = stop->getAttributePair(ATTR_stop_opacity);
    const MMFixed opacity = pair ? styleOpacity(*pair, *stop->valueOfPair(pair), MM_FIX_ONE) : MM_FIX_ONE;
    const MMFixed product = Graphics2D::fixMul(opacity, Graphics2D::fixFromInt(255)) >> 16;
    return product < 0 ? 0 : product > 255 ? 255 : (uint32_t)product;
}

/* The offset between 0 and 1.0 (a percentage divided by 100). */
MMFixed stopOffset(const XML::XMLElement *stop)
{
    const XML::XMLAttribute *pair = stop->getAttributePair(ATTR_offset);
    if (!pair || pair->kind != XML::VK_NUMBER)
        return 0;
    const XML::XMLAttrData value = *stop->valueOfPair(pair);
    MMFixed offset = isPercentage(value) ? styleNumber(value) / 100 : styleNumber(value);
    return offset < 0 ? 0 : offset > MM_FIX_ONE ? MM_FIX_ONE : offset;
}

XML::XMLElement *firstStop(XML::XMLElement *g)
{
    XML::XMLElement *c = g->firstChild;
    while (c && c->type != ELEM_stop)
        c = c->nextSibling;
    return c;
}

XML::XMLElement *nextStop(XML::XMLElement *stop)
{
    XML::XMLElement *c = stop->nextSibling;
    while (c && c->type != ELEM_stop)
        c = c->nextSibling;
    return c;
}

/* The current colour of the state of g's ancestors: the color in force on
 * g's parent (what applying the ancestors would make the context's current
 * colour), or fallback for a gradient outside a tree or when memory runs
 * out. */
uint32_t ancestorsColour(StyleContext *context, XML::XMLElement *g, uint32_t fallback)
{
    XML::XMLElement *parent = g->parent;
    if (!parent || parent->isDocument())
        return fallback;
    const uint8_t opcodes[1] = {(uint8_t)ATTR_color};
    XML::XMLAttrData value = 0;
    uint8_t kind = 0;
    if (getComputedValues(parent, context, opcodes, &value, &kind, 1) != 0)
        return fallback;
    const uint32_t word = XML::valueWord(value);
    if (kind != XML::VK_PAINT || word == XML::PAINT_NONE || word == XML::PAINT_CURRENT_COLOR ||
        word == XML::PAINT_INHERIT)
        return 0xFF000000u;
    if (XML::isPaintReference(word)) {
        RefColor pair = {MM_FIX_ONE, 0xFF000000u};
        applyRefColor(parent, nullptr, ATTR_color, word & ~XML::PAINT_REFERENCE_MASK, &pair);
        return pair.colour;
    }
    return word;
}

/* The words of one save: the paint record, then the stop offsets. */
uint32_t saveWords(uint32_t stopCount)
{
    return (uint32_t)((sizeof(MMRenderStyle) + 3) / 4) + stopCount;
}

/* The last stop's colour made opaque, its alpha multiplied into the paint's
 * opacity (0..255 onto 0..1.0: 255 is exactly opaque). */
void paintSolidStop(MMRenderStyle *paint, uint32_t stop)
{
    const uint32_t alpha = stop >> 24;
    const MMFixed stopOpacity = (MMFixed)((alpha + (alpha > 127 ? 1 : 0)) << 8);
    paint->kind = Graphics2D::MM_PAINT_SOLID;
    paint->colour = stop | 0xFF000000u;
    paint->opacity = Graphics2D::fixMul(paint->opacity, stopOpacity);
}

} // namespace

int buildStopList(StyleContext *context, XML::XMLElement *g, MMRenderStyle *paint, MMFixed length)
{
    const uint32_t n = countStops(g);
    if (n == 0)
        return GRADIENT_SOLID;
    if (n == 1) {
        AnimatedForTheDuration animated(firstStop(g));
        /* A mend: the lone stop paints solid in its colour with its
         * stop-opacity, as the degenerate two-stop gradients keep the last
         * stop's opacity. Painting the colour alone would show a stop of
         * opacity 0 at full strength. */
        XML::XMLElement *stop = firstStop(g);
        const uint32_t colour = stopColour(context, stop, paint);
        paintSolidStop(paint, (colour & 0x00FFFFFFu) | (stopAlpha(stop) << 24));
        return GRADIENT_SOLID;
    }
    uint32_t *block = static_cast<uint32_t *>(context->gc->stack.Alloc(2 * n));
    if (!block) {
        context->gc->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return GRADIENT_NO_MEMORY;
    }
    uint32_t *colours = block;
    MMFixed *offsets = reinterpret_cast<MMFixed *>(block + n);
    const uint32_t previousColour = paint->kind == Graphics2D::MM_PAINT_SOLID ? paint->colour : 0xFF000000u;
    MMRenderStyle colourSource = *paint;
    colourSource.colour = previousColour;
    uint8_t notOpaque = 0;
    MMFixed previous = 0;
    uint32_t i = 0;
    /* The stops are read in the state of g's ancestors: currentColor in a
     * stop is the colour in force where the gradient stands, not where it
     * is used. Of that state a stop reads only the current colour, so it
     * alone is set for the duration (the paint being filled, its arrays and
     * the ctm are not touched). */
    const uint32_t usersColour = context->engine->currentColour;
    context->engine->currentColour = ancestorsColour(context, g, usersColour);
    for (XML::XMLElement *stop = firstStop(g); stop && i < n; stop = nextStop(stop), ++i) {
        /* Each stop is read with its animated values, then given them back. */
        AnimatedForTheDuration animated(stop);
        const uint32_t alpha = stopAlpha(stop);
        colours[i] = (stopColour(context, stop, &colourSource) & 0x00FFFFFFu) | (alpha << 24);
        if (alpha < 255)
            notOpaque = 1;
        /* Offsets never decrease and never pass 1.0. */
        MMFixed offset = stopOffset(stop);
        if (offset < previous)
            offset = previous;
        previous = offset;
        offsets[i] = Graphics2D::fixMul(offset, length);
    }
    context->engine->currentColour = usersColour;
    paint->linear.stops.count = n;
    paint->linear.stops.colours = colours;
    paint->linear.stops.offsets = offsets;
    paint->linear.stops.useStopAlpha = notOpaque;
    return GRADIENT_OK;
}

void releaseGradientStops(Graphics2D::MMContext2D *gc, MMRenderStyle *paint)
{
    if (paint->kind != Graphics2D::MM_PAINT_LINEAR_GRADIENT && paint->kind != Graphics2D::MM_PAINT_RADIAL_GRADIENT)
        return;
    if (paint->linear.stops.colours)
        gc->stack.DeAlloc(const_cast<uint32_t *>(paint->linear.stops.colours));
    paint->linear.stops.count = 0;
    paint->linear.stops.colours = nullptr;
    paint->linear.stops.offsets = nullptr;
}


void paintLastStop(Graphics2D::MMContext2D *gc, MMRenderStyle *paint)
{
    const uint32_t n = paint->linear.stops.count;
    const uint32_t *colours = paint->linear.stops.colours;
    const uint32_t last = n > 0 && colours ? colours[n - 1] : 0xFF000000u;
    if (colours)
        gc->stack.DeAlloc(const_cast<uint32_t *>(colours));
    paintSolidStop(paint, last);
}

int preGradientBBox(StyleContext *context, MMRenderStyle *paint, const GradientGeometry *geometry,
                    const MMFixedRegion *box, void **saved)
{
    *saved = nullptr;
    const bool gradient =
        paint->kind == Graphics2D::MM_PAINT_LINEAR_GRADIENT || paint->kind == Graphics2D::MM_PAINT_RADIAL_GRADIENT;
    const uint32_t n = gradient ? paint->linear.stops.count : 0;
    uint32_t *save = static_cast<uint32_t *>(context->gc->stack.Alloc(saveWords(n)));
    if (!save) {
        context->gc->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        paint->kind = Graphics2D::MM_PAINT_NONE;
        return 0;
    }
    *saved = save;
    memcpy(save, paint, sizeof(MMRenderStyle));
    MMFixed *savedOffsets = reinterpret_cast<MMFixed *>(save + saveWords(0));
    if (n > 0)
        memcpy(savedOffsets, paint->linear.stops.offsets, n * sizeof(MMFixed));
    if (!gradient)
        return 1;

    MMFixed length = 0;
    const int status = paint->kind == Graphics2D::MM_PAINT_LINEAR_GRADIENT
                           ? LinearGradient::transform(context, paint, geometry, &length, box)
                           : RadialGradient::transform(context, paint, geometry, &length, box);
    if (status == GRADIENT_OK) {
        MMFixed *offsets = const_cast<MMFixed *>(paint->linear.stops.offsets);
        for (uint32_t i = 0; i < n; ++i)
            offsets[i] = Graphics2D::fixMul(offsets[i], length);
    } else {
        /* The stop arrays lie below the save: keep them, paint the last
         * colour without giving them back. */
        paintSolidStop(paint, paint->linear.stops.colours[n - 1]);
    }
    return 1;
}

void postGradientBBox(StyleContext *context, MMRenderStyle *paint, void *saved)
{
    if (!saved)
        return;
    uint32_t *save = static_cast<uint32_t *>(saved);
    memcpy(paint, save, sizeof(MMRenderStyle));
    const bool gradient =
        paint->kind == Graphics2D::MM_PAINT_LINEAR_GRADIENT || paint->kind == Graphics2D::MM_PAINT_RADIAL_GRADIENT;
    if (gradient && paint->linear.stops.count > 0)
        memcpy(const_cast<MMFixed *>(paint->linear.stops.offsets), save + saveWords(0),
               paint->linear.stops.count * sizeof(MMFixed));
    context->gc->stack.DeAlloc(save);
}

} // namespace MMS
} // namespace TIRN
