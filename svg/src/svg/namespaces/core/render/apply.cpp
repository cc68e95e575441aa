/* Applying an element to the graphics context and undoing it: the style
 * stack, presentation attributes, transforms and the svg viewport. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/render/renderutil.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using XML::XMLElement;

namespace {

const MMFixed One = 0x10000;

MMFixed clampUnit(MMFixed v)
{
    return v < 0 ? 0 : (v > One ? One : v);
}

/* Whether the matrix maps the plane onto a line or a point. */
bool isSingular(const MMMatrix2D &m)
{
    return (int64_t)m.a * m.d == (int64_t)m.b * m.c;
}

} // namespace

/* Blocks of the stack allocator are 4-byte aligned; a saved style holds
 * pointers, so it sits at the first 8-byte boundary of a block one word
 * longer. The style stack keeps the blocks themselves. */
static SavedStyle *savedIn(void *block)
{
    return (SavedStyle *)(((uintptr_t)block + 7) & ~(uintptr_t)7);
}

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
    saved->state = state;
    if (styleStack.push(&block) != 0) {
        context->stack.DeAlloc(block);
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return RS_INTERRUPTED;
    }
    return RS_OK;
}

void Renderer::popStyle()
{
    void *block = nullptr;
    if (styleStack.pop(&block) != 0 || !block)
        return;
    const SavedStyle *saved = savedIn(block);
    memcpy(&context->style, &saved->style, sizeof(Graphics2D::MMStyle));
    state = saved->state;
    context->stack.DeAlloc(block);
}

/* Applies the element's attributes in block order. A colour set on the
 * element is applied first so that currentColor before it means it. */
int Renderer::applyAttributes(XMLElement *e, bool *skip)
{
    Graphics2D::MMStyle &style = context->style;
    const XML::XMLAttribute *pairs = e->getAttributePairs();
    if (XML::XMLAttrData *c = attributeOf(e, ATTR_color, XML::VK_PAINT)) {
        uint32_t w = XML::valueWord(*c);
        if (w != XML::PAINT_INHERIT && w != XML::PAINT_CURRENT_COLOR && !XML::isPaintReference(w) &&
            w != XML::PAINT_NONE)
            state.colour = w;
    }
    for (unsigned i = 0; pairs[i].opcode != 0xFF; i++) {
        const uint32_t op = pairs[i].opcode, kind = pairs[i].kind;
        const XML::XMLAttrData v = *e->getAttribute(op);
        const uint32_t w = XML::valueWord(v);
        switch (op) {
        case ATTR_display:
            if (kind == XML::VK_KEYWORD && w == KW_none)
                *skip = true;
            break;
        case ATTR_visibility:
            if (kind == XML::VK_KEYWORD && w != KW_inherit)
                style.visibility = (w == KW_hidden || w == KW_collapse) ? 0 : 1;
            break;
        case ATTR_fill:
            if (kind == XML::VK_PAINT && w != XML::PAINT_INHERIT)
                state.fillWord = w;
            else if (kind == XML::VK_KEYWORD && w == KW_none)
                state.fillWord = XML::PAINT_NONE;
            break;
        case ATTR_stroke:
            if (kind == XML::VK_PAINT && w != XML::PAINT_INHERIT)
                state.strokeWord = w;
            else if (kind == XML::VK_KEYWORD && w == KW_none)
                state.strokeWord = XML::PAINT_NONE;
            break;
        case ATTR_fill_opacity:
            if (kind == XML::VK_NUMBER)
                state.fillOpacity = clampUnit(numberOf(w));
            break;
        case ATTR_stroke_opacity:
            if (kind == XML::VK_NUMBER)
                state.strokeOpacity = clampUnit(numberOf(w));
            break;
        case ATTR_stroke_width:
            if (kind == XML::VK_NUMBER && (MMFixed)numberOf(w) >= 0)
                state.strokeWidth = lengthOf(w, diagonalOf(state));
            break;
        case ATTR_stroke_linecap:
            if (kind == XML::VK_KEYWORD)
                style.lineCap = (uint8_t)(w == KW_round    ? Graphics2D::MM_CAP_ROUND
                                          : w == KW_square ? Graphics2D::MM_CAP_SQUARE
                                                           : Graphics2D::MM_CAP_BUTT);
            break;
        case ATTR_stroke_linejoin:
            if (kind == XML::VK_KEYWORD)
                style.lineJoin = (uint8_t)(w == KW_round    ? Graphics2D::MM_JOIN_ROUND
                                           : w == KW_bevel ? Graphics2D::MM_JOIN_BEVEL
                                                           : Graphics2D::MM_JOIN_MITER);
            break;
        case ATTR_stroke_miterlimit:
            if (kind == XML::VK_NUMBER && numberOf(w) >= One)
                style.miterLimit = numberOf(w);
            break;
        case ATTR_fill_rule:
            if (kind == XML::VK_KEYWORD && (w == KW_evenodd || w == KW_nonzero))
                style.fillRule = w == KW_evenodd ? 1 : 0;
            break;
        case ATTR_stroke_dasharray:
            if (kind == XML::VK_NUMBER_LIST) {
                XML::XMLNumberList *list = XML::valuePointer<XML::XMLNumberList>(v);
                style.dashArray = list && list->count ? list->numbers : nullptr;
                style.dashCount = list ? (uint16_t)list->count : 0;
            } else if (kind == XML::VK_KEYWORD && w == KW_none) {
                style.dashArray = nullptr;
                style.dashCount = 0;
            }
            break;
        case ATTR_stroke_dashoffset:
            if (kind == XML::VK_NUMBER)
                style.dashOffset = lengthOf(w, diagonalOf(state));
            break;
        default:
            break;
        }
    }
    style.halfStrokeWidth = state.strokeWidth / 2;
    return RS_OK;
}

