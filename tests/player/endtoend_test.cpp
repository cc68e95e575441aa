// The program itself on a test document root: vesk-player started on a document,
// as a person or the phone starts it, in a scratch directory of its own.
#include "capture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vesktest::inOrder;

// A document root copied into dir: the player writes its log files next to it.
void copyDocumentRoot(const QString &source, const QString &dir)
{
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = QDir(dir).filePath(QDir(source).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

struct PlayerRun
{
    int exitCode = -1;
    bool finished = false;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment playerEnvironment(const QString &dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VESK_QCOP_DIR"), dir + QStringLiteral("/qcop"));
    environment.insert(QStringLiteral("VESK_PEER_DIR"), dir + QStringLiteral("/peer"));
    environment.insert(QStringLiteral("VESK_PLATFORM_RECORD"), dir + QStringLiteral("/record"));
    environment.remove(QStringLiteral("VESK_APLOG_FILE"));
    // The player destroys its GUI application object: the leak that Qt's offscreen
    // plugin leaves then is suppressed by its full allocation stack.
    const QString lsan = environment.value(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       lsan + (lsan.isEmpty() ? "" : ":") + "fast_unwind_on_malloc=0");
    QDir(dir).mkpath(QStringLiteral("qcop"));
    QDir(dir).mkpath(QStringLiteral("peer"));
    return environment;
}

// Runs the player in dir with the arguments, under Qt's offscreen platform, with the
// QCop and peer files in dir, the sanitizer settings of the test run passed on.
// While it runs, poke (when given) is called every 200 ms.
PlayerRun runPlayer(const QString &dir, const QStringList &arguments,
                    const std::function<void()> &poke = {})
{
    QProcess process;
    process.setProcessEnvironment(playerEnvironment(dir));
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral(VESK_PLAYER_BINARY), arguments);
    PlayerRun run;
    if (process.waitForStarted(30000)) {
        // Two minutes at most: an instrumented build starts slowly.
        for (int round = 0; round < 600 && !run.finished; ++round) {
            run.finished = process.waitForFinished(200);
            if (!run.finished && poke)
                poke();
        }
    }
    if (!run.finished)
        process.kill();
    process.waitForFinished(5000);
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Sends one QCop message with qcop-send, under the QCop directory of dir.
void sendQCop(const QString &dir, const QString &channel, const QString &message)
{
    QProcess sender;
    sender.setProcessEnvironment(playerEnvironment(dir));
    sender.start(QStringLiteral(QCOP_SEND_BINARY), {channel, message});
    sender.waitForFinished(30000);
}

class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(QStringLiteral(VESK_PLAYER_BINARY)).isExecutable())
            GTEST_SKIP() << "vesk-player is not built: " << VESK_PLAYER_BINARY;
        copyDocumentRoot(vesktest::fixture(QStringLiteral("viewroot")), mDir.path());
        mDir.write(QStringLiteral("config.ini"),
                   "; The end-to-end test's document root.\n"
                   "[docroot]\n"
                   "vesk = .\n"
                   "[player]\n"
                   "preload =\n");
    }

    vesktest::ScratchDir mDir;
};

} // namespace

TEST_F(EndToEndTest, TheStartDocumentRunsAfterTheDefaultScriptsAndAKillEndsTheProcess)
{
    const PlayerRun run = runPlayer(mDir.path(), {QStringLiteral("view:flows/t/Main.xml"),
                                            QStringLiteral("0")});
    ASSERT_TRUE(run.finished) << run.out.constData() << run.err.constData();
    EXPECT_FALSE(run.crashed) << run.err.constData();
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    EXPECT_TRUE(inOrder(run.out, {"defaultEvents.js of the test root loaded\n",
                                  "systemEvents.js of the test root loaded\n", "init Main\n",
                                  "show Main\n"}))
        << run.out.constData();
}

// The history documents drive themselves (flows/h/scenario.js): to B and back, then
// into the flow "q" and out of it with its values, then "exit:" ends the player.
TEST_F(EndToEndTest, LeavingViewsRunsFiniThenTheReturnValuesThenReturnedThenShow)
{
    const PlayerRun run = runPlayer(mDir.path(), {QStringLiteral("view:flows/h/A.xml"),
                                                  QStringLiteral("0")});
    ASSERT_TRUE(run.finished) << run.out.constData() << run.err.constData();
    EXPECT_FALSE(run.crashed) << run.err.constData();
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    EXPECT_TRUE(inOrder(run.out, {"init A\n", "show A\n", "init B x=from A\n", "show B\n",
                                  "fini B\n", "returned A r=from B ", "show A\n",
                                  "init Q1 topic=colour\n", "show Q1\n", "init Q2 topic=colour\n",
                                  "show Q2\n", "fini Q2\n",
                                  "returned A r=from B answer=blue picked=blue\n", "show A\n"}))
        << run.out.constData();
}

