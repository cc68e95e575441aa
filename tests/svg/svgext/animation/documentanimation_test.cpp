// Animations playing in documents: intervals with their begin, end and
// repeat events, syncbase and event timing, restart and fill, script
// control, the values a target shows at a moment (every kind, additive,
// accumulate, paths, motion, transforms), and chains that must end.
#include "event_support.h"
#include "load_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/buffers/effects.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/svgext/animation/endtimes.h"
#include "svg/udom/svgelement.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMPath;
using TIRN::MMS::BaseAnimation;
using TIRN::MMS::Document;
using TIRN::MMS::Element;
using TIRN::MMS::Event;
using TIRN::XML::XMLElement;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

const MMFixed One = 0x10000;

class Animated
{
public:
    explicit Animated(const std::string &content)
    {
        status = loader.load("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                             "xmlns:zind='urn:vesk:svg:zind'>"
                             "<rect id='r' x='5' width='50' height='10'/>" +
                             content + "</svg>");
        doc = loader.doc();
    }

    void sample(uint32_t t) { doc->sampleAnimations(t, 0); }
    BaseAnimation *animation(const char *id) const { return doc->getBaseAnimation(loader.byId(id)); }
    bool active(const char *id) const
    {
        BaseAnimation *a = animation(id);
        return a && (a->state() & TIRN::MMS::STATE_ACTIVE);
    }

    // The value word the element shows with its animations applied.
    TIRN::XML::XMLAttrData shown(const char *id, uint32_t opcode, uint32_t *kind = nullptr) const
    {
        XMLElement *e = loader.byId(id);
        Element::executeAnimations(e, 1);
        TIRN::XML::XMLAttrData value = *e->getAttribute(opcode);
        if (kind)
            *kind = e->getAttributePair(opcode)->kind;
        return value;
    }
    void takeBack(const char *id) const { Element::executeAnimations(loader.byId(id), 0); }

    MMFixed number(const char *id, uint32_t opcode) const
    {
        MMFixed v = (MMFixed)TIRN::XML::valueWord(shown(id, opcode)) & ~0x1F;
        takeBack(id);
        return v;
    }

    MMMatrix2D matrix(const char *id) const
    {
        const MMMatrix2D *m = TIRN::XML::valuePointer<MMMatrix2D>(shown(id, ATTR_transform));
        MMMatrix2D copy = m ? *m : MMMatrix2D::identity();
        takeBack(id);
        return copy;
    }

    // Records the timing events an animation element dispatches.
    void listen(const char *id, std::vector<Heard> *log)
    {
        for (uint32_t code : {(uint32_t)Event::BEGIN, (uint32_t)Event::END, (uint32_t)Event::REPEAT})
            Element::addEventListener(loader.byId(id), code, new RecordingListener(log, id), nullptr, 0, 1);
    }

    void dispatch(const char *id, uint32_t code, uint32_t time)
    {
        Event event;
        event.clear();
        event.code = code;
        event.time = time;
        Element::dispatchEvent(loader.byId(id), &event, true);
    }

    Loader loader;
    Document *doc = nullptr;
    int status = -1;
};

std::vector<std::pair<uint32_t, uint32_t>> events(const std::vector<Heard> &log)
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const Heard &h : log)
        out.push_back({h.code, h.time});
    return out;
}

const uint32_t B = Event::BEGIN, E = Event::END, R = Event::REPEAT;

TEST(DocumentAnimation, IntervalsTellTheirBeginEndAndRepeat)
{
    struct Case {
        const char *title;
        const char *animation;
        std::vector<uint32_t> samples;
        std::vector<std::pair<uint32_t, uint32_t>> heard;
    } cases[] = {
        {"two listed begins make two intervals",
         "<set id='a' xlink:href='#r' attributeName='x' to='1' begin='0s; 5s' dur='1s'/>",
         {0, 500, 1000, 1500, 5000, 5500, 6000},
         {{B, 0}, {E, 1000}, {B, 5000}, {E, 6000}}},
        {"one repeat however many iterations a tick passes",
         "<animate id='a' xlink:href='#r' attributeName='x' from='0' to='1' dur='100ms' repeatCount='10'/>",
         {0, 550, 560},
         {{B, 0}, {R, 500}}},
        {"a zero simple duration never repeats",
         "<animate id='a' xlink:href='#r' attributeName='x' from='0' to='1' dur='1s' repeatDur='0s'/>",
         {0, 10, 20},
         {{B, 0}, {E, 0}}},
        {"an active duration past 32 bits stays indefinite",
         "<animate id='a' xlink:href='#r' attributeName='x' from='0' to='1' dur='100000s' repeatCount='50'/>",
         {0, 100000, 4000000000u},
         {{B, 0}, {R, 4000000000u - 4000000000u % 100000000u}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc(c.animation);
        ASSERT_EQ(doc.status, 0);
        std::vector<Heard> log;
        doc.listen("a", &log);
        for (uint32_t t : c.samples)
            doc.sample(t);
        EXPECT_EQ(events(log), c.heard);
    }
}

// A numeric dur with a larger min and no repeat attributes: the one
// iteration is stretched over the active duration, so the value grows a
// third as fast and no repeat event comes.
TEST(DocumentAnimation, AMinPastDurStretchesTheOneIteration)
{
    Animated doc("<animate id='a' xlink:href='#r' attributeName='x' from='0' to='100' dur='1s' min='3s' "
                 "fill='freeze'/>");
    ASSERT_EQ(doc.status, 0);
    std::vector<Heard> log;
    doc.listen("a", &log);
    for (uint32_t t : {0u, 500u})
        doc.sample(t);
    EXPECT_NEAR(doc.number("r", ATTR_x) / 65536.0, 100.0 / 6, 0.05);
    for (uint32_t t : {1500u, 2500u, 3000u, 3500u})
        doc.sample(t);
    EXPECT_EQ(events(log), (std::vector<std::pair<uint32_t, uint32_t>>{{B, 0}, {E, 3000}}));
    EXPECT_NEAR(doc.number("r", ATTR_x) / 65536.0, 100.0, 0.05);
}

TEST(DocumentAnimation, SyncbaseTimesBeginInTheTickOfTheirBase)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' dur='1s' repeatCount='4'/>"
                 "<set id='onEnd' xlink:href='#r' attributeName='y' to='1' begin='a.end' dur='1s'/>"
                 "<set id='onRepeat' xlink:href='#r' attributeName='y' to='2' begin='a.repeat(2)' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    std::vector<Heard> log;
    doc.listen("onEnd", &log);
    doc.sample(0);
    doc.sample(1100);
    EXPECT_FALSE(doc.active("onRepeat")) << "the first repeat is iteration 1";
    doc.sample(2100);
    EXPECT_TRUE(doc.active("onRepeat"));
    EXPECT_EQ(doc.animation("onRepeat")->timing.activeBegin, 2000u);
    doc.sample(4200);
    EXPECT_TRUE(doc.active("onEnd"));
    EXPECT_EQ(events(log), (std::vector<std::pair<uint32_t, uint32_t>>{{B, 4000}}))
        << "begun in the tick a ended, at a's end";
}

TEST(DocumentAnimation, SynchronisationCyclesEnd)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='0s; b.begin' dur='1s'/>"
                 "<set id='b' xlink:href='#r' attributeName='y' to='1' begin='a.begin' dur='1s'/>"
                 "<set id='c' xlink:href='#r' attributeName='y' to='1' begin='c.end' dur='1s'/>"
                 "<set id='d' xlink:href='#r' attributeName='x' to='1' begin='0s; e.end' dur='1s'/>"
                 "<set id='e' xlink:href='#r' attributeName='y' to='1' begin='d.end' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    std::vector<Heard> log;
    doc.listen("a", &log);
    doc.listen("b", &log);
    doc.sample(0);
    EXPECT_TRUE(doc.active("a"));
    EXPECT_TRUE(doc.active("b"));
    /* b begins inside a's begin event, ahead of a's later listener; each
     * once. */
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"b", "a"}));
    /* d and e take turns, a second each. */
    for (uint32_t t = 100; t < 5000; t += 100)
        doc.sample(t);
    EXPECT_TRUE(doc.active("d"));
    EXPECT_EQ(doc.animation("d")->timing.activeBegin, 4000u);
}

