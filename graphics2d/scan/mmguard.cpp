/* The guard clamp. Crossing points are computed in double precision: they
 * are rare (only polygons reaching beyond the box), and the product of two
 * 32-bit differences does not fit in 64-bit integers. A crossing's rounding
 * moves it along a line of the box, outside the painted pixels. */
#include "graphics2d/scan/mmguard.h"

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
 * a row on one side of the box. */
class ClampedWriter
{
public:
    ClampedWriter(MMPoint2D *out, const MMFixedRegion &box) : mOut(out), mBox(box) {}

    void add(const MMPoint2D &p)
    {
        if (mCount >= 2 && onOneSide(mOut[mCount - 2], mOut[mCount - 1], p, mBox))
            mOut[mCount - 1] = p;
        else
            mOut[mCount++] = p;
    }
    uint32_t count() const { return mCount; }

private:
    MMPoint2D *mOut;
    const MMFixedRegion &mBox;
    uint32_t mCount = 0;
};

/* Adds the clamped crossings of the edge a -> b in the order of the walk. */
void addCrossings(const MMPoint2D &a, const MMPoint2D &b, const MMFixedRegion &box, ClampedWriter &out)
{
    double at[kBoxLines];
    int n = 0;
    const double dx = (double)b.x - a.x;
    const double dy = (double)b.y - a.y;
    for (MMFixed line : { box.x1, box.x2 }) {
        if (strictlyBetween(line, a.x, b.x))
            at[n++] = ((double)line - a.x) / dx;
    }
    for (MMFixed line : { box.y1, box.y2 }) {
        if (strictlyBetween(line, a.y, b.y))
            at[n++] = ((double)line - a.y) / dy;
    }
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && at[j] < at[j - 1]; --j) {
            const double t = at[j];
            at[j] = at[j - 1];
            at[j - 1] = t;
        }
    }
    for (int i = 0; i < n; ++i) {
        const MMPoint2D p{ roundToFixed(a.x + at[i] * dx), roundToFixed(a.y + at[i] * dy) };
        out.add(clampPoint(p, box));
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

uint32_t mmClampPolygon(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box, MMPoint2D *out)
{
    ClampedWriter writer(out, box);
    for (uint32_t i = 0; i < count; ++i) {
        const MMPoint2D &a = points[i];
        const MMPoint2D &b = points[i + 1 < count ? i + 1 : 0];
        addCrossings(a, b, box, writer);
        writer.add(clampPoint(b, box));
    }
    return writer.count();
}

} // namespace Graphics2D
} // namespace TIRN
