// Gradient paint records: stops, geometry mapped to device space, and the
// degenerate gradients painted solid.
#include "style/style_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/gradients/gradient.h"
#include "svgraster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <stdlib.h>
#include <string>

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
        // The lone stop keeps its stop-opacity, as the two-stop forms do.
        {"one stop", ELEM_linearGradient, {}, {{"0.3", "lime", "0.5"}}, 0xFF00FF00u, 0x7F00},
        {"one opaque stop", ELEM_radialGradient, {}, {{"0", "lime", nullptr}}, 0xFF00FF00u, One},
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

// currentColor in a stop is the colour in force among the gradient's
// ancestors, not that of the element painted with it (whose colour is the
// context's current colour while its paint is resolved).
TEST_F(Gradients, StopColoursFollowCurrentColorAndSolidColorReferences)
{
    f.engine.currentColour = 0xFF654321u;
    XMLElement *group = f.document.add(f.document.root(), ELEM_g);
    f.set(group, ATTR_color, "#123456");
    XMLElement *solid = f.addWithId(f.document.root(), ELEM_solidColor, "sc");
    f.set(solid, ATTR_solid_color, "teal");
    XMLElement *g = f.document.add(group, ELEM_linearGradient);
    f.set(g, ATTR_color, "#00ff00"); // the gradient's own: not an ancestor's
    for (const Stop &s : std::vector<Stop>{{"0", "currentColor", nullptr}, {"1", "url(#sc)", nullptr}}) {
        XMLElement *stop = f.document.add(g, ELEM_stop);
        f.set(stop, ATTR_offset, s.offset);
        f.set(stop, ATTR_stop_color, s.colour);
    }
    ASSERT_EQ(apply(g), GRADIENT_OK);
    EXPECT_EQ(paint.linear.stops.colours[0], 0xFF123456u);
    EXPECT_EQ(paint.linear.stops.colours[1], 0xFF008080u);
    EXPECT_EQ(f.engine.currentColour, 0xFF654321u) << "the user's colour is back";
    releaseGradientStops(&f.gc, &paint);

    // Without a color among the ancestors, currentColor is the initial black.
    XMLElement *outside = gradient(ELEM_linearGradient, {}, {{"0", "currentColor", nullptr}, {"1", "red", nullptr}});
    ASSERT_EQ(apply(outside), GRADIENT_OK);
    EXPECT_EQ(paint.linear.stops.colours[0], 0xFF000000u);
    releaseGradientStops(&f.gc, &paint);
}

TEST_F(Gradients, AGradientWithoutStopsPaintsNothing)
{
    XMLElement *g = gradient(ELEM_linearGradient, {}, {});
    paint.kind = TIRN::Graphics2D::MM_PAINT_NONE;
    EXPECT_EQ(buildStopList(&f.context, g, &paint, One), GRADIENT_SOLID);
    EXPECT_EQ(paint.kind, TIRN::Graphics2D::MM_PAINT_NONE);
}

namespace {

// The document drawn by the tools' renderer (white background).
QImage drawn(const std::string &document, int width, int height)
{
    QImage image;
    std::string error;
    EXPECT_EQ(renderSvg("file:///t/gradient.svg", (const uint8_t *)document.data(), document.size(), width, height,
                        &image, &error),
              0)
        << error;
    return image;
}

bool near(QRgb p, QRgb q, int tolerance)
{
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= tolerance;
}

} // namespace

// A userSpaceOnUse gradient lies in the user space of the element painted
// with it, its own transform included: the gradient moves and scales with
// the element.
TEST(GradientRender, UserSpaceGradientsFollowTheElementsOwnTransform)
{
    const std::string redToBlue = "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>";
    auto document = [&redToBlue](const std::string &gradient, const std::string &rect) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='10'>" + gradient + redToBlue +
               "</" + gradient.substr(1, gradient.find(' ') - 1) + ">" + rect + "</svg>";
    };
    const QImage linear =
        drawn(document("<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' x2='40'>",
                       "<rect width='40' height='10' fill='url(#g)' transform='translate(20 0) scale(0.5 1)'/>"),
              60, 10);
    EXPECT_TRUE(near(linear.pixel(20, 5), qRgb(255, 0, 0), 20)) << std::hex << linear.pixel(20, 5);
    EXPECT_TRUE(near(linear.pixel(39, 5), qRgb(0, 0, 255), 20)) << std::hex << linear.pixel(39, 5);
    EXPECT_EQ(linear.pixel(45, 5), qRgb(255, 255, 255));

    // The radial centre (10, 5) lands at device (50, 5).
    const QImage radial = drawn(document("<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='10' cy='5' r='5'>",
                                         "<rect width='20' height='10' fill='url(#g)' transform='translate(40 0)'/>"),
                                60, 10);
    EXPECT_TRUE(near(radial.pixel(50, 5), qRgb(255, 0, 0), 40)) << std::hex << radial.pixel(50, 5);
    EXPECT_TRUE(near(radial.pixel(41, 5), qRgb(0, 0, 255), 20)) << std::hex << radial.pixel(41, 5);
}

