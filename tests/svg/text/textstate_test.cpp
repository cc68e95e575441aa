// The state a text carries between draws: scrolling driven by the document
// clock, and the editing indexes with what they draw.
#include "text_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgnode.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/text/mmtextlayout.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::Text;
using TIRN::MMS::TextState;
using TIRN::XML::XMLElement;
using vesktest::Ink;
using vesktest::inkOf;
using vesktest::Scene;
using vesktest::textDocument;

namespace {

const MMFixed One = 0x10000;

// A scene with one element "t", drawn at document times of our choosing.
struct Clocked {
    Scene scene{200, 100};
    explicit Clocked(const std::string &body)
    {
        EXPECT_EQ(0, scene.load(textDocument(body)));
        at(0);
    }
    XMLElement *t() const { return scene.byId("t"); }
    TextState *state() const { return Text::stateOf(t()); }
    // Samples the document at time ms and draws it.
    void at(uint32_t ms)
    {
        scene.doc()->sampleAnimations(ms, 0);
        EXPECT_EQ(0, scene.drawAll());
    }
    MMFixed width() const { return state()->layout->getLine(1)->width; }
};

const char *const Scrolling = "<text id='t' x='0' y='50' font-size='20' zind:clip='0 20 100 40' "
                              "zind:scroll='start' zind:scroll-speed='50'>A text far wider than its clip</text>";

TEST(TextScrolling, WaitsScrollsWaitsAtTheEndAndStartsAgain)
{
    Clocked c(Scrolling);
    ASSERT_NE(nullptr, c.state()->layout);
    const MMFixed range = c.width() - 100 * One;
    ASSERT_GT(range, 0);
    const uint32_t scrollMs = (uint32_t)((int64_t)range * 1000 / (50 * One));
    EXPECT_EQ((uint32_t)Text::ScrollDelay, c.state()->scrollDelay);
    struct Step {
        uint32_t time;
        uint32_t state;
    } steps[] = {
        {999, TIRN::MMS::TSS_WAITING},
        {1000, TIRN::MMS::TSS_SCROLLING},
        {1000 + scrollMs / 2, TIRN::MMS::TSS_SCROLLING},
        {1000 + scrollMs + 1, TIRN::MMS::TSS_AT_END},
        {1999 + scrollMs + 1, TIRN::MMS::TSS_AT_END},
        {2000 + scrollMs + 1, TIRN::MMS::TSS_WAITING},
        {3000 + scrollMs + 1, TIRN::MMS::TSS_SCROLLING},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.time);
        c.at(step.time);
        EXPECT_EQ(step.state, c.state()->scrollState);
        if (step.time == 1000 + scrollMs / 2) {
            EXPECT_NEAR(range / 2, c.state()->scrollOffset, 2 * One);
        }
        if (step.state == TIRN::MMS::TSS_AT_END) {
            EXPECT_EQ(range, c.state()->scrollOffset);
        }
        if (step.state == TIRN::MMS::TSS_WAITING) {
            EXPECT_EQ(0, c.state()->scrollOffset);
        }
    }
    // Scrolled halfway, the text's start has left the clip on the left.
    c.at(3000 + scrollMs + 1 + scrollMs / 2);
    EXPECT_TRUE(inkOf(c.scene, 100, 0, 100, 100).empty());
}

TEST(TextScrolling, AFittingTextNeverScrolls)
{
    Clocked c("<text id='t' x='0' y='50' zind:clip='0 20 100 40' zind:scroll='start'>Hi</text>");
    for (uint32_t t : {1000u, 5000u, 20000u})
        c.at(t);
    EXPECT_EQ(TIRN::MMS::TSS_WAITING, c.state()->scrollState);
    EXPECT_EQ(0, c.state()->scrollOffset);
}

