// Gradient paint records: stops, geometry mapped to device space, and the
// degenerate gradients painted solid.
#include "style/style_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/gradients/gradient.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using namespace vesktest;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMRenderStyle;

namespace {

const MMFixed One = 0x10000;

struct Stop {
    const char *offset;
    const char *colour;
    const char *opacity; // null: not given
};

class Gradients : public ::testing::Test
{
protected:
    XMLElement *gradient(uint8_t type, const std::vector<std::pair<uint32_t, const char *>> &attributes,
                         const std::vector<Stop> &stops)
    {
        XMLElement *g = f.document.add(f.document.root(), type);
        for (const auto &a : attributes)
            f.set(g, a.first, a.second);
        for (const Stop &s : stops) {
            XMLElement *stop = f.document.add(g, ELEM_stop);
            f.set(stop, ATTR_offset, s.offset);
            f.set(stop, ATTR_stop_color, s.colour);
            if (s.opacity)
                f.set(stop, ATTR_stop_opacity, s.opacity);
        }
        return g;
    }

    int apply(XMLElement *g)
    {
        paint = MMRenderStyle{};
        paint.opacity = One;
        return g->type == ELEM_linearGradient ? LinearGradient::apply(&f.context, g, &paint, &geometry)
                                              : RadialGradient::apply(&f.context, g, &paint, &geometry);
    }

    std::vector<MMFixed> offsets() const
    {
        return std::vector<MMFixed>(paint.linear.stops.offsets, paint.linear.stops.offsets + paint.linear.stops.count);
    }

    StyleFixture f;
    MMRenderStyle paint{};
    GradientGeometry geometry{};
};

const std::vector<Stop> RedToBlue = {{"0", "red", nullptr}, {"1", "blue", nullptr}};

} // namespace

TEST_F(Gradients, DegenerateGradientsPaintTheLastStopSolid)
{
    struct Case {
        const char *name;
        uint8_t type;
        std::vector<std::pair<uint32_t, const char *>> attributes;
        std::vector<Stop> stops;
        uint32_t colour;
        MMFixed opacity;
    };
    const Case cases[] = {
        {"one stop", ELEM_linearGradient, {}, {{"0.3", "lime", "0.5"}}, 0xFF00FF00u, One},
        {"x1 = x2, y1 = y2", ELEM_linearGradient, {{ATTR_x1, "5"}, {ATTR_x2, "5"}},
         {{"0", "red", nullptr}, {"1", "blue", "0.5"}}, 0xFF0000FFu, 0x7F00}, // alpha 127 of 256
        {"r = 0", ELEM_radialGradient, {{ATTR_r, "0"}}, RedToBlue, 0xFF0000FFu, One},
        {"singular transform", ELEM_linearGradient, {{ATTR_gradientUnits, "userSpaceOnUse"}, {ATTR_gradientTransform, "matrix(1 2 2 4 0 0)"}}, RedToBlue,
         0xFF0000FFu, One},
        {"singular radial transform", ELEM_radialGradient, {{ATTR_gradientUnits, "userSpaceOnUse"}, {ATTR_gradientTransform, "matrix(0 0 0 0 0 0)"}},
         RedToBlue, 0xFF0000FFu, One},
    };
    for (const Case &c : cases) {
        XMLElement *g = gradient(c.type, c.attributes, c.stops);
        EXPECT_EQ(apply(g), GRADIENT_SOLID) << c.name;
        EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_SOLID) << c.name;
        EXPECT_EQ(paint.colour, c.colour) << c.name;
        EXPECT_EQ(paint.opacity, c.opacity) << c.name;
    }
    // Every stop block went back to the stack.
    void *block = f.gc.stack.Alloc(1);
    void *again = f.gc.stack.Alloc(1);
    f.gc.stack.DeAlloc(again);
    f.gc.stack.DeAlloc(block);
    void *first = f.gc.stack.Alloc(1);
    EXPECT_EQ(first, block);
    f.gc.stack.DeAlloc(first);
}

