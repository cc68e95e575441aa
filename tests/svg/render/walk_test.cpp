// The render walk: what it draws, in which order, what a redraw after
// changes touches, and how it survives a failed walk.
#include "render_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include <gtest/gtest.h>

#include <string>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMRegion;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const uint32_t Red = 0xFFFF0000u, Green = 0xFF008000u, Blue = 0xFF0000FFu, Clear = 0;

std::string svg(const std::string &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">" + body + "</svg>";
}

TEST(RenderWalk, DrawsShapesWithTheirPaints)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect x='10' y='10' width='30' height='30' fill='green'/>"
                            "<circle cx='70' cy='70' r='10' fill='blue'/>"
                            "<line x1='0' y1='95' x2='100' y2='95' stroke='red' stroke-width='4'/>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(25, 25));
    EXPECT_EQ(Clear, s.pixel(5, 5));
    EXPECT_EQ(Blue, s.pixel(70, 70));
    EXPECT_EQ(Red, s.pixel(50, 95));
    EXPECT_EQ(Clear, s.pixel(50, 90));
}

// A rect's block holds rx and ry from its start, 0 when not written, so a
// radius of 0 counts as missing and takes the other: ry='0' beside rx='20'
// rounds the corners as rx alone does.
TEST(RenderWalk, AZeroCornerRadiusTakesTheOther)
{
    for (const char *radii : {"rx='20'", "ry='20'", "rx='20' ry='0'", "rx='0' ry='20'"}) {
        SCOPED_TRACE(radii);
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(std::string("<rect x='10' y='10' width='80' height='80' fill='green' ") + radii +
                                "/>")));
        ASSERT_EQ(0, s.drawAll());
        EXPECT_EQ(Clear, s.pixel(11, 11)) << "the corner is rounded";
        EXPECT_EQ(Green, s.pixel(50, 50));
    }
}

TEST(RenderWalk, ASwitchDrawsOnlyItsFirstMatchingChild)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<switch>"
                            "<rect systemLanguage='xx-nowhere' width='100' height='100' fill='red'/>"
                            "<rect x='0' width='50' height='100' fill='green'/>"
                            "<rect x='50' width='50' height='100' fill='blue'/>"
                            "</switch>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(25, 50));
    EXPECT_EQ(Clear, s.pixel(75, 50));
}

TEST(RenderWalk, ZOrderedSiblingsComeLastLowestFirst)
{
    // The red square would be covered by the later siblings in document
    // order; with z-order 2 it is drawn last, the blue one (z-order 1)
    // before it and after the green one.
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g>"
                            "<rect id='top' z-order='2' x='0' y='0' width='60' height='60' fill='red'/>"
                            "<rect id='middle' z-order='1' x='20' y='20' width='60' height='60' fill='blue'/>"
                            "<rect x='40' y='40' width='60' height='60' fill='green'/>"
                            "</g><rect x='90' y='0' width='10' height='10' fill='green'/>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Red, s.pixel(30, 30));   // red over blue
    EXPECT_EQ(Red, s.pixel(50, 50));   // red over blue over green
    EXPECT_EQ(Blue, s.pixel(70, 70));  // blue over green
    EXPECT_EQ(Green, s.pixel(90, 90));
    EXPECT_EQ(Green, s.pixel(95, 5));  // the walk goes on after the queue
}

TEST(RenderWalk, DisplayNoneAndHiddenDrawNothing)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g display='none'><rect width='50' height='50' fill='red'/></g>"
                            "<rect x='50' width='50' height='50' fill='red' visibility='hidden'/>"
                            "<g visibility='hidden'><rect y='50' width='50' height='50' fill='green' "
                            "visibility='visible'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Clear, s.pixel(25, 25));
    EXPECT_EQ(Clear, s.pixel(75, 25));
    EXPECT_EQ(Green, s.pixel(25, 75));
}