/* The viewport of an svg element and the fitting of its viewBox into it. */
int Renderer::applyViewport(XMLElement *e)
{
    Graphics2D::MMStyle &style = context->style;
    const bool isRoot = e->parent && e->parent->isDocument();
    if (!isRoot) {
        XML::XMLAttrData *wa = attributeOf(e, ATTR_width, XML::VK_NUMBER);
        XML::XMLAttrData *ha = attributeOf(e, ATTR_height, XML::VK_NUMBER);
        const uint32_t whole = (100u << 16) | 3u; /* 100% */
        const uint32_t wWord = wa ? XML::valueWord(*wa) : whole, hWord = ha ? XML::valueWord(*ha) : whole;
        MMFixed x = coordinate(e, ATTR_x, state, false, 0);
        MMFixed y = coordinate(e, ATTR_y, state, true, 0);
        MMFixed w = lengthOf(wWord, state.viewportWidth);
        MMFixed h = lengthOf(hWord, state.viewportHeight);
        if (w <= 0 || h <= 0)
            return RS_SKIP;
        /* The content is clipped to the viewport, except in a dimension
         * that fills the enclosing one (100%). */
        Graphics2D::MMRegion box = convertRegionToDevice(x, y, w, h);
        Graphics2D::MMRegion &clip = style.deviceClip;
        if (wWord != whole) {
            if (box.x1 > clip.x1) clip.x1 = box.x1;
            if (box.x2 < clip.x2) clip.x2 = box.x2;
        }
        if (hWord != whole) {
            if (box.y1 > clip.y1) clip.y1 = box.y1;
            if (box.y2 < clip.y2) clip.y2 = box.y2;
        }
        if (clip.x1 >= clip.x2 || clip.y1 >= clip.y2)
            return RS_SKIP;
        state.viewportX = x;
        state.viewportY = y;
        state.viewportWidth = w;
        state.viewportHeight = h;
    }
    XML::XMLAttrData *vb = attributeOf(e, ATTR_viewBox, XML::VK_NUMBER_LIST);
    XML::XMLNumberList *box = vb ? XML::valuePointer<XML::XMLNumberList>(*vb) : nullptr;
    MMMatrix2D fit = MMMatrix2D::identity();
    if (box && box->count == 4) {
        double bx = numberOf(box->numbers[0]) / 65536.0, by = numberOf(box->numbers[1]) / 65536.0;
        /* The fitting divides by the whole-number parts of the viewBox's
         * size; a size below 1 leaves the view as it is, and a size of 0 or
         * less shows nothing. */
        if (numberOf(box->numbers[2]) <= 0 || numberOf(box->numbers[3]) <= 0)
            return RS_SKIP;
        double bw = (double)(numberOf(box->numbers[2]) >> 16), bh = (double)(numberOf(box->numbers[3]) >> 16);
        if (bw < 1 || bh < 1)
            return RS_OK;
        double vw = state.viewportWidth / 65536.0, vh = state.viewportHeight / 65536.0;
        double sx = vw / bw, sy = vh / bh;
        XML::XMLAttrData *ar = attributeOf(e, ATTR_preserveAspectRatio, XML::VK_KEYWORD);
        uint32_t bits = ar ? XML::valueWord(*ar) : 0;
        if (bits == 0)
            bits = 0xC0008; /* xMidYMid meet */
        double tx = 0, ty = 0;
        if (bits & 0x8) {
            double s = (bits & 0x800000) ? (sx > sy ? sx : sy) : (sx < sy ? sx : sy);
            const uint32_t align = bits >> 16;
            double freeX = vw - bw * s, freeY = vh - bh * s;
            tx = (align & 0x04) ? freeX / 2 : (align & 0x01) ? freeX : 0;
            ty = (align & 0x08) ? freeY / 2 : (align & 0x02) ? freeY : 0;
            sx = sy = s;
        }
        fit.a = (MMFixed)(sx * 65536.0);
        fit.d = (MMFixed)(sy * 65536.0);
        fit.e = (MMFixed)((state.viewportX / 65536.0 + tx - bx * sx) * 65536.0);
        fit.f = (MMFixed)((state.viewportY / 65536.0 + ty - by * sy) * 65536.0);
        state.viewportX = numberOf(box->numbers[0]);
        state.viewportY = numberOf(box->numbers[1]);
        state.viewportWidth = numberOf(box->numbers[2]);
        state.viewportHeight = numberOf(box->numbers[3]);
    } else if (!isRoot) {
        fit.e = state.viewportX;
        fit.f = state.viewportY;
        state.viewportX = 0;
        state.viewportY = 0;
    }
    prependMatrix(&style.viewMatrix, fit);
    return RS_OK;
}

