/* MMContext2D::drawPolyline: the outline of a stroked polyline, filled.
 *
 * In:  point runs taken together as one polyline, open or closed, and the
 *      style's half width hw, line join, miter limit and line cap.
 * Out: the outline filled with the stroke paint under the non-zero rule
 *      (whatever the style's fill rule), so that the outline's overlaps at
 *      joins leave no holes and a closed stroke stays a ring.
 *
 * The outline is one polygon built in one block from the stack, from its
 * middle outwards: the side offset by -n (n the segment's direction turned
 * a quarter towards y, times hw) grows upwards from the middle, the side
 * offset by +n grows downwards, so the finished outline is the second side
 * backwards followed by the first. Open polylines get a cap at either end
 * on the first side; closed ones become two closed contours (both sides
 * joined at the first vertex too) bridged at their first points, the bridge
 * cancelling itself.
 *
 * At a vertex the inner side is the one the path turns towards: +n when
 * it turns towards y (cross >= 0), -n otherwise; s is -1 or 1 so that the
 * inner side is offset by -s n and the outer by s n. The inner side gets the
 * point where its two offset lines meet within both segments
 * (v2dGetIntercept), or both offset points when they do not. The outer side
 * gets both offset points (bevel), an arc of radius hw about the vertex
 * (round), or the reflection of the inner meeting point through the vertex
 * (miter) unless that point lies hw x miterLimit or more behind the vertex,
 * when the join is bevelled. Every arc is given only the room left on its
 * side after what must still follow, so no input overruns the block.
 *
 * The block has room for the most the vertices could need (three points a
 * vertex, two caps' arcs and an arc's full room at every round join). When
 * that is more than a stack block holds (a long polyline with round joins),
 * the outline is first counted without being kept, each arc flattened as it
 * will be, and the block is sized to that: the joins of a flattened curve
 * turn little and take a point or two, not their full room. */
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/stroke/mmworkfits.h"

#include "graphics2d/math/mmtrig.h"
#include "graphics2d/path/mmflatten.h"
#include "graphics2d/scan/mmguard.h"
#include "graphics2d/scan/mmscan.h"

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

/* Points closer than this in both coordinates to the one before count as
 * the same point. */
const MMFixed kSamePoint = 15;
/* Points set aside for the caps of an open polyline and for each round
 * join, per side. */
const uint32_t kCapRoom = 250;
const uint32_t kRoundJoinRoom = 125;
/* Points per call of MMMatrix2D::transform, whose count is 16-bit. */
const uint32_t kTransformChunk = 0xFFFF;

inline bool samePoint(const MMPoint2D &a, const MMPoint2D &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dy = (int64_t)a.y - b.y;
    return dx <= kSamePoint && dx >= -kSamePoint && dy <= kSamePoint && dy >= -kSamePoint;
}

inline MMPoint2D plus(const MMPoint2D &p, const MMPoint2D &q)
{
    return MMPoint2D{ fixAdd(p.x, q.x), fixAdd(p.y, q.y) };
}

inline MMPoint2D minus(const MMPoint2D &p, const MMPoint2D &q)
{
    return MMPoint2D{ fixSub(p.x, q.x), fixSub(p.y, q.y) };
}

inline MMPoint2D scaled(const MMPoint2D &p, int s)
{
    return s < 0 ? MMPoint2D{ fixNeg(p.x), fixNeg(p.y) } : p;
}

/* One segment of the polyline: unit direction, length and offset vector. */
struct Segment {
    MMPoint2D direction;
    MMFixed length;
    MMPoint2D offset; /* n = (-d.y hw, d.x hw) */
};

Segment segmentBetween(const MMPoint2D &from, const MMPoint2D &to, MMFixed hw)
{
    Segment s;
    MMPoint2D delta{ fixSub(to.x, from.x), fixSub(to.y, from.y) };
    const MMFixed length = v2dNorm(&delta);
    s.length = length < 0 ? INT32_MAX : length;
    s.direction = delta;
    v2dNormalize(&s.direction);
    s.offset = MMPoint2D{ fixNeg(fixMul(s.direction.y, hw)), fixMul(s.direction.x, hw) };
    return s;
}

