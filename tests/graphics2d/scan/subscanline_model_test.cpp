// Sub-scanline scan conversion against a slow, plain model of its arithmetic,
// written step by step from the description of the converter and sharing no
// code with it: the model walks every sample line of the grid, keeps its
// active list in a std::vector, sorts it with std::stable_sort, and does its
// 16.16 products and quotients itself. Both must agree to the last bit of
// 16.16 coverage (and so of every painted pixel) on random polygons, with and
// without a clip polygon, fractional rectangles, long thin triangles and
// rounded rectangles, for the aliased and the anti-aliased modes.
#include "raster_support.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/status/mmstatus.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::Canvas;
using vesktest::CoverageGrid;
using vesktest::fx;
using vesktest::pt;

namespace {

// --- The model ----------------------------------------------------------

// |a| x |b| / 65536 from 16-bit halves, the low-by-low product dropping the
// lowest bit of a's low half; a may exceed 32 bits (a slope too steep for
// 16.16 is kept whole), b is a non-negative 32-bit value.
int64_t modelMul(int64_t a, int64_t b)
{
    const uint64_t ua = (uint64_t)(a < 0 ? -a : a);
    const uint64_t ub = (uint64_t)b;
    const uint64_t hiA = ua >> 16, loA = ua & 0xFFFF, hiB = ub >> 16, loB = ub & 0xFFFF;
    const uint64_t r = loB * hiA + hiB * ua + ((loB * (loA >> 1)) >> 15);
    return a < 0 ? -(int64_t)r : (int64_t)r;
}

// dx / dy in 16.16, truncated toward zero (dy > 0).
int64_t modelDiv(int64_t dx, int64_t dy)
{
    const uint64_t q = ((uint64_t)(dx < 0 ? -dx : dx) * 65536) / (uint64_t)dy;
    return dx < 0 ? -(int64_t)q : (int64_t)q;
}

struct ModelPolygon {
    std::vector<MMPoint2D> points;
    int32_t winding; // 1 for the shape, 0x10000 for the clip polygon
};

struct ModelEdge {
    const ModelPolygon *polygon;
    int direction;    // +1 forward through the points, -1 backward
    size_t end;       // the end vertex
    int64_t slope;    // 16.16
    int64_t perStep;  // fixMul(slope, step)
    int64_t x;        // pixel space (device x + 0x8000)
};

struct ModelMinimum {
    const ModelPolygon *polygon;
    size_t vertex;
    int32_t y;
    int order; // 0 the shape, 1 the clip
};

class SubScanlineModel
{
public:
    SubScanlineModel(int width, int height, int n, int fillRule, int clipRule)
        : mWidth(width), mHeight(height), mN(n), mFillRule(fillRule), mClipRule(clipRule),
          mCoverage((size_t)width * height, 0)
    {
    }

    std::vector<int32_t> run(const std::vector<MMPoint2D> &shape, const std::vector<MMPoint2D> &clip)
    {
        mShape = ModelPolygon{ shape, 1 };
        mClip = ModelPolygon{ clip, 0x10000 };
        mHasClip = !clip.empty();
        addMinima(mShape, 0);
        if (mHasClip)
            addMinima(mClip, 1);
        std::sort(mMinima.begin(), mMinima.end(), [](const ModelMinimum &a, const ModelMinimum &b) {
            if (a.y != b.y)
                return a.y < b.y;
            return a.order != b.order ? a.order < b.order : a.vertex < b.vertex;
        });
        int32_t firstShapeY = INT32_MAX;
        for (const ModelMinimum &m : mMinima)
            if (m.polygon == &mShape)
                firstShapeY = std::min(firstShapeY, m.y);
        if (firstShapeY == INT32_MAX)
            return mCoverage;
        // The start: rounded up to the grid of 1/2^n pixel, then moved up by
        // half a pixel; a start above the clip's top begins at its top.
        const int32_t step = 0x10000 >> mN;
        int32_t y = (int32_t)((((int64_t)firstShapeY + (0xFFFF >> mN)) & ~(int64_t)(step - 1)) - 0x8000);
        if (y < -0x8000)
            y = -0x8000;
        std::vector<int32_t> line(mWidth + 2, 0);
        size_t nextMinimum = 0;
        while ((y + 0x8000) >> 16 < mHeight) {
            const int32_t row = (y + 0x8000) >> 16;
            // Minima at or above y start two edges each, after those there.
            for (; nextMinimum < mMinima.size() && mMinima[nextMinimum].y <= y; ++nextMinimum) {
                startEdge(mMinima[nextMinimum], +1, y);
                startEdge(mMinima[nextMinimum], -1, y);
            }
            const auto byXThenSlope = [](const ModelEdge &a, const ModelEdge &b) {
                return a.x != b.x ? a.x < b.x : a.slope < b.slope;
            };
            if (!std::is_sorted(mActive.begin(), mActive.end(), byXThenSlope))
                std::stable_sort(mActive.begin(), mActive.end(), byXThenSlope);
            if (mActive.empty() && nextMinimum == mMinima.size()) {
                for (int c = 0; c < mWidth; ++c)
                    mCoverage[(size_t)row * mWidth + c] = std::min(0x10000, std::max(0, line[c]));
                break;
            }
            addSpans(line);
            for (ModelEdge &e : mActive)
                e.x += e.perStep;
            y += step;
            if (((y + 0x8000) >> 16) != row) {
                for (int c = 0; c < mWidth; ++c)
                    mCoverage[(size_t)row * mWidth + c] = std::min(0x10000, std::max(0, line[c]));
                std::fill(line.begin(), line.end(), 0);
            }
            moveOnEnded(y);
        }
        return mCoverage;
    }

private:
    static int32_t yOf(const ModelPolygon &p, size_t i) { return p.points[i].y; }
    static size_t step(const ModelPolygon &p, size_t i, int d)
    {
        return d > 0 ? (i + 1) % p.points.size() : (i + p.points.size() - 1) % p.points.size();
    }

