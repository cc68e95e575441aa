/* The render walk: one iterative walk of a document's element tree that
 * applies each element's state to the graphics context (preAction), draws it
 * (action) and restores the state (postAction), and the redraw cycle that
 * limits drawing to the rectangles changed elements covered.
 *
 * The walk keeps the last drawn device box of every element it draws, so an
 * unchanged element outside the clip is passed over with one box test, and
 * after changes only the old and new boxes of the changed elements are
 * cleared and drawn again (more than MaxDirtyRectangles of them: everything).
 *
 * Everything the walk allocates comes from the graphics context's stack
 * allocator (style copies, gradient stops) and the renderer's own lists.
 *
 * What the walk assumes of the tree
 *  - Conditional attributes (requiredFeatures, requiredExtensions,
 *    requiredFonts, requiredFormats, systemLanguage) already hold the
 *    keyword true or false, decided when they were read: the walk only
 *    tests them, before anything else of the element is applied.
 *  - References are indices into the document's key table
 *    (model/xmlidmap.h), looked up when they are used.
 *  - A use's element is relinked under the use while the walk is inside it
 *    and put back when the walk leaves the use, also when the walk unwinds
 *    (use/); a use whose element would show the use itself, or holds an
 *    element an outer use took out of its place, shows nothing.
 *  - switch chooses its child during the walk (preSwitch, postSwitch and
 *    switchState), from the conditional attributes above.
 *
 * The kinds of walk, and how each is asked for today (the mode bytes below
 * and document flags of model/documentflags.h):
 *  - Full draw: traverse with the root marked F_REDRAW (redraw with
 *    everything to draw). Visits every shown element, paints it, records its
 *    device box (drawnBox) and clears its change marks (F_CHANGE_BITS) when
 *    it is left; lists the event targets when they are stale.
 *  - Measuring pass of a dirty redraw (collecting and measuring set, the
 *    context in bounds-only mode): visits only changed elements, paints
 *    nothing, records their new boxes and adds those of the elements marked
 *    F_REDRAW to the dirty region, and clears the marks: the
 *    dirty-rectangle walks that follow find what to draw by stored boxes.
 *  - Dirty rectangle: traverse with the device clip narrowed to one merged
 *    rectangle: visits the elements whose stored box meets the clip (and
 *    any still marked changed), paints them, records the boxes of the
 *    changed ones and clears their marks.
 *  - Band after a pan (fastPan, drawBand): a dirty-rectangle walk over the
 *    band the scrolled pixels left uncovered; discards wait for its end
 *    (cycling).
 *  - Listing event targets (listingOnly, focus/): nothing is painted or
 *    measured, marks stay for the next redraw; lists the shown elements with
 *    F_EVENT_TARGET into the document's event targets.
 *  - Drawing into a buffer (drawAll, buffers/): every element of the
 *    buffered subtree is visited whatever its box; a changed buffered
 *    element's subtree is measured first (measuring) and visited again.
 *  - An element applied alone (applyingAncestors with DF_LONE_MEASUREMENT,
 *    applyAncestors): its ancestors applied outermost first; nothing is
 *    queued by z-order, ref(...) placements are not queued for redrawing,
 *    viewports are not filled.
 *  - Bounding-box walk (getBBox, bbox/: DF_MEASURING_ONLY, and DF_BBOX_WALK
 *    while the measured element itself is applied): the element's own
 *    transform is left out; nothing is painted or recorded, no mark changes.
 *  - Box-layout measure (DF_BOX_LAYOUT, layout/): nested layout groups are
 *    not laid out again and z-ordered elements are taken in document order.
 *  - Measuring only (DF_MEASURING_ONLY): nothing is painted and no paint
 *    server is resolved.
 *  - Computing values (DF_COMPUTING_VALUES, style/computed.cpp): the
 *    ancestors' values are applied outermost first to read computed values;
 *    nothing is drawn.
 *  - Hit testing (focus/hittest.cpp): each candidate whose stored box holds
 *    the pointer is drawn with the picking paint, which writes no pixel and
 *    only tells whether the pointer's pixel was covered.
 * Combinations: the collecting measure walk is the measuring walk with
 * collecting set too; measuring walks run inside the others as nested
 * passes (a buffer's subtree, a box layout, a bounding box asked for while
 * applying) and put the bytes and flags they set back as they found them.
 *
 * Interrupted (the host's interrupt callback, asked once per registration
 * unless the style's poll bits hold it back, or scratch memory running out),
 * any kind of walk unwinds: each applied ancestor is undone and its change
 * marks cleared, nothing stays relinked under a use, the style stack and the
 * z-order queue are emptied, and the root is marked F_REDRAW with
 * DF_REDRAW_ALL set, so that the next redraw draws everything. */
