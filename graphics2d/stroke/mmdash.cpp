/* MMContext2D::drawDashArray: a polyline cut into dashes, each stroked with
 * drawPolyline and so given the style's caps and joins.
 *
 * In:  point runs taken together as one polyline (closed: one more segment
 *      back to the first point), the style's dash array and offset.
 * Out: the dashes stroked; with dashBoxMerge, bbox the union of their boxes.
 *
 * The array alternates on and off lengths from its first entry; an array of
 * odd length alternates its meaning from one pass to the next, so the
 * pattern repeats after twice its sum. The offset is first brought into one
 * period of the pattern (a negative one counts back from the end), so every
 * offset, however large, takes at most one walk along the array. An array
 * whose sum is not positive, or that holds a negative length, strokes the
 * polyline whole, as SVG says. However many dashes a pattern cuts, they
 * are walked one by one and never replaced by a solid stroke: a dash whose
 * outline misses the device clip costs its outline's arithmetic (its box
 * still counts, so element boxes are the same) and no painting. Only the
 * walk is bounded, at kMostDashes dashes, far more than any screen shows
 * apart: a fine pattern on a huge path stops there, the rest of the
 * polyline left undrawn and out of the box, rather than taking without
 * bound. */
#include "graphics2d/context/mmcontext.h"

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

const uint64_t kMostDashes = 1u << 18;

/* Where a dash walk stands: the entry, whether it is drawn, and the length
 * left of it. */
struct DashState {
    uint32_t index;
    bool on;
    int64_t left;
};

int64_t patternSum(const MMFixed *dashes, uint32_t count, bool *valid)
{
    int64_t sum = 0;
    *valid = true;
    for (uint32_t i = 0; i < count; ++i) {
        if (dashes[i] < 0)
            *valid = false;
        sum += dashes[i];
    }
    if (sum <= 0)
        *valid = false;
    return sum;
}

/* The dash state offset into the pattern, the offset first brought into
 * [0, period). Mend: a negative offset walked back from the array's end
 * with the on flag starting at (count - 1) & 1 gives an odd array the wrong
 * meaning for every second pass; bringing it into the period keeps the
 * phase that the same offset plus whole periods has. */
DashState startOfPattern(const MMFixed *dashes, uint32_t count, int64_t period, MMFixed offset)
{
    int64_t rest = offset % period;
    if (rest < 0)
        rest += period;
    DashState state{ 0, true, 0 };
    while (rest >= dashes[state.index]) {
        rest -= dashes[state.index];
        state.index = (state.index + 1) % count;
        state.on = !state.on;
    }
    state.left = dashes[state.index] - rest;
    return state;
}

inline void includeBox(MMFixedRegion *into, const MMFixedRegion &box)
{
    into->x1 = std::min(into->x1, box.x1);
    into->y1 = std::min(into->y1, box.y1);
    into->x2 = std::max(into->x2, box.x2);
    into->y2 = std::max(into->y2, box.y2);
}

} // namespace

