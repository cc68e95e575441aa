/* Curves and shapes of the graphics context: the drawing flattener bound to
 * the current matrix, circular arcs, and rectangles with elliptical corners
 * (circles and ellipses among them).
 *
 * Arcs are cut into cubic pieces of equal angle, at most about 32 degrees
 * each, with the standard control points of a circular arc: for a piece of
 * 2 x half centred on the x axis, (X, Y) and (X, -Y) with
 * X = r (4 - cos half) / 3 and Y = r (1 - cos half)(cos half - 3) / (3 sin half).
 * Elliptical rectangles scale a constant half circle of four such cubics.
 * Every flattening call is given the room left in its block. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/path/mmflatten.h"
#include "graphics2d/math/mmtrig.h"

namespace TIRN {
namespace Graphics2D {

namespace {

/* A unit half circle from 0 to 180 degrees as four cubics of 45 degrees,
 * raw 16.16. */
const MMPoint2D kUnitHalfCircle[16] = {
    { 65530, 0 },       { 65609, 17184 },   { 58542, 34242 },   { 46336, 46336 },
    { 46336, 46336 },   { 34242, 58542 },   { 17184, 65609 },   { 0, 65530 },
    { 0, 65530 },       { -17184, 65609 },  { -34242, 58542 },  { -46336, 46336 },
    { -46336, 46336 },  { -58542, 34242 },  { -65609, 17184 },  { -65526, 0 },
};

/* Arc pieces: one up to 32 degrees, else one per whole 32 degrees. */
const MMFixed kArcPieceAngle = 0x200000;
const int kArcPieceShift = 21;

/* Points of the block of drawCircularArc (2048 words) and of
 * drawEllipticalRect (8192 words). */
const uint32_t kArcBlockPoints = 1024;
const uint32_t kEllipticalRectPoints = 4096;

MMFixed wrapAngle(MMFixed angle)
{
    while (angle < 0)
        angle += MM_DEG_360;
    while (angle >= MM_DEG_360)
        angle -= MM_DEG_360;
    return angle;
}

inline MMPoint2D offset(const MMPoint2D &p, MMFixed dx, MMFixed dy)
{
    return MMPoint2D{ fixAdd(p.x, dx), fixAdd(p.y, dy) };
}

/* One cubic flattened into out at the given tolerance, at most room points,
 * stride slots apart; answers the slots used (stride x points written). */
int32_t flattenedSlots(MMPoint2D *out, int32_t stride, uint32_t room, const MMPoint2D cubic[4], uint32_t tolerance)
{
    return stride * (int32_t)mmFlattenCubic(out, stride, room, cubic, tolerance);
}

/* p rotated by the angle whose cosine and sine are given. */
inline MMPoint2D rotated(const MMPoint2D &p, MMFixed cosine, MMFixed sine)
{
    return MMPoint2D{ fixSub(fixMul(p.x, cosine), fixMul(p.y, sine)), fixAdd(fixMul(p.x, sine), fixMul(p.y, cosine)) };
}

/* Writes to a block of points, counting the room left. */
class OutlineWriter
{
public:
    OutlineWriter(MMPoint2D *block, uint32_t room) : mBlock(block), mRoom(room) {}

    void point(const MMPoint2D &p)
    {
        if (mCount < mRoom)
            mBlock[mCount++] = p;
    }
    /* Room for a curve, keeping `reserve` points for what must follow. */
    uint32_t roomKeeping(uint32_t reserve) const { return mRoom - mCount > reserve ? mRoom - mCount - reserve : 1; }
    MMPoint2D *end() { return mBlock + mCount; }
    void wrote(uint32_t n) { mCount += n; }
    uint32_t count() const { return mCount; }
    bool full() const { return mCount >= mRoom; }

private:
    MMPoint2D *mBlock;
    uint32_t mRoom;
    uint32_t mCount = 0;
};

} // namespace