TEST(DocumentAnimation, RestartFillAndEventEnds)
{
    const char *click = "begin='r.click' dur='1s'";
    struct Case {
        const char *title;
        std::string attributes;
        uint32_t secondClick;
        uint32_t activeBegin; /* of the interval running at 700 */
        bool entryAt2000;     /* the target keeps its animation entry */
    } cases[] = {
        {"restart always ends and begins again", std::string(click), 500, 500, false},
        {"whenNotActive ignores a begin while active", std::string(click) + " restart='whenNotActive'", 500, 0,
         false},
        {"never ignores it too", std::string(click) + " restart='never'", 500, 0, false},
        {"freeze keeps the entry after the end", std::string(click) + " fill='freeze'", 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' " + c.attributes + "/>");
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        doc.dispatch("r", Event::CLICK, 0);
        doc.sample(0);
        if (c.secondClick) {
            doc.sample(c.secondClick);
            doc.dispatch("r", Event::CLICK, c.secondClick);
        }
        doc.sample(700);
        ASSERT_TRUE(doc.active("a"));
        EXPECT_EQ(doc.animation("a")->timing.activeBegin, c.activeBegin);
        doc.sample(2000);
        EXPECT_FALSE(doc.active("a"));
        EXPECT_EQ((doc.loader.byId("r")->flags & XMLElement::F_ANIMATED) != 0, c.entryAt2000);
        EXPECT_EQ(doc.number("r", ATTR_x), c.entryAt2000 ? One : 5 * One);
    }
}

TEST(DocumentAnimation, AnEndBeforeTheBeginCancelsIt)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='r.click+1s' end='r.mousedown' "
                 "dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    doc.dispatch("r", Event::CLICK, 0);
    doc.sample(500);
    doc.dispatch("r", Event::MOUSEDOWN, 500);
    doc.sample(1500);
    EXPECT_FALSE(doc.active("a"));
}

// A begin and an end that arrive together ahead of the document's clock (a key
// pressed and let go before the document samples again): the end cancels the begin
// still waiting, and neither the next sample, which takes what arrived ahead of the
// clock, nor a seek that replays the log may start the animation.
TEST(DocumentAnimation, AnEndCancellingAWaitingBeginIsReplayedWithIt)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='r.click' end='r.mousedown'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    doc.dispatch("r", Event::CLICK, 1175);
    doc.dispatch("r", Event::MOUSEDOWN, 1175);
    doc.sample(14000);
    EXPECT_FALSE(doc.active("a"));
    EXPECT_EQ(doc.number("r", ATTR_x), 5 * One);
    doc.doc->seekTime(0, true);
    doc.sample(14000);
    EXPECT_FALSE(doc.active("a")) << "replayed by a seek";
    // A begin that nothing ended still begins.
    doc.dispatch("r", Event::CLICK, 15000);
    doc.sample(15500);
    EXPECT_TRUE(doc.active("a"));
}

TEST(DocumentAnimation, ScriptsBeginAndEndLaterWithoutLogging)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='indefinite' dur='10s'/>");
    ASSERT_EQ(doc.status, 0);
    SVGElement *a = static_cast<SVGElement *>(SVGNode::addRef(doc.loader.byId("a")));
    ASSERT_NE(a, nullptr);
    doc.sample(1000);
    a->beginElementAt(500);
    EXPECT_EQ(doc.doc->eventQueueCount, 0u);
    doc.sample(1400);
    EXPECT_FALSE(doc.active("a"));
    doc.sample(1500);
    EXPECT_TRUE(doc.active("a"));
    EXPECT_EQ(doc.animation("a")->timing.activeBegin, 1500u);
    a->endElementAt(200);
    doc.sample(1600);
    EXPECT_TRUE(doc.active("a"));
    doc.sample(1700);
    EXPECT_FALSE(doc.active("a"));
    EXPECT_EQ(doc.doc->eventQueueCount, 0u);
    SVGNode::deleteRef(a);
}

