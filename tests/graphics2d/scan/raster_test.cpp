// Scan conversion: coverage at edges in both anti-aliasing modes, the fill and
// clip rules, degenerate polygons, the clamps that keep huge or very long
// polygons and wide targets safe, and running out of scratch memory.
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/scan/mmguard.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"
#include "graphics2d/status/mmstatus.h"
#include "raster_support.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

const uint8_t kAntiAliasingModes[] = { 0, 1, 2, 4, 8, MM_ANTIALIAS_EXACT };

std::string modeName(uint8_t mode)
{
    return mode == MM_ANTIALIAS_EXACT ? "exact" : "subscanline shift " + std::to_string(mode);
}

} // namespace

// Pixel centres lie at integer coordinates, so a rectangle from 10.0 to 20.0
// covers its border columns and rows by one half, its corners by a quarter.
TEST(ScanConversion, IntegerRectangleCoversItsBorderByHalf)
{
    for (uint8_t mode : { (uint8_t)1, (uint8_t)2, (uint8_t)4, (uint8_t)8, MM_ANTIALIAS_EXACT }) {
        SCOPED_TRACE(modeName(mode));
        CoverageGrid grid(32, 32);
        ASSERT_EQ(grid.convert(rectangle(10, 10, 20, 20), mode), MM_OK);
        EXPECT_EQ(grid.at(10, 15), 0x8000);
        EXPECT_EQ(grid.at(20, 15), 0x8000);
        EXPECT_EQ(grid.at(15, 10), 0x8000);
        EXPECT_EQ(grid.at(15, 20), 0x8000);
        EXPECT_EQ(grid.at(10, 10), 0x4000);
        EXPECT_EQ(grid.at(20, 20), 0x4000);
        EXPECT_EQ(grid.at(15, 15), 0x10000);
        EXPECT_EQ(grid.at(9, 15), 0);
        EXPECT_EQ(grid.at(21, 15), 0);
        EXPECT_EQ(grid.total(), 100LL * 0x10000);
        EXPECT_TRUE(grid.spansWellFormed());
    }
}

// Axis-aligned rectangles anywhere on the sub-pixel grid: in exact mode each
// pixel gets the product of its horizontal and vertical overlap; with
// sub-scanlines the vertical overlap is the share of samples inside. Rows
// between the rectangle's top and bottom are alike and are painted as one
// repeated row, which must not change what they get.
TEST(ScanConversion, RectanglesOnTheSubPixelGrid)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coordinate(0.0, 30.0);
    auto overlap = [](double a, double b, int pixel) {
        return std::max(0.0, std::min(b, pixel + 1.0) - std::max(a, (double)pixel));
    };
    for (int round = 0; round < 60; ++round) {
        double x1 = coordinate(rng), x2 = coordinate(rng), y1 = coordinate(rng), y2 = coordinate(rng);
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        // Pixel-space bounds (device + 0.5), snapped to 1/256 so that the
        // expectations are exact.
        x1 = std::round(x1 * 256) / 256;
        x2 = std::round(x2 * 256) / 256;
        y1 = std::round(y1 * 256) / 256;
        y2 = std::round(y2 * 256) / 256;
        for (uint8_t mode : { (uint8_t)2, (uint8_t)4, MM_ANTIALIAS_EXACT }) {
            CoverageGrid grid(32, 32);
            ASSERT_EQ(grid.convert(rectangle(x1 - 0.5, y1 - 0.5, x2 - 0.5, y2 - 0.5), mode), MM_OK);
            ASSERT_TRUE(grid.spansWellFormed());
            for (int y = 0; y < 32; ++y) {
                double rowShare = overlap(y1, y2, y);
                if (mode != MM_ANTIALIAS_EXACT) {
                    const int samples = 1 << mode;
                    int inside = 0;
                    for (int k = 0; k < samples; ++k)
                        inside += y + (double)k / samples >= y1 && y + (double)k / samples < y2;
                    rowShare = (double)inside / samples;
                }
                for (int x = 0; x < 32; ++x)
                    ASSERT_NEAR(grid.at(x, y), overlap(x1, x2, x) * rowShare * 65536, 4)
                        << modeName(mode) << " pixel " << x << "," << y;
            }
        }
    }
}

// A comb of many vertical teeth: its rows are alike but hold more spans than
// one batch, so each is gathered on its own; every tooth column is covered.
TEST(ScanConversion, RowsOfManySpans)
{
    std::vector<MMPoint2D> comb = { pt(-0.5, 2.5) };
    for (int tooth = 0; tooth < 150; ++tooth) {
        comb.push_back(pt(2 * tooth - 0.5, 30.5));
        comb.push_back(pt(2 * tooth + 0.5, 30.5));
        comb.push_back(pt(2 * tooth + 0.5, 2.5));
        comb.push_back(pt(2 * tooth + 1.5, 2.5));
    }
    for (uint8_t mode : { (uint8_t)0, (uint8_t)2, MM_ANTIALIAS_EXACT }) {
        CoverageGrid grid(300, 32);
        ASSERT_EQ(grid.convert(comb, mode), MM_OK);
        ASSERT_TRUE(grid.spansWellFormed());
        for (int y = 3; y < 30; ++y) {
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(grid.at(x, y), x % 2 == 0 ? 0x10000 : 0) << modeName(mode) << " " << x << "," << y;
        }
    }
}

