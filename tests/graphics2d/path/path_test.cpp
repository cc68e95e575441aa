// MMPath building and its segment getters, the walk of MMAnimPath, and the
// curve flatteners with the room they are given.
#include "graphics2d/path/mmanimpath.h"
#include "graphics2d/path/mmbezier.h"
#include "graphics2d/path/mmflatten.h"
#include "graphics2d/path/mmpath.h"
#include "raster_support.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

struct Command {
    int32_t order;
    uint32_t runCount;
    bool operator==(const Command &o) const { return order == o.order && runCount == o.runCount; }
};

std::ostream &operator<<(std::ostream &out, const Command &c)
{
    return out << "{" << c.order << " x" << c.runCount << "}";
}

std::vector<Command> commandsOf(const MMPath &path)
{
    std::vector<Command> commands;
    for (uint32_t c = 0; c < path.commandCount; ++c)
        commands.push_back(Command{ path.commands[c].order, path.commands[c].runCount });
    return commands;
}

std::vector<MMPoint2D> pointsOf(const MMPath &path)
{
    return std::vector<MMPoint2D>(path.points, path.points + path.pointCount);
}

bool samePoint(const MMPoint2D &a, const MMPoint2D &b)
{
    return a.x == b.x && a.y == b.y;
}

void lineTo(MMPath &path, double x, double y)
{
    const MMPoint2D p = pt(x, y);
    path.BezierTo(MM_PATH_LINE, &p, 1);
}


// The drawing flattener written out step by step in 32-bit arithmetic, as the
// rasteriser's rounding rules describe it: the tolerance from the two fixMul
// products of the matrix, midpoints as sums halved toward zero, 24.8 cross
// products, right halves on a stack of ten. Where a split would leave ten
// halves pending the 32-bit walk ends; with goOn the deep piece counts as
// flat and the walk continues, as ours does.
uint32_t referenceTolerance(const MMMatrix2D &m)
{
    const int32_t difference = (int32_t)((uint32_t)fixMul(m.a, m.d) - (uint32_t)fixMul(m.b, m.c));
    const uint32_t det = difference < 0 ? 0u - (uint32_t)difference : (uint32_t)difference;
    const uint32_t half = det >> 1;
    return half == 0 ? 0x7FFFFFFF : (0xFFFFFFFFu / half) & 0x7FFFFFFF;
}

std::vector<MMPoint2D> referenceFlatten(const MMPoint2D p[4], uint32_t tolerance, bool goOn)
{
    struct Piece {
        MMPoint2D p[4];
    };
    auto half = [](MMFixed a, MMFixed b) { return (MMFixed)((int32_t)((uint32_t)a + (uint32_t)b) / 2); };
    auto mid = [&half](const MMPoint2D &a, const MMPoint2D &b) { return MMPoint2D{ half(a.x, b.x), half(a.y, b.y) }; };
    auto cross = [](MMFixed ux, MMFixed uy, MMFixed vx, MMFixed vy) {
        return (int32_t)((uint32_t)(ux * vy) - (uint32_t)(uy * vx));
    };
    std::vector<MMPoint2D> out;
    std::vector<Piece> pending;
    Piece piece = { { p[0], p[1], p[2], p[3] } };
    for (;;) {
        const MMPoint2D a = mid(piece.p[0], piece.p[1]), b = mid(piece.p[1], piece.p[2]), c = mid(piece.p[2], piece.p[3]);
        const MMPoint2D ab = mid(a, b), bc = mid(b, c), m = mid(ab, bc);
        const MMFixed ux = (m.x - piece.p[0].x) >> 8, uy = (m.y - piece.p[0].y) >> 8;
        const int32_t endCross = cross(ux, uy, (piece.p[3].x - m.x) >> 8, (piece.p[3].y - m.y) >> 8);
        const int32_t controlCross = cross(ux, uy, (piece.p[1].x - m.x) >> 8, (piece.p[1].y - m.y) >> 8);
        const bool flat = (uint32_t)std::abs(endCross) + (uint32_t)std::abs(controlCross) <= tolerance;
        if (!flat && pending.size() + 1 < 10) {
            pending.push_back(Piece{ { m, bc, c, piece.p[3] } });
            piece = Piece{ { piece.p[0], a, ab, m } };
            continue;
        }
        out.push_back(piece.p[3]);
        if (pending.empty() || (!flat && !goOn))
            return out;
        piece = pending.back();
        pending.pop_back();
    }
}
} // namespace

