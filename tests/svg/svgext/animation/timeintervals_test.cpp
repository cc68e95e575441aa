// Begin and end lists as the timing walks them: reset, listed times taken as
// the clock reaches them, the end offset of an interval; and interval ends
// and iterations from the durations.
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/svgext/animation/duration.h"
#include "svg/namespaces/svgext/animation/timeintervals.h"

#include <gtest/gtest.h>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;

namespace {

const uint32_t kNone = TimeIntervals::None;
const int32_t kIndefinite = XMLIndefiniteTime;

// A list of the given times, walked from its reset state.
struct Listed {
    XMLBeginEndList *list;
    TimeIntervals intervals;
    explicit Listed(std::vector<int32_t> times)
        : list(times.empty() ? nullptr : createBeginEndList((uint32_t)times.size(), 0))
    {
        for (size_t i = 0; i < times.size(); ++i)
            list->times[i] = times[i];
        if (list)
            list->timeCount = (uint8_t)times.size();
        intervals = TimeIntervals();
        intervals.list = list;
        intervals.reset();
    }
    ~Listed() { releaseValue(VK_BEGIN_END, pointerData(list)); }
};

TEST(TimeIntervals, ResetStartsAtTheFirstListedTime)
{
    const struct {
        const char *what;
        std::vector<int32_t> times;
        uint32_t current;
        uint8_t pending;
    } cases[] = {
        {"two begins", {0, 5000}, 0, 1},
        {"a later begin", {2000}, 2000, 1},
        {"a negative offset counts from 0", {-500}, 0, 1},
        {"indefinite waits for an event", {kIndefinite}, kNone, 0},
        {"no listed time", {}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Listed l(c.times);
        EXPECT_EQ(c.current, l.intervals.current);
        EXPECT_EQ(c.pending, l.intervals.pending);
        EXPECT_EQ(0u, l.intervals.nextOffset);
        EXPECT_EQ(0, l.intervals.used);
    }
}

TEST(TimeIntervals, ListedTimesAreTakenAsTheClockReachesThem)
{
    // begin="0s; 5s": two intervals, the second taken only at 5 s.
    Listed l({0, 5000});
    EXPECT_TRUE(l.intervals.takeListedTime(0));
    EXPECT_TRUE(l.intervals.hasInstanceBy(0));
    l.intervals.used = 1; // the first interval begins
    EXPECT_FALSE(l.intervals.takeListedTime(4999));
    EXPECT_FALSE(l.intervals.hasInstanceBy(4999));
    EXPECT_TRUE(l.intervals.takeListedTime(5000));
    EXPECT_EQ(5000u, l.intervals.current);
    EXPECT_TRUE(l.intervals.hasInstanceBy(5000));
    EXPECT_FALSE(l.intervals.takeListedTime(100000));

    // A listed time before a pending event instance replaces it.
    Listed early({3000});
    early.intervals.setInstance(4000);
    EXPECT_TRUE(early.intervals.takeListedTime(1000));
    EXPECT_EQ(3000u, early.intervals.current);
    EXPECT_FALSE(early.intervals.hasInstanceBy(2999));

    // An indefinite listed time is never reached.
    Listed never({kIndefinite});
    EXPECT_FALSE(never.intervals.takeListedTime(0xFFFFFFFEu));
}

TEST(TimeIntervals, EndTimeIsTheNextListedEndAfterTheBegin)
{
    Listed l({1000, 4000, 9000});
    // Each search starts past the end used before.
    EXPECT_EQ(1000u, l.intervals.getEndTime(0));
    EXPECT_EQ(2000u, l.intervals.getEndTime(2000));
    EXPECT_EQ(kNone, l.intervals.getEndTime(9500));
    EXPECT_EQ(2u, l.intervals.nextOffset);
    EXPECT_EQ(0u, l.intervals.getEndTime(9000));
    EXPECT_EQ(kNone, l.intervals.getEndTime(0));

    Listed indefinite({kIndefinite}), none({});
    EXPECT_EQ(kNone, indefinite.intervals.getEndTime(0));
    EXPECT_EQ(kNone, none.intervals.getEndTime(0));
}

TEST(Intervals, EndIsTheSoonerOfTheActiveDurationAndTheListedEnd)
{
    const uint32_t I = IndefiniteDuration;
    const struct {
        uint32_t begin, active, endOffset, end;
    } cases[] = {
        {1000, 2000, I, 3000},          {1000, 2000, 500, 1500},   {1000, I, 500, 1500},
        {1000, I, I, I},                {1000, 2000, 2000, 3000},  {0xFFFFF000u, 0x2000, I, I},
        {0xFFFFF000u, 0xFFE, I, 0xFFFFFFFEu},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.end, intervalEnd(c.begin, c.active, c.endOffset)) << c.begin << " " << c.active;
}

TEST(Intervals, IterationsAdvanceOncePerTickHoweverManyPassed)
{
    const uint32_t I = IndefiniteDuration;
    const struct {
        const char *what;
        uint32_t t, activeBegin, simple, iterationBegin, iteration;
        bool repeated;
        uint32_t newBegin, newIteration;
    } cases[] = {
        {"within the first iteration", 900, 0, 1000, 0, 0, false, 0, 0},
        {"exactly at its end", 1000, 0, 1000, 0, 0, false, 0, 0},
        {"just past it", 1001, 0, 1000, 0, 0, true, 1000, 1},
        {"several at once", 3500, 500, 1000, 500, 0, true, 3500, 3},
        {"from a later iteration", 5200, 0, 2000, 2000, 1, true, 4000, 2},
        {"a zero simple duration never repeats", 5000, 0, 0, 0, 0, false, 0, 0},
        {"nor an indefinite one", 5000, 0, I, 0, 0, false, 0, 0},
        {"a time before the iteration", 100, 0, 1000, 1000, 1, false, 1000, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t begin = c.iterationBegin, iteration = c.iteration;
        EXPECT_EQ(c.repeated, advanceIterations(c.t, c.activeBegin, c.simple, &begin, &iteration));
        EXPECT_EQ(c.newBegin, begin);
        EXPECT_EQ(c.newIteration, iteration);
    }
}

} // namespace