    // Vertices where the outline turns from rising to falling (y downwards);
    // along a flat run the direction of the last sloped edge holds, and the
    // run's minimum is the vertex where it starts to fall.
    void addMinima(const ModelPolygon &p, int order)
    {
        const size_t n = p.points.size();
        for (size_t i = 0; i < n; ++i) {
            if (yOf(p, step(p, i, 1)) <= yOf(p, i))
                continue; // the outline does not fall after i
            size_t back = i;
            size_t guard = n;
            while (guard-- && yOf(p, step(p, back, -1)) == yOf(p, i))
                back = step(p, back, -1);
            if (yOf(p, step(p, back, -1)) > yOf(p, i))
                mMinima.push_back(ModelMinimum{ &p, i, yOf(p, i), order });
        }
    }

    // The chain from vertex v in direction d to the segment that spans y,
    // over flat segments and segments that end at or above y; false when the
    // outline rises first.
    bool walk(const ModelPolygon &p, size_t v, int d, int32_t y, size_t *a, size_t *b) const
    {
        for (size_t guard = p.points.size(); guard > 0; --guard) {
            const size_t next = step(p, v, d);
            if (yOf(p, next) < yOf(p, v))
                return false;
            if (yOf(p, next) > y) {
                *a = v;
                *b = next;
                return true;
            }
            v = next;
        }
        return false;
    }

    // An edge taken on at sample line y gets the x it would have had if it
    // had been sampled from its own first sample line (the first at or
    // below p0) down to y: the product there, then a step per sample. A
    // clip edge that starts above the shape's first line is taken on only
    // there, and gets the same x all the same.
    void place(ModelEdge &e, size_t a, size_t b, int32_t y) const
    {
        const MMPoint2D &p0 = e.polygon->points[a];
        const MMPoint2D &p1 = e.polygon->points[b];
        const int64_t step = 0x10000 >> mN;
        const int64_t top = (int64_t)p0.y + 0x8000; // from the top of row 0
        const int64_t first = (top >= 0 ? (top + step - 1) / step * step : -(-top / step * step)) - 0x8000;
        e.end = b;
        e.slope = modelDiv((int64_t)p1.x - p0.x, (int64_t)p1.y - p0.y);
        e.perStep = modelMul(e.slope, step);
        e.x = (int64_t)p0.x + 0x8000 + modelMul(e.slope, first - p0.y) + (y - first) / step * e.perStep;
    }

    void startEdge(const ModelMinimum &m, int d, int32_t y)
    {
        size_t a = 0, b = 0;
        if (!walk(*m.polygon, m.vertex, d, y, &a, &b))
            return;
        ModelEdge e{ m.polygon, d, 0, 0, 0, 0 };
        place(e, a, b, y);
        mActive.push_back(e);
    }

    void moveOnEnded(int32_t y)
    {
        if (std::none_of(mActive.begin(), mActive.end(),
                         [this, y](const ModelEdge &e) { return yOf(*e.polygon, e.end) <= y; }))
            return;
        std::vector<ModelEdge> kept;
        for (ModelEdge e : mActive) {
            if (yOf(*e.polygon, e.end) > y) {
                kept.push_back(e);
                continue;
            }
            size_t a = 0, b = 0;
            if (walk(*e.polygon, e.end, e.direction, y, &a, &b)) {
                place(e, a, b, y);
                kept.push_back(e);
            }
        }
        mActive = kept;
    }

    bool covered(uint32_t acc) const
    {
        const bool shape = (acc & 1) || (mFillRule == 0 && (acc & 0x7FFF) != 0);
        const bool clip = (acc & 0x10000) || (mClipRule == 0 && (acc & 0x7FFF0000) != 0);
        return shape && clip;
    }

    void addSpans(std::vector<int32_t> &line) const
    {
        uint32_t acc = mHasClip ? 0x80008000u : 0x80018000u;
        const ModelEdge *left = nullptr;
        for (const ModelEdge &e : mActive) {
            acc += (uint32_t)(e.polygon->winding * e.direction);
            const bool inside = covered(acc);
            if (inside && !left) {
                left = &e;
            } else if (!inside && left) {
                addSpan(line, left->x, e.x);
                left = nullptr;
            }
        }
    }