/* One side of the outline: slots from the middle of the block outwards,
 * upwards (stride 1) or downwards (stride -1), at most room of them. A side
 * made by Side::counting keeps no points: it counts what would be written,
 * and its arcs all go to one scratch block. */
class Side
{
public:
    Side(MMPoint2D *middle, int32_t stride, uint32_t room) : mMiddle(middle), mStride(stride), mRoom(room) {}
    static Side counting(MMPoint2D *scratch)
    {
        Side side(scratch, 1, UINT32_MAX);
        side.mCounting = true;
        return side;
    }

    void point(const MMPoint2D &p)
    {
        if (mCount < mRoom) {
            if (!mCounting)
                *slot() = p;
            ++mCount;
        }
    }
    MMPoint2D *slot() const { return mCounting ? mMiddle : mMiddle + mStride * (int32_t)mCount; }
    int32_t stride() const { return mStride; }
    /* Room for an arc, keeping `reserve` slots for what must follow. */
    uint32_t roomKeeping(uint32_t reserve) const { return mRoom - mCount > reserve ? mRoom - mCount - reserve : 0; }
    void wrote(int32_t slots) { mCount += (uint32_t)(slots < 0 ? -slots : slots); }
    uint32_t count() const { return mCount; }
    const MMPoint2D &first() const { return *mMiddle; }
    const MMPoint2D &at(uint32_t i) const { return mMiddle[mStride * (int32_t)i]; }

private:
    MMPoint2D *mMiddle;
    int32_t mStride;
    uint32_t mRoom;
    uint32_t mCount = 0;
    bool mCounting = false;
};

/* Slots still owed on a side after a vertex: up to three per vertex left
 * and the points of a cap. */
uint32_t reserveFor(uint32_t verticesLeft)
{
    return 3 * verticesLeft + 4;
}

/* Builds the outline of the vertices (consecutive ones distinct) into the
 * two sides; arcs come from the context's flattener. */
class StrokeBuilder
{
public:
    StrokeBuilder(MMContext2D &gc, const MMPoint2D *vertices, uint32_t count, Side &first, Side &second)
        : mGc(gc), mVertices(vertices), mCount(count), mFirst(first), mSecond(second), mHw(gc.style.halfStrokeWidth)
    {
    }

    void open()
    {
        const Segment start = segmentBetween(mVertices[0], mVertices[1], mHw);
        startCap(mVertices[0], start);
        Segment previous = start;
        for (uint32_t i = 1; i + 1 < mCount; ++i) {
            const Segment next = segmentBetween(mVertices[i], mVertices[i + 1], mHw);
            join(mVertices[i], previous, next, mCount - i);
            previous = next;
        }
        endCap(mVertices[mCount - 1], previous);
    }

    void closed()
    {
        Segment previous = segmentBetween(mVertices[mCount - 1], mVertices[0], mHw);
        for (uint32_t i = 0; i < mCount; ++i) {
            const Segment next = segmentBetween(mVertices[i], mVertices[(i + 1) % mCount], mHw);
            join(mVertices[i], previous, next, mCount - i);
            previous = next;
        }
    }

private:
    void arc(Side &side, const MMPoint2D &from, const MMPoint2D &to, const MMPoint2D &centre, bool reverse,
             uint32_t reserve, uint32_t most)
    {
        uint32_t room = side.roomKeeping(reserve);
        if (room > most)
            room = most;
        if (room == 0)
            return;
        const int32_t stride = mGc.pointStride;
        mGc.pointStride = side.stride();
        side.wrote(mGc.getCircularArcPts(side.slot(), room, from, to, centre, mHw, reverse));
        mGc.pointStride = stride;
    }