// Four sub-scanlines of 0x4000 make a whole pixel. Without anti-aliasing the
// one sample line of a row is its top edge (device y - 0.5) and a pixel is
// painted whole when the line crosses the shape at its centre column (a
// centre on the left edge counts, one on the right edge does not): a
// rectangle on whole device coordinates so paints rows one lower than its
// columns.
TEST(ScanConversion, SubScanlineSamples)
{
    CoverageGrid four(16, 16);
    four.convert(rectangle(2.5, 2.5, 8.5, 8.5), 2);
    EXPECT_EQ(four.at(5, 5), 4 * 0x4000);
    EXPECT_EQ(four.at(3, 5), 0x10000);
    EXPECT_EQ(four.at(2, 5), 0);
    EXPECT_EQ(four.at(9, 5), 0);

    CoverageGrid aliased(16, 16);
    aliased.convert(rectangle(2.0, 2.0, 8.0, 8.0), 0);
    EXPECT_EQ(aliased.at(2, 5), 0x10000);
    EXPECT_EQ(aliased.at(7, 5), 0x10000);
    EXPECT_EQ(aliased.at(8, 5), 0);
    EXPECT_EQ(aliased.at(5, 2), 0);
    EXPECT_EQ(aliased.at(5, 3), 0x10000);
    EXPECT_EQ(aliased.at(5, 8), 0x10000);
    EXPECT_EQ(aliased.at(5, 9), 0);
    EXPECT_EQ(aliased.total(), 36LL * 0x10000);

    // A thin sliver inside one column: all or nothing.
    CoverageGrid sliver(16, 16);
    sliver.convert(rectangle(4.8, 2.0, 5.1, 8.0), 0);
    sliver.convert(rectangle(6.1, 2.0, 6.4, 8.0), 0);
    EXPECT_EQ(sliver.at(5, 5), 0x10000);
    EXPECT_EQ(sliver.at(6, 5), 0);
    EXPECT_TRUE(sliver.spansWellFormed());
}

// Exact mode integrates area: the total coverage of any polygon inside the
// target is its area, to within the truncation of each pixel's sum.
TEST(ScanConversion, ExactModeCoversTheArea)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(1.0, 62.0);
    for (int round = 0; round < 40; ++round) {
        std::vector<MMPoint2D> triangle;
        for (int i = 0; i < 3; ++i)
            triangle.push_back(pt(coordinate(rng), coordinate(rng)));
        const double area = std::fabs((triangle[1].x - triangle[0].x) / 65536.0 * (triangle[2].y - triangle[0].y) / 65536.0 -
                                      (triangle[2].x - triangle[0].x) / 65536.0 * (triangle[1].y - triangle[0].y) / 65536.0) /
                            2;
        CoverageGrid grid(64, 64);
        ASSERT_EQ(grid.convert(triangle, MM_ANTIALIAS_EXACT), MM_OK);
        EXPECT_NEAR(grid.total() / 65536.0, area, 64 * 64 * 8 / 65536.0);
        EXPECT_TRUE(grid.spansWellFormed());
    }
}

// Coverage by 256 sample lines per row worked out in double precision: each
// line (at the row top and every 1/256 below it) is cut by every edge, and
// the runs where both the shape and the clip cover add their exact length
// to the columns they cross. The converter's own sub-scanline mode keeps to
// 16.16 steps, whose truncations add up along long edges at this many
// samples, so it is no yardstick for exact mode.
std::vector<double> sampledInDouble(const std::vector<MMPoint2D> &shape, const std::vector<MMPoint2D> &clip,
                                    int fillRule, int clipRule, int size)
{
    std::vector<double> coverage((size_t)size * size, 0.0);
    struct Cut {
        double x;
        int shape, clip;
    };
    auto cutsOf = [](const std::vector<MMPoint2D> &polygon, double y, bool isClip, std::vector<Cut> &cuts) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const MMPoint2D &a = polygon[i];
            const MMPoint2D &b = polygon[(i + 1) % polygon.size()];
            const double y0 = a.y / 65536.0 + 0.5, y1 = b.y / 65536.0 + 0.5; // pixel space
            if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1))
                continue;
            const double x = a.x / 65536.0 + 0.5 + (y - y0) * (b.x - a.x) / 65536.0 / (y1 - y0);
            const int direction = y1 > y0 ? 1 : -1;
            cuts.push_back(Cut{ x, isClip ? 0 : direction, isClip ? direction : 0 });
        }
    };
    auto inside = [](int winding, int rule) { return rule == MM_FILL_EVENODD ? (winding & 1) != 0 : winding != 0; };
    for (int row = 0; row < size; ++row) {
        for (int s = 0; s < 256; ++s) {
            const double y = row + s / 256.0;
            std::vector<Cut> cuts;
            cutsOf(shape, y, false, cuts);
            cutsOf(clip, y, true, cuts);
            std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.x < b.x; });
            int shapeWinding = 0, clipWinding = 0;
            for (size_t k = 0; k + 1 < cuts.size(); ++k) {
                shapeWinding += cuts[k].shape;
                clipWinding += cuts[k].clip;
                if (!inside(shapeWinding, fillRule) || (!clip.empty() && !inside(clipWinding, clipRule)))
                    continue;
                const double xl = std::max(0.0, cuts[k].x), xr = std::min((double)size, cuts[k + 1].x);
                for (int c = (int)std::floor(xl); c < size && c < xr; ++c)
                    coverage[(size_t)row * size + c] += (std::min(xr, c + 1.0) - std::max(xl, (double)c)) / 256;
            }
        }
    }
    return coverage;
}