    void addSpan(std::vector<int32_t> &line, int64_t xl, int64_t xr) const
    {
        xl = std::max<int64_t>(xl, 0);
        xr = std::min<int64_t>(xr, (int64_t)mWidth << 16);
        if (xl >= xr)
            return;
        const int64_t pl = xl >> 16, pr = xr >> 16;
        if (mN == 0) {
            // Aliased: a column is painted whole when its centre lies in the
            // span (the end columns too).
            for (int64_t c = pl; c <= pr && c < mWidth; ++c)
                if ((c << 16) + 0x8000 >= xl && (c << 16) + 0x8000 < xr)
                    line[c] += 0x10000;
            return;
        }
        if (pl == pr) {
            line[pl] += (int32_t)((xr - xl) >> mN);
            return;
        }
        for (int64_t c = pl + 1; c < pr; ++c)
            line[c] += 0x10000 >> mN;
        line[pl] += (int32_t)((0x10000 - (xl & 0xFFFF)) >> mN);
        if (pr < mWidth)
            line[pr] += (int32_t)((xr & 0xFFFF) >> mN);
    }

    int mWidth, mHeight, mN, mFillRule, mClipRule;
    ModelPolygon mShape, mClip;
    bool mHasClip = false;
    std::vector<ModelMinimum> mMinima;
    std::vector<ModelEdge> mActive;
    std::vector<int32_t> mCoverage;
};

// --- The comparisons ----------------------------------------------------

struct Case {
    std::vector<MMPoint2D> shape;
    std::vector<MMPoint2D> clip;
    int fillRule = 0;
    int clipRule = 0;
};

const int kSize = 48;

// Compares converter and model on one case in every mode; answers the
// number of pixels that differ (reported with the first few).
int compare(const Case &c, const char *what, int index)
{
    int differing = 0;
    for (int n : { 0, 1, 2, 3, 4, 8 }) {
        MMScanJob job{};
        job.shape = MMScanPolygon{ c.shape.data(), (uint32_t)c.shape.size() };
        job.clip = MMScanPolygon{ c.clip.empty() ? nullptr : c.clip.data(), (uint32_t)c.clip.size() };
        job.fillRule = (uint8_t)c.fillRule;
        job.clipRule = (uint8_t)c.clipRule;
        job.antiAliasing = (uint8_t)n;
        CoverageGrid grid(kSize, kSize);
        EXPECT_EQ(grid.convert(job), MM_OK);
        EXPECT_TRUE(grid.spansWellFormed());
        const std::vector<int32_t> model =
            SubScanlineModel(kSize, kSize, n, c.fillRule, c.clipRule).run(c.shape, c.clip);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (grid.at(x, y) == model[(size_t)y * kSize + x])
                    continue;
                if (++differing <= 3)
                    ADD_FAILURE() << what << " " << index << " n=" << n << " pixel " << x << "," << y << ": "
                                  << grid.at(x, y) << " != model " << model[(size_t)y * kSize + x];
            }
        }
    }
    return differing;
}

std::vector<Case> randomPolygons(std::mt19937 &rng, int count, bool withClip)
{
    std::uniform_real_distribution<double> coordinate(0.0, kSize);
    std::uniform_int_distribution<int> points(3, 6);
    std::vector<Case> cases;
    for (int i = 0; i < count; ++i) {
        Case c;
        const int n = points(rng);
        for (int k = 0; k < n; ++k)
            c.shape.push_back(MMPoint2D{ (MMFixed)(coordinate(rng) * 65536), (MMFixed)(coordinate(rng) * 65536) });
        if (withClip) {
            const int m = points(rng);
            for (int k = 0; k < m; ++k)
                c.clip.push_back(MMPoint2D{ (MMFixed)(coordinate(rng) * 65536), (MMFixed)(coordinate(rng) * 65536) });
        }
        c.fillRule = i % 2;
        c.clipRule = (i / 2) % 2;
        cases.push_back(c);
    }
    return cases;
}

TEST(SubScanlineModel, RandomPolygons)
{
    std::mt19937 rng(2024);
    int index = 0;
    for (const Case &c : randomPolygons(rng, 300, false))
        ASSERT_EQ(compare(c, "polygon", index++), 0);
}

// Clip edges are carried down rows the shape does not reach, from event to
// event: they must land where sampling every line would have put them.
TEST(SubScanlineModel, RandomPolygonsUnderRandomClips)
{
    std::mt19937 rng(77);
    int index = 0;
    for (const Case &c : randomPolygons(rng, 200, true))
        ASSERT_EQ(compare(c, "clipped", index++), 0);
}

// Stars whose edges cross many times in every row: the active list is
// re-sorted between samples and spans meet at crossings.
TEST(SubScanlineModel, SelfIntersectingStars)
{
    std::mt19937 rng(19);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int kinds[][2] = { { 50, 23 }, { 17, 8 }, { 7, 3 }, { 31, 11 } };
    int index = 0;
    for (int i = 0; i < 24; ++i) {
        Case c;
        const double cx = 16 + 16 * unit(rng), cy = 16 + 16 * unit(rng), r = 6 + 10 * unit(rng), turn = unit(rng);
        const int n = kinds[i % 4][0], k = kinds[i % 4][1];
        for (int p = 0; p < n; ++p) {
            const double a = 2 * M_PI * p * k / n + turn;
            c.shape.push_back(pt(cx + r * std::cos(a), cy + r * std::sin(a)));
        }
        c.fillRule = (i / 4) % 2;
        ASSERT_EQ(compare(c, "star", index++), 0);
    }
}

