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

bool mmStrokeFits(uint64_t points, uint8_t lineJoin)
{
    const uint64_t outline = mmStrokeOutlinePoints(points, lineJoin);
    return fitsBlock(points * 2) && fitsBlock(outline * 2) && fitsBlock(mmScanLargestBlockWords(outline));
}

uint64_t mmFillPointsLimit()
{
    /* The bounds grow with the points: halve down to the largest that fits. */
    uint64_t low = 0, high = MMStackContext::MaxBlockWords;
    while (low < high) {
        const uint64_t mid = (low + high + 1) / 2;
        if (mmFillFits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace Graphics2D
} // namespace TIRN
