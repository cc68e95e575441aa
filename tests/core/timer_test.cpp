// XE::Timer in the event loop of the QCoreApplication that the test program runs.
#include "core/xetimer.h"

#include "capture.h"

#include <QMetaMethod>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using vesktest::waitFor;

namespace {

class CountingTimer : public XE::Timer
{
public:
    explicit CountingTimer(int *count) : mCount(count) {}
    void timeout() override { ++*mCount; }

private:
    int *mCount;
};

// Lets the event loop run until a probe timer of the given interval, started now, has
// expired `rounds` times. A timer under test of that interval that wrongly goes on (or
// comes back) expires before the probe in each round, so the rounds are counted in
// expiries of the event loop, not in milliseconds of the clock.
void runIntervals(int msec, int rounds)
{
    int ticks = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&ticks] { ++ticks; });
    probe.start(msec);
    ASSERT_TRUE(waitFor([&ticks, rounds] { return ticks >= rounds; }));
}

} // namespace

TEST(XeTimer, IsDeclaredToTheMetaObjectSystem)
{
    const QMetaObject &meta = XE::Timer::staticMetaObject;
    EXPECT_STREQ(meta.className(), "XE::Timer");
    EXPECT_EQ(meta.superClass(), &QObject::staticMetaObject);
    EXPECT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    const QMetaMethod slot = meta.method(meta.indexOfSlot("onTimeOut()"));
    EXPECT_EQ(slot.methodType(), QMetaMethod::Slot);
    EXPECT_EQ(slot.access(), QMetaMethod::Public);
}

TEST(XeTimer, IdleBeforeTheFirstStart)
{
    int count = 0;
    CountingTimer timer(&count);
    EXPECT_FALSE(timer.isActive());
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(count, 0);
}

TEST(XeTimer, SingleShotExpiresOnce)
{
    int count = 0;
    CountingTimer timer(&count);
    timer.start(5, true);
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(waitFor([&count] { return count > 0; }));
    EXPECT_FALSE(timer.isActive());
    runIntervals(5, 5);
    EXPECT_EQ(count, 1);
}

TEST(XeTimer, RepeatingExpiresUntilStopped)
{
    int count = 0;
    CountingTimer timer(&count);
    timer.start(2, false);
    ASSERT_TRUE(waitFor([&count] { return count >= 3; }));
    EXPECT_TRUE(timer.isActive());
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    const int stoppedAt = count;
    runIntervals(2, 5);
    EXPECT_EQ(count, stoppedAt);
}

TEST(XeTimer, RestartTakesTheNewIntervalAndExpiresOnce)
{
    int count = 0;
    CountingTimer timer(&count);
    // Were the old interval kept, nothing would expire within the wait.
    timer.start(24 * 3600 * 1000, true);
    timer.start(5, true);
    timer.start(5, true);
    ASSERT_TRUE(waitFor([&count] { return count > 0; }));
    runIntervals(5, 5);
    EXPECT_EQ(count, 1);
}

TEST(XeTimer, RestartSwitchesBetweenSingleShotAndRepeating)
{
    int count = 0;
    CountingTimer timer(&count);
    timer.start(2, false);
    timer.start(2, true);
    ASSERT_TRUE(waitFor([&count] { return count > 0; }));
    runIntervals(2, 5);
    EXPECT_EQ(count, 1);

    timer.start(2, false);
    ASSERT_TRUE(waitFor([&count] { return count >= 3; }));
    timer.stop();
}

TEST(XeTimer, DestroyedRunningTimerNeverExpiresAgain)
{
    int count = 0;
    auto timer = std::make_unique<CountingTimer>(&count);
    timer->start(1, false);
    ASSERT_TRUE(waitFor([&count] { return count > 0; }));
    timer.reset();
    const int destroyedAt = count;
    runIntervals(1, 5);
    EXPECT_EQ(count, destroyedAt);
}