// Zigzags whose teeth all start and turn on the same lines: many edges start
// or move on at one event and are placed among the others at once, ties in
// x and slope included (teeth sharing their corners).
TEST(SubScanlineModel, ManyEdgesMovingAtOneEvent)
{
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 12; ++i) {
        Case c;
        const double top = 2 + 3 * unit(rng), middle = top + 4 + 10 * unit(rng), bottom = middle + 4 + 20 * unit(rng);
        const double width = 0.5 + 2 * unit(rng);
        const int teeth = 8 + i;
        for (int t = 0; t < teeth; ++t) {
            c.shape.push_back(pt(1 + t * width, top));
            c.shape.push_back(pt(1 + (t + 0.5) * width, i % 2 ? middle : bottom));
        }
        c.shape.push_back(pt(1 + teeth * width, top));
        c.shape.push_back(pt(1 + teeth * width, bottom));
        c.shape.push_back(pt(1, bottom));
        c.fillRule = i % 3 == 0;
        ASSERT_EQ(compare(c, "zigzag", i), 0);
    }
}

// Many subpaths filled as one polygon, as drawPath fills an ended path: the
// bridges between them run down and back up along the same line, edges tied
// in x and slope that start and move on together in a long active list.
TEST(SubScanlineModel, SubpathsJoinedByBridges)
{
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 16; ++i) {
        MMPath path(0, 0);
        for (int r = 0; r < 10 + i; ++r) {
            const double x = 1 + 36 * unit(rng), y = 1 + 36 * unit(rng), w = 1 + 9 * unit(rng), h = 1 + 9 * unit(rng);
            vesktest::addPolygon(path, { pt(x, y), pt(x + w, y + (r % 3) * 0.37), pt(x + w, y + h), pt(x, y + h) });
        }
        path.End();
        Case c;
        c.shape = std::vector<MMPoint2D>(path.points, path.points + path.pointCount);
        c.fillRule = i % 2;
        ASSERT_EQ(compare(c, "subpaths", i), 0);
    }
}

// Outlines that run along a line and back along it, as the guard clamp
// makes of a frame larger than the target: the coincident edges of opposite
// direction cancel in the model as in the converter, and nothing between
// them and the rest of the outline is painted.
TEST(SubScanlineModel, LinesWalkedThereAndBack)
{
    const double b1 = -1.5, b2 = kSize + 1.5; // the guard box of the grid
    const std::vector<MMPoint2D> shapes[] = {
        { pt(10, 10), pt(40, 10), pt(40, 45), pt(40, 11), pt(10, 11) },
        { pt(10, 45), pt(40, 45), pt(40, 10), pt(40, 44), pt(10, 44) },
        { pt(10, 10), pt(20, 10), pt(38, 46), pt(20.5, 11), pt(10, 11) },
        { pt(10, 10), pt(10, 40), pt(45, 40), pt(11, 40), pt(11, 10) },
        { pt(b1, b1), pt(b2, b1), pt(b2, b2), pt(b1, b2), pt(b1, b1), pt(b1, b1), pt(b1, b2), pt(b2, b2),
          pt(b2, b1), pt(b1, b1) },
        { pt(5.25, 5.25), pt(b2, 5.25), pt(b2, b2), pt(5.25, b2), pt(5.25, 5.25), pt(7.75, 7.75), pt(7.75, b2),
          pt(b2, b2), pt(b2, 7.75), pt(7.75, 7.75) },
    };
    int index = 0;
    for (const std::vector<MMPoint2D> &shape : shapes) {
        for (int rule : { 0, 1 }) {
            Case c;
            c.shape = shape;
            c.fillRule = rule;
            EXPECT_EQ(compare(c, "there and back", index), 0);
            c.clip = { pt(3.5, 2.25), pt(44.5, 6.75), pt(41.25, 46.5), pt(2.75, 40.5) };
            EXPECT_EQ(compare(c, "there and back, clipped", index), 0);
            const std::vector<int32_t> model = SubScanlineModel(kSize, kSize, 2, rule, 0).run(shape, {});
            EXPECT_EQ(model[(size_t)30 * kSize + 30], 0) << "shape " << index;
        }
        ++index;
    }
}

TEST(SubScanlineModel, FractionalRectangles)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> raw(0, 40 * 65536);
    std::uniform_int_distribution<int> size(1, 7 * 65536);
    int index = 0;
    for (int i = 0; i < 200; ++i) {
        const MMFixed x = raw(rng), y = raw(rng), w = size(rng), h = size(rng);
        Case c;
        c.shape = std::vector<MMPoint2D>{ MMPoint2D{ x, y }, MMPoint2D{ x + w, y }, MMPoint2D{ x + w, y + h },
                                          MMPoint2D{ x, y + h } };
        ASSERT_EQ(compare(c, "rectangle", index++), 0);
    }
    // Two rectangles sharing an edge, as one polygon joined by a bridge that
    // runs down and back up: the edges meeting there tie in x and slope.
    Case joined;
    joined.shape = std::vector<MMPoint2D>{ pt(3.3, 2.2), pt(9.7, 2.2), pt(9.7, 30.6), pt(3.3, 30.6), pt(3.3, 2.2),
                                            pt(9.7, 5.1), pt(20.2, 5.1), pt(20.2, 25.9), pt(9.7, 25.9), pt(9.7, 5.1) };
    EXPECT_EQ(compare(joined, "joined", 0), 0);
}

