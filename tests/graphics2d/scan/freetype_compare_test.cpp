// Exact-area coverage against FreeType's own anti-aliasing rasteriser, which
// computes exact cell areas too, on random polygons.
//
// Both get the same geometry: every coordinate is a multiple of 1/64 pixel,
// FreeType's 26.6 format, and FreeType's pixel (i, j) covers [i, i + 1), so
// its outline is ours moved by half a pixel. FreeType hands out coverage 0 to
// 255 (its area in 1/256 pixel units, truncated, 256 clamped to 255); ours is
// 16.16 and is compared as min(255, coverage >> 8).
//
// Tolerance: no pixel may differ by more than 2/255. FreeType sums signed
// areas per cell and applies the fill rule to the sum, which equals the
// winding-rule coverage only where the edges in a pixel all bound regions of
// one winding sense; at self-intersections the two legitimately differ (a
// pixel split between winding +1 and -1 has signed area 0 there). The
// polygons compared are therefore simple: star-shaped around a centre with
// random angles and radii, in either orientation, under both fill rules,
// reaching past the target's edges.
#include "raster_support.h"

#include "graphics2d/scan/mmscan.h"
#include "graphics2d/status/mmstatus.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

const int kSize = 48;
const int kTolerance = 2;

class FreeTypeRaster
{
public:
    FreeTypeRaster() { FT_Init_FreeType(&mLibrary); }
    ~FreeTypeRaster() { FT_Done_FreeType(mLibrary); }

    // Renders the polygon (device 16.16, multiples of 1/64 pixel) into a
    // kSize x kSize grid of 8-bit coverage.
    std::vector<int> render(const std::vector<MMPoint2D> &polygon, bool evenOdd)
    {
        std::vector<FT_Vector> points;
        std::vector<char> tags;
        for (const MMPoint2D &p : polygon) {
            points.push_back(FT_Vector{ (p.x + 0x8000) >> 10, (p.y + 0x8000) >> 10 });
            tags.push_back(FT_CURVE_TAG_ON);
        }
        short last = (short)(polygon.size() - 1);
        FT_Outline outline{};
        outline.n_contours = 1;
        outline.n_points = (short)polygon.size();
        outline.points = points.data();
        outline.tags = tags.data();
        outline.contours = &last;
        outline.flags = evenOdd ? FT_OUTLINE_EVEN_ODD_FILL : FT_OUTLINE_NONE;

        mCoverage.assign(kSize * kSize, 0);
        FT_Raster_Params params{};
        params.source = &outline;
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = &FreeTypeRaster::spans;
        params.user = this;
        params.clip_box = FT_BBox{ 0, 0, kSize, kSize };
        EXPECT_EQ(FT_Outline_Render(mLibrary, &outline, &params), 0);
        return mCoverage;
    }

private:
    static void spans(int y, int count, const FT_Span *spans, void *user)
    {
        FreeTypeRaster *self = static_cast<FreeTypeRaster *>(user);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < spans[i].len; ++k) {
                const int x = spans[i].x + k;
                if (x >= 0 && x < kSize && y >= 0 && y < kSize)
                    self->mCoverage[y * kSize + x] = spans[i].coverage;
            }
        }
    }

    FT_Library mLibrary = nullptr;
    std::vector<int> mCoverage;
};

// A star-shaped polygon: n vertices at increasing angles around a centre,
// each at its own radius, snapped to 1/64 pixel; clockwise or not. Each
// vertex keeps to its own sector of 2 pi / n, so no two neighbours are half a
// turn apart and every edge passes the centre on the same side: the polygon
// is simple.
std::vector<MMPoint2D> randomStar(std::mt19937 &rng)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = 4 + (int)(unit(rng) * 28);
    const double cx = -4 + unit(rng) * (kSize + 8);
    const double cy = -4 + unit(rng) * (kSize + 8);
    const double rMax = 1 + unit(rng) * kSize;
    std::vector<double> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(2 * M_PI * (i + 0.9 * unit(rng)) / n);
    std::vector<MMPoint2D> polygon;
    for (double a : angles) {
        const double r = rMax * (0.05 + 0.95 * unit(rng));
        const double x = std::round((cx + r * std::cos(a)) * 64) / 64;
        const double y = std::round((cy + r * std::sin(a)) * 64) / 64;
        polygon.push_back(pt(x, y));
    }
    if (unit(rng) < 0.5)
        std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

int ours8(int32_t coverage)
{
    return std::min(255, coverage >> 8);
}

} // namespace

TEST(FreeTypeComparison, ExactCoverageMatchesOnRandomSimplePolygons)
{
    FreeTypeRaster freetype;
    std::mt19937 rng(20240611);
    int worst = 0;
    for (int round = 0; round < 400; ++round) {
        const std::vector<MMPoint2D> polygon = randomStar(rng);
        const bool evenOdd = round % 2 == 1;
        const std::vector<int> expected = freetype.render(polygon, evenOdd);
        CoverageGrid grid(kSize, kSize);
        ASSERT_EQ(grid.convert(polygon, MM_ANTIALIAS_EXACT, evenOdd ? MM_FILL_EVENODD : MM_FILL_NONZERO), MM_OK);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int difference = std::abs(ours8(grid.at(x, y)) - expected[y * kSize + x]);
                worst = std::max(worst, difference);
                ASSERT_LE(difference, kTolerance) << "round " << round << " pixel " << x << "," << y << ": ours "
                                                  << ours8(grid.at(x, y)) << ", FreeType "
                                                  << expected[y * kSize + x];
            }
        }
    }
    RecordProperty("worst_difference", worst);
}

// Thin slivers and near-horizontal edges stress the per-column areas; the
// polygons are long thin triangles at every angle.
TEST(FreeTypeComparison, ExactCoverageMatchesOnSlivers)
{
    FreeTypeRaster freetype;
    for (int step = 0; step < 72; ++step) {
        const double a = step * M_PI / 36 + 0.013;
        const double c = kSize / 2.0;
        auto snap = [](double v) { return std::round(v * 64) / 64; };
        const std::vector<MMPoint2D> sliver = {
            pt(snap(c - 30 * std::cos(a)), snap(c - 30 * std::sin(a))),
            pt(snap(c + 30 * std::cos(a)), snap(c + 30 * std::sin(a))),
            pt(snap(c + 30 * std::cos(a) - 0.7 * std::sin(a)), snap(c + 30 * std::sin(a) + 0.7 * std::cos(a))),
        };
        const std::vector<int> expected = freetype.render(sliver, false);
        CoverageGrid grid(kSize, kSize);
        ASSERT_EQ(grid.convert(sliver, MM_ANTIALIAS_EXACT), MM_OK);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                ASSERT_LE(std::abs(ours8(grid.at(x, y)) - expected[y * kSize + x]), kTolerance)
                    << "angle step " << step << " pixel " << x << "," << y;
        }
    }
}
