/* The kinds of walk over the element tree, one constant row each.
 *
 * A row says how its kind is asked for (the mode bytes of the walk state
 * and the document flags it sets while it runs, all set together by
 * WalkState::enterKind and put back by leaveKind) and what it promises:
 * whether it paints, whether it records the device boxes of the elements
 * it visits, whether it clears their change marks, whether it lists the
 * shown event targets when they are stale. Kinds that run inside another
 * walk (a buffer's subtree, a box layout, a bounding box asked for while
 * applying, an element applied alone) only add their bytes and flags to
 * those of the walk around them and put back what they set as they found
 * it.
 * The contract of each kind, with its assumptions of the tree, is at the
 * top of render/renderer.h. */
#ifndef SVG_CORE_WALK_WALKKIND_H
#define SVG_CORE_WALK_WALKKIND_H

#include <stdint.h>

namespace TIRN {
namespace MMS {

enum WalkKind : uint8_t {
    WK_FULL_DRAW,         /* everything, the root marked for redraw */
    WK_DIRTY_MEASURE,     /* the measuring pass of a dirty redraw: new boxes of changed elements */
    WK_DIRTY_RECTANGLE,   /* the device clip narrowed to one merged dirty rectangle */
    WK_PAN_BAND,          /* the band a pan left uncovered */
    WK_LIST_TARGETS,      /* only the event targets are listed (focus/) */
    WK_BUFFER,            /* a buffered subtree drawn into its buffer (buffers/) */
    WK_LONE_ELEMENT,      /* an element and its ancestors applied alone */
    WK_BBOX,              /* the bounding-box walk (bbox/) */
    WK_BOX_LAYOUT,        /* the measure of a box layout (layout/) */
    WK_COMPUTING_VALUES,  /* computed values read through the ancestors (style/) */
    WK_HIT_TEST,          /* candidates drawn with the picking paint (focus/) */
    WK_COUNT
};

struct WalkKindRow {
    WalkKind kind;
    const char *name;
    /* How it is asked for. */
    uint8_t traverses;      /* a walk of the whole tree by Renderer::walk; else the named folder walks */
    uint8_t collecting;     /* mode bytes set while it runs */
    uint8_t measuring;
    uint8_t boundsOnly;     /* the graphics context's: nothing reaches the pixels */
    uint8_t listingOnly;
    uint8_t drawAll;
    uint8_t applyingAncestors;
    uint32_t documentFlags; /* DocumentFlags set while it runs */
    /* What it promises. */
    uint8_t paints;         /* writes pixels of the target */
    uint8_t recordsBoxes;   /* stores the device boxes of the changed elements it visits */
    uint8_t clearsMarks;    /* clears the change marks of the elements it visits */
    uint8_t listsTargets;   /* lists the shown event targets when they are stale */
};

extern const WalkKindRow aWalkKinds[WK_COUNT];

/* What enterKind found, for leaveKind to put back. */
struct WalkModes {
    WalkKind kind;
    uint8_t collecting;
    uint8_t measuring;
    uint8_t boundsOnly;
    uint8_t listingOnly;
    uint8_t drawAll;
    uint8_t applyingAncestors;
    uint32_t documentFlags; /* the row's flags as they were */
};

} // namespace MMS
} // namespace TIRN

#endif
