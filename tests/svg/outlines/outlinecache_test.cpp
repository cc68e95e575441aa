// The document's outline cache: an unchanged frame fills its shapes from the
// stored outlines without drawing them anew, any change of what an outline
// is computed from draws it anew at once (the pixels of a fresh document),
// the entries stay within their budget, and an element takes its entry
// with it.
#include "../render/render_support.h"
#include "../../graphics2d/test_allocator.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/outlines/outlinecache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::MMS::OutlineCache;
using vesktest::Scene;

namespace {

std::string svg(const std::string &body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='120' "
           "height='120' viewBox='0 0 120 120'>" +
           body + "</svg>";
}

// Every kind of shape, filled and stroked, solid and dashed, with joins and
// caps of each kind, some under a rotated group.
const std::string kShapes = svg(
    "<g id='group' transform='rotate(7 60 60)'>"
    "<path id='path' d='M10 10 C40 0 60 40 30 50 Q10 60 15 30 Z M60 10 l20 5 l-5 20 z' fill='teal' stroke='navy' "
    "stroke-width='3' stroke-linejoin='bevel'/>"
    "<circle id='circle' cx='90' cy='30' r='14' fill='orange' stroke='black' stroke-width='2' "
    "stroke-dasharray='5 3'/>"
    "<rect id='rect' x='10' y='65' width='40' height='25' rx='6' fill='green' stroke='maroon' stroke-width='4'/>"
    "</g>"
    "<ellipse id='ellipse' cx='85' cy='80' rx='20' ry='9' fill='purple'/>"
    "<polygon id='polygon' points='60,100 80,95 75,115 55,118' fill='gold' stroke='gray' "
    "stroke-width='2' stroke-linejoin='miter'/>"
    "<polyline id='polyline' points='5,100 20,110 35,98 45,112' fill='none' stroke='blue' stroke-width='3' "
    "stroke-linecap='round' stroke-linejoin='round'/>"
    "<line id='line' x1='100' y1='100' x2='118' y2='115' stroke='red' stroke-width='2.5' stroke-linecap='square'/>"
    "<rect id='square' x='95' y='55' width='20' height='12' fill='lime' stroke='black'/>");
const uint32_t kShapeCount = 8;

OutlineCache &cacheOf(const Scene &s)
{
    return s.doc()->outlines;
}

struct Change {
    const char *what;
    const char *id;
    uint32_t opcode;
    const char *value;
};

// A fresh document drawn once with the change made before its first frame.
std::vector<uint32_t> freshPixels(const Change &change)
{
    Scene fresh(120, 120);
    EXPECT_EQ(0, fresh.load(kShapes));
    EXPECT_EQ(0, fresh.set(fresh.byId(change.id), change.opcode, change.value));
    EXPECT_EQ(0, fresh.drawAll());
    return fresh.pixels;
}

TEST(OutlineCache, AnUnchangedFrameFillsEveryShapeFromItsStoredOutlines)
{
    Scene s(120, 120);
    ASSERT_EQ(0, s.load(kShapes));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(kShapeCount, cacheOf(s).built);
    EXPECT_EQ(kShapeCount, cacheOf(s).count);
    const std::vector<uint32_t> first = s.pixels;
    const uint32_t reused = cacheOf(s).reused;

    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(kShapeCount, cacheOf(s).built) << "an unchanged frame drew an outline anew";
    EXPECT_EQ(reused + kShapeCount, cacheOf(s).reused);
    EXPECT_EQ(first, s.pixels);

    // A new paint is not a new outline: the dirty redraw of a recoloured
    // shape and of what lies under it draws nothing anew either.
    ASSERT_EQ(0, s.set(s.byId("rect"), ATTR_fill, "yellow"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(kShapeCount, cacheOf(s).built);
    EXPECT_EQ(freshPixels({"fill", "rect", ATTR_fill, "yellow"}), s.pixels);
}

TEST(OutlineCache, AChangeOfWhatAnOutlineIsComputedFromDrawsItAnewAtOnce)
{
    const Change changes[] = {
        {"a rectangle's width", "rect", ATTR_width, "33"},
        {"a rectangle's corner", "rect", ATTR_rx, "2"},
        {"a circle's radius", "circle", ATTR_r, "9"},
        {"an ellipse's centre", "ellipse", ATTR_cx, "80.5"},
        {"a path's data", "path", ATTR_d, "M10 10 C40 0 60 40 30 50 Q10 60 15 31 Z M60 10 l20 5 l-5 20 z"},
        {"a polygon's points", "polygon", ATTR_points, "60,100 80,95 75,115 56,118"},
        {"a line's end", "line", ATTR_x2, "110"},
        {"the shape's own transform", "square", ATTR_transform, "translate(-0.25 0.5)"},
        {"an ancestor's transform", "group", ATTR_transform, "rotate(8 60 60)"},
        {"the stroke's width", "rect", ATTR_stroke_width, "6"},
        {"the stroke's width on an open line", "polyline", ATTR_stroke_width, "1"},
        {"the stroke's join", "path", ATTR_stroke_linejoin, "miter"},
        {"a round join's width", "polyline", ATTR_stroke_width, "4"},
        {"the stroke's cap", "polyline", ATTR_stroke_linecap, "butt"},
        {"the miter limit", "polygon", ATTR_stroke_miterlimit, "1"},
        {"the dash array", "circle", ATTR_stroke_dasharray, "2 2"},
        {"the dash offset", "circle", ATTR_stroke_dashoffset, "3"},
        {"the stroke taken away", "square", ATTR_stroke, "none"},
        {"a stroke given", "ellipse", ATTR_stroke, "black"},
        {"the fill taken away", "path", ATTR_fill, "none"},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        Scene s(120, 120);
        ASSERT_EQ(0, s.load(kShapes));
        ASSERT_EQ(0, s.drawAll());
        ASSERT_EQ(0, s.drawAll());
        const uint32_t built = cacheOf(s).built;
        ASSERT_EQ(0, s.set(s.byId(change.id), change.opcode, change.value));
        ASSERT_EQ(0, s.redraw());
        EXPECT_GT(cacheOf(s).built, built);
        const std::vector<uint32_t> expected = freshPixels(change);
        EXPECT_EQ(expected, s.pixels) << "dirty redraw";
        ASSERT_EQ(0, s.drawAll());
        EXPECT_EQ(expected, s.pixels) << "full redraw";
    }
}

// One element shown by two uses at other places is drawn under two
// transforms in every frame: each place shows what its own transform gives,
// as two copies of the element would.
TEST(OutlineCache, AnElementShownTwiceDrawsEachPlaceAsItsOwn)
{
    const std::string star = "d='M0 -10 L6 8 L-9 -3 L9 -3 L-6 8 Z' fill='teal' stroke='black' stroke-width='1.5'";
    const std::string place = "translate(80 70) rotate(20) scale(1.7)";
    Scene s(120, 120), copies(120, 120);
    ASSERT_EQ(0, s.load(svg("<defs><path id='star' " + star + "/></defs><use xlink:href='#star' x='30' y='30'/>" +
                            "<use xlink:href='#star' transform='" + place + "'/>")));
    ASSERT_EQ(0, copies.load(svg("<path transform='translate(30 30)' " + star + "/><g transform='" + place +
                                 "'><path " + star + "/></g>")));
    ASSERT_EQ(0, copies.drawAll());
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(0, s.drawAll());
        EXPECT_EQ(copies.pixels, s.pixels) << "frame " << frame;
    }
}

TEST(OutlineCache, TheEntriesStayWithinTheirBudget)
{
    std::string body;
    for (int i = 0; i < 150; ++i) {
        const int x = 4 + (i % 15) * 7, y = 4 + (i / 15) * 11;
        body += "<circle cx='" + std::to_string(x) + "' cy='" + std::to_string(y) + "' r='" +
                std::to_string(3 + i % 4) + "' fill='#" + std::to_string(100 + i % 800) +
                "' stroke='black' stroke-width='0.7'/>";
    }
    const std::string many = svg(body);
    Scene unbounded(120, 120);
    ASSERT_EQ(0, unbounded.load(many));
    ASSERT_EQ(0, unbounded.drawAll());
    ASSERT_EQ(150u, cacheOf(unbounded).count);

    const size_t budget = cacheOf(unbounded).bytes / 5;
    Scene s(120, 120);
    ASSERT_EQ(0, s.load(many));
    cacheOf(s).setBudget(budget);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(0, s.drawAll());
        EXPECT_LE(cacheOf(s).bytes, budget);
        EXPECT_GT(cacheOf(s).count, 0u);
        EXPECT_LT(cacheOf(s).count, 150u);
        EXPECT_EQ(unbounded.pixels, s.pixels) << "frame " << frame;
    }
    // A smaller budget drops the entries used least recently at once.
    cacheOf(s).setBudget(budget / 4);
    EXPECT_LE(cacheOf(s).bytes, budget / 4);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_LE(cacheOf(s).bytes, budget / 4);
    EXPECT_EQ(unbounded.pixels, s.pixels);
}

TEST(OutlineCache, AnOutlineLargerThanAnEighthOfTheBudgetIsDrawnButNotKept)
{
    Scene s(120, 120);
    ASSERT_EQ(0, s.load(kShapes));
    cacheOf(s).setBudget(1024);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_LE(cacheOf(s).bytes, 1024u);
    Scene expected(120, 120);
    ASSERT_EQ(0, expected.load(kShapes));
    ASSERT_EQ(0, expected.drawAll());
    EXPECT_EQ(expected.pixels, s.pixels);
}

TEST(OutlineCache, AnElementTakesItsEntryWithIt)
{
    Scene s(120, 120);
    ASSERT_EQ(0, s.load(kShapes));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(kShapeCount, cacheOf(s).count);
    const size_t before = cacheOf(s).bytes;

    TIRN::XML::XMLElement *rect = s.byId("rect");
    ASSERT_EQ(0, rect->parent->removeChild(rect));
    TIRN::MMS::Element::destroy(rect);
    EXPECT_EQ(kShapeCount - 1, cacheOf(s).count);
    EXPECT_LT(cacheOf(s).bytes, before);

    // A group's subtree goes with the group.
    TIRN::XML::XMLElement *group = s.byId("group");
    ASSERT_EQ(0, group->parent->removeChild(group));
    TIRN::MMS::Element::destroy(group);
    EXPECT_EQ(kShapeCount - 3, cacheOf(s).count);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(kShapeCount - 3, cacheOf(s).count);
    // The document takes the rest with it (LeakSanitizer holds it to that).
}

// A shape whose geometry changes every frame keeps its entry's block once
// its outline fits: redrawing it allocates nothing.
TEST(OutlineCache, AShapeThatChangesEveryFrameReusesItsEntry)
{
    Scene s(120, 120);
    ASSERT_EQ(0, s.load(svg("<rect id='bar' x='10' y='10' width='50' height='20' fill='green' stroke='black'/>")));
    TIRN::XML::XMLElement *bar = s.byId("bar");
    for (const char *width : {"50", "51", "50"}) {
        ASSERT_EQ(0, s.set(bar, ATTR_width, width));
        ASSERT_EQ(0, s.drawAll());
    }
    const uint32_t built = cacheOf(s).built;
    vesktest::TestAllocator allocator;
    ASSERT_EQ(0, s.set(bar, ATTR_width, "51.5"));
    const size_t afterSet = allocator.allocations();
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(afterSet, allocator.allocations());
    EXPECT_EQ(built + 1, cacheOf(s).built);
}

// Without memory for an entry the shape is drawn as always, and nothing is
// reported as failed.
TEST(OutlineCache, WithoutMemoryForAnEntryTheShapeIsStillDrawn)
{
    Scene expected(120, 120), s(120, 120);
    ASSERT_EQ(0, expected.load(kShapes));
    ASSERT_EQ(0, expected.drawAll());
    ASSERT_EQ(0, s.load(kShapes));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.drawAll()); // the scratch stack settles
    cacheOf(s).release();
    {
        vesktest::TestAllocator allocator;
        allocator.failAfter(0);
        ASSERT_EQ(0, s.drawAll());
    }
    EXPECT_EQ(0u, cacheOf(s).count);
    EXPECT_EQ(0u, s.context.errors & TIRN::Graphics2D::MM_ERROR_NO_MEMORY);
    EXPECT_EQ(expected.pixels, s.pixels);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(kShapeCount, cacheOf(s).count);
    EXPECT_EQ(expected.pixels, s.pixels);
}

} // namespace