#ifndef SVG_CORE_RENDER_RENDERER_H
#define SVG_CORE_RENDER_RENDERER_H

#include "svg/namespaces/core/render/dirtyregion.h"
#include "svg/namespaces/core/layout/layoutdata.h"
#include "svg/namespaces/core/style/stylestate.h"
#include "svg/namespaces/core/use/use.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMPath;
}
namespace XML {
struct XMLElement;
struct XMLNumberList;
struct XMLBox;
}
namespace MMS {

struct Document;

/* Status codes of the walk and of preAction. */
enum RenderStatus {
    RS_OK = 0,
    RS_INTERRUPTED = 1,  /* the host's callback, or the stack allocator ran out */
    RS_NO_ROOT = 96,
    RS_SKIP = 0x50000    /* the element and its subtree are not shown */
};

/* One entry of the style stack: the context's style block and the engine's
 * part of the style as they were before the element was applied. */
struct SavedStyle {
    Graphics2D::MMStyle style;
    EngineStyle engine;
};

/* One element of the z-order queue. The queue holds the deferred elements
 * of each sibling list still being walked, one segment per parent, the
 * innermost list's last; a list's segment is replayed when its siblings
 * are exhausted. */
struct ZItem {
    int32_t z;
    uint16_t changed;
    XML::XMLElement *element;
    XML::XMLElement *parent;
};

struct Renderer {
    Document *document;
    Graphics2D::MMContext2D *context;
    EngineStyle engine;               /* the engine's part of the current style */
    StyleDocumentState documentState; /* what applying attributes shares document-wide */
    StyleContext styleContext;        /* the three above with the document */
    DirtyRegion dirty;
    uint32_t background;      /* what cleared pixels become (0 transparent) */

    /* Walk state. */
    Graphics2D::MMVector styleStack;   /* SavedStyle pointers, one per applied element */
    Graphics2D::MMVector switchStack;  /* uint8_t saved switch states */
    Graphics2D::MMVector zQueue;       /* ZItem, segments by parent */
    uint8_t switchState;               /* 0 normal, 1 switch choosing, 2 switch chosen */
    int32_t depth;
    int32_t redrawDepth;               /* -1 when none */
    int32_t zDepth;                    /* depth of the last element queued */
    int32_t zReplay;                   /* position being replayed, -1 when not */
    uint8_t collecting;                /* new boxes of redrawn elements go to dirty */
    uint8_t measuring;                 /* boxes are computed, nothing is painted */
    Graphics2D::MMRegion clip;         /* the device clip of this walk, in stored coordinates */
    /* Boxes are stored relative to the view translation of the last full
     * redraw, so that panning leaves them valid: a device coordinate is the
     * stored one plus the pan since then (whole pixels). */
    Graphics2D::MMFixed savedTx;
    Graphics2D::MMFixed savedTy;
    /* A walk that only lists the event targets (focus/): nothing is drawn
     * or measured, and the marks of changed elements stay for the next
     * redraw. */
    uint8_t listingOnly;
    /* Use elements: the elements relinked under the uses being walked. */
    UseState uses;

    /* Off-screen buffers (buffers/bufferwalk.cpp). */
    uint8_t drawAll;  /* every element is visited whatever its box (a buffer is being drawn) */
    uint8_t walking;  /* inside traverse: buffers act only in a walk */