// With 256 sample lines per row, coverage approaches the exact area: on
// random polygons and on star polygons whose edges cross many times in
// every row (self-intersecting shapes and clips, both rules), exact mode and
// sampling in double precision agree within two 256ths of a pixel. Exact
// mode works the crossings out edge by edge, so this is what holds it to the
// geometry there.
TEST(ScanConversion, FineSamplingApproachesExactArea)
{
    std::mt19937 rng(19);
    std::uniform_real_distribution<double> coordinate(-6.0, 38.0), unit(0.0, 1.0);
    auto star = [&unit, &rng](int n, int k) {
        std::vector<MMPoint2D> points;
        const double cx = 12 + 8 * unit(rng), cy = 12 + 8 * unit(rng), r = 10 + 12 * unit(rng), turn = unit(rng);
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i * k / n + turn;
            points.push_back(pt(cx + r * std::cos(a), cy + r * std::sin(a)));
        }
        return points;
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<MMPoint2D> polygon, clip;
        if (round < 40) {
            const int n = 3 + round % 9;
            for (int i = 0; i < n; ++i)
                polygon.push_back(pt(coordinate(rng), coordinate(rng)));
        } else {
            const int kinds[][2] = { { 50, 23 }, { 17, 8 }, { 7, 3 }, { 31, 11 } };
            polygon = star(kinds[round % 4][0], kinds[round % 4][1]);
            if (round >= 50)
                clip = star(9, 4);
        }
        MMScanJob job{};
        job.shape = MMScanPolygon{ polygon.data(), (uint32_t)polygon.size() };
        job.clip = MMScanPolygon{ clip.empty() ? nullptr : clip.data(), (uint32_t)clip.size() };
        job.fillRule = round % 2 ? MM_FILL_EVENODD : MM_FILL_NONZERO;
        job.clipRule = round % 4 < 2 ? MM_FILL_EVENODD : MM_FILL_NONZERO;
        CoverageGrid exact(32, 32);
        job.antiAliasing = MM_ANTIALIAS_EXACT;
        ASSERT_EQ(exact.convert(job), MM_OK);
        ASSERT_TRUE(exact.spansWellFormed());
        const std::vector<double> sampled = sampledInDouble(polygon, clip, job.fillRule, job.clipRule, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                ASSERT_NEAR(std::min(1.0, sampled[(size_t)y * 32 + x]) * 65536, exact.at(x, y), 0x200)
                    << "round " << round << " " << x << "," << y;
        }
    }
}

// Two squares drawn as one path with the same winding: the non-zero rule fills
// the overlap, the even-odd rule leaves it empty; the bridge that End adds
// between the subpaths leaves no trace.
TEST(ScanConversion, FillRulesOnOverlappingSquares)
{
    for (uint8_t mode : kAntiAliasingModes) {
        SCOPED_TRACE(modeName(mode));
        for (uint8_t rule : { (uint8_t)MM_FILL_NONZERO, (uint8_t)MM_FILL_EVENODD }) {
            Canvas canvas(40, 40, 0xFF000000);
            canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
            canvas.gc.style.antiAliasing = mode;
            canvas.gc.style.fillRule = rule;
            MMPath path(0, 0);
            addPolygon(path, rectangle(4.5, 4.5, 24.5, 24.5));
            addPolygon(path, rectangle(14.5, 14.5, 34.5, 34.5));
            path.End();
            canvas.gc.drawPath(&path);
            EXPECT_EQ(canvas.at(8, 8), 0xFFFFFFFFu);
            EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu);
            EXPECT_EQ(canvas.at(19, 19), rule == MM_FILL_NONZERO ? 0xFFFFFFFFu : 0xFF000000u);
            EXPECT_EQ(canvas.at(30, 8), 0xFF000000u); // beside the bridge
            EXPECT_EQ(canvas.at(8, 30), 0xFF000000u);
        }
    }
}

// A clip polygon limits the fill under its own rule: one that misses the
// shape leaves the target alone, and an even-odd clip whose two halves
// overlap clips the overlap out.
TEST(ScanConversion, ClipPolygonAndClipRule)
{
    for (uint8_t mode : kAntiAliasingModes) {
        SCOPED_TRACE(modeName(mode));
        Canvas missed(40, 40);
        std::vector<MMPoint2D> farClip = rectangle(30.5, 30.5, 38.5, 38.5);
        missed.gc.style.clipPolygon = farClip.data();
        missed.gc.style.clipPointCount = (uint32_t)farClip.size();
        missed.gc.style.antiAliasing = mode;
        missed.gc.style.fillPaint.colour = 0xFFFFFFFF;
        missed.fill(rectangle(2.5, 2.5, 20.5, 20.5));
        EXPECT_EQ(missed.changedPixels(), 0);

        for (uint8_t clipRule : { (uint8_t)MM_FILL_NONZERO, (uint8_t)MM_FILL_EVENODD }) {
            Canvas canvas(40, 40);
            // Two overlapping squares as one clip polygon, joined by a bridge
            // walked there and back.
            std::vector<MMPoint2D> clip = rectangle(4.5, 4.5, 24.5, 24.5);
            clip.push_back(pt(4.5, 4.5));
            for (const MMPoint2D &p : rectangle(14.5, 14.5, 34.5, 34.5))
                clip.push_back(p);
            clip.push_back(pt(14.5, 14.5));
            canvas.gc.style.clipPolygon = clip.data();
            canvas.gc.style.clipPointCount = (uint32_t)clip.size();
            canvas.gc.style.clipRule = clipRule;
            canvas.gc.style.antiAliasing = mode;
            canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
            canvas.fill(rectangle(0.5, 0.5, 39.5, 39.5));
            EXPECT_EQ(canvas.at(8, 8), 0xFFFFFFFFu);
            EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu);
            EXPECT_EQ(canvas.at(2, 2), 0xFF000000u);
            EXPECT_EQ(canvas.at(30, 8), 0xFF000000u);
            EXPECT_EQ(canvas.at(19, 19), clipRule == MM_FILL_NONZERO ? 0xFFFFFFFFu : 0xFF000000u);
        }
    }
}

