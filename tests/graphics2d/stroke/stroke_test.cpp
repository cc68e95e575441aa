// Strokes and dashes: caps, joins and the miter criterion, closed outlines
// under any fill rule, dashes at every kind of offset, the dash arrays that
// stroke whole, and bounded work on hostile input.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"
#include "raster_support.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

// White strokes on black in exact-area mode, fill none.
struct StrokeCanvas : Canvas {
    StrokeCanvas(int w, int h) : Canvas(w, h, 0xFF000000)
    {
        gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
        gc.style.fillPaint.kind = MM_PAINT_NONE;
        gc.style.strokePaint.kind = MM_PAINT_SOLID;
        gc.style.strokePaint.colour = 0xFFFFFFFF;
        gc.style.strokePaint.opacity = MM_FIX_ONE;
    }

    void stroke(const std::vector<MMPoint2D> &points, bool closed = false)
    {
        MMPath path(0, 0);
        path.MoveTo(points[0]);
        path.BezierTo(MM_PATH_LINE, points.data() + 1, (uint32_t)points.size() - 1);
        if (closed)
            path.Close();
        path.End();
        gc.drawPath(&path);
    }

    // The covered area in pixels (white counts 1).
    double area() const
    {
        double sum = 0;
        for (uint32_t p : pixels())
            sum += (p & 0xFF) / 255.0;
        return sum;
    }
    double level(int x, int y) const { return (at(x, y) & 0xFF) / 255.0; }
};

} // namespace

// A horizontal line of length 10 with half width 1: a 10 x 2 rectangle with
// butt caps, 12 x 2 with square caps, a capsule (10 x 2 and a circle of
// radius 1) with round caps.
TEST(Stroke, CapsOfAStraightLine)
{
    struct Case {
        uint8_t cap;
        double area;
        double left, right; // extent of the fully covered pixels
    };
    const Case cases[] = { { MM_CAP_BUTT, 20, 10, 19 }, { MM_CAP_SQUARE, 24, 9, 20 }, { MM_CAP_ROUND, 20 + M_PI, 10, 19 } };
    for (const Case &c : cases) {
        SCOPED_TRACE((int)c.cap);
        StrokeCanvas canvas(32, 16);
        canvas.gc.style.lineCap = c.cap;
        canvas.gc.style.halfStrokeWidth = MM_FIX_ONE;
        canvas.stroke({ pt(9.5, 8), pt(19.5, 8) });
        // Round caps are flattened arcs, a little inside the circle.
        EXPECT_NEAR(canvas.area(), c.area, c.cap == MM_CAP_ROUND ? 0.3 : 0.1);
        EXPECT_NEAR(canvas.level((int)c.left, 8), 1.0, 0.01);
        EXPECT_NEAR(canvas.level((int)c.right, 8), 1.0, 0.01);
        EXPECT_NEAR(canvas.level((int)c.left, 7), 0.5, 0.01);
        const int bulge = c.cap == MM_CAP_ROUND ? 1 : 0;
        EXPECT_EQ(canvas.level((int)c.left - 1 - bulge, 8), 0);
        EXPECT_EQ(canvas.level((int)c.right + 1 + bulge, 8), 0);
        if (c.cap == MM_CAP_ROUND) {
            EXPECT_GT(canvas.level(9, 8), 0.6);                   // the cap's bulge
            EXPECT_LT(canvas.level(9, 7), canvas.level(10, 7)); // rounded off
        }
    }
}

// A right-angle turn: a square corner with miter limit 4, bevelled with 0.5
// (the inner corner lies hw behind the vertex, more than hw x 0.5), rounded
// with a round join; three collinear points draw the straight line.
TEST(Stroke, JoinsAndTheMiterCriterion)
{
    const std::vector<MMPoint2D> corner = { pt(4, 20.5), pt(20.5, 20.5), pt(20.5, 4) };
    auto cornerLevel = [&](uint8_t join, double limit) {
        StrokeCanvas canvas(32, 32);
        canvas.gc.style.halfStrokeWidth = fx(3);
        canvas.gc.style.lineJoin = join;
        canvas.gc.style.miterLimit = fx(limit);
        canvas.stroke(corner);
        return canvas.level(23, 23) + canvas.level(22, 23) + canvas.level(23, 22);
    };
    EXPECT_NEAR(cornerLevel(MM_JOIN_MITER, 4), 3.0, 0.01);
    EXPECT_LT(cornerLevel(MM_JOIN_MITER, 0.5), 1.5);
    EXPECT_LT(cornerLevel(MM_JOIN_BEVEL, 4), 1.5);
    const double round = cornerLevel(MM_JOIN_ROUND, 4);
    EXPECT_GT(round, cornerLevel(MM_JOIN_BEVEL, 4));
    EXPECT_LT(round, 3.0);

    for (uint8_t join : { MM_JOIN_MITER, MM_JOIN_BEVEL, MM_JOIN_ROUND }) {
        StrokeCanvas straight(32, 16), bent(32, 16);
        straight.gc.style.lineJoin = bent.gc.style.lineJoin = join;
        straight.stroke({ pt(2.5, 8), pt(25.5, 8) });
        bent.stroke({ pt(2.5, 8), pt(14.25, 8), pt(25.5, 8) });
        EXPECT_NEAR(bent.area(), straight.area(), 0.05) << (int)join;
    }
}

