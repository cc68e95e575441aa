/* The attribute-to-style table: what each presentation attribute writes into
 * the style block when an element is applied. */
#include "svg/namespaces/core/style/applystyle.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/fonts/platformfamily.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/core/style/stylevalues.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMRenderStyle;
using Graphics2D::MMStyle;
using XML::XMLAttrData;
using XML::XMLAttribute;

namespace {

const uint32_t NoReference = 0xFFFFFFFFu;

/* The references kept while the attributes are visited, resolved after. */
struct KeptReferences {
    uint32_t fill;
    uint32_t stroke;
    uint32_t color;
};

/* fill and stroke: none, a reference kept for later, or a solid colour.
 * Answers whether the element gives its own paint (not inherit). */
bool applyPaint(StyleContext *context, MMRenderStyle *paint, const XMLAttribute &pair, XMLAttrData value,
                uint32_t *keptReference)
{
    if (pair.kind == XML::VK_KEYWORD) {
        if (XML::valueWord(value) != KW_none)
            return false;
        paint->kind = Graphics2D::MM_PAINT_NONE;
        return true;
    }
    if (pair.kind != XML::VK_PAINT)
        return false;
    const uint32_t word = XML::valueWord(value);
    if (word == XML::PAINT_INHERIT)
        return false;
    if (word == XML::PAINT_NONE) {
        paint->kind = Graphics2D::MM_PAINT_NONE;
        return true;
    }
    if (XML::isPaintReference(word)) {
        *keptReference = word & ~XML::PAINT_REFERENCE_MASK;
        return true;
    }
    paint->kind = Graphics2D::MM_PAINT_SOLID;
    paint->colour = word == XML::PAINT_CURRENT_COLOR ? context->engine->currentColour : word;
    return true;
}

/* What the element's own paint and opacity attributes leave of an inherited
 * paint server's opacity: its own paint takes the server's place (its
 * reference, resolved later, sets a new one); an own opacity over an
 * inherited paint is multiplied by the server's, as it would be if the
 * element named the server itself. */
void keepServerOpacity(MMRenderStyle *paint, MMFixed *serverOpacity, bool ownPaint, bool ownOpacity)
{
    if (ownPaint)
        *serverOpacity = Graphics2D::fixFromInt(1);
    else if (ownOpacity)
        paint->opacity = Graphics2D::fixMul(paint->opacity, *serverOpacity);
}

/* Resolves the element's own paint reference for opcode with the paint's
 * opacity at 1.0 first, so that what the server folds into it is known and
 * kept for the element's descendants; the paint ends with the same opacity
 * as if it had been resolved over its own. */
void resolveOwnPaint(StyleContext *context, XML::XMLElement *e, uint32_t opcode, uint32_t reference,
                     MMRenderStyle *paint, MMFixed *serverOpacity)
{
    const MMFixed own = paint->opacity;
    paint->opacity = Graphics2D::fixFromInt(1);
    RefColor pair = {Graphics2D::fixFromInt(1), 0};
    applyRefColor(e, context, opcode, reference, &pair);
    *serverOpacity = paint->opacity;
    paint->opacity = Graphics2D::fixMul(own, *serverOpacity);
}

/* color: a reference is kept; any other colour becomes the current colour.
 * Answers whether the colour was set (which asks for the second pass). */
bool applyColor(StyleContext *context, const XMLAttribute &pair, XMLAttrData value, uint32_t *keptReference)
{
    if (pair.kind != XML::VK_PAINT)
        return false;
    const uint32_t word = XML::valueWord(value);
    if (word == XML::PAINT_INHERIT)
        return false;
    if (XML::isPaintReference(word)) {
        *keptReference = word & ~XML::PAINT_REFERENCE_MASK;
        return false;
    }
    if (word != XML::PAINT_CURRENT_COLOR && word != XML::PAINT_NONE)
        context->engine->currentColour = word;
    return true;
}

/* The weight class in the low four bits of the style word (0 counts as 4). */
void applyFontWeight(MMStyle *style, const XMLAttribute &pair, XMLAttrData value)
{
    uint32_t weight = style->fontStyle & 0xF;
    if (weight == 0)
        weight = 4;
    if (pair.kind == XML::VK_KEYWORD) {
        const uint32_t code = XML::valueWord(value);
        if (code == KW_bolder)
            weight = weight < 9 ? weight + 1 : 9;
        else if (code == KW_lighter)
            weight = weight > 1 ? weight - 1 : 1;
        else if (code == KW_bold)
            weight = 7;
        else if (code == KW_normal)
            weight = 4;
        else
            return;
    } else if (pair.kind == XML::VK_NUMBER) {
        const MMFixed number = styleNumber(value);
        if (number < 0)
            return;
        /* The whole part rounded up, then whole hundreds: 550 gives 5. */
        const uint32_t whole = ((uint32_t)number + 0xFFFFu) >> 16;
        weight = whole / 100;
        if (weight > 9)
            weight = 9;
    } else {
        return;
    }
    style->fontStyle = (style->fontStyle & ~0xFu) | weight;
}

/* The miter limit is kept as sqrt(m^2 - 1), the length the stroker compares
 * against. m is clamped to 1 .. 181 first: 181^2 is the largest square that
 * fits 16.16, so the product never overflows, and below 1 the root would be
 * of a negative number. A limit of exactly 1 gives 0, the exact root (no
 * miter ever survives), rather than the 0x80 that the fixed-point root
 * answers for 0. */
MMFixed miterLimitOf(MMFixed limit)
{
    if (limit < Graphics2D::fixFromInt(1))
        limit = Graphics2D::fixFromInt(1);
    if (limit > Graphics2D::fixFromInt(181))
        limit = Graphics2D::fixFromInt(181);
    const MMFixed squareLessOne = Graphics2D::fixSub(Graphics2D::fixMul(limit, limit), Graphics2D::fixFromInt(1));
    return squareLessOne <= 0 ? 0 : Graphics2D::fixSqrt((uint32_t)squareLessOne);
}

void applyMargins(MMFixed *margins, const XML::XMLNumberList *list)
{
    if (!list)
        return;
    const MMFixed *n = list->numbers;
    if (list->count == 1) {
        margins[0] = margins[1] = margins[2] = margins[3] = styleNumber(n[0]);
    } else if (list->count == 2) {
        margins[0] = margins[2] = styleNumber(n[0]);
        margins[1] = margins[3] = styleNumber(n[1]);
    } else if (list->count == 4) {
        for (int i = 0; i < 4; ++i)
            margins[i] = styleNumber(n[i]);
    }
}

/* Sets a keyword-coded byte: the code's entry in map, or the fallback. */
struct KeywordByte {
    uint32_t keyword;
    uint8_t value;
};

template <size_t N>
uint8_t mapKeyword(const XMLAttribute &pair, XMLAttrData value, const KeywordByte (&map)[N], uint8_t fallback)
{
    if (pair.kind != XML::VK_KEYWORD)
        return fallback;
    for (size_t i = 0; i < N; ++i)
        if (map[i].keyword == XML::valueWord(value))
            return map[i].value;
    return fallback;
}

/* The attributes AttributeApplier's steps write from: every opcode a case
 * of apply, applyText, applyStroke or applyExtension names (a case added
 * there is added here). Most of an element's pairs are others (geometry,
 * ids, events) and are passed over at once. */
constexpr uint32_t StyleOpcodes[] = {
    ATTR_color, ATTR_display, ATTR_display_align, ATTR_fill, ATTR_fill_opacity, ATTR_fill_rule, ATTR_focusable,
    ATTR_font_family, ATTR_font_size, ATTR_font_style, ATTR_font_weight, ATTR_image_rendering, ATTR_line_increment,
    ATTR_opacity, ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts, ATTR_requiredFormats,
    ATTR_stroke, ATTR_stroke_dasharray, ATTR_stroke_dashoffset, ATTR_stroke_linecap, ATTR_stroke_linejoin,
    ATTR_stroke_miterlimit, ATTR_stroke_opacity, ATTR_stroke_width, ATTR_systemLanguage, ATTR_text_align,
    ATTR_text_anchor, ATTR_text_decoration, ATTR_transform, ATTR_vector_effect, ATTR_viewport_fill,
    ATTR_viewport_fill_opacity, ATTR_visibility, ATTR_xml_space, ATTR_zind_bidi, ATTR_zind_buffer, ATTR_zind_clip,
    ATTR_zind_layout, ATTR_zind_margin, ATTR_zind_sliceMargin, ATTR_zind_source_size, ATTR_zind_text_highlight,
    ATTR_zind_transform, ATTR_zoomAndPan};

struct StyleOpcodeSet {
    bool holds[DTD::AttributeCount];
};

constexpr StyleOpcodeSet styleOpcodeSet()
{
    StyleOpcodeSet set{};
    for (uint32_t opcode : StyleOpcodes)
        set.holds[opcode] = true;
    return set;
}

constexpr StyleOpcodeSet aWritesStyle = styleOpcodeSet();

class AttributeApplier
{
public:
    AttributeApplier(StyleContext *context, XML::XMLElement *element, AppliedAttributes *out)
        : mContext(context), mElement(element), mStyle(&context->gc->style), mOut(out)
    {
    }

