// The walk's steps around drawing: interrupt polls, extension clips and
// transforms, ref(...) placement, viewport fills, discarded elements,
// elements applied alone, the clock's redraw cycle and boxes of subtrees
// that are visited only to list event targets.
#include "render_support.h"
#include "event_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/style/stylestate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <string.h>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMRegion;
using TIRN::MMS::Document;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const uint32_t Red = 0xFFFF0000u, Green = 0xFF008000u, Blue = 0xFF0000FFu, Clear = 0;
const uint32_t Marked = 0x12345678u;

std::string svg(const std::string &body, const std::string &rootAttributes = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\" " + rootAttributes + ">" + body +
           "</svg>";
}

// Counts its calls and asks to stop at the given one; it registers itself
// again each time, as a host that wants to be asked at every element does.
struct Poller {
    TIRN::Graphics2D::MMContext2D *context;
    int calls;
    int stopAt;
    bool again;
    static int ask(void *data)
    {
        Poller *p = static_cast<Poller *>(data);
        p->calls++;
        if (p->again)
            p->context->interruptCallback = &Poller::ask;
        return p->calls == p->stopAt ? 1 : 0;
    }
};

TEST(RenderWalkSteps, TheInterruptCallbackIsAskedOncePerRegistration)
{
    const std::string doc = svg("<g><rect width='50' height='50' fill='green'/></g>"
                                "<rect x='50' y='50' width='50' height='50' fill='blue'/>");
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(doc));

    // Registered once and answering no: asked at the first element, then
    // gone; the walk draws everything.
    Poller once{&s.context, 0, 0, false};
    s.context.interruptData = &once;
    s.context.interruptCallback = &Poller::ask;
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(1, once.calls);
    EXPECT_EQ(nullptr, s.context.interruptCallback);
    EXPECT_EQ(Blue, s.pixel(75, 75));

    // The poll bits of the style hold the question back; the registration
    // is used up all the same.
    Poller held{&s.context, 0, 1, false};
    s.context.interruptData = &held;
    s.context.interruptCallback = &Poller::ask;
    s.context.style.drawFlags |= 0x40;
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(0, held.calls);
    EXPECT_EQ(0, s.context.style.drawFlags & 0xC0);
    EXPECT_EQ(nullptr, s.context.interruptCallback);
}

TEST(RenderWalkSteps, AWalkStoppedAtAnyElementUnwindsAndIsRedrawnWhole)
{
    const std::string doc = svg("<g fill='green'><g transform='translate(10 0)'><rect width='40' height='50'/>"
                                "<rect y='50' width='40' height='50' fill='red'/></g></g>"
                                "<rect x='50' y='50' width='50' height='50' fill='blue'/>");
    Scene expected(100, 100);
    ASSERT_EQ(0, expected.load(doc));
    ASSERT_EQ(0, expected.drawAll());
    // The root and five elements: stopping before each of them.
    for (int stopAt = 1; stopAt <= 6; stopAt++) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(doc));
        const uint32_t used = s.context.stack.used;
        const TIRN::Graphics2D::MMStyle before = s.context.style;
        Poller p{&s.context, 0, stopAt, true};
        s.context.interruptData = &p;
        s.context.interruptCallback = &Poller::ask;
        EXPECT_EQ(TIRN::MMS::RS_INTERRUPTED, s.redraw()) << stopAt;
        EXPECT_FALSE(s.drawn);
        EXPECT_EQ(used, s.context.stack.used) << stopAt;
        EXPECT_EQ(0, memcmp(&before.viewMatrix, &s.context.style.viewMatrix, sizeof before.viewMatrix)) << stopAt;
        EXPECT_EQ(0u, s.context.errors);
        s.context.interruptCallback = nullptr;
        ASSERT_EQ(0, s.redraw()) << stopAt;
        EXPECT_TRUE(s.drawn);
        EXPECT_EQ(expected.pixels, s.pixels) << stopAt;
    }
}

