// Timers started before the application object exists, as main starts its start-up timer.
// Its own program: every test here must begin without a QCoreApplication.
#include "core/xetimer.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountingTimer : public XE::Timer
{
public:
    explicit CountingTimer(int *count) : mCount(count) {}
    void timeout() override
    {
        ++*mCount;
        QCoreApplication::quit();
    }

private:
    int *mCount;
};

int gArgc = 1;
char gName[] = "core_timer_preapp_test";
char *gArgv[] = {gName, nullptr};

// Runs the application's event loop until a timer quits it, or gives up after a
// generous while so that a timer that never fires fails the test instead of hanging.
void runUntilQuitOrGiveUp(bool *gaveUp)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [gaveUp] {
        *gaveUp = true;
        QCoreApplication::quit();
    });
    guard.start(30000);
    QCoreApplication::exec();
}

} // namespace

TEST(TimerBeforeApplication, FiresOnceTheApplicationRuns)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    int count = 0;
    CountingTimer timer(&count);
    timer.start(10, true);
    EXPECT_TRUE(timer.isActive());

    // Started but never armed, and destroyed before the application: forgotten.
    auto dropped = std::make_unique<CountingTimer>(&count);
    dropped->start(1, false);
    dropped.reset();
    // Stopped before the application: never fires.
    int stoppedCount = 0;
    CountingTimer stopped(&stoppedCount);
    stopped.start(1, true);
    stopped.stop();
    EXPECT_FALSE(stopped.isActive());

    QCoreApplication app(gArgc, gArgv);
    EXPECT_TRUE(timer.isActive());
    bool gaveUp = false;
    runUntilQuitOrGiveUp(&gaveUp);
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(stoppedCount, 0);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