TEST(RenderWalk, SingularTransformsAndViewBoxesDrawNothing)
{
    const char *cases[] = {
        "<rect transform='matrix(0 0 0 0 0 0)' width='100' height='100' fill='red'/>",
        "<g transform='matrix(1 2 2 4 0 0)'><rect width='100' height='100' fill='red'/></g>",
        "<rect transform='scale(0)' width='100' height='100' fill='red'/>",
        "<g transform='translate(5) scale(1 0)'><rect width='100' height='100' fill='red'/></g>",
        "<svg viewBox='0 0 0 10'><rect width='100' height='100' fill='red'/></svg>",
        "<svg width='0' height='100'><rect width='100' height='100' fill='red'/></svg>",
    };
    for (const char *body : cases) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(std::string(body) + "<rect x='90' y='90' width='10' height='10' fill='green'/>")))
            << body;
        ASSERT_EQ(0, s.drawAll()) << body;
        EXPECT_EQ(Clear, s.pixel(50, 50)) << body;
        EXPECT_EQ(Green, s.pixel(95, 95)) << body;
    }
}

TEST(RenderWalk, ARedrawAfterFewChangesTouchesOnlyTheirBoxes)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect id='a' x='10' y='10' width='10' height='10' fill='red'/>"
                            "<rect id='b' x='60' y='60' width='10' height='10' fill='red'/>")));
    ASSERT_EQ(0, s.drawAll());
    s.setPixel(40, 90, 0x12345678u); // a pixel that no box covers
    ASSERT_EQ(0, s.set(s.byId("a"), ATTR_fill, "green"));
    ASSERT_EQ(0, s.set(s.byId("b"), ATTR_x, "30"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_TRUE(s.drawn);
    EXPECT_EQ(Green, s.pixel(15, 15));
    EXPECT_EQ(Clear, s.pixel(65, 65)); // b's old place is cleared
    EXPECT_EQ(Red, s.pixel(35, 65));   // and it is drawn at its new one
    EXPECT_EQ(0x12345678u, s.pixel(40, 90));

    // Nothing changed: nothing is drawn.
    ASSERT_EQ(0, s.redraw());
    EXPECT_FALSE(s.drawn);
}

TEST(RenderWalk, SixDisjointChangesRedrawEverything)
{
    std::string body;
    for (int i = 0; i < 6; i++)
        body += "<rect id='r" + std::to_string(i) + "' x='" + std::to_string(i * 15) +
                "' y='0' width='10' height='10' fill='red'/>";
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg(body)));
    ASSERT_EQ(0, s.drawAll());
    for (int changes = 5; changes <= 6; changes++) {
        s.setPixel(50, 90, 0x12345678u);
        for (int i = 0; i < changes; i++)
            ASSERT_EQ(0, s.set(s.byId(("r" + std::to_string(i)).c_str()), ATTR_fill, changes == 5 ? "blue" : "green"));
        ASSERT_EQ(0, s.redraw());
        // Five rectangles are redrawn one by one; six make one full redraw,
        // which clears the marked pixel too.
        EXPECT_EQ(changes == 5 ? 0x12345678u : Clear, s.pixel(50, 90)) << changes;
        EXPECT_EQ(changes == 5 ? Blue : Green, s.pixel(5, 5)) << changes;
    }
}

TEST(RenderWalk, AnInterruptedWalkLeavesTheDocumentToBeDrawnWhole)
{
    const std::string doc = svg("<g><rect id='a' width='50' height='50' fill='green'/></g>"
                                "<rect x='50' y='50' width='50' height='50' fill='blue'/>");
    Scene expected(100, 100), s(100, 100);
    ASSERT_EQ(0, expected.load(doc));
    ASSERT_EQ(0, expected.drawAll());
    ASSERT_EQ(0, s.load(doc));

    // Asked once per registration: the callback registers itself again.
    struct Poll {
        TIRN::Graphics2D::MMContext2D *context;
        int calls;
        static int ask(void *data)
        {
            Poll *p = (Poll *)data;
            p->context->interruptCallback = &Poll::ask;
            return ++p->calls >= 2 ? 1 : 0;
        }
    } poll = {&s.context, 0};
    s.context.interruptData = &poll;
    s.context.interruptCallback = &Poll::ask;
    EXPECT_EQ(TIRN::MMS::RS_INTERRUPTED, s.redraw());
    EXPECT_FALSE(s.drawn);
    s.context.interruptCallback = nullptr;

    // A plain redraw (no changes since) now draws everything.
    ASSERT_EQ(0, s.redraw());
    EXPECT_TRUE(s.drawn);
    EXPECT_EQ(expected.pixels, s.pixels);
}

