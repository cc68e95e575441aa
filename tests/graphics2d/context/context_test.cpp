// The graphics context: its defaults, drawing paths through it (curves,
// bounds mode), outlines recorded and filled again, arcs and elliptical
// rectangles, and a scene that allocates nothing once it has been drawn.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/text/mmtextlayout.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"
#include "graphics2d/math/mmtrig.h"
#include "raster_support.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

// A matrix so small that its determinant is 0: every curve piece counts as
// flat, so a flattened cubic is exactly its end point and point counts show
// the pieces.
MMMatrix2D flatteningNothing()
{
    return MMMatrix2D{ 1, 0, 0, 1, 0, 0 };
}

MMFixed degrees(double d)
{
    return fx(d);
}

} // namespace

TEST(Context, Defaults)
{
    MMContext2D gc;
    EXPECT_EQ(gc.style.fillPaint.kind, MM_PAINT_SOLID);
    EXPECT_EQ(gc.style.fillPaint.colour, 0xFF000000u);
    EXPECT_EQ(gc.style.fillPaint.opacity, MM_FIX_ONE);
    EXPECT_EQ(gc.style.strokePaint.kind, MM_PAINT_NONE);
    EXPECT_EQ(gc.style.strokePaint.opacity, MM_FIX_ONE);
    EXPECT_EQ(gc.style.halfStrokeWidth, 0x8000); // a stroke width of 1.0
    EXPECT_EQ(gc.style.miterLimit, 4 * MM_FIX_ONE);
    EXPECT_EQ(gc.style.fontSize, 12 * MM_FIX_ONE);
    EXPECT_EQ(gc.style.antiAliasing, 2);
    EXPECT_EQ(gc.style.imageSampling, MM_SAMPLING_BILINEAR);
    EXPECT_EQ(gc.style.opacity, MM_FIX_ONE);
    EXPECT_EQ(gc.style.visibility, 1);
    EXPECT_EQ(gc.style.nonScalingStroke, 0);
    EXPECT_EQ(gc.style.fillRule, MM_FILL_NONZERO);
    EXPECT_EQ(gc.style.clipPolygon, nullptr);
    EXPECT_EQ(gc.style.ctm, MMMatrix2D::identity());
    EXPECT_EQ(gc.style.viewMatrix, MMMatrix2D::identity());
    EXPECT_EQ(gc.style.viewportMatrix, MMMatrix2D::identity());
    EXPECT_EQ(gc.target.fillColour, 0xFFFFFFFFu);
    EXPECT_EQ(gc.pointStride, 1);
    EXPECT_EQ(gc.errors, 0);
    EXPECT_TRUE(gc.coverage.isEmpty());
    EXPECT_GE(gc.coverage.capacity, MMContext2D::InitialCoverageWidth);
    EXPECT_EQ(gc.stack.first->capacity, MMContext2D::StackWords + 1);
    EXPECT_NE(gc.glyphCache.root, nullptr);
    EXPECT_EQ(gc.glyphCache.budget, MM_GLYPH_CACHE_BUDGET);
    ASSERT_NE(gc.textLayoutManager, nullptr);
    EXPECT_EQ(gc.textLayoutManager->context, &gc);
}

// A new context draws a filled path in opaque black and strokes nothing.
TEST(Context, NewContextFillsInOpaqueBlack)
{
    Canvas canvas(20, 20, 0xFFFFFFFF);
    canvas.gc.style.strokePaint.colour = 0xFFFF0000;
    MMPath path(0, 0);
    addPolygon(path, rectangle(2.5, 2.5, 12.5, 12.5));
    path.End();
    canvas.gc.drawPath(&path);
    EXPECT_EQ(canvas.at(5, 5), 0xFF000000u);
    EXPECT_EQ(canvas.at(12, 12), 0xFF000000u);
    EXPECT_EQ(canvas.at(13, 13), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.changedPixels(), 100);
    EXPECT_EQ(canvas.gc.bbox.x1, fx(3));
    EXPECT_EQ(canvas.gc.bbox.y2, fx(13));
}

