/* DirtyRegion: the device rectangles a redraw after changes must cover.
 *
 * The walk collects the old boxes of changed elements and their new boxes
 * here; the rectangles are then merged once and each is cleared and redrawn
 * with the device clip set to it. The scratch memory of a merge comes from
 * the graphics context's stack allocator, whose error bits report when it
 * runs out. */
#ifndef SVG_CORE_WALK_DIRTYREGION_H
#define SVG_CORE_WALK_DIRTYREGION_H

#include "graphics2d/math/mmregion.h"
#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
}
namespace XML {
struct XMLElement;
}
namespace MMS {

/* More rectangles than this and a redraw is done whole: many small
 * redraws cost more than one full one. */
static constexpr uint16_t MaxDirtyRectangles = 5;

struct DirtyRegion {
    Graphics2D::MMContext2D *context; /* for the stack allocator and error bits */
    Graphics2D::MMVector rectangles;  /* MMRegion, device pixels, x2 and y2 exclusive */

    /* An empty region over context. Answers 0, or 1 when memory runs out. */
    int initialize(Graphics2D::MMContext2D *graphics);
    void deinitialize();
    /* Whether every rectangle added since the region was emptied is the
     * stored box of a shape that paints nothing beyond it (addShapeBox),
     * within the bounds on its far sides: nothing that changed paints the
     * last column and row of the rectangles then. */
    bool shapeBoxesOnly;

    void clear()
    {
        rectangles.count = 0;
        shapeBoxesOnly = true;
    }
    uint16_t count() const { return rectangles.count; }
    const Graphics2D::MMRegion &at(uint16_t index) const
    {
        return *(const Graphics2D::MMRegion *)rectangles.at(index);
    }

    /* Adds rectangle clipped to bounds. Nothing is added when the clipped
     * rectangle is empty or lies inside one already listed. The element is
     * the one whose box this is (kept for tracing; may be null). Answers 0,
     * or 1 when memory runs out (the context's no-memory bit is set then). */
    int addRectangle(const XML::XMLElement *element, const Graphics2D::MMRegion &rectangle,
                     const Graphics2D::MMRegion &bounds);
    /* addRectangle for the stored box of a shape, one pixel wider on its far
     * sides than what it paints, that paints straight onto the target (no
     * buffer of its own). */
    int addShapeBox(const XML::XMLElement *element, const Graphics2D::MMRegion &box,
                    const Graphics2D::MMRegion &bounds);

    /* One pass that folds each rectangle into its best partner: the one
     * whose union with it is smallest among those whose union covers at
     * most twice their two areas together. */
    void mergeRectangles();
};

} // namespace MMS
} // namespace TIRN

#endif