    /* One visit of every pair. Answers 0 or ST_SKIP. */
    int visitAll(bool *colorSet)
    {
        const XMLAttribute *pairs = mElement->getAttributePairs();
        XMLAttrData *values = mElement->attributes;
        for (unsigned i = 0; pairs[i].opcode != 0xFF; ++i) {
            if (!aWritesStyle.holds[pairs[i].opcode])
                continue;
            if (isInherit(pairs[i], values[i])) {
                if (pairs[i].opcode == ATTR_viewport_fill)
                    mStyle->drawFlags |= EDF_VIEWPORT_FILL;
                continue;
            }
            if (apply(pairs[i], &values[i], colorSet) != 0)
                return ST_SKIP;
        }
        return 0;
    }

    KeptReferences kept{NoReference, NoReference, NoReference};
    /* Which of fill, stroke, fill-opacity and stroke-opacity the element
     * gives itself. */
    bool ownFill = false, ownStroke = false, ownFillOpacity = false, ownStrokeOpacity = false;

private:
    int apply(const XMLAttribute &pair, XMLAttrData *slot, bool *colorSet);
    void applyText(const XMLAttribute &pair, XMLAttrData value);
    void applyStroke(const XMLAttribute &pair, XMLAttrData value);
    void applyExtension(const XMLAttribute &pair, XMLAttrData *slot);