int32_t MMContext2D::getBezierPts(MMPoint2D *out, uint32_t room, const MMPoint2D &p0, const MMPoint2D &p1,
                                  const MMPoint2D &p2, const MMPoint2D &p3)
{
    const MMPoint2D cubic[4] = { p0, p1, p2, p3 };
    return flattenedSlots(out, pointStride, room, cubic, mmFlatnessTolerance(style.ctm));
}

int32_t MMContext2D::getCircularArcPts(MMPoint2D *out, uint32_t room, const MMPoint2D &startVector,
                                       const MMPoint2D &endVector, const MMPoint2D &centre, MMFixed radius,
                                       bool reverse)
{
    const MMFixed a1 = fixATan(startVector.x, startVector.y);
    const MMFixed a2 = fixATan(endVector.x, endVector.y);
    MMFixed sweep = a2 - a1;
    if (sweep < 0)
        sweep += MM_DEG_360;
    if (reverse)
        sweep = MM_DEG_360 - sweep;
    const int pieces = sweep <= kArcPieceAngle ? 1 : sweep >> kArcPieceShift;
    const MMFixed half = sweep / (2 * pieces);
    const MMFixed sn = fixSin(half);
    const MMFixed cs = fixCos(half);
    const MMFixed x = fixMul(radius, 0x40000 - cs) / 3;
    const MMFixed y = fixAdd(fixMulDiv(radius, 4 * cs - 0x40000, 3 * sn), fixMul(radius, sn / 3));
    /* Local control points of a piece centred on the x axis; a reversed arc
     * runs the piece the other way. */
    const MMPoint2D first = reverse ? MMPoint2D{ x, fixNeg(y) } : MMPoint2D{ x, y };
    const MMPoint2D second = reverse ? MMPoint2D{ x, y } : MMPoint2D{ x, fixNeg(y) };
    const MMFixed step = reverse ? -half : half;

    /* The matrix is the same for every piece: its tolerance is taken once
     * per arc (a stroke's round joins are arcs of a few pieces each). */
    const uint32_t tolerance = mmFlatnessTolerance(style.ctm);
    MMPoint2D start = offset(centre, startVector.x, startVector.y);
    MMFixed angle = a1;
    int32_t slots = 0;
    uint32_t used = 0;
    for (int piece = 0; piece < pieces && used < room; ++piece) {
        const MMFixed mid = wrapAngle(angle + step);
        const MMFixed cm = fixCos(mid);
        const MMFixed sm = fixSin(mid);
        const MMPoint2D c1 = rotated(first, cm, sm);
        const MMPoint2D c2 = rotated(second, cm, sm);
        const MMFixed endAngle = wrapAngle(angle + 2 * step);
        const MMPoint2D end{ fixAdd(centre.x, fixMul(radius, fixCos(endAngle))),
                             fixAdd(centre.y, fixMul(radius, fixSin(endAngle))) };
        /* Each later piece keeps room for at least its end point. */
        const uint32_t left = room - used;
        const uint32_t later = (uint32_t)(pieces - piece - 1);
        const uint32_t pieceRoom = left > later ? left - later : 1;
        const MMPoint2D cubic[4] = { start, offset(c1, centre.x, centre.y), offset(c2, centre.x, centre.y), end };
        const int32_t n = flattenedSlots(out + slots, pointStride, pieceRoom, cubic, tolerance);
        slots += n;
        used += (uint32_t)(n < 0 ? -n : n);
        start = end;
        angle = endAngle;
    }
    return slots;
}

