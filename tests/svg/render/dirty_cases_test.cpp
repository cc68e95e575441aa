// Documents whose dirty redraw once differed from a full redraw: each is
// changed, redrawn through the dirty region and compared pixel for pixel
// with a full redraw of the same state.
#include "render_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "graphics2d/scan/mmscan.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using vesktest::Scene;

namespace {

// Redraws what is dirty, then everything; answers how many pixels differ,
// and where the first one is.
size_t dirtyAgainstFull(Scene &s, std::string *where)
{
    EXPECT_EQ(0, s.redraw());
    const std::vector<uint32_t> dirty = s.pixels;
    EXPECT_EQ(0, s.drawAll());
    size_t differing = 0;
    for (size_t p = 0; p < dirty.size(); p++) {
        if (dirty[p] != s.pixels[p] && differing++ == 0) {
            char text[80];
            snprintf(text, sizeof text, "(%zu, %zu): %08x instead of %08x", p % s.width, p / s.width,
                     (unsigned)dirty[p], (unsigned)s.pixels[p]);
            *where = text;
        }
    }
    return differing;
}

// Loads and draws svg, gives the element id the fill lime and compares the
// dirty redraw with a full one.
void expectDirtyEqualsFullAfterFill(Scene &s, const std::string &svg, const char *id)
{
    ASSERT_EQ(0, s.load(svg));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.set(s.byId(id), ATTR_fill, "lime"));
    std::string where;
    EXPECT_EQ(0u, dirtyAgainstFull(s, &where)) << where;
}

// The switch shows its rectangle. The path after it (whose data begins
// with a bad command, so that it has no drawn box of its own) lies right of
// the rectangle: its change dirties only its own area, whose walk passes the
// rectangle over as outside the clip, and must still leave the path hidden.
TEST(DirtyCases, ASwitchChildPassedOverStillHidesItsLaterSiblings)
{
    for (uint8_t antiAliasing : {(uint8_t)2, TIRN::Graphics2D::MM_ANTIALIAS_EXACT}) {
        Scene s(48, 40);
        s.context.style.antiAliasing = antiAliasing;
        expectDirtyEqualsFullAfterFill(s,
                                       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 48 40'><switch>"
                                       "<rect width='5' height='5'/>"
                                       "<path id='p' d='o0 0 L10 10 Q 20 0 30 10 Z' fill='orange'/></switch></svg>",
                                       "p");
        EXPECT_EQ(0u, s.pixel(20, 6)) << "the switch shows its first child only";
    }
}

// Exact area coverage of a stroke reaching far right of the target: a
// dirty rectangle that ends left of the target's edge must give the
// stroke's pixels the coverage a full redraw does, to the last level
// (the outline was once cut at the rectangle's edge instead, and an edge
// cut at a rounded point runs a hair off its line).
TEST(DirtyCases, AnOutlineReachingOutsideIsCutAtTheTargetNotTheDirtyRectangle)
{
    Scene s(48, 40);
    s.context.style.antiAliasing = TIRN::Graphics2D::MM_ANTIALIAS_EXACT;
    expectDirtyEqualsFullAfterFill(s,
                                   "<svg viewBox='0 0 200 200' xmlns='http://www.w3.org/2000/svg'>"
                                   "<path d='M 20 40 L 320 180 L 30 150' fill='none' stroke='red'/>"
                                   "<rect id='frame' x='1' y='1' width='198' height='198' fill='none' "
                                   "stroke='black'/></svg>",
                                   "frame");
}

} // namespace