void MMContext2D::drawDashArray(MMLinkPath *runs, uint32_t runCount, bool closed)
{
    if (!runs || runCount == 0)
        return;
    uint64_t total = 0;
    for (uint32_t r = 0; r < runCount; ++r) {
        if (runs[r].points)
            total += runs[r].pointCount;
    }
    bool valid = style.dashArray && style.dashCount > 0;
    const int64_t sum = valid ? patternSum(style.dashArray, style.dashCount, &valid) : 0;
    const int64_t period = (style.dashCount & 1) ? 2 * sum : sum;
    if (!valid) {
        drawPolyline(runs, runCount, closed, 1);
        return;
    }
    if (total < 2)
        return;
    const MMPoint2D *firstPoint = nullptr;
    for (uint32_t r = 0; r < runCount && !firstPoint; ++r) {
        if (runs[r].points && runs[r].pointCount > 0)
            firstPoint = runs[r].points;
    }
    /* Every point of the polyline and the two ends of a dash at most. */
    const uint64_t words = (total + 3) * 2;
    MMPoint2D *dash = words <= MMStackContext::MaxBlockWords ? static_cast<MMPoint2D *>(stack.Alloc((uint32_t)words))
                                                             : nullptr;
    if (!dash) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    MMFixedRegion merged{ INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
    DashState state = startOfPattern(style.dashArray, style.dashCount, period, style.dashOffset);
    uint32_t gathered = 0;
    const MMPoint2D *from = nullptr;
    const uint32_t segments = (uint32_t)total - 1 + (closed ? 1 : 0);
    uint32_t run = 0, index = 0;
    /* The points in order, the first again at the end of a closed one. */
    auto nextPoint = [&]() -> const MMPoint2D * {
        while (run < runCount && (!runs[run].points || index >= runs[run].pointCount)) {
            ++run;
            index = 0;
        }
        if (run < runCount)
            return &runs[run].points[index++];
        return firstPoint;
    };
    from = nextPoint();
    dash[gathered++] = *from;
    uint64_t dashes = 0;
    for (uint32_t s = 0; s < segments && dashes <= kMostDashes; ++s) {
        const MMPoint2D *to = nextPoint();
        MMPoint2D delta{ fixSub(to->x, from->x), fixSub(to->y, from->y) };
        const MMFixed norm = v2dNorm(&delta);
        const int64_t segment = (uint32_t)norm;
        if (segment == 0) {
            dash[gathered++] = *to;
            from = to;
            continue;
        }
        MMPoint2D direction = delta;
        v2dNormalize(&direction);
        int64_t rest = segment;
        while (state.left <= rest && ++dashes <= kMostDashes) {
            const int64_t back = rest - state.left;
            const MMPoint2D end{ fixSub(to->x, (MMFixed)((direction.x * back) >> 16)),
                                 fixSub(to->y, (MMFixed)((direction.y * back) >> 16)) };
            if (state.on) {
                dash[gathered++] = end;
                strokeDash(dash, gathered, style.dashBoxMerge ? &merged : nullptr);
            }
            dash[0] = end;
            gathered = 1;
            rest -= state.left;
            state.index = (state.index + 1) % style.dashCount;
            state.on = !state.on;
            state.left = style.dashArray[state.index];
        }
        state.left -= rest;
        dash[gathered++] = *to;
        from = to;
    }
    if (state.on && gathered > 1 && dashes <= kMostDashes)
        strokeDash(dash, gathered, style.dashBoxMerge ? &merged : nullptr);
    if (style.dashBoxMerge && merged.x1 <= merged.x2)
        bbox = merged;
    stack.DeAlloc(dash);
}

/* Strokes one dash (its points are the dash walk's scratch, which the
 * stroker may transform in place). */
void MMContext2D::strokeDash(MMPoint2D *points, uint32_t count, MMFixedRegion *merged)
{
    MMLinkPath run{ points, count };
    if (!merged) {
        drawPolyline(&run, 1, false, 1);
        return;
    }
    bbox = MMFixedRegion{ INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
    drawPolyline(&run, 1, false, 1);
    if (bbox.x1 <= bbox.x2)
        includeBox(merged, bbox);
}

/* Strokes count points as one polyline, dashed when the style has a dash
 * array, from a copy: the stroker may transform the points in place. */
void MMContext2D::strokePoints(const MMPoint2D *points, uint32_t count, bool closed)
{
    if (style.strokePaint.kind == MM_PAINT_NONE || count == 0 || !points)
        return;
    const uint64_t words = (uint64_t)count * 2;
    MMPoint2D *copy = words <= MMStackContext::MaxBlockWords ? static_cast<MMPoint2D *>(stack.Alloc((uint32_t)words))
                                                             : nullptr;
    if (!copy) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    std::copy(points, points + count, copy);
    MMLinkPath run{ copy, count };
    if (style.dashArray && style.dashCount)
        drawDashArray(&run, 1, closed);
    else
        drawPolyline(&run, 1, closed, 1);
    stack.DeAlloc(copy);
}

} // namespace Graphics2D
} // namespace TIRN
