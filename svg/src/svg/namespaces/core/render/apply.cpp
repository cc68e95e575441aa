/* Applying an element to the graphics context and undoing it: the style
 * stack, presentation attributes (style/), the svg viewport (viewport/) and
 * transforms. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/buffers/bufferwalk.h"
#include "svg/namespaces/core/buffers/elementbuffer.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/style/geometry.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/document/focusmarker.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/use/use.h"
#include "svg/namespaces/core/viewport/viewport.h"
#include "svg/namespaces/core/xhtml/xhtml.h"

#include <string.h>

#include <utility>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;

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

/* Copies a style in 64-byte pieces, each of which the compiler moves
 * through vector registers: one copy of the whole style becomes a string
 * instruction (or, written as a loop, a call), whose start costs more than
 * moving its few hundred bytes. Every element applied saves a style and
 * restores it. */
constexpr size_t StylePiece = 64;

template <size_t... Piece>
inline void copyPieces(unsigned char *out, const unsigned char *in, std::index_sequence<Piece...>)
{
    (memcpy(out + Piece * StylePiece, in + Piece * StylePiece, StylePiece), ...);
}

template <typename Style>
inline void copyStyle(Style *to, const Style *from)
{
    constexpr size_t Whole = sizeof(Style) / StylePiece;
    unsigned char *out = reinterpret_cast<unsigned char *>(to);
    const unsigned char *in = reinterpret_cast<const unsigned char *>(from);
    copyPieces(out, in, std::make_index_sequence<Whole>());
    memcpy(out + Whole * StylePiece, in + Whole * StylePiece, sizeof(Style) - Whole * StylePiece);
}

} // namespace