TEST(RenderWalkSteps, ExtensionClipsAndTransformsPlaceTheirElements)
{
    struct Case {
        const char *body;
        int inside[2];  // a green pixel
        int outside[2]; // a clear pixel
    };
    const Case cases[] = {
        // The clip cuts the rectangle, for its subtree too, not for siblings.
        {"<g zind:clip='10 10 20 20'><rect width='100' height='50' fill='green'/></g>"
         "<rect y='50' width='100' height='50' fill='green'/>",
         {25, 75}, {35, 25}},
        {"<rect zind:clip='10 10 20 20' width='100' height='100' fill='green'/>", {29, 29}, {30, 30}},
        // Percentages of the viewport, in the element's own user space.
        {"<rect transform='translate(40 0)' zind:clip='0 0 50% 10%' width='100' height='100' fill='green'/>",
         {89, 9}, {40, 10}},
        // An empty clip leaves nothing.
        {"<g zind:clip='10 10 0 20'><rect width='100' height='100' fill='red'/></g>"
         "<rect x='90' y='90' width='10' height='10' fill='green'/>",
         {95, 95}, {20, 20}},
        {"<g zind:clip='200 200 10 10'><rect width='100' height='100' fill='red'/></g>"
         "<rect x='90' y='90' width='10' height='10' fill='green'/>",
         {95, 95}, {20, 20}},
        // zind:transform is applied after the element's own transform.
        {"<rect zind:transform='translate(50 0)' transform='scale(2)' width='10' height='10' fill='green'/>",
         {65, 5}, {45, 5}},
        // A singular one shows nothing.
        {"<g zind:transform='scale(0 1)'><rect width='100' height='100' fill='red'/></g>"
         "<rect x='90' y='90' width='10' height='10' fill='green'/>",
         {95, 95}, {0, 50}},
    };
    for (const Case &c : cases) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(c.body))) << c.body;
        ASSERT_EQ(0, s.drawAll()) << c.body;
        EXPECT_EQ(Green, s.pixel(c.inside[0], c.inside[1])) << c.body;
        EXPECT_EQ(Clear, s.pixel(c.outside[0], c.outside[1])) << c.body;
    }
}

TEST(RenderWalkSteps, ARefTransformIgnoresPanningAndIsRedrawnByEveryWalk)
{
    // The view is zoomed by 2 and panned: the ref(...) element keeps its
    // place in device pixels, translated by its two numbers, while the other
    // rectangle follows the view.
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect id='fixed' transform='ref(svg, 10, 20)' width='10' height='10' fill='green'/>"
                            "<rect x='30' y='30' width='10' height='10' fill='blue'/>")));
    EXPECT_TRUE(s.doc()->documentFlags & Document::DF_CONSTRAINED_TRANSFORM);
    s.context.style.viewportMatrix = MMMatrix2D::identity();
    s.context.style.viewportMatrix.scale(0x20000, 0x20000);
    s.context.style.viewportMatrix.translate(-(20 << 16), -(10 << 16));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(15, 25));
    EXPECT_EQ(Clear, s.pixel(9, 19));
    EXPECT_EQ(Clear, s.pixel(21, 31));
    EXPECT_EQ(Blue, s.pixel(41, 51));
    XMLElement *fixed = s.byId("fixed");
    EXPECT_EQ(XMLElement::F_REDRAW, fixed->flags & XMLElement::F_REDRAW) << "marked for the next walk";
    // Its box is where it was drawn.
    EXPECT_EQ(10, fixed->drawnBox.x1);
    EXPECT_EQ(20, fixed->drawnBox.y1);

    // Panning redraws everything: the element does not scroll.
    ASSERT_EQ(0, s.renderer.fastPan(5, 0));
    EXPECT_EQ(Green, s.pixel(15, 25));
    EXPECT_EQ(Clear, s.pixel(21, 31));
    EXPECT_EQ(Clear, s.pixel(41, 51));
    EXPECT_EQ(Blue, s.pixel(62, 51));
}