// Quadratic and cubic segments are flattened through the matrix: a circle of
// four cubics comes out round at any zoom, and a quadratic fills like the
// cubic it is raised to.
TEST(Context, CurvesAreFlattenedThroughTheMatrix)
{
    const double k = 0.5522847498;
    for (double zoom : { 1.0, 6.0 }) {
        Canvas canvas(64, 64, 0xFF000000);
        canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
        canvas.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
        canvas.gc.style.ctm = MMMatrix2D{ fx(zoom), 0, 0, fx(zoom), fx(32), fx(32) };
        const double r = 28 / zoom;
        MMPath circle(0, 0);
        circle.MoveTo(pt(r, 0));
        const MMPoint2D arcs[12] = { pt(r, k * r),   pt(k * r, r),   pt(0, r),   pt(-k * r, r),
                                     pt(-r, k * r),  pt(-r, 0),      pt(-r, -k * r), pt(-k * r, -r),
                                     pt(0, -r),      pt(k * r, -r),  pt(r, -k * r),  pt(r, 0) };
        circle.BezierTo(MM_PATH_CUBIC, arcs, 4);
        circle.End();
        canvas.gc.drawPath(&circle);
        int64_t covered = 0;
        for (uint32_t p : canvas.pixels())
            covered += p & 0xFF;
        // Flattening (its tolerance is fixed in device space) leaves chords up
        // to about a quarter pixel inside the circle.
        EXPECT_GT(covered / 255.0, M_PI * 28 * 28 * 0.985);
        EXPECT_LT(covered / 255.0, M_PI * 28 * 28 + 2);
        EXPECT_EQ(canvas.at(32, 32), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.at(32 + 27, 32), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.at(32 + 21, 32 + 21), 0xFF000000u);
    }

    Canvas raised(40, 40), quadratic(40, 40);
    MMPath q(0, 0), c(0, 0);
    q.MoveTo(pt(2, 30));
    const MMPoint2D qPoints[2] = { pt(20, -20), pt(38, 30) };
    q.BezierTo(MM_PATH_QUADRATIC, qPoints, 1);
    q.End();
    c.MoveTo(pt(2, 30));
    const MMPoint2D cPoints[3] = { pt(2 + 2 * 18 / 3.0, 30 - 2 * 50 / 3.0), pt(38 - 2 * 18 / 3.0, 30 - 2 * 50 / 3.0),
                                   pt(38, 30) };
    c.BezierTo(MM_PATH_CUBIC, cPoints, 1);
    c.End();
    quadratic.gc.style.fillPaint.colour = raised.gc.style.fillPaint.colour = 0xFFFFFFFF;
    quadratic.gc.drawPath(&q);
    raised.gc.drawPath(&c);
    int differing = 0;
    for (size_t i = 0; i < raised.pixels().size(); ++i)
        differing += raised.pixels()[i] != quadratic.pixels()[i];
    EXPECT_LE(differing, 4);
    EXPECT_GT(quadratic.changedPixels(), 300);
}

// Bounds mode widens bbox by the user-space points of every run, the
// flattened points of both of two consecutive cubics included, and draws
// nothing.
TEST(Context, BoundsModeMeasuresInUserSpace)
{
    Canvas canvas(32, 32);
    canvas.gc.style.drawFlags = MM_DRAW_BOUNDS;
    canvas.gc.style.ctm = MMMatrix2D{ fx(3), 0, 0, fx(3), fx(100), fx(100) }; // not applied
    MMPath path(0, 0);
    path.MoveTo(pt(0, 0));
    const MMPoint2D cubics[6] = { pt(0, 20), pt(10, 20), pt(10, 0), pt(10, -20), pt(30, -20), pt(30, 0) };
    path.BezierTo(MM_PATH_CUBIC, cubics, 2);
    path.End();
    canvas.gc.drawPath(&path);
    EXPECT_EQ(canvas.changedPixels(), 0);
    EXPECT_EQ(canvas.gc.bbox.x1, 0);
    EXPECT_EQ(canvas.gc.bbox.x2, fx(30));
    EXPECT_NEAR(canvas.gc.bbox.y2 / 65536.0, 15.0, 0.3); // the first curve's lowest point
    EXPECT_NEAR(canvas.gc.bbox.y1 / 65536.0, -15.0, 0.3); // the second curve's highest
}

