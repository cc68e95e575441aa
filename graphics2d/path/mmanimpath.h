/* MMAnimPath: walking a path by distance, for motion along a path.
 *
 * getPathPos measures the path piece by piece (curves flattened with
 * MMBezier2 and MMBezier3 into a buffer of MaxCurvePoints points) and stops at
 * the piece that reaches the distance asked for. The first command is taken
 * to be the opening move; moves and implicit closes inside the path are jumps
 * that add no length. */
#ifndef GRAPHICS2D_MMANIMPATH_H
#define GRAPHICS2D_MMANIMPATH_H

#include "graphics2d/path/mmpath.h"

namespace TIRN {
namespace Graphics2D {

struct MMAnimPath {
    /* Points of one flattened curve segment; longer curves get coarser. */
    static constexpr uint32_t MaxCurvePoints = 250;

    const MMPath *path; /* walked, not owned */
    /* The direction at the position reached: unit length when the walk
     * stopped inside the path, else the last piece's difference vector. */
    MMPoint2D direction;
    MMPoint2D position;
    MMFixed length; /* length walked so far */
    uint32_t commandIndex;
    uint32_t runIndex;
    const MMPoint2D *currentPoint; /* into the path's points; null when none */

    explicit MMAnimPath(const MMPath *walked);

    /* 1 + the run counts of all commands other than moves and implicit
     * closes: the points that keyLengths describes, counting the start. */
    uint32_t getPathKeyPointCount() const;

    /* Walks up to distance. keyLengths (null or room for
     * getPathKeyPointCount() - 1 values) receives the length at the end of
     * each line, close and curve segment passed. When the walk reaches the
     * end, position is the end of the last piece drawn (moves and implicit
     * closes after it are not drawn), direction that piece's difference and
     * totalLength (when not null) the whole length. A path without points
     * gives position (0, 0); a path with no piece after its opening move gives
     * that move's point; both with direction (0, 0) and length 0. */
    void getPathPos(MMFixed distance, MMFixed *keyLengths, MMFixed *totalLength);

private:
    bool walkPiece(const MMPoint2D &start, const MMPoint2D &end, MMFixed distance);
    void finish(MMFixed *totalLength, const MMPoint2D &end, const MMPoint2D &lastDifference);
};

} // namespace Graphics2D
} // namespace TIRN

#endif
