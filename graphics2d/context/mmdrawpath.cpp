/* MMContext2D::drawPath: a path to point runs to a filled polygon.
 *
 * In:  an MMPath in user space and the context's style.
 * Out: the path filled into the target (or, in bounds mode, bbox widened by
 *      its user-space points).
 *
 * Commands of order 1 or less become runs of the path's own points; each
 * quadratic segment is raised to a cubic and each cubic flattened with the
 * matrix's tolerance into one growing block of flattened points, every curve
 * with room for MM_FLATTEN_CURVE_ROOM points. All runs are transformed by the
 * ctm into one array and filled as one polygon: since every subpath is closed
 * and MMPath::End adds the closes back to the earlier subpaths' starts, the
 * bridges between subpaths cancel. Every block comes from the context's stack
 * and all are taken before anything is painted, so a failure sets
 * MM_ERROR_NO_MEMORY and leaves the target as it was. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/path/mmflatten.h"
#include "graphics2d/path/mmkeptoutline.h"

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

/* Points per call of MMMatrix2D::transform, whose count is 16-bit. */
const uint32_t kTransformChunk = 0xFFFF;

/* A run of the flattened path: count points from first on, in the path's own
 * points or in the block of flattened curves. 32-bit fields only, as stack
 * blocks are aligned to 4 bytes. */
struct PointRun {
    uint32_t first;
    uint32_t count;
    uint32_t inPath;
    int32_t order; /* of the command the run comes from */
};

uint32_t wordsFor(uint64_t points)
{
    const uint64_t words = points * (sizeof(MMPoint2D) / sizeof(uint32_t));
    return words > MMStackContext::MaxBlockWords ? 0 : (uint32_t)words;
}

} // namespace

/* The runs of one path, in blocks of the context's stack that it gives back
 * (in reverse order) when it goes. */
class FlattenedPath
{
public:
    FlattenedPath(MMStackContext &stack, const MMPath &path, uint32_t tolerance)
        : mStack(stack), mPath(path), mTolerance(tolerance)
    {
    }
    ~FlattenedPath()
    {
        mStack.DeAlloc(mCurves);
        mStack.DeAlloc(mRuns);
    }
    FlattenedPath(const FlattenedPath &) = delete;
    FlattenedPath &operator=(const FlattenedPath &) = delete;

    /* False when memory ran out. */
    bool build();

    uint32_t runCount() const { return mRunCount; }
    uint64_t pointCount() const { return mPointCount; }
    uint32_t runLength(uint32_t run) const { return mRuns[run].count; }
    int32_t runOrder(uint32_t run) const { return mRuns[run].order; }
    const MMPoint2D *runPoints(uint32_t run) const
    {
        const PointRun &r = mRuns[run];
        return (r.inPath ? mPath.points : mCurves) + r.first;
    }

private:
    uint64_t usableCommands(uint64_t *runs) const;
    bool addCurve(const MMPoint2D cubic[4]);
    void addRun(uint32_t first, uint32_t count, bool inPath, int32_t order);

    MMStackContext &mStack;
    const MMPath &mPath;
    const uint32_t mTolerance;
    PointRun *mRuns = nullptr;
    uint32_t mRunCount = 0;
    MMPoint2D *mCurves = nullptr;
    uint32_t mCurvePoints = 0;
    uint64_t mCurveRoom = 0; /* points the block holds */
    uint64_t mPointCount = 0;
};

/* The commands whose points the path really stores (a path whose counts
 * promise more is cut there), and the runs they make. */
uint64_t FlattenedPath::usableCommands(uint64_t *runs) const
{
    uint64_t point = 0;
    *runs = 0;
    uint32_t c = 0;
    for (; c < mPath.commandCount; ++c) {
        const MMPathCommand &command = mPath.commands[c];
        point += (uint64_t)command.runCount * mmPointsPerSegment(command.order);
        if (point > mPath.pointCount || !mmIsPathOrder(command.order))
            break;
        *runs += command.order >= MM_PATH_QUADRATIC ? command.runCount : 1;
    }
    return c;
}

void FlattenedPath::addRun(uint32_t first, uint32_t count, bool inPath, int32_t order)
{
    mRuns[mRunCount++] = PointRun{ first, count, inPath ? 1u : 0u, order };
    mPointCount += count;
}

/* The block grows by half again at least, so that a path of many curves
 * moves its points a bounded number of times. */