TEST(DemoTest, TheMainMenuOpensAndTheEndKeyClosesIt)
{
    if (!QFileInfo(QStringLiteral(VESK_PLAYER_BINARY)).isExecutable() ||
        !QFileInfo(QStringLiteral(QCOP_SEND_BINARY)).isExecutable())
        GTEST_SKIP() << "vesk-player or qcop-send is not built";
    vesktest::ScratchDir dir;
    copyDocumentRoot(QStringLiteral(VESK_CONTENT_DIR), dir.path());
    // "HIDEMAINMENU" is the end key of the current view; until the main menu is
    // shown nothing takes it, so it is sent again until the player ends.
    const PlayerRun run = runPlayer(
        dir.path(), {QStringLiteral("view:flows/mainmenu/Mainmenu.xml"), QStringLiteral("-1")},
        [&] { sendQCop(dir.path(), QStringLiteral("XM_MainMenuChannel"),
                       QStringLiteral("HIDEMAINMENU")); });
    ASSERT_TRUE(run.finished) << run.out.constData() << run.err.constData();
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    EXPECT_TRUE(inOrder(run.out, {"defaultEvents.js: default key handling ready\n",
                                  "systemEvents.js: system events ready\n", "Mainmenu: init\n",
                                  "Mainmenu: shown, focus on Messages\n",
                                  "Mainmenu: end key, closing\n"}))
        << run.out.constData();
}

// A script that never returns does not keep the player from shutting down: SIGTERM
// interrupts it (and the next one, which posts events for ever), each interruption
// is logged as a script error, and the player ends in order with status 0.
TEST_F(EndToEndTest, SigtermInterruptsEndlessScriptsAndThePlayerEndsInOrder)
{
    QProcess process;
    process.setProcessEnvironment(playerEnvironment(mDir.path()));
    process.setWorkingDirectory(mDir.path());
    QByteArray out;
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [&] { out += process.readAllStandardOutput(); });
    process.start(QStringLiteral(VESK_PLAYER_BINARY),
                  {QStringLiteral("view:flows/t/Endless.xml"), QStringLiteral("0")});
    ASSERT_TRUE(process.waitForStarted(30000));
    const auto waitForOutput = [&](const char *text) {
        return vesktest::waitFor([&] { return out.contains(text) || process.state() == QProcess::NotRunning; },
                                 120000)
               && out.contains(text);
    };
    ASSERT_TRUE(waitForOutput("init Endless\n")) << out.constData();

    process.terminate();
    const bool finished = vesktest::waitFor([&] { return process.state() == QProcess::NotRunning; }, 120000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    out += process.readAllStandardOutput();
    ASSERT_TRUE(finished) << "SIGTERM did not end the player: " << out.constData();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().constData();
    EXPECT_EQ(process.exitCode(), 0);
    // The interrupted "init" let the view be shown; its endless "show" was given up too.
    EXPECT_TRUE(inOrder(out, {"init Endless\n", "show Endless\n"})) << out.constData();
    const QByteArray errors = vesktest::readFile(mDir.path() + QStringLiteral("/vesk_error_log"));
    // Both endless scripts were given up (a script that happens to run a whole check
    // period after them would be too).
    EXPECT_GE(errors.count("Script interrupted: "), 2) << errors.constData();
}

// A script that the engine keeps in a loop of its own, where the interruption is
// never looked at, does not keep SIGTERM from ending the player: a fraction of a
// second after the signal the player ends as the signal's default handling would,
// with one log line.
TEST_F(EndToEndTest, SigtermEndsThePlayerWhileTheEngineLoopsInNativeCode)
{
    QProcess process;
    process.setProcessEnvironment(playerEnvironment(mDir.path()));
    process.setWorkingDirectory(mDir.path());
    QByteArray out;
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [&] { out += process.readAllStandardOutput(); });
    process.start(QStringLiteral(VESK_PLAYER_BINARY),
                  {QStringLiteral("view:flows/t/NativeLoop.xml"), QStringLiteral("0")});
    ASSERT_TRUE(process.waitForStarted(30000));
    ASSERT_TRUE(vesktest::waitFor(
        [&] { return out.contains("init NativeLoop\n") || process.state() == QProcess::NotRunning; }, 120000))
        << out.constData();
    ASSERT_EQ(process.state(), QProcess::Running) << out.constData();

    process.terminate();
    const bool finished = vesktest::waitFor([&] { return process.state() == QProcess::NotRunning; }, 120000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(finished) << "SIGTERM did not end the player";
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(process.readAllStandardError().contains("A script did not stop after signal 15"));
}
