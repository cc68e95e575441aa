// The document clock: setting up the animation list, the end time, the
// sampling order, seeking back by replaying the history, timers and
// ev:listener handlers.
#include "event_support.h"
#include "testhost.h"

#include "svg/namespaces/core/animation/baseanimation.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/timers/timer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace vesktest;
using TIRN::MMS::BaseAnimation;
using TIRN::MMS::Document;
using TIRN::XML::XMLElement;

const char kUrl[] = "file:///skins/clock.svg";

std::string svg(const std::string &body)
{
    return "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:ev=\"http://www.w3.org/2001/xml-events\">" +
           body + "</svg>";
}

XMLElement *byId(Document *document, const char *id)
{
    const TIRN::XML::XMLIdmapEntry *entry = document->idMap.getObject(id);
    return entry ? (XMLElement *)entry->object : nullptr;
}

BaseAnimation *animationOf(Document *document, const char *id)
{
    return document->getBaseAnimation(byId(document, id));
}

// Delivers a click on element at time, as event processing does.
void click(XMLElement *element, uint32_t time)
{
    TIRN::MMS::Event event;
    event.clear();
    event.code = TIRN::MMS::Event::CLICK;
    event.time = time;
    event.target = element;
    event.currentTarget = element;
    TIRN::MMS::Element::dispatchEvent(element, &event, true);
}

uint16_t listenerCount(XMLElement *element)
{
    TIRN::MMS::Element::EventItemList *list = TIRN::MMS::Element::listOf(element);
    return list ? list->items.count : 0;
}

TEST(Clock, EndTimeIsTheLatestListedEndOrIndefinite)
{
    const struct {
        const char *animations;
        int32_t endTime;
    } cases[] = {
        {"", 0},
        {"<animate attributeName=\"x\" begin=\"2s\" dur=\"3s\"/>", 5000},
        {"<animate attributeName=\"x\" begin=\"2s\" dur=\"3s\"/><set attributeName=\"x\" to=\"1\" begin=\"1s\" dur=\"1s\"/>", 5000},
        {"<animate attributeName=\"x\" begin=\"1s;4s\" dur=\"2s\"/>", 6000},
        {"<animate attributeName=\"x\" dur=\"2s\"/>", 2000},
        {"<animate attributeName=\"x\" begin=\"2s\" dur=\"3s\"/><animate attributeName=\"x\" begin=\"click\" dur=\"1s\"/>", 0x7FFFFFFF},
        {"<animate attributeName=\"x\" begin=\"r.click+1s\" dur=\"1s\"/>", 0x7FFFFFFF},
        {"<animate attributeName=\"x\" begin=\"1s\"/>", 0x7FFFFFFF},
        {"<animate attributeName=\"x\" begin=\"indefinite\" dur=\"1s\"/>", 0x7FFFFFFF},
    };
    for (const auto &c : cases) {
        TestHost host;
        ASSERT_EQ(host.load(svg(std::string("<rect id=\"r\">") + c.animations + "</rect>"), kUrl), 0) << c.animations;
        EXPECT_EQ(host.doc()->endTime, c.endTime) << c.animations;
        EXPECT_EQ((host.doc()->documentFlags & Document::DF_ANIMATED) != 0, c.endTime != 0) << c.animations;
    }
}

TEST(Clock, AFailedParseSwitchesTheAnimationsOffAndSendsNoLoad)
{
    TestHost host;
    EXPECT_NE(host.load(svg("<rect><animate id=\"a\" attributeName=\"x\" begin=\"2s\" dur=\"3s\"/></rect><oops"), kUrl), 0);
    ASSERT_NE(host.doc(), nullptr);
    XMLElement *a = byId(host.doc(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->flags & XMLElement::F_ANIMATION_OFF);
    EXPECT_EQ(host.doc()->getBaseAnimation(a), nullptr);
    EXPECT_EQ(host.doc()->endTime, 0);
}

TEST(Clock, TheLoadEventReachesTheRootsOwnListenersOnly)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<g id=\"g\"/>"), kUrl), 0);
    std::vector<Heard> log;
    RecordingListener root(&log, "root"), child(&log, "g");
    TIRN::MMS::Element::addEventListener(host.doc()->firstChild, TIRN::MMS::Event::LOAD, &root, nullptr, 0, 0);
    TIRN::MMS::Element::addEventListener(byId(host.doc(), "g"), TIRN::MMS::Event::LOAD, &child, nullptr, 0, 0);
    host.doc()->initializeAnimations(true, false);
    host.doc()->initializeAnimations(false, true);
    EXPECT_TRUE(log.empty());
    host.doc()->initializeAnimations(true, true);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].who, "root");
    TIRN::MMS::Element::removeEventListener(host.doc()->firstChild, TIRN::MMS::Event::LOAD, &root, nullptr, 0);
    TIRN::MMS::Element::removeEventListener(byId(host.doc(), "g"), TIRN::MMS::Event::LOAD, &child, nullptr, 0);
}