TEST(RenderWalkSteps, AViewportIsFilledWithTheViewportFillPaint)
{
    struct Case {
        const char *body;
        uint32_t inside;  // at (20, 20)
        uint32_t corner;  // at (12, 12)
    };
    const Case cases[] = {
        {"<svg x='10' y='10' width='30' height='30' viewport-fill='green'/>", Green, Green},
        // The viewBox is fitted inside the viewport; the fill covers the
        // whole viewport, and the content draws over it.
        {"<svg x='10' y='10' width='30' height='30' viewBox='0 0 10 5' viewport-fill='green'>"
         "<rect width='10' height='5' fill='blue'/></svg>",
         Blue, Green},
        {"<svg x='10' y='10' width='30' height='30' viewport-fill='currentColor' color='blue'/>", Blue, Blue},
        {"<svg x='10' y='10' width='30' height='30' viewport-fill='green' viewport-fill-opacity='0'/>", Clear, Clear},
        // none fills nothing, whatever an earlier viewport used.
        {"<svg width='1' height='1' viewport-fill='red'/>"
         "<svg x='10' y='10' width='30' height='30' viewport-fill='none'/>",
         Clear, Clear},
        {"<solidColor id='c' solid-color='green'/>"
         "<svg x='10' y='10' width='30' height='30' viewport-fill='url(#c)'/>",
         Green, Green},
        {"<linearGradient id='g'><stop offset='0' stop-color='green'/><stop offset='1' stop-color='green'/>"
         "</linearGradient><svg x='10' y='10' width='30' height='30' viewport-fill='url(#g)'/>",
         Green, Green},
    };
    for (const Case &c : cases) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(c.body))) << c.body;
        const uint32_t used = s.context.stack.used;
        ASSERT_EQ(0, s.drawAll()) << c.body;
        EXPECT_EQ(used, s.context.stack.used) << c.body;
        EXPECT_EQ(c.inside, s.pixel(20, 20)) << c.body;
        EXPECT_EQ(c.corner, s.pixel(12, 12)) << c.body;
        EXPECT_EQ(Clear, s.pixel(45, 45)) << c.body;
    }

    // The fill is the element's drawing: a change of it is redrawn, and the
    // element's own paints are untouched by it.
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<svg id='v' x='10' y='10' width='30' height='30' viewport-fill='red' fill='blue'>"
                            "<rect x='20' y='10' width='10' height='5'/></svg>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Red, s.pixel(20, 20));
    EXPECT_EQ(Blue, s.pixel(25, 12));
    ASSERT_EQ(0, s.set(s.byId("v"), ATTR_viewport_fill, "green"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(Green, s.pixel(20, 20));

    // Drawing it directly fills a user rectangle with rounded corners.
    Scene d(100, 100);
    ASSERT_EQ(0, d.load(svg("<svg viewport-fill='green'/>")));
    d.renderer.documentState.viewportFillColour = Green;
    d.context.style.ctm = MMMatrix2D::identity();
    d.renderer.drawViewport(10 << 16, 10 << 16, 40 << 16, 40 << 16, 10 << 16, 10 << 16);
    EXPECT_EQ(Green, d.pixel(30, 30));
    EXPECT_EQ(Clear, d.pixel(11, 11));
    d.renderer.drawViewport(60 << 16, 60 << 16, 0, 40 << 16, 0, 0);
    EXPECT_EQ(Clear, d.pixel(60, 70));
}

TEST(RenderWalkSteps, DiscardedElementsLeaveTheTreeAndTheirPixels)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g id='g'><rect id='a' width='20' height='20' fill='red'/>"
                            "<rect x='30' width='20' height='20' fill='green'/></g>"
                            "<svg id='inner' x='50' y='50' width='50' height='50'>"
                            "<rect id='b' width='100' height='100' fill='red'/></svg>")));
    ASSERT_EQ(0, s.drawAll());
    XMLElement *a = s.byId("a");
    XMLElement *inner = s.byId("inner");
    ASSERT_EQ(0, s.doc()->discardList.push(&a));
    ASSERT_EQ(0, s.doc()->discardList.push(&inner));

    // The walk that finds them draws them once more, then they go and what
    // they covered is drawn again.
    ASSERT_EQ(0, s.redraw(true));
    EXPECT_EQ(0, s.doc()->discardList.count);
    EXPECT_EQ(nullptr, s.byId("a"));
    EXPECT_EQ(inner, s.byId("inner")) << "an svg element stays, without its content";
    EXPECT_EQ(nullptr, inner->firstChild);
    EXPECT_EQ(Clear, s.pixel(10, 10));
    EXPECT_EQ(Green, s.pixel(40, 10));
    EXPECT_EQ(Clear, s.pixel(75, 75));

    // After a dirty redraw as well; an interrupted walk keeps the list.
    XMLElement *g = s.byId("g");
    ASSERT_EQ(0, s.set(g->firstChild, ATTR_fill, "blue"));
    ASSERT_EQ(0, s.doc()->discardList.push(&g));
    Poller stop{&s.context, 0, 1, false};
    s.context.interruptData = &stop;
    s.context.interruptCallback = &Poller::ask;
    EXPECT_EQ(TIRN::MMS::RS_INTERRUPTED, s.redraw());
    EXPECT_EQ(1, s.doc()->discardList.count);
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(nullptr, s.byId("g"));
    EXPECT_EQ(Clear, s.pixel(40, 10));
}

TEST(RenderWalkSteps, ADiscardDuringAPartialRedrawClearsWhatTheElementCovered)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g><rect id='a' width='20' height='20' fill='red'/>"
                            "<rect id='b' x='60' y='60' width='20' height='20' fill='red'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    s.setPixel(40, 40, Marked);
    XMLElement *a = s.byId("a");
    ASSERT_EQ(0, s.set(s.byId("b"), ATTR_fill, "green"));
    ASSERT_EQ(0, s.doc()->discardList.push(&a));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(Clear, s.pixel(10, 10));
    EXPECT_EQ(Green, s.pixel(70, 70));
    // The group's box covers both, so its redraw cleared the space between.
    EXPECT_EQ(Clear, s.pixel(40, 40));

    // The walk itself, outside a redraw cycle, clears and redraws too.
    XMLElement *b = s.byId("b");
    ASSERT_EQ(0, s.doc()->discardList.push(&b));
    ASSERT_EQ(0, s.renderer.traverse());
    EXPECT_EQ(Clear, s.pixel(70, 70));
}