int WalkState::pushStyle()
{
    const uint32_t words = (uint32_t)((sizeof(SavedStyle) + 3) / 4) + 1;
    void *block = context->stack.Alloc(words);
    if (!block) {
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return RS_INTERRUPTED;
    }
    SavedStyle *saved = savedIn(block);
    copyStyle(&saved->style, &context->style);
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
void WalkState::popStyle()
{
    void *block = nullptr;
    releaseElementGradients(&styleContext);
    if (styleStack.pop(&block) != 0 || !block)
        return;
    const SavedStyle *saved = savedIn(block);
    copyStyle(&context->style, &saved->style);
    engine = saved->engine;
    context->stack.DeAlloc(block);
}

/* An animated element shows its animated values from preAction until
 * postAction; they are taken back whenever it is passed over. */
static void applyAnimations(XMLElement *e, bool apply)
{
    if (e->flags & XMLElement::F_ANIMATED)
        Element::executeAnimations(e, apply);
}

int WalkState::preAction(XMLElement *e)
{
    if (!e->attributes && !Xhtml::isXhtml(e))
        return RS_OK;
    applyAnimations(e, true);
    int status = applyElement(e);
    if (status != RS_OK)
        applyAnimations(e, false);
    return status;
}

int WalkState::applyElement(XMLElement *e)
{
    /* Taken for this element alone, not for those that walks nested in its
     * applying (a box layout's) apply. */
    const bool toPaint = applyingToPaint;
    applyingToPaint = 0;
    XML::XMLAttrData *z = attributeOf(e, ATTR_z_order, XML::VK_NUMBER);
    /* Measuring and laying out take z-ordered elements in document order;
     * elements applied alone are never queued. */
    const bool measuringOnly = document->documentFlags & (Document::DF_BOX_LAYOUT | Document::DF_MEASURING_ONLY);
    if (z && (MMFixed)numberOf(XML::valueWord(*z)) >= MM_FIX_ONE && !collecting && zReplay < 0 && !measuringOnly &&
        !applyingAncestors) {
        ZItem item = {(int32_t)(numberOf(XML::valueWord(*z)) >> 16),
                      (uint16_t)(e->flags & XML::XMLElement::F_CHANGE_BITS), e, e->parent};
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
        return ST_SKIP;
    }
    if (pushStyle() != RS_OK)
        return RS_INTERRUPTED;
    AppliedAttributes applied;
    /* A measured element is measured even with display none; only a
     * failed condition skips it. Its own transforms are left out. */
    const bool bboxWalk = document && (document->documentFlags & DocumentFlags::DF_BBOX_WALK);
    const int applyStatus = applyPresentationAttributes(&styleContext, e, &applied);
    bool skip = applyStatus != 0 || (applied.skip && !bboxWalk);
    if (document && applyStatus == 0 && !bboxWalk)
        applyFocusable(e, document, applied.skip ? (uint32_t)KW_false : applied.focusable);
    if (!skip && Xhtml::isXhtml(e))
        Xhtml::preAction(&styleContext, e);
    if (!skip && e->type == ELEM_svg && Svg::apply(&styleContext, e) != 0)
        skip = true;
    /* A measured element's own transforms are left out. */
    if (!skip && !bboxWalk && applyTransforms(e, applied) != RS_OK)
        skip = true;
    if (!skip)
        applyLayoutStep(this, e, applied.layoutKeyword);
    /* Paint servers once the element stands in its own user space: a
     * userSpaceOnUse gradient maps through the element's own transform.
     * None for a shape that will paint nothing here. */
    const bool referencesPaint = applied.hasFillReference || applied.hasStrokeReference;
    if (!skip && referencesPaint && !(toPaint && paintsNothing(e, applied)))
        resolvePaintReferences(&styleContext, e, applied);
    if (bboxWalk)
        context->style.ctm.mul(context->style.viewMatrix, context->style.viewportMatrix);
    if (!skip && !bboxWalk && applied.clip && applyClip(applied) != RS_OK)
        skip = true;
    if (context->errors & Graphics2D::MM_ERROR_NO_MEMORY) {
        popStyle();
        return RS_INTERRUPTED;
    }
    if (skip) {
        popStyle();
        return ST_SKIP;
    }
    /* An off-screen buffer: a valid one is composited instead of walking
     * the subtree. */
    if (applied.releaseBuffer)
        releaseBuffer(document, e);
    if (applied.bufferKeyword != 0xFF && buffersActive() && preApplyBuffer(this, e, applied.bufferKeyword) == 1) {
        postApplyBuffer(this, e, applied.bufferKeyword);
        popStyle();
        return ST_SKIP;
    }
    if (e->type == ELEM_use) {
        const int status = Use::apply(&uses, e);
        if (status != Use::APPLIED) {
            popStyle();
            if (status == Use::NO_MEMORY) {
                context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
                return RS_INTERRUPTED;
            }
            return ST_SKIP;
        }
        /* The boxes kept in what the use shows are those of its own place:
         * under the use everything is drawn and measured anew. */
        if (redrawDepth < 0)
            redrawDepth = depth;
    }
    return RS_OK;
}

/* Whether the element, applied to be painted, will paint nothing: its
 * paint servers need not be resolved. Its animations and transforms have
 * been applied and would have marked it changed; what is left to apply
 * only narrows the device clip, except a buffer of its own, which may be
 * drawn whole. */
bool WalkState::paintsNothing(const XMLElement *e, const AppliedAttributes &applied) const
{
    return applied.bufferKeyword == 0xFF && drawsNothingInClip(e);
}

/* zind:transform goes in front of the view matrix, then the element's own
 * transform; a ref(...) transform places the element in the host's pixels
 * instead (no zoom or pan) and has it redrawn by every walk. A singular
 * matrix shows nothing: answers ST_SKIP. */
int WalkState::applyTransforms(XMLElement *e, const AppliedAttributes &applied)
{
    Graphics2D::MMStyle &style = context->style;
    const XML::XMLAttribute *zindPair = applied.zindTransform ? e->getAttributePair(ATTR_zind_transform) : nullptr;
    if (zindPair && zindPair->kind == XML::VK_MATRIX) {
        const MMMatrix2D *m = XML::valuePointer<MMMatrix2D>(*applied.zindTransform);
        if (m && isSingular(*m))
            return ST_SKIP;
        if (m)
            prependMatrix(&style.viewMatrix, *m);
    }
    if (applied.transform && applied.constrainedTransform) {
        const XML::XMLNumberList *at = XML::valuePointer<XML::XMLNumberList>(*applied.transform);
        style.viewportMatrix = MMMatrix2D::identity();
        if (at && at->count == 2) {
            MMMatrix2D move = MMMatrix2D::identity();
            move.translate(numberOf((uint32_t)at->numbers[0]), numberOf((uint32_t)at->numbers[1]));
            prependMatrix(&style.viewMatrix, move);
        }
        if (!applyingAncestors && postponed.push(&e) != 0)
            context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
    } else if (applied.transform && applied.transformKind == XML::VK_MATRIX) {
        const MMMatrix2D *m = XML::valuePointer<MMMatrix2D>(*applied.transform);
        if (m && isSingular(*m))
            return ST_SKIP;
        if (m)
            prependMatrix(&style.viewMatrix, *m);
    }
    /* A use places what it shows at its x and y. */
    if (e->type == ELEM_use) {
        const MMFixed x = coordinate(e, ATTR_x, engine.workingViewport, false, 0, true);
        const MMFixed y = coordinate(e, ATTR_y, engine.workingViewport, true, 0, true);
        prependMatrix(&style.viewMatrix, MMMatrix2D{MM_FIX_ONE, 0, 0, MM_FIX_ONE, x, y});
    }
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (isSingular(style.ctm))
        return ST_SKIP; /* what is left of the plane is a line or a point */
    return RS_OK;
}

/* zind:clip narrows the device clip to the device box of its rectangle
 * (percentages of the viewport); nothing left: ST_SKIP. */
int WalkState::applyClip(const AppliedAttributes &applied)
{
    const SVGViewport &v = engine.workingViewport;
    const uint32_t *n = (const uint32_t *)applied.clip->numbers;
    MMFixed x = lengthOf(n[0], v.width), y = lengthOf(n[1], v.height);
    if (isPercentage(n[0]))
        x = saturatedSum(x, v.x);
    if (isPercentage(n[1]))
        y = saturatedSum(y, v.y);
    const MMFixed width = lengthOf(n[2], v.width), height = lengthOf(n[3], v.height);
    Graphics2D::MMRegion &clip = context->style.deviceClip;
    if (width <= 0 || height <= 0) {
        clip.x2 = clip.x1;
        return ST_SKIP;
    }
    narrowClip(&clip, convertRegionToDevice(x, y, width, height));
    return clip.x1 < clip.x2 && clip.y1 < clip.y2 ? RS_OK : int(ST_SKIP);
}

void WalkState::postAction(XMLElement *e)
{
    if (e->attributes && buffersActive()) {
        XML::XMLAttrData *mode = attributeOf(e, ATTR_zind_buffer, XML::VK_KEYWORD);
        if (mode && XML::valueWord(*mode) != KW_none)
            postApplyBuffer(this, e, XML::valueWord(*mode));
    }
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
    applyAnimations(e, false);
}

/* Buffers act in walks that draw or measure, not while elements are only
 * measured (bounding boxes), applied alone or listed as event targets (a
 * listing walk draws nothing, and must reach the elements inside a kept
 * buffer). */
bool WalkState::buffersActive() const
{
    return walking && !listingOnly && document && !(document->documentFlags & DocumentFlags::DF_MEASURING_ONLY);
}

} // namespace MMS
} // namespace TIRN
