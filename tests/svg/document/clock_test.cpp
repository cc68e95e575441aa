// The document clock: the end time set-up finds, the order and refusals of
// sampling, backward seeks that replay the recorded history, ev:listener
// handlers attached once, and script timers.
#include "event_support.h"
#include "load_support.h"

#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/timers/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::MMS::BaseAnimation;
using TIRN::MMS::Document;
using TIRN::MMS::Element;
using TIRN::MMS::Event;
using TIRN::MMS::EventTimeItem;
using TIRN::MMS::Timer;
using TIRN::XML::XMLElement;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

std::string svgWith(const std::string &content)
{
    return "<svg><rect id=\"r\"/>" + content + "</svg>";
}

unsigned listenerCount(XMLElement *element)
{
    Element::EventItemList *list = Element::listOf(element);
    return list ? list->items.count : 0;
}

std::vector<uint32_t> queueTimes(const Document *doc)
{
    std::vector<uint32_t> times;
    for (uint32_t i = 0; i < doc->eventQueueCount; ++i)
        times.push_back(doc->eventQueue[i].time);
    return times;
}

} // namespace

TEST(DocumentClock, SetUpFindsTheEndTime)
{
    struct Case {
        const char *title;
        std::string content;
        int32_t endTime;
        int32_t snapshot;
    } cases[] = {
        {"no animation", "", 0, 0},
        {"at 2s for 3s", "<animate xlink:href=\"#r\" attributeName=\"x\" values=\"0;1\" begin=\"2s\" dur=\"3s\"/>", 5000,
         5000},
        {"the latest end wins",
         "<set xlink:href=\"#r\" attributeName=\"x\" to=\"1\" begin=\"2s\" dur=\"3s\"/>"
         "<set xlink:href=\"#r\" attributeName=\"y\" to=\"1\" begin=\"1s\" dur=\"1s\"/>",
         5000, 5000},
        {"the last listed begin counts",
         "<set xlink:href=\"#r\" attributeName=\"x\" to=\"1\" begin=\"1s; 4s\" dur=\"1s\"/>", 5000, 5000},
        {"an event-based begin",
         "<set xlink:href=\"#r\" attributeName=\"x\" to=\"1\" begin=\"2s\" dur=\"3s\"/>"
         "<set xlink:href=\"#r\" attributeName=\"y\" to=\"1\" begin=\"r.click\" dur=\"1s\"/>",
         0x7FFFFFFF, -1},
        {"an indefinite duration", "<set xlink:href=\"#r\" attributeName=\"x\" to=\"1\" begin=\"1s\"/>", 0x7FFFFFFF,
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Loader loader;
        ASSERT_EQ(loader.load(svgWith(c.content)), 0) << loader.info.message;
        EXPECT_EQ(loader.doc()->endTime, c.endTime);
        EXPECT_EQ(loader.info.snapshotTime, c.snapshot);
        EXPECT_EQ((loader.doc()->documentFlags & Document::DF_ANIMATED) != 0, !c.content.empty());
    }
}

TEST(DocumentClock, AFailedParseSwitchesAnimationsOff)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg><rect id=\"r\"/><set id=\"s\" xlink:href=\"#r\" attributeName=\"x\" to=\"1\" "
                          "begin=\"1s\" dur=\"1s\"/><g>"),
              16);
    XMLElement *set = loader.byId("s");
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->flags & XMLElement::F_ANIMATION_OFF);
    EXPECT_EQ(loader.doc()->getBaseAnimation(set), nullptr);
    EXPECT_EQ(loader.doc()->endTime, 0);
}