TEST(RenderWalk, ConvertsUserRectanglesToDeviceBoxes)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect width='1' height='1'/>")));
    TIRN::Graphics2D::MMStyle &style = s.context.style;
    style.ctm = MMMatrix2D::identity();
    style.ctm.scale(0x18000, 0x20000); // 1.5, 2
    MMRegion r = s.renderer.convertRegionToDevice(0x10000, 0x8000, 0x10000, 0x10000);
    EXPECT_EQ(1, r.x1); // 1.5 rounded down
    EXPECT_EQ(1, r.y1);
    EXPECT_EQ(3, r.x2); // 3.0 stays
    EXPECT_EQ(3, r.y2);
    style.ctm = MMMatrix2D{0, 0x10000, -0x10000, 0, 0x8000, 0}; // a quarter turn, then right by 0.5
    r = s.renderer.convertRegionToDevice(0, 0, 0x20000, 0x10000);
    EXPECT_EQ(-1, r.x1); // -0.5 rounded down
    EXPECT_EQ(0, r.y1);
    EXPECT_EQ(1, r.x2);  // 0.5 rounded up
    EXPECT_EQ(2, r.y2);
}

TEST(RenderWalk, TheUpdatedCTMAppliesAncestorsAndTheElement)
{
    Scene s(200, 200);
    ASSERT_EQ(0, s.load(svg("<g transform='translate(10 20)'><rect id='r' transform='scale(3)' "
                            "width='1' height='1'/></g>")));
    const uint32_t used = s.context.stack.used;
    MMMatrix2D m = s.renderer.getUpdatedCTM(s.byId("r"));
    // viewBox 100 into 200 pixels (x2), the translation, the scale, and the
    // half-pixel shift of the scene.
    EXPECT_EQ(6 << 16, m.a);
    EXPECT_EQ(6 << 16, m.d);
    EXPECT_EQ((20 << 16) - 0x8000, m.e);
    EXPECT_EQ((40 << 16) - 0x8000, m.f);
    EXPECT_EQ(used, s.context.stack.used) << "the style copies are given back";
}

} // namespace

namespace {

TEST(RenderWalk, AStrokedFrameAroundARedrawnRectangleStaysHollow)
{
    // The dirty rectangle lies inside the frame's stroke outline: clipped to
    // it, the outline must still fill nothing there.
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect id='a' x='40' y='40' width='10' height='10' fill='red'/>"
                            "<rect x='1' y='1' width='98' height='98' fill='none' stroke='black'/>")));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.set(s.byId("a"), ATTR_fill, "green"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(Green, s.pixel(45, 45));
    EXPECT_EQ(Clear, s.pixel(39, 39));
}

} // namespace

#include "test_allocator.h"

namespace {

std::string nested(int depth, const std::string &inner)
{
    std::string open, close;
    for (int i = 0; i < depth; i++) {
        open += "<g>";
        close += "</g>";
    }
    return svg(open + inner + close);
}

TEST(RenderWalk, RedrawingAnUnchangedDocumentAllocatesNothing)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(nested(40, "<rect width='50' height='50' fill='green' stroke='blue' "
                                   "stroke-dasharray='3 2'/><circle cx='70' cy='70' r='20' fill='red'/>")));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.drawAll()); // the scratch stack settles at its high-water size
    vesktest::TestAllocator allocator;
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(0, allocator.allocations());
}

TEST(RenderWalk, AWalkThatRunsOutOfMemoryLeavesTheDocumentDrawable)
{
    const std::string doc = nested(40, "<rect width='50' height='50' fill='green'/>");
    Scene expected(100, 100), s(100, 100);
    ASSERT_EQ(0, expected.load(doc));
    ASSERT_EQ(0, expected.drawAll());
    ASSERT_EQ(0, s.load(doc));
    {
        vesktest::TestAllocator allocator;
        allocator.failAfter(0); // the style copies of 40 levels need more scratch memory
        EXPECT_EQ(TIRN::MMS::RS_INTERRUPTED, s.redraw());
        EXPECT_FALSE(s.drawn);
        EXPECT_EQ(0u, s.context.errors & TIRN::Graphics2D::MM_ERROR_NO_MEMORY);
    }
    ASSERT_EQ(0, s.redraw());
    EXPECT_TRUE(s.drawn);
    EXPECT_EQ(expected.pixels, s.pixels);
}

} // namespace

