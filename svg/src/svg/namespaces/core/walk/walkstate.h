/* The render walk's state and its element steps.
 *
 * WalkState is the record every walk over the element tree keeps: the
 * document and graphics context it works on, the engine's part of the
 * current style, the style stack, the switch states, the z-order queue, the
 * uses relinked so far, the dirty region and the mode bytes of the kind of
 * walk (render/renderer.h describes the kinds). Its steps apply one element
 * to the graphics context (preAction), undo it (postAction), decide
 * switches (preSwitch, postSwitch) and apply an element's ancestors alone;
 * enterKind and leaveKind set the mode bytes of a kind of walk from its row
 * (walk/walkkind.h).
 *
 * The folders between this one and the walk walk subtrees of their own with
 * these steps: the bounding-box walk (bbox/), the preferred sizes and
 * placements of box layout (layout/), drawing into off-screen buffers
 * (buffers/) and text measured outside a walk (text/). The walk itself
 * (traverse, the redraw cycle, panning, drawing shapes) is Renderer, in
 * render/, which also defines these steps: they reach the features above
 * this folder (z-order queueing, buffers, box layout, the focusable marker)
 * that the steps dispatch to, so they are declared here and built there. */
#ifndef SVG_CORE_WALK_WALKSTATE_H
#define SVG_CORE_WALK_WALKSTATE_H

#include "svg/namespaces/core/status/enginestatus.h"

#include "svg/namespaces/core/style/stylestate.h"
#include "svg/namespaces/core/walk/dirtyregion.h"
#include "svg/namespaces/core/walk/usestate.h"
#include "svg/namespaces/core/walk/walkkind.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
struct XMLBox;
}
namespace MMS {

struct Document;

/* Status codes of the walk and of preAction, beside ST_NO_ROOT and ST_SKIP
 * (status/enginestatus.h). */
enum RenderStatus {
    RS_OK = 0,
    RS_INTERRUPTED = 1   /* the host's callback, or the stack allocator ran out */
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

struct WalkState {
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
    /* The device clip is a dirty rectangle less the pixel beyond its far
     * sides that its shape boxes hold: culling (clip) takes the whole. */
    uint8_t paintingBareRectangle;
    /* The element being applied is visited to be painted: one that would
     * paint nothing (drawsNothingInClip) leaves its paint servers
     * unresolved, as a measuring walk does. */
    uint8_t applyingToPaint;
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

    uint8_t laidOut; /* the last layout step laid its group out (layout/) */

    /* An idle walk state over document and context (both outlive it); the
     * document's root is marked to be drawn whole first. Answers 0, or 1
     * when memory runs out. */
    int initialize(Document *doc, Graphics2D::MMContext2D *graphics);
    void deinitialize();

    /* Sets the mode bytes and document flags of kind's row (walkkind.h)
     * on top of the walk's own; leaveKind puts back what enterKind found. */
    WalkModes enterKind(WalkKind kind);
    void leaveKind(const WalkModes &saved);

    /* The steps of one element: applied (RS_OK, ST_SKIP when it and its
     * subtree are not shown, RS_INTERRUPTED) and undone. */
    int preAction(XML::XMLElement *element);
    void postAction(XML::XMLElement *element);

    /* The switch step around preAction and postAction: false when the
     * element is passed over (a switch chose before it, or its conditions
     * fail). */
    bool preSwitch(XML::XMLElement *element);
    void postSwitch(XML::XMLElement *element);

    /* Applies the ancestors of element, outermost first, so that it can be
     * drawn or measured alone; unapplyAncestors undoes them. Answers 0, 1
     * (out of memory) or 2 (an ancestor is not shown; nothing stays
     * applied). */
    int applyAncestors(XML::XMLElement *element);
    void unapplyAncestors(XML::XMLElement *element);

    /* The element's matrix to the device: its ancestors and itself applied
     * alone. Identity when one of them is not shown or memory runs out. */
    Graphics2D::MMMatrix2D getUpdatedCTM(XML::XMLElement *element);

    /* The device box of the user rectangle under the current matrix: lower
     * edges rounded down, upper edges up. */
    Graphics2D::MMRegion convertRegionToDevice(Graphics2D::MMFixed x, Graphics2D::MMFixed y,
                                               Graphics2D::MMFixed width, Graphics2D::MMFixed height) const;

    /* A stored box in device coordinates, the pan since the last full
     * redraw added. */
    Graphics2D::MMRegion toDevice(const XML::XMLBox &box) const;
    /* The device clip as it is now, in stored coordinates (see toDevice). */
    Graphics2D::MMRegion storedClip() const;
    /* Whether drawing the element now would paint no pixel (walk.cpp). */
    bool drawsNothingInClip(const XML::XMLElement *element) const;

protected:
    int16_t panX() const;
    int16_t panY() const;
    void passSwitchChild(XML::XMLElement *element);
    uint16_t zSegmentOf(const XML::XMLElement *parent) const;
    int pushStyle();
    void popStyle();
    int applyElement(XML::XMLElement *element);
    int applyTransforms(XML::XMLElement *element, const AppliedAttributes &applied);
    bool paintsNothing(const XML::XMLElement *element, const AppliedAttributes &applied) const;
    int applyClip(const AppliedAttributes &applied);
    bool buffersActive() const;
};

} // namespace MMS
} // namespace TIRN

#endif