class Clock : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(loader.load(svgWith("<set id=\"byClick\" xlink:href=\"#r\" attributeName=\"x\" to=\"1\" "
                                      "begin=\"r.click\" dur=\"1s\"/>"
                                      "<set id=\"at2\" xlink:href=\"#r\" attributeName=\"y\" to=\"1\" begin=\"2s\" "
                                      "dur=\"1s\"/>")),
                  0)
            << loader.info.message;
        doc = loader.doc();
        byClick = doc->getBaseAnimation(loader.byId("byClick"));
        at2 = doc->getBaseAnimation(loader.byId("at2"));
        ASSERT_NE(byClick, nullptr);
        ASSERT_NE(at2, nullptr);
        ASSERT_EQ(byClick->timing.begin.list->eventTimeCount, 1);
        click = &byClick->timing.begin.list->eventTimes[0];
    }

    void logClick(uint32_t time)
    {
        ASSERT_EQ(doc->logEventTime(time, EventTimeItem::EVENT_TIME, click, byClick, 0), 0);
    }

    static bool active(const BaseAnimation *a) { return (a->state() & TIRN::MMS::STATE_ACTIVE) != 0; }

    Loader loader;
    Document *doc = nullptr;
    BaseAnimation *byClick = nullptr;
    BaseAnimation *at2 = nullptr;
    TIRN::XML::EventTime *click = nullptr;
};

TEST_F(Clock, SamplesInOrderAndRefusesAnEarlierTime)
{
    std::vector<Heard> log;
    Timer *timer = doc->createTimer();
    ASSERT_NE(timer, nullptr);
    timer->mDelay = 100;
    timer->addEventListener(Event::TIMER, new RecordingListener(&log, "timer"), nullptr, 1);
    timer->start();

    doc->sampleAnimations(1900, 0);
    EXPECT_FALSE(active(at2));
    doc->sampleAnimations(2000, 0);
    doc->sampleAnimations(2100, 0);
    EXPECT_EQ(doc->clock, 2100u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(active(at2));
    EXPECT_EQ(at2->timing.activeBegin, 2000u);

    doc->sampleAnimations(1000, 0);
    doc->sampleAnimations(1000, 0);
    EXPECT_EQ(doc->clock, 2100u);
    EXPECT_EQ(doc->lastSample, 2100u);
    EXPECT_EQ(log.size(), 1u) << "no timer runs for an earlier time";

    doc->sampleAnimations(0, 900);
    EXPECT_EQ(doc->clock, 3000u) << "a delta advances the clock whatever the time";
    EXPECT_FALSE(active(at2)) << "and the animations with it";
}

TEST_F(Clock, DeliversLoggedEventsOnceTheClockReachesThem)
{
    logClick(1500);
    logClick(500);
    EXPECT_EQ(queueTimes(doc), (std::vector<uint32_t>{500, 1500}));
    doc->sampleAnimations(1000, 0);
    EXPECT_TRUE(active(byClick));
    EXPECT_EQ(byClick->timing.activeBegin, 500u);
    doc->sampleAnimations(1500, 0);
    EXPECT_TRUE(active(byClick));
    EXPECT_EQ(byClick->timing.activeBegin, 1500u) << "the second click restarts it";
    EXPECT_EQ(doc->eventQueueRead, 2u);
}

TEST_F(Clock, SeekingBackReplaysTheHistoryUpToTheTargetAndCutsTheQueue)
{
    logClick(1000);
    logClick(4000);
    doc->sampleAnimations(1100, 0);
    doc->sampleAnimations(5000, 0);
    ASSERT_EQ(byClick->timing.activeBegin, 4000u);

    doc->seekTime(2500, false);
    EXPECT_EQ(doc->clock, 2500u);
    /* Replayed: the click at 1000 and its end at 2000, the listed begin at
     * 2000; the click at 4000 lies past the target and is dropped. */
    EXPECT_FALSE(active(byClick));
    EXPECT_EQ(byClick->timing.activeBegin, 1000u);
    EXPECT_TRUE(active(at2));
    EXPECT_EQ(at2->timing.activeBegin, 2000u);
    EXPECT_EQ(queueTimes(doc), (std::vector<uint32_t>{1000}));
    EXPECT_FALSE(doc->documentFlags & Document::DF_SEEKING);

    /* Logging while the clock jumps records nothing. */
    doc->documentFlags |= Document::DF_SEEKING;
    logClick(100);
    doc->documentFlags &= ~(uint32_t)Document::DF_SEEKING;
    EXPECT_EQ(doc->eventQueueCount, 1u);
}

TEST_F(Clock, SeekingBackCanKeepTheQueue)
{
    logClick(1000);
    logClick(4500);
    doc->sampleAnimations(5000, 0);
    doc->seekTime(500, true);
    EXPECT_EQ(doc->clock, 500u);
    EXPECT_EQ(queueTimes(doc), (std::vector<uint32_t>{1000, 4500}));
    EXPECT_FALSE(active(byClick));
}

TEST_F(Clock, SeekingForwardOnlySetsTheClock)
{
    doc->sampleAnimations(1000, 0);
    doc->seekTime(8000, false);
    EXPECT_EQ(doc->clock, 8000u);
    EXPECT_FALSE(active(at2)) << "nothing ran on the way";
    doc->seekTime(-5, false);
    EXPECT_EQ(doc->clock, 0u) << "a negative time counts as 0";
}

TEST_F(Clock, ReinitialisingSetsEveryAnimationUpOnceMore)
{
    doc->sampleAnimations(2500, 0);
    ASSERT_TRUE(active(at2));
    doc->reinitializeAnimations = 1;
    doc->sampleAnimations(2600, 0);
    EXPECT_EQ(doc->reinitializeAnimations, 0);
    /* Set up again, it starts over from its first begin (taken at once). */
    EXPECT_TRUE(active(at2));
    EXPECT_EQ(at2->timing.activeBegin, 2000u);
    EXPECT_TRUE(at2->flags() & TIRN::MMS::ANIM_SET_UP);
}

TEST(DocumentClock, ListenerElementsGetTheirHandlerOnce)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg><rect id=\"r\"/><g id=\"g\"><ev:listener id=\"l\" ev:event=\"click\" observer=\"r\" "
                          "handler=\"#h\"/><ev:listener id=\"m\" ev:event=\"myEvent\"/></g></svg>"),
              0)
        << loader.info.message;
    Document *doc = loader.doc();
    XMLElement *rect = loader.byId("r");
    XMLElement *g = loader.byId("g");
    EXPECT_EQ(listenerCount(rect), 1u) << "on the observer";
    EXPECT_EQ(listenerCount(g), 1u) << "on the parent without an observer";
    doc->initializeAnimations(true, false);
    doc->initializeAnimations(true, false);
    EXPECT_EQ(listenerCount(rect), 1u);
    EXPECT_EQ(listenerCount(g), 1u);

    /* An ev:listener that goes takes its handler along. */
    XMLElement *listener = loader.byId("l");
    g->removeChild(listener);
    Element::destroy(listener);
    EXPECT_EQ(listenerCount(rect), 0u);
}

