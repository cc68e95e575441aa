// Box layout: where a zind:layout group puts its children, the room its
// stretch children get, preferred sizes, and what the walk draws with it.
#include "../render/render_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::MMS::BOX_HORIZONTAL;
using TIRN::MMS::BOX_VERTICAL;
using TIRN::MMS::Element;
using TIRN::MMS::LayoutSizeUnset;
using TIRN::MMS::MMDimension;
using TIRN::MMS::MMLayoutData;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const MMFixed One = 0x10000;

std::string document(int width, const std::string &body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='" + std::to_string(width) +
           "' height='100'>" + body + "</svg>";
}

// The translation a layout wrote into an element, in user units; NaN when
// it has none.
std::pair<double, double> placement(const XMLElement *e)
{
    const TIRN::XML::XMLAttribute *pair = e->getAttributePair(ATTR_zind_transform);
    if (!pair || pair->kind != TIRN::XML::VK_MATRIX)
        return {NAN, NAN};
    const MMMatrix2D *m = TIRN::XML::valuePointer<MMMatrix2D>(*e->getAttribute(ATTR_zind_transform));
    return {m->e / 65536.0, m->f / 65536.0};
}

double slotMain(const XMLElement *e, bool vertical)
{
    const MMLayoutData *slot = TIRN::MMS::layoutSlotOf(e);
    return slot ? (vertical ? slot->height : slot->width) / 65536.0 : NAN;
}

double slotCross(const XMLElement *e, bool vertical)
{
    const MMLayoutData *slot = TIRN::MMS::layoutSlotOf(e);
    return slot ? (vertical ? slot->width : slot->height) / 65536.0 : NAN;
}

struct LayoutCase {
    const char *name;
    int width;          // of the viewport
    bool rightToLeft;   // the document's flag
    const char *group;  // attributes of the g with id "box"
    const char *children; // the children, ids "a", "b", "c" measured
    double at[3];       // main-axis placement of a, b, c
    double size[3];     // main size of their slots
    double total;       // the group's main size when not given
    double cross;       // the largest cross size
};

TEST(BoxLayout, PlacesAndSizesChildren)
{
    const LayoutCase cases[] = {
        {"fixed children with spacing", 200, false, "zind:layout='hbox' zind:spacing='5'",
         "<rect id='a' width='10' height='8'/><rect id='b' width='20' height='12'/><rect id='c' width='30' height='4'/>",
         {0, 15, 40}, {10, 20, 30}, 70, 12},
        {"a stretch child takes the room left", 200, false, "zind:layout='hbox' zind:spacing='5'",
         "<rect id='a' width='10' height='8'/><rect id='b' zind:stretch='1' width='20' height='12'/>"
         "<rect id='c' width='30' height='4'/>",
         {0, 15, 170}, {10, 150, 30}, 50, 12},
        {"weights share by proportion", 100, false, "zind:layout='hbox'",
         "<rect id='a' zind:stretch='1' width='1' height='1'/><rect id='b' zind:stretch='3' width='1' height='1'/>"
         "<rect id='c' width='0' height='1'/>",
         {0, 25, 100}, {25, 75, 0}, 0, 1},
        {"over-wide content leaves the stretch child nothing", 100, false, "zind:layout='hbox'",
         "<rect id='a' width='80' height='1'/><rect id='b' zind:stretch='1' width='5' height='1'/>"
         "<rect id='c' width='50' height='1'/>",
         {0, 80, 80}, {80, 0, 50}, 130, 1},
        {"hidden and non-drawing children take no room", 200, false, "zind:layout='hbox' zind:spacing='5'",
         "<rect id='a' width='10' height='3'/><rect id='b' visibility='hidden' width='20' height='50'/>"
         "<title>t</title><rect id='c' width='30' height='3'/>",
         {0, 15, 15}, {10, 0, 30}, 45, 3},
        {"right to left", 100, true, "zind:layout='hbox' zind:bidi='true'",
         "<rect id='a' width='10' height='1'/><rect id='b' width='20' height='1'/><rect id='c' width='0' height='1'/>",
         {90, 70, 70}, {10, 20, 0}, 30, 1},
        {"a column", 200, false, "zind:layout='vbox' zind:spacing='2'",
         "<rect id='a' width='10' height='8'/><circle id='b' r='10%'/><rect id='c' width='30' height='4'/>",
         {0, 10, 52}, {8, 40, 4}, 56, 40},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.width, 100);
        ASSERT_EQ(0, s.load(document(c.width, std::string("<g id='box' ") + c.group + ">" + c.children + "</g>")));
        s.doc()->host.rightToLeft = c.rightToLeft;
        XMLElement *box = s.byId("box");
        const bool vertical = std::string(c.group).find("vbox") != std::string::npos;
        MMDimension size = {LayoutSizeUnset, LayoutSizeUnset};
        // The layout runs with the group applied, as the walk runs it.
        ASSERT_EQ(0, s.renderer.applyAncestors(box));
        ASSERT_EQ(0, s.renderer.preAction(box));
        TIRN::MMS::applyLayout(&s.renderer, box, vertical ? BOX_VERTICAL : BOX_HORIZONTAL, &size);
        s.renderer.postAction(box);
        s.renderer.unapplyAncestors(box);
        const char *ids[] = {"a", "b", "c"};
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(ids[i]);
            const XMLElement *e = s.byId(ids[i]);
            const std::pair<double, double> at = placement(e);
            EXPECT_DOUBLE_EQ(c.at[i], vertical ? at.second : at.first);
            EXPECT_DOUBLE_EQ(0, vertical ? at.first : at.second);
            EXPECT_DOUBLE_EQ(c.size[i], slotMain(e, vertical));
            EXPECT_DOUBLE_EQ(c.cross, slotCross(e, vertical));
        }
        EXPECT_DOUBLE_EQ(c.total, (vertical ? size.height : size.width) / 65536.0);
        EXPECT_DOUBLE_EQ(c.cross, (vertical ? size.width : size.height) / 65536.0);
        EXPECT_EQ(0u, s.doc()->documentFlags & TIRN::MMS::DocumentFlags::DF_BOX_LAYOUT);
        EXPECT_EQ(0u, s.renderer.styleStack.count);
    }
}