int Renderer::preAction(XMLElement *e)
{
    if (!e->attributes)
        return RS_OK;
    Graphics2D::MMStyle &style = context->style;
    XML::XMLAttrData *z = attributeOf(e, ATTR_z_order, XML::VK_NUMBER);
    if (z && (MMFixed)numberOf(XML::valueWord(*z)) >= One && !collecting && zReplay < 0) {
        struct {
            int32_t z;
            uint16_t changed;
            XMLElement *element;
        } item = {(int32_t)(numberOf(XML::valueWord(*z)) >> 16), (uint16_t)(e->flags & 0x0101), e};
        /* Sorted by z, later insertions after equal keys. */
        uint16_t at = zQueue.count;
        while (at > 0 && *(int32_t *)zQueue.at((uint16_t)(at - 1)) > item.z)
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
    bool skip = false;
    applyAttributes(e, &skip);
    if (!skip && e->type == ELEM_svg && applyViewport(e) != RS_OK)
        skip = true;
    if (!skip) {
        XML::XMLAttribute *pair = e->getAttributePair(ATTR_transform);
        if (pair && pair->kind == XML::VK_MATRIX) {
            MMMatrix2D *m = XML::valuePointer<MMMatrix2D>(*e->getAttribute(ATTR_transform));
            if (m) {
                if (isSingular(*m))
                    skip = true; /* a singular transform draws nothing */
                else
                    prependMatrix(&style.viewMatrix, *m);
            }
        }
    }
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (skip) {
        popStyle();
        return RS_SKIP;
    }
    return RS_OK;
}

void Renderer::postAction(XMLElement *e)
{
    if (e->flags & XMLElement::F_CHANGED)
        addBoxToParent(e);
    if (!e->attributes)
        return;
    popStyle();
}

} // namespace MMS
} // namespace TIRN