TEST(Clock, SamplingRunsTimersThenTheQueueThenTheAnimations)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<rect id=\"r\"><animate id=\"a\" attributeName=\"x\" begin=\"click\" dur=\"10s\"/>"
                            "<animate id=\"b\" attributeName=\"x\" begin=\"0s\" dur=\"10s\"/></rect>"),
                        kUrl),
              0);
    Document *doc = host.doc();
    BaseAnimation *a = animationOf(doc, "a");
    BaseAnimation *b = animationOf(doc, "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->setUpCount, 1u);

    TIRN::MMS::Timer *timer = doc->createTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(*(TIRN::MMS::Timer **)doc->timers.at(doc->timers.count - 1), timer);
    std::vector<std::string> seen;
    RecordingListener *tick = new RecordingListener(nullptr, "tick");
    tick->mAction = [&](TIRN::MMS::Event *) {
        // The animations are computed after the timers, at the same clock.
        seen.push_back(std::to_string(doc->clock) + (b->lastComputed < doc->clock ? " before" : " after"));
    };
    timer->mDelay = 0;
    timer->mRepeatInterval = 1000;
    timer->addEventListener(TIRN::MMS::Event::TIMER, tick, nullptr, 1);
    timer->start();

    doc->sampleAnimations(1000, 0);
    doc->sampleAnimations(2000, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1000 before", "2000 before"}));
    EXPECT_EQ(b->lastComputed, 2000u);

    // An earlier absolute time does nothing at all, not even timers.
    uint32_t computed = b->computeCount;
    doc->sampleAnimations(1000, 0);
    EXPECT_EQ(doc->clock, 2000u);
    EXPECT_EQ(doc->lastSample, 2000u);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(b->computeCount, computed);

    // A delta advances the clock and ignores the time.
    doc->sampleAnimations(0, 250);
    EXPECT_EQ(doc->clock, 2250u);
    EXPECT_EQ(b->lastComputed, 2250u);

    // An event heard between samples reaches the animation through the
    // queue in the very sample that passes its time.
    click(byId(doc, "r"), 2300);
    ASSERT_EQ(doc->eventQueue.count, 1u);
    EXPECT_EQ(doc->eventQueue.items[0].time, 2300u);
    doc->sampleAnimations(2400, 0);
    EXPECT_TRUE(a->flags & BaseAnimation::ACTIVE);
    EXPECT_EQ(a->activeBegin, 2300u);
    EXPECT_EQ(doc->eventQueue.readIndex, 1u);
}

TEST(Clock, ReinitialisingSetsUpAndComputesEachAnimationOnce)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<rect><animate id=\"a\" attributeName=\"x\" dur=\"1s\"/><set id=\"s\" attributeName=\"x\" "
                            "to=\"1\" dur=\"1s\"/></rect>"),
                        kUrl),
              0);
    Document *doc = host.doc();
    doc->sampleAnimations(10, 0);
    for (const char *id : {"a", "s"}) {
        BaseAnimation *animation = animationOf(doc, id);
        uint32_t setUp = animation->setUpCount, computed = animation->computeCount;
        doc->reinitialize = 1;
        doc->sampleAnimations(20, 0);
        EXPECT_EQ(animation->setUpCount, setUp + 1) << id;
        EXPECT_EQ(animation->computeCount, computed + 1) << id;
        EXPECT_EQ(doc->reinitialize, 0);
    }
}