TEST(BoxLayout, AGivenCrossSizeIsKept)
{
    Scene s(200, 100);
    ASSERT_EQ(0, s.load(document(200, "<g id='box' zind:layout='hbox'><rect id='a' width='10' height='8'/></g>")));
    XMLElement *box = s.byId("box");
    MMDimension size = {LayoutSizeUnset, 33 * One};
    TIRN::MMS::applyLayout(&s.renderer, box, BOX_HORIZONTAL, &size);
    EXPECT_EQ(10 * One, size.width);
    EXPECT_EQ(33 * One, size.height);
    EXPECT_EQ(33 * One, TIRN::MMS::layoutSlotOf(s.byId("a"))->height);
}

TEST(BoxLayout, IgnoredElementKeepsItsPlace)
{
    Scene s(200, 100);
    ASSERT_EQ(0, s.load(document(200, "<g id='box' zind:layout='hbox'><rect width='10' height='8'/>"
                                      "<g id='b' zind:layout-ignored='#k'><rect id='k' width='5' height='5'/></g></g>")));
    MMDimension size = {LayoutSizeUnset, LayoutSizeUnset};
    TIRN::MMS::applyLayout(&s.renderer, s.byId("box"), BOX_HORIZONTAL, &size);
    EXPECT_DOUBLE_EQ(10, placement(s.byId("b")).first);
    EXPECT_DOUBLE_EQ(-10, placement(s.byId("k")).first);
}