// Points within 15 raw units of the one before are the same point: a
// polyline made only of such points draws nothing, not even round caps.
TEST(Stroke, CoincidentPointsDrawNothing)
{
    StrokeCanvas canvas(16, 16);
    canvas.gc.style.lineCap = MM_CAP_ROUND;
    canvas.gc.style.halfStrokeWidth = fx(2);
    canvas.stroke({ pt(8, 8), MMPoint2D{ fx(8) + 15, fx(8) - 15 }, MMPoint2D{ fx(8) + 10, fx(8) } });
    EXPECT_EQ(canvas.changedPixels(), 0);
}

// A closed square stroke is a ring whatever the style's fill rule, and the
// rule is restored afterwards; a zero width strokes nothing.
TEST(Stroke, ClosedOutlineIsARing)
{
    for (uint8_t rule : { MM_FILL_NONZERO, MM_FILL_EVENODD }) {
        for (uint8_t join : { MM_JOIN_MITER, MM_JOIN_BEVEL, MM_JOIN_ROUND }) {
            StrokeCanvas canvas(32, 32);
            canvas.gc.style.fillRule = rule;
            canvas.gc.style.lineJoin = join;
            canvas.gc.style.halfStrokeWidth = fx(2);
            canvas.stroke({ pt(6, 6), pt(26, 6), pt(26, 26), pt(6, 26) }, true);
            EXPECT_EQ(canvas.gc.style.fillRule, rule);
            EXPECT_EQ(canvas.level(16, 16), 0) << "hole, rule " << (int)rule << " join " << (int)join;
            for (const auto &p : { std::make_pair(16, 6), std::make_pair(6, 16), std::make_pair(26, 16),
                                   std::make_pair(16, 26), std::make_pair(6, 6) })
                EXPECT_EQ(canvas.level(p.first, p.second), 1.0) << p.first << "," << p.second;
            // Four sides of 20 x 4, the corners once: 320 with square
            // corners, less the bevels or rounds (flattened arcs, a little
            // inside the circle).
            EXPECT_NEAR(canvas.area(), join == MM_JOIN_MITER ? 320 : 320 - (join == MM_JOIN_BEVEL ? 8 : 4 * (4 - M_PI)),
                        join == MM_JOIN_ROUND ? 2.0 : 0.5);
        }
    }
    StrokeCanvas canvas(16, 16);
    canvas.gc.style.halfStrokeWidth = 0;
    canvas.stroke({ pt(2, 2), pt(12, 12) });
    EXPECT_EQ(canvas.changedPixels(), 0);
}

namespace {

// The columns a dashed horizontal line (y = 4, from x = -0.5 to 19.5, so that
// a dash [a, b] covers exactly the pixels a to b - 1) paints.
std::vector<int> dashedColumns(std::vector<MMFixed> dashes, double offset, bool *solid = nullptr)
{
    StrokeCanvas canvas(24, 8);
    canvas.gc.style.halfStrokeWidth = fx(1);
    canvas.gc.style.dashArray = dashes.data();
    canvas.gc.style.dashCount = (uint16_t)dashes.size();
    canvas.gc.style.dashOffset = fx(offset);
    canvas.stroke({ pt(-0.5, 4), pt(19.5, 4) });
    std::vector<int> columns;
    for (int x = 0; x < 24; ++x) {
        EXPECT_TRUE(canvas.level(x, 4) == 0 || canvas.level(x, 4) == 1) << x;
        if (canvas.level(x, 4) == 1)
            columns.push_back(x);
    }
    if (solid)
        *solid = columns.size() == 20;
    return columns;
}

std::vector<int> span(std::initializer_list<std::pair<int, int>> dashes)
{
    std::vector<int> columns;
    for (const auto &d : dashes)
        for (int x = d.first; x < d.second; ++x)
            columns.push_back(x);
    return columns;
}

} // namespace

