// A path's kept device outline: a path filled again gives what a fresh path
// gives, whatever changed in between (its points written in place, its
// building calls, the ctm, an assignment), and the outline is kept only for
// plain painted fills, within its size bound and when memory allows.
#include "graphics2d/path/mmkeptoutline.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmflatten.h"
#include "graphics2d/path/mmpath.h"
#include "raster_support.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

const MMMatrix2D kCtm{ fx(1.1), fx(0.15), fx(-0.2), fx(0.95), fx(6.25), fx(3.5) };

// A ring of two cubic subpaths and a triangle: curves, lines and closes.
void buildShape(MMPath &path)
{
    path.MoveTo(pt(30, 6));
    const MMPoint2D outer[6] = { pt(48, 6), pt(54, 30), pt(30, 54), pt(8, 40), pt(8, 8), pt(30, 6) };
    path.BezierTo(MM_PATH_CUBIC, outer, 2);
    path.Close();
    path.MoveTo(pt(22, 22));
    const MMPoint2D triangle[2] = { pt(40, 24), pt(28, 40) };
    path.BezierTo(MM_PATH_LINE, triangle, 2);
    path.Close();
    path.End();
}

std::vector<uint32_t> filled(const MMPath &path, const MMMatrix2D &ctm)
{
    Canvas canvas(64, 64);
    canvas.gc.style.fillPaint.colour = 0xFF3366CC;
    canvas.gc.style.ctm = ctm;
    canvas.gc.drawPath(&path);
    EXPECT_EQ(canvas.gc.errors, 0);
    return canvas.pixels();
}

bool keeps(const MMPath &path, const MMMatrix2D &ctm)
{
    uint32_t count = 0;
    return mmKeptOutline(path, ctm, mmFlatnessTolerance(ctm), &count) != nullptr;
}

struct Change {
    const char *name;
    std::function<void(MMPath &, MMMatrix2D &)> apply;
};

} // namespace

// Each change is made to a path that was filled (and so keeps its outline)
// and to a fresh one; both are then filled on fresh targets and must agree,
// and differ from the first fill, so that a stale outline would show.
TEST(KeptOutline, AFillAfterAChangeGivesAFreshPathsPixels)
{
    MMPath other(0, 0);
    addPolygon(other, { pt(5, 5), pt(58, 12), pt(20, 50) });
    const Change changes[] = {
        { "a point moved in place", [](MMPath &p, MMMatrix2D &) { p.points[1].x += fx(5); } },
        { "a subpath added",
          [](MMPath &p, MMMatrix2D &) {
              p.MoveTo(pt(44, 44));
              const MMPoint2D more[2] = { pt(60, 46), pt(50, 60) };
              p.BezierTo(MM_PATH_LINE, more, 2);
              p.Close();
              p.End();
          } },
        { "the ctm moved by a fraction of a pixel", [](MMPath &, MMMatrix2D &m) { m.e += fx(0.375); } },
        { "the ctm scaled, changing the tolerance",
          [](MMPath &, MMMatrix2D &m) {
              m.a = fx(0.7);
              m.d = fx(0.6);
          } },
        { "another path assigned", [&other](MMPath &p, MMMatrix2D &) { p = other; } },
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        MMPath drawn(0, 0), fresh(0, 0);
        buildShape(drawn);
        buildShape(fresh);
        MMMatrix2D ctm = kCtm, freshCtm = kCtm;
        const std::vector<uint32_t> before = filled(drawn, ctm);
        ASSERT_TRUE(keeps(drawn, ctm));
        change.apply(drawn, ctm);
        change.apply(fresh, freshCtm);
        const std::vector<uint32_t> after = filled(drawn, ctm);
        EXPECT_EQ(after, filled(fresh, freshCtm));
        EXPECT_NE(after, before);
        EXPECT_TRUE(keeps(drawn, ctm));
    }
}