bool FlattenedPath::addCurve(const MMPoint2D cubic[4])
{
    const uint64_t needed = (uint64_t)mCurvePoints + MM_FLATTEN_CURVE_ROOM;
    if (needed > mCurveRoom) {
        const uint64_t room = std::max(needed, mCurveRoom + mCurveRoom / 2);
        const uint32_t words = wordsFor(room) ? wordsFor(room) : wordsFor(needed);
        void *grown = words ? mStack.ReAlloc(mCurves, words) : nullptr;
        if (!grown)
            return false;
        mCurves = static_cast<MMPoint2D *>(grown);
        mCurveRoom = words / (sizeof(MMPoint2D) / sizeof(uint32_t));
    }
    const uint32_t written = mmFlattenCubic(mCurves + mCurvePoints, 1, MM_FLATTEN_CURVE_ROOM, cubic, mTolerance);
    addRun(mCurvePoints, written, false, MM_PATH_CUBIC);
    mCurvePoints += written;
    return true;
}

bool FlattenedPath::build()
{
    uint64_t runs = 0;
    const uint64_t commands = usableCommands(&runs);
    if (runs == 0)
        return true;
    const uint64_t runWords = runs * (sizeof(PointRun) / sizeof(uint32_t));
    if (runWords > MMStackContext::MaxBlockWords)
        return false;
    mRuns = static_cast<PointRun *>(mStack.Alloc((uint32_t)runWords));
    if (!mRuns)
        return false;
    const MMPoint2D *points = mPath.points;
    uint32_t point = 0;
    for (uint32_t c = 0; c < commands; ++c) {
        const MMPathCommand &command = mPath.commands[c];
        if (command.order <= MM_PATH_LINE) {
            addRun(point, command.runCount, true, command.order);
            point += command.runCount;
            continue;
        }
        for (uint32_t s = 0; s < command.runCount; ++s) {
            /* A curve starts at the point before it (itself, at the very
             * start of a path without a move). */
            const MMPoint2D &start = points[point ? point - 1 : 0];
            MMPoint2D cubic[4];
            if (command.order == MM_PATH_QUADRATIC) {
                mmRaiseQuadratic(start, points[point], points[point + 1], cubic);
            } else {
                cubic[0] = start;
                cubic[1] = points[point];
                cubic[2] = points[point + 1];
                cubic[3] = points[point + 2];
            }
            if (!addCurve(cubic))
                return false;
            point += (uint32_t)command.order;
        }
    }
    if (mCurves)
        mCurves = static_cast<MMPoint2D *>(mStack.ReAlloc(mCurves, wordsFor(mCurvePoints ? mCurvePoints : 1)));
    return true;
}

/* Transforms count user points by the ctm into a block from the stack and
 * fills them with the fill paint. */
void MMContext2D::fillUserPoints(const MMPoint2D *points, uint32_t count)
{
    const uint32_t words = wordsFor(count);
    MMPoint2D *device = words ? static_cast<MMPoint2D *>(stack.Alloc(words)) : nullptr;
    if (!device) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    for (uint32_t done = 0; done < count; done += kTransformChunk) {
        const uint32_t n = count - done < kTransformChunk ? count - done : kTransformChunk;
        style.ctm.transform(points + done, device + done, (uint16_t)n);
    }
    fillOutline(device, count, false);
    stack.DeAlloc(device);
}

void MMContext2D::drawPath(const MMPath *path)
{
    if (!path || path->commandCount == 0 || !path->commands || !path->points)
        return;
    drawFlattenedPath(*path);
    settleScratch();
}

/* Whether this drawing of path is a plain fill whose device outline the path
 * may keep: a fill without a stroke, painted (not measured, not recorded,
 * not a glyph's bitmap, whose drawing moves the points). */
bool MMContext2D::fillsKeepableOutline(const MMPath &path) const
{
    return path.keepsOutline && !(style.drawFlags & MM_DRAW_BOUNDS) && !outlineRecorder &&
           style.strokePaint.kind == MM_PAINT_NONE && style.fillPaint.kind != MM_PAINT_NONE &&
           style.fillPaint.kind != MM_PAINT_GLYPH_MAP;
}