// Dash (5, 5) over a line of length 20 at offsets 0, -2 and 3, an odd array
// that alternates its meaning, and offsets a whole number of periods away
// (however large or negative) that draw the same.
TEST(Dash, OffsetsAndPeriods)
{
    const std::vector<MMFixed> fiveFive = { fx(5), fx(5) };
    EXPECT_EQ(dashedColumns(fiveFive, 0), span({ { 0, 5 }, { 10, 15 } }));
    EXPECT_EQ(dashedColumns(fiveFive, -2), span({ { 2, 7 }, { 12, 17 } }));
    EXPECT_EQ(dashedColumns(fiveFive, 3), span({ { 0, 2 }, { 7, 12 }, { 17, 20 } }));
    for (double periods : { 1.0, 7.0, -3.0, 3000.0, -3000.0 })
        EXPECT_EQ(dashedColumns(fiveFive, 3 + 10 * periods), dashedColumns(fiveFive, 3)) << periods;

    // (3, 2, 1): on 3, off 2, on 1, then off 3, on 2, off 1 ...; period 12.
    const std::vector<MMFixed> odd = { fx(3), fx(2), fx(1) };
    EXPECT_EQ(dashedColumns(odd, 0), span({ { 0, 3 }, { 5, 6 }, { 9, 11 }, { 12, 15 }, { 17, 18 } }));
    EXPECT_EQ(dashedColumns(odd, 12), dashedColumns(odd, 0));
    EXPECT_EQ(dashedColumns(odd, -12 * 1000 + 1), dashedColumns(odd, 1));
    EXPECT_NE(dashedColumns(odd, 6), dashedColumns(odd, 0));
}

// Arrays that cannot make dashes stroke the line whole: a zero sum, a
// negative length.
TEST(Dash, ArraysThatStrokeWhole)
{
    const std::vector<std::vector<MMFixed>> arrays = { { 0, 0 }, { fx(5), fx(-1) }, { fx(-5), fx(10) } };
    for (const auto &dashes : arrays) {
        bool solid = false;
        dashedColumns(dashes, 0, &solid);
        EXPECT_TRUE(solid) << dashes[0] << "," << dashes[1];
    }
}

// However many dashes a pattern cuts, it is never stroked solid: a (2, 2)
// dash on a line 30000 pixels long (7500 dashes) and a (1, 2) dash on a
// ring of 6283 pixels show their gaps, and the merged box still reaches the
// dashes far outside the target. A pattern of 1/65536 pixel cuts dashes too
// short to stroke: nothing is drawn, and the walk ends.
TEST(Dash, ManyDashesAreNeverSolid)
{
    std::vector<MMFixed> twoTwo = { fx(2), fx(2) };
    StrokeCanvas line(24, 8);
    line.gc.style.halfStrokeWidth = fx(1);
    line.gc.style.dashArray = twoTwo.data();
    line.gc.style.dashCount = 2;
    line.gc.style.dashBoxMerge = 1;
    line.stroke({ pt(-15000.5, 4), pt(14999.5, 4) });
    std::vector<int> columns;
    for (int x = 0; x < 24; ++x) {
        if (line.level(x, 4) == 1)
            columns.push_back(x);
    }
    EXPECT_EQ(columns, span({ { 0, 2 }, { 4, 6 }, { 8, 10 }, { 12, 14 }, { 16, 18 }, { 20, 22 } }));
    EXPECT_EQ(line.gc.bbox.x1, fx(-15000));
    EXPECT_EQ(line.gc.bbox.x2, fx(14998));

    std::vector<MMFixed> oneTwo = { fx(1), fx(2) };
    StrokeCanvas ring(40, 40);
    ring.gc.style.halfStrokeWidth = fx(1);
    ring.gc.style.dashArray = oneTwo.data();
    ring.gc.style.dashCount = 2;
    std::vector<MMPoint2D> circle;
    for (int i = 0; i < 4000; ++i) {
        const double a = 2 * M_PI * i / 4000;
        circle.push_back(pt(20 + 1000 * std::sin(a), 1020 - 1000 * std::cos(a)));
    }
    ring.stroke(circle, true);
    // Along the top of the ring (y = 20) each dash of one pixel lights a
    // pixel at least half, and each gap of two leaves one dark.
    int lit = 0, dark = 0;
    for (int x = 0; x < 40; ++x) {
        lit += ring.level(x, 20) >= 0.45;
        dark += ring.level(x, 20) < 0.05;
    }
    EXPECT_GT(lit, 5);
    EXPECT_GT(dark, 5);

    std::vector<MMFixed> tiny = { 1, 1 };
    bool solid = true;
    EXPECT_EQ(dashedColumns(tiny, 0, &solid), std::vector<int>{});
    EXPECT_FALSE(solid);
}

