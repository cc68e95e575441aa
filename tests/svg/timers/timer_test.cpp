#include "svg/namespaces/core/timers/timer.h"

#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"

#include "event_support.h"

#include <gtest/gtest.h>

#include <memory>

using TIRN::MMS::Event;
using TIRN::MMS::Timer;
using Element = TIRN::MMS::Element;

namespace {

class Timers : public ::testing::Test {
protected:
    void SetUp() override { RecordingListener::alive = 0; }
    void TearDown() override
    {
        timer.reset();
        tree.reset();
        EXPECT_EQ(RecordingListener::alive, 0) << "a listener the timer held outlived it";
    }

    RecordingListener *listener(const std::string &name, int key = 0) { return new RecordingListener(&log, name, key); }

    /* Ticks every step ms over [from, to] and answers the ticks that fired. */
    std::vector<uint32_t> tickEvery(uint32_t step, uint32_t from, uint32_t to)
    {
        std::vector<uint32_t> fired;
        for (uint32_t t = from; t <= to; t += step) {
            const size_t before = log.size();
            timer->executeTimer(t);
            if (log.size() != before)
                fired.push_back(t);
        }
        return fired;
    }

    std::vector<uint32_t> timesHeard() const
    {
        std::vector<uint32_t> times;
        for (const Heard &heard : log)
            times.push_back(heard.time);
        return times;
    }

    std::vector<Heard> log;
    std::unique_ptr<EventTree> tree{new EventTree};
    std::unique_ptr<Timer> timer{new Timer(tree->document)};
};

} // namespace

TEST_F(Timers, ADelayedRepeatingTimerFiresOnTheTicksItIsDue)
{
    timer->addEventListener(Event::TIMER, listener("t"), nullptr, 0);
    timer->mDelay = 1000;
    timer->mRepeatInterval = 500;
    timer->start();
    /* Ticks of 66 ms: first at or after 1000, then whenever 500 ms have
     * passed since the last firing time, which advances by whole periods. */
    EXPECT_EQ(tickEvery(66, 0, 3200), (std::vector<uint32_t>{1056, 1584, 2112, 2574, 3102}));
    EXPECT_EQ(timer->mLastFiring, 3056u);
}

TEST_F(Timers, ALateTickCatchesUpWithEveryMissedPeriodCarryingItsOwnTime)
{
    timer->addEventListener(Event::TIMER, listener("t"), nullptr, 0);
    timer->mRepeatInterval = 500;
    timer->start();
    timer->executeTimer(0);
    log.clear();
    timer->executeTimer(1600);
    EXPECT_EQ(timesHeard(), (std::vector<uint32_t>{1600, 1600, 1600}));
    EXPECT_EQ(timer->mLastFiring, 1500u);
}

TEST_F(Timers, OneShotStopAndRestart)
{
    timer->addEventListener(Event::TIMER, listener("t"), nullptr, 0);
    timer->start();
    EXPECT_EQ(tickEvery(100, 0, 500), std::vector<uint32_t>{0});
    EXPECT_FALSE(timer->mRunning);

    log.clear();
    timer->mDelay = 300;
    timer->mRepeatInterval = 100;
    timer->start();
    EXPECT_EQ(tickEvery(100, 1000, 1400), (std::vector<uint32_t>{1300, 1400}));
    timer->stop();
    EXPECT_EQ(tickEvery(100, 1500, 1600), std::vector<uint32_t>{});
    timer->start();
    EXPECT_EQ(tickEvery(100, 1700, 2000), std::vector<uint32_t>{2000}) << "a restart waits the full delay";
    timer->start(); /* running: not restarted */
    EXPECT_EQ(tickEvery(100, 2100, 2100), std::vector<uint32_t>{2100});
}

TEST_F(Timers, AClockMovedBackReBasesWithoutFiring)
{
    timer->addEventListener(Event::TIMER, listener("t"), nullptr, 0);
    timer->mRepeatInterval = 100;
    timer->start();
    timer->executeTimer(1000);
    timer->executeTimer(1250);
    log.clear();
    timer->executeTimer(200); /* a seek back */
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tickEvery(50, 250, 400), (std::vector<uint32_t>{300, 400}));

    /* Moved back while waiting for the first firing: the delay counts again. */
    log.clear();
    timer->stop();
    timer->mDelay = 1000;
    timer->start();
    timer->executeTimer(5000);
    timer->executeTimer(100);
    EXPECT_EQ(tickEvery(500, 600, 1100), std::vector<uint32_t>{1100});
}

TEST_F(Timers, CatchingUpIsBoundedAndEndsWhenAListenerStopsTheTimer)
{
    RecordingListener *counting = listener("t");
    timer->addEventListener(Event::TIMER, counting, nullptr, 0);
    timer->mRepeatInterval = 1;
    timer->start();
    timer->executeTimer(0);
    const uint32_t far = 0x7FFFFF00u;
    timer->executeTimer(far);
    EXPECT_EQ(log.size(), 1 + Timer::MAX_CATCH_UP);
    EXPECT_EQ(timer->mLastFiring, far) << "the skipped periods keep the timer's phase";

    timer->mRepeatInterval = 500;
    timer->executeTimer(far + 500);
    counting->mAction = [this](Event *) { timer->stop(); };
    log.clear();
    timer->executeTimer(far + 2500);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(timer->mRunning);
}

