// The document clock: the end time set-up finds, the order and refusals of
// sampling, backward seeks that replay the recorded history, ev:listener
// handlers attached once, and script timers.
#include "event_support.h"
#include "load_support.h"

#include "svg/namespaces/core/animation/baseanimation.h"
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
    }

    void logClick(uint32_t time) { ASSERT_EQ(doc->logEventTime(time, EventTimeItem::EVENT_TIME, nullptr, byClick, 0), 0); }

    Loader loader;
    Document *doc = nullptr;
    BaseAnimation *byClick = nullptr;
    BaseAnimation *at2 = nullptr;
};

TEST_F(Clock, SamplesInOrderAndRefusesAnEarlierTime)
{
    std::vector<Heard> log;
    Timer *timer = doc->createTimer();
    ASSERT_NE(timer, nullptr);
    timer->mDelay = 100;
    timer->addEventListener(Event::TIMER, new RecordingListener(&log, "timer"), nullptr, 1);
    timer->start();

    doc->sampleAnimations(2000, 0);
    doc->sampleAnimations(2100, 0);
    EXPECT_EQ(doc->clock, 2100u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(at2->computeCount, 2u);
    EXPECT_EQ(at2->lastComputeTime, 2100u);

    doc->sampleAnimations(1000, 0);
    doc->sampleAnimations(1000, 0);
    EXPECT_EQ(doc->clock, 2100u);
    EXPECT_EQ(doc->lastSample, 2100u);
    EXPECT_EQ(at2->computeCount, 2u) << "no animation runs for an earlier time";
    EXPECT_EQ(log.size(), 1u) << "nor does a timer";

    doc->sampleAnimations(0, 50);
    EXPECT_EQ(doc->clock, 2150u) << "a delta advances the clock whatever the time";
    EXPECT_EQ(at2->computeCount, 3u);
}

TEST_F(Clock, DeliversLoggedEventsOnceTheClockReachesThem)
{
    logClick(1500);
    logClick(500);
    EXPECT_EQ(queueTimes(doc), (std::vector<uint32_t>{500, 1500}));
    doc->sampleAnimations(1000, 0);
    EXPECT_EQ(byClick->eventTimeCount, 1u);
    EXPECT_EQ(byClick->lastEventTime, 500u);
    doc->sampleAnimations(1500, 0);
    EXPECT_EQ(byClick->eventTimeCount, 2u);
    EXPECT_EQ(byClick->lastEventTime, 1500u);
}

TEST_F(Clock, SeekingBackReplaysTheHistoryAndCutsTheQueue)
{
    logClick(1000);
    logClick(4000);
    logClick(4500);
    doc->sampleAnimations(5000, 0);
    ASSERT_EQ(byClick->eventTimeCount, 3u);
    uint32_t computed = at2->computeCount;

    doc->seekTime(2500, false);
    EXPECT_EQ(doc->clock, 2500u);
    EXPECT_EQ(at2->resetCount, 1u);
    EXPECT_EQ(byClick->resetCount, 1u);
    /* Replayed: the click at 1000, the listed begin at 2000, then the click
     * at 4000, the first time past the target. */
    EXPECT_EQ(byClick->eventTimeCount, 5u);
    EXPECT_EQ(byClick->lastEventTime, 4000u);
    EXPECT_EQ(at2->computeCount, computed + 3);
    EXPECT_EQ(at2->lastComputeTime, 4000u);
    EXPECT_EQ(queueTimes(doc), (std::vector<uint32_t>{1000, 4000}));
    EXPECT_FALSE(doc->documentFlags & Document::DF_SEEKING);

    /* Logging while the clock jumps records nothing. */
    doc->documentFlags |= Document::DF_SEEKING;
    logClick(100);
    doc->documentFlags &= ~(uint32_t)Document::DF_SEEKING;
    EXPECT_EQ(doc->eventQueueCount, 2u);
}

TEST_F(Clock, SeekingBackCanKeepTheQueue)
{
    logClick(1000);
    logClick(4500);
    doc->sampleAnimations(5000, 0);
    doc->seekTime(500, true);
    EXPECT_EQ(doc->clock, 500u);
    EXPECT_EQ(queueTimes(doc), (std::vector<uint32_t>{1000, 4500}));
}

TEST_F(Clock, SeekingForwardOnlySetsTheClock)
{
    doc->sampleAnimations(1000, 0);
    uint32_t computed = at2->computeCount;
    doc->seekTime(8000, false);
    EXPECT_EQ(doc->clock, 8000u);
    EXPECT_EQ(at2->computeCount, computed);
    EXPECT_EQ(at2->resetCount, 0u);
    doc->seekTime(-5, false);
    EXPECT_EQ(doc->clock, 0u) << "a negative time counts as 0";
}

TEST_F(Clock, ReinitialisingSetsEveryAnimationUpOnceMore)
{
    uint32_t initialized = at2->initializeCount;
    doc->reinitializeAnimations = 1;
    doc->sampleAnimations(100, 0);
    EXPECT_EQ(at2->initializeCount, initialized + 1);
    EXPECT_EQ(byClick->initializeCount, initialized + 1);
    EXPECT_EQ(at2->computeCount, 1u);
    EXPECT_EQ(doc->reinitializeAnimations, 0);
    doc->sampleAnimations(200, 0);
    EXPECT_EQ(at2->initializeCount, initialized + 1);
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