TEST(KeptOutline, AnUnchangedPathIsFilledFromItsOutlineWithTheSamePixels)
{
    MMPath path(0, 0);
    buildShape(path);
    const std::vector<uint32_t> first = filled(path, kCtm);
    ASSERT_TRUE(keeps(path, kCtm));
    EXPECT_EQ(filled(path, kCtm), first);
    // A copy keeps nothing of its own but fills alike.
    const MMPath copy(path);
    EXPECT_EQ(copy.keptOutline, nullptr);
    EXPECT_EQ(filled(copy, kCtm), first);
}

// Only a painted fill without a stroke keeps its outline: a stroke is made
// from the flattened path, bounds mode measures, a recorder keeps outlines
// itself, and a path made for one drawing says so.
TEST(KeptOutline, OnlyPlainFillsKeepTheirOutline)
{
    const struct {
        const char *name;
        std::function<void(MMContext2D &, MMPath &)> set;
    } drawings[] = {
        { "stroked",
          [](MMContext2D &gc, MMPath &) {
              gc.style.strokePaint.kind = MM_PAINT_SOLID;
              gc.style.strokePaint.colour = 0xFFFFFFFF;
              gc.style.halfStrokeWidth = fx(1);
          } },
        { "measured", [](MMContext2D &gc, MMPath &) { gc.style.drawFlags |= MM_DRAW_BOUNDS; } },
        { "not filled", [](MMContext2D &gc, MMPath &) { gc.style.fillPaint.kind = MM_PAINT_NONE; } },
        { "drawn once", [](MMContext2D &, MMPath &p) { p.keepsOutline = 0; } },
    };
    for (const auto &drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        Canvas canvas(64, 64);
        MMPath path(0, 0);
        buildShape(path);
        canvas.gc.style.ctm = kCtm;
        drawing.set(canvas.gc, path);
        canvas.gc.drawPath(&path);
        EXPECT_FALSE(keeps(path, kCtm));
    }
    Canvas recorded(64, 64);
    MMPath path(0, 0);
    buildShape(path);
    MMOutlineRecorder recorder{ [](void *, const MMPoint2D *, uint32_t, bool) {}, nullptr };
    recorded.gc.style.ctm = kCtm;
    recorded.gc.outlineRecorder = &recorder;
    recorded.gc.drawPath(&path);
    EXPECT_FALSE(keeps(path, kCtm));
}

TEST(KeptOutline, AnOutlineBeyondTheBoundIsFilledButNotKept)
{
    std::vector<MMPoint2D> ring;
    for (uint32_t i = 0; i <= MM_KEPT_OUTLINE_MAX_POINTS; ++i) {
        const double a = 2 * M_PI * i / (MM_KEPT_OUTLINE_MAX_POINTS + 1);
        ring.push_back(pt(32 + 28 * std::cos(a), 32 + 28 * std::sin(a)));
    }
    MMPath big(0, 0), fresh(0, 0);
    addPolygon(big, ring);
    addPolygon(fresh, ring);
    const MMMatrix2D identity = MMMatrix2D::identity();
    const std::vector<uint32_t> first = filled(big, identity);
    EXPECT_FALSE(keeps(big, identity));
    EXPECT_EQ(filled(big, identity), filled(fresh, identity));
    EXPECT_EQ(filled(big, identity), first);
}

TEST(KeptOutline, WithoutMemoryForTheOutlineThePathIsStillFilled)
{
    TestAllocator allocator;
    {
        Canvas canvas(64, 64), reference(64, 64);
        MMPath path(0, 0), warmUp(0, 0);
        buildShape(path);
        buildShape(warmUp);
        for (Canvas *c : { &canvas, &reference }) {
            c->gc.style.ctm = kCtm;
            c->gc.drawPath(&warmUp); // the context's own scratch is had
        }
        allocator.failAfter(0);
        canvas.gc.drawPath(&path);
        allocator.allowAll();
        EXPECT_EQ(canvas.gc.errors, 0);
        EXPECT_FALSE(keeps(path, kCtm));
        reference.gc.drawPath(&path);
        EXPECT_EQ(canvas.pixels(), reference.pixels());
        // Memory back, the next fill keeps it.
        canvas.gc.drawPath(&path);
        EXPECT_TRUE(keeps(path, kCtm));
    }
}