// Arcs come in whole multiples of 32 degrees, one piece each (one at least):
// up to 63 degrees one piece, 64 to 95 two (a quarter circle is two), 100
// three. The other way round goes the rest of the circle.
TEST(Shapes, ArcPieceCounts)
{
    MMContext2D gc;
    gc.style.ctm = flatteningNothing();
    const struct {
        double sweep;
        int pieces;
        int backPieces; // for 360 - sweep
    } cases[] = { { 20, 1, 10 },   { 32, 1, 10 }, { 63.5, 1, 9 }, { 64.5, 2, 9 },
                  { 90, 2, 8 },    { 95.5, 2, 8 }, { 100, 3, 8 },  { 350, 10, 1 } };
    for (const auto &c : cases) {
        const MMPoint2D centre = pt(50, 50);
        const MMFixed radius = fx(20);
        const MMFixed end = degrees(10 + c.sweep);
        const double startRadians = 10 * M_PI / 180, endRadians = (10 + c.sweep) * M_PI / 180;
        const MMPoint2D startVector = pt(20 * std::cos(startRadians), 20 * std::sin(startRadians));
        const MMPoint2D endVector = pt(20 * std::cos(endRadians), 20 * std::sin(endRadians));
        MMPoint2D out[64];
        EXPECT_EQ(gc.getCircularArcPts(out, 64, startVector, endVector, centre, radius, false), c.pieces)
            << c.sweep;
        // The arc ends at the end angle, on the circle.
        const int n = c.pieces;
        EXPECT_NEAR(out[n - 1].x / 65536.0, 50 + 20 * std::cos(end / 65536.0 * M_PI / 180), 0.05);
        EXPECT_NEAR(out[n - 1].y / 65536.0, 50 + 20 * std::sin(end / 65536.0 * M_PI / 180), 0.05);
        // The other way round: the rest of the circle.
        const int back = gc.getCircularArcPts(out, 64, startVector, endVector, centre, radius, true);
        EXPECT_EQ(back, c.backPieces) << c.sweep;
    }
}

// Flattened arcs lie on their circle.
TEST(Shapes, ArcPointsLieOnTheCircle)
{
    MMContext2D gc;
    const MMFixed radius = fx(40);
    const MMPoint2D startVector{ radius, 0 };
    const MMPoint2D endVector{ 0, radius };
    MMPoint2D out[200];
    const int n = gc.getCircularArcPts(out, 200, startVector, endVector, pt(0, 0), radius, true);
    ASSERT_GT(n, 10);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(std::hypot(out[i].x / 65536.0, out[i].y / 65536.0), 40.0, 0.1);
        EXPECT_FALSE(out[i].x > fx(1) && out[i].y > fx(1)) << "the reversed arc avoids the first quadrant";
    }
}

// The arc's pieces are flattened through the drawing matrix, all with its
// tolerance: the same circle on the device, drawn at any zoom, keeps its
// chords within the same distance of the circle there.
TEST(Shapes, ArcsAreFlattenedThroughTheMatrix)
{
    for (double zoom : { 0.25, 1.0, 6.0, 40.0 }) {
        for (bool reverse : { false, true }) {
            MMContext2D gc;
            gc.style.ctm = MMMatrix2D{ fx(zoom), 0, 0, fx(zoom), 0, 0 };
            const double r = 28 / zoom;
            const MMPoint2D startVector = pt(r * std::cos(0.3), r * std::sin(0.3));
            const MMPoint2D endVector = pt(r * std::cos(2.9), r * std::sin(2.9));
            MMPoint2D out[200];
            const int slots = gc.getCircularArcPts(out, 200, startVector, endVector, pt(0, 0), fx(r), reverse);
            ASSERT_GT(slots, 4) << zoom;
            double worst = 0;
            MMPoint2D from = startVector;
            for (int i = 0; i < slots; ++i) {
                const double mx = (from.x + out[i].x) / 2 / 65536.0, my = (from.y + out[i].y) / 2 / 65536.0;
                worst = std::max(worst, zoom * (r - std::hypot(mx, my)));
                from = out[i];
            }
            EXPECT_LT(worst, 0.2) << "zoom " << zoom << " reverse " << reverse;
            EXPECT_GT(worst, 0.01) << "zoom " << zoom << " reverse " << reverse;
        }
    }
}

