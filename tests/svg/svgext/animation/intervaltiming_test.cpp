// The interval state machine over a run of ticks: the events it raises,
// restart and fill, and the state it leaves.
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/svgext/animation/duration.h"
#include "svg/namespaces/svgext/animation/intervaltiming.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;

namespace {

const uint32_t kIndefinite = IndefiniteDuration;

// An animation's timing over the given begin and end lists, raising its
// events into a log such as "B0 E1000".
struct TimedRun {
    XMLBeginEndList *beginList = nullptr;
    XMLBeginEndList *endList = nullptr;
    IntervalTiming timing = {};
    std::string log;

    static XMLBeginEndList *listOf(const std::vector<int32_t> &times)
    {
        if (times.empty())
            return nullptr;
        XMLBeginEndList *list = createBeginEndList((uint32_t)times.size(), 0);
        for (size_t i = 0; i < times.size(); ++i)
            list->times[i] = times[i];
        list->timeCount = (uint8_t)times.size();
        return list;
    }
    static void record(void *user, uint32_t code, uint32_t time)
    {
        std::string &log = ((TimedRun *)user)->log;
        log += log.empty() ? "" : " ";
        log += code == INTERVAL_BEGIN ? "B" : code == INTERVAL_END ? "E" : "R";
        log += std::to_string(time);
    }
    TimedRun(std::vector<int32_t> begins, std::vector<int32_t> ends, uint32_t flags, uint32_t active, uint32_t simple)
        : beginList(listOf(begins)), endList(listOf(ends))
    {
        timing.flags = flags;
        timing.begin.list = beginList;
        timing.end.list = endList;
        timing.activeDuration = active;
        timing.simpleDuration = simple;
        timing.dispatch = record;
        timing.user = this;
        timing.reset();
    }
    ~TimedRun()
    {
        releaseValue(VK_BEGIN_END, pointerData(beginList));
        releaseValue(VK_BEGIN_END, pointerData(endList));
    }
    // Ticks at every step from 0 to last.
    void ticks(uint32_t last, uint32_t step)
    {
        for (uint32_t t = 0; t <= last; t += step)
            timing.tick(t, false);
    }
};

TEST(IntervalTiming, EventsOverARun)
{
    const uint32_t FREEZE = FILL_FREEZE, NEVER = RESTART_NEVER, NOT_ACTIVE = RESTART_WHEN_NOT_ACTIVE;
    const struct {
        const char *what;
        std::vector<int32_t> begins, ends;
        uint32_t flags, active, simple, last, step;
        const char *log;
        uint32_t state;
    } cases[] = {
        {"one interval", {1000}, {}, 0, 2000, 2000, 5000, 250, "B1000 E3000", STATE_WAITING},
        {"two listed begins give two intervals", {0, 5000}, {}, 0, 1000, 1000, 8000, 500, "B0 E1000 B5000 E6000",
         STATE_WAITING},
        {"repeats, one event per iteration", {0}, {}, 0, 2500, 1000, 4000, 250, "B0 R1000 R2000 E2500",
         STATE_WAITING},
        {"a listed end comes sooner", {0}, {700}, 0, 2000, 2000, 3000, 100, "B0 E700", STATE_WAITING},
        {"the listed end after the begin is used", {1000}, {500, 1500}, 0, 5000, 5000, 3000, 100, "B1000 E1500",
         STATE_WAITING},
        {"freeze keeps the last state", {0}, {}, FREEZE, 1000, 1000, 2000, 500, "B0 E1000",
         STATE_WAITING | STATE_FROZEN},
        {"restart never finishes for good", {0, 2000}, {}, NEVER, 1000, 1000, 4000, 500, "B0 E1000", STATE_FINISHED},
        {"restart always ends and begins again", {0, 500}, {}, 0, 1000, 1000, 3000, 250, "B0 E500 B500 E1500",
         STATE_WAITING},
        {"restart whenNotActive waits for the end", {0, 500}, {}, NOT_ACTIVE, 1000, 1000, 3000, 250,
         "B0 E1000 B500 E1500", STATE_WAITING},
        {"an indefinite duration never ends", {0}, {}, 0, kIndefinite, kIndefinite, 100000, 10000, "B0",
         STATE_ACTIVE},
        {"an indefinite begin never begins", {XMLIndefiniteTime}, {}, 0, 1000, 1000, 5000, 500, "", STATE_WAITING},
        {"a zero simple duration never repeats", {0}, {}, 0, 3000, 0, 4000, 500, "B0 E3000", STATE_WAITING},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TimedRun run(c.begins, c.ends, c.flags, c.active, c.simple);
        run.ticks(c.last, c.step);
        EXPECT_EQ(c.log, run.log);
        EXPECT_EQ(c.state, run.timing.state());
    }
}

TEST(IntervalTiming, OneRepeatEventHoweverManyIterationsPassed)
{
    TimedRun run({0}, {}, 0, 10000, 1000);
    run.timing.tick(0, false);
    EXPECT_EQ(TICK_REPEATED, run.timing.tick(3500, false));
    EXPECT_EQ("B0 R3000", run.log);
    EXPECT_EQ(3u, run.timing.iteration);
    EXPECT_EQ(3000u, run.timing.iterationBegin);
}

TEST(IntervalTiming, ForceEndsARunningIntervalNow)
{
    TimedRun run({0}, {}, FILL_FREEZE, 5000, 5000);
    EXPECT_EQ(TICK_STARTED, run.timing.tick(0, false));
    EXPECT_EQ(TICK_STOPPED, run.timing.tick(100, true));
    // A forced end does not freeze, and forcing again changes nothing.
    EXPECT_EQ((uint32_t)STATE_WAITING, run.timing.state());
    EXPECT_EQ(0, run.timing.tick(200, true));
    EXPECT_EQ("B0 E5000", run.log);
}

TEST(IntervalTiming, ResetReplaysTheSameHistory)
{
    TimedRun run({0, 3000}, {}, 0, 1000, 1000);
    run.ticks(5000, 250);
    std::string first = run.log;
    run.log.clear();
    run.timing.reset();
    run.ticks(5000, 250);
    EXPECT_EQ(first, run.log);
}

TEST(IntervalTiming, EventInstances)
{
    // A scripted begin 500 ms after 1000 begins at 1500.
    TimedRun scripted({XMLIndefiniteTime}, {}, 0, 1000, 1000);
    scripted.timing.tick(1000, false);
    EXPECT_TRUE(scripted.timing.applyInstance(true, 500, 1000, false));
    scripted.timing.tick(1250, false);
    scripted.timing.tick(1500, false);
    scripted.timing.tick(2500, false);
    EXPECT_EQ("B1500 E2500", scripted.log);

    // An end that arrives before its begin cancels the interval.
    TimedRun cancelled({XMLIndefiniteTime}, {}, 0, 1000, 1000);
    EXPECT_TRUE(cancelled.timing.applyInstance(true, 500, 1000, false));
    EXPECT_FALSE(cancelled.timing.applyInstance(false, 0, 1200, false));
    cancelled.ticks(5000, 250);
    EXPECT_EQ("", cancelled.log);

    // An end event while active ends the interval at its time.
    TimedRun ended({0}, {}, 0, 5000, 5000);
    ended.timing.tick(0, false);
    EXPECT_TRUE(ended.timing.applyInstance(false, 100, 1000, false));
    ended.timing.tick(1100, false);
    EXPECT_EQ("B0 E1100", ended.log);

    // A begin while active ends the running interval now and begins again;
    // with restart whenNotActive it is ignored.
    TimedRun restarted({0}, {}, 0, 5000, 5000);
    restarted.timing.tick(0, false);
    EXPECT_TRUE(restarted.timing.applyInstance(true, 0, 2000, false));
    restarted.timing.tick(2000, false);
    EXPECT_EQ("B0 E2000 B2000", restarted.log);
    TimedRun kept({0}, {}, RESTART_WHEN_NOT_ACTIVE, 5000, 5000);
    kept.timing.tick(0, false);
    EXPECT_FALSE(kept.timing.applyInstance(true, 0, 2000, false));

    // While its own events are being told, an animation takes no instance
    // without a delay: a cycle of animations beginning each other ends.
    TimedRun cycle({0}, {}, 0, 5000, 5000);
    cycle.timing.tick(0, false);
    EXPECT_FALSE(cycle.timing.applyInstance(true, 0, 0, true));
    EXPECT_FALSE(cycle.timing.applyInstance(true, -100, 0, true));
    EXPECT_TRUE(cycle.timing.applyInstance(true, 100, 0, true));

    // Instances saturate instead of wrapping.
    TimedRun late({XMLIndefiniteTime}, {}, 0, 1000, 1000);
    EXPECT_TRUE(late.timing.applyInstance(true, 0x7FFFFFFF, 0xF0000000u, false));
    EXPECT_EQ(TimeIntervals::None, late.timing.begin.current);
}

} // namespace