// A document with an animation begun by clicks on r and one with listed
// begin times, sampled to 5000 with clicks at 1000 and 4000.
class Seeking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(host.load(svg("<rect id=\"r\"><animate id=\"a\" attributeName=\"x\" begin=\"click\" dur=\"10s\"/>"
                                "<animate id=\"b\" attributeName=\"x\" begin=\"2s;3s\" dur=\"500ms\"/></rect>"),
                            kUrl),
                  0);
        doc = host.doc();
        a = animationOf(doc, "a");
        b = animationOf(doc, "b");
        for (uint32_t t = 0; t <= 5000; t += 500) {
            if (t == 1000 || t == 4000)
                click(byId(doc, "r"), t);
            doc->sampleAnimations(t, 0);
        }
        ASSERT_EQ(doc->eventQueue.count, 2u);
    }

    TestHost host;
    Document *doc = nullptr;
    BaseAnimation *a = nullptr;
    BaseAnimation *b = nullptr;
};

TEST_F(Seeking, BackwardsReplaysTheHistoryUpToTheTargetAndCutsTheRest)
{
    uint32_t computed = a->computeCount;
    doc->seekTime(2500, false);
    EXPECT_EQ(doc->clock, 2500u);
    // Replayed: the click at 1000 (sampled at 1000), then the listed begin
    // at 2000 (sampled at 2000); the listed 3000 and the click at 4000 lie
    // beyond the target and are not replayed.
    EXPECT_EQ(a->computeCount, computed + 2);
    EXPECT_EQ(a->lastComputed, 2000u);
    EXPECT_TRUE(a->flags & BaseAnimation::ACTIVE);
    EXPECT_EQ(a->activeBegin, 1000u);
    EXPECT_TRUE(b->flags & BaseAnimation::ACTIVE);
    EXPECT_EQ(b->activeBegin, 2000u);
    // Nothing was logged again, and only what was replayed stays.
    ASSERT_EQ(doc->eventQueue.count, 1u);
    EXPECT_EQ(doc->eventQueue.items[0].time, 1000u);
    EXPECT_FALSE(doc->documentFlags & Document::DF_SEEKING);
}

TEST_F(Seeking, KeepingTheQueueDeliversTheRestWhenTheClockComesBack)
{
    doc->seekTime(2500, true);
    ASSERT_EQ(doc->eventQueue.count, 2u);
    EXPECT_EQ(doc->eventQueue.readIndex, 1u);
    doc->sampleAnimations(4100, 0);
    EXPECT_EQ(doc->eventQueue.readIndex, 2u);
    EXPECT_EQ(doc->eventQueue.count, 2u); // replayed, not logged again
    EXPECT_EQ(a->pendingBegin, 4000u); // the click reached the animation (active since 1000)
}

TEST_F(Seeking, ToZeroOrBelowResetsAndForgetsEverything)
{
    doc->seekTime(-40, false);
    EXPECT_EQ(doc->clock, 0u);
    EXPECT_EQ(doc->eventQueue.count, 0u);
    EXPECT_TRUE(a->flags & BaseAnimation::WAITING);
}

TEST_F(Seeking, ForwardsOnlyMovesTheClock)
{
    uint32_t computed = a->computeCount;
    doc->seekTime(9000, false);
    EXPECT_EQ(doc->clock, 9000u);
    EXPECT_EQ(a->computeCount, computed);
    EXPECT_EQ(doc->eventQueue.count, 2u);
    doc->sampleAnimations(0, 16);
    EXPECT_EQ(a->lastComputed, 9016u);
}

