/* The render walk's side of off-screen buffers.
 *
 * Across walks a buffered element goes through: changed (its subtree is
 * walked once measuring only, so that its new box is known; the walk then
 * visits it again, and that visit draws the subtree into a buffer of the
 * box, runs the effects and composites it) -> valid (each later walk
 * composites the kept pixels without walking the subtree) -> changed again
 * when anything below it changes.
 *
 * While a subtree draws into its buffer the context's target is the
 * buffer, the device clip is the buffer's box and the view is moved by the
 * box's origin, so that device pixel (x, y) of the box lands on buffer
 * pixel (x - box.x1, y - box.y1). The element's opacity is taken out of
 * the style meanwhile (images inside would take it) and applied once when
 * the buffer is composited. */
#include "svg/namespaces/core/buffers/effects.h"
#include "svg/namespaces/core/buffers/elementbuffer.h"
#include "svg/namespaces/core/buffers/bufferwalk.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using Graphics2D::MMRegion;
using XML::XMLElement;

namespace {

/* The part of a buffer's pixmap that a box covers. */
Graphics2D::MMPixmap boxPart(const Graphics2D::MMPixmap &pixmap, const MMRegion &box)
{
    Graphics2D::MMPixmap part = pixmap;
    uint32_t w = 0, h = 0;
    bufferSize(box, &w, &h);
    if (w < part.width)
        part.width = (uint16_t)w;
    if (h < part.height)
        part.height = (uint16_t)h;
    return part;
}

/* Moves a 16.16 translation by whole pixels, wrapping rather than
 * overflowing (boxes that far out have no buffer anyway). */
MMFixed shifted(MMFixed t, int32_t pixels)
{
    return (MMFixed)((uint32_t)t + ((uint32_t)pixels << 16));
}

} // namespace

int preApplyBuffer(WalkState *walk, XMLElement *e, uint32_t mode)
{
    ElementBuffer *r = findBuffer(walk->document, e);
    if (!r)
        r = addBuffer(walk->document, e);
    if (!r)
        return 0; /* drawn without a buffer */
    r->measuring = 0;
    r->listing = 0;
    if (e->flags & XMLElement::F_CHANGED) {
        /* Effects carry a change anywhere in the box: while the changed
         * rectangles are collected, the whole old box is one. */
        if (walk->collecting && hasEffects(e))
            walk->dirty.addRectangle(e, walk->toDevice(e->drawnBox), walk->context->style.deviceClip);
        /* Measure the subtree first: nothing is drawn, its box is found. */
        r->valid = 0;
        r->savedMeasuring = walk->measuring;
        r->savedBoundsOnly = walk->context->boundsOnly;
        if (!walk->measuring) {
            r->measuring = 1;
            walk->measuring = 1;
            walk->context->boundsOnly = 1;
        }
        return 0;
    }
    if (walk->measuring || walk->context->boundsOnly)
        return 0;
    if (r->valid && (walk->document->documentFlags & Document::DF_TARGETS_STALE)) {
        /* The event targets are listed by this walk: the subtree is walked
         * without drawing, and the kept pixels composited after it. */
        r->listing = 1;
        r->savedMeasuring = walk->measuring;
        r->savedBoundsOnly = walk->context->boundsOnly;
        walk->measuring = 1;
        walk->context->boundsOnly = 1;
        return 0;
    }
    if (r->valid)
        return 1;
    const MMRegion box = walk->toDevice(e->drawnBox);
    if (!allocateBuffer(r, box))
        return 0; /* an empty box, too big, or no memory: drawn straight onto the target */
    r->valid = 1;
    r->mode = mode;
    Graphics2D::MMStyle &style = walk->context->style;
    r->savedTarget = walk->context->target;
    r->savedClip = style.deviceClip;
    r->savedTx = style.viewportMatrix.e;
    r->savedTy = style.viewportMatrix.f;
    r->savedDrawAll = walk->drawAll;
    r->savedRedrawDepth = walk->redrawDepth;
    r->opacity = style.opacity;
    walk->drawAll = 1;
    walk->redrawDepth = -1;
    walk->context->target = r->pixmap;
    uint32_t w = 0, h = 0;
    bufferSize(box, &w, &h);
    style.deviceClip = MMRegion{0, 0, (int16_t)(w > 0x7FFF ? 0x7FFF : w), (int16_t)(h > 0x7FFF ? 0x7FFF : h)};
    style.viewportMatrix.e = shifted(style.viewportMatrix.e, -box.x1);
    style.viewportMatrix.f = shifted(style.viewportMatrix.f, -box.y1);
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    style.opacity = 0x10000;
    return 0;
}

void postApplyBuffer(WalkState *walk, XMLElement *e, uint32_t mode)
{
    ElementBuffer *r = findBuffer(walk->document, e);
    if (!r)
        return;
    if (walk->collecting && (e->flags & XMLElement::F_CHANGED) && hasEffects(e))
        walk->dirty.addRectangle(e, walk->toDevice(e->drawnBox), walk->context->style.deviceClip); /* the new box */
    Graphics2D::MMStyle &style = walk->context->style;
    if (r->listing) {
        r->listing = 0;
        walk->measuring = r->savedMeasuring;
        walk->context->boundsOnly = r->savedBoundsOnly;
    }
    if (r->savedTarget.pixels) {
        walk->context->target = r->savedTarget;
        style.deviceClip = r->savedClip;
        style.viewportMatrix.e = r->savedTx;
        style.viewportMatrix.f = r->savedTy;
        style.ctm.mul(style.viewMatrix, style.viewportMatrix);
        style.opacity = r->opacity;
        r->savedTarget.pixels = nullptr;
        walk->drawAll = r->savedDrawAll;
        walk->redrawDepth = r->savedRedrawDepth;
        r->valid = 1;
        if (!walk->context->boundsOnly) {
            const MMRegion box = walk->toDevice(e->drawnBox);
            Graphics2D::MMPixmap part = boxPart(r->pixmap, box);
            r->mode = mode;
            applyFilters(&part, e);
            compositeBuffer(&walk->context->target, style.deviceClip, &r->pixmap, box, mode, style.opacity);
        }
    } else if (r->valid) {
        /* Nothing is composited by a walk that draws nothing: the pixels
         * under it are not cleared, and would take it twice. */
        if (!walk->measuring && !walk->context->boundsOnly) {
            r->mode = mode;
            compositeBuffer(&walk->context->target, style.deviceClip, &r->pixmap, walk->toDevice(e->drawnBox), mode,
                            style.opacity);
        }
    } else if (r->measuring) {
        /* Measured: visit the element again to draw it into its buffer. */
        r->measuring = 0;
        walk->documentState.bufferAbort = 1;
        walk->measuring = r->savedMeasuring;
        walk->context->boundsOnly = r->savedBoundsOnly;
    }
}

} // namespace MMS
} // namespace TIRN