TEST(Path, MoveToClosesAnOpenSubpathImplicitly)
{
    MMPath afterLine(0, 0);
    afterLine.MoveTo(pt(1, 2));
    lineTo(afterLine, 5, 2);
    afterLine.MoveTo(pt(7, 7));
    EXPECT_EQ(commandsOf(afterLine), (std::vector<Command>{ { 0, 1 }, { 1, 1 }, { -2, 1 }, { 0, 1 } }));
    EXPECT_TRUE(samePoint(afterLine.points[2], pt(1, 2)));

    MMPath afterClose(0, 0);
    afterClose.MoveTo(pt(1, 2));
    lineTo(afterClose, 5, 2);
    afterClose.Close();
    afterClose.MoveTo(pt(7, 7));
    EXPECT_EQ(commandsOf(afterClose), (std::vector<Command>{ { 0, 1 }, { 1, 1 }, { -1, 1 }, { 0, 1 } }));

    MMPath twoMoves(0, 0);
    twoMoves.MoveTo(pt(1, 2));
    twoMoves.MoveTo(pt(3, 4));
    EXPECT_EQ(commandsOf(twoMoves), (std::vector<Command>{ { 0, 1 }, { -2, 1 }, { 0, 1 } }));
    EXPECT_TRUE(samePoint(twoMoves.points[1], pt(1, 2)));
}

// End closes the last subpath and walks back over the earlier ones, so the
// bridges between subpaths appear once each way; the arrays shrink.
TEST(Path, EndAddsTheClosesBackToEarlierStarts)
{
    MMPath path(0, 0);
    path.MoveTo(pt(0, 0));
    lineTo(path, 10, 0);
    lineTo(path, 10, 10);
    path.Close();
    path.MoveTo(pt(20, 20));
    lineTo(path, 30, 20);
    path.End();
    EXPECT_EQ(commandsOf(path),
              (std::vector<Command>{ { 0, 1 }, { 1, 2 }, { -1, 1 }, { 0, 1 }, { 1, 1 }, { -2, 2 } }));
    const std::vector<MMPoint2D> points = pointsOf(path);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_TRUE(samePoint(points[6], pt(20, 20)));
    EXPECT_TRUE(samePoint(points[7], pt(0, 0)));
    EXPECT_EQ(path.pointCapacity, path.pointCount);
    EXPECT_EQ(path.commandCapacity, path.commandCount);

    // Three subpaths: closes back to the second start, then the first.
    MMPath three(0, 0);
    for (int i = 0; i < 3; ++i) {
        three.MoveTo(pt(10 * i, 0));
        lineTo(three, 10 * i + 5, 5);
    }
    three.End();
    const std::vector<MMPoint2D> tail = pointsOf(three);
    ASSERT_GE(tail.size(), 3u);
    EXPECT_TRUE(samePoint(tail[tail.size() - 3], pt(20, 0)));
    EXPECT_TRUE(samePoint(tail[tail.size() - 2], pt(10, 0)));
    EXPECT_TRUE(samePoint(tail[tail.size() - 1], pt(0, 0)));

    MMPath empty(16, 4);
    empty.End();
    EXPECT_EQ(empty.pointCapacity, 0u);
    EXPECT_EQ(empty.commandCount, 0u);
}