// Every dash gets the caps, and a dash across a vertex its join; with
// dashBoxMerge the box is that of all dashes.
TEST(Dash, DashesGetCapsJoinsAndAMergedBox)
{
    StrokeCanvas canvas(40, 40);
    canvas.gc.style.halfStrokeWidth = MM_FIX_ONE;
    std::vector<MMFixed> dashes = { fx(6), fx(4) };
    canvas.gc.style.dashArray = dashes.data();
    canvas.gc.style.dashCount = 2;
    canvas.gc.style.lineCap = MM_CAP_SQUARE;
    canvas.gc.style.dashBoxMerge = 1;
    canvas.stroke({ pt(5, 5), pt(5 + 13, 5), pt(18, 30) });
    // Square caps lengthen the first dash [0, 6] to [-1, 7]: x from 4 to 12.
    EXPECT_NEAR(canvas.level(4, 5), 0.5, 0.01);
    EXPECT_NEAR(canvas.level(12, 5), 0.5, 0.01);
    EXPECT_EQ(canvas.level(13, 5), 0);
    // The second dash, [10, 16], turns the corner at 13 with a miter.
    EXPECT_NEAR(canvas.level(19, 4), 0.25, 0.01); // the corner square 18..19 x 4..5; a bevel leaves 1/8
    EXPECT_EQ(canvas.gc.bbox.x1, fx(4) + MM_FIX_HALF);
    EXPECT_GT(canvas.gc.bbox.y2, fx(25));
}

// Scratch memory that runs out sets the error bit and leaves the target
// unchanged, for strokes and dashes alike.
TEST(Stroke, OutOfScratchSetsTheErrorBit)
{
    TestAllocator allocator;
    std::vector<MMFixed> dashes = { fx(3), fx(1) };
    std::vector<MMPoint2D> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(pt(4 + (i % 50) * 0.5, 4 + (i / 50) * 0.3));
    for (bool dashed : { false, true }) {
        StrokeCanvas canvas(40, 40);
        canvas.gc.style.lineJoin = MM_JOIN_ROUND;
        if (dashed) {
            canvas.gc.style.dashArray = dashes.data();
            canvas.gc.style.dashCount = 2;
        }
        MMPath path(0, 0);
        path.MoveTo(many[0]);
        path.BezierTo(MM_PATH_LINE, many.data() + 1, (uint32_t)many.size() - 1);
        path.End();
        allocator.failAfter(0);
        canvas.gc.drawPath(&path);
        allocator.allowAll();
        EXPECT_EQ(canvas.gc.errors, MM_ERROR_NO_MEMORY) << dashed;
        EXPECT_EQ(canvas.changedPixels(), 0) << dashed;
    }
}

// Widths from nothing to huge, every join and cap, tiny and huge miter
// limits on sharp zigzags with short segments: bounded, nothing outside the
// target, no error.
TEST(Stroke, HostileStylesStayBounded)
{
    std::vector<MMPoint2D> zigzag;
    for (int i = 0; i < 40; ++i)
        zigzag.push_back(pt(10 + i * 0.7, i % 2 ? 10 : 30));
    for (double width : { 0.001, 1.0, 40.0, 30000.0 }) {
        for (uint8_t join : { MM_JOIN_MITER, MM_JOIN_BEVEL, MM_JOIN_ROUND }) {
            for (uint8_t cap : { MM_CAP_BUTT, MM_CAP_SQUARE, MM_CAP_ROUND }) {
                for (double limit : { 0.0, 1.0, 30000.0 }) {
                    StrokeCanvas canvas(48, 48);
                    canvas.gc.style.antiAliasing = 2;
                    canvas.gc.style.halfStrokeWidth = fx(width);
                    canvas.gc.style.lineJoin = join;
                    canvas.gc.style.lineCap = cap;
                    canvas.gc.style.miterLimit = fx(limit);
                    canvas.stroke(zigzag);
                    canvas.stroke(zigzag, true);
                    EXPECT_EQ(canvas.gc.errors, 0);
                }
            }
        }
    }
}