TEST(RenderWalkSteps, ElementsAppliedAloneLeaveQueuesAndPixelsAlone)
{
    Scene s(200, 200);
    ASSERT_EQ(0, s.load(svg("<g z-order='1' transform='translate(10 0)'><rect id='r' width='1' height='1'/></g>",
                            "viewport-fill='red'")));
    ASSERT_EQ(0, s.drawAll());
    std::fill(s.pixels.begin(), s.pixels.end(), Marked);
    MMMatrix2D m = s.renderer.getUpdatedCTM(s.byId("r"));
    EXPECT_EQ(2 << 16, m.a);
    EXPECT_EQ((20 << 16) - 0x8000, m.e);
    EXPECT_EQ(0, s.renderer.zQueue.count);
    EXPECT_EQ(Marked, s.pixel(100, 100)) << "the root's viewport is not filled again";
    EXPECT_EQ(0u, s.doc()->documentFlags & TIRN::MMS::DocumentFlags::DF_LONE_MEASUREMENT);

    // applyAncestors answers 2 under an element that is not shown, with
    // nothing left applied.
    Scene t(100, 100);
    ASSERT_EQ(0, t.load(svg("<g><g display='none'><rect id='r' width='1' height='1'/></g></g>")));
    const uint32_t used = t.context.stack.used;
    EXPECT_EQ(2, t.renderer.applyAncestors(t.byId("r")));
    EXPECT_EQ(used, t.context.stack.used);
    EXPECT_EQ(0, t.renderer.styleStack.count);
}

TEST(RenderWalkSteps, TheClockCycleRedrawsOnlyWhatItMust)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect id='a' width='20' height='20' fill='red'/>")));
    bool tick = false, drawn = false;
    // A redraw request draws everything.
    ASSERT_EQ(0, s.renderer.timeUpdate(0, &tick, &drawn));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(Red, s.pixel(10, 10));
    // A tick on an unchanged, unanimated document draws nothing and asks
    // for no further ticks.
    tick = true;
    ASSERT_EQ(0, s.renderer.timeUpdate(40, &tick, &drawn));
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(tick);

    // A change: with the dirty-rectangle preference only its box is
    // redrawn, without it everything.
    for (bool dirtyRectangles : {true, false}) {
        if (dirtyRectangles)
            s.doc()->documentFlags |= Document::DF_DIRTY_RECTANGLES;
        else
            s.doc()->documentFlags &= ~(uint32_t)Document::DF_DIRTY_RECTANGLES;
        s.setPixel(50, 50, Marked);
        ASSERT_EQ(0, s.set(s.byId("a"), ATTR_fill, dirtyRectangles ? "green" : "blue"));
        tick = true;
        ASSERT_EQ(0, s.renderer.timeUpdate(40, &tick, &drawn));
        EXPECT_TRUE(drawn);
        EXPECT_EQ(dirtyRectangles ? Green : Blue, s.pixel(10, 10));
        EXPECT_EQ(dirtyRectangles ? Marked : Clear, s.pixel(50, 50));
        EXPECT_FALSE(s.doc()->documentFlags & Document::DF_MUTATED);
    }

    // An animated document keeps the ticks coming and moves its clock.
    Scene a(100, 100);
    ASSERT_EQ(0, a.load(svg("<rect width='20' height='20' fill='red'>"
                            "<set attributeName='fill' to='green' begin='1s'/></rect>")));
    ASSERT_TRUE(a.doc()->documentFlags & Document::DF_ANIMATED);
    tick = false;
    ASSERT_EQ(0, a.renderer.timeUpdate(0, &tick, &drawn));
    tick = true;
    ASSERT_EQ(0, a.renderer.timeUpdate(1500, &tick, &drawn));
    EXPECT_TRUE(tick);
    EXPECT_EQ(1500u, a.doc()->clock);
}