TEST(DocumentClock, TimersAreTheDocumentsToKeep)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg/>"), 0);
    Document *doc = loader.doc();
    EXPECT_FALSE(doc->documentFlags & Document::DF_ANIMATED);
    Timer *timer = doc->createTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(doc->documentFlags & Document::DF_ANIMATED);
    ASSERT_EQ(doc->timers.count, 1);
    EXPECT_EQ(*(Timer **)doc->timers.at(0), timer);
}

namespace {

TEST_F(Clock, TheQueueKeepsMoreHistoryThanAListCouldHold)
{
    for (uint32_t t = 1; t <= 70000; ++t)
        logClick(t);
    EXPECT_EQ(doc->eventQueueCount, 70000u);
    doc->sampleAnimations(70000, 0);
    EXPECT_EQ(byClick->timing.activeBegin, 70000u);
    doc->seekTime(35000, false);
    EXPECT_EQ(doc->eventQueueCount, 35000u); // up to the target, replayed
    EXPECT_EQ(byClick->timing.activeBegin, 35000u);
}

TEST_F(Clock, AnAnimationThatGoesTakesItsHistoryWithIt)
{
    logClick(1000);
    logClick(3000);
    doc->sampleAnimations(4000, 0);
    XMLElement *element = loader.byId("byClick");
    element->parent->removeChild(element);
    Element::destroy(element);
    EXPECT_EQ(doc->eventQueueCount, 0u);
    EXPECT_EQ(doc->eventQueueRead, 0u);
    doc->seekTime(2000, false);
    EXPECT_TRUE(active(at2)) << "a replay reaches the animations that are still there";
}

} // namespace