TEST(Clock, TheQueueKeepsAHistoryLongerThanAListHolds)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<rect id=\"r\"><animate id=\"a\" attributeName=\"x\" begin=\"click\" dur=\"1s\"/></rect>"),
                        kUrl),
              0);
    XMLElement *r = byId(host.doc(), "r");
    for (uint32_t t = 1; t <= 70000; ++t)
        click(r, t);
    EXPECT_EQ(host.doc()->eventQueue.count, 70000u);
    host.doc()->sampleAnimations(70000, 0);
    EXPECT_EQ(host.doc()->eventQueue.readIndex, 70000u);
    // Destroying the animation's element takes its items out.
    XMLElement *a = byId(host.doc(), "a");
    r->removeChild(a);
    TIRN::MMS::Element::destroy(a);
    EXPECT_EQ(host.doc()->eventQueue.count, 0u);
    EXPECT_EQ(host.doc()->eventQueue.readIndex, 0u);
    click(r, 70001); // its listener went with it
    EXPECT_EQ(host.doc()->eventQueue.count, 0u);
}

TEST(Clock, EvListenerHandlersAreRegisteredOnceWhateverTheSetUps)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<rect id=\"r\"/><g id=\"g\"><ev:listener id=\"l\" ev:event=\"click\" observer=\"#r\"/>"
                            "<ev:listener id=\"m\" ev:event=\"myEvent\"/></g>"),
                        kUrl),
              0);
    Document *doc = host.doc();
    XMLElement *r = byId(doc, "r");
    XMLElement *g = byId(doc, "g");
    XMLElement *l = byId(doc, "l");
    ASSERT_NE(l, nullptr);
    void *handler = TIRN::MMS::elementExtraWords(l)[0];
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(listenerCount(r), 1);
    EXPECT_EQ(listenerCount(g), 1); // the custom event, on the parent
    EXPECT_TRUE(TIRN::MMS::Element::hasListener(TIRN::MMS::Event::CUSTOM, g->listeners, "myEvent"));

    // What a script's cloning does twice: set up again, with a copy of the
    // listener element added the second time.
    doc->initializeAnimations(true, false);
    XMLElement *copy = nullptr;
    ASSERT_EQ(doc->createElement(ELEM_ev_listener, &copy), 0);
    ASSERT_EQ(copy->setAttribute(ATTR_ev_event, TIRN::XML::VK_KEYWORD, TIRN::XML::wordData(TIRN::MMS::Event::CLICK)), 0);
    ASSERT_EQ(r->insertBefore(copy, nullptr, true), 0);
    TIRN::MMS::AnimationEntry entry = {TIRN::MMS::AnimationEntry::EV_LISTENER, copy};
    ASSERT_EQ(doc->animations.push(&entry), 0);
    doc->initializeAnimations(true, false);
    EXPECT_EQ(TIRN::MMS::elementExtraWords(l)[0], handler);
    EXPECT_NE(TIRN::MMS::elementExtraWords(copy)[0], nullptr);
    EXPECT_EQ(listenerCount(r), 2);
    EXPECT_EQ(listenerCount(g), 1);

    // A listener element that goes leaves its handler harmless; an
    // observer that goes takes the handler with it.
    g->removeChild(l);
    TIRN::MMS::Element::destroy(l);
    click(r, 10);
    doc->firstChild->removeChild(r);
    TIRN::MMS::Element::destroy(r);
    XMLElement *m = byId(doc, "m");
    EXPECT_NE(TIRN::MMS::elementExtraWords(m)[0], nullptr);
    doc->firstChild->removeChild(g);
    TIRN::MMS::Element::destroy(g);
}

TEST(Clock, SubDocumentsAreSampledWithTheSameTime)
{
    TestHost host;
    host.serve("file:///skins/other.svg", svg("<rect id=\"e\"><animate id=\"a\" attributeName=\"x\" dur=\"1s\"/></rect>"));
    ASSERT_EQ(host.load(svg("<use xlink:href=\"other.svg#e\"/>"), kUrl), 0);
    host.answerRequests();
    ASSERT_EQ(host.doc()->subDocuments.count, 1);
    Document *other = (*(TIRN::MMS::SubDocument **)host.doc()->subDocuments.at(0))->document;
    host.doc()->initializeAnimations(true, false);
    EXPECT_TRUE(host.doc()->documentFlags & Document::DF_ANIMATED); // from the sub-document
    host.doc()->sampleAnimations(700, 0);
    EXPECT_EQ(other->clock, 700u);
    EXPECT_EQ(animationOf(other, "a")->lastComputed, 700u);
}

} // namespace