TEST(BoxLayout, PreferredSizes)
{
    struct {
        const char *name;
        const char *body; // the element with id "m"
        double width, height;
    } cases[] = {
        {"line", "<line id='m' x1='0' y1='10' x2='40' y2='30'/>", 40, 20},
        {"line drawn backwards", "<line id='m' x1='40' y1='30' x2='0' y2='10'/>", 40, 20},
        {"rect", "<rect id='m' x='5' width='12' height='7'/>", 12, 7},
        {"ellipse", "<ellipse id='m' rx='3' ry='4'/>", 6, 8},
        {"circle in percent of the cross axis", "<circle id='m' r='10%'/>", 20, 20},
        {"polygon extent", "<polygon id='m' points='1,1 11,3 4,9'/>", 10, 8},
        {"odd points list", "<polyline id='m' points='1,1 11'/>", 0, 0},
        {"path", "<path id='m' d='M10 10 h30 v5'/>", 30, 5},
        {"not drawing itself", "<title id='m'>t</title>", 0, 0},
        {"group by its first shape", "<g id='m'><title>t</title><rect width='9' height='4'/></g>", 9, 4},
        {"group by zind:bbox", "<g id='m' zind:bbox='#r'><rect width='9' height='4'/></g>"
                               "<rect id='r' width='2' height='3'/>", 2, 3},
        {"empty group", "<g id='m'/>", 0, 0},
        {"layout group", "<g id='m' zind:layout='vbox'><rect width='9' height='4'/><rect width='3' height='6'/></g>",
         9, 10},
        {"margins grow the size", "<rect id='m' zind:margin='1 2' width='10' height='10'/>", 12, 14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(200, 100);
        ASSERT_EQ(0, s.load(document(200, c.body)));
        XMLElement *m = s.byId("m");
        ASSERT_NE(nullptr, m);
        MMLayoutData out;
        ASSERT_EQ(0, s.renderer.applyAncestors(m));
        ASSERT_EQ(0, s.renderer.preAction(m));
        TIRN::MMS::getPreferredSize(&s.renderer, m, BOX_HORIZONTAL, &out);
        s.renderer.postAction(m);
        s.renderer.unapplyAncestors(m);
        EXPECT_DOUBLE_EQ(c.width, out.width / 65536.0);
        EXPECT_DOUBLE_EQ(c.height, out.height / 65536.0);
        EXPECT_EQ(0u, s.renderer.styleStack.count);
    }
}

// A foreign object with zind:source-size "source" asks the host for its
// size along the layout; across it keeps its attribute. Without a host
// answer it keeps both attributes.
TEST(BoxLayout, AForeignObjectAsksTheHostForItsSize)
{
    struct Host {
        static int size(void *, XMLElement *, TIRN::Graphics2D::MMFixed *w, TIRN::Graphics2D::MMFixed *h)
        {
            *w = 55 * 65536;
            *h = 25 * 65536;
            return 0;
        }
        static int none(void *, XMLElement *, TIRN::Graphics2D::MMFixed *, TIRN::Graphics2D::MMFixed *)
        {
            return 2;
        }
    };
    struct {
        int (*callback)(void *, XMLElement *, TIRN::Graphics2D::MMFixed *, TIRN::Graphics2D::MMFixed *);
        double width, height;
    } cases[] = {{Host::size, 55, 20}, {Host::none, 30, 20}, {nullptr, 30, 20}};
    for (const auto &c : cases) {
        Scene s(200, 100);
        s.player->foreignObjects.preferredSize = c.callback;
        ASSERT_EQ(0, s.load(document(200, "<foreignObject id='m' zind:source-size='source' width='30' height='20'/>")));
        XMLElement *m = s.byId("m");
        ASSERT_NE(nullptr, m);
        MMLayoutData out;
        ASSERT_EQ(0, s.renderer.applyAncestors(m));
        ASSERT_EQ(0, s.renderer.preAction(m));
        TIRN::MMS::getPreferredSize(&s.renderer, m, BOX_HORIZONTAL, &out);
        s.renderer.postAction(m);
        s.renderer.unapplyAncestors(m);
        EXPECT_DOUBLE_EQ(c.width, out.width / 65536.0);
        EXPECT_DOUBLE_EQ(c.height, out.height / 65536.0);
    }
}

// The walk hands a foreign object to the host's draw callback with its
// rectangle; without a callback nothing happens.
TEST(BoxLayout, TheHostDrawsAForeignObjectInItsRectangle)
{
    struct Drawn {
        static void draw(void *data, XMLElement *e, TIRN::Graphics2D::MMFixed x, TIRN::Graphics2D::MMFixed y,
                         TIRN::Graphics2D::MMFixed w, TIRN::Graphics2D::MMFixed h)
        {
            Drawn *d = static_cast<Drawn *>(data);
            d->element = e;
            d->box[0] = x / 65536.0;
            d->box[1] = y / 65536.0;
            d->box[2] = w / 65536.0;
            d->box[3] = h / 65536.0;
        }
        XMLElement *element = nullptr;
        double box[4] = {};
    } drawn;
    Scene s(200, 100);
    s.player->foreignObjects.draw = Drawn::draw;
    s.player->foreignObjects.userData = &drawn;
    ASSERT_EQ(0, s.load(document(200, "<foreignObject id='m' x='5' y='6' width='30' height='20'/>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(s.byId("m"), drawn.element);
    EXPECT_DOUBLE_EQ(5, drawn.box[0]);
    EXPECT_DOUBLE_EQ(6, drawn.box[1]);
    EXPECT_DOUBLE_EQ(30, drawn.box[2]);
    EXPECT_DOUBLE_EQ(20, drawn.box[3]);
}

TEST(BoxLayout, UnchangedPlacementMarksNothing)
{
    Scene s(200, 100);
    ASSERT_EQ(0, s.load(document(200, "<rect id='r' width='10' height='10'/>")));
    XMLElement *r = s.byId("r");
    ASSERT_EQ(0, Element::scaleAndTranslate(r, One, One, 3 * One, 4 * One, ATTR_zind_transform));
    EXPECT_TRUE(r->flags & XMLElement::F_REDRAW);
    EXPECT_DOUBLE_EQ(3, placement(r).first);
    r->flags &= (uint16_t) ~(XMLElement::F_REDRAW | XMLElement::F_CHANGED);
    s.doc()->documentFlags &= ~(uint32_t)TIRN::MMS::Document::DF_MUTATED;
    ASSERT_EQ(0, Element::scaleAndTranslate(r, One, One, 3 * One, 4 * One, ATTR_zind_transform));
    EXPECT_FALSE(r->flags & (XMLElement::F_REDRAW | XMLElement::F_CHANGED));
    EXPECT_FALSE(s.doc()->documentFlags & TIRN::MMS::Document::DF_MUTATED);
    ASSERT_EQ(0, Element::scaleAndTranslate(r, One, One, 5 * One, 4 * One, ATTR_zind_transform));
    EXPECT_TRUE(r->flags & XMLElement::F_REDRAW);
    EXPECT_DOUBLE_EQ(5, placement(r).first);
}

TEST(BoxLayout, TheWalkDrawsChildrenInTheirSlots)
{
    // A row of a 10-wide red cell, a stretch cell filling its slot with
    // green (its width is 100% of the slot), and a 30-wide blue cell.
    Scene s(200, 20);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='200' "
                        "height='20'><g zind:layout='hbox' zind:spacing='5'>"
                        "<rect width='10' height='20' fill='#ff0000'/>"
                        "<rect zind:stretch='1' width='100%' height='100%' fill='#008000'/>"
                        "<rect width='30' height='20' fill='#0000ff'/></g></svg>"));
    ASSERT_EQ(0, s.drawAll());
    const uint32_t Red = 0xFFFF0000u, Green = 0xFF008000u, Blue = 0xFF0000FFu;
    EXPECT_EQ(Red, s.pixel(5, 10));
    EXPECT_EQ(0u, s.pixel(12, 10));
    EXPECT_EQ(Green, s.pixel(16, 10));
    EXPECT_EQ(Green, s.pixel(164, 10));
    EXPECT_EQ(0u, s.pixel(167, 10));
    EXPECT_EQ(Blue, s.pixel(171, 10));
    EXPECT_EQ(Blue, s.pixel(199, 10));
}

TEST(BoxLayout, ARedrawOfMovedChildrenEqualsAFullDraw)
{
    // Narrowing the first cell moves the others left: the dirty redraw must
    // clear where they were as well as draw where they are.
    Scene s(200, 20);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='200' "
                        "height='20'><g zind:layout='hbox' zind:spacing='5'>"
                        "<rect id='a' width='40' height='20' fill='#ff0000'/>"
                        "<rect width='20' height='20' fill='#008000'/>"
                        "<rect width='30' height='20' fill='#0000ff'/></g></svg>"));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(0xFF0000FFu, s.pixel(90, 10));
    ASSERT_EQ(0, s.set(s.byId("a"), ATTR_width, "10"));
    ASSERT_EQ(0, s.redraw());
    const std::vector<uint32_t> dirty = s.pixels;
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(s.pixels, dirty);
    EXPECT_EQ(0xFF008000u, s.pixel(20, 10));
    EXPECT_EQ(0xFF0000FFu, s.pixel(50, 10));
    EXPECT_EQ(0u, dirty[10 * 200 + 90]);
}

} // namespace