// A gradient of one stop paints that stop's colour with its stop-opacity.
TEST(GradientRender, ALoneStopPaintsWithItsOpacity)
{
    const QImage image = drawn(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <linearGradient id="g"><stop offset="0" stop-color="#0000ff" stop-opacity="0.5"/></linearGradient>
  <rect width="10" height="10" fill="url(#g)"/>
</svg>)svg",
                               10, 10);
    EXPECT_TRUE(near(image.pixel(5, 5), qRgb(127, 127, 255), 2)) << std::hex << image.pixel(5, 5);
}

// Paint inherited from a use or a group goes through the same steps as paint
// named on the element: what the paint server folds into the opacity (a lone
// or last stop's stop-opacity, a solidColor's solid-opacity) stays when the
// inheriting element sets its own fill-opacity or stroke-opacity, and goes
// when it names a paint of its own.
TEST(GradientRender, InheritedPaintKeepsItsServersOpacity)
{
    const std::string servers = R"svg(<defs>
    <linearGradient id="lone"><stop offset="0" stop-color="green" stop-opacity="0.7"/></linearGradient>
    <linearGradient id="flat" gradientUnits="userSpaceOnUse" x1="3" x2="3">
      <stop offset="0" stop-color="red"/><stop offset="1" stop-color="green" stop-opacity="0.7"/>
    </linearGradient>
    <solidColor id="solid" solid-color="green" solid-opacity="0.7"/>
    <rect id="r" width="10" height="10" fill-opacity="1"/>
    <line id="s" x1="0" y1="5" x2="10" y2="5" stroke-width="10" stroke-opacity="1"/>
  </defs>)svg";
    // Green (0, 128, 0) at 0.7 and at 0.35 over white.
    const QRgb green70 = qRgb(77, 166, 77), green35 = qRgb(166, 211, 166);
    struct Case {
        const char *name;
        const char *body;
        QRgb expected;
    } cases[] = {
        {"named on the element itself", R"svg(<rect width="10" height="10" fill="url(#lone)" fill-opacity="1"/>)svg",
         green70},
        {"a lone stop through a use", R"svg(<use xlink:href="#r" fill="url(#lone)" fill-opacity="0"/>)svg", green70},
        {"a lone stop through a group",
         R"svg(<g fill="url(#lone)" fill-opacity="0.2"><rect width="10" height="10" fill-opacity="0.5"/></g>)svg", green35},
        {"a lone stop through a use and a group",
         R"svg(<g fill="url(#lone)"><use xlink:href="#r" fill-opacity="0"/></g>)svg", green70},
        {"a stroke's lone stop through a use", R"svg(<use xlink:href="#s" stroke="url(#lone)" stroke-opacity="0"/>)svg",
         green70},
        {"the last stop of a gradient of no length through a use",
         R"svg(<use xlink:href="#r" fill="url(#flat)" fill-opacity="0"/>)svg", green70},
        {"a solidColor through a use", R"svg(<use xlink:href="#r" fill="url(#solid)" fill-opacity="0"/>)svg", green70},
        {"an own paint leaves the server's opacity behind",
         R"svg(<g fill="url(#lone)"><rect width="10" height="10" fill="blue" fill-opacity="1"/></g>)svg", qRgb(0, 0, 255)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = drawn("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                   "width='10' height='10'>" +
                                       servers + c.body + "</svg>",
                                   10, 10);
        EXPECT_TRUE(near(image.pixel(5, 5), c.expected, 3)) << std::hex << image.pixel(5, 5);
    }
}

// A stop and a gradient are read with their animated values: the elements
// painted with them show the animation's value at its time.
TEST(GradientRender, AnimatedStopsAndGradientsShowTheirValuesAtTheirTimes)
{
    const std::string document = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10">
  <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="40">
    <animate attributeName="x2" from="40" to="20" begin="0s" dur="1s" fill="freeze"/>
    <stop offset="0" stop-color="#ff0000">
      <animate attributeName="stop-color" from="#ff0000" to="#0000ff" begin="0s" dur="1s" fill="freeze"/>
    </stop>
    <stop offset="1" stop-color="#00ff00"/>
  </linearGradient>
  <rect width="40" height="10" fill="url(#g)"/>
</svg>)svg";
    QImage start, end;
    std::string error;
    ASSERT_EQ(renderSvgAt("file:///t/animated.svg", (const uint8_t *)document.data(), document.size(), 40, 10, 0, 16,
                          {}, &start, &error),
              0)
        << error;
    ASSERT_EQ(renderSvgAt("file:///t/animated.svg", (const uint8_t *)document.data(), document.size(), 40, 10, 2000, 16,
                          {}, &end, &error),
              0)
        << error;
    // The first stop's colour: red at the start, blue once the animation froze.
    EXPECT_TRUE(near(start.pixel(0, 5), qRgb(255, 0, 0), 20)) << std::hex << start.pixel(0, 5);
    EXPECT_TRUE(near(end.pixel(0, 5), qRgb(0, 0, 255), 20)) << std::hex << end.pixel(0, 5);
    // x2 went from 40 to 20: the last stop pads from x = 20 on.
    EXPECT_FALSE(near(start.pixel(30, 5), qRgb(0, 255, 0), 20)) << std::hex << start.pixel(30, 5);
    EXPECT_TRUE(near(end.pixel(30, 5), qRgb(0, 255, 0), 20)) << std::hex << end.pixel(30, 5);
}