namespace {

TEST(RenderWalk, PanningScrollsThePixelsAndDrawsOnlyTheUncoveredBands)
{
    const std::string doc = svg("<rect x='0' y='0' width='60' height='60' fill='green'/>"
                                "<circle cx='70' cy='70' r='25' fill='blue'/>"
                                "<rect id='a' x='-20' y='40' width='30' height='30' fill='red'/>");
    struct Pan {
        int dx, dy;
    };
    for (Pan pan : {Pan{10, 5}, Pan{-7, 0}, Pan{0, -12}, Pan{-3, 9}}) {
        Scene expected(100, 100), s(100, 100);
        ASSERT_EQ(0, s.load(doc));
        ASSERT_EQ(0, s.drawAll());
        s.setPixel(50, 50, 0x12345678u); // scrolled with the rest, not drawn again
        ASSERT_EQ(0, s.renderer.fastPan(pan.dx, pan.dy));
        EXPECT_EQ(0x12345678u, s.pixel(50 + pan.dx, 50 + pan.dy)) << pan.dx << "," << pan.dy;
        s.setPixel(50 + pan.dx, 50 + pan.dy, 0xFF008000u);

        ASSERT_EQ(0, expected.load(doc));
        expected.context.style.viewportMatrix.e += pan.dx * 0x10000;
        expected.context.style.viewportMatrix.f += pan.dy * 0x10000;
        ASSERT_EQ(0, expected.drawAll());
        EXPECT_EQ(expected.pixels, s.pixels) << pan.dx << "," << pan.dy;

        // Boxes stay right after the pan: a change redraws where the
        // element is now.
        ASSERT_EQ(0, s.set(s.byId("a"), ATTR_fill, "green"));
        ASSERT_EQ(0, expected.set(expected.byId("a"), ATTR_fill, "green"));
        ASSERT_EQ(0, s.redraw());
        ASSERT_EQ(0, expected.drawAll());
        EXPECT_EQ(expected.pixels, s.pixels) << pan.dx << "," << pan.dy;
    }
}

} // namespace

#include "event_support.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"

namespace {

std::vector<XMLElement *> targetsOf(TIRN::MMS::Document *doc)
{
    std::vector<XMLElement *> out;
    for (uint16_t i = 0; i < doc->eventTargets.count; i++)
        out.push_back(*(XMLElement **)doc->eventTargets.at(i));
    return out;
}

TEST(RenderWalk, AWalkListsTheShownElementsThatHaveListenersWhenTheListIsStale)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect id='a' width='10' height='10'/>"
                            "<g display='none'><rect id='hidden' width='10' height='10'/></g>"
                            "<rect id='b' x='80' y='80' width='10' height='10'/>")));
    ASSERT_EQ(0, s.drawAll());
    RecordingListener listener(nullptr, "l");
    for (const char *id : {"a", "hidden", "b"})
        TIRN::MMS::Element::addEventListener(s.byId(id), TIRN::MMS::Event::CLICK, &listener, nullptr, 0, 0);
    ASSERT_TRUE(s.doc()->documentFlags & TIRN::MMS::Document::DF_TARGETS_STALE);

    // A redraw of one small rectangle still lists every shown target.
    ASSERT_EQ(0, s.set(s.byId("a"), ATTR_fill, "green"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ((std::vector<XMLElement *>{s.byId("a"), s.byId("b")}), targetsOf(s.doc()));
    EXPECT_FALSE(s.doc()->documentFlags & TIRN::MMS::Document::DF_TARGETS_STALE);

    for (const char *id : {"a", "hidden", "b"})
        TIRN::MMS::Element::removeEventListener(s.byId(id), TIRN::MMS::Event::CLICK, &listener, nullptr, 0);
}

} // namespace

