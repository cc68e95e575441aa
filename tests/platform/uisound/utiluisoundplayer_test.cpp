// The UI sounds and the application object they play in: an application destroyed
// right after a sound started (its sample still loading in the sound backend) goes
// without waiting forever, its effects go while it still exists, a spoken file goes
// with its effect, and the next application plays and ends the same way. When the
// backend's loading never comes to rest, the effects stay rather than wait forever.
#include "utiluisoundplayer.h"

#include "capture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSoundEffect>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

int gArgc = 1;
char gArg0[] = "uisound_tests";
char *gArgv[] = {gArg0, nullptr};

enum class AppKind { Core, Gui, Widgets };

std::unique_ptr<QCoreApplication> makeApplication(AppKind kind)
{
    switch (kind) {
    case AppKind::Core:
        return std::make_unique<QCoreApplication>(gArgc, gArgv);
    case AppKind::Gui:
        return std::make_unique<QGuiApplication>(gArgc, gArgv);
    case AppKind::Widgets:
        break;
    }
    return std::make_unique<QApplication>(gArgc, gArgv);
}

// How every effect of the application ended: counted when destroyed while the
// application object still existed, or after it had begun to go.
struct EffectEnds
{
    int beforeTheApplicationWent = 0;
    int afterwards = 0;

    void watch(QCoreApplication &app)
    {
        for (QSoundEffect *effect : app.findChildren<QSoundEffect *>()) {
            QObject::connect(effect, &QObject::destroyed, [this] {
                ++(QCoreApplication::instance() ? beforeTheApplicationWent : afterwards);
            });
        }
    }
};

struct PlayCase
{
    const char *what;
    AppKind kind;
    // Plays in the application; `scratch` is a folder of the test's own.
    std::function<void(const QString &scratch)> play;
    int effects; // the effects it leaves with the application
};

QString copyOfTheBeep(const QString &scratch)
{
    const QString path = scratch + QStringLiteral("/spoken.wav");
    QFile::copy(UTIL_UI_Sound_Player::soundDir() + QStringLiteral("/ui_beep.wav"), path);
    return path;
}

const PlayCase kPlayCases[] = {
    {"one sound, core application", AppKind::Core,
     [](const QString &) { UTIL_UI_Sound_Player::playSound("ui_beep.wav", 1); }, 1},
    {"one sound, GUI application", AppKind::Gui,
     [](const QString &) { UTIL_UI_Sound_Player::playSound("ui_select.wav", 1); }, 1},
    {"several sounds and one again, widget application", AppKind::Widgets,
     [](const QString &) {
         for (const char *name : {"ui_lsoftkey.wav", "ui_wrap_up.wav", "ui_lsoftkey.wav", "ui_child.wav"})
             UTIL_UI_Sound_Player::playSound(name, 2);
     },
     3},
    {"a spoken file played once", AppKind::Widgets,
     [](const QString &scratch) { UTIL_UI_Sound_Player::playWaveFileOnce(copyOfTheBeep(scratch), true); }, 1},
    {"a sound and a spoken file kept", AppKind::Gui,
     [](const QString &scratch) {
         UTIL_UI_Sound_Player::playSound("ui_parent.wav", 1);
         UTIL_UI_Sound_Player::playWaveFileOnce(copyOfTheBeep(scratch), false);
     },
     2},
};

bool machineHasAudioOutput()
{
    QCoreApplication app(gArgc, gArgv);
    return UTIL_UI_Sound_Player::hasAudioOutput();
}

TEST(UISoundPlayer, AnApplicationGoingWhileItsSoundsLoadTakesThemFirst)
{
    if (!machineHasAudioOutput())
        GTEST_SKIP() << "no audio output: no sound plays, no effect is made";
    // Twice over, so that each case also runs in an application made after others
    // played and went.
    for (int round = 0; round < 2; ++round) {
        for (const PlayCase &playCase : kPlayCases) {
            SCOPED_TRACE(testing::Message() << playCase.what << ", round " << round);
            QTemporaryDir scratch;
            ASSERT_TRUE(scratch.isValid());
            EffectEnds ends;
            {
                std::unique_ptr<QCoreApplication> app = makeApplication(playCase.kind);
                playCase.play(scratch.path());
                EXPECT_EQ(app->findChildren<QSoundEffect *>().size(), playCase.effects);
                ends.watch(*app);
                // Destroyed at once: the samples are still loading. A wait on the
                // backend's loading thread after this point would never end (the
                // test's time limit is the judge).
            }
            EXPECT_EQ(ends.beforeTheApplicationWent, playCase.effects);
            EXPECT_EQ(ends.afterwards, 0);
            const QString spoken = scratch.path() + QStringLiteral("/spoken.wav");
            EXPECT_EQ(QFile::exists(spoken), QByteArray(playCase.what).contains("kept"));
        }
    }
}

// A thread under the name of the backend's loading thread, running an idle event
// loop: loading that never ends, as far as the sound player can see.
class EndlessLoading
{
public:
    EndlessLoading()
    {
        mThread.setObjectName(QStringLiteral("QSampleCache::LoadingThread"));
        // The thread takes its name as it starts, before it says it has.
        QSemaphore started;
        QObject::connect(&mThread, &QThread::started, [&started] { started.release(); });
        mThread.start();
        started.acquire();
    }
    ~EndlessLoading()
    {
        mThread.quit();
        mThread.wait();
    }

private:
    QThread mThread;
};

TEST(UISoundPlayer, EffectsStayWhenTheBackendNeverStopsLoading)
{
    if (!machineHasAudioOutput())
        GTEST_SKIP() << "no audio output: no sound plays, no effect is made";
    EffectEnds ends;
    vesktest::CaptureFd error(2);
    {
        EndlessLoading loading; // until after the application went
        QGuiApplication app(gArgc, gArgv);
        UTIL_UI_Sound_Player::playSound("ui_page_up.wav", 1);
        UTIL_UI_Sound_Player::playSound("ui_page_down.wav", 1);
        ends.watch(app);
    }
    // Kept for the life of the process (they go at exit, the loading over by then).
    EXPECT_EQ(ends.beforeTheApplicationWent, 0);
    EXPECT_EQ(ends.afterwards, 0);
    EXPECT_TRUE(error.text().contains("the sound backend is still loading: 2 effects kept"));

    // The next application plays and ends as usual.
    {
        QCoreApplication app(gArgc, gArgv);
        UTIL_UI_Sound_Player::playSound("ui_page_up.wav", 1);
        ends.watch(app);
    }
    EXPECT_EQ(ends.beforeTheApplicationWent, 1);
}

// The player deletes its application object from an exit handler it registered once
// the application was made, before any sound played: the application's clean-up
// routines then run after the statics made since have gone, and must not use them.
QCoreApplication *gApplicationGoingAtExit = nullptr;

void deleteTheApplicationAtExit()
{
    delete gApplicationGoingAtExit;
}

TEST(UISoundPlayerDeathTest, AnApplicationDeletedByAnEarlierExitHandlerEndsCleanly)
{
    if (!machineHasAudioOutput())
        GTEST_SKIP() << "no audio output: no sound plays, no effect is made";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gApplicationGoingAtExit = new QApplication(gArgc, gArgv);
            std::atexit(deleteTheApplicationAtExit);
            UTIL_UI_Sound_Player::playSound("ui_beep.wav", 1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
