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
 * The kinds of walk, one row each in walk/walkkind.h (WalkKind): the row
 * holds the mode bytes of the walk state and the document flags
 * (model/documentflags.h) the kind sets while it runs, and its promises,
 * which the walk-kinds test checks:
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

#include "svg/namespaces/core/outlines/outlinecache.h"
#include "svg/namespaces/core/walk/walkstate.h"

#include "graphics2d/context/mmcontext.h"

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

/* The walk over the walk state (walk/walkstate.h): traversal, drawing, the
 * redraw cycle and panning. It keeps no state of its own. */
struct Renderer : WalkState {
    /* One walk of the tree of a kind that traverses it (its row in
     * walk/walkkind.h: full draw, dirty measure, dirty rectangle, pan band,
     * listing event targets), within the context's device clip: the row's
     * mode bytes and flags are set around traverse. A full draw marks the
     * root for redraw first. Answers traverse's status, or ST_NO_ROOT for a
     * kind that does not traverse the tree. */
    int walk(WalkKind kind);

    /* One walk of the tree within the context's device clip, of the kind
     * the mode bytes and flags already set ask for. Answers RS_OK,
     * RS_INTERRUPTED (the walk unwound; what it left undrawn is redrawn
     * whole by the next redraw) or ST_NO_ROOT. */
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

    /* The drawing step of one element, between preAction and postAction. */
    bool action(XML::XMLElement *element);

private:
    /* How the walk visits one shown element. */
    enum Visit {
        VisitNone,        /* passed over (culled, or unchanged in a measuring walk) */
        VisitDrawing,     /* applied, drawn (or measured) and descended into */
        VisitTargetsOnly, /* culled, visited only to list its event targets */
        VisitListing      /* a walk that only lists event targets */
    };
    /* The steps of traverse. */
    XML::XMLElement *beginWalk(bool *listTargets);
    Visit chooseVisit(XML::XMLElement *element, bool listTargets, bool revisit);
    bool visit(XML::XMLElement *element, bool listTargets, bool revisit);
    bool visitChosen(XML::XMLElement *element, Visit how, bool listTargets, bool revisit);
    XML::XMLElement *ascend(XML::XMLElement *element, bool *revisit);
    XML::XMLElement *climb(XML::XMLElement *element, bool *revisit);
    void unwind(XML::XMLElement *root, XML::XMLElement *stopped);
    int finishWalk(bool listTargets);

    bool pollInterrupt();
    bool discardElements();
    void fillBackground(const Graphics2D::MMRegion &region);
    void leave(XML::XMLElement *element);
    bool takeRevisit(bool *revisit);
    XML::XMLElement *nextSibling(XML::XMLElement *element);
    void recordBox(XML::XMLElement *element, const Graphics2D::MMFixedRegion &box);
    void addChangedBox(const XML::XMLElement *element);
    int drawBand(Graphics2D::MMRegion band);
    bool drawTextElement(XML::XMLElement *e);
    bool fillImageViewport(XML::XMLElement *e);
    /* The host draws the element; *box gets its device rectangle. */
    bool drawForeignObject(XML::XMLElement *e, Graphics2D::MMFixedRegion *box);
    bool drawShape(XML::XMLElement *element);
    /* The shape's outlines in the document's cache (outlines/): the key of
     * what they are computed from now, and the entry that holds them when
     * none of it changed. */
    struct ShapeOutlines {
        OutlineKey key;
        OutlinePieces pieces;
        OutlineEntry *entry;
        bool keyed; /* false: not to be kept (drawGeometry alone) */
    };
    void findOutlines(XML::XMLElement *element, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                      const Graphics2D::MMFixed geometry[6], ShapeOutlines *outlines);
    /* The stored outlines filled again, or drawGeometry recorded into the
     * cache. */
    void drawOutlines(XML::XMLElement *element, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                      const Graphics2D::MMFixed geometry[6], ShapeOutlines &outlines);
    void drawGeometry(XML::XMLElement *element, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                      Graphics2D::MMFixed x, Graphics2D::MMFixed y, Graphics2D::MMFixed w, Graphics2D::MMFixed h,
                      Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);
    void drawRounded(Graphics2D::MMFixed cx, Graphics2D::MMFixed cy, Graphics2D::MMFixed halfWidth,
                     Graphics2D::MMFixed halfHeight, Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);
    void drawPoints(const Graphics2D::MMPoint2D *points, uint32_t count, bool closed, bool fill);
};

static_assert(sizeof(Renderer) == sizeof(WalkState), "the walk keeps its state in WalkState only");

} // namespace MMS
} // namespace TIRN

#endif