namespace {

TEST(RenderWalk, ClassRulesOfACssSheetPaintTheirMembers)
{
    struct Case {
        const char *body;
        uint32_t left, right; // the pixels of the two squares
    };
    const Case cases[] = {
        // A rule before its members, and one after them.
        {"<xml-stylesheet type='text/css'>.g { fill: green } /* .g { fill: red } */</xml-stylesheet>"
         "<rect class='g' width='50' height='50'/><rect class='b' x='50' width='50' height='50'/>"
         "<xml-stylesheet>.b{fill:blue}</xml-stylesheet>",
         Green, Blue},
        // A later rule for the same class wins; what the rule does not name
        // keeps the element's own value.
        {"<xml-stylesheet>.g{fill:red} .g{fill:green}</xml-stylesheet>"
         "<rect class='g' width='50' height='50'/><rect class='g' x='50' width='50' height='50' fill-opacity='0'/>",
         Green, Clear},
        // A sheet of another type is inert.
        {"<xml-stylesheet type='text/xsl'>.g{fill:red}</xml-stylesheet>"
         "<rect class='g' width='50' height='50' fill='green'/>"
         "<rect class='h' x='50' width='50' height='50' fill='blue'/>",
         Green, Blue},
    };
    for (const Case &c : cases) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(c.body))) << c.body;
        ASSERT_EQ(0, s.drawAll()) << c.body;
        EXPECT_EQ(c.left, s.pixel(25, 25)) << c.body;
        EXPECT_EQ(c.right, s.pixel(75, 25)) << c.body;
    }
}

TEST(RenderWalk, ARuleArrivingLaterReachesTheDrawnMembersOnly)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<xml-stylesheet>.k{fill:blue}</xml-stylesheet><xml-stylesheet id='sheet'/>"
                            "<rect id='gone' class='k' width='50' height='50'/>"
                            "<rect id='kept' class='k' x='50' width='50' height='50'/>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Blue, s.pixel(25, 25));
    EXPECT_EQ(Blue, s.pixel(75, 25));
    // A member that goes leaves its class: the rule of a sheet whose text
    // arrives later is given to the one that stays, and to no freed element.
    XMLElement *gone = s.byId("gone");
    ASSERT_EQ(0, gone->parent->removeChild(gone));
    TIRN::MMS::Element::destroy(gone);
    const char more[] = ".k{fill:green}";
    ASSERT_EQ(0, s.doc()->appendExternalScript(more, sizeof more - 1, s.byId("sheet")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Clear, s.pixel(25, 25));
    EXPECT_EQ(Green, s.pixel(75, 25));
}

} // namespace

namespace {

TEST(RenderWalk, QueuedSiblingsWaitForTheEndOfTheirOwnList)
{
    // The red square is queued among the root's children; the blue one
    // among the group's, which ends first. Red comes last, over the group,
    // and the group's own order holds inside it.
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect z-order='1' width='100' height='100' fill='red'/>"
                            "<g><rect z-order='1' width='50' height='50' fill='blue'/>"
                            "<rect width='60' height='60' fill='green'/></g>"
                            "<rect x='80' y='80' width='20' height='20' fill='green'/>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Red, s.pixel(25, 25));
    EXPECT_EQ(Red, s.pixel(90, 90));
    EXPECT_EQ(0u, s.renderer.zQueue.count);
    // Without the outer square, the group's blue is over its green.
    ASSERT_EQ(0, s.load(svg("<g><rect z-order='1' width='50' height='50' fill='blue'/>"
                            "<rect width='60' height='60' fill='green'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Blue, s.pixel(25, 25));
    EXPECT_EQ(Green, s.pixel(55, 55));
}

} // namespace

/* Every walk records the host's font size in the document as it starts,
 * which XHTML headings are sized from (12 until a walk has run). */
TEST(RenderWalk, RecordsTheHostsFontSizeInTheDocument)
{
    Scene s(40, 40);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg'><rect width='10' height='10'/></svg>"));
    EXPECT_EQ(s.doc()->fontSize, 12 * 65536);
    for (int size : {20, 9}) {
        s.context.style.fontSize = size * 65536;
        ASSERT_EQ(0, s.drawAll());
        EXPECT_EQ(s.doc()->fontSize, size * 65536);
    }
}