    StyleContext *mContext;
    XML::XMLElement *mElement;
    MMStyle *mStyle;
    AppliedAttributes *mOut;
};

int AttributeApplier::apply(const XMLAttribute &pair, XMLAttrData *slot, bool *colorSet)
{
    const XMLAttrData value = *slot;
    const uint32_t code = pair.kind == XML::VK_KEYWORD ? XML::valueWord(value) : 0xFFFFFFFFu;
    switch (pair.opcode) {
    case ATTR_color:
        if (applyColor(mContext, pair, value, &kept.color))
            *colorSet = true;
        break;
    case ATTR_display:
        if (code == KW_none) {
            mElement->drawnBox = XML::XMLElement::EmptyBox;
            mOut->skip = 1;
            mOut->notFocusable = 1;
        }
        break;
    case ATTR_fill:
        ownFill = applyPaint(mContext, &mStyle->fillPaint, pair, value, &kept.fill) || ownFill;
        break;
    case ATTR_fill_opacity:
        mStyle->fillPaint.opacity = styleOpacity(pair, value, mStyle->fillPaint.opacity);
        ownFillOpacity = true;
        break;
    case ATTR_fill_rule:
        mStyle->fillRule = code == KW_evenodd ? 1 : 0;
        break;
    case ATTR_focusable:
        if (pair.kind == XML::VK_KEYWORD)
            mOut->focusable = code;
        break;
    case ATTR_image_rendering:
        if (code == KW_auto)
            mStyle->imageSampling = Graphics2D::MM_SAMPLING_BILINEAR;
        else if (code == KW_optimizeSpeed)
            mStyle->imageSampling = Graphics2D::MM_SAMPLING_NEAREST;
        else if (code == KW_optimizeQuality)
            mStyle->imageSampling = Graphics2D::MM_SAMPLING_BICUBIC;
        break;
    case ATTR_opacity:
        if (pair.kind == XML::VK_NUMBER)
            mStyle->opacity = Graphics2D::fixMul(mStyle->opacity, styleOpacity(pair, value, 0));
        break;
    case ATTR_systemLanguage:
    case ATTR_requiredExtensions:
    case ATTR_requiredFeatures:
    case ATTR_requiredFonts:
    case ATTR_requiredFormats:
        if (code != KW_true) {
            mOut->skip = 1;
            return ST_SKIP;
        }
        break;
    case ATTR_transform:
        mOut->transform = slot;
        mOut->constrainedTransform = pair.kind == XML::VK_NUMBER_LIST;
        mOut->transformKind = pair.kind;
        break;
    case ATTR_viewport_fill:
        /* none fills nothing (not the colour an earlier viewport gave). */
        if ((pair.kind == XML::VK_KEYWORD && code == KW_none) ||
            (pair.kind == XML::VK_PAINT && XML::valueWord(value) == XML::PAINT_NONE))
            mContext->documentState->viewportFillColour = XML::PAINT_NONE;
        else
            mContext->documentState->viewportFillColour = XML::valueWord(value);
        mStyle->drawFlags |= EDF_VIEWPORT_FILL;
        break;
    case ATTR_viewport_fill_opacity:
        mContext->documentState->viewportFillOpacity =
            styleOpacity(pair, value, mContext->documentState->viewportFillOpacity);
        mStyle->drawFlags |= EDF_VIEWPORT_FILL_OPACITY;
        break;
    case ATTR_visibility:
        mStyle->visibility = code == KW_visible ? 1 : 0;
        break;
    case ATTR_zoomAndPan:
        if (code == KW_disable) {
            mStyle->viewportMatrix = Graphics2D::MMMatrix2D::identity();
            mStyle->ctm.mul(mStyle->viewMatrix, mStyle->viewportMatrix);
        }
        break;
    default:
        applyText(pair, value);
        applyStroke(pair, value);
        applyExtension(pair, slot);
        break;
    }
    return 0;
}

void AttributeApplier::applyText(const XMLAttribute &pair, XMLAttrData value)
{
    static const KeywordByte displayAlign[] = {{KW_after, 2}, {KW_center, 1}};
    static const KeywordByte fontStyle[] = {{KW_italic, 1}, {KW_oblique, 2}};
    static const KeywordByte textAlign[] = {{KW_end, 2}, {KW_left, 3}, {KW_right, 4}, {KW_center, 1}};
    static const KeywordByte textAnchor[] = {{KW_end, 2}, {KW_middle, 1}};
    static const KeywordByte decoration[] = {{KW_overline, 2}, {KW_line_through, 3}, {KW_underline, 1}};
    static const KeywordByte preserve[] = {{KW_preserve, 1}};
    EngineStyle *engine = mContext->engine;
    switch (pair.opcode) {
    case ATTR_display_align:
        engine->displayAlign = mapKeyword(pair, value, displayAlign, 0);
        break;
    case ATTR_font_family:
        /* The first family may name one of the document's SVG fonts;
         * otherwise the platform's fonts draw the text. */
        mStyle->svgFont = pair.kind == XML::VK_STRING_LIST
                              ? Font::findSVGFont(mContext->document, XML::valuePointer<const XML::XMLStringList>(value))
                              : nullptr;
        if (mStyle->svgFont)
            break;
        engine->fontFamily = XML::valuePointer<const void>(value);
        /* The platform draws with the first installed family of the list. */
        if (pair.kind == XML::VK_STRING_LIST)
            mStyle->fontFace = platformFontFace(XML::valuePointer<const XML::XMLStringList>(value));
        mStyle->drawFlags |= EDF_FONT_CHANGED;
        break;
    case ATTR_font_size:
        if (pair.kind == XML::VK_NUMBER) {
            mStyle->fontSize = Graphics2D::fixMul(styleNumber(value), mContext->documentState->fontScale);
            mStyle->drawFlags |= EDF_FONT_CHANGED;
        }
        break;
    case ATTR_font_style:
        mStyle->fontStyle = (mStyle->fontStyle & ~0x30u) | ((uint32_t)mapKeyword(pair, value, fontStyle, 0) << 4);
        mStyle->drawFlags |= EDF_FONT_CHANGED;
        break;
    case ATTR_font_weight:
        applyFontWeight(mStyle, pair, value);
        mStyle->drawFlags |= EDF_FONT_CHANGED;
        break;
    case ATTR_line_increment:
        if (pair.kind == XML::VK_NUMBER)
            engine->lineIncrement = styleNumber(value);
        break;
    case ATTR_text_align:
        engine->textAlign = mapKeyword(pair, value, textAlign, 0);
        break;
    case ATTR_text_anchor:
        mStyle->textAnchor = mapKeyword(pair, value, textAnchor, 0);
        break;
    case ATTR_text_decoration:
        mStyle->textDecoration = mapKeyword(pair, value, decoration, 0);
        break;
    case ATTR_xml_space:
        mStyle->preserveSpace = mapKeyword(pair, value, preserve, 0);
        break;
    default:
        break;
    }
}

void AttributeApplier::applyStroke(const XMLAttribute &pair, XMLAttrData value)
{
    static const KeywordByte lineCap[] = {{KW_round, 2}, {KW_square, 1}};
    static const KeywordByte lineJoin[] = {{KW_round, 2}, {KW_miter, 0}};
    switch (pair.opcode) {
    case ATTR_stroke:
        ownStroke = applyPaint(mContext, &mStyle->strokePaint, pair, value, &kept.stroke) || ownStroke;
        break;
    case ATTR_stroke_dasharray:
        if (pair.kind == XML::VK_NUMBER_LIST && XML::valuePointer<XML::XMLNumberList>(value)) {
            const XML::XMLNumberList *list = XML::valuePointer<XML::XMLNumberList>(value);
            mStyle->dashArray = list->numbers;
            mStyle->dashCount = (uint16_t)(list->count > 0xFFFF ? 0xFFFF : list->count);
        } else {
            mStyle->dashArray = nullptr;
            mStyle->dashCount = 0;
        }
        break;
    case ATTR_stroke_dashoffset:
        if (pair.kind == XML::VK_NUMBER)
            mStyle->dashOffset = styleNumber(value);
        break;
    case ATTR_stroke_linecap:
        mStyle->lineCap = mapKeyword(pair, value, lineCap, 0);
        break;
    case ATTR_stroke_linejoin:
        mStyle->lineJoin = mapKeyword(pair, value, lineJoin, 1);
        break;
    case ATTR_stroke_miterlimit:
        if (pair.kind == XML::VK_NUMBER)
            mStyle->miterLimit = miterLimitOf(styleNumber(value));
        break;
    case ATTR_stroke_opacity:
        mStyle->strokePaint.opacity = styleOpacity(pair, value, mStyle->strokePaint.opacity);
        ownStrokeOpacity = true;
        break;
    case ATTR_stroke_width:
        if (pair.kind == XML::VK_NUMBER)
            mStyle->halfStrokeWidth = styleNumber(value) >> 1;
        break;
    case ATTR_vector_effect:
        if (pair.kind == XML::VK_KEYWORD && XML::valueWord(value) == KW_non_scaling_stroke)
            mStyle->nonScalingStroke = 1;
        break;
    default:
        break;
    }
}

void AttributeApplier::applyExtension(const XMLAttribute &pair, XMLAttrData *slot)
{
    const XMLAttrData value = *slot;
    const bool keyword = pair.kind == XML::VK_KEYWORD;
    const uint32_t code = keyword ? XML::valueWord(value) : 0xFFFFFFFFu;
    const XML::XMLNumberList *list =
        pair.kind == XML::VK_NUMBER_LIST ? XML::valuePointer<XML::XMLNumberList>(value) : nullptr;
    switch (pair.opcode) {
    case ATTR_zind_bidi:
        if (keyword)
            mContext->engine->rightToLeft = code == KW_true ? 1 : 0;
        break;
    case ATTR_zind_buffer:
        if (!keyword || code == KW_none) {
            mOut->releaseBuffer = 1;
        } else {
            mContext->documentState->bufferAbort = 0;
            mOut->bufferKeyword = code;
        }
        break;
    case ATTR_zind_clip:
        if (list && list->count == 4)
            mOut->clip = list;
        break;
    case ATTR_zind_layout:
        if (keyword) {
            mOut->layoutKeyword = code;
            mStyle->drawFlags |= EDF_LAYOUT;
        }
        break;
    case ATTR_zind_margin:
        applyMargins(mContext->engine->margins, list);
        mStyle->drawFlags |= EDF_MARGIN;
        break;
    case ATTR_zind_sliceMargin:
        if (list && list->count != 2)
            applyMargins(mContext->engine->sliceMargins, list);
        mStyle->drawFlags |= Graphics2D::MM_DRAW_NINE_SLICE;
        break;
    case ATTR_zind_source_size:
        if (code == KW_source)
            mStyle->drawFlags |= EDF_SOURCE_SIZE_SOURCE;
        else if (code == KW_ratio)
            mStyle->drawFlags |= EDF_SOURCE_SIZE_RATIO;
        break;
    case ATTR_zind_text_highlight:
        if (keyword) {
            mStyle->textBackground = 0;
        } else if (pair.kind == XML::VK_PAINT) {
            mStyle->textBackground = 1;
            mStyle->textBackgroundColour = XML::valueWord(value);
        }
        break;
    case ATTR_zind_transform:
        mOut->zindTransform = slot;
        break;
    default:
        break;
    }
}

} // namespace