TEST(DocumentAnimation, ClicksAreLoggedAndReplayedBySeeking)
{
    Animated doc("<animate id='a' xlink:href='#r' attributeName='x' from='0' to='100' begin='r.click' dur='1s' "
                 "fill='freeze'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    doc.sample(300);
    doc.dispatch("r", Event::CLICK, 300);
    EXPECT_EQ(doc.doc->eventQueueCount, 1u);
    doc.sample(800);
    EXPECT_EQ(doc.number("r", ATTR_x), 50 * One);
    doc.sample(2000);
    EXPECT_EQ(doc.number("r", ATTR_x), 100 * One);
    doc.doc->seekTime(0, true);
    EXPECT_EQ(doc.number("r", ATTR_x), 5 * One) << "reset: the target's own value";
    doc.sample(550);
    EXPECT_EQ(doc.number("r", ATTR_x), 25 * One) << "the click at 300 again";
}

TEST(DocumentAnimation, ValuesAtAMoment)
{
    struct Case {
        const char *title;
        std::string animation;
        uint32_t opcode;
        uint32_t time;
        MMFixed value;
    } cases[] = {
        {"linear", "from='0' to='100' dur='1s'", ATTR_x, 250, 25 * One},
        {"discrete, first half", "from='0' to='100' dur='1s' calcMode='discrete'", ATTR_x, 499, 0},
        {"discrete, second half", "from='0' to='100' dur='1s' calcMode='discrete'", ATTR_x, 500, 100 * One},
        {"paced", "values='0;10;30' dur='3s' calcMode='paced'", ATTR_x, 2000, 20 * One},
        {"paced key time", "values='0;10;30' dur='3s' calcMode='paced'", ATTR_x, 1000, 10 * One},
        {"a straight spline", "values='0;100' keySplines='0 0 1 1' calcMode='spline' dur='1s'", ATTR_x, 250,
         25 * One},
        {"by from the target's value", "by='10' dur='1s'", ATTR_x, 500, 10 * One},
        {"by, accumulated: the third iteration", "by='10' dur='1s' repeatCount='3' accumulate='sum'", ATTR_x, 2000,
         25 * One},
        {"by, accumulated, later", "by='10' dur='1s' repeatCount='3' accumulate='sum'", ATTR_x, 2500, 30 * One},
        {"additive on the target's width", "from='0' to='10' dur='1s' additive='sum'", ATTR_width, 500, 55 * One},
        {"frozen inside an iteration", "from='0' to='100' dur='1s' repeatDur='1.5s' fill='freeze'", ATTR_x, 3000,
         50 * One},
        {"frozen at an iteration's end, accumulated",
         "from='0' to='10' dur='1s' repeatCount='2' accumulate='sum' fill='freeze'", ATTR_x, 5000, 20 * One},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const char *name = c.opcode == ATTR_x ? "x" : "width";
        Animated doc(std::string("<animate xlink:href='#r' attributeName='") + name + "' " + c.animation + "/>");
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        doc.sample(c.time);
        EXPECT_NEAR(doc.number("r", c.opcode), c.value, 0x400); // a spline is solved to 17 halvings
    }
}

TEST(DocumentAnimation, ColoursBlendAndClampInsteadOfWrapping)
{
    Animated doc("<animateColor xlink:href='#r' attributeName='fill' from='#0000FF' to='#00FF00' dur='1s'/>"
                 "<animateColor xlink:href='#r' attributeName='stroke' from='#F0F0F0' to='#F0F0F0' by='#202020' "
                 "additive='sum' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.loader.byId("r")->setAttribute(ATTR_stroke, TIRN::XML::VK_PAINT, 0xFF303030u);
    doc.sample(0);
    doc.sample(500);
    EXPECT_EQ(TIRN::XML::valueWord(doc.shown("r", ATTR_fill)), 0xFF007F7Fu);
    EXPECT_EQ(TIRN::XML::valueWord(*doc.loader.byId("r")->getAttribute(ATTR_stroke)), 0xFFFFFFFFu)
        << "0xF0 + 0x30 stays 0xFF";
    doc.takeBack("r");
    EXPECT_EQ(TIRN::XML::valueWord(*doc.loader.byId("r")->getAttribute(ATTR_stroke)), 0xFF303030u);
}

TEST(DocumentAnimation, PathsMorphOnlyBetweenTheSameCommands)
{
    Animated doc("<path id='p' d='M0 0 L10 0'>"
                 "<animate attributeName='d' values='M0 0 L10 0;M0 0 L20 0' dur='1s'/>"
                 "<animate attributeName='d' values='M0 0 L20 0;M0 0 L20 0 L30 0' begin='2s' dur='1s'/></path>");
    ASSERT_EQ(doc.status, 0);
    auto lastX = [&]() {
        const MMPath *path = TIRN::XML::valuePointer<MMPath>(doc.shown("p", ATTR_d));
        MMFixed x = path && path->pointCount >= 2 ? path->points[1].x : -1;
        uint32_t count = path ? path->pointCount : 0;
        doc.takeBack("p");
        return std::make_pair(x, count);
    };
    doc.sample(0);
    doc.sample(500);
    EXPECT_EQ(lastX().first, 15 * One);
    doc.sample(2500);
    auto first = lastX();
    EXPECT_EQ(first.first, 20 * One) << "before the end of the segment: the first path";
    doc.sample(2999);
    EXPECT_EQ(lastX(), first);
}

TEST(DocumentAnimation, AByEndFromAnotherAnimationsValueLastsOneFrame)
{
    /* The by animation's from is the first animation's path of this frame,
     * which goes when that one is taken back; the by path cannot be added
     * to it (other commands), so its end is that very path. */
    Animated doc("<path id='p' d='M0 0 L10 0'>"
                 "<animate attributeName='d' values='M0 0 L10 0;M0 0 L20 0' dur='1s'/>"
                 "<animate attributeName='d' by='M0 0 L1 0 L2 0' dur='1s'/></path>");
    ASSERT_EQ(doc.status, 0);
    for (uint32_t t = 0; t <= 900; t += 300) {
        doc.sample(t);
        const MMPath *path = TIRN::XML::valuePointer<MMPath>(doc.shown("p", ATTR_d));
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->points[1].x, (MMFixed)(10 * One + t * One / 100), 0x10);
        doc.takeBack("p");
    }
}

TEST(DocumentAnimation, AByOfAnotherKindThanTheTargetsValueIsNotAdded)
{
    /* A list underneath, a keyword to add: the end is the keyword, and
     * values of two kinds jump halfway. */
    Animated doc("<rect id='q' stroke-dasharray='1 2'>"
                 "<animate attributeName='stroke-dasharray' by='none' dur='1s' fill='freeze'/></rect>");
    ASSERT_EQ(doc.status, 0);
    for (uint32_t t : {0u, 500u, 1500u}) {
        doc.sample(t);
        uint32_t kind = 0;
        doc.shown("q", ATTR_stroke_dasharray, &kind);
        EXPECT_EQ(kind, t < 500 ? (uint32_t)TIRN::XML::VK_NUMBER_LIST : (uint32_t)TIRN::XML::VK_KEYWORD);
        doc.takeBack("q");
    }
}

TEST(DocumentAnimation, TransformsAndMotionCompose)
{
    struct Case {
        const char *title;
        std::string content;
        uint32_t time;
        MMMatrix2D expected;
    } cases[] = {
        {"rotate auto along a horizontal line keeps it upright",
         "<animateMotion xlink:href='#g' path='M0 0 L100 0' rotate='auto' dur='1s'/>", 500,
         {One, 0, 0, One, 50 * One, 0}},
        {"auto-reverse turns it half round",
         "<animateMotion xlink:href='#g' path='M0 0 L100 0' rotate='auto-reverse' dur='1s'/>", 500,
         {-One, 0, 0, -One, 50 * One, 0}},
        {"motion from values, after the element's own transform",
         "<animateMotion xlink:href='#h' values='0,0;0,40' dur='1s'/>", 500, {One, 0, 0, One, 10 * One, 20 * One}},
        {"an additive translate on top of the element's own",
         "<animateTransform xlink:href='#h' attributeName='transform' type='translate' from='0 0' to='0 100' "
         "dur='1s' additive='sum'/>",
         250, {One, 0, 0, One, 10 * One, 25 * One}},
        {"a rotate by half a turn, halfway there",
         "<animateTransform xlink:href='#g' attributeName='transform' type='rotate' by='180' dur='1s'/>", 500,
         {0, One, -One, 0, 0, 0}},
        {"a replacing rotate",
         "<animateTransform xlink:href='#h' attributeName='transform' type='rotate' from='0' to='180' dur='1s'/>",
         500, {0, One, -One, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc("<g id='g'/><g id='h' transform='translate(10,0)'/>" + c.content);
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        doc.sample(c.time);
        MMMatrix2D m = doc.matrix(c.content.find("#g") != std::string::npos ? "g" : "h");
        const MMFixed got[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
        const MMFixed want[6] = {c.expected.a, c.expected.b, c.expected.c,
                                 c.expected.d, c.expected.e, c.expected.f};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], want[i], 0x100) << "entry " << i;
    }
}

TEST(DocumentAnimation, TakingBackRestoresTheTargetsOwnValues)
{
    Animated doc("<g id='h' transform='translate(10,0)'/>"
                 "<animateTransform xlink:href='#h' attributeName='transform' type='scale' from='1' to='3' "
                 "dur='1s' additive='sum'/>"
                 "<animateMotion xlink:href='#h' path='M0 0 L0 100' dur='1s'/>"
                 "<animate xlink:href='#r' attributeName='width' values='1;2;3' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    XMLElement *h = doc.loader.byId("h");
    const MMMatrix2D own = *TIRN::XML::valuePointer<MMMatrix2D>(*h->getAttribute(ATTR_transform));
    for (uint32_t t = 0; t <= 1000; t += 100) {
        doc.sample(t);
        doc.matrix("h");
        doc.number("r", ATTR_width);
    }
    EXPECT_TRUE(*TIRN::XML::valuePointer<MMMatrix2D>(*h->getAttribute(ATTR_transform)) == own);
    EXPECT_EQ(TIRN::XML::valueWord(*doc.loader.byId("r")->getAttribute(ATTR_width)) & ~0x1Fu, (uint32_t)(50 * One));
}

TEST(DocumentAnimation, HyperlinksBeginNowOnceAndSeekToAPendingBegin)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='indefinite' dur='1s'/>"
                 "<set id='b' xlink:href='#r' attributeName='y' to='1' begin='3s' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(500);
    doc.animation("a")->hyperlink();
    doc.animation("a")->hyperlink();
    EXPECT_EQ(doc.doc->eventQueueCount, 1u) << "one entry for one time";
    doc.sample(600);
    EXPECT_TRUE(doc.active("a"));
    EXPECT_EQ(doc.animation("a")->timing.activeBegin, 500u);
    doc.animation("b")->hyperlink();
    EXPECT_EQ(doc.doc->clock, 3000u) << "to b's pending begin";
}

TEST(DocumentAnimation, RemovingAnimationsClearsTheTargetsEntries)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' dur='1s'/>"
                 "<set id='b' xlink:href='#r' attributeName='y' to='1' dur='2s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(100);
    XMLElement *r = doc.loader.byId("r");
    ASSERT_TRUE(r->flags & XMLElement::F_ANIMATED);
    Element::removeAnimations(r);
    EXPECT_FALSE(r->flags & XMLElement::F_ANIMATED);
    EXPECT_EQ(doc.number("r", ATTR_x), 5 * One);
    doc.sample(1500); // a ends: taking off an entry already gone is harmless
    EXPECT_FALSE(r->flags & XMLElement::F_ANIMATED);
}

TEST(DocumentAnimation, ElementsThatGoAreForgotten)
{
    Animated doc("<rect id='t'/><set id='a' xlink:href='#t' attributeName='x' to='1' begin='t.click' dur='1s'/>"
                 "<set id='b' xlink:href='#t' attributeName='y' to='1' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    XMLElement *t = doc.loader.byId("t");
    t->parent->removeChild(t);
    Element::destroy(t);
    doc.sample(500);
    doc.sample(1500);
    XMLElement *a = doc.loader.byId("a");
    a->parent->removeChild(a);
    Element::destroy(a); // its click listener was on the element that went
    doc.sample(2000);
}

std::vector<uint32_t> upcomingEnds(const Document *doc)
{
    const TIRN::MMS::TimeList &list = doc->upcomingEndTimes;
    return std::vector<uint32_t>(list.times, list.times + list.count);
}

TEST(DocumentAnimation, UpcomingEndTimesListEveryBegunIntervalsEnd)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='0s; 5s' dur='1s'/>"
                 "<set id='b' xlink:href='#r' attributeName='y' to='1' dur='1s'/>"
                 "<set id='c' xlink:href='#r' attributeName='width' to='1' begin='r.click' dur='2s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    EXPECT_EQ(upcomingEnds(doc.doc), (std::vector<uint32_t>{1000})) << "two intervals ending together: once";
    doc.sample(300);
    doc.dispatch("r", Event::CLICK, 300);
    doc.sample(400);
    EXPECT_EQ(upcomingEnds(doc.doc), (std::vector<uint32_t>{1000, 2300}));
    EXPECT_EQ(TIRN::MMS::nextUpcomingEndTime(doc.doc), 1000u);
    doc.sample(1000);
    EXPECT_EQ(TIRN::MMS::nextUpcomingEndTime(doc.doc), 2300u);
    doc.sample(5000);
    EXPECT_EQ(upcomingEnds(doc.doc), (std::vector<uint32_t>{6000})) << "passed ends leave";
    /* A seek records nothing on its way; the list is made again from the
     * intervals running where it stops, the replayed click's included. */
    doc.doc->seekTime(500, true);
    EXPECT_EQ(upcomingEnds(doc.doc), (std::vector<uint32_t>{1000, 2300}));
}

TEST(DocumentAnimation, AnEventEndSearchesTheListedEndsFromTheSecondAgain)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='0s; r.mousedown' "
                 "end='1s; 2s; r.click' dur='10s'/>");
    ASSERT_EQ(doc.status, 0);
    auto pressAt = [&](uint32_t code, uint32_t t) {
        doc.sample(t);
        doc.dispatch("r", code, t);
        doc.sample(t);
    };
    doc.sample(0);
    doc.sample(1000);
    EXPECT_FALSE(doc.active("a")) << "the first listed end";
    pressAt(Event::MOUSEDOWN, 1500);
    EXPECT_EQ(doc.animation("a")->timing.end.current, 2000u) << "the second listed end";
    pressAt(Event::CLICK, 1600);
    EXPECT_FALSE(doc.active("a"));
    pressAt(Event::MOUSEDOWN, 1700);
    ASSERT_TRUE(doc.active("a"));
    EXPECT_EQ(doc.animation("a")->timing.end.current, 2000u) << "2s is listed again after the click's end";
    doc.sample(2000);
    EXPECT_FALSE(doc.active("a"));
}