// Outlines that run along a line and back along the same line: the two
// coincident edges of opposite direction cancel, so the area they enclose
// between them and the rest of the outline is no wider than the line and the
// inside stays untouched in every mode. The guard clamp makes such outlines
// of a frame larger than the target (a stroke cut by a clip rectangle).
TEST(ScanConversion, LinesWalkedThereAndBackCancel)
{
    struct Case {
        const char *what;
        std::vector<MMPoint2D> shape;
        int insideX, insideY;
    };
    const Case cases[] = {
        { "down and back up", { pt(10, 10), pt(50, 10), pt(50, 60), pt(50, 11), pt(10, 11) }, 30, 30 },
        { "up and back down", { pt(10, 60), pt(50, 60), pt(50, 10), pt(50, 59), pt(10, 59) }, 30, 30 },
        { "down and back up, slanted", { pt(10, 10), pt(20, 10), pt(40, 50), pt(20.5, 11), pt(10, 11) }, 25, 40 },
        { "right and back left", { pt(10, 10), pt(10, 50), pt(60, 50), pt(11, 50), pt(11, 10) }, 30, 30 },
        { "frame clamped to the target",
          { pt(-20, -20), pt(100, -20), pt(100, 100), pt(-20, 100), pt(-20, -20), pt(-18, -18), pt(-18, 98),
            pt(98, 98), pt(98, -18), pt(-18, -18) },
          30, 30 },
        { "frame clamped on two sides",
          { pt(5.25, 5.25), pt(100, 5.25), pt(100, 100), pt(5.25, 100), pt(5.25, 5.25), pt(7.75, 7.75),
            pt(7.75, 98), pt(98, 98), pt(98, 7.75), pt(7.75, 7.75) },
          30, 30 },
    };
    for (const Case &c : cases) {
        for (uint8_t mode : kAntiAliasingModes) {
            for (uint8_t rule : { (uint8_t)MM_FILL_NONZERO, (uint8_t)MM_FILL_EVENODD }) {
                SCOPED_TRACE(std::string(c.what) + ", " + modeName(mode) + (rule ? ", even-odd" : ", non-zero"));
                CoverageGrid grid(64, 64);
                ASSERT_EQ(grid.convert(c.shape, mode, rule), MM_OK);
                EXPECT_TRUE(grid.spansWellFormed());
                EXPECT_EQ(grid.at(c.insideX, c.insideY), 0);
                // The whole grid gets what exact area coverage gives, to the
                // sampling's error: no band of half coverage anywhere.
                CoverageGrid exact(64, 64);
                ASSERT_EQ(exact.convert(c.shape, MM_ANTIALIAS_EXACT, rule), MM_OK);
                int64_t worst = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                        worst = std::max<int64_t>(worst, std::abs(grid.at(x, y) - exact.at(x, y)));
                EXPECT_LE(worst, mode == 0 ? 0x10000 : 0x10000 >> 1);
            }
        }
    }
}

// Fewer than three points, or all on one horizontal line, draw nothing but
// still set the box (each coordinate moved by half a pixel).
TEST(ScanConversion, DegeneratePolygonsDrawNothingButSetTheBox)
{
    const std::vector<std::vector<MMPoint2D>> cases = {
        { pt(3, 4) },
        { pt(3, 4), pt(9, 12) },
        { pt(3, 4), pt(9, 4), pt(6, 4), pt(12, 4) },
    };
    for (uint8_t mode : kAntiAliasingModes) {
        for (const std::vector<MMPoint2D> &points : cases) {
            Canvas canvas(16, 16);
            canvas.gc.style.antiAliasing = mode;
            canvas.fill(points);
            EXPECT_EQ(canvas.changedPixels(), 0);
            EXPECT_EQ(canvas.gc.bbox.x1, points[0].x + 0x8000);
            EXPECT_EQ(canvas.gc.bbox.y1, fx(4.5));
        }
    }
    // A vertical sliver has no area either.
    CoverageGrid grid(16, 16);
    grid.convert({ pt(5, 2), pt(5, 12), pt(5, 7) }, MM_ANTIALIAS_EXACT);
    EXPECT_EQ(grid.total(), 0);
}

// With boundsOnly set, polygons only measure; accumulateBBox merges boxes.
TEST(ScanConversion, BoundsOnlyMeasuresWithoutDrawing)
{
    Canvas canvas(32, 32);
    canvas.gc.boundsOnly = 1;
    canvas.fill(rectangle(2, 3, 10, 12));
    EXPECT_EQ(canvas.changedPixels(), 0);
    EXPECT_EQ(canvas.gc.bbox.x1, fx(2.5));
    EXPECT_EQ(canvas.gc.bbox.y2, fx(12.5));
    canvas.gc.accumulateBBox = 1;
    canvas.fill(rectangle(20, 1, 25, 5));
    EXPECT_EQ(canvas.gc.bbox.x1, fx(2.5));
    EXPECT_EQ(canvas.gc.bbox.y1, fx(1.5));
    EXPECT_EQ(canvas.gc.bbox.x2, fx(25.5));
    EXPECT_EQ(canvas.gc.bbox.y2, fx(12.5));
}

