/* The guard clamp. Crossing points are computed in double precision: they
 * are rare (only polygons reaching beyond the box), and the product of two
 * 32-bit differences does not fit in 64-bit integers. A crossing's rounding
 * moves it along a line of the box, outside the painted pixels. */
#include "graphics2d/scan/mmguard.h"

#include <algorithm>
#include <initializer_list>
#include <math.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const int kBoxLines = 4;

inline bool strictlyBetween(MMFixed line, MMFixed a, MMFixed b)
{
    return (a < line && line < b) || (b < line && line < a);
}

inline MMFixed clampTo(MMFixed v, MMFixed low, MMFixed high)
{
    return v < low ? low : (v > high ? high : v);
}

inline MMPoint2D clampPoint(const MMPoint2D &p, const MMFixedRegion &box)
{
    return MMPoint2D{ clampTo(p.x, box.x1, box.x2), clampTo(p.y, box.y1, box.y2) };
}

int crossingCount(const MMPoint2D &a, const MMPoint2D &b, const MMFixedRegion &box)
{
    return strictlyBetween(box.x1, a.x, b.x) + strictlyBetween(box.x2, a.x, b.x) + strictlyBetween(box.y1, a.y, b.y) +
           strictlyBetween(box.y2, a.y, b.y);
}

inline MMFixed roundToFixed(double v)
{
    const double r = floor(v + 0.5);
    return r <= INT32_MIN ? INT32_MIN : (r >= INT32_MAX ? INT32_MAX : (MMFixed)r);
}

/* True when the three points lie on one side of the box. */
bool onOneSide(const MMPoint2D &a, const MMPoint2D &b, const MMPoint2D &c, const MMFixedRegion &box)
{
    for (MMFixed side : { box.x1, box.x2 }) {
        if (a.x == side && b.x == side && c.x == side)
            return true;
    }
    for (MMFixed side : { box.y1, box.y2 }) {
        if (a.y == side && b.y == side && c.y == side)
            return true;
    }
    return false;
}

/* Collects the projected polygon, dropping the middle one of three points in
 * a row on one side of the box, and with lines the input edge whose line
 * each edge keeps. add names the line of the edge arriving at the point. */
class ClampedWriter
{
public:
    ClampedWriter(MMPoint2D *out, uint32_t *lines, const MMFixedRegion &box) : mOut(out), mLines(lines), mBox(box)
    {
    }

    void add(const MMPoint2D &p, uint32_t arrivingLine)
    {
        if (mCount >= 2 && onOneSide(mOut[mCount - 2], mOut[mCount - 1], p, mBox)) {
            mOut[mCount - 1] = p;
            setArriving(mCount - 1, MM_GUARD_NO_LINE); /* along the side */
        } else {
            setArriving(mCount, arrivingLine);
            mOut[mCount++] = p;
        }
    }

    /* The count of points; the edge closing the polygon gets its line. */
    uint32_t finish()
    {
        if (mLines && mCount > 0)
            mLines[mCount - 1] = mFirstArriving;
        return mCount;
    }

private:
    void setArriving(uint32_t index, uint32_t line)
    {
        if (!mLines)
            return;
        if (index == 0)
            mFirstArriving = line;
        else
            mLines[index - 1] = line;
    }

    MMPoint2D *mOut;
    uint32_t *mLines;
    const MMFixedRegion &mBox;
    uint32_t mCount = 0;
    uint32_t mFirstArriving = MM_GUARD_NO_LINE;
};

/* Whether the piece of a -> b between places from and to lies inside the box
 * (else it is projected onto a side): its middle decides, as a piece lies
 * wholly on one side of every line. */
bool pieceInside(const MMPoint2D &a, double dx, double dy, double from, double to, const MMFixedRegion &box)
{
    const double middle = (from + to) / 2;
    const double x = a.x + middle * dx;
    const double y = a.y + middle * dy;
    return x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
}

/* Adds the clamped crossings of the edge a -> b, the input edge of the given
 * index, in the order of the walk, then b. A piece of a cut edge that lies
 * inside the box keeps the edge's line, whichever lines of the box cut it;
 * the converter checks how far that line leaves the box's columns. */
void addEdge(const MMPoint2D &a, const MMPoint2D &b, uint32_t index, const MMFixedRegion &box, ClampedWriter &out)
{
    double cuts[kBoxLines];
    int n = 0;
    const double dx = (double)b.x - a.x;
    const double dy = (double)b.y - a.y;
    for (MMFixed line : { box.x1, box.x2 }) {
        if (strictlyBetween(line, a.x, b.x))
            cuts[n++] = ((double)line - a.x) / dx;
    }
    for (MMFixed line : { box.y1, box.y2 }) {
        if (strictlyBetween(line, a.y, b.y))
            cuts[n++] = ((double)line - a.y) / dy;
    }
    std::sort(cuts, cuts + n);
    double from = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double to = i < n ? cuts[i] : 1.0;
        const bool ownLine = n > 0 && pieceInside(a, dx, dy, from, to, box);
        const uint32_t line = ownLine ? index : MM_GUARD_NO_LINE;
        if (i < n)
            out.add(clampPoint(MMPoint2D{ roundToFixed(a.x + to * dx), roundToFixed(a.y + to * dy) }, box), line);
        else
            out.add(clampPoint(b, box), line);
        from = to;
    }
}

} // namespace

MMFixedRegion mmGuardBox(const MMRegion &clip)
{
    /* Device pixel c covers c - 0.5 to c + 0.5; the box reaches one pixel
     * further on every side. */
    return MMFixedRegion{ ((MMFixed)clip.x1 - 1) * MM_FIX_ONE - MM_FIX_HALF,
                          ((MMFixed)clip.y1 - 1) * MM_FIX_ONE - MM_FIX_HALF,
                          ((MMFixed)clip.x2 + 1) * MM_FIX_ONE - MM_FIX_HALF,
                          ((MMFixed)clip.y2 + 1) * MM_FIX_ONE - MM_FIX_HALF };
}

bool mmPolygonInside(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box)
{
    for (uint32_t i = 0; i < count; ++i) {
        const MMPoint2D &p = points[i];
        if (p.x < box.x1 || p.x > box.x2 || p.y < box.y1 || p.y > box.y2)
            return false;
    }
    return true;
}

uint64_t mmClampedPointCount(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box)
{
    uint64_t total = count;
    for (uint32_t i = 0; i < count; ++i)
        total += crossingCount(points[i], points[i + 1 < count ? i + 1 : 0], box);
    return total;
}

uint32_t mmClampPolygon(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box, MMPoint2D *out,
                        uint32_t *lines)
{
    ClampedWriter writer(out, lines, box);
    for (uint32_t i = 0; i < count; ++i)
        addEdge(points[i], points[i + 1 < count ? i + 1 : 0], i, box, writer);
    return writer.finish();
}

} // namespace Graphics2D
} // namespace TIRN
