// The watcher of the sound backend's loading thread: a thread of that name counts
// while it runs, the bounded wait gives up on it, and ends once the thread has.
#include "soundloadingthread.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(SoundLoadingThread, IsSeenByItsNameWhileItRuns)
{
    struct Case
    {
        const char *name;
        bool seen;
    };
    const Case cases[] = {
        {"QSampleCache::LoadingThread", true},
        {"QSampleCache", false},
        {"SampleCache::LoadingThread", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A thread just waited for leaves the task list a moment later.
        ASSERT_TRUE(waitForSoundLoadingThread(1000));
        QThread thread;
        thread.setObjectName(QString::fromLatin1(c.name));
        // The thread takes its name as it starts, before it says it has.
        QSemaphore started;
        QObject::connect(&thread, &QThread::started, [&started] { started.release(); });
        thread.start();
        started.acquire();
        EXPECT_EQ(soundLoadingThreadRuns(), c.seen);
        EXPECT_EQ(waitForSoundLoadingThread(50), !c.seen);
        thread.quit();
        thread.wait();
        EXPECT_TRUE(waitForSoundLoadingThread(1000));
    }
}

} // namespace