// The device clip is a rectangle of the target; a clip reaching beyond the
// target (or a target row shorter than its width claims) is cut to it, and a
// target wider than the initial coverage line still renders whole rows.
TEST(ScanConversion, ClipAndCoverageLineFollowTheTarget)
{
    Canvas wide(2000, 3);
    wide.gc.style.deviceClip = MMRegion{ -50, -50, 32000, 32000 };
    wide.gc.style.fillPaint.colour = 0xFFFFFFFF;
    for (uint8_t mode : kAntiAliasingModes) {
        wide.gc.style.antiAliasing = mode;
        wide.fill(rectangle(-100.5, -0.5, 5000, 2.5));
        EXPECT_EQ(wide.at(0, 1), 0xFFFFFFFFu);
        EXPECT_EQ(wide.at(1999, 1), 0xFFFFFFFFu);
    }

    Canvas clipped(20, 20);
    clipped.gc.style.deviceClip = MMRegion{ 5, 6, 10, 12 };
    clipped.gc.style.fillPaint.colour = 0xFFFFFFFF;
    clipped.fill(rectangle(-0.5, -0.5, 19.5, 19.5));
    EXPECT_EQ(clipped.changedPixels(), 5 * 6);
    EXPECT_EQ(clipped.at(5, 6), 0xFFFFFFFFu);
    EXPECT_EQ(clipped.at(9, 11), 0xFFFFFFFFu);

    Canvas shortRows(20, 4);
    shortRows.gc.target.bytesPerLine = 10 * 4; // rows of 10 pixels in a buffer of 20
    shortRows.gc.target.height = 2;
    shortRows.gc.style.fillPaint.colour = 0xFFFFFFFF;
    shortRows.fill(rectangle(-0.5, -0.5, 19.5, 19.5));
    EXPECT_EQ(shortRows.changedPixels(), 20); // two rows of 10
}

// Device points far outside the target (as huge matrices or long zooms give
// them, up to the ends of the 32-bit range) are brought to the edge of the
// clip without changing what lies inside it.
TEST(ScanConversion, HugeCoordinatesKeepTheVisiblePart)
{
    const MMFixed far = 0x7FFFFFF0;
    for (uint8_t mode : kAntiAliasingModes) {
        SCOPED_TRACE(modeName(mode));
        // A half plane x <= 8.0 made of a huge rectangle.
        CoverageGrid halfPlane(16, 16);
        halfPlane.convert({ MMPoint2D{ -far, -far }, MMPoint2D{ fx(8), -far }, MMPoint2D{ fx(8), far },
                            MMPoint2D{ -far, far } },
                          mode);
        EXPECT_EQ(halfPlane.at(0, 0), 0x10000);
        EXPECT_EQ(halfPlane.at(7, 15), 0x10000);
        EXPECT_EQ(halfPlane.at(8, 9), mode == 0 ? 0 : 0x8000);
        EXPECT_EQ(halfPlane.at(9, 9), 0);

        // A huge triangle whose slanted edge crosses the grid at x = y.
        CoverageGrid slanted(16, 16);
        slanted.convert({ MMPoint2D{ -0x40000000, -0x40000000 }, MMPoint2D{ 0x40000000, 0x40000000 },
                          MMPoint2D{ -0x40000000, 0x40000000 } },
                        mode);
        CoverageGrid small(16, 16);
        small.convert({ pt(-2, -2), pt(20, 20), pt(-2, 20) }, mode);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_NEAR(slanted.at(x, y), small.at(x, y), 0x200) << x << "," << y;
        }
    }
}

// The guard clamp brings every point into the box around the clip, adds the
// crossings of the box's lines, and collapses what runs along one side: a
// zigzag of thousands of points left of the target becomes a few edges.
TEST(ScanConversion, GuardClampCollapsesFarGeometry)
{
    const MMRegion clip{ 0, 0, 16, 16 };
    const MMFixedRegion box = mmGuardBox(clip);
    EXPECT_EQ(box.x1, fx(-1.5));
    EXPECT_EQ(box.y2, fx(16.5));
    std::vector<MMPoint2D> zigzag;
    for (int i = 0; i < 4000; ++i)
        zigzag.push_back(pt(-1000 + (i % 2) * 900, -500 + i * 0.25));
    zigzag.push_back(pt(8, 600));
    zigzag.push_back(pt(8, -600));
    ASSERT_FALSE(mmPolygonInside(zigzag.data(), (uint32_t)zigzag.size(), box));
    const uint64_t room = mmClampedPointCount(zigzag.data(), (uint32_t)zigzag.size(), box);
    std::vector<MMPoint2D> clamped(room);
    const uint32_t n = mmClampPolygon(zigzag.data(), (uint32_t)zigzag.size(), box, clamped.data());
    EXPECT_LE(n, 16u);
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_TRUE(clamped[i].x >= box.x1 && clamped[i].x <= box.x2 && clamped[i].y >= box.y1 &&
                    clamped[i].y <= box.y2);
    }
    // What the target sees is unchanged: the half plane left of x = 8.
    CoverageGrid grid(16, 16);
    grid.convert(zigzag, MM_ANTIALIAS_EXACT);
    EXPECT_EQ(grid.at(0, 0), 0x10000);
    EXPECT_EQ(grid.at(7, 15), 0x10000);
    EXPECT_EQ(grid.at(8, 8), 0x8000);
    EXPECT_EQ(grid.at(9, 8), 0);
}