TEST(RenderWalkSteps, FlowingTextGetsAViewportOfWholePixels)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("")));
    TIRN::Graphics2D::MMStyle &style = s.context.style;
    style.ctm = MMMatrix2D::identity();
    style.ctm.scale(0x20000, 0x20000);
    style.deviceClip = {0, 0, 100, 100};
    s.renderer.setXHTMLViewport(5, 10, 20, 200);
    EXPECT_EQ(5 << 16, s.renderer.engine.viewport.x);
    EXPECT_EQ(200 << 16, s.renderer.engine.workingViewport.height);
    EXPECT_EQ(20 << 16, style.viewport.width);
    EXPECT_EQ(10, style.deviceClip.x1);
    EXPECT_EQ(20, style.deviceClip.y1);
    EXPECT_EQ(50, style.deviceClip.x2);
    EXPECT_EQ(100, style.deviceClip.y2);
}

TEST(RenderWalkSteps, DeviceBoxesStayWithinSixteenBits)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("")));
    s.context.style.ctm = MMMatrix2D::identity();
    s.context.style.ctm.scale(0x7FFF0000, 0x7FFF0000);
    MMRegion r = s.renderer.convertRegionToDevice(-0x10000, -0x10000, 0x20000, 0x20000);
    EXPECT_LT(r.x1, 0);
    EXPECT_GT(r.x2, 0);
    EXPECT_LT(r.y1, r.y2);
}

TEST(RenderWalkSteps, ASubtreeVisitedOnlyForEventTargetsStillCountsInItsParentsBox)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g id='g'><rect id='a' width='10' height='10' fill='red'/>"
                            "<rect id='b' x='80' y='80' width='10' height='10' fill='red'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    RecordingListener listener(nullptr, "l");
    TIRN::MMS::Element::addEventListener(s.byId("b"), TIRN::MMS::Event::CLICK, &listener, nullptr, 0, 0);
    ASSERT_TRUE(s.doc()->documentFlags & Document::DF_TARGETS_STALE);
    // Only a's box is redrawn; b is visited to be listed, and stays in the
    // group's box.
    ASSERT_EQ(0, s.set(s.byId("a"), ATTR_fill, "green"));
    ASSERT_EQ(0, s.redraw());
    ASSERT_EQ(1, s.doc()->eventTargets.count);
    // Hiding the group clears everything it covered.
    ASSERT_EQ(0, s.set(s.byId("g"), ATTR_display, "none"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(Clear, s.pixel(5, 5));
    EXPECT_EQ(Clear, s.pixel(85, 85));
    TIRN::MMS::Element::removeEventListener(s.byId("b"), TIRN::MMS::Event::CLICK, &listener, nullptr, 0);
}

// The style stack's save and restore, reached as the walk reaches them.
struct StyleStack : TIRN::MMS::Renderer {
    using TIRN::MMS::WalkState::popStyle;
    using TIRN::MMS::WalkState::pushStyle;
};

// A style as bytes: each from its offset and seed, the paints' gradient
// marks cleared (restoring gives back the stops those mark, which bytes of
// a pattern do not hold).
void fillStyle(TIRN::Graphics2D::MMStyle *style, unsigned seed)
{
    unsigned char *bytes = reinterpret_cast<unsigned char *>(style);
    for (size_t i = 0; i < sizeof *style; i++)
        bytes[i] = (unsigned char)(i * 7u + seed * 131u + 1u);
    style->drawFlags &= (uint16_t)~(TIRN::MMS::EDF_FILL_GRADIENT | TIRN::MMS::EDF_STROKE_GRADIENT);
}

TEST(RenderWalkSteps, RestoringAStyleGivesBackEveryByteSaved)
{
    Scene s(20, 20);
    ASSERT_EQ(0, s.load(svg("<g><rect width='10' height='10' fill='green'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    StyleStack stack{};
    ASSERT_EQ(0, stack.initialize(s.doc(), &s.context));
    const TIRN::Graphics2D::MMStyle drawn = s.context.style;
    TIRN::Graphics2D::MMStyle saved, changed;
    // Nested saves, each restored over a style that differs in every byte;
    // a block of the allocator used again still holds the last pattern
    // saved in it, so a byte left out of saving shows as that one.
    for (unsigned round = 0; round < 3; round++) {
        fillStyle(&saved, round);
        s.context.style = saved;
        ASSERT_EQ(0, stack.pushStyle());
        fillStyle(&changed, round + 100);
        s.context.style = changed;
        ASSERT_EQ(0, stack.pushStyle());
        fillStyle(&s.context.style, round + 200);
        stack.popStyle();
        EXPECT_EQ(0, memcmp(&changed, &s.context.style, sizeof changed)) << "inner, round " << round;
        stack.popStyle();
        EXPECT_EQ(0, memcmp(&saved, &s.context.style, sizeof saved)) << "outer, round " << round;
    }
    s.context.style = drawn;
    stack.deinitialize();
}

} // namespace