void MMContext2D::drawCircularArc(const MMPoint2D &centre, MMFixed radius, MMFixed startAngle, MMFixed endAngle,
                                  bool pie, bool closed)
{
    MMPoint2D *block = static_cast<MMPoint2D *>(stack.Alloc(kArcBlockPoints * 2));
    if (!block) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    const int32_t stride = pointStride;
    pointStride = 1;
    const MMPoint2D startVector{ fixMul(radius, fixCos(startAngle)), fixMul(radius, fixSin(startAngle)) };
    const MMPoint2D endVector{ fixMul(radius, fixCos(endAngle)), fixMul(radius, fixSin(endAngle)) };
    block[0] = offset(centre, startVector.x, startVector.y);
    /* Room for the arc between the start point and the centre. */
    const int32_t arc = getCircularArcPts(block + 1, kArcBlockPoints - 2, startVector, endVector, centre, radius, false);
    pointStride = stride;
    block[1 + arc] = centre;
    const uint32_t count = (uint32_t)arc + 2;
    block = static_cast<MMPoint2D *>(stack.ReAlloc(block, count * 2));
    if (style.fillPaint.kind != MM_PAINT_NONE)
        fillUserPoints(block, pie ? count : count - 1);
    /* The stroke follows the arc, closed back through the centre for a pie
     * or along the chord, or open. */
    strokePoints(block, pie ? count : count - 1, closed);
    stack.DeAlloc(block);
    settleScratch();
}

int32_t MMContext2D::getEllipticalRectPts(MMPoint2D *out, uint32_t room, MMFixed cx, MMFixed cy,
                                          MMFixed halfWidth, MMFixed halfHeight, MMFixed rx, MMFixed ry)
{
    /* The four quarters: the half circle scaled by the radii, its first
     * quarter moved to the lower right corner and its second to the lower
     * left; the upper half is their reflection through the centre. */
    const MMFixed dx = fixSub(halfWidth, rx);
    const MMFixed dy = fixSub(halfHeight, ry);
    MMPoint2D outline[32];
    for (int i = 0; i < 16; ++i) {
        const MMPoint2D scaled{ fixMul(kUnitHalfCircle[i].x, rx), fixMul(kUnitHalfCircle[i].y, ry) };
        outline[i] = offset(scaled, i < 8 ? fixAdd(cx, dx) : fixSub(cx, dx), fixAdd(cy, dy));
        outline[16 + i] = MMPoint2D{ fixSub(fixAdd(cx, cx), outline[i].x), fixSub(fixAdd(cy, cy), outline[i].y) };
    }
    const int32_t stride = pointStride;
    pointStride = 1;
    OutlineWriter writer(out, room);
    const bool straight[4] = { dy > 0, dx != 0, dy != 0, dx != 0 };
    for (int quarter = 0; quarter < 4; ++quarter) {
        const MMPoint2D *q = outline + 8 * quarter;
        if (straight[quarter])
            writer.point(q[0]);
        for (int cubic = 0; cubic < 2 && !writer.full(); ++cubic) {
            /* Keep room for the curve ends and corners still to come. */
            const uint32_t curvesAfter = (uint32_t)(7 - (2 * quarter + cubic));
            const uint32_t cornersAfter = (uint32_t)(3 - quarter);
            const MMPoint2D *c = q + 4 * cubic;
            writer.wrote((uint32_t)getBezierPts(writer.end(), writer.roomKeeping(curvesAfter + cornersAfter), c[0],
                                                c[1], c[2], c[3]));
        }
    }
    pointStride = stride;
    return (int32_t)writer.count();
}

void MMContext2D::drawEllipticalRect(MMFixed cx, MMFixed cy, MMFixed halfWidth, MMFixed halfHeight, MMFixed rx,
                                     MMFixed ry)
{
    MMPoint2D *block = static_cast<MMPoint2D *>(stack.Alloc(kEllipticalRectPoints * 2));
    if (!block) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    const uint8_t join = style.lineJoin;
    style.lineJoin = MM_JOIN_BEVEL;
    const uint32_t count =
        (uint32_t)getEllipticalRectPts(block, kEllipticalRectPoints, cx, cy, halfWidth, halfHeight, rx, ry);
    block = static_cast<MMPoint2D *>(stack.ReAlloc(block, count * 2));
    if (style.fillPaint.kind != MM_PAINT_NONE)
        fillUserPoints(block, count);
    strokePoints(block, count, true);
    style.lineJoin = join;
    stack.DeAlloc(block);
    settleScratch();
}

} // namespace Graphics2D
} // namespace TIRN