// A matrix that zooms a path far beyond the 16.16 range wraps its points, but
// drawing stays inside the target and ends.
TEST(ScanConversion, HugeMatricesDrawSafely)
{
    Canvas canvas(24, 24);
    MMPath path(0, 0);
    addPolygon(path, { pt(-3, -2), pt(5, 1), pt(2, 7), pt(-4, 3) });
    const MMPoint2D curve[3] = { pt(9, -9), pt(12, 12), pt(-6, 3) };
    path.BezierTo(MM_PATH_CUBIC, curve, 1);
    path.End();
    // At scale 1 the path paints (so a clean error word below means something), and
    // the far zooms that follow neither fail nor write outside the target.
    for (double scale : { 1.0, 1e3, 3e4, 1e-4 }) {
        for (uint8_t mode : kAntiAliasingModes) {
            canvas.gc.style.ctm = MMMatrix2D{ fx(scale), fx(scale / 3), fx(-scale / 2), fx(scale), fx(12), fx(12) };
            canvas.gc.style.antiAliasing = mode;
            canvas.gc.drawPath(&path);
        }
        if (scale == 1.0) {
            EXPECT_GT(canvas.changedPixels(), 0);
        }
    }
    EXPECT_EQ(canvas.gc.errors, 0);
}

// The point count is 32-bit: a polygon of more than 65,535 points (a
// rectangle whose edges are cut into many pieces) fills like its four corners.
TEST(ScanConversion, PolygonsOfMoreThan65535Points)
{
    std::vector<MMPoint2D> many;
    const int perEdge = 20000;
    for (int i = 0; i < perEdge; ++i)
        many.push_back(pt(3.25 + 20.0 * i / perEdge, 2.75));
    for (int i = 0; i < perEdge; ++i)
        many.push_back(pt(23.25, 2.75 + 17.0 * i / perEdge));
    for (int i = 0; i < perEdge; ++i)
        many.push_back(pt(23.25 - 20.0 * i / perEdge, 19.75));
    for (int i = 0; i < perEdge; ++i)
        many.push_back(pt(3.25, 19.75 - 17.0 * i / perEdge));
    ASSERT_GT(many.size(), 65535u);
    for (uint8_t mode : { (uint8_t)2, MM_ANTIALIAS_EXACT }) {
        CoverageGrid expected(28, 24);
        expected.convert(rectangle(3.25, 2.75, 23.25, 19.75), mode);
        CoverageGrid actual(28, 24);
        ASSERT_EQ(actual.convert(many, mode), MM_OK);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 28; ++x)
                ASSERT_NEAR(actual.at(x, y), expected.at(x, y), 0x20) << x << "," << y;
        }
    }
    // And through a path and the context, whose transform works in pieces.
    Canvas canvas(28, 24);
    canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
    MMPath path(0, 0);
    addPolygon(path, many);
    path.End();
    canvas.gc.drawPath(&path);
    EXPECT_EQ(canvas.at(4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(22, 19), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(13, 21), 0xFF000000u);
}

// Thousands of vertices packed into a few rows (a comb of 10,000 spikes whose
// tips all lie at different heights): the work per row is bounded (past its
// band budget exact mode cuts the row into sixteenths), and the coverage
// still adds up to the comb's area.
TEST(ScanConversion, DenseRowsStayBounded)
{
    std::vector<MMPoint2D> comb = { pt(1, 3.6) };
    const int spikes = 10000;
    for (int i = 0; i < spikes; ++i) {
        const double x = 1 + 30.0 * i / spikes;
        comb.push_back(pt(x, 0.6 + 1.9 * i / spikes));
        comb.push_back(pt(x + 15.0 / spikes, 3.4));
    }
    comb.push_back(pt(31, 3.6));
    double area = 0;
    for (size_t i = 0; i < comb.size(); ++i) {
        const MMPoint2D &a = comb[i], &b = comb[(i + 1) % comb.size()];
        area += (a.x / 65536.0) * (b.y / 65536.0) - (b.x / 65536.0) * (a.y / 65536.0);
    }
    area = std::fabs(area) / 2;
    for (uint8_t mode : { (uint8_t)2, MM_ANTIALIAS_EXACT }) {
        CoverageGrid grid(32, 6);
        ASSERT_EQ(grid.convert(comb, mode), MM_OK);
        ASSERT_TRUE(grid.spansWellFormed());
        EXPECT_NEAR(grid.total() / 65536.0, area, area * 0.03) << modeName(mode);
    }
}

// Whatever a tangle of edges does, every pixel's coverage stays within
// 0..0x10000 and each row's spans come in order: random polygons, and
// zigzags whose hundreds of edges all cross each other within one row (more
// crossings than a band works out exactly).
TEST(ScanConversion, CoverageStaysInRangeOnTangles)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coordinate(-4.0, 36.0), inRow(0.0, 0.9);
    for (int round = 0; round < 62; ++round) {
        std::vector<MMPoint2D> tangle;
        const int n = round < 60 ? 3 + round % 40 : 400;
        for (int i = 0; i < n; ++i)
            tangle.push_back(round < 60 ? pt(coordinate(rng), coordinate(rng))
                                        : pt(coordinate(rng), 9.6 + (i % 2) * 0.8 + inRow(rng) * 0.05));
        for (uint8_t mode : kAntiAliasingModes) {
            for (uint8_t rule : { (uint8_t)MM_FILL_NONZERO, (uint8_t)MM_FILL_EVENODD }) {
                CoverageGrid grid(32, 32);
                ASSERT_EQ(grid.convert(tangle, mode, rule), MM_OK);
                ASSERT_TRUE(grid.spansWellFormed());
                for (int y = 0; y < 32; ++y) {
                    for (int x = 0; x < 32; ++x)
                        ASSERT_LE(grid.at(x, y), 0x10000);
                }
            }
        }
    }
}