// After warming up, a scene of strokes, dashes and gradients allocates
// nothing.
TEST(Stroke, RedrawingAStrokedSceneAllocatesNothing)
{
    TestAllocator allocator;
    {
        StrokeCanvas canvas(320, 240);
        std::vector<uint32_t> colours = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF };
        std::vector<MMFixed> offsets = { 0, fx(0.5), MM_FIX_ONE };
        std::vector<MMFixed> dashes = { fx(7), fx(3), fx(1), fx(3) };
        MMPath wave(0, 0);
        wave.MoveTo(pt(10, 120));
        for (int i = 1; i < 200; ++i) {
            const MMPoint2D p = pt(10 + i * 1.5, 120 + 80 * std::sin(i * 0.1));
            wave.BezierTo(MM_PATH_LINE, &p, 1);
        }
        wave.End();
        auto drawScene = [&]() {
            MMContext2D &gc = canvas.gc;
            gc.style.strokePaint.kind = MM_PAINT_SOLID;
            gc.style.dashArray = nullptr;
            gc.style.dashCount = 0;
            for (uint8_t join : { MM_JOIN_MITER, MM_JOIN_ROUND }) {
                gc.style.lineJoin = join;
                gc.style.halfStrokeWidth = fx(4);
                gc.drawPath(&wave);
            }
            gc.style.dashArray = dashes.data();
            gc.style.dashCount = (uint16_t)dashes.size();
            gc.style.lineCap = MM_CAP_ROUND;
            gc.drawEllipticalRect(fx(160), fx(120), fx(100), fx(80), fx(100), fx(80));
            gc.style.dashArray = nullptr;
            gc.style.dashCount = 0;
            gc.style.strokePaint.kind = MM_PAINT_RADIAL_GRADIENT;
            gc.style.strokePaint.radial.stops = MMGradientStops{ 3, colours.data(), offsets.data(), 0 };
            gc.style.strokePaint.radial.m0 = gc.style.strokePaint.radial.m3 = fx(1.0 / 100);
            gc.style.strokePaint.radial.cx = fx(160);
            gc.style.strokePaint.radial.cy = fx(120);
            gc.drawCircularArc(pt(160, 120), fx(60), 0, fx(270), true, true);
        };
        // Two warm-up frames: the scratch stack settles into one chunk of its
        // high-water size on the first.
        drawScene();
        drawScene();
        EXPECT_EQ(canvas.gc.errors, 0);
        const int before = allocator.allocations();
        drawScene();
        drawScene();
        EXPECT_EQ(allocator.allocations(), before);
        EXPECT_EQ(canvas.gc.errors, 0);
    }
}

// A stroke is built in user units and scaled with the ctm, or, with
// nonScalingStroke, built in device units after the points are transformed:
// a line of half width 1 under a zoom of 4 is 8 pixels wide, or 2.
TEST(Stroke, NonScalingStrokeKeepsTheDeviceWidth)
{
    for (uint8_t nonScaling : { 0, 1 }) {
        StrokeCanvas canvas(64, 32);
        canvas.gc.style.ctm = MMMatrix2D{ fx(4), 0, 0, fx(4), fx(-2), 0 };
        canvas.gc.style.halfStrokeWidth = MM_FIX_ONE;
        canvas.gc.style.nonScalingStroke = nonScaling;
        canvas.stroke({ pt(1, 4), pt(11, 4) }); // device x from 2 to 42 at y = 16
        double column = 0;
        for (int y = 0; y < 32; ++y)
            column += canvas.level(20, y);
        EXPECT_NEAR(column, nonScaling ? 2.0 : 8.0, 0.02) << (int)nonScaling;
        EXPECT_NEAR(canvas.area(), nonScaling ? 80.0 : 320.0, 0.5) << (int)nonScaling;
    }
}

// Arcs stroke open along the arc alone, or closed through the centre (a
// pie) or along the chord.
TEST(Stroke, ArcsStrokeOpenOrClosed)
{
    auto strokedArc = [](bool pie, bool closed) {
        StrokeCanvas canvas(64, 64);
        canvas.gc.style.halfStrokeWidth = MM_FIX_ONE;
        canvas.gc.drawCircularArc(pt(32, 32), fx(20), 0, fx(90), pie, closed);
        return std::make_pair(canvas.level(32, 32) > 0.5, canvas.level(42, 42) > 0.5);
    };
    // (centre covered, chord's middle covered)
    EXPECT_EQ(strokedArc(true, true), std::make_pair(true, false));
    EXPECT_EQ(strokedArc(false, true), std::make_pair(false, true));
    EXPECT_EQ(strokedArc(true, false), std::make_pair(false, false));
}