// Long edges, steep and nearly flat, accumulate their per-sample step across
// the whole target; edges a few raw units high have slopes too steep for
// 16.16 (kept whole, not wrapped).
TEST(SubScanlineModel, LongThinTriangles)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int index = 0;
    for (int i = 0; i < 120; ++i) {
        Case c;
        const double x0 = 1 + 40 * unit(rng), x1 = 1 + 40 * unit(rng), width = 0.05 + 3 * unit(rng);
        const double top = 0.5 * unit(rng), bottom = kSize - 0.5 * unit(rng);
        if (i % 2)
            c.shape = std::vector<MMPoint2D>{ pt(x0, top), pt(x1 + width, bottom), pt(x1, bottom) };
        else // nearly horizontal
            c.shape = std::vector<MMPoint2D>{ pt(top, x0), pt(bottom, x1 + width), pt(bottom, x1) };
        ASSERT_EQ(compare(c, "triangle", index++), 0);
    }
    for (int rise : { 1, 2, 7, 0x100 }) {
        Case c;
        c.shape = std::vector<MMPoint2D>{ pt(2.3, 10.5), MMPoint2D{ fx(45.1), fx(10.5) + rise }, pt(20.7, 30.2) };
        EXPECT_EQ(compare(c, "flat", rise), 0);
        c.shape = { pt(2.3, 10.5), MMPoint2D{ fx(45.1), fx(10.5) - rise }, pt(20.7, 30.2) };
        EXPECT_EQ(compare(c, "flat", -rise), 0);
    }
}

// Long outlines criss-crossing the grid, as a stroked polyline gives: a
// hundred or more active edges per sample, many overtaking several others
// between two samples (and, snapped to a coarse grid, meeting in ties of x
// and slope), with both rules and under a clip of its own kind.
TEST(SubScanlineModel, LongTangledOutlines)
{
    struct Tangle {
        int points;
        double snap; // 0: anywhere
        bool clip;
    };
    const Tangle tangles[] = { { 40, 0, false }, { 100, 0, false }, { 100, 0.25, false },
                               { 60, 0, true },  { 80, 1, true },   { 120, 0.5, false } };
    std::mt19937 rng(306);
    std::uniform_real_distribution<double> coordinate(0.5, kSize - 0.5);
    auto place = [&](double snap) {
        const double v = coordinate(rng);
        return snap > 0 ? std::round(v / snap) * snap : v;
    };
    int index = 0;
    for (const Tangle &t : tangles) {
        for (int rule = 0; rule < 2; ++rule) {
            Case c;
            for (int k = 0; k < t.points; ++k)
                c.shape.push_back(pt(place(t.snap), place(t.snap)));
            for (int k = 0; t.clip && k < t.points / 2; ++k)
                c.clip.push_back(pt(place(t.snap), place(t.snap)));
            c.fillRule = rule;
            c.clipRule = 1 - rule;
            EXPECT_EQ(compare(c, "tangle", index), 0);
            ++index;
        }
    }
}

// Two chains, one running forward through the outline and one backward,
// pass through one vertex on a sample line, inside a square that the
// outline also goes round, and go on along edges a raw unit high, so steep
// that their slopes differ only beyond 32 bits: at that sample they tie in x
// and must still be ordered by their whole slopes, as which of them comes
// first decides whether the square's span is cut there. Teeth on the right
// make the list long, as long lists are kept in order their own way.
// An outline going round a square and, inside it, through one vertex twice
// (forward and backward chains meet there on a sample line), leaving it
// along two edges a raw unit high, so steep that their slopes differ only
// beyond 32 bits.
std::vector<MMPoint2D> steepEdgesTiedAtAVertex(double dx, bool clockwise)
{
    const MMFixed y = fx(8.0);
    const MMPoint2D v{ fx(10) + 3, y };
    return { pt(1, 1),
             clockwise ? pt(46, 1) : pt(1, 46),
             pt(46, 46),
             clockwise ? pt(1, 46) : pt(46, 1),
             pt(1, 1),
             pt(4, 2),
             v,
             MMPoint2D{ v.x + fx(2), y + 1 },
             pt(14, 30),
             pt(40, 40),
             MMPoint2D{ v.x + fx(dx), y + 1 },
             v,
             pt(16, 2) };
}

// The two steep edges of steepEdgesTiedAtAVertex tie in x at the vertex's
// sample line and must still be ordered by their whole slopes, as which of
// them comes first decides whether the square's span is cut there. Teeth on
// the right make the list long, as long lists are kept in order their own
// way.
TEST(SubScanlineModel, SteepEdgesTiedAtAVertex)
{
    for (int teeth : { 0, 12 }) {
        for (double dx : { 3.0, 1.5, -2.0 }) {
            for (bool clockwise : { false, true }) {
                Case c;
                c.shape = steepEdgesTiedAtAVertex(dx, clockwise);
                for (int t = 0; t < teeth; ++t) {
                    c.shape.push_back(pt(18 + 2 * t, 2));
                    c.shape.push_back(pt(19 + 2 * t, 20));
                }
                EXPECT_EQ(compare(c, "steep", teeth), 0) << "dx " << dx << " clockwise " << clockwise;
            }
        }
    }
}

// A random polyline of segments strokes with corners in [left, right] x
// [top, bottom] (on multiples of snap where it is not 0), stroked
// halfWidth to either side, each stroke a polygon of its own; with snap,
// every third stroke is drawn a second time the other way round.
struct StrokedArea {
    int segments;
    double halfWidth;
    double snap;
    double left, right, top, bottom;
};