TEST_F(Gradients, StopsAreClampedOrderedAndCarryTheirAlpha)
{
    XMLElement *g = gradient(ELEM_linearGradient, {{ATTR_gradientUnits, "userSpaceOnUse"}, {ATTR_x2, "100"}},
                             {{"-0.5", "red", nullptr}, {"50%", "lime", "0.5"}, {"0.2", "blue", nullptr},
                              {"3", "white", nullptr}});
    // A negative opacity, as a script could write it, counts as 0.
    XMLElement *last = g->firstChild->nextSibling->nextSibling->nextSibling;
    ASSERT_EQ(last->setAttribute(ATTR_stop_opacity, VK_NUMBER, wordData((uint32_t)-(2 << 16))), 0);
    ASSERT_EQ(apply(g), GRADIENT_OK);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_LINEAR_GRADIENT);
    ASSERT_EQ(paint.linear.stops.count, 4u);
    // Offsets times the gradient's device length (100).
    EXPECT_EQ(offsets(), (std::vector<MMFixed>{0, 50 * One, 50 * One, 100 * One}));
    EXPECT_EQ(paint.linear.stops.colours[0], 0xFFFF0000u);
    EXPECT_EQ(paint.linear.stops.colours[1], 0x7F00FF00u); // 0.5 x 255 = 127
    EXPECT_EQ(paint.linear.stops.colours[3], 0x00FFFFFFu);
    EXPECT_EQ(paint.linear.stops.useStopAlpha, 1);
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, UserSpaceLinearGradientsMapThroughTheCtm)
{
    f.style().ctm = MMMatrix2D{2 * One, 0, 0, 2 * One, 10 * One, 0};
    XMLElement *g = gradient(ELEM_linearGradient, {{ATTR_gradientUnits, "userSpaceOnUse"}, {ATTR_x1, "10"}, {ATTR_x2, "60"}, {ATTR_y1, "5"}, {ATTR_y2, "5"}},
                             RedToBlue);
    ASSERT_EQ(apply(g), GRADIENT_OK);
    EXPECT_EQ(paint.linear.x0, 30 * One);
    EXPECT_EQ(paint.linear.y0, 10 * One);
    EXPECT_EQ(paint.linear.dtdx, One); // unit direction in device pixels
    EXPECT_EQ(paint.linear.dtdy, 0);
    EXPECT_EQ(offsets(), (std::vector<MMFixed>{0, 100 * One}));
    EXPECT_EQ(paint.linear.stops.useStopAlpha, 0);
    releaseGradientStops(&f.gc, &paint);

    // Percentages of the working viewport (240 wide).
    XMLElement *percent = gradient(ELEM_linearGradient, {{ATTR_gradientUnits, "userSpaceOnUse"}, {ATTR_x1, "25%"}}, RedToBlue);
    f.style().ctm = MMMatrix2D::identity();
    ASSERT_EQ(apply(percent), GRADIENT_OK);
    EXPECT_EQ(paint.linear.x0, 60 * One);
    EXPECT_EQ(offsets().back(), 180 * One); // to x2's default, the width
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, UserSpaceRadialGradientsMapTheRadiusToTheLength)
{
    f.style().ctm = MMMatrix2D{2 * One, 0, 0, 2 * One, 0, 0};
    XMLElement *g = gradient(ELEM_radialGradient, {{ATTR_gradientUnits, "userSpaceOnUse"}, {ATTR_cx, "50"}, {ATTR_cy, "40"}, {ATTR_r, "25"}}, RedToBlue);
    ASSERT_EQ(apply(g), GRADIENT_OK);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_RADIAL_GRADIENT);
    EXPECT_EQ(paint.radial.cx, 100 * One);
    EXPECT_EQ(paint.radial.cy, 80 * One);
    // A device point on the circle (50 pixels right of the centre) lands on
    // the last offset.
    const MMFixed last = offsets().back();
    EXPECT_NEAR(TIRN::Graphics2D::fixMul(paint.radial.m0, 50 * One), last, 64);
    EXPECT_NEAR(TIRN::Graphics2D::fixMul(paint.radial.m3, 50 * One), last, 64);
    EXPECT_EQ(paint.radial.m1, 0);
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, TheBoundingBoxMatrixFollowsTheViewAndPlacement)
{
    f.style().viewMatrix = MMMatrix2D{2 * One, 0, 0, 2 * One, 0, 0};
    f.style().viewportMatrix = MMMatrix2D{One, 0, 0, One, 0, 5 * One};
    const MMFixedRegion box = {10 * One, 20 * One, 110 * One, 40 * One};
    MMMatrix2D m;
    ASSERT_EQ(getGradientMatrix(&f.context, &m, &box, nullptr, true), 0);
    EXPECT_EQ(m, (MMMatrix2D{200 * One, 0, 0, 40 * One, 20 * One, 45 * One}));
    const MMMatrix2D shift = {One, 0, 0, One, One / 2, 0};
    ASSERT_EQ(getGradientMatrix(&f.context, &m, &box, &shift, true), 0);
    EXPECT_EQ(m.e, 120 * One); // the gradient transform applies first
    const MMFixedRegion flat = {10 * One, 20 * One, 110 * One, 20 * One};
    EXPECT_EQ(getGradientMatrix(&f.context, &m, &flat, nullptr, true), GRADIENT_SOLID);
    EXPECT_EQ(getGradientMatrix(&f.context, &m, nullptr, nullptr, true), GRADIENT_SOLID);
}