// An ellipse is its eight cubics and nothing else; corners of a rounded
// rectangle add the start points of the straight edges between them.
TEST(Shapes, EllipticalRectOutline)
{
    MMContext2D gc;
    gc.style.ctm = flatteningNothing();
    MMPoint2D out[64];
    EXPECT_EQ(gc.getEllipticalRectPts(out, 64, fx(50), fx(50), fx(20), fx(10), fx(20), fx(10)), 8);
    EXPECT_EQ(gc.getEllipticalRectPts(out, 64, fx(50), fx(50), fx(20), fx(10), fx(5), fx(5)), 12);
    EXPECT_EQ(gc.getEllipticalRectPts(out, 64, fx(50), fx(50), fx(20), fx(10), fx(20), fx(5)), 10); // flat sides only
    // A full circle through the context: round, centred, area pi r^2.
    Canvas canvas(64, 64, 0xFF000000);
    canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
    canvas.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
    canvas.gc.drawEllipticalRect(fx(32), fx(32), fx(25), fx(25), fx(25), fx(25));
    int64_t covered = 0;
    for (uint32_t p : canvas.pixels())
        covered += p & 0xFF;
    EXPECT_GT(covered / 255.0, M_PI * 25 * 25 * 0.985);
    EXPECT_LT(covered / 255.0, M_PI * 25 * 25 + 2);
    EXPECT_EQ(canvas.at(32, 8), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(32, 6), 0xFF000000u);
    EXPECT_EQ(canvas.at(12, 12), 0xFF000000u);
    EXPECT_EQ(canvas.gc.errors, 0);
}

// A circle far bigger than the flattening block (a huge radius under zoom)
// flattens into the room it has: no overrun, and what is drawn stays a
// closed shape over the target.
TEST(Shapes, HugeCirclesStayWithinTheirBlock)
{
    Canvas canvas(32, 32, 0xFF000000);
    canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
    canvas.gc.style.ctm = MMMatrix2D{ fx(200), 0, 0, fx(200), fx(16), fx(16) };
    canvas.gc.drawEllipticalRect(0, 0, fx(150), fx(150), fx(150), fx(150));
    EXPECT_EQ(canvas.changedPixels(), 32 * 32);
    Canvas pie(32, 32, 0xFF000000);
    pie.gc.style.fillPaint.colour = 0xFFFFFFFF;
    pie.gc.style.ctm = canvas.gc.style.ctm;
    pie.gc.drawCircularArc(pt(0, 0), fx(150), 0, degrees(300), true, true);
    EXPECT_EQ(pie.at(4, 20), 0xFFFFFFFFu);
    EXPECT_EQ(pie.at(28, 4), 0xFF000000u); // in the 60 degrees left out
    EXPECT_EQ(canvas.gc.errors | pie.gc.errors, 0);
}

// A pie slice includes the centre; a chord does not.
TEST(Shapes, CircularArcFillsPieOrChord)
{
    for (bool pie : { false, true }) {
        Canvas canvas(64, 64, 0xFF000000);
        canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
        canvas.gc.drawCircularArc(pt(32, 32), fx(28), 0, degrees(90), pie, false);
        EXPECT_EQ(canvas.at(32 + 10, 32 + 10), pie ? 0xFFFFFFFFu : 0xFF000000u);
        EXPECT_EQ(canvas.at(32 + 18, 32 + 18), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.at(32 - 10, 32 + 10), 0xFF000000u);
    }
}