void addThinStrokes(MMPath &path, std::mt19937 &rng, const StrokedArea &a)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto place = [&](double low, double high) {
        const double v = low + (high - low) * unit(rng);
        return a.snap > 0 ? std::round(v / a.snap) * a.snap : v;
    };
    double ax = place(a.left, a.right), ay = place(a.top, a.bottom);
    for (int k = 0; k < a.segments; ++k) {
        const double bx = place(a.left, a.right), by = place(a.top, a.bottom);
        const double length = std::hypot(bx - ax, by - ay);
        if (length > 0) {
            const double nx = (ay - by) / length * a.halfWidth, ny = (bx - ax) / length * a.halfWidth;
            std::vector<MMPoint2D> quad = { pt(ax + nx, ay + ny), pt(bx + nx, by + ny), pt(bx - nx, by - ny),
                                            pt(ax - nx, ay - ny) };
            vesktest::addPolygon(path, quad);
            if (a.snap > 0 && k % 3 == 0) {
                std::reverse(quad.begin(), quad.end());
                vesktest::addPolygon(path, quad);
            }
        }
        ax = bx;
        ay = by;
    }
}

// The outlines of a random polyline stroked a pixel wide or less, all one
// polygon: the strokes cross each other everywhere, so from sample to sample
// a good share of a long list's edges overtake a neighbour, mostly by one or
// two places, some further, and the walk keeps its list in order the way it
// does for tangles. With corners on a grid, some strokes are drawn twice,
// the second time the other way round: their edges coincide in pairs of
// opposite directions, whose order decides whether a span is cut where they
// lie. Some tangles are drawn round the vertex of steepEdgesTiedAtAVertex,
// whose steep edges are taken on at a sample line among them, in each of
// its forms, and some lie under a clip.
TEST(SubScanlineModel, ThinStrokesCrossingInATangle)
{
    struct Tangle {
        int segments;
        double halfWidth;
        double snap; // 0: anywhere
        bool steepTie; // the strokes run over rows 3 to 13, round the vertex
        bool clip;
    };
    const Tangle tangles[] = { { 40, 0.5, 0, false, false },   { 30, 0.25, 0, true, false },
                               { 50, 0.5, 0.25, false, false }, { 24, 0.5, 0.5, true, true },
                               { 64, 0.3, 0, false, true },     { 30, 0.5, 0.25, true, false } };
    const double steepSlopes[] = { 3.0, 1.5, -2.0 };
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> coordinate(0.0, kSize);
    int index = 0;
    for (const Tangle &t : tangles) {
        const double top = t.steepTie ? 3.0 : 2.0, bottom = t.steepTie ? 13.0 : kSize - 2.0;
        for (int form = 0; form < (t.steepTie ? 12 : 2); ++form) {
            MMPath path(0, 0);
            if (t.steepTie)
                vesktest::addPolygon(path, steepEdgesTiedAtAVertex(steepSlopes[form / 4], form / 2 % 2 == 1));
            addThinStrokes(path, rng, StrokedArea{ t.segments, t.halfWidth, t.snap, 2, kSize - 2, top, bottom });
            path.End();
            Case c;
            c.shape = std::vector<MMPoint2D>(path.points, path.points + path.pointCount);
            c.fillRule = form % 2;
            c.clipRule = 1 - form % 2;
            if (t.clip) {
                for (int k = 0; k < 12; ++k)
                    c.clip.push_back(pt(coordinate(rng), coordinate(rng)));
            }
            EXPECT_EQ(compare(c, "thin strokes", index), 0);
            ++index;
        }
    }
}

// The steep edges of steepEdgesTiedAtAVertex, and one or two edges that
// cross the right one a few raw units above the vertex's sample line: after
// that step they lie between the two, which tie in x there, so where the
// right one comes first by its whole slope it goes back two or three
// places, past the crossing edges and past the one it ties with. Thin
// strokes crossing each other further right keep the list tangled.
TEST(SubScanlineModel, SteepEdgesTiedAcrossCrossingEdges)
{
    std::mt19937 rng(4711);
    int index = 0;
    for (int crossing : { 1, 2 }) {
        for (double dx : { 3.0, 1.5, -2.0 }) {
            for (bool clockwise : { false, true }) {
                MMPath path(0, 0);
                vesktest::addPolygon(path, steepEdgesTiedAtAVertex(dx, clockwise));
                for (int e = 0; e < crossing; ++e) {
                    /* Through the vertex's sample line 5 and 13 raw units right of the vertex. */
                    const MMPoint2D through{ fx(10) + 8 + 8 * e, fx(8.0) };
                    vesktest::addPolygon(path, { MMPoint2D{ through.x - fx(0.01), through.y - fx(1) },
                                                 MMPoint2D{ through.x + fx(0.01), through.y + fx(1) }, pt(13, 9) });
                }
                addThinStrokes(path, rng, StrokedArea{ 30, 0.4, 0, 20, kSize - 4, 3, 13 });
                path.End();
                Case c;
                c.shape = std::vector<MMPoint2D>(path.points, path.points + path.pointCount);
                for (int fillRule : { 0, 1 }) {
                    c.fillRule = fillRule;
                    EXPECT_EQ(compare(c, "steep tie across crossing edges", index), 0)
                        << crossing << " crossing, dx " << dx << " clockwise " << clockwise;
                    ++index;
                }
            }
        }
    }
}