TEST(DocumentAnimation, AnEventEndGivesAListWithoutListedEndsItsOffset)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' end='r.click+200ms' dur='10s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    doc.dispatch("r", Event::CLICK, 0);
    doc.sample(200);
    EXPECT_FALSE(doc.active("a"));
    const TIRN::MMS::TimeIntervals &end = doc.animation("a")->timing.end;
    ASSERT_EQ(end.offsetCount(), 1u);
    EXPECT_EQ(end.offsetTime(0), 200u);
    doc.animation("a")->initialize();
    EXPECT_EQ(doc.animation("a")->timing.end.offsetCount(), 0u) << "a new set-up reads the attribute again";
}

TEST(DocumentAnimation, AClassAnimationTakesTheTargetOutOfItsClass)
{
    Animated doc("<rect id='q' class='a'><set attributeName='class' to='b' begin='1s' dur='1s'/></rect>");
    ASSERT_EQ(doc.status, 0);
    XMLElement *q = doc.loader.byId("q");
    ASSERT_EQ(q->getAttributePair(ATTR_class)->kind, (uint8_t)TIRN::XML::VK_NUMBER);
    doc.doc->classMap->setValueOnElementWithClass(q->getAttribute(ATTR_class), q->getAttributePair(ATTR_class), q,
                                                  false);
    auto *own = TIRN::XML::valuePointer<TIRN::XML::XMLClassMapItem>(*q->getAttribute(ATTR_class));
    ASSERT_TRUE(own->hasElement(q));
    doc.sample(0);
    doc.shown("q", ATTR_class);
    doc.takeBack("q");
    EXPECT_TRUE(own->hasElement(q)) << "not set yet";
    doc.sample(1000);
    auto *shown = TIRN::XML::valuePointer<TIRN::XML::XMLClassMapItem>(doc.shown("q", ATTR_class));
    doc.takeBack("q");
    EXPECT_NE(shown, own);
    EXPECT_FALSE(own->hasElement(q));
    EXPECT_EQ(TIRN::XML::valuePointer<TIRN::XML::XMLClassMapItem>(*q->getAttribute(ATTR_class)), own);
}

