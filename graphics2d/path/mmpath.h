/* MMPath: the path value of the whole system. SVG path data and glyph
 * outlines are stored in it, the SVG engine keeps it as an attribute value and
 * as the motion path of animations, and drawing flattens and fills it.
 *
 * A path is a list of commands over one array of points. A command is a run of
 * segments of one order (MMPathOrder); its points follow those of the commands
 * before it. Each segment stores the points after its start: one for a move, a
 * line and both closes (a close stores the start point of its subpath), two
 * for a quadratic (control, end) and three for a cubic (two controls, end).
 *
 * A path finished with End is a sequence of closed subpaths followed by one
 * implicit close back to the start of each earlier subpath, last to first:
 * drawing concatenates all points into one polygon, and those closes make
 * every bridge between subpaths appear twice in opposite directions, so that
 * the bridges cancel when the polygon is filled.
 *
 * Both arrays come from mmAlloc and are owned by the path. Building never
 * reports failure: a segment that cannot be stored (memory exhausted, counts
 * beyond 32 bits) is left out and the path stays as it was. */
#ifndef GRAPHICS2D_MMPATH_H
#define GRAPHICS2D_MMPATH_H

#include "graphics2d/math/mmpoint.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

enum MMPathOrder {
    MM_PATH_IMPLICIT_CLOSE = -2, /* closes a subpath for filling only */
    MM_PATH_CLOSE = -1,
    MM_PATH_MOVE = 0,
    MM_PATH_LINE = 1,
    MM_PATH_QUADRATIC = 2,
    MM_PATH_CUBIC = 3
};

/* A run of runCount segments of one order. */
struct MMPathCommand {
    uint32_t runCount;
    int32_t order;
};

/* Points stored per segment of an order: 2 for quadratics, 3 for cubics,
 * 1 for every other order. */
inline uint32_t mmPointsPerSegment(int32_t order)
{
    return order >= MM_PATH_QUADRATIC ? (uint32_t)order : 1u;
}

inline bool mmIsPathOrder(int order)
{
    return order >= MM_PATH_IMPLICIT_CLOSE && order <= MM_PATH_CUBIC;
}

/* One run of a flattened outline: pointCount points (not owned). */
struct MMLinkPath {
    MMPoint2D *points;
    uint32_t pointCount;
};

struct MMKeptOutline;

struct MMPath {
    uint32_t pointCount;
    uint32_t pointCapacity;
    MMPoint2D *points;
    uint32_t commandCount;
    uint32_t commandCapacity;
    MMPathCommand *commands;
    /* An upper bound of the point runs that drawing produces: one per command
     * of order 1 or less, one per quadratic or cubic segment. */
    uint32_t runBound;
    /* The device outline the path was last filled with (mmkeptoutline.h):
     * owned by the path, dropped by every building call, never copied. */
    mutable MMKeptOutline *keptOutline;
    /* Whether drawing may keep that outline; a path made for one drawing
     * only (a glyph converted from its font) clears it, as keeping would
     * cost a block for nothing. Copied with the path. */
    uint8_t keepsOutline;

    /* An empty path with room for the given numbers of points and commands;
     * an array whose allocation fails gets capacity 0. */
    MMPath(uint32_t pointRoom, uint32_t commandRoom);
    /* A deep copy whose capacities equal the source's counts; when memory runs
     * out the copy is an empty path. */
    MMPath(const MMPath &other);
    MMPath &operator=(const MMPath &other);
    ~MMPath();

    /* Appends count segments of one order from points (order x count points
     * for lines and curves, one point per segment for moves and closes).
     * An unknown order or a count of 0 appends nothing. Returns 1. */
    int BezierTo(int order, const MMPoint2D *points, uint32_t count);

    /* Starts a subpath. When the path has commands and the last one is not a
     * close, an implicit close to the current subpath's start comes first. */
    void MoveTo(const MMPoint2D &point);

    /* Closes the current subpath: a close whose point is the subpath's start.
     * Nothing on an empty path. */
    void Close();

    /* Finishes the path: an implicit close of the last subpath when it is
     * open, the implicit closes back over the earlier subpaths' starts (see
     * above), then both arrays shrink to their counts. */
    void End();

    /* The sum of all run counts. */
    uint32_t getNumberOfSegments() const;

    /* The order of segment i counted over all runs; 0 when i is beyond the
     * path. */
    int getSegment(uint32_t i) const;

    /* Coordinate p (0 to 5: x0, y0, x1, y1, x2, y2 of the segment's stored
     * points) of segment i; 0 when i is beyond the path or p names a point the
     * segment does not store. */
    MMFixed getSegmentParam(uint32_t i, int p) const;

private:
    bool reserve(uint64_t morePoints, uint32_t moreCommands);
    void appendRun(int order, const MMPoint2D *points, uint32_t count, uint32_t pointTotal);
    MMPoint2D currentSubpathStart() const;
    uint32_t subpathCountBefore(uint32_t commandEnd) const;
    bool locateSegment(uint32_t i, int32_t *order, uint32_t *firstPoint) const;
    void shrink();
    void release();
    void copyFrom(const MMPath &other);
};

} // namespace Graphics2D
} // namespace TIRN

#endif