// A text is as high as its font's line at its size, whatever letters it
// holds: "ace" and "Hg" take the same height, the line height the context
// gives for that size, which is more than the glyphs of "ace" cover.
TEST(BoxLayout, ATextIsAsHighAsItsLine)
{
    double heights[2] = {0, 0}, widths[2] = {0, 0};
    const char *bodies[2] = {"<text id='m' font-size='20'>ace</text>", "<text id='m' font-size='20'>Hg</text>"};
    double line = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(bodies[i]);
        Scene s(200, 100);
        ASSERT_EQ(0, s.load(document(200, bodies[i])));
        XMLElement *m = s.byId("m");
        MMLayoutData out;
        ASSERT_EQ(0, s.renderer.applyAncestors(m));
        ASSERT_EQ(0, s.renderer.preAction(m));
        TIRN::MMS::getPreferredSize(&s.renderer, m, BOX_HORIZONTAL, &out);
        line = s.context.getLayoutMetricsHeight() / 65536.0;
        s.renderer.postAction(m);
        s.renderer.unapplyAncestors(m);
        widths[i] = out.width / 65536.0;
        heights[i] = out.height / 65536.0;
    }
    EXPECT_GT(line, 20.0);
    EXPECT_DOUBLE_EQ(heights[0], line);
    EXPECT_DOUBLE_EQ(heights[1], line);
    EXPECT_GT(widths[0], 20.0);
}