// The converter refuses bounds beyond its limits and unknown modes before
// doing anything.
TEST(ScanConversion, RefusesBadJobs)
{
    CoverageGrid grid(8, 8);
    const std::vector<MMPoint2D> shape = rectangle(1, 1, 6, 6);
    MMScanJob job{};
    job.shape = MMScanPolygon{ shape.data(), (uint32_t)shape.size() };
    job.antiAliasing = 9;
    EXPECT_EQ(grid.convert(job), MM_BAD_ARGUMENT);
    job.antiAliasing = 2;
    job.bounds = MMRegion{ 0, 0, 30000, 8 }; // beyond the line and the limit
    EXPECT_EQ(grid.convert(job), MM_BAD_ARGUMENT);
    job.bounds = MMRegion{ 4, 0, 2, 8 };
    EXPECT_EQ(grid.convert(job), MM_BAD_ARGUMENT);
    EXPECT_EQ(grid.total(), 0);
}

// Running out of scratch memory sets error bit 0 and leaves the target as it
// was, whether the converter's own blocks, the flattened path or the coverage
// line cannot be had.
TEST(ScanConversion, OutOfScratchSetsTheErrorBitAndDrawsNothing)
{
    TestAllocator allocator;
    {
        Canvas canvas(64, 64);
        canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
        // A polygon whose points alone exceed the stack's first chunk.
        MMPath path(0, 0);
        std::vector<MMPoint2D> many;
        for (int i = 0; i < 3000; ++i) {
            const double a = 2 * M_PI * i / 3000;
            many.push_back(pt(32 + 20 * std::cos(a), 32 + 20 * std::sin(a)));
        }
        addPolygon(path, many);
        path.End();
        for (uint8_t mode : { (uint8_t)2, MM_ANTIALIAS_EXACT }) {
            canvas.gc.style.antiAliasing = mode;
            canvas.gc.errors = 0;
            allocator.failAfter(0);
            canvas.gc.drawPath(&path);
            allocator.allowAll();
            EXPECT_EQ(canvas.gc.errors & MM_ERROR_NO_MEMORY, MM_ERROR_NO_MEMORY);
            EXPECT_EQ(canvas.changedPixels(), 0);
        }
        // The converter's blocks alone: the transformed points fit, the
        // clamped copy of a polygon reaching far outside does not.
        std::vector<MMPoint2D> reaching;
        for (int i = 0; i < 3000; ++i)
            reaching.push_back(pt(i % 2 ? 32 + i : 32 - i, i % 3 ? -10 * i : 70 + 10 * i));
        canvas.gc.errors = 0;
        allocator.failAfter(0);
        canvas.fill(reaching);
        allocator.allowAll();
        EXPECT_EQ(canvas.gc.errors, MM_ERROR_NO_MEMORY);
        EXPECT_EQ(canvas.changedPixels(), 0);
        // With memory back the same path draws.
        canvas.gc.errors = 0;
        canvas.gc.drawPath(&path);
        EXPECT_EQ(canvas.gc.errors, 0);
        EXPECT_EQ(canvas.at(32, 32), 0xFFFFFFFFu);
    }
    {
        Canvas wide(1800, 2); // wider than the coverage line made by the constructor
        allocator.failAfter(0);
        wide.fill(rectangle(0, 0, 1700, 1));
        allocator.allowAll();
        EXPECT_EQ(wide.gc.errors, MM_ERROR_NO_MEMORY);
        EXPECT_EQ(wide.changedPixels(), 0);
    }
}

// The blend rule, by its examples: coverage from 0xFF56 writes the colour,
// coverage up to 0x7F leaves the pixel, and half of white over black gives
// 0xFE7F7F7F (each product truncated on its own).
TEST(Blend, RuleExamples)
{
    struct Case {
        uint32_t src, dst;
        int32_t coverage;
        uint32_t expected;
    };
    const Case cases[] = {
        { 0x80123456, 0xFF000000, 0x10000, 0x80123456 }, { 0x80123456, 0xFF000000, 0xFF56, 0x80123456 },
        { 0xFFFFFFFF, 0xFF000000, 0xFF55, 0xFEFEFEFE },  { 0xFFFFFFFF, 0xFF000000, 0x7F, 0xFF000000 },
        { 0xFFFFFFFF, 0xFF000000, 0, 0xFF000000 },       { 0xFFFFFFFF, 0xFF000000, 0x8000, 0xFE7F7F7F },
        { 0xFF0000FF, 0x00FF0000, 0x4000, 0x3FBF003F },
    };
    for (const Case &c : cases)
        EXPECT_EQ(mmBlend(c.src, c.dst, c.coverage), c.expected) << std::hex << c.coverage;
}