TEST(Path, SegmentGetters)
{
    MMPath path(0, 0);
    path.MoveTo(pt(1, 2));
    lineTo(path, 3, 4);
    path.Close();
    path.MoveTo(pt(5, 6));
    const MMPoint2D cubic[3] = { pt(7, 8), pt(9, 10), pt(11, 12) };
    path.BezierTo(MM_PATH_CUBIC, cubic, 1);
    const MMPoint2D quadratic[2] = { pt(13, 14), pt(15, 16) };
    path.BezierTo(MM_PATH_QUADRATIC, quadratic, 1);

    EXPECT_EQ(path.getNumberOfSegments(), 6u);
    const int orders[] = { 0, 1, -1, 0, 3, 2 };
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(path.getSegment(i), orders[i]) << i;
    EXPECT_EQ(path.getSegment(6), 0);
    EXPECT_EQ(path.getSegment(0xFFFFFFFF), 0);

    // The move after the close: the close's stored point is stepped over.
    EXPECT_EQ(path.getSegmentParam(3, 0), fx(5));
    EXPECT_EQ(path.getSegmentParam(3, 1), fx(6));
    EXPECT_EQ(path.getSegmentParam(4, 4), fx(11));
    EXPECT_EQ(path.getSegmentParam(4, 5), fx(12));
    EXPECT_EQ(path.getSegmentParam(5, 3), fx(16));
    // Indices past the segment's own points, or past the path, answer 0
    // rather than reading the next segment's points or beyond the array.
    EXPECT_EQ(path.getSegmentParam(1, 2), 0);
    EXPECT_EQ(path.getSegmentParam(5, 4), 0);
    EXPECT_EQ(path.getSegmentParam(4, 6), 0);
    EXPECT_EQ(path.getSegmentParam(4, -1), 0);
    EXPECT_EQ(path.getSegmentParam(6, 0), 0);
}

TEST(Path, BuildingRefusesWhatItCannotStore)
{
    MMPath path(0, 0);
    path.MoveTo(pt(1, 1));
    const uint32_t points = path.pointCount;
    path.BezierTo(7, nullptr, 3);
    path.BezierTo(MM_PATH_LINE, nullptr, 3);
    const MMPoint2D p = pt(2, 2);
    path.BezierTo(MM_PATH_LINE, &p, 0);
    path.BezierTo(-3, &p, 1);
    EXPECT_EQ(path.pointCount, points);
    EXPECT_EQ(path.commandCount, 1u);

    TestAllocator allocator;
    MMPath failing(0, 0);
    allocator.failAfter(0);
    failing.MoveTo(pt(1, 1));
    EXPECT_EQ(failing.pointCount, 0u);
    EXPECT_EQ(failing.commandCount, 0u);
    allocator.allowAll();
    failing.MoveTo(pt(1, 1));
    lineTo(failing, 2, 2);
    std::vector<MMPoint2D> many(500, pt(3, 3));
    allocator.failAfter(0);
    failing.BezierTo(MM_PATH_CUBIC, many.data(), 100);
    EXPECT_EQ(failing.pointCount, 2u);
    EXPECT_EQ(failing.getNumberOfSegments(), 2u);
    allocator.allowAll();
    // The points have room, the commands do not and cannot grow.
    MMPath full(1000, 2);
    full.MoveTo(pt(1, 1));
    lineTo(full, 2, 2);
    allocator.failAfter(0);
    full.BezierTo(MM_PATH_CUBIC, many.data(), 100);
    allocator.allowAll();
    EXPECT_EQ(full.pointCount, 2u);
    EXPECT_EQ(full.getNumberOfSegments(), 2u);
}

TEST(Path, CopiesAreDeepAndExact)
{
    MMPath path(100, 10);
    path.MoveTo(pt(1, 1));
    lineTo(path, 4, 1);
    lineTo(path, 4, 4);
    MMPath copy(path);
    EXPECT_EQ(copy.pointCount, 3u);
    EXPECT_EQ(copy.pointCapacity, 3u);
    EXPECT_EQ(copy.commandCapacity, 2u);
    EXPECT_EQ(copy.runBound, path.runBound);
    EXPECT_NE(copy.points, path.points);
    lineTo(copy, 0, 4);
    EXPECT_EQ(path.pointCount, 3u);
    path = copy;
    EXPECT_EQ(path.pointCount, 4u);
}