// A long tangled outline among many small diamonds, all one polygon (the
// subpaths joined by bridges), under a clip that is itself a tangle or not
// there: while hundreds of edges step from sample to sample, chains start
// and end between the samples of a row (a diamond's top and bottom, at
// fractions of a row), edges move on to new segments and are dropped with
// their chains, and rows without events or crossings are sampled whole, so
// the walk's list is entered and left again and again.
TEST(SubScanlineModel, LongListsWithChainsStartingAndEndingWithinRows)
{
    std::mt19937 rng(1306);
    std::uniform_real_distribution<double> coordinate(0.5, kSize - 0.5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int index = 0;
    for (int i = 0; i < 8; ++i) {
        MMPath path(0, 0);
        std::vector<MMPoint2D> tangle;
        for (int k = 0; k < 60 + 10 * i; ++k)
            tangle.push_back(pt(coordinate(rng), coordinate(rng)));
        vesktest::addPolygon(path, tangle);
        for (int d = 0; d < 40; ++d) {
            const double x = 2 + 42 * unit(rng), y = 1 + 42 * unit(rng);
            const double w = 0.2 + 1.5 * unit(rng), h = 0.1 + (d % 3 ? 0.8 : 4.0) * unit(rng);
            vesktest::addPolygon(path, { pt(x, y), pt(x + w, y + h), pt(x, y + 2 * h), pt(x - w, y + h) });
        }
        path.End();
        Case c;
        c.shape = std::vector<MMPoint2D>(path.points, path.points + path.pointCount);
        c.fillRule = i % 2;
        c.clipRule = (i / 2) % 2;
        if (i >= 4) {
            for (int k = 0; k < 30; ++k)
                c.clip.push_back(pt(coordinate(rng), coordinate(rng)));
        }
        EXPECT_EQ(compare(c, "tangle with diamonds", index++), 0);
    }
}

// Two families of nearly flat edges, one running down to the right and one
// down to the left, all over the same rows: between two samples every edge
// of one family overtakes every edge of the other, more moves than a
// sample's insertion is allowed, so the rest of the list is sorted whole,
// to the same order (with ties of x and slope where the corners are
// snapped to whole pixels).
TEST(SubScanlineModel, EdgesOvertakingEachOtherInBulk)
{
    int index = 0;
    for (int pairs : { 24, 40 }) {
        for (bool snapped : { false, true }) {
            Case c;
            for (int i = 0; i < pairs; ++i) {
                const double step = snapped ? 0 : 0.07 * i;
                const double top = 5 + (snapped ? 0 : 0.013 * i), bottom = 7.5 + step / 7;
                c.shape.push_back(pt(1.5 + step, top));
                c.shape.push_back(pt(46.5 - step, bottom));
                c.shape.push_back(pt(46.5 - step, top));
                c.shape.push_back(pt(1.5 + step, bottom));
            }
            c.fillRule = index % 2;
            EXPECT_EQ(compare(c, "bulk", index), 0);
            c.clip = { pt(3.5, 2.25), pt(44.5, 6.75), pt(41.25, 46.5), pt(2.75, 40.5) };
            EXPECT_EQ(compare(c, "bulk, clipped", index), 0);
            ++index;
        }
    }
}

// Vertices at every height within a row: on sample lines of each grid, a
// raw unit above or below one, and between them, so that rows are sampled
// in runs split by events that fall on, just before and just after the
// line ending a run; with edges that meet and part at such vertices, cross
// within a row, and run under a clip of their own kind.
TEST(SubScanlineModel, EventsWithinRows)
{
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> row(1, kSize - 2), sixteenth(0, 15), nudge(-1, 1), column(0, kSize * 16);
    int index = 0;
    for (int i = 0; i < 200; ++i) {
        Case c;
        const int n = 3 + i % 8;
        for (int k = 0; k < n; ++k) {
            const MMFixed y = (MMFixed)row(rng) * 65536 + sixteenth(rng) * 4096 + (i % 3 == 0 ? 0 : nudge(rng));
            c.shape.push_back(MMPoint2D{ (MMFixed)column(rng) * 4096, y });
        }
        if (i % 4 == 3) {
            for (int k = 0; k < 4; ++k)
                c.clip.push_back(MMPoint2D{ (MMFixed)column(rng) * 4096,
                                            (MMFixed)row(rng) * 65536 + sixteenth(rng) * 4096 + nudge(rng) });
        }
        c.fillRule = i % 2;
        c.clipRule = (i / 2) % 2;
        ASSERT_EQ(compare(c, "events within rows", index++), 0);
    }
}

TEST(SubScanlineModel, RoundedRectangles)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    MMContext2D gc;
    std::vector<MMPoint2D> points(1024);
    int index = 0;
    for (int i = 0; i < 80; ++i) {
        const double cx = 12 + 24 * unit(rng), cy = 12 + 24 * unit(rng);
        const double hw = 2 + 9 * unit(rng), hh = 2 + 9 * unit(rng);
        const double rx = hw * unit(rng), ry = i % 5 == 0 ? hh : hh * unit(rng);
        const int32_t count =
            gc.getEllipticalRectPts(points.data(), (uint32_t)points.size(), fx(cx), fx(cy), fx(hw), fx(hh), fx(rx), fx(ry));
        ASSERT_GT(count, 2);
        Case c;
        c.shape.assign(points.begin(), points.begin() + count);
        ASSERT_EQ(compare(c, "rounded", index++), 0);
    }
}

