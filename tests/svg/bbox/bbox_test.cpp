// Bounding boxes measured without drawing: one table of documents, each
// measured through the renderer and checked to leave the drawing state as
// it found it.
#include "../render/render_support.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <string>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::MMS::Element;
using vesktest::Scene;

namespace {

const double Empty = NAN;

struct BoxCase {
    const char *name;
    const char *body; // inside <svg>; the measured element has id "m"
    double x1, y1, x2, y2; // Empty for the empty box
    int status;
    double tolerance = 2.0 / 65536;
};

std::string document(const char *body)
{
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='200' height='100'>") + body + "</svg>";
}

// What measuring must leave as it was.
struct DrawingState {
    MMMatrix2D view, viewport, ctm;
    uint8_t boundsOnly;
    uint32_t documentFlags;
    uint16_t styleDepth;
    uint8_t switchState;

    static DrawingState of(Scene &s)
    {
        const TIRN::Graphics2D::MMStyle &st = s.context.style;
        return {st.viewMatrix, st.viewportMatrix, st.ctm, s.context.boundsOnly, s.doc()->documentFlags,
                s.renderer.styleStack.count, s.renderer.switchState};
    }
    void expectSame(const DrawingState &o) const
    {
        EXPECT_TRUE(view == o.view);
        EXPECT_TRUE(viewport == o.viewport);
        EXPECT_TRUE(ctm == o.ctm);
        EXPECT_EQ(boundsOnly, o.boundsOnly);
        EXPECT_EQ(documentFlags, o.documentFlags);
        EXPECT_EQ(styleDepth, o.styleDepth);
        EXPECT_EQ(switchState, o.switchState);
    }
};

TEST(BoundingBox, TableOfElements)
{
    const double r45 = 10 * sqrt(0.5);
    const BoxCase cases[] = {
        {"plain rect", "<rect id='m' x='10' y='20' width='30' height='40'/>", 10, 20, 40, 60, 0},
        {"own transform left out", "<rect id='m' transform='translate(5,5)' x='10' y='20' width='30' height='40'/>",
         10, 20, 40, 60, 0},
        {"child transform applied",
         "<g id='m'><rect transform='translate(5,5)' x='10' y='20' width='30' height='40'/></g>", 15, 25, 45, 65, 0},
        {"two circles", "<g id='m'><circle cx='10' cy='10' r='5'/><circle cx='50' cy='20' r='10'/></g>", 5, 5, 60,
         30, 0},
        {"falling line", "<line id='m' x1='10' y1='0' x2='0' y2='10'/>", 0, 0, 10, 10, 0},
        {"flat line is not empty", "<line id='m' x1='0' y1='5' x2='10' y2='5'/>", 0, 5, 10, 5, 0},
        {"radius in percent of the width", "<circle id='m' cx='50' cy='50' r='10%'/>", 30, 30, 70, 70, 0},
        {"empty group", "<g id='m'/>", Empty, 0, 0, 0, 2},
        {"group of nothing drawn", "<g id='m'><title>t</title><g/></g>", Empty, 0, 0, 0, 2},
        // The transform's sine and cosine are the rasteriser's 16.16 ones.
        {"rotated rect", "<g id='m'><rect transform='rotate(45)' width='10' height='10'/></g>", -r45, 0, r45,
         2 * r45, 0, 0.01},
        {"nested transforms, outer own left out",
         "<g id='m' transform='translate(100,0)'><g transform='translate(5,5) scale(2)'>"
         "<rect x='1' y='1' width='2' height='2'/></g></g>",
         7, 7, 11, 11, 0},
        {"switch measures its choice",
         "<switch id='m'><rect systemLanguage='xx-nowhere' width='200' height='100'/>"
         "<rect x='1' y='2' width='3' height='4'/><rect x='100' y='50' width='5' height='5'/></switch>",
         1, 2, 4, 6, 0},
        {"switch inside a group",
         "<g id='m'><switch><rect x='1' y='2' width='3' height='4'/><rect width='200' height='100'/></switch>"
         "<rect x='10' y='10' width='1' height='1'/></g>",
         1, 2, 11, 11, 0},
        {"polygon", "<polygon id='m' points='0,0 10,0 10,10'/>", 0, 0, 10, 10, 0},
        {"odd points list", "<polygon id='m' points='0,0 10'/>", Empty, 0, 0, 0, 2},
        {"single point", "<polyline id='m' points='3,3'/>", Empty, 0, 0, 0, 2},
        {"path", "<path id='m' d='M10 10 L30 40 L5 20 Z'/>", 5, 10, 30, 40, 0},
        {"display none passed over inside",
         "<g id='m'><rect display='none' width='100' height='100'/><rect x='20' y='30' width='5' height='5'/></g>",
         20, 30, 25, 35, 0},
        {"display none measured itself",
         "<g id='m' display='none'><rect x='20' y='30' width='5' height='5'/></g>", 20, 30, 25, 35, 0},
        {"z-ordered child counted", "<g id='m'><rect z-order='2' x='1' y='1' width='2' height='2'/></g>", 1, 1, 3, 3,
         0},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(200, 100);
        ASSERT_EQ(0, s.load(document(c.body)));
        TIRN::XML::XMLElement *m = s.byId("m");
        ASSERT_NE(nullptr, m);
        const DrawingState before = DrawingState::of(s);
        MMFixedRegion box;
        EXPECT_EQ(c.status, TIRN::MMS::getBBox(&s.renderer, m, &box));
        DrawingState::of(s).expectSame(before);
        if (isnan(c.x1)) {
            EXPECT_TRUE(TIRN::MMS::isEmptyRegion(box));
            continue;
        }
        const double tolerance = c.tolerance;
        EXPECT_NEAR(c.x1, box.x1 / 65536.0, tolerance);
        EXPECT_NEAR(c.y1, box.y1 / 65536.0, tolerance);
        EXPECT_NEAR(c.x2, box.x2 / 65536.0, tolerance);
        EXPECT_NEAR(c.y2, box.y2 / 65536.0, tolerance);
    }
}

TEST(BoundingBox, MeasuringBetweenDrawsChangesNoPixel)
{
    // A measure between two redraws must neither paint nor leave anything
    // that the next redraw would draw differently.
    Scene s(200, 100);
    ASSERT_EQ(0, s.load(document("<g id='m' transform='translate(10,10)'><rect width='30' height='30' fill='green'/>"
                                 "<circle cx='80' cy='40' r='10' fill='blue'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    const std::vector<uint32_t> drawn = s.pixels;
    MMFixedRegion box;
    ASSERT_EQ(0, TIRN::MMS::getBBox(&s.renderer, s.byId("m"), &box));
    EXPECT_EQ(drawn, s.pixels);
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(drawn, s.pixels);
}

TEST(BoundingBox, DeviceRegionOfAMappedBox)
{
    MMFixedRegion r = {0, 0, 10 << 16, 20 << 16};
    // A quarter turn (x, y) -> (-y, x), then 100 to the right.
    MMMatrix2D m = MMMatrix2D::identity();
    m.a = 0;
    m.b = 1 << 16;
    m.c = -(1 << 16);
    m.d = 0;
    m.e = 100 << 16;
    Element::getDeviceRegion(&r, &m);
    EXPECT_NEAR(80.0, r.x1 / 65536.0, 1e-3);
    EXPECT_NEAR(0.0, r.y1 / 65536.0, 1e-3);
    EXPECT_NEAR(100.0, r.x2 / 65536.0, 1e-3);
    EXPECT_NEAR(10.0, r.y2 / 65536.0, 1e-3);
}

TEST(BoundingBox, MergeKeepsTheRegionForElementsWithoutGeometry)
{
    Scene s(200, 100);
    ASSERT_EQ(0, s.load(document("<g id='g'/><rect id='r' x='1' y='2' width='3' height='4'/>")));
    const MMFixedRegion start = {5 << 16, 5 << 16, 6 << 16, 6 << 16};
    MMFixedRegion region = start;
    MMMatrix2D shift = MMMatrix2D::identity();
    shift.translate(10 << 16, 0);
    TIRN::MMS::mergeVirtualBBox(&s.renderer, s.byId("g"), &region, &shift);
    TIRN::MMS::mergeVirtualBBox(&s.renderer, s.byId("g"), &region, nullptr);
    EXPECT_EQ(0, memcmp(&start, &region, sizeof region));
    TIRN::MMS::mergeVirtualBBox(&s.renderer, s.byId("r"), &region, &shift);
    EXPECT_EQ(5 << 16, region.x1);
    EXPECT_EQ(2 << 16, region.y1);
    EXPECT_EQ(14 << 16, region.x2);
    EXPECT_EQ(6 << 16, region.y2);
    TIRN::MMS::mergeVirtualBBox(&s.renderer, s.byId("r"), &region, nullptr);
    EXPECT_EQ(1 << 16, region.x1);
    EXPECT_EQ(4 << 16, region.x2);
}

} // namespace

namespace {

// A text's box is its layout measured in bounds mode: it holds the ink the
// text draws, and is not much wider (user units are pixels here).
TEST(BoundingBox, TextIsMeasuredByItsLayout)
{
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
    const char *const bodies[] = {
        "<text id='m' x='20' y='50' font-size='20'>Boxes</text>",
        "<textArea id='m' x='20' y='30' width='120' height='60' font-size='20'>Two words</textArea>",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        Scene s(200, 100);
        ASSERT_EQ(0, s.load(document(body)));
        MMFixedRegion box;
        ASSERT_EQ(0, TIRN::MMS::getBBox(&s.renderer, s.byId("m"), &box));
        ASSERT_EQ(0, s.drawAll());
        int x1 = 200, y1 = 100, x2 = -1, y2 = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (s.pixel(x, y) >> 24) {
                    x1 = x < x1 ? x : x1;
                    y1 = y < y1 ? y : y1;
                    x2 = x > x2 ? x : x2;
                    y2 = y > y2 ? y : y2;
                }
        ASSERT_GE(x2, x1);
        EXPECT_LE(box.x1 / 65536.0, x1 + 1.0);
        EXPECT_LE(box.y1 / 65536.0, y1 + 1.0);
        EXPECT_GE(box.x2 / 65536.0, x2);
        EXPECT_GE(box.y2 / 65536.0, y2);
        EXPECT_LT((box.x2 - box.x1) / 65536.0, (x2 - x1) + 12.0);
    }
}

} // namespace

namespace {

// Shapes near the edge of the number range are measured and drawn with
// their far corners held at the largest coordinate instead of wrapping.
TEST(BoundingBox, HugeShapesSaturate)
{
    const char *const bodies[] = {
        "<circle id='m' cx='30' cy='19' r='32767'/>",
        "<ellipse id='m' cx='-30' cy='19' rx='32767' ry='32767'/>",
        "<rect id='m' x='30000' y='30000' width='32767' height='32767'/>",
        // preferred sizes with margins in a layout
        "<g id='m' zind:layout='hbox'><rect width='32767' height='32767' zind:margin='32767'/>"
        "<rect width='32767' height='10'/></g>",
        // a viewport filled at the edge of the range, and a clip box there
        "<svg id='m' x='32760' y='32760' width='32767' height='32767' viewport-fill='red'/>",
        "<svg x='4' y='4' width='100' height='100'><g id='m' zind:clip='99%' zind:transform='translate(32767)'>"
        "<rect width='10' height='10'/></g></svg>",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        Scene s(200, 100);
        ASSERT_EQ(0, s.load(document(body)));
        MMFixedRegion box;
        const int status = TIRN::MMS::getBBox(&s.renderer, s.byId("m"), &box);
        EXPECT_TRUE(status == 0 || status == 2) << status; // 2: nothing to measure
        if (status == 0) {
            EXPECT_LE(box.x1, box.x2);
            EXPECT_LE(box.y1, box.y2);
        }
        EXPECT_EQ(0, s.drawAll());
    }
}

} // namespace

namespace {

/* getBBox of an element that draws itself is measured with its animations
 * applied, and they are taken back afterwards. */
TEST(BoundingBox, AShapeIsMeasuredWithItsAnimationsApplied)
{
    Scene s(200, 100);
    ASSERT_EQ(0, s.load(document("<rect id='m' x='10' y='10' width='10' height='10'>"
                                 "<animate attributeName='width' from='10' to='30' dur='1s'/></rect>")));
    s.doc()->sampleAnimations(0, 0);
    s.doc()->sampleAnimations(500, 0);
    MMFixedRegion box;
    ASSERT_EQ(0, TIRN::MMS::getBBox(&s.renderer, s.byId("m"), &box));
    EXPECT_EQ(box.x1, 10 * 65536);
    EXPECT_EQ(box.x2, 30 * 65536) << "width 20 at half time";
    EXPECT_EQ(TIRN::XML::valueWord(*s.byId("m")->getAttribute(TIRN::MMS::DTDNumbers::ATTR_width)),
              (uint32_t)(10 * 65536)) << "its own width again";
}

} // namespace
