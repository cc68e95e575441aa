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
 * allocator (style copies, gradient stops) and the renderer's own lists. */
#ifndef SVG_CORE_RENDER_RENDERER_H
#define SVG_CORE_RENDER_RENDERER_H

#include "svg/namespaces/core/render/dirtyregion.h"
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
    /* Use elements: the elements relinked under the uses being walked. */
    UseState uses;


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

private:
    int pushStyle();
    void popStyle();
    void fillBackground(const Graphics2D::MMRegion &region);
    void leave(XML::XMLElement *element);
    XML::XMLElement *nextSibling(XML::XMLElement *element);
    uint16_t zSegmentOf(const XML::XMLElement *parent) const;
    bool preSwitch(XML::XMLElement *element);
    void postSwitch(XML::XMLElement *element);
    void recordBox(XML::XMLElement *element);
    int16_t panX() const;
    int16_t panY() const;
    Graphics2D::MMRegion toDevice(const XML::XMLBox &box) const;
    int drawBand(Graphics2D::MMRegion band);
    bool drawShape(XML::XMLElement *element);
    void drawGeometry(XML::XMLElement *element, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                      Graphics2D::MMFixed x, Graphics2D::MMFixed y, Graphics2D::MMFixed w, Graphics2D::MMFixed h,
                      Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);
    void drawRounded(Graphics2D::MMFixed cx, Graphics2D::MMFixed cy, Graphics2D::MMFixed halfWidth,
                     Graphics2D::MMFixed halfHeight, Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);
    void drawPoints(const Graphics2D::MMPoint2D *points, uint32_t count, bool closed, bool fill);
};

} // namespace MMS
} // namespace TIRN

#endif
