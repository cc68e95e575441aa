#include "graphics2d/stroke/mmworkfits.h"

#include "graphics2d/memory/mmstack.h"
#include "graphics2d/path/mmflatten.h"
#include "graphics2d/scan/mmscan.h"

namespace TIRN {
namespace Graphics2D {

namespace {

bool fitsBlock(uint64_t words)
{
    return words <= MMStackContext::MaxBlockWords;
}

/* The points the curves of path give, counted by flattening each. */
uint64_t flattenedCurvePoints(const MMPath &path, uint32_t tolerance, uint64_t enough)
{
    static thread_local MMPoint2D scratch[MM_FLATTEN_CURVE_ROOM];
    uint64_t total = 0;
    uint64_t point = 0;
    for (uint32_t c = 0; c < path.commandCount && total <= enough; ++c) {
        const MMPathCommand &command = path.commands[c];
        const uint64_t stored = (uint64_t)command.runCount * mmPointsPerSegment(command.order);
        if (point + stored > path.pointCount || !mmIsPathOrder(command.order))
            break;
        for (uint32_t s = 0; command.order >= MM_PATH_QUADRATIC && s < command.runCount && total <= enough; ++s) {
            const uint64_t at = point + (uint64_t)s * (uint32_t)command.order;
            const MMPoint2D &start = path.points[at ? at - 1 : 0];
            MMPoint2D cubic[4];
            if (command.order == MM_PATH_QUADRATIC) {
                mmRaiseQuadratic(start, path.points[at], path.points[at + 1], cubic);
            } else {
                cubic[0] = start;
                cubic[1] = path.points[at];
                cubic[2] = path.points[at + 1];
                cubic[3] = path.points[at + 2];
            }
            total += mmFlattenCubic(scratch, 1, MM_FLATTEN_CURVE_ROOM, cubic, tolerance);
        }
        point += stored;
    }
    return total;
}

} // namespace

uint64_t mmDrawnPointCount(const MMPath &path, uint32_t tolerance, uint64_t enough)
{
    uint64_t lines = 0, curves = 0, point = 0;
    for (uint32_t c = 0; c < path.commandCount; ++c) {
        const MMPathCommand &command = path.commands[c];
        const uint64_t stored = (uint64_t)command.runCount * mmPointsPerSegment(command.order);
        if (point + stored > path.pointCount || !mmIsPathOrder(command.order))
            break;
        if (command.order >= MM_PATH_QUADRATIC)
            curves += command.runCount;
        else
            lines += command.runCount;
        point += stored;
    }
    if (lines > enough || lines + curves * MM_FLATTEN_CURVE_ROOM <= enough)
        return lines + curves * MM_FLATTEN_CURVE_ROOM;
    return lines + flattenedCurvePoints(path, tolerance, enough - lines);
}

bool mmFillFits(uint64_t points)
{
    return fitsBlock(points * 2) && fitsBlock(mmScanLargestBlockWords(points));
}

uint64_t mmFlattenedPointCount(const MMPath &path, uint32_t tolerance)
{
    uint64_t lines = 0, point = 0;
    for (uint32_t c = 0; c < path.commandCount; ++c) {
        const MMPathCommand &command = path.commands[c];
        const uint64_t stored = (uint64_t)command.runCount * mmPointsPerSegment(command.order);
        if (point + stored > path.pointCount || !mmIsPathOrder(command.order))
            break;
        if (command.order < MM_PATH_QUADRATIC)
            lines += command.runCount;
        point += stored;
    }
    return lines + flattenedCurvePoints(path, tolerance, UINT64_MAX - 1);
}

bool mmStrokeOutlineFits(uint64_t points, uint64_t outline)
{
    return fitsBlock(points * 2) && fitsBlock(outline * 2) && fitsBlock(mmScanLargestBlockWords(outline));
}

bool mmStrokeFits(uint64_t points, uint8_t lineJoin)
{
    return mmStrokeOutlineFits(points, mmStrokeOutlinePoints(points, lineJoin));
}

namespace {

bool fills(const MMContext2D &c)
{
    return c.style.fillPaint.kind != MM_PAINT_NONE;
}

bool strokes(const MMContext2D &c)
{
    return c.style.strokePaint.kind != MM_PAINT_NONE && c.style.halfStrokeWidth > 0;
}

/* Whether points (flattened points at most, the drawn ones when flattened
 * says so) stroke within the blocks at most: first at their full room, then
 * with round joins of the stroke's width. */
bool strokeFitsAtMost(MMContext2D &c, uint64_t points, uint64_t flattened)
{
    const uint64_t enough = mmFillPointsLimit();
    if (points <= enough && mmStrokeFits(points, c.style.lineJoin))
        return true;
    return flattened <= enough && mmStrokeOutlineFits(flattened, c.strokeOutlinePointsAtMost(flattened));
}

} // namespace

MMDrawWork mmPathDrawWork(MMContext2D &c, const MMPath &path)
{
    const uint64_t enough = mmFillPointsLimit();
    const uint32_t tolerance = mmFlatnessTolerance(c.style.ctm);
    const uint64_t points = mmDrawnPointCount(path, tolerance, enough);
    MMDrawWork work{ points > enough ? enough : points, points > enough, true, true };
    if (fills(c))
        work.fillFits = points <= enough && mmFillFits(points);
    if (strokes(c) && !(points <= enough && mmStrokeFits(points, c.style.lineJoin)))
        work.strokeFits =
            strokeFitsAtMost(c, points, mmFlattenedPointCount(path, tolerance)) || c.pathStrokeFits(path);
    return work;
}

MMDrawWork mmPointsDrawWork(MMContext2D &c, const MMPoint2D *points, uint32_t count, bool closed)
{
    const uint64_t enough = mmFillPointsLimit();
    MMDrawWork work{ count > enough ? enough : count, count > enough, true, true };
    if (fills(c))
        work.fillFits = count <= enough && mmFillFits(count);
    if (strokes(c))
        work.strokeFits = strokeFitsAtMost(c, count, count) ||
                          (points && count <= enough &&
                           c.polylineStrokeFits(points, count, closed, c.style.dashArray && c.style.dashCount));
    return work;
}

uint64_t mmFillPointsLimit()
{
    /* The bounds grow with the points: halve down to the largest that fits,
     * once. */
    static const uint64_t limit = [] {
        uint64_t low = 0, high = MMStackContext::MaxBlockWords;
        while (low < high) {
            const uint64_t mid = (low + high + 1) / 2;
            if (mmFillFits(mid))
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }();
    return limit;
}

} // namespace Graphics2D
} // namespace TIRN