TEST(DocumentAnimation, CurrentColorInFromToAndByIsTheTargetsColour)
{
    struct Case {
        const char *title;
        const char *values;
        uint32_t time;
        uint32_t green, red; /* with color green, then red */
    } cases[] = {
        {"from", "from='currentColor' to='#0000FF'", 0, 0xFF00FF00u, 0xFFFF0000u},
        {"from, halfway", "from='currentColor' to='#0000FF'", 500, 0xFF007F7Fu, 0xFF7F007Fu},
        {"to", "from='#000000' to='currentColor'", 500, 0xFF007F00u, 0xFF7F0000u},
        {"by", "from='#000000' by='currentColor'", 500, 0xFF007F00u, 0xFF7F0000u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc(std::string("<g id='g' color='#00FF00'><rect id='c' fill='#FFFFFF'>"
                                 "<animateColor attributeName='fill' dur='1s' ") +
                     c.values + "/></rect></g>");
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        doc.sample(c.time);
        EXPECT_EQ(TIRN::XML::valueWord(doc.shown("c", ATTR_fill)), c.green);
        doc.takeBack("c");
        doc.loader.byId("g")->setAttribute(ATTR_color, TIRN::XML::VK_PAINT, 0xFFFF0000u);
        EXPECT_EQ(TIRN::XML::valueWord(doc.shown("c", ATTR_fill)), c.red) << "the colour of this application";
        doc.takeBack("c");
        EXPECT_EQ(TIRN::XML::valueWord(*doc.loader.byId("c")->getAttribute(ATTR_fill)), 0xFFFFFFFFu);
    }
}

TEST(DocumentAnimation, ALoadBeginListsItsElementAsAnEventTarget)
{
    Animated doc("<set id='a' xlink:href='#r' attributeName='x' to='1' begin='r.load' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    XMLElement *r = doc.loader.byId("r");
    auto listed = [&]() {
        int n = 0;
        for (uint16_t i = 0; i < doc.doc->eventTargets.count; ++i)
            n += *(XMLElement **)doc.doc->eventTargets.at(i) == r;
        return n;
    };
    doc.doc->eventTargets.count = 0;
    doc.animation("a")->registerBeginEndEvents(true, false);
    doc.animation("a")->registerBeginEndEvents(true, true);
    EXPECT_EQ(listed(), 1);
    doc.animation("a")->registerBeginEndEvents(true, false);
    doc.animation("a")->registerBeginEndEvents(true, true);
    EXPECT_EQ(listed(), 1) << "listed once";
    doc.doc->documentFlags &= ~(uint32_t)(Document::DF_TARGETS_STALE | Document::DF_FOCUS_LOST);
    Event load;
    load.clear();
    load.code = Event::LOAD;
    load.time = 0;
    doc.doc->processEvent(&load);
    doc.sample(0);
    EXPECT_TRUE(doc.active("a")) << "the document's load reached r";
    r->parent->removeChild(r);
    Element::destroy(r);
    EXPECT_EQ(listed(), 0) << "an element that goes leaves the list";
}

TEST(DocumentAnimation, TargetsAreResolvedAgainAfterPostProcessing)
{
    Animated doc("<rect id='p1' x='1'><set id='a' attributeName='x' to='9' dur='10s'/></rect><rect id='p2' x='2'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    EXPECT_EQ(doc.number("p1", ATTR_x), 9 * One);
    XMLElement *a = doc.loader.byId("a");
    XMLElement *p2 = doc.loader.byId("p2");
    a->parent->removeChild(a);
    ASSERT_EQ(p2->insertBefore(a, nullptr, true), 0);
    doc.sample(100);
    EXPECT_EQ(doc.number("p1", ATTR_x), 9 * One) << "nothing post-processed: the target stays";
    doc.doc->documentFlags |= Document::DF_POST_PROCESSED;
    doc.sample(200);
    EXPECT_EQ(doc.number("p1", ATTR_x), One);
    EXPECT_EQ(doc.number("p2", ATTR_x), 9 * One);
    EXPECT_FALSE(doc.doc->documentFlags & Document::DF_POST_PROCESSED) << "once per sample";
}

TEST(DocumentAnimation, EffectsRunWithTheirAnimatedValues)
{
    /* Without zind:fxAmount an effect runs at full amount, before and
     * after an animation of the amount. */
    Animated doc("<g id='g'><zind:fx zind:fxType='brightness' zind:fxData='1'>"
                 "<animate attributeName='zind:fxData' from='1' to='0' dur='1s'/></zind:fx>"
                 "<zind:fx zind:fxType='blur'><set attributeName='zind:fxAmount' to='0' dur='1s'/></zind:fx></g>");
    ASSERT_EQ(doc.status, 0);
    std::vector<uint32_t> source(24 * 20);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = i % 7 == 0 ? 0xFFFFFFFFu : 0xFF806040u;
    auto run = [&](void (*steps)(TIRN::Graphics2D::MMPixmap *)) {
        std::vector<uint32_t> out = source;
        TIRN::Graphics2D::MMPixmap p{24, 20, 24 * 4, 0, out.data(), nullptr, 1};
        steps(&p);
        return out;
    };
    XMLElement *g = doc.loader.byId("g");
    static XMLElement *filtered;
    filtered = g;
    auto applied = [] (TIRN::Graphics2D::MMPixmap *p) { TIRN::MMS::applyFilters(p, filtered); };
    const TIRN::XML::XMLAttrData ownData = *g->firstChild->getAttribute(ATTR_zind_fxData);
    doc.sample(0);
    doc.sample(500);
    EXPECT_EQ(run(applied), run([](TIRN::Graphics2D::MMPixmap *p) { TIRN::MMS::fx_brighten(p, 0x8000); }))
        << "half as bright, the blur's amount set to 0";
    EXPECT_EQ(*g->firstChild->getAttribute(ATTR_zind_fxData), ownData) << "taken back";
    doc.sample(1500);
    EXPECT_EQ(run(applied), run([](TIRN::Graphics2D::MMPixmap *p) {
                  TIRN::MMS::fx_brighten(p, 0x10000);
                  TIRN::MMS::fx_blurAxis(p, 4, 4, 0);
                  TIRN::MMS::fx_blurAxis(p, 4, 4, 1);
              }));
}

/* Cases where SMIL players differ, each taken as the engine's timing rules
 * say. At the instant one interval ends and the next begins, the new
 * interval's first value shows; at the instant a repeat would start, the
 * ending iteration's last value does, since a repeat starts only once the
 * time is past the simple duration and a moment past the last key time
 * takes the last value. An animation never restarts itself from its own
 * end without a delay, so begin='0s; a.end' plays once. */
TEST(DocumentAnimation, BoundariesOfIntervalsAndRepeats)
{
    struct Case {
        const char *title;
        const char *animations;
        MMFixed at1000;
        MMFixed at1500;
    } cases[] = {
        {"a listed begin at the previous end", "<animate xlink:href='#r' attributeName='x' from='0' to='100' "
                                               "begin='0s; 1s' dur='1s'/>",
         0, 50 * One},
        {"another animation begun by the end",
         "<animate id='a' xlink:href='#r' attributeName='x' from='0' to='100' dur='1s'/>"
         "<animate xlink:href='#r' attributeName='x' from='200' to='300' begin='a.end' dur='1s'/>",
         200 * One, 250 * One},
        {"the same, begun by an animation later in the document",
         "<animate xlink:href='#r' attributeName='x' from='200' to='300' begin='a.end' dur='1s'/>"
         "<animate id='a' xlink:href='#r' attributeName='x' from='0' to='100' dur='1s'/>",
         200 * One, 250 * One},
        {"a repeat shows the last value at its instant",
         "<animate xlink:href='#r' attributeName='x' from='0' to='100' dur='1s' repeatCount='2'/>", 100 * One,
         50 * One},
        {"no restart from its own end",
         "<animate id='a' xlink:href='#r' attributeName='x' from='0' to='100' begin='0s; a.end' dur='1s'/>",
         5 * One, 5 * One},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc(c.animations);
        ASSERT_EQ(doc.status, 0);
        for (uint32_t t = 0; t <= 1000; t += 250)
            doc.sample(t);
        EXPECT_EQ(doc.number("r", ATTR_x), c.at1000);
        doc.sample(1500);
        EXPECT_EQ(doc.number("r", ATTR_x), c.at1500);
    }
}

/* A by animation runs from the value under it to that value plus by, for
 * numbers, colours, motion and transforms (a transform by animation adds to
 * the element's own transform whatever its additive says: the mend in the
 * value set-up); with from it runs from from to from plus by. */
TEST(DocumentAnimation, ByAnimationsAddToTheValueUnderThem)
{
    struct Case {
        const char *title;
        std::string content;
        const char *target;
        uint32_t opcode;
        uint32_t at500; /* a paint word, or the number (or translation x) in 16.16 */
    } cases[] = {
        {"a number, by alone, whatever additive says",
         "<animate xlink:href='#r' attributeName='x' by='20' additive='replace' dur='1s'/>", "r", ATTR_x,
         15 * One},
        {"a number, from and by", "<animate xlink:href='#r' attributeName='x' from='10' by='20' dur='1s'/>", "r",
         ATTR_x, 20 * One},
        {"a colour, by alone",
         "<rect id='s' stroke='#300030'><animateColor attributeName='stroke' by='#00FF00' dur='1s'/></rect>", "s",
         ATTR_stroke, 0xFF307F30u},
        {"a colour, from and by",
         "<rect id='s' stroke='#300030'><animateColor attributeName='stroke' from='#000000' by='#00FF00' "
         "dur='1s'/></rect>",
         "s", ATTR_stroke, 0xFF007F00u},
        {"motion, by alone, after the own transform",
         "<animateMotion xlink:href='#h' by='100,0' dur='1s'/>", "h", ATTR_transform, 60 * One},
        {"motion, from and by", "<animateMotion xlink:href='#h' from='0,0' by='100,0' dur='1s'/>", "h",
         ATTR_transform, 60 * One},
        {"a transform, from and by, replacing",
         "<animateTransform xlink:href='#h' attributeName='transform' type='translate' from='10' by='20' "
         "dur='1s'/>",
         "h", ATTR_transform, 20 * One},
        {"a transform, by alone, added to the own translate(10)",
         "<animateTransform xlink:href='#h' attributeName='transform' type='translate' by='20' dur='1s'/>", "h",
         ATTR_transform, 20 * One},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc("<g id='h' transform='translate(10,0)'/>" + c.content);
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        if (c.opcode == ATTR_transform) {
            EXPECT_EQ(doc.matrix(c.target).e, 10 * One) << "it starts where the element is";
        }
        doc.sample(500);
        if (c.opcode == ATTR_transform) {
            EXPECT_EQ((uint32_t)doc.matrix(c.target).e, c.at500);
        } else if (c.opcode == ATTR_stroke) {
            EXPECT_EQ(TIRN::XML::valueWord(doc.shown(c.target, c.opcode)), c.at500);
            doc.takeBack(c.target);
        } else {
            EXPECT_EQ((uint32_t)doc.number(c.target, c.opcode), c.at500);
        }
    }
}

/* A transform to animation (no from) starts from the parameters of its type
 * that change nothing and moves to its to value over the interval, as a to
 * animation of any other kind does from the target's value (the mend in the
 * value set-up: read as written, the element showed the identity for the
 * whole interval and the to value only once frozen). */
TEST(DocumentAnimation, ATransformToAnimationMovesFromWhereTheElementStands)
{
    const MMFixed Half = 0xB505; /* cos 45 degrees */
    struct Case {
        const char *title;
        const char *animation;
        MMMatrix2D at500, atEnd;
    } cases[] = {
        {"translate", "type='translate' to='100 40'", {One, 0, 0, One, 50 * One, 20 * One},
         {One, 0, 0, One, 100 * One, 40 * One}},
        {"scale from 1", "type='scale' to='3'", {2 * One, 0, 0, 2 * One, 0, 0}, {3 * One, 0, 0, 3 * One, 0, 0}},
        {"rotate about the centre it is given", "type='rotate' to='90 50 50'",
         {Half, Half, -Half, Half, 50 * One, (MMFixed)(50 * One - 2 * (int64_t)Half * 50)},
         {0, One, -One, 0, 100 * One, 0}},
        {"skewX", "type='skewX' to='45'", {One, 0, 0x6A0A, One, 0, 0}, {One, 0, One, One, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc(std::string("<g id='g'/><animateTransform xlink:href='#g' attributeName='transform' ") +
                     c.animation + " dur='1s' fill='freeze'/>");
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        MMMatrix2D m = doc.matrix("g");
        EXPECT_EQ(m.a, One);
        EXPECT_EQ(m.e, 0);
        for (uint32_t t : {500u, 1000u}) {
            doc.sample(t);
            m = doc.matrix("g");
            const MMMatrix2D &w = t == 500 ? c.at500 : c.atEnd;
            const MMFixed got[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
            const MMFixed want[6] = {w.a, w.b, w.c, w.d, w.e, w.f};
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(got[i], want[i], 0x800) << "at " << t << " entry " << i; /* the engine's sines */
        }
    }
}

/* Three cases the engine's motion and pacing rules decide: a paced list is
 * measured by its first numbers, so points whose first numbers agree have
 * no distance and the animation is switched off (the polyline keeps its own
 * points); animateMotion follows the path its mpath names as written, not
 * that path's animated d; a motion from to alone starts at (0, 0), not at
 * what a motion under it reached, so the higher one wins alone. */
TEST(DocumentAnimation, PacedListsMpathAndToMotionAsTheEngineRulesSay)
{
    Animated doc("<polyline id='q' points='0,0 10,0'><animate id='qa' attributeName='points' "
                 "values='0,0 10,0;0,0 20,0;0,0 40,0' dur='3s' calcMode='paced'/></polyline>"
                 "<polyline id='q3' points='0,0 10,0'><animate attributeName='points' "
                 "values='5,0 10,0;0,0 20,0;10,0 40,0' dur='3s' calcMode='paced'/></polyline>"
                 "<path id='p' d='M0 0 L100 0'><animate attributeName='d' from='M0 0 L100 0' to='M0 0 L0 100' "
                 "dur='1s'/></path><g id='m'/><animateMotion xlink:href='#m' dur='1s'><mpath xlink:href='#p'/>"
                 "</animateMotion>"
                 "<g id='h' transform='translate(10,0)'/><animateMotion xlink:href='#h' to='100,0' dur='1s'/>"
                 "<animateMotion xlink:href='#h' to='0,100' dur='1s'/>");
    ASSERT_EQ(doc.status, 0);
    doc.sample(0);
    doc.sample(500);
    auto secondX = [&](const char *id) {
        const TIRN::XML::XMLNumberList *l =
            TIRN::XML::valuePointer<TIRN::XML::XMLNumberList>(doc.shown(id, ATTR_points));
        MMFixed x = l && l->count == 4 ? l->numbers[2] : -1;
        doc.takeBack(id);
        return x;
    };
    EXPECT_FALSE(doc.active("qa"));
    EXPECT_EQ(secondX("q"), 10 * One) << "switched off: its own points";
    EXPECT_EQ(secondX("q3"), 15 * One) << "first numbers 5, 0, 10: key times 0, 1s, 3s";
    MMMatrix2D m = doc.matrix("m");
    EXPECT_EQ(m.e, 50 * One);
    EXPECT_EQ(m.f, 0) << "along the path as written";
    m = doc.matrix("h");
    EXPECT_EQ(m.e, 10 * One);
    EXPECT_EQ(m.f, 50 * One);
}

/* max and min reshape the simple duration when no repeat is given: the
 * active duration is cut to max, or raised to min, and the one iteration
 * then spans it. An end list cuts the interval whatever min says. */
TEST(DocumentAnimation, MaxMinAndEndShapeTheInterval)
{
    struct Case {
        const char *title;
        const char *animations;
        std::vector<std::pair<uint32_t, MMFixed>> shown;
    } cases[] = {
        {"end and a smaller max: the iteration is squeezed into max",
         "<animate xlink:href='#r' attributeName='x' from='0' to='100' dur='4s' end='3s' max='2s' fill='freeze'/>",
         {{500, 25 * One}, {2500, 100 * One}}},
        {"max with an indefinite repeat cuts the repeats",
         "<animate xlink:href='#r' attributeName='x' from='0' to='20' dur='1s' end='3s' max='2s' "
         "repeatCount='indefinite' fill='freeze'/>",
         {{500, 10 * One}, {2500, 20 * One}}},
        {"an end before min ends it",
         "<animate xlink:href='#r' attributeName='x' from='0' to='100' dur='4s' end='1s' min='2s' fill='freeze'/>",
         {{500, 25 * One / 2}, {1500, 25 * One}, {2500, 25 * One}}},
        {"min with a syncbase begin stretches the iteration from that begin",
         "<animate id='a' xlink:href='#r' attributeName='y' from='0' to='100' dur='1s'/>"
         "<animate xlink:href='#r' attributeName='x' from='0' to='100' begin='a.end' dur='1s' min='2s' "
         "fill='freeze'/>",
         {{1000, 0}, {1500, 25 * One}, {2500, 75 * One}, {3500, 100 * One}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Animated doc(c.animations);
        ASSERT_EQ(doc.status, 0);
        doc.sample(0);
        for (const auto &s : c.shown) {
            doc.sample(s.first);
            EXPECT_EQ(doc.number("r", ATTR_x), s.second) << "at " << s.first;
        }
    }
}

} // namespace