// After a warm-up frame the same scene allocates nothing: the scratch stack
// has settled into one chunk and the coverage line has the target's width.
TEST(Context, RedrawingASceneAllocatesNothing)
{
    TestAllocator allocator;
    {
        Canvas canvas(480, 320, 0xFF000000);
        MMPath star(0, 0), curves(0, 0), big(0, 0);
        std::vector<MMPoint2D> points;
        for (int i = 0; i < 50; ++i) {
            const double a = i * 2 * M_PI * 23 / 50;
            points.push_back(pt(160 + 150 * std::cos(a), 160 + 150 * std::sin(a)));
        }
        addPolygon(star, points);
        star.End();
        curves.MoveTo(pt(300, 20));
        const MMPoint2D controls[6] = { pt(470, 20), pt(470, 300), pt(300, 300), pt(350, 200), pt(250, 100), pt(300, 20) };
        curves.BezierTo(MM_PATH_CUBIC, controls, 2);
        curves.End();
        std::vector<MMPoint2D> many;
        for (int i = 0; i < 5000; ++i) {
            const double a = 2 * M_PI * i / 5000;
            many.push_back(pt(240 + 100 * std::cos(a), 160 + (90 + 20 * std::sin(9 * a)) * std::sin(a)));
        }
        addPolygon(big, many);
        big.End();
        std::vector<MMPoint2D> clip = { pt(10, 10), pt(470, 40), pt(400, 310), pt(20, 250) };

        auto drawScene = [&]() {
            MMContext2D &gc = canvas.gc;
            for (uint8_t mode : { (uint8_t)2, MM_ANTIALIAS_EXACT }) {
                gc.style.antiAliasing = mode;
                gc.style.clipPolygon = nullptr;
                gc.style.fillRule = MM_FILL_EVENODD;
                gc.drawPath(&star);
                gc.style.fillRule = MM_FILL_NONZERO;
                gc.drawPath(&star);
                gc.drawPath(&curves);
                gc.style.clipPolygon = clip.data();
                gc.style.clipPointCount = (uint32_t)clip.size();
                gc.drawPath(&big);
                gc.drawEllipticalRect(fx(100), fx(250), fx(60), fx(40), fx(15), fx(10));
                gc.drawCircularArc(pt(400, 250), fx(50), 0, degrees(250), true, true);
            }
        };
        drawScene(); // warm-up
        EXPECT_EQ(canvas.gc.errors, 0);
        const int before = allocator.allocations();
        drawScene();
        drawScene();
        EXPECT_EQ(allocator.allocations(), before);
        EXPECT_EQ(canvas.gc.errors, 0);
    }
}

namespace {

// What an outline recorder saw: each polygon's points and whether it was a
// stroke's outline.
struct RecordedOutlines {
    std::vector<std::vector<MMPoint2D>> polygons;
    std::vector<bool> strokes;

    static void record(void *self, const MMPoint2D *points, uint32_t count, bool stroke)
    {
        RecordedOutlines *r = static_cast<RecordedOutlines *>(self);
        r->polygons.emplace_back(points, points + count);
        r->strokes.push_back(stroke);
    }
};

void styleForOutlines(MMContext2D &gc, uint8_t fillRule)
{
    gc.style.fillPaint.colour = 0xFF2080C0;
    gc.style.strokePaint.kind = MM_PAINT_SOLID;
    gc.style.strokePaint.colour = 0xC0F0A000;
    gc.style.strokePaint.opacity = MM_FIX_ONE;
    gc.style.halfStrokeWidth = fx(1.5);
    gc.style.lineJoin = MM_JOIN_ROUND;
    gc.style.fillRule = fillRule;
    gc.style.ctm = MMMatrix2D{ fx(1.3), fx(0.2), fx(-0.25), fx(1.1), fx(3.5), fx(2.25) };
}

} // namespace

// The polygons a recorder sees, filled again through fillOutline into a
// fresh target, give the pixels of drawing the path: the fill under the
// style's rule, the stroke under the non-zero rule, in the order drawn.
TEST(Context, RecordedOutlinesFilledAgainGiveThePathsPixels)
{
    MMPath path(0, 0);
    addPolygon(path, { pt(4, 4), pt(40, 6), pt(10, 40), pt(36, 36) });
    path.MoveTo(pt(20, 10));
    const MMPoint2D curve[3] = { pt(44, 0), pt(44, 44), pt(12, 30) };
    path.BezierTo(MM_PATH_CUBIC, curve, 1);
    path.End();
    for (uint8_t rule : { (uint8_t)MM_FILL_EVENODD, (uint8_t)MM_FILL_NONZERO }) {
        SCOPED_TRACE(rule);
        Canvas drawn(56, 56), again(56, 56);
        styleForOutlines(drawn.gc, rule);
        styleForOutlines(again.gc, rule);
        RecordedOutlines seen;
        MMOutlineRecorder recorder{ &RecordedOutlines::record, &seen };
        drawn.gc.outlineRecorder = &recorder;
        drawn.gc.drawPath(&path);
        drawn.gc.outlineRecorder = nullptr;
        ASSERT_EQ(seen.strokes, (std::vector<bool>{ false, true, true }));

        for (size_t i = 0; i < seen.polygons.size(); ++i)
            again.gc.fillOutline(seen.polygons[i].data(), (uint32_t)seen.polygons[i].size(), seen.strokes[i]);
        EXPECT_EQ(drawn.pixels(), again.pixels());
        EXPECT_EQ(rule, again.gc.style.fillRule);
        EXPECT_GT(drawn.changedPixels(), 600);
    }
}