    void startCap(const MMPoint2D &p, const Segment &s)
    {
        const MMPoint2D &n = s.offset;
        const MMPoint2D back{ n.y, fixNeg(n.x) }; /* hw d */
        switch (mGc.style.lineCap) {
        case MM_CAP_SQUARE:
            mFirst.point(minus(minus(p, n), back));
            mSecond.point(minus(plus(p, n), back));
            break;
        case MM_CAP_ROUND:
            mFirst.point(plus(p, n));
            arc(mFirst, n, scaled(n, -1), p, false, reserveFor(mCount), kCapRoom / 2);
            break;
        default:
            mFirst.point(minus(p, n));
            mSecond.point(plus(p, n));
            break;
        }
    }

    void endCap(const MMPoint2D &q, const Segment &s)
    {
        const MMPoint2D &n = s.offset;
        const MMPoint2D ahead{ n.y, fixNeg(n.x) };
        switch (mGc.style.lineCap) {
        case MM_CAP_SQUARE:
            mFirst.point(plus(minus(q, n), ahead));
            mSecond.point(plus(plus(q, n), ahead));
            break;
        case MM_CAP_ROUND:
            mFirst.point(minus(q, n));
            arc(mFirst, scaled(n, -1), n, q, false, 1, kCapRoom / 2);
            break;
        default:
            mFirst.point(minus(q, n));
            mSecond.point(plus(q, n));
            break;
        }
    }

    void join(const MMPoint2D &v, const Segment &in, const Segment &out, uint32_t verticesLeft)
    {
        const MMFixed cross = v2dCross(&in.direction, &out.direction);
        const int s = cross < 0 ? 1 : -1;
        Side &inner = s > 0 ? mFirst : mSecond;
        Side &outer = s > 0 ? mSecond : mFirst;
        const MMPoint2D n1 = scaled(in.offset, s), n2 = scaled(out.offset, s);
        MMPoint2D hit{ 0, 0 };
        MMIntersect rec{};
        rec.origin = minus(v, n1);
        rec.direction = in.direction;
        rec.backReach = in.length;
        rec.cross = cross;
        rec.hit = &hit;
        rec.otherOrigin = minus(v, n2);
        rec.otherDirection = out.direction;
        rec.forwardReach = out.length;
        const bool met = v2dGetIntercept(&rec);
        if (met) {
            inner.point(hit);
        } else {
            inner.point(minus(v, n1));
            inner.point(minus(v, n2));
        }
        const uint8_t style = mGc.style.lineJoin;
        if (style == MM_JOIN_ROUND) {
            outer.point(plus(v, n1));
            arc(outer, n1, n2, v, cross < 0, reserveFor(verticesLeft), kRoundJoinRoom);
        } else if (style == MM_JOIN_MITER && met && (cross >= 0x200 || cross <= -0x200) &&
                   rec.param < fixMul(mHw, mGc.style.miterLimit)) {
            outer.point(minus(plus(v, v), hit));
        } else {
            /* bevel, and a miter too long or without an inner meeting point */
            outer.point(plus(v, n1));
            outer.point(plus(v, n2));
        }
    }

    MMContext2D &mGc;
    const MMPoint2D *mVertices;
    const uint32_t mCount;
    Side &mFirst;
    Side &mSecond;
    const MMFixed mHw;
};

/* The most points one arc of a cap or a round join is given. */
const uint32_t kArcRoom = kCapRoom / 2 > kRoundJoinRoom ? kCapRoom / 2 : kRoundJoinRoom;

/* The distinct vertices of the runs (a point too close to the one before is
 * left out) into vertices; answers their count. */
uint32_t gatherVertices(const MMLinkPath *runs, uint32_t runCount, MMPoint2D *vertices)
{
    uint32_t count = 0;
    for (uint32_t r = 0; r < runCount; ++r) {
        for (uint32_t i = 0; runs[r].points && i < runs[r].pointCount; ++i) {
            if (count == 0 || !samePoint(runs[r].points[i], vertices[count - 1]))
                vertices[count++] = runs[r].points[i];
        }
    }
    return count;
}

