#include "svg/namespaces/svgext/animation/keytimes.h"

#include "graphics2d/memory/mmalloc.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;

namespace {

using Graphics2D::MM_FIX_ONE;

/* Given fractions fit when there is one per value, the first is 0, the last
 * 1 (any last one for discrete timing), and they never go back or leave
 * 0..1: a list that goes back would make segments of negative length. */
bool givenKeyTimesFit(const XML::XMLNumberList *keyTimes, uint32_t n, uint32_t mode)
{
    if (keyTimes->count != n || keyTimes->numbers[0] != 0)
        return false;
    if (mode != CALC_DISCRETE && keyTimes->numbers[n - 1] != MM_FIX_ONE)
        return false;
    for (uint32_t i = 1; i < n; ++i) {
        MMFixed t = keyTimes->numbers[i];
        if (t < keyTimes->numbers[i - 1] || t > MM_FIX_ONE)
            return false;
    }
    return true;
}

/* fraction (16.16, 0..1) of duration ms, without leaving 32 bits. */
uint32_t fractionOf(MMFixed fraction, uint32_t duration)
{
    return (uint32_t)(((uint64_t)(uint32_t)fraction * duration) >> 16);
}

/* The halfway point of two 16.16 coordinates, rounded toward zero. */
MMFixed half(MMFixed a, MMFixed b)
{
    return (MMFixed)(((int64_t)a + b) / 2);
}

struct Point {
    MMFixed x, y;
};

Point midpoint(Point a, Point b)
{
    return {half(a.x, b.x), half(a.y, b.y)};
}

} // namespace

int KeyTimeline::initKeyTimes(uint32_t mode, uint32_t n, uint32_t simpleDuration,
                              const XML::XMLNumberList *keyTimes, const XML::XMLNumberList *keySplines,
                              const uint32_t *cumulative)
{
    release();
    calcMode = mode;
    valueCount = n;
    splines = nullptr;
    currentSegment = 1;
    if (n < 2)
        return KEYTIMES_OK;
    if (mode == CALC_SPLINE) {
        if (!keySplines || keySplines->count == 0 || keySplines->count != 4 * (n - 1))
            return KEYTIMES_INVALID;
        splines = keySplines;
    }
    if (mode == CALC_PACED)
        keyTimes = nullptr;
    if (keyTimes && !givenKeyTimesFit(keyTimes, n, mode))
        return KEYTIMES_INVALID;
    if (mode == CALC_PACED && (!cumulative || cumulative[n - 1] == 0))
        return KEYTIMES_INVALID;

    times = (uint32_t *)Graphics2D::mmAlloc(n * sizeof(uint32_t));
    if (!times)
        return KEYTIMES_NO_MEMORY;
    if (keyTimes) {
        for (uint32_t i = 0; i < n; ++i)
            times[i] = fractionOf(keyTimes->numbers[i], simpleDuration);
    } else if (mode == CALC_PACED) {
        for (uint32_t i = 0; i + 1 < n; ++i)
            times[i] = Graphics2D::ufixMulDiv(simpleDuration, cumulative[i], cumulative[n - 1]);
        times[n - 1] = simpleDuration;
    } else {
        uint32_t step = simpleDuration / (mode == CALC_DISCRETE ? n : n - 1);
        for (uint32_t i = 0; i < n; ++i)
            times[i] = i * step;
    }
    return KEYTIMES_OK;
}

uint32_t KeyTimeline::getCurrentSegment(uint32_t elapsed, MMFixed *fraction)
{
    *fraction = 0;
    uint32_t i = 0;
    if (times)
        while (i < valueCount && times[i] <= elapsed)
            ++i;
    currentSegment = i;
    if (calcMode == CALC_DISCRETE || i < 1 || i >= valueCount)
        return i;
    /* Both differences fit: key times are non-decreasing and elapsed lies
     * between the two. */
    uint32_t into = elapsed - times[i - 1];
    uint32_t length = times[i] - times[i - 1];
    MMFixed f = length ? (MMFixed)(((uint64_t)into << 16) / length) : MM_FIX_ONE;
    if (f > MM_FIX_ONE)
        f = MM_FIX_ONE;
    if (calcMode == CALC_SPLINE && splines) {
        const MMFixed *s = splines->numbers + 4 * (i - 1);
        f = getSplinePosition(s[0], s[1], s[2], s[3], f);
        if (f < 0)
            f = 0;
        if (f > MM_FIX_ONE)
            f = MM_FIX_ONE;
    }
    *fraction = f;
    return i;
}

void KeyTimeline::release()
{
    Graphics2D::mmFree(times);
    times = nullptr;
}

MMFixed KeyTimeline::getSplinePosition(MMFixed x1, MMFixed y1, MMFixed x2, MMFixed y2, MMFixed x)
{
    Point p0 = {0, 0}, p1 = {x1, y1}, p2 = {x2, y2}, p3 = {MM_FIX_ONE, MM_FIX_ONE};
    Point split = p0;
    for (int halving = 0; halving < 17; ++halving) {
        Point p01 = midpoint(p0, p1), p12 = midpoint(p1, p2), p23 = midpoint(p2, p3);
        Point p012 = midpoint(p01, p12), p123 = midpoint(p12, p23);
        split = midpoint(p012, p123);
        if (x < split.x) {
            p1 = p01;
            p2 = p012;
            p3 = split;
        } else {
            p0 = split;
            p1 = p123;
            p2 = p23;
        }
    }
    return split.y;
}

} // namespace MMS
} // namespace TIRN
