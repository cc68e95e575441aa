/* MMAnimPath. Every point read is checked against the path's point count,
 * so a path whose commands promise more points than it stores ends the walk
 * early instead of reading past its array. */
#include "graphics2d/path/mmanimpath.h"

#include "graphics2d/path/mmbezier.h"

namespace TIRN {
namespace Graphics2D {

namespace {

inline MMFixed saturate(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : (MMFixed)v);
}

inline MMPoint2D difference(const MMPoint2D &from, const MMPoint2D &to)
{
    return MMPoint2D{ fixSub(to.x, from.x), fixSub(to.y, from.y) };
}

} // namespace

MMAnimPath::MMAnimPath(const MMPath *walked)
    : path(walked), direction{ 0, 0 }, position{ 0, 0 }, length(0), commandIndex(0), runIndex(0),
      currentPoint(nullptr)
{
}

uint32_t MMAnimPath::getPathKeyPointCount() const
{
    uint64_t count = 1;
    for (uint32_t c = 0; path && c < path->commandCount; ++c) {
        const int32_t order = path->commands[c].order;
        if (order != MM_PATH_MOVE && order != MM_PATH_IMPLICIT_CLOSE)
            count += path->commands[c].runCount;
    }
    return count > UINT32_MAX ? UINT32_MAX : (uint32_t)count;
}

/* Adds one straight piece; answers true (with position and direction set)
 * when it reaches the distance. */
bool MMAnimPath::walkPiece(const MMPoint2D &start, const MMPoint2D &end, MMFixed distance)
{
    const MMPoint2D d = difference(start, end);
    const MMFixed n = v2dNorm(&d);
    if ((int64_t)length + n < distance) {
        length = saturate((int64_t)length + n);
        return false;
    }
    direction = MMPoint2D{ fixDiv(d.x, n), fixDiv(d.y, n) };
    const MMFixed rest = fixSub(distance, length);
    position = MMPoint2D{ fixAdd(start.x, fixMul(rest, direction.x)), fixAdd(start.y, fixMul(rest, direction.y)) };
    return true;
}

void MMAnimPath::finish(MMFixed *totalLength, const MMPoint2D &end, const MMPoint2D &lastDifference)
{
    position = end;
    direction = lastDifference;
    if (totalLength)
        *totalLength = length;
}

void MMAnimPath::getPathPos(MMFixed distance, MMFixed *keyLengths, MMFixed *totalLength)
{
    length = 0;
    direction = MMPoint2D{ 0, 0 };
    commandIndex = 1;
    runIndex = 0;
    currentPoint = nullptr;
    if (!path || path->pointCount == 0 || path->commandCount == 0) {
        finish(totalLength, MMPoint2D{ 0, 0 }, MMPoint2D{ 0, 0 });
        return;
    }
    const MMPoint2D *points = path->points;
    const uint32_t pointCount = path->pointCount;
    uint32_t next = 1; /* index of the current point: the one after the opening move */
    MMPoint2D lastDifference{ 0, 0 };
    MMPoint2D curve[MaxCurvePoints];
    for (; commandIndex < path->commandCount; ++commandIndex) {
        const int32_t order = path->commands[commandIndex].order;
        const uint32_t stored = mmPointsPerSegment(order);
        for (runIndex = 0; runIndex < path->commands[commandIndex].runCount; ++runIndex) {
            if ((uint64_t)next + stored > pointCount) {
                finish(totalLength, points[pointCount - 1], lastDifference);
                return;
            }
            currentPoint = points + next;
            const MMPoint2D start = points[next - 1];
            if (order == MM_PATH_MOVE || order == MM_PATH_IMPLICIT_CLOSE) {
                next += 1;
                continue;
            }
            uint32_t pieces = 1;
            const MMPoint2D *ends = points + next;
            if (order == MM_PATH_QUADRATIC) {
                MMBezier2 bezier;
                bezier.Init(start, points[next], points[next + 1]);
                pieces = bezier.Flatten(curve, MaxCurvePoints);
                ends = curve;
            } else if (order == MM_PATH_CUBIC) {
                MMBezier3 bezier;
                bezier.Init(start, points[next], points[next + 1], points[next + 2]);
                pieces = bezier.Flatten(curve, MaxCurvePoints);
                ends = curve;
            }
            MMPoint2D from = start;
            for (uint32_t k = 0; k < pieces; ++k) {
                if (walkPiece(from, ends[k], distance))
                    return;
                lastDifference = difference(from, ends[k]);
                from = ends[k];
            }
            if (keyLengths)
                *keyLengths++ = length;
            next += stored;
        }
    }
    finish(totalLength, points[pointCount - 1], lastDifference);
}

} // namespace Graphics2D
} // namespace TIRN