// Rows crossed only by sides that lean a few units of 16.16 over their
// height are painted once and repeated while every sample gets the x it had
// on the row painted; a side leaning enough to step by a unit per sample
// (slope at or above the sample step's share of a pixel) must be sampled
// row by row. The leans straddle those thresholds for every mode, both
// ways, on sides that start at fractions of a row and column, whole and
// broken by a vertex half way down, beside a vertical side and a second
// leaning one; and tall rounded rectangles, whose corner points lean their
// sides by a few units.
TEST(SubScanlineModel, NearlyVerticalSides)
{
    const int32_t height = 40;
    const int32_t leans[] = { 1, height - 1, height, height + 1, 2 * height, 16 * height - 1, 16 * height,
                              256 * height, 256 * height + 1, 4096 * height };
    const struct {
        double left, top, right, bottom;
    } boxes[] = { { 3.0, 2.0, 30.0, 2.0 + height }, { 5.37, 1.61, 22.99, 1.61 + height },
                  { 9.5, 4.25, 9.875, 4.25 + height } };
    int index = 0;
    for (const auto &b : boxes) {
        for (int32_t lean : leans) {
            for (int sign : { 1, -1 }) {
                const int32_t d = sign * lean;
                const MMFixed l = fx(b.left), r = fx(b.right), t = fx(b.top), u = fx(b.bottom);
                const MMFixed middle = fx((b.top + b.bottom) / 2) + 0x1234;
                Case c;
                // A leaning right side beside a vertical left one.
                c.shape = { MMPoint2D{ l, t }, MMPoint2D{ r + d, t }, MMPoint2D{ r, u }, MMPoint2D{ l, u } };
                ASSERT_EQ(compare(c, "leaning", index++), 0);
                // Both sides leaning, the same way and opposite ways.
                c.shape = { MMPoint2D{ l, t }, MMPoint2D{ r + d, t }, MMPoint2D{ r, u }, MMPoint2D{ l + d, u } };
                ASSERT_EQ(compare(c, "both", index++), 0);
                c.shape = { MMPoint2D{ l + d, t }, MMPoint2D{ r + d, t }, MMPoint2D{ r, u }, MMPoint2D{ l, u } };
                ASSERT_EQ(compare(c, "opposite", index++), 0);
                // A side broken half way down, leaning back the other way.
                c.shape = { MMPoint2D{ l, t }, MMPoint2D{ r, t }, MMPoint2D{ r + d, middle }, MMPoint2D{ r, u },
                            MMPoint2D{ l, u } };
                ASSERT_EQ(compare(c, "broken", index++), 0);
            }
        }
    }
    MMContext2D gc;
    std::vector<MMPoint2D> points(1024);
    for (double rx : { 0.5, 2.0, 6.0, 9.1 }) {
        for (double cx : { 20.0, 20.3, 20.77 }) {
            const int32_t count = gc.getEllipticalRectPts(points.data(), (uint32_t)points.size(), fx(cx), fx(24.2),
                                                          fx(10.0), fx(22.5), fx(rx), fx(rx));
            ASSERT_GT(count, 2);
            Case c;
            c.shape.assign(points.begin(), points.begin() + count);
            ASSERT_EQ(compare(c, "tall rounded", index++), 0);
        }
    }
}

// drawPath paints the model's coverage: the pixels of a filled path equal
// the model's coverage handed to the solid painter, row by row.
TEST(SubScanlineModel, DrawPathPaintsTheModelsCoverage)
{
    std::mt19937 rng(99);
    for (const Case &c : randomPolygons(rng, 60, false)) {
        Canvas drawn(kSize, kSize), expected(kSize, kSize);
        for (Canvas *canvas : { &drawn, &expected }) {
            canvas->gc.style.fillPaint.colour = 0xFF3366CC;
            canvas->gc.style.fillRule = (uint8_t)c.fillRule;
        }
        MMPath path(0, 0);
        vesktest::addPolygon(path, c.shape);
        drawn.gc.drawPath(&path);

        // The path's points as drawPath fills them: the close repeats the
        // first point.
        std::vector<MMPoint2D> filled = c.shape;
        filled.push_back(c.shape[0]);
        const std::vector<int32_t> model =
            SubScanlineModel(kSize, kSize, drawn.gc.style.antiAliasing, c.fillRule, 0).run(filled, {});
        expected.gc.paint = expected.gc.style.fillPaint;
        for (int y = 0; y < kSize; ++y) {
            std::vector<MMSpan> spans;
            for (int x = 0; x < kSize; ++x) {
                const int32_t coverage = model[(size_t)y * kSize + x];
                if (coverage > 0)
                    spans.push_back(MMSpan{ x, 1, coverage });
            }
            if (spans.empty())
                continue;
            expected.gc.row = y;
            expected.gc.rowPixels = static_cast<uint32_t *>(expected.gc.target.pixels) + (size_t)y * kSize;
            expected.gc.drawSolidStrip(spans.data(), (uint32_t)spans.size(), 1);
        }
        ASSERT_EQ(drawn.pixels(), expected.pixels());
    }
}

} // namespace