    /* Walk state of discards, constrained transforms and lone elements. */
    int32_t eventOnlyDepth;            /* subtree visited only to list event targets, -1 when none */
    Graphics2D::MMVector postponed;    /* XMLElement pointers marked changed after the walk */
    uint8_t cycling;                   /* inside redraw's walks: discards wait for its end */
    uint8_t applyingAncestors;         /* applying an element's ancestors alone: nothing is queued */
    int16_t walkPanX;                  /* the pan (panX, panY) when the walk started */
    int16_t walkPanY;

    /* An idle renderer over document and context (both outlive it); the
     * document's root is marked to be drawn whole first. Answers 0, or 1
     * when memory runs out. */
    int initialize(Document *doc, Graphics2D::MMContext2D *graphics);
    void deinitialize();

    /* One walk of the tree within the context's device clip. Answers
     * RS_OK, RS_INTERRUPTED (the walk unwound; what it left undrawn is
     * redrawn whole by the next redraw) or RS_NO_ROOT. */
    int traverse();

    /* One redraw: everything when the root is marked for redraw (or
     * redrawAll), else the dirty rectangles of what changed since the last
     * one, else nothing. drawn tells whether pixels were written. Answers
     * the walk's status. */
    int redraw(bool redrawAll, bool *drawn);

    /* Pans the view by whole device pixels: the pixels are scrolled and
     * only the two uncovered bands are drawn (everything when the document
     * has a ref(...) transform). Nothing when zoom and pan are disabled.
     * Answers the walks' status. */
    int fastPan(int dx, int dy);

    /* Adds the stored boxes of the elements marked for redraw to the dirty
     * region (their ancestors are marked changed). */
    void elementsToRedraw();

    /* The device box of the user rectangle under the current matrix: lower
     * edges rounded down, upper edges up. */
    Graphics2D::MMRegion convertRegionToDevice(Graphics2D::MMFixed x, Graphics2D::MMFixed y,
                                               Graphics2D::MMFixed width, Graphics2D::MMFixed height) const;

    /* The element's matrix to the device: its ancestors and itself applied
     * alone. Identity when one of them is not shown or memory runs out. */
    Graphics2D::MMMatrix2D getUpdatedCTM(XML::XMLElement *element);

    /* One redraw cycle of the engine's clock: with *tick set the clock
     * advances by delta and what changed is redrawn; without it everything
     * is drawn at the current time. *tick comes back clear when the
     * document needs no further ticks (not animated, no resources awaited);
     * *drawn tells whether pixels were written. Answers the walk's status. */
    int timeUpdate(uint32_t delta, bool *tick, bool *drawn);

    /* Fills the rectangle (x, y, width, height, corners rx, ry) of the
     * current user space with the viewport-fill paint of the element being
     * applied. Nothing for a non-positive size. */
    void drawViewport(Graphics2D::MMFixed x, Graphics2D::MMFixed y, Graphics2D::MMFixed width,
                      Graphics2D::MMFixed height, Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);

    /* Lays flowing text into the whole-pixel rectangle: it becomes the
     * viewport and the working viewport, and the device clip is narrowed to
     * its device box. */
    void setXHTMLViewport(int32_t x, int32_t y, int32_t width, int32_t height);

    /* The three steps of one element. */
    int preAction(XML::XMLElement *element);
    bool action(XML::XMLElement *element);
    void postAction(XML::XMLElement *element);

    /* Applies the ancestors of element, outermost first, so that it can be
     * drawn or measured alone; unapplyAncestors undoes them. Answers 0, 1
     * (out of memory) or 2 (an ancestor is not shown; nothing stays
     * applied). */
    int applyAncestors(XML::XMLElement *element);
    void unapplyAncestors(XML::XMLElement *element);