TEST(AnimPath, WalksByDistance)
{
    MMPath path(0, 0);
    path.MoveTo(pt(0, 0));
    lineTo(path, 30, 0);
    path.MoveTo(pt(30, 10)); // a jump adds no length
    lineTo(path, 30, 50);
    MMAnimPath walk(&path);
    EXPECT_EQ(walk.getPathKeyPointCount(), 3u);

    MMFixed keys[2] = { 0, 0 };
    MMFixed total = -1;
    walk.getPathPos(fx(10), keys, &total);
    EXPECT_NEAR(walk.position.x, fx(10), 4);
    EXPECT_EQ(walk.position.y, 0);
    EXPECT_EQ(walk.direction.x, MM_FIX_ONE);
    EXPECT_EQ(total, -1); // not reached

    walk.getPathPos(fx(40), keys, &total);
    EXPECT_NEAR(walk.position.x, fx(30), 4);
    EXPECT_NEAR(walk.position.y, fx(20), 8);
    EXPECT_EQ(walk.direction.y, MM_FIX_ONE);

    // Beyond the end: the last point, the last piece's difference, and the
    // whole length (the move's jump not counted).
    walk.getPathPos(fx(500), keys, &total);
    EXPECT_TRUE(samePoint(walk.position, pt(30, 50)));
    EXPECT_EQ(walk.direction.y, fx(40));
    EXPECT_NEAR(total, fx(70), 8);
    EXPECT_NEAR(keys[0], fx(30), 4);
    EXPECT_NEAR(keys[1], fx(70), 8);

    // Past the end the walk stops at the last stored point: after End, the
    // implicit close back to the first subpath's start. The closes' jumps add
    // no length.
    path.End();
    walk.getPathPos(fx(500), nullptr, &total);
    EXPECT_TRUE(samePoint(walk.position, pt(0, 0)));
    EXPECT_NEAR(total, fx(70), 8);
}

TEST(AnimPath, CurvesAndDegeneratePaths)
{
    MMPath curve(0, 0);
    curve.MoveTo(pt(0, 0));
    const MMPoint2D controls[3] = { pt(0, 55.2285), pt(44.7715, 100), pt(100, 100) };
    curve.BezierTo(MM_PATH_CUBIC, controls, 1); // a quarter circle of radius 100
    MMAnimPath walk(&curve);
    MMFixed key = 0, total = 0;
    walk.getPathPos(fx(1000), &key, &total);
    EXPECT_NEAR(total / 65536.0, 157.08, 0.5);
    EXPECT_EQ(key, total);

    // Nothing to walk: neutral values instead of reads beyond the arrays.
    MMPath empty(0, 0);
    MMAnimPath none(&empty);
    total = -1;
    none.getPathPos(fx(5), nullptr, &total);
    EXPECT_TRUE(samePoint(none.position, MMPoint2D{ 0, 0 }));
    EXPECT_TRUE(samePoint(none.direction, MMPoint2D{ 0, 0 }));
    EXPECT_EQ(total, 0);

    MMPath lone(0, 0);
    lone.MoveTo(pt(4, 5));
    MMAnimPath single(&lone);
    total = -1;
    single.getPathPos(fx(5), nullptr, &total);
    EXPECT_TRUE(samePoint(single.position, pt(4, 5)));
    EXPECT_EQ(total, 0);

    MMAnimPath nullPath(nullptr);
    nullPath.getPathPos(fx(5), nullptr, nullptr);
    EXPECT_EQ(nullPath.getPathKeyPointCount(), 1u);
}

TEST(Flattening, ToleranceFollowsTheMatrix)
{
    EXPECT_EQ(mmFlatnessTolerance(MMMatrix2D::identity()), 0x1FFFFu);
    MMMatrix2D doubled = MMMatrix2D::identity();
    doubled.scale(fx(2), fx(2));
    EXPECT_EQ(mmFlatnessTolerance(doubled), 0xFFFFFFFFu / 0x20000);
    EXPECT_EQ(mmFlatnessTolerance(MMMatrix2D{ 1, 0, 0, 1, 0, 0 }), 0x7FFFFFFFu);
    // Zooms whose fixMul products fit in 32 bits give the 32-bit value,
    // wrapped difference included (past 181); from 256 on the products wrap
    // and a wrapped determinant of 0 would make every curve its chord, so
    // the exact one is used.
    for (double scale : { 0.5, 3.0, 100.0, 181.0, 182.0, 200.0, 250.0, 256.0, 300.0, 20000.0 }) {
        for (double angle : { 0.0, 30.0 }) {
            if (scale == 256.0 && angle != 0.0)
                continue; // rounded sines put the determinant either side of 2^32
            MMMatrix2D zoom = MMMatrix2D::identity();
            zoom.scale(fx(scale), fx(scale));
            zoom.rotate(fx(angle));
            const uint32_t tolerance = mmFlatnessTolerance(zoom);
            if (scale < 256)
                EXPECT_EQ(tolerance, referenceTolerance(zoom)) << scale << " " << angle;
            else
                EXPECT_LE(tolerance, 1u) << scale << " " << angle;
        }
    }
    EXPECT_EQ(referenceTolerance(MMMatrix2D{ fx(256), 0, 0, fx(256), 0, 0 }), 0x7FFFFFFFu); // the chord
    // A zoom beyond the 16.16 range gives a tiny tolerance, not a wrapped one.
    EXPECT_LE(mmFlatnessTolerance(MMMatrix2D{ 0x7FFFFFFF, 0, 0, 0x7FFFFFFF, 0, 0 }), 1u);
}