/* What the outline of count distinct vertices takes: the points of its
 * polygon and of its longer side. */
struct OutlineSize {
    uint64_t polygon;
    uint64_t side;
};

/* The outline's points counted by building it without keeping them: every
 * arc of a cap or join is flattened as drawing flattens it, so a round join
 * costs what it really adds, not the most it could. */
OutlineSize countOutline(MMContext2D &gc, const MMPoint2D *vertices, uint32_t count, bool closed)
{
    static thread_local MMPoint2D scratch[kArcRoom];
    Side first = Side::counting(scratch);
    Side second = Side::counting(scratch);
    StrokeBuilder builder(gc, vertices, count, first, second);
    if (closed) {
        builder.closed();
        first.point(first.first());
    } else {
        builder.open();
    }
    const uint64_t side = first.count() > second.count() ? first.count() : second.count();
    return OutlineSize{ (uint64_t)first.count() + second.count() + (closed ? 1 : 0), side };
}

/* The room of each side of the outline block: the most the vertices could
 * need when that block can be taken, else what they do need, with the slack
 * that leaves every arc the room it has in a block of the most (so both give
 * the same outline). */
uint64_t sideRoomFor(MMContext2D &gc, uint64_t total, const MMPoint2D *vertices, uint32_t count, bool closed)
{
    const uint64_t most = mmStrokeOutlinePoints(total, gc.style.lineJoin);
    if (most * 2 <= MMStackContext::MaxBlockWords)
        return (most - 2) / 2;
    return countOutline(gc, vertices, count, closed).side + reserveFor(count) + kArcRoom;
}

/* Whether the outline about count vertices (in device units when
 * deviceUnits, else in user units under the ctm) lies within guard: every
 * point of it is within a few half widths of a vertex (a miter's tip within
 * hw times the limit). */
bool outlineWithin(const MMStyle &style, const MMPoint2D *vertices, uint32_t count, bool deviceUnits,
                   const MMFixedRegion &guard)
{
    int64_t x1 = INT64_MAX, y1 = INT64_MAX, x2 = INT64_MIN, y2 = INT64_MIN;
    for (uint32_t i = 0; i < count; ++i) {
        x1 = std::min<int64_t>(x1, vertices[i].x);
        y1 = std::min<int64_t>(y1, vertices[i].y);
        x2 = std::max<int64_t>(x2, vertices[i].x);
        y2 = std::max<int64_t>(y2, vertices[i].y);
    }
    const int64_t reach = (int64_t)style.halfStrokeWidth * (style.lineJoin == MM_JOIN_MITER ? 3 : 2) +
                          (style.lineJoin == MM_JOIN_MITER ? (int64_t)fixMul(style.halfStrokeWidth, style.miterLimit) : 0);
    x1 -= reach, y1 -= reach, x2 += reach, y2 += reach;
    if (x1 < INT32_MIN || y1 < INT32_MIN || x2 > INT32_MAX || y2 > INT32_MAX)
        return false;
    MMPoint2D corners[4] = { { (MMFixed)x1, (MMFixed)y1 }, { (MMFixed)x2, (MMFixed)y1 }, { (MMFixed)x2, (MMFixed)y2 },
                             { (MMFixed)x1, (MMFixed)y2 } };
    if (!deviceUnits)
        style.ctm.transform(corners, corners, 4);
    for (const MMPoint2D &p : corners) {
        if (p.x <= guard.x1 || p.x >= guard.x2 || p.y <= guard.y1 || p.y >= guard.y2)
            return false;
    }
    return true;
}

/* Whether the blocks of the vertices and the outline, and the scan
 * converter's for the outline's polygon, fit. */
bool strokeBlocksFit(uint64_t total, uint64_t sideRoom, uint64_t polygon, bool withinGuard)
{
    const uint64_t scan = withinGuard ? mmScanLargestBlockWordsInside(polygon) : mmScanLargestBlockWords(polygon);
    return total * 2 <= MMStackContext::MaxBlockWords && (2 * sideRoom + 2) * 2 <= MMStackContext::MaxBlockWords &&
           scan <= MMStackContext::MaxBlockWords;
}

} // namespace