    /* Off-screen buffers of elements with zind:buffer (buffers/).
     * preApplyBuffer prepares the element's buffer when it is applied:
     * answers 1 when the buffer already holds its drawing (the subtree is
     * skipped and the pixels composited), else 0: a changed element's
     * subtree is measured first (the walk then visits it again), an
     * unchanged one is drawn into its buffer. postApplyBuffer ends the
     * buffer when the element is left and composites it. */
    int preApplyBuffer(XML::XMLElement *element, uint32_t mode);
    void postApplyBuffer(XML::XMLElement *element, uint32_t mode);

private:
    bool pollInterrupt();
    bool discardElements();
    int applyTransforms(XML::XMLElement *element, const AppliedAttributes &applied);
    int applyClip(const AppliedAttributes &applied);
    int pushStyle();
    void popStyle();
    int applyElement(XML::XMLElement *element);
    void fillBackground(const Graphics2D::MMRegion &region);
    void leave(XML::XMLElement *element);
    bool takeRevisit(bool *revisit);
    bool buffersActive() const;
    XML::XMLElement *nextSibling(XML::XMLElement *element);
    uint16_t zSegmentOf(const XML::XMLElement *parent) const;
    bool preSwitch(XML::XMLElement *element);
    void postSwitch(XML::XMLElement *element);
    void passSwitchChild(XML::XMLElement *element);
    void recordBox(XML::XMLElement *element, const Graphics2D::MMFixedRegion &box);
    int16_t panX() const;
    int16_t panY() const;
    Graphics2D::MMRegion toDevice(const XML::XMLBox &box) const;
    int drawBand(Graphics2D::MMRegion band);
    bool drawTextElement(XML::XMLElement *e);
    bool fillImageViewport(XML::XMLElement *e);
    void drawForeignObject(XML::XMLElement *e);
    bool drawShape(XML::XMLElement *element);
    void drawGeometry(XML::XMLElement *element, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                      Graphics2D::MMFixed x, Graphics2D::MMFixed y, Graphics2D::MMFixed w, Graphics2D::MMFixed h,
                      Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);
    void drawRounded(Graphics2D::MMFixed cx, Graphics2D::MMFixed cy, Graphics2D::MMFixed halfWidth,
                     Graphics2D::MMFixed halfHeight, Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);
    void drawPoints(const Graphics2D::MMPoint2D *points, uint32_t count, bool closed, bool fill);

public:
    /* ---- boxes (bbox/) and box layout (layout/) ---- */

    /* The element's box in its own user space, without drawing: its own
     * transform is left out, its descendants' are applied. Leaves the
     * context and the document as it found them. Answers 0, or 2 when the
     * box is empty. */
    int getBBox(XML::XMLElement *element, Graphics2D::MMFixedRegion *out);
    /* The element's own geometry box: with a null matrix it replaces
     * region, otherwise its device region under matrix is merged into
     * region. An element without geometry leaves region as it is. */
    void mergeVirtualBBox(XML::XMLElement *element, Graphics2D::MMFixedRegion *region,
                          const Graphics2D::MMMatrix2D *matrix);
    /* Lays the children of g out in a row or column inside size (a main or
     * cross size of LayoutSizeUnset is found and written back). */
    void applyLayout(XML::XMLElement *g, BoxDirection direction, MMDimension *size);
    /* The element's preferred size for a layout along direction. */
    void getPreferredSize(XML::XMLElement *element, BoxDirection direction, MMLayoutData *out);

    uint8_t laidOut; /* the last layout step laid its group out */

private:
    /* The walk's layout step of applying an element: its slot and margins
     * give the viewport, and a changed g with zind:layout lays out its
     * children. */
    void applyLayoutStep(XML::XMLElement *element, uint32_t layoutKeyword);
    void placeElement(XML::XMLElement *element, Graphics2D::MMFixed tx, Graphics2D::MMFixed ty);
    void measureSubtree(XML::XMLElement *element, Graphics2D::MMFixedRegion *out);
    bool measureGeometry(XML::XMLElement *element, Graphics2D::MMFixedRegion *box);
    bool preferredShapeSize(XML::XMLElement *element, BoxDirection direction, Graphics2D::MMFixed *w,
                            Graphics2D::MMFixed *h);
    void preferredGroupSize(XML::XMLElement *group, BoxDirection direction, MMLayoutData *out);
    void preferredForeignSize(XML::XMLElement *element, BoxDirection direction, MMLayoutData *out);
};

} // namespace MMS
} // namespace TIRN

#endif