EngineStyle EngineStyle::initial()
{
    EngineStyle style = {};
    style.currentColour = 0xFF000000u;
    style.fillServerOpacity = Graphics2D::fixFromInt(1);
    style.strokeServerOpacity = Graphics2D::fixFromInt(1);
    style.layoutBox.width = LayoutSizeUnset;
    style.layoutBox.height = LayoutSizeUnset;
    return style;
}

int applyPresentationAttributes(StyleContext *context, XML::XMLElement *e, AppliedAttributes *out)
{
    *out = AppliedAttributes{};
    out->focusable = KW_auto;
    out->bufferKeyword = 0xFF;
    out->layoutKeyword = 0xFF;
    context->gc->style.drawFlags &= (uint16_t)~EDF_PER_ELEMENT;

    /* Joining the class may add the class's values to the block, so it
     * happens before the visit (which holds pointers into the block), and
     * the values it gives are applied with the element's own. */
    XML::XMLClassMap *classMap = context->documentState->classMap;
    XMLAttribute *classPair = e->getAttributePair(ATTR_class);
    if (classMap && classPair)
        classMap->setValueOnElementWithClass(e->getAttribute(ATTR_class), classPair, e, false);

    AttributeApplier applier(context, e, out);
    bool colorSet = false;
    int status = applier.visitAll(&colorSet);
    /* A fill or stroke of currentColor written before color takes the new
     * colour on the second visit; everything is applied again then. */
    if (status == 0 && colorSet)
        status = applier.visitAll(&colorSet);
    if (status != 0)
        return status;
    if (out->skip)
        out->focusable = KW_false;
    MMStyle &style = context->gc->style;
    keepServerOpacity(&style.fillPaint, &context->engine->fillServerOpacity, applier.ownFill, applier.ownFillOpacity);
    keepServerOpacity(&style.strokePaint, &context->engine->strokeServerOpacity, applier.ownStroke,
                      applier.ownStrokeOpacity);

    out->hasFillReference = applier.kept.fill != NoReference;
    out->fillReference = applier.kept.fill;
    out->hasStrokeReference = applier.kept.stroke != NoReference;
    out->strokeReference = applier.kept.stroke;
    if (!(e->ownerDocument->documentFlags & DocumentFlags::DF_MEASURING_ONLY) && applier.kept.color != NoReference) {
        RefColor pair = {Graphics2D::fixFromInt(1), 0};
        applyRefColor(e, context, ATTR_color, applier.kept.color, &pair);
    }
    return 0;
}

void resolvePaintReferences(StyleContext *context, XML::XMLElement *e, const AppliedAttributes &applied)
{
    if (e->ownerDocument->documentFlags & DocumentFlags::DF_MEASURING_ONLY)
        return;
    MMStyle &style = context->gc->style;
    if (applied.hasFillReference)
        resolveOwnPaint(context, e, ATTR_fill, applied.fillReference, &style.fillPaint,
                        &context->engine->fillServerOpacity);
    if (applied.hasStrokeReference)
        resolveOwnPaint(context, e, ATTR_stroke, applied.strokeReference, &style.strokePaint,
                        &context->engine->strokeServerOpacity);
}

} // namespace MMS
} // namespace TIRN