// Every flattener ends its curve at the end point and writes no more points
// than the room it is given, however big the curve or the zoom.
TEST(Flattening, RoomIsNeverExceeded)
{
    const MMPoint2D huge[4] = { MMPoint2D{ -0x7FFF0000, -0x7FFF0000 }, MMPoint2D{ 0x7FFF0000, -0x7FFF0000 },
                                MMPoint2D{ -0x7FFF0000, 0x7FFF0000 }, MMPoint2D{ 0x7FFF0000, 0x7FFF0000 } };
    for (uint32_t room : { 1u, 2u, 5u, 37u, 1000u }) {
        std::vector<MMPoint2D> out(room + 8, MMPoint2D{ 1234, 5678 });
        for (uint32_t tolerance : { 0u, 0x20000u }) {
            const uint32_t n = mmFlattenCubic(out.data(), 1, room, huge, tolerance);
            ASSERT_GE(n, 1u);
            ASSERT_LE(n, room);
            EXPECT_TRUE(samePoint(out[n - 1], huge[3]));
            EXPECT_TRUE(samePoint(out[room], MMPoint2D{ 1234, 5678 }));
        }
        MMBezier3 cubic;
        cubic.Init(huge[0], huge[1], huge[2], huge[3]);
        const uint32_t n3 = cubic.Flatten(out.data(), room);
        ASSERT_LE(n3, room);
        EXPECT_TRUE(samePoint(out[n3 - 1], huge[3]));
        MMBezier2 quadratic;
        quadratic.Init(huge[0], huge[1], huge[3]);
        const uint32_t n2 = quadratic.Flatten(out.data(), room);
        ASSERT_LE(n2, room);
        EXPECT_TRUE(samePoint(out[n2 - 1], huge[3]));
        EXPECT_TRUE(samePoint(out[room], MMPoint2D{ 1234, 5678 }));
    }
    MMPoint2D none{ 0, 0 };
    EXPECT_EQ(mmFlattenCubic(&none, 1, 0, huge, 0), 0u);

    // Backwards, as the stroker writes one side of an outline.
    std::vector<MMPoint2D> back(20);
    const MMPoint2D small[4] = { pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10) };
    const uint32_t n = mmFlattenCubic(back.data() + 19, -1, 20, small, 0x20000);
    EXPECT_TRUE(samePoint(back[20 - n], small[3]));
}

// The flattener gives the points of the 32-bit walk, to the point: random
// curves of up to a hundred pixels under rotations, shears and zooms (the
// rotations round the determinant's two products differently from their
// exact sum). Where the stack of pending halves fills (large zooms), the
// 32-bit walk would end and leave the rest to a straight edge; ours goes on
// from the same point to the curve's end, within the room of its block.
TEST(Flattening, MatchesThe32BitWalkToThePoint)
{
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0), angle(0.0, 360.0), zoom(0.05, 60.0);
    int deepCurves = 0;
    for (int round = 0; round < 3000; ++round) {
        MMMatrix2D m = MMMatrix2D::identity();
        m.rotate(fx(angle(rng)));
        if (round % 3 == 1)
            m.skewX(fx(angle(rng) / 9));
        const MMFixed s = fx(round % 2 ? zoom(rng) : zoom(rng) / 30);
        m.scale(s, s);
        const MMPoint2D curve[4] = { pt(coordinate(rng), coordinate(rng)), pt(coordinate(rng), coordinate(rng)),
                                     pt(coordinate(rng), coordinate(rng)), pt(coordinate(rng), coordinate(rng)) };
        const uint32_t tolerance = mmFlatnessTolerance(m);
        ASSERT_EQ(tolerance, referenceTolerance(m)) << "round " << round;
        std::vector<MMPoint2D> ours(MM_FLATTEN_CURVE_ROOM);
        ours.resize(mmFlattenCubic(ours.data(), 1, MM_FLATTEN_CURVE_ROOM, curve, tolerance));
        const std::vector<MMPoint2D> expected = referenceFlatten(curve, tolerance, true);
        if (expected.size() > MM_FLATTEN_CURVE_ROOM) {
            continue; // beyond the room the curve gets coarser (RoomIsNeverExceeded)
        }
        ASSERT_EQ(ours.size(), expected.size()) << "round " << round;
        for (size_t i = 0; i < ours.size(); ++i)
            ASSERT_TRUE(samePoint(ours[i], expected[i])) << "round " << round << " point " << i;
        const std::vector<MMPoint2D> ended = referenceFlatten(curve, tolerance, false);
        if (ended.size() < ours.size()) {
            ++deepCurves;
            for (size_t i = 0; i < ended.size(); ++i)
                ASSERT_TRUE(samePoint(ours[i], ended[i])) << "round " << round << " point " << i;
        }
    }
    EXPECT_GT(deepCurves, 0); // the rounds reach the depth limit too
}