// The solid painter: the colour's alpha byte is copied, not used as coverage;
// an opacity below 0xFE81 scales the coverage.
TEST(SolidPaint, ColourAndOpacity)
{
    Canvas canvas(16, 16, 0xFF000000);
    canvas.gc.style.fillPaint.colour = 0x20FFFFFF;
    canvas.fill(rectangle(1.5, 1.5, 5.5, 5.5));
    EXPECT_EQ(canvas.at(3, 3), 0x20FFFFFFu);

    canvas.gc.style.fillPaint.colour = 0xFFFFFFFF;
    canvas.gc.style.fillPaint.opacity = 0x8000;
    canvas.fill(rectangle(8.5, 8.5, 12.5, 12.5));
    EXPECT_EQ(canvas.at(10, 10), mmBlend(0xFFFFFFFF, 0xFF000000, 0x8000));

    canvas.gc.style.fillPaint.opacity = 0xFE81; // counts as opaque
    canvas.fill(rectangle(8.5, 1.5, 12.5, 5.5));
    EXPECT_EQ(canvas.at(10, 3), 0xFFFFFFFFu);

    canvas.gc.style.fillPaint.opacity = 0;
    canvas.fill(rectangle(1.5, 8.5, 5.5, 12.5));
    EXPECT_EQ(canvas.at(3, 10), 0xFF000000u);
}

// A polygon reaching far outside the surface is cut at the surface, not at
// the rectangle painted: in every mode any part of the surface gets exactly
// the coverage a conversion of the whole gives it (a dirty rectangle paints
// what a full redraw does), and nothing outside that part. With
// sub-scanlines the edges crossing the part's top are taken on there with
// the x their samples above would have had.
TEST(ScanConversion, APartOfTheSurfaceGetsWhatTheWholeDoes)
{
    const std::vector<MMPoint2D> thinWedge = { pt(11.3, 9.1), pt(71.7, 37.3), pt(69.9, 38.6), pt(13.1, 31.2) };
    for (uint8_t mode : kAntiAliasingModes) {
        CoverageGrid whole(48, 40);
        MMScanJob job{};
        job.shape = MMScanPolygon{ thinWedge.data(), (uint32_t)thinWedge.size() };
        job.antiAliasing = mode;
        ASSERT_EQ(whole.convert(job), MM_OK);
        for (const MMRegion &part :
             { MMRegion{ 4, 0, 45, 40 }, MMRegion{ 30, 12, 47, 33 }, MMRegion{ 0, 25, 48, 40 } }) {
            CoverageGrid grid(48, 40);
            job.bounds = part;
            job.surface = MMRegion{ 0, 0, 48, 40 };
            ASSERT_EQ(grid.convert(job), MM_OK);
            EXPECT_TRUE(grid.spansWellFormed());
            int differing = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 48; ++x) {
                    const bool inside = x >= part.x1 && x < part.x2 && y >= part.y1 && y < part.y2;
                    differing += grid.at(x, y) != (inside ? whole.at(x, y) : 0);
                }
            }
            EXPECT_EQ(differing, 0) << modeName(mode) << ", part " << part.x1 << "," << part.y1 << " to "
                                    << part.x2 << "," << part.y2;
        }
    }
}

// Coverage is the same wherever a shape lies against the top and the bottom
// of the surface, in every mode: a shape moved by whole pixels (a pan keeping
// the pixels drawn before) covers the pixels both drawings share alike,
// whether its ends lay inside the guard box or beyond it. The pieces of edges
// cut there keep their own lines, and with sub-scanlines an edge taken on at
// the surface's top, or cut by the box, has the x that sampling the whole
// edge from its own top gives. With sub-scanlines the same holds for moves
// past the sides; exact coverage may differ there by a unit (the vertex of a
// cut at a side splits bands in the surface's rows).
TEST(ScanConversion, AShapeMovedPastTheTopOrBottomCoversTheSameInside)
{
    const std::vector<MMPoint2D> wedge = { pt(9.37, -1.21), pt(31.83, 2.9), pt(38.11, 40.77), pt(4.6, 41.13),
                                           pt(17.2, 20.3) };
    const int width = 48, height = 40;
    const int moves[][2] = { { 0, -3 }, { 3, -2 }, { -2, 5 }, { 1, -37 }, { 0, 30 }, { 0, -1 }, { 0, 1 } };
    const int sideMoves[][2] = { { 12, 0 }, { 11, -2 }, { -7, 3 }, { -9, 0 }, { 25, 4 }, { -30, -1 } };
    for (uint8_t mode : kAntiAliasingModes) {
        CoverageGrid still(width, height);
        ASSERT_EQ(still.convert(wedge, mode), MM_OK);
        std::vector<std::array<int, 2>> all;
        for (const auto &move : moves)
            all.push_back({ move[0], move[1] });
        for (const auto &move : sideMoves) {
            if (mode != MM_ANTIALIAS_EXACT)
                all.push_back({ move[0], move[1] });
        }
        for (const auto &move : all) {
            std::vector<MMPoint2D> moved;
            for (const MMPoint2D &p : wedge)
                moved.push_back(MMPoint2D{ p.x + move[0] * 0x10000, p.y + move[1] * 0x10000 });
            CoverageGrid grid(width, height);
            ASSERT_EQ(grid.convert(moved, mode), MM_OK);
            int differing = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int mx = x + move[0], my = y + move[1];
                    if (mx >= 0 && mx < width && my >= 0 && my < height)
                        differing += grid.at(mx, my) != still.at(x, y);
                }
            }
            EXPECT_EQ(differing, 0) << modeName(mode) << ", moved by " << move[0] << "," << move[1];
        }
    }
}