TEST(TextScrolling, PauseThenStartResumesFromTheSameOffset)
{
    Clocked c(Scrolling);
    c.at(1000);
    c.at(2000);
    const MMFixed offset = c.state()->scrollOffset;
    ASSERT_GT(offset, 0);
    ASSERT_EQ(0, c.scene.set(c.t(), ATTR_zind_scroll, "pause"));
    c.at(2500);
    EXPECT_EQ(TIRN::MMS::TSS_PAUSED, c.state()->scrollState);
    c.at(6000);
    EXPECT_EQ(offset, c.state()->scrollOffset);
    ASSERT_EQ(0, c.scene.set(c.t(), ATTR_zind_scroll, "start"));
    c.at(6100);
    EXPECT_EQ(TIRN::MMS::TSS_SCROLLING, c.state()->scrollState);
    EXPECT_EQ(offset, c.state()->scrollOffset);
    c.at(6300);
    EXPECT_NEAR(offset + 10 * One, c.state()->scrollOffset, One / 4);
    // Another keyword stops it and takes it off the document's list.
    ASSERT_EQ(0, c.scene.set(c.t(), ATTR_zind_scroll, "stop"));
    c.at(6400);
    EXPECT_EQ(TIRN::MMS::TSS_STOPPED, c.state()->scrollState);
    EXPECT_EQ(0, c.state()->scrollOffset);
    EXPECT_EQ(-1, c.scene.doc()->scrollingTexts.indexOf(c.t()));
}

TEST(TextScrolling, AClockThatGoesBackRestartsTheScroll)
{
    Clocked c(Scrolling);
    c.at(1000);
    c.at(3000);
    ASSERT_GT(c.state()->scrollOffset, 0);
    Text::scrollUpdate(c.t(), 500);
    EXPECT_EQ(TIRN::MMS::TSS_WAITING, c.state()->scrollState);
    EXPECT_EQ(0, c.state()->scrollOffset);
    // A draw whose time is before the last one does the same.
    c.state()->scrollState = TIRN::MMS::TSS_SCROLLING;
    c.state()->lastScrollTime = 4000;
    Text::advanceScroll(c.state(), 3500, 100 * One);
    EXPECT_EQ(TIRN::MMS::TSS_WAITING, c.state()->scrollState);
    EXPECT_EQ(0, c.state()->scrollOffset);
}

TEST(TextScrolling, ADestroyedTextLeavesTheDocumentsList)
{
    Clocked c(Scrolling);
    XMLElement *t = c.t();
    ASSERT_GE(c.scene.doc()->scrollingTexts.indexOf(t), 0);
    t->parent->removeChild(t);
    TIRN::MMS::Element::destroy(t);
    EXPECT_EQ(0, c.scene.doc()->scrollingTexts.count);
    c.at(5000);
}

TEST(TextEditing, IndexesAreClampedIntoTheText)
{
    Clocked c("<text id='t' x='10' y='50'>Hello</text>");
    XMLElement *t = c.t();
    struct Step {
        int (*set)(XMLElement *, int32_t);
        uint16_t (*get)(XMLElement *);
        int32_t value;
        uint16_t stored;
        int status;
    } steps[] = {
        {Text::setCursorPosition, Text::getCursorPosition, 9, 5, 2},
        {Text::setCursorPosition, Text::getCursorPosition, -1, 0, 2},
        {Text::setCursorPosition, Text::getCursorPosition, 3, 3, 0},
        {Text::setInputOffset, Text::getInputOffset, 4, 3, 2},
        {Text::setInputOffset, Text::getInputOffset, 2, 2, 0},
        {Text::setPredictOffset, Text::getPredictOffset, 5, 2, 2},
        {Text::setPredictOffset, Text::getPredictOffset, 1, 1, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.value);
        EXPECT_EQ(step.status, step.set(t, step.value));
        EXPECT_EQ(step.stored, step.get(t));
    }
    // Without any text to lay out everything stores 0.
    Clocked empty("<text id='t' x='10' y='50'><tspan/></text>");
    EXPECT_EQ(2, Text::setCursorPosition(empty.t(), 3));
    EXPECT_EQ(0, Text::getCursorPosition(empty.t()));
    EXPECT_EQ(2, Text::setPredictOffset(empty.t(), 3));
    EXPECT_EQ(0, Text::getPredictOffset(empty.t()));
}