TEST_F(Timers, ListenersAreMatchedByEqualsAndOwnedByTheTimer)
{
    RecordingListener *first = listener("first", 5);
    timer->addEventListener(Event::TIMER, first, nullptr, 0);
    timer->addEventListener(Event::TIMER, first, nullptr, 0);
    EXPECT_EQ(timer->listenerCount(), 1);

    RecordingListener *replacement = listener("replacement", 5);
    timer->addEventListener(Event::TIMER, replacement, nullptr, 0);
    ASSERT_EQ(timer->listenerCount(), 1);
    EXPECT_EQ(timer->listenerAt(0), replacement);
    EXPECT_EQ(RecordingListener::alive, 1) << "the replaced listener is deleted";

    /* Another code is refused: kept by the caller, or deleted when owned. */
    RecordingListener click(&log, "click");
    timer->addEventListener(Event::CLICK, &click, nullptr, 0);
    timer->addEventListener(Event::CLICK, listener("owned click"), nullptr, 1);
    timer->addEventListener(Event::TIMER, nullptr, nullptr, 0);
    EXPECT_EQ(timer->listenerCount(), 1);
    EXPECT_EQ(RecordingListener::alive, 2);

    /* Removal through a temporary equal listener: the caller keeps it. */
    RecordingListener temporary(&log, "temporary", 5);
    timer->removeEventListener(Event::TIMER, &temporary, nullptr);
    EXPECT_EQ(timer->listenerCount(), 0);
    EXPECT_EQ(RecordingListener::alive, 2);

    /* Removing the very object hands it back. */
    RecordingListener mine(&log, "mine");
    timer->addEventListener(Event::TIMER, &mine, nullptr, 0);
    timer->removeEventListener(Event::TIMER, &mine, nullptr);
    EXPECT_EQ(timer->listenerCount(), 0);

    timer->addEventListener(Event::TIMER, listener("left for the destructor"), nullptr, 0);
}

TEST_F(Timers, FiringsReachTheTimersListenersThenTheRootsTimerListeners)
{
    Timer second(tree->document);
    RecordingListener root(&log, "root"), rootClick(&log, "root click");
    Element::addEventListener(tree->root, Event::TIMER, &root, nullptr, 0, 0);
    Element::addEventListener(tree->root, Event::CLICK, &rootClick, nullptr, 0, 0);
    timer->addEventListener(Event::TIMER, listener("a"), nullptr, 0);
    timer->addEventListener(Event::TIMER, listener("b"), nullptr, 0);
    second.addEventListener(Event::TIMER, listener("second"), nullptr, 0);
    timer->start();
    second.start();
    timer->executeTimer(40);
    second.executeTimer(40);
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"a", "b", "root", "second", "root"}));
    EXPECT_EQ(log[0].currentTarget, timer.get());
    EXPECT_EQ(log[2].currentTarget, tree->root);
    Element::releaseListeners(tree->root);
}

TEST_F(Timers, TheFiringRecordNamesTheTimer)
{
    Event seen;
    seen.clear();
    RecordingListener *watcher = listener("w");
    watcher->mAction = [&seen](Event *event) { seen = *event; };
    timer->addEventListener(Event::TIMER, watcher, nullptr, 0);
    timer->executeListeners(1234);
    EXPECT_EQ(seen.time, 1234u);
    EXPECT_EQ(seen.target, timer.get());
    EXPECT_EQ(seen.targetKind, (uint32_t)Event::TARGET_TIMER);
    EXPECT_EQ(seen.code, (uint32_t)Event::TIMER);
    EXPECT_EQ(seen.name, nullptr);
    EXPECT_FALSE(seen.propagationStopped || seen.handled || seen.defaultPrevented || seen.keyIdentifier);
}

TEST_F(Timers, AListenerMayRemoveItselfAndOthersWhileTheTimerFires)
{
    /* As a script does: removal through new listeners equal to the
     * registered ones, which the timer deletes; the running one must
     * survive its own handleEvent. */
    RecordingListener *self = listener("self", 1);
    self->mAction = [this](Event *) {
        RecordingListener other(nullptr, "other", 2), itself(nullptr, "itself", 1);
        timer->removeEventListener(Event::TIMER, &other, nullptr);
        timer->removeEventListener(Event::TIMER, &itself, nullptr);
    };
    timer->addEventListener(Event::TIMER, self, nullptr, 0);
    timer->addEventListener(Event::TIMER, listener("other", 2), nullptr, 0);
    timer->executeListeners(10);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"self"});
    EXPECT_EQ(timer->listenerCount(), 0);
    EXPECT_EQ(RecordingListener::alive, 0);
}

TEST_F(Timers, EveryListenerPresentAtTheStartOfAFiringHearsItUnlessRemovedBeforeItsTurn)
{
    /* Listeners a, b, c; the first of them removes what the case names and
     * registers "late". Removing itself once made the one after it miss the
     * firing, as the list shifted under the walk. */
    struct Case {
        const char *name;
        int removes; /* key of the listener removed by a; 0: none */
        std::vector<std::string> heard;
    } cases[] = {
        {"a removes itself", 1, {"a", "b", "c"}},
        {"a removes b", 2, {"a", "c"}},
        {"a removes c", 3, {"a", "b"}},
        {"a removes nobody", 0, {"a", "b", "c"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        timer.reset(new Timer(tree->document));
        RecordingListener *a = listener("a", 1);
        const int removes = c.removes;
        a->mAction = [this, removes](Event *) {
            if (removes) {
                RecordingListener equal(nullptr, "equal", removes);
                timer->removeEventListener(Event::TIMER, &equal, nullptr);
            }
            timer->addEventListener(Event::TIMER, listener("late", 4), nullptr, 0);
        };
        timer->addEventListener(Event::TIMER, a, nullptr, 0);
        timer->addEventListener(Event::TIMER, listener("b", 2), nullptr, 0);
        timer->addEventListener(Event::TIMER, listener("c", 3), nullptr, 0);
        timer->executeListeners(10);
        EXPECT_EQ(namesHeard(log), c.heard);
    }
}
