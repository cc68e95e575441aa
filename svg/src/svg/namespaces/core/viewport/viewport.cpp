/* Setting viewports, fitting viewBoxes and the svg element's step. */
#include "svg/namespaces/core/viewport/viewport.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/viewport/viewportfill.h"
#include "svg/namespaces/core/style/stylevalues.h"
#include "svg/namespaces/core/model/extrarecords.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using Graphics2D::MMPoint2D;
using Graphics2D::MMRegion;

namespace {

const MMFixed Hundred = 100 << 16;

/* A size from the caller: a percentage of current. Answers whether it is
 * exactly 100%. */
bool resolveSize(MMFixed size, MMFixed current, MMFixed *out)
{
    if ((size & XML::UNIT_BITS) == (XML::UNIT_PERCENT | XML::UNIT_FLAG)) {
        *out = percentOf((XML::XMLAttrData)(uint32_t)size, current);
        return styleNumber((XML::XMLAttrData)(uint32_t)size) == Hundred;
    }
    *out = size & ~(MMFixed)XML::UNIT_BITS;
    return false;
}

int16_t clampDevice(int value)
{
    return (int16_t)(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

/* The device box of a user rectangle under the ctm. */
MMRegion deviceBoxOf(const Graphics2D::MMStyle &style, const SVGViewport &v)
{
    MMPoint2D corners[4] = {{v.x, v.y},
                            {Graphics2D::fixAdd(v.x, v.width), v.y},
                            {v.x, Graphics2D::fixAdd(v.y, v.height)},
                            {Graphics2D::fixAdd(v.x, v.width), Graphics2D::fixAdd(v.y, v.height)}};
    style.ctm.transform(corners, corners, 4);
    MMFixed x1 = corners[0].x, x2 = corners[0].x, y1 = corners[0].y, y2 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x1 = corners[i].x < x1 ? corners[i].x : x1;
        x2 = corners[i].x > x2 ? corners[i].x : x2;
        y1 = corners[i].y < y1 ? corners[i].y : y1;
        y2 = corners[i].y > y2 ? corners[i].y : y2;
    }
    return MMRegion{clampDevice(Graphics2D::fixRound(x1)), clampDevice(Graphics2D::fixRound(y1)),
                    clampDevice(Graphics2D::fixRound(x2)), clampDevice(Graphics2D::fixRound(y2))};
}

void intersect(int16_t *low, int16_t *high, int16_t otherLow, int16_t otherHigh)
{
    *low = *low > otherLow ? *low : otherLow;
    *high = *high < otherHigh ? *high : otherHigh;
    if (*high < *low)
        *high = *low; /* an empty extent */
}

/* The offset of an alignment: none, half or all of the room left. */
MMFixed alignmentOffset(uint32_t aspect, uint32_t midBit, uint32_t maxBit, MMFixed room)
{
    if (aspect & maxBit)
        return room;
    if (aspect & midBit)
        return room / 2;
    return 0;
}

bool hasAttribute(const XML::XMLElement *e, uint32_t opcode)
{
    const XML::XMLAttribute *pair = e->getAttributePair(opcode);
    return pair && pair->kind == XML::VK_NUMBER;
}

} // namespace

void Viewport::setViewport(StyleContext *context, MMFixed x, MMFixed y, MMFixed *width, MMFixed *height,
                           bool keepWidth, bool keepHeight, bool clip)
{
    SVGViewport &view = context->engine->viewport;
    view.x = x;
    view.y = y;
    bool keepClipX = keepWidth, keepClipY = keepHeight;
    if (keepWidth) {
        *width = view.width;
    } else if (*width != 0) {
        keepClipX = resolveSize(*width, view.width, &view.width);
        *width = view.width;
    }
    if (keepHeight) {
        *height = view.height;
    } else if (*height != 0) {
        keepClipY = resolveSize(*height, view.height, &view.height);
        *height = view.height;
    }
    context->engine->workingViewport = view;
    if (!clip)
        return;
    Graphics2D::MMStyle &style = context->gc->style;
    const MMRegion box = deviceBoxOf(style, view);
    if (!keepClipX)
        intersect(&style.deviceClip.x1, &style.deviceClip.x2, box.x1, box.x2);
    if (!keepClipY)
        intersect(&style.deviceClip.y1, &style.deviceClip.y2, box.y1, box.y2);
}

bool Viewport::applyAspectRatio(StyleContext *context, MMFixed vx, MMFixed vy, MMFixed vw, MMFixed vh,
                                uint32_t aspect, SVGViewport *extent)
{
    const int32_t wholeWidth = vw >> 16;
    const int32_t wholeHeight = vh >> 16;
    /* A negative size is as unusable as one below 1: it would mirror the
     * content. */
    if (wholeWidth <= 0 || wholeHeight <= 0) {
        context->gc->errors |= InvalidViewBoxError;
        return false;
    }
    const SVGViewport &view = context->engine->workingViewport;
    MMFixed sx = view.width / wholeWidth;
    MMFixed sy = view.height / wholeHeight;
    if (aspect & AR_MEET)
        sx = sy = sx < sy ? sx : sy;
    else if (aspect & AR_SLICE)
        sx = sy = sx > sy ? sx : sy;
    MMFixed tx = Graphics2D::fixSub(view.x, Graphics2D::fixMul(vx, sx));
    MMFixed ty = Graphics2D::fixSub(view.y, Graphics2D::fixMul(vy, sy));
    tx = Graphics2D::fixAdd(tx, alignmentOffset(aspect, AR_X_MID, AR_X_MAX,
                                                Graphics2D::fixSub(view.width, (MMFixed)((uint32_t)sx * (uint32_t)wholeWidth))));
    ty = Graphics2D::fixAdd(ty, alignmentOffset(aspect, AR_Y_MID, AR_Y_MAX,
                                                Graphics2D::fixSub(view.height, (MMFixed)((uint32_t)sy * (uint32_t)wholeHeight))));
    if (extent) {
        *extent = SVGViewport{0, 0, vw, vh};
        if ((aspect & AR_SLICE) && sx > 0) {
            if (view.width > view.height) {
                extent->y = Graphics2D::fixSub(Graphics2D::fixDiv(Graphics2D::fixSub(view.y, ty), sy), vy);
                extent->height = Graphics2D::fixDiv(view.height, sy);
            } else {
                extent->x = Graphics2D::fixSub(Graphics2D::fixDiv(Graphics2D::fixSub(view.x, tx), sx), vx);
                extent->width = Graphics2D::fixDiv(view.width, sx);
            }
        }
    }
    Graphics2D::MMStyle &style = context->gc->style;
    MMMatrix2D fit = {sx, 0, 0, sy, tx, ty};
    fit *= style.viewMatrix;
    style.viewMatrix = fit;
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    return true;
}

/* The aspect bits of a preserveAspectRatio word. Values read from text keep
 * the bits in 16..23 over the reader's own low flags (0x8: an alignment was
 * named; none alone is 0x4); the document type's default is the bits
 * themselves. An alignment named without meet or slice meets, as the
 * default does, rather than scaling each way on its own. */
uint32_t Viewport::aspectBits(uint32_t word)
{
    if (word >> 16 == 0)
        return word == 0x4 ? 0 : (word & 0xFF);
    uint32_t bits = (word >> 16) & 0xFF;
    if ((word & 0x8) && !(bits & (AR_MEET | AR_SLICE)))
        bits |= AR_MEET;
    return bits;
}

namespace {

/* x or y of a nested svg. A mend: a percentage (the value carries the
 * percentage tag) is resolved against the working viewport as the engine's
 * other positions are (origin plus the share of its extent); read as a
 * plain number it would place the viewport a hundred times too far. */
MMFixed svgPosition(const StyleContext *context, const XML::XMLElement *svg, uint32_t opcode)
{
    if (!hasAttribute(svg, opcode))
        return 0;
    const XML::XMLAttrData value = *svg->getAttribute(opcode);
    if (!isPercentage(value))
        return styleNumber(value);
    const SVGViewport &view = context->engine->workingViewport;
    return opcode == ATTR_x ? Graphics2D::fixAdd(view.x, percentOf(value, view.width))
                            : Graphics2D::fixAdd(view.y, percentOf(value, view.height));
}

/* An svg shown by a use takes the use's width or height in place of one
 * given on itself. A mend: a use's width and height default to 0, and a
 * 0 taken literally would hide the content, so only a use's non-zero
 * value replaces. */
void takeUseSize(const XML::XMLElement *svg, uint32_t opcode, bool given, MMFixed *size)
{
    const XML::XMLElement *use = svg->parent;
    if (!given || !use || use->type != ELEM_use || !hasAttribute(use, opcode))
        return;
    const MMFixed value = (MMFixed)XML::valueWord(*use->getAttribute(opcode));
    if (styleNumber(value) != 0)
        *size = value;
}

} // namespace

MMFixed *Svg::sizeWords(XML::XMLElement *svg)
{
    /* The svg record's two extra words: its width and height. */
    return extraRecord<MMFixed>(svg);
}

int Svg::apply(StyleContext *context, XML::XMLElement *svg)
{
    MMFixed *size = sizeWords(svg);
    const bool root = svg->parent && svg->parent->isDocument();
    bool givenWidth = hasAttribute(svg, ATTR_width);
    bool givenHeight = hasAttribute(svg, ATTR_height);
    if (givenWidth)
        size[0] = (MMFixed)XML::valueWord(*svg->getAttribute(ATTR_width));
    else if (!root)
        size[0] = 0;
    if (givenHeight)
        size[1] = (MMFixed)XML::valueWord(*svg->getAttribute(ATTR_height));
    else if (!root)
        size[1] = 0;

    takeUseSize(svg, ATTR_width, givenWidth, &size[0]);
    takeUseSize(svg, ATTR_height, givenHeight, &size[1]);

    MMFixed x = svgPosition(context, svg, ATTR_x);
    MMFixed y = svgPosition(context, svg, ATTR_y);
    const StyleDocumentState *documentState = context->documentState;
    if (root && documentState->hostWidth > 0 && documentState->hostHeight > 0) {
        size[0] = Graphics2D::fixFromInt(documentState->hostWidth);
        size[1] = Graphics2D::fixFromInt(documentState->hostHeight);
        givenWidth = givenHeight = true;
        x = y = 0;
    }
    Viewport::setViewport(context, x, y, &size[0], &size[1], !givenWidth, !givenHeight, true);
    if ((givenWidth && size[0] == 0) || (givenHeight && size[1] == 0))
        return SkipContent;

    const Graphics2D::MMStyle &style = context->gc->style;
    if (!(svg->ownerDocument->documentFlags & DocumentFlags::DF_LONE_MEASUREMENT)) {
        if (style.deviceClip.x2 <= style.deviceClip.x1 || style.deviceClip.y2 <= style.deviceClip.y1)
            return SkipContent;
        if (style.drawFlags & EDF_VIEWPORT_FILL) {
            const SVGViewport v = context->engine->viewport;
            fillViewport(context, v.x, v.y, v.width, v.height, 0, 0);
        }
    }
    context->engine->svgWidth = size[0];
    context->engine->svgHeight = size[1];

    const XML::XMLAttribute *boxPair = svg->getAttributePair(ATTR_viewBox);
    const XML::XMLNumberList *viewBox =
        boxPair && boxPair->kind == XML::VK_NUMBER_LIST ? XML::valuePointer<XML::XMLNumberList>(*svg->valueOfPair(boxPair))
                                                        : nullptr;
    if (viewBox && viewBox->count == 4) {
        const MMFixed *n = viewBox->numbers;
        const SVGViewport box = {styleNumber(n[0]), styleNumber(n[1]), styleNumber(n[2]), styleNumber(n[3])};
        if (box.width == 0 || box.height == 0)
            return SkipContent;
        const XML::XMLAttrData *aspect = svg->getAttribute(ATTR_preserveAspectRatio);
        const uint32_t bits = aspect ? Viewport::aspectBits(XML::valueWord(*aspect)) : (AR_X_MID | AR_Y_MID | AR_MEET);
        if (Viewport::applyAspectRatio(context, box.x, box.y, box.width, box.height, bits, nullptr)) {
            context->engine->viewport = box;
            context->engine->workingViewport = box;
        }
    }
    return 0;
}

} // namespace MMS
} // namespace TIRN