TEST(TextEditing, StoredIndexesBeyondAShorterTextAreClampedWhenDrawn)
{
    Clocked c("<text id='t' x='10' y='50' font-size='20'>Hello there</text>");
    Text::setCursorVisibility(c.t(), 1);
    ASSERT_EQ(0, Text::setCursorPosition(c.t(), 11));
    ASSERT_EQ(0, Text::setInputOffset(c.t(), 11));
    SVGNode *node = SVGNode::addRef(c.t());
    const uint16_t shorter[] = {'H', 'i', 0};
    node->setTextContent(shorter);
    SVGNode::deleteRef(node);
    EXPECT_EQ(nullptr, c.state()->layout); // the layout went with the old text
    c.at(100);
    const uint16_t *text = Text::getLogicalBuffer(c.t());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0, memcmp(shorter, text, sizeof shorter));
    const Ink ink = inkOf(c.scene);
    EXPECT_LT(ink.x2, 60); // two underlined letters and the cursor after them
}

TEST(TextEditing, ThePredictiveRangeOfBlackTextIsWhiteOnBlack)
{
    Clocked c("<text id='t' x='10' y='50' font-size='20' fill='black'>Word</text>");
    Text::setCursorVisibility(c.t(), 1);
    Text::setCursorPosition(c.t(), 0);
    Text::setPredictOffset(c.t(), 4);
    c.at(100);
    const Ink ink = inkOf(c.scene);
    int white = 0, black = 0;
    for (int y = ink.y1; y <= ink.y2; ++y)
        for (int x = ink.x1; x <= ink.x2; ++x) {
            const uint32_t p = c.scene.pixel(x, y);
            white += p == 0xFFFFFFFFu;
            black += p == 0xFF000000u;
        }
    EXPECT_GT(white, 30);
    EXPECT_GT(black, white);
}

TEST(TextEditing, TheCursorsLineIsScrolledIntoView)
{
    // Three lines fit the box; the fourth is wide, so its ink shows where
    // it went.
    const std::string body = "<textArea id='t' x='10' y='10' width='180' height='45' font-size='12'>"
                             "I<tbreak/>I<tbreak/>I<tbreak/>WWWWWWWW</textArea>";
    Clocked c(body);
    EXPECT_LT(inkOf(c.scene).width(), 20);
    Text::setCursorVisibility(c.t(), 1);
    Text::setCursorPosition(c.t(), 7);
    c.at(100);
    const Ink ink = inkOf(c.scene);
    EXPECT_GT(ink.width(), 60);
    EXPECT_GE(ink.y1, 5);  // the clip keeps to the box and its margin
    EXPECT_LE(ink.y2, 55);
}

TEST(TextBidi, ARightToLeftDocumentPutsTheEllipsisAtTheStart)
{
    const std::string body = "<text id='t' x='10' y='50' font-size='20' zind:clip='10 20 100 40' "
                             "zind:truncate='ellipsis' zind:bidi='true'>Long words that run far beyond</text>";
    for (uint8_t rtl : {0, 1}) {
        SCOPED_TRACE(rtl);
        Scene s(200, 100);
        ASSERT_EQ(0, s.load(textDocument(body)));
        s.doc()->host.rightToLeft = rtl;
        ASSERT_EQ(0, s.drawAll());
        // The dots sit on the baseline: columns that hold nothing above it.
        const Ink leftEnd = inkOf(s, 10, 20, 12, 33), rightEnd = inkOf(s, 98, 20, 12, 33);
        const Ink dots = rtl ? leftEnd : rightEnd;
        EXPECT_FALSE(dots.empty());
        EXPECT_GE(dots.y1, 44);
    }
}

} // namespace

namespace {

TEST(TextDom, NewContentInATspanDropsItsTextsLayout)
{
    Clocked c("<text id='t' x='10' y='50'>ab<tspan id='s' fill='red'>cd</tspan></text>");
    ASSERT_NE(nullptr, c.state()->layout);
    SVGNode *tspan = SVGNode::addRef(c.scene.byId("s"));
    const uint16_t replaced[] = {'x', 'y', 'z', 0};
    tspan->setTextContent(replaced);
    SVGNode::deleteRef(tspan);
    EXPECT_EQ(nullptr, c.state()->layout);
    EXPECT_TRUE(c.t()->flags & XMLElement::F_REDRAW);
    const uint16_t *text = Text::getLogicalBuffer(c.t());
    ASSERT_NE(nullptr, text);
    const uint16_t expected[] = {'a', 'b', 'x', 'y', 'z', 0};
    EXPECT_EQ(0, memcmp(expected, text, sizeof expected));
}

} // namespace