// Flattened points lie on the curve: a circle's quarter flattened for drawing
// stays within a fraction of a pixel of the circle, more finely under zoom.
TEST(Flattening, PointsFollowTheCurve)
{
    const double k = 0.5522847498 * 50;
    const MMPoint2D quarter[4] = { pt(50, 0), pt(50, k), pt(k, 50), pt(0, 50) };
    for (double zoom : { 1.0, 8.0 }) {
        MMMatrix2D m = MMMatrix2D::identity();
        m.scale(fx(zoom), fx(zoom));
        std::vector<MMPoint2D> out(MM_FLATTEN_CURVE_ROOM);
        const uint32_t n = mmFlattenCubic(out.data(), 1, MM_FLATTEN_CURVE_ROOM, quarter, mmFlatnessTolerance(m));
        EXPECT_GT(n, zoom > 1 ? 16u : 4u);
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_NEAR(std::hypot(out[i].x / 65536.0, out[i].y / 65536.0), 50.0, 0.3 / zoom + 0.02);
    }
}

TEST(Flattening, QuadraticToolkit)
{
    MMBezier2 q;
    q.Init(pt(0, 10), pt(5, -10), pt(10, 10));
    EXPECT_NEAR(q.GetMinY(), MM_FIX_HALF, 2);
    MMPoint2D at;
    q.Eval(MM_FIX_HALF, &at);
    EXPECT_EQ(at.x, fx(5));
    EXPECT_EQ(at.y, 0);
    MMBezier2 falling;
    falling.Init(pt(0, 10), pt(5, 5), pt(10, 0));
    EXPECT_EQ(falling.GetMinY(), MM_FIX_ONE);

    // The incremental forms: stop at the first piece starting at or below a
    // line; PreScan descends to the piece holding a parameter.
    MMBezier2 walk;
    walk.Init(pt(0, 0), pt(50, 100), pt(100, 0));
    MMPoint2D start;
    ASSERT_EQ(walk.Flatten(fx(30), &start), 1);
    EXPECT_GE(start.y, fx(30));
    EXPECT_LT(start.y, fx(45));
    MMBezier2 scan;
    scan.Init(pt(0, 0), pt(50, 100), pt(100, 0));
    scan.PreScan(MM_FIX_HALF, &start);
    EXPECT_NEAR(start.x / 65536.0, 50, 4);
    MMBezier2 ends;
    ends.Init(pt(0, 0), pt(5, 1), pt(10, 2));
    EXPECT_EQ(ends.Flatten(fx(100), &start), 0);
    EXPECT_TRUE(samePoint(start, pt(10, 2)));
}

// A path built one segment at a time reallocates a number of times that grows
// with the logarithm of its length: a fixed growth step made long paths (a
// script adding segments) cost quadratic time.
TEST(Path, GrowsGeometricallyWhenBuiltSegmentBySegment)
{
    MMPath path(0, 0);
    path.MoveTo(pt(0, 0));
    int pointGrowths = 0, lastCapacity = 0;
    for (int i = 1; i <= 100000; ++i) {
        path.MoveTo(pt(i % 100, 0));
        lineTo(path, i % 100, 10);
        if ((int)path.pointCapacity != lastCapacity) {
            ++pointGrowths;
            lastCapacity = (int)path.pointCapacity;
        }
    }
    EXPECT_GT(path.pointCount, 200000u);
    EXPECT_LE(pointGrowths, 40);
}