TEST_F(Gradients, BoundingBoxGradientsAreMappedAroundDrawingAndRestored)
{
    XMLElement *g = gradient(ELEM_linearGradient, {}, // objectBoundingBox by default
                             {{"0", "red", nullptr}, {"25%", "lime", nullptr}, {"1", "blue", "0.5"}});
    ASSERT_EQ(apply(g), GRADIENT_OK);
    ASSERT_TRUE(geometry.objectBoundingBox);
    const MMRenderStyle before = paint;
    const std::vector<MMFixed> offsetsBefore = offsets();
    EXPECT_EQ(offsetsBefore, (std::vector<MMFixed>{0, One / 4, One}));

    const MMFixedRegion box = {10 * One, 0, 210 * One, 30 * One};
    void *saved = nullptr;
    ASSERT_EQ(preGradientBBox(&f.context, &paint, &geometry, &box, &saved), 1);
    EXPECT_EQ(paint.linear.x0, 10 * One);
    // The parameter runs 0 .. offsets' end across the box's width.
    const MMFixed across = TIRN::Graphics2D::fixMul(paint.linear.dtdx, 200 * One);
    EXPECT_NEAR(across, offsets().back(), 256);
    postGradientBBox(&f.context, &paint, saved);
    EXPECT_EQ(paint.kind, before.kind);
    EXPECT_EQ(offsets(), offsetsBefore);

    // A horizontal line has a box without height: the last stop, solid.
    const MMFixedRegion line = {10 * One, 5 * One, 50 * One, 5 * One};
    ASSERT_EQ(preGradientBBox(&f.context, &paint, &geometry, &line, &saved), 1);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_SOLID);
    EXPECT_EQ(paint.colour, 0xFF0000FFu);
    EXPECT_EQ(paint.opacity, 0x7F00); // alpha 127 of 256
    postGradientBBox(&f.context, &paint, saved);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(offsets(), offsetsBefore);
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, ASingularTransformOnABoundingBoxGradientPaintsTheLastStop)
{
    XMLElement *g = gradient(ELEM_radialGradient, {{ATTR_gradientTransform, "matrix(0 0 0 0 3 4)"}}, RedToBlue);
    ASSERT_EQ(apply(g), GRADIENT_OK); // mapped only when the box is known
    const MMFixedRegion box = {0, 0, 50 * One, 50 * One};
    void *saved = nullptr;
    ASSERT_EQ(preGradientBBox(&f.context, &paint, &geometry, &box, &saved), 1);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_SOLID);
    EXPECT_EQ(paint.colour, 0xFF0000FFu);
    postGradientBBox(&f.context, &paint, saved);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_RADIAL_GRADIENT);
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, StopColoursFollowCurrentColorAndSolidColorReferences)
{
    f.engine.currentColour = 0xFF123456u;
    XMLElement *solid = f.addWithId(f.document.root(), ELEM_solidColor, "sc");
    f.set(solid, ATTR_solid_color, "teal");
    XMLElement *g = gradient(ELEM_linearGradient, {}, {{"0", "currentColor", nullptr}, {"1", "url(#sc)", nullptr}});
    ASSERT_EQ(apply(g), GRADIENT_OK);
    EXPECT_EQ(paint.linear.stops.colours[0], 0xFF123456u);
    EXPECT_EQ(paint.linear.stops.colours[1], 0xFF008080u);
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, AGradientWithoutStopsPaintsNothing)
{
    XMLElement *g = gradient(ELEM_linearGradient, {}, {});
    paint.kind = TIRN::Graphics2D::MM_PAINT_NONE;
    EXPECT_EQ(buildStopList(&f.context, g, &paint, One), GRADIENT_SOLID);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_NONE);
}