void MMContext2D::drawPolyline(MMLinkPath *runs, uint32_t runCount, bool closed, uint8_t transform)
{
    if (!runs || runCount == 0 || style.halfStrokeWidth <= 0)
        return;
    paint = style.strokePaint;
    if (paint.kind == MM_PAINT_NONE)
        return;
    const bool deviceUnits = style.nonScalingStroke && transform;
    uint64_t total = 0;
    for (uint32_t r = 0; r < runCount; ++r) {
        if (runs[r].points)
            total += runs[r].pointCount;
    }
    if (total < 2)
        return;
    if (deviceUnits) {
        for (uint32_t r = 0; r < runCount; ++r) {
            for (uint32_t done = 0; runs[r].points && done < runs[r].pointCount; done += kTransformChunk) {
                const uint32_t n = runs[r].pointCount - done < kTransformChunk ? runs[r].pointCount - done : kTransformChunk;
                style.ctm.transform(runs[r].points + done, runs[r].points + done, (uint16_t)n);
            }
        }
    }
    /* The distinct vertices, then the outline block of both sides. */
    const uint64_t vertexWords = total * 2;
    MMPoint2D *vertices = vertexWords <= MMStackContext::MaxBlockWords
                              ? static_cast<MMPoint2D *>(stack.Alloc((uint32_t)vertexWords))
                              : nullptr;
    uint32_t count = vertices ? gatherVertices(runs, runCount, vertices) : 0;
    if (closed && total >= 3 && count > 1 && samePoint(vertices[count - 1], vertices[0]))
        --count;
    closed = closed && total >= 3 && count >= 3;
    const uint64_t sideRoom = vertices ? sideRoomFor(*this, total, vertices, count, closed) : 0;
    const uint64_t outlineWords = (2 * sideRoom + 2) * 2;
    MMPoint2D *block = vertices && outlineWords <= MMStackContext::MaxBlockWords
                           ? static_cast<MMPoint2D *>(stack.Alloc((uint32_t)outlineWords))
                           : nullptr;
    if (!block) {
        stack.DeAlloc(vertices);
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    if (count >= 2) {
        /* One slot below the second side and one above the first close the
         * contours of a closed outline. */
        MMPoint2D *middle = block + 1 + sideRoom;
        Side first(middle, 1, (uint32_t)sideRoom);
        Side second(middle - 1, -1, (uint32_t)sideRoom);
        StrokeBuilder builder(*this, vertices, count, first, second);
        MMPoint2D *outline;
        uint32_t points;
        if (closed) {
            builder.closed();
            MMPoint2D *low = second.slot();
            *low = second.first();
            first.point(first.first());
            outline = low;
            points = second.count() + 1 + first.count();
        } else {
            builder.open();
            outline = second.slot() + 1;
            points = second.count() + first.count();
        }
        strokeOutline(outline, points, !deviceUnits);
    }
    stack.DeAlloc(block);
    stack.DeAlloc(vertices);
}

uint64_t MMContext2D::strokeOutlinePointsAtMost(uint64_t points)
{
    if (style.lineJoin != MM_JOIN_ROUND)
        return mmStrokeOutlinePoints(points, style.lineJoin);
    /* A join's arc has at most eleven pieces (one a whole 32 degrees of
     * its sweep), none wider than 64 degrees, so it takes at most eleven
     * times what a piece of just under 64 degrees takes, and never more than
     * its room. */
    static thread_local MMPoint2D scratch[kRoundJoinRoom];
    /* The last width and tolerance asked about, and their piece: the
     * strokes of a skin share a few widths. */
    static thread_local MMFixed lastHw = 0;
    static thread_local uint32_t lastTolerance = 0;
    static thread_local uint64_t lastPiece = 0;
    const MMFixed hw = style.halfStrokeWidth;
    const uint32_t tolerance = mmFlatnessTolerance(style.ctm);
    if (hw != lastHw || tolerance != lastTolerance || lastPiece == 0) {
        const MMFixed widest = 0x3FFFFF; /* degrees, 16.16 */
        const MMPoint2D from{ hw, 0 }, to{ fixMul(hw, fixCos(widest)), fixMul(hw, fixSin(widest)) };
        const int32_t stride = pointStride;
        pointStride = 1;
        lastPiece = (uint64_t)getCircularArcPts(scratch, kRoundJoinRoom, from, to, MMPoint2D{ 0, 0 }, hw, false);
        pointStride = stride;
        lastHw = hw;
        lastTolerance = tolerance;
    }
    const uint64_t piece = lastPiece;
    const uint64_t join = std::min<uint64_t>(kRoundJoinRoom, 11 * piece + 1);
    const uint64_t sideRoom = 3 * points + 1 + kCapRoom + join * points;
    return 2 * sideRoom + 2;
}

bool MMContext2D::polylineStrokeFits(const MMPoint2D *points, uint32_t total, bool closed, bool dashed)
{
    if (total < 2 || mmStrokeFits(total, style.lineJoin))
        return true;
    const uint64_t vertexWords = (uint64_t)total * 2;
    MMPoint2D *vertices = vertexWords <= MMStackContext::MaxBlockWords
                              ? static_cast<MMPoint2D *>(stack.Alloc((uint32_t)vertexWords))
                              : nullptr;
    if (!vertices)
        return false;
    /* As drawPolyline takes them: in device units for a non-scaling
     * stroke, then without the points too close to the one before. */
    std::copy(points, points + total, vertices);
    if (style.nonScalingStroke) {
        for (uint32_t done = 0; done < total; done += kTransformChunk) {
            const uint32_t n = total - done < kTransformChunk ? total - done : kTransformChunk;
            style.ctm.transform(vertices + done, vertices + done, (uint16_t)n);
        }
    }
    const MMLinkPath run{ vertices, total };
    uint32_t count = gatherVertices(&run, 1, vertices);
    if (closed && total >= 3 && count > 1 && samePoint(vertices[count - 1], vertices[0]))
        --count;
    closed = closed && total >= 3 && count >= 3;
    bool fits = true;
    if (count >= 2) {
        /* A dash of the polyline has at most its joins and two caps: the
         * outline of the whole, open, with the room of the two joins of a
         * closed one's first and last vertices a side. */
        const OutlineSize size = countOutline(*this, vertices, count, closed && !dashed);
        const uint64_t slack = dashed ? 2 * (kArcRoom + 4) : 0;
        const uint64_t sideRoom = size.side + reserveFor(count) + kArcRoom + slack;
        const bool within = outlineWithin(style, vertices, count, style.nonScalingStroke,
                                          mmGuardBox(paintableSurface()));
        fits = strokeBlocksFit(total + (dashed ? 3 : 0), sideRoom, size.polygon + 2 * slack, within);
    }
    stack.DeAlloc(vertices);
    return fits;
}

/* Fills the outline with the stroke paint under the non-zero rule, after
 * transforming it to the device when it was built in user units. */
void MMContext2D::strokeOutline(MMPoint2D *points, uint32_t count, bool toDevice)
{
    if (toDevice) {
        for (uint32_t done = 0; done < count; done += kTransformChunk) {
            const uint32_t n = count - done < kTransformChunk ? count - done : kTransformChunk;
            style.ctm.transform(points + done, points + done, (uint16_t)n);
        }
    }
    fillOutline(points, count, true);
}

uint64_t mmStrokeOutlinePoints(uint64_t points, uint8_t lineJoin)
{
    const uint64_t sideRoom = 3 * points + 1 + kCapRoom + (lineJoin == MM_JOIN_ROUND ? kRoundJoinRoom * points : 0);
    return 2 * sideRoom + 2;
}

} // namespace Graphics2D
} // namespace TIRN