void MMContext2D::drawFlattenedPath(const MMPath &path)
{
    const uint32_t tolerance = mmFlatnessTolerance(style.ctm);
    const bool keepable = fillsKeepableOutline(path);
    uint32_t keptCount = 0;
    const MMPoint2D *kept = keepable ? mmKeptOutline(path, style.ctm, tolerance, &keptCount) : nullptr;
    if (kept) {
        if (!accumulateBBox)
            bbox = MMFixedRegion{ 0x7FFFFFFF, 0x7FFFFFFF, (MMFixed)0x80000001, (MMFixed)0x80000001 };
        fillOutline(kept, keptCount, false);
        return;
    }
    FlattenedPath flat(stack, path, tolerance);
    if (!flat.build()) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    if (!accumulateBBox)
        bbox = MMFixedRegion{ 0x7FFFFFFF, 0x7FFFFFFF, (MMFixed)0x80000001, (MMFixed)0x80000001 };
    if (style.drawFlags & MM_DRAW_BOUNDS) {
        const uint8_t accumulate = accumulateBBox;
        accumulateBBox = 1;
        for (uint32_t r = 0; r < flat.runCount(); ++r) {
            if (flat.runLength(r))
                includeInBBox(boxOf(flat.runPoints(r), flat.runLength(r), 0));
        }
        accumulateBBox = accumulate;
        return;
    }
    if (style.fillPaint.kind != MM_PAINT_NONE && flat.pointCount() > 0) {
        const uint32_t words = wordsFor(flat.pointCount());
        MMPoint2D *device = words ? static_cast<MMPoint2D *>(stack.Alloc(words)) : nullptr;
        if (!device) {
            errors |= MM_ERROR_NO_MEMORY;
            return;
        }
        uint32_t at = 0;
        for (uint32_t r = 0; r < flat.runCount(); ++r) {
            const MMPoint2D *points = flat.runPoints(r);
            const uint32_t length = flat.runLength(r);
            for (uint32_t done = 0; done < length; done += kTransformChunk) {
                const uint32_t n = length - done < kTransformChunk ? length - done : kTransformChunk;
                style.ctm.transform(points + done, device + at, (uint16_t)n);
                at += n;
            }
        }
        fillOutline(device, at, false);
        if (keepable)
            mmKeepOutline(path, style.ctm, tolerance, device, at);
        stack.DeAlloc(device);
    }
    if (style.strokePaint.kind != MM_PAINT_NONE && flat.pointCount() > 0)
        strokeFlattenedPath(flat);
}

namespace {

/* A subpath starts at a move (or the path's first run) and takes the runs of
 * lines and curves after it; it is closed when a close ends it, open when an
 * implicit close or a move does. The closes' own points are not stroked.
 * Each subpath's points are copied into group (room for all the path's
 * points) and handed to stroke (points, count, closed) while it answers
 * true; answers false when it stopped. */
template <typename Stroke>
bool eachSubpath(const FlattenedPath &flat, MMPoint2D *group, Stroke stroke)
{
    uint32_t r = 0;
    while (r < flat.runCount()) {
        if (flat.runOrder(r) < MM_PATH_MOVE) {
            ++r;
            continue;
        }
        uint32_t count = 0;
        do {
            std::copy(flat.runPoints(r), flat.runPoints(r) + flat.runLength(r), group + count);
            count += flat.runLength(r);
            ++r;
        } while (r < flat.runCount() && flat.runOrder(r) > MM_PATH_MOVE);
        const bool closed = r < flat.runCount() && flat.runOrder(r) == MM_PATH_CLOSE;
        if (!stroke(group, count, closed))
            return false;
    }
    return true;
}

} // namespace

void MMContext2D::strokeFlattenedPath(const FlattenedPath &flat)
{
    const uint32_t words = wordsFor(flat.pointCount());
    MMPoint2D *group = words ? static_cast<MMPoint2D *>(stack.Alloc(words)) : nullptr;
    if (!group) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    eachSubpath(flat, group, [this](MMPoint2D *points, uint32_t count, bool closed) {
        strokeGroup(points, count, closed);
        return true;
    });
    stack.DeAlloc(group);
}

bool MMContext2D::pathStrokeFits(const MMPath &path)
{
    if (path.commandCount == 0 || !path.commands || !path.points)
        return true;
    FlattenedPath flat(stack, path, mmFlatnessTolerance(style.ctm));
    if (!flat.build())
        return false;
    const uint32_t words = wordsFor(flat.pointCount());
    MMPoint2D *group = words ? static_cast<MMPoint2D *>(stack.Alloc(words)) : nullptr;
    if (!group)
        return flat.pointCount() == 0;
    const bool dashed = style.dashArray && style.dashCount;
    const bool fits = eachSubpath(flat, group, [this, dashed](MMPoint2D *points, uint32_t count, bool closed) {
        return polylineStrokeFits(points, count, closed, dashed);
    });
    stack.DeAlloc(group);
    return fits;
}

/* Strokes one subpath's points in place (they are a copy). */
void MMContext2D::strokeGroup(MMPoint2D *points, uint32_t count, bool closed)
{
    MMLinkPath run{ points, count };
    if (style.dashArray && style.dashCount)
        drawDashArray(&run, 1, closed);
    else
        drawPolyline(&run, 1, closed, 1);
}

} // namespace Graphics2D
} // namespace TIRN
