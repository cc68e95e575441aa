// The player process from the outside: the real vesk-player run as a child process
// in a scratch directory of its own (its own QCop sockets, peer files and record
// file), and the start-up host (startup_host_main.cpp), the same start-up with a
// view in place of the start document, for what needs a running event loop: the
// turbo-mode timer, QCop messages from other processes, shutting down by signal.
#include "capture.h"

#include "core/peerpaths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kProcessTimeoutMs = 120000;

const char kApplicationId[] = "{d43d8687-fa70-427d-849e-42d9eab99351}";
const char kUsage[] = "[--noxm|-x][-X] [-m] <XML File>";
const char kMainMenu[] = "view:flows/mainmenu/Mainmenu.xml";

QByteArray appStartLine()
{
    return QByteArray("AM_Connector::appStart ") + kApplicationId;
}

QByteArray appExitLine()
{
    return QByteArray("AM_Connector::appExit ") + kApplicationId;
}

// The recorded lines, without the theme questions that "resourcemgr" asks when the
// player preloads it and the system-language questions of the window's skins (they
// change nothing).
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : text.split('\n'))
        if (!line.isEmpty() && !line.startsWith("SETUP_") && !line.startsWith("UTIL_Language::"))
            lines << line;
    return lines;
}

// Whether the pieces appear in the text in this order.
bool containsInOrder(const QByteArray &text, const QList<QByteArray> &pieces)
{
    int from = 0;
    for (const QByteArray &piece : pieces) {
        const int at = text.indexOf(piece, from);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

// Whether the player logged that a document did not open: a log line that names
// the document (the path of its URI) and the reason.
bool loggedUnopened(const QByteArray &log, const QByteArray &documentPath)
{
    for (const QByteArray &line : linesOf(log)) {
        if (line.contains("Document ") && line.contains(documentPath))
            return true;
    }
    return false;
}

struct Outcome
{
    bool normalExit = false;
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// A scratch directory with what a player reads and writes: config.ini, and the
// directories that the environment points its QCop sockets, peer files, platform
// record and platform log to.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeConfig(QByteArray());
        QDir(mScratch.path()).mkpath(QStringLiteral("peer"));
    }

    QString path(const QString &name) const { return mScratch.path() + QLatin1Char('/') + name; }

    void writeConfig(const QByteArray &preload)
    {
        mScratch.write(QStringLiteral("config.ini"),
                       "[docroot]\nvesk = .\n[player]\npreload = " + preload + "\n");
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VESK_QCOP_DIR"), path(QStringLiteral("qcop")));
        env.insert(QStringLiteral("VESK_PEER_DIR"), path(QStringLiteral("peer")));
        env.insert(QStringLiteral("VESK_PLATFORM_RECORD"), path(QStringLiteral("record")));
        env.insert(QStringLiteral("SARN_RESOURCE_PATH"), mScratch.path());
        env.remove(QStringLiteral("VESK_APLOG_FILE"));
        env.remove(QStringLiteral("VESK_PM_FAIL"));
        // Under the leak checker: the suppressions of outside libraries (also when this
        // program is run by hand), and full stacks, which the one for Qt's offscreen
        // plugin needs.
        QStringList lsan = env.value(QStringLiteral("LSAN_OPTIONS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (lsan.filter(QStringLiteral("suppressions=")).isEmpty())
            lsan.append(QStringLiteral("suppressions=" VESK_LSAN_SUPPRESSIONS));
        lsan.append(QStringLiteral("fast_unwind_on_malloc=0"));
        env.insert(QStringLiteral("LSAN_OPTIONS"), lsan.join(QLatin1Char(':')));
        for (auto it = mExtraEnvironment.cbegin(); it != mExtraEnvironment.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    void prepare(QProcess &process) const
    {
        process.setWorkingDirectory(mScratch.path());
        process.setProcessEnvironment(environment());
    }

    // Runs vesk-player to its end.
    Outcome runPlayer(const QStringList &arguments) const
    {
        QProcess process;
        prepare(process);
        process.start(QStringLiteral(VESK_PLAYER_BIN), arguments);
        Outcome outcome;
        if (!process.waitForFinished(kProcessTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "vesk-player did not end";
            return outcome;
        }
        outcome.normalExit = process.exitStatus() == QProcess::NormalExit;
        outcome.status = process.exitCode();
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

    QByteArray record() const { return vesktest::readFile(path(QStringLiteral("record"))); }

    vesktest::ScratchDir mScratch;
    QHash<QString, QString> mExtraEnvironment;
};

// ---- the real program ----

TEST_F(StartupTest, ABadCommandLineGivesTheUsageTextAndStatus255)
{
    const struct
    {
        QStringList arguments;
        bool descriptorRead; // the turbo-mode line comes before the options are read
    } cases[] = {
        {{}, false},
        {{QStringLiteral("doc.xml")}, false},
        {{QStringLiteral("-q"), QStringLiteral("doc.xml"), QStringLiteral("3")}, true},
        {{QStringLiteral("--bogus"), QStringLiteral("doc.xml"), QStringLiteral("3")}, true},
        // The descriptor is never taken for an option's argument.
        {{QStringLiteral("doc.xml"), QStringLiteral("--record"), QStringLiteral("3")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome outcome = runPlayer(c.arguments);
        EXPECT_TRUE(outcome.normalExit);
        EXPECT_EQ(outcome.status, 255);
        EXPECT_TRUE(outcome.err.contains(QByteArray("Usage: ") + VESK_PLAYER_BIN + " " + kUsage))
            << outcome.err.toStdString();
        EXPECT_EQ(outcome.out.contains("QUENTARIUM_TURBO_MODE: fp_pmfd="), c.descriptorRead)
            << outcome.out.toStdString();
        EXPECT_FALSE(loggedUnopened(outcome.out, "doc.xml"));
        EXPECT_TRUE(record().isEmpty()) << "no registration with the application manager";
    }
}

TEST_F(StartupTest, AStartDocumentThatDoesNotOpenRegistersAndEndsWithStatus0)
{
    const Outcome outcome = runPlayer({QString::fromLatin1(kMainMenu), QStringLiteral("3")});
    EXPECT_TRUE(outcome.normalExit);
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    const QList<QByteArray> out = linesOf(outcome.out);
    ASSERT_GE(out.size(), 2);
    EXPECT_EQ(out[0], "QUENTARIUM_TURBO_MODE: fp_pmfd=3");
    EXPECT_EQ(out[1], "QUENTARIUM_TURBO_MODE:  TurboModeTimer created");
    EXPECT_TRUE(loggedUnopened(outcome.out, "flows/mainmenu/Mainmenu.xml")) << outcome.out.toStdString();
    // Without an event loop the turbo-mode timer never fires.
    EXPECT_FALSE(outcome.out.contains("TurboModeTimer::timeout"));
    // Looking for modules that are not installed ("player" before the player's own
    // source is registered) says nothing.
    EXPECT_FALSE(outcome.out.contains("DataSourceManager")) << outcome.out.toStdString();
    EXPECT_EQ(linesOf(record()), QList<QByteArray>({appStartLine(), appExitLine()}));
}

TEST_F(StartupTest, GarbageCollectionLinesLeadTheOutput)
{
    const struct
    {
        const char *setting;
        const char *line;
    } cases[] = {
        {"whenUnloading", "Garbage collection after unloading scripts enabled."},
        {"250", "Periodic garbage collection at 250 milliseconds"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        mExtraEnvironment.insert(QStringLiteral("PERIODIC_GC"), QString::fromLatin1(c.setting));
        const Outcome outcome = runPlayer({QString::fromLatin1(kMainMenu), QStringLiteral("3")});
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        const QList<QByteArray> out = linesOf(outcome.out);
        ASSERT_GE(out.size(), 3) << outcome.out.toStdString();
        EXPECT_EQ(out[0], c.line);
        EXPECT_EQ(out[1], "QUENTARIUM_TURBO_MODE: fp_pmfd=3");
    }
}

TEST_F(StartupTest, ANamedPlatformLogTakesEveryLogLine)
{
    // A configured source that is not there is logged while the player is built,
    // the registrations before the log opens and after it closes.
    writeConfig("nosuchsource");
    const QString log = path(QStringLiteral("aplog"));
    mExtraEnvironment.insert(QStringLiteral("VESK_APLOG_FILE"), log);
    const Outcome outcome = runPlayer({QString::fromLatin1(kMainMenu), QStringLiteral("3")});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    // Standard output keeps the turbo-mode lines only (no event loop runs).
    EXPECT_EQ(linesOf(outcome.out), QList<QByteArray>({"QUENTARIUM_TURBO_MODE: fp_pmfd=3",
                                                       "QUENTARIUM_TURBO_MODE:  TurboModeTimer created"}));
    const QByteArray aplog = vesktest::readFile(log);
    EXPECT_TRUE(containsInOrder(aplog, {"Failed to preload the \"nosuchsource\" datamodel", appStartLine(),
                                        "flows/mainmenu/Mainmenu.xml", appExitLine()}))
        << aplog.toStdString();
    EXPECT_FALSE(outcome.err.contains("AM_Connector")) << outcome.err.toStdString();
}

TEST_F(StartupTest, TheDescriptorIsTheLastArgumentReadAsANumber)
{
    const struct
    {
        const char *argument;
        const char *printed;
    } cases[] = {
        {"7", "fp_pmfd=7"},
        {"-1", "fp_pmfd=-1"},
        {"abc", "fp_pmfd=0"},
        {"12x", "fp_pmfd=12"},
        {"99999999999", "fp_pmfd=0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        const Outcome outcome = runPlayer({QStringLiteral("doc.xml"), QString::fromLatin1(c.argument)});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(outcome.out.startsWith(QByteArray("QUENTARIUM_TURBO_MODE: ") + c.printed + "\n"))
            << outcome.out.toStdString();
        EXPECT_TRUE(loggedUnopened(outcome.out, "doc.xml")) << outcome.out.toStdString();
    }
}

TEST_F(StartupTest, OptionsAreReadFromEveryArgumentButTheLast)
{
    // -m writes the start document into the marker file, which shows which argument
    // was taken for it.
    const QString markers = path(QStringLiteral("peer/xp"));
    ASSERT_TRUE(QDir().mkpath(markers));
    const struct
    {
        QStringList arguments;
        QList<QByteArray> logged; // "getopt returned character code" lines
    } cases[] = {
        {{QStringLiteral("-m"), QStringLiteral("--record"), QStringLiteral("word"), QStringLiteral("doc.xml"),
          QStringLiteral("3")},
         {"114"}},
        {{QStringLiteral("doc.xml"), QStringLiteral("-V"), QStringLiteral("-m"), QStringLiteral("3")}, {"86"}},
        {{QStringLiteral("--replay"), QStringLiteral("r"), QStringLiteral("--capture"), QStringLiteral("c"),
          QStringLiteral("--withxm"), QStringLiteral("--fullspeed"), QStringLiteral("-X"), QStringLiteral("doc.xml"),
          QStringLiteral("3")},
         {"112", "99", "102"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome outcome = runPlayer(c.arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        QList<QByteArray> expected;
        for (const QByteArray &code : c.logged)
            expected.append("getopt returned character code " + code + "\n");
        EXPECT_TRUE(containsInOrder(outcome.out, expected)) << outcome.out.toStdString();
        EXPECT_EQ(outcome.out.count("getopt returned"), c.logged.size());
        // The options' arguments are consumed; the start document is doc.xml.
        const QStringList files = QDir(markers).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(vesktest::readFile(markers + QLatin1Char('/') + files[0]), "rogue doc.xml\n");
        QFile::remove(markers + QLatin1Char('/') + files[0]);
    }
}

TEST_F(StartupTest, WithThePeerLinkTheMarkerFileNamesTheStartDocument)
{
    const QString markers = path(QStringLiteral("peer/xp"));

    // No marker directory, or a file in its place: status 12, before the player.
    for (const bool fileInPlace : {false, true}) {
        SCOPED_TRACE(fileInPlace ? "file in place" : "missing");
        if (fileInPlace)
            mScratch.write(QStringLiteral("peer/xp"), "not a directory");
        const Outcome outcome = runPlayer({QStringLiteral("-m"), QStringLiteral("doc.xml"), QStringLiteral("3")});
        EXPECT_TRUE(outcome.normalExit);
        EXPECT_EQ(outcome.status, 12);
        EXPECT_TRUE(outcome.err.contains("cannot open the peer marker file")) << outcome.err.toStdString();
        EXPECT_TRUE(record().isEmpty());
        EXPECT_FALSE(loggedUnopened(outcome.out, "doc.xml"));
    }
    QFile::remove(markers);
    ASSERT_TRUE(QDir().mkpath(markers));

    // The link on: one line for this process. -m then -x: the link is off.
    const struct
    {
        QStringList options;
        bool marked;
    } cases[] = {
        {{QStringLiteral("-m")}, true},
        {{QStringLiteral("--withxm"), QStringLiteral("-x")}, false},
        {{QStringLiteral("-m"), QStringLiteral("--noxm")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const Outcome outcome = runPlayer(c.options + QStringList{QStringLiteral("doc.xml"), QStringLiteral("3")});
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        const QStringList files = QDir(markers).entryList(QDir::Files);
        if (!c.marked) {
            EXPECT_TRUE(files.isEmpty());
            continue;
        }
        ASSERT_EQ(files.size(), 1);
        bool isPid = false;
        EXPECT_GT(files[0].toLongLong(&isPid), 0);
        EXPECT_TRUE(isPid) << files[0].toStdString();
        EXPECT_EQ(vesktest::readFile(markers + QLatin1Char('/') + files[0]), "rogue doc.xml\n");
        QFile::remove(markers + QLatin1Char('/') + files[0]);
    }
}

TEST_F(StartupTest, ConfiguredDataSourcesThatCannotBeLoadedAreLoggedAndSkipped)
{
    writeConfig("nosuch ; ;other;;");
    const Outcome outcome = runPlayer({QStringLiteral("doc.xml"), QStringLiteral("3")});
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_TRUE(containsInOrder(outcome.out, {"Failed to preload the \"nosuch\" datamodel\n",
                                              "Failed to preload the \"\" datamodel\n",
                                              "Failed to preload the \"other\" datamodel\n"}))
        << outcome.out.toStdString();
    EXPECT_EQ(outcome.out.count("Failed to preload"), 3);
    // The built-in ones are there; none of them is looked up as a module.
    for (const char *name : {"statusbar", "resourcemgr", "uiproxy", "uisounds", "i18n", "settings", "mainmenu"})
        EXPECT_FALSE(outcome.out.contains(QByteArray("libdata_") + name)) << name;
}

// ---- the start-up host: a running player ----

// The host process, its output collected as it comes.
class Host
{
public:
    Host(const std::function<void(QProcess &)> &prepare, const QStringList &arguments)
    {
        prepare(mProcess);
        QObject::connect(&mProcess, &QProcess::readyReadStandardOutput,
                         [this] { mOut += mProcess.readAllStandardOutput(); });
        mProcess.setProcessChannelMode(QProcess::SeparateChannels);
        mProcess.start(QStringLiteral(STARTUP_HOST_BIN), arguments);
    }
    ~Host()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }

    bool waitForOutput(const QByteArray &text)
    {
        return vesktest::waitFor([&] { return mOut.contains(text) || mProcess.state() == QProcess::NotRunning; },
                                 kProcessTimeoutMs)
               && mOut.contains(text);
    }
    // Asks it to shut down (SIGTERM) and waits for its end.
    Outcome terminate()
    {
        mProcess.terminate();
        vesktest::waitFor([&] { return mProcess.state() == QProcess::NotRunning; }, kProcessTimeoutMs);
        Outcome outcome;
        mOut += mProcess.readAllStandardOutput();
        outcome.normalExit = mProcess.state() == QProcess::NotRunning && mProcess.exitStatus() == QProcess::NormalExit;
        outcome.status = mProcess.exitCode();
        outcome.out = mOut;
        outcome.err = mProcess.readAllStandardError();
        return outcome;
    }
    const QByteArray &out() const { return mOut; }

private:
    QProcess mProcess;
    QByteArray mOut;
};

class StartupHostTest : public StartupTest
{
protected:
    std::unique_ptr<Host> startHost(const QStringList &arguments)
    {
        auto host = std::make_unique<Host>([this](QProcess &p) { prepare(p); }, arguments);
        EXPECT_TRUE(host->waitForOutput("host: ready\n")) << host->out().toStdString();
        return host;
    }

    // Sends a QCop message from a process of its own; its exit status.
    int qcopSend(const QString &channel, const QString &message)
    {
        QProcess sender;
        prepare(sender);
        sender.start(QStringLiteral(QCOP_SEND_BIN), {channel, message});
        // This process's event loop keeps running meanwhile (the host does not need it).
        vesktest::waitFor([&] { return sender.state() == QProcess::NotRunning; }, kProcessTimeoutMs);
        EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit);
        return sender.exitCode();
    }

    QByteArray aplog() const { return vesktest::readFile(path(QStringLiteral("aplog"))); }
};

TEST_F(StartupHostTest, TheTurboModeEndsOnceTheEventLoopRuns)
{
    const QByteArray timeoutLine = "QUENTARIUM_TURBO_MODE:  TurboModeTimer::timeout() ~~~~~~~~~~~~\n";
    const QByteArray lastLine = "QUENTARIUM_TURBO_MODE: Quentarium New Priority is";
    const struct
    {
        const char *descriptor;
        const char *failures; // VESK_PM_FAIL
        QList<QByteArray> printed;
        QList<QByteArray> recorded;
    } cases[] = {
        {"3", "",
         {timeoutLine, "QUENTARIUM_TURBO_MODE: Calling turn_TurboMode_OFF\n",
          "QUENTARIUM_TURBO_MODE: back from turn_TurboMode_OFF\n",
          "QUENTARIUM_TURBO_MODE: Quentarium Current Priority is ", lastLine},
         {appStartLine(), "PM_setupDVFS 3 1", "PM_setupHighSpeed 3 0", "PM_app_disconnect 3", appExitLine()}},
        // A failed call is printed and the steps go on.
        {"5", "PM_setupDVFS=-5,PM_setupHighSpeed=-2",
         {timeoutLine, "PM_setupDVFS(PM_APP_DVFS_ENABLE) failed: -5\n",
          "PM_setupHighSpeed PM_APP_HS_FINISHED failed: -2\n",
          "QUENTARIUM_TURBO_MODE: back from turn_TurboMode_OFF\n", lastLine},
         {appStartLine(), "PM_setupDVFS 5 1", "PM_setupHighSpeed 5 0", "PM_app_disconnect 5", appExitLine()}},
        // No connection: no power-manager call, the priority is still reset.
        {"0", "",
         {timeoutLine, "QUENTARIUM_TURBO_MODE: back from turn_TurboMode_OFF\n", lastLine},
         {appStartLine(), appExitLine()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.descriptor);
        QFile::remove(path(QStringLiteral("record")));
        mExtraEnvironment.insert(QStringLiteral("VESK_PM_FAIL"), QString::fromLatin1(c.failures));
        std::unique_ptr<Host> host = startHost({QStringLiteral("doc.xml"), QString::fromLatin1(c.descriptor)});
        ASSERT_TRUE(host->waitForOutput(lastLine)) << host->out().toStdString();
        const Outcome outcome = host->terminate();
        EXPECT_TRUE(outcome.normalExit);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        EXPECT_TRUE(containsInOrder(outcome.out, c.printed)) << outcome.out.toStdString();
        EXPECT_EQ(outcome.out.count(timeoutLine), 1);
        EXPECT_EQ(outcome.out.contains("Calling turn_TurboMode_OFF"), QByteArray(c.descriptor) != "0");
        EXPECT_EQ(linesOf(record()), c.recorded);
    }
}

TEST_F(StartupHostTest, QCopMessagesFromOtherProcessesReachTheRunningPlayer)
{
    mExtraEnvironment.insert(QStringLiteral("VESK_APLOG_FILE"), path(QStringLiteral("aplog")));
    // Started in the background (-b).
    std::unique_ptr<Host> host = startHost({QStringLiteral("-b"), QStringLiteral("doc.xml"), QStringLiteral("0")});
    ASSERT_TRUE(host->waitForOutput("host: frame timer running\n"));
    ASSERT_TRUE(host->waitForOutput("host: in the background\n"));

    // The display goes off: the frame timer stops. A second "LCDOff" changes nothing,
    // "LCDOn" starts it again.
    EXPECT_EQ(qcopSend(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")), 0);
    ASSERT_TRUE(host->waitForOutput("host: frame timer stopped\n")) << host->out().toStdString();
    EXPECT_EQ(qcopSend(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")), 0);
    EXPECT_EQ(qcopSend(QStringLiteral("PYM/System"), QStringLiteral("LCDOn")), 0);
    ASSERT_TRUE(vesktest::waitFor([&] { return host->out().count("frame timer running") == 2; }, kProcessTimeoutMs))
        << host->out().toStdString();
    EXPECT_EQ(host->out().count("frame timer stopped"), 1);
    EXPECT_EQ(qcopSend(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")), 0);
    ASSERT_TRUE(vesktest::waitFor([&] { return host->out().count("frame timer stopped") == 2; }, kProcessTimeoutMs))
        << host->out().toStdString();
    EXPECT_EQ(qcopSend(QStringLiteral("PYM/System"), QStringLiteral("DPL_BKLGT_RESTORED")), 0);
    ASSERT_TRUE(vesktest::waitFor([&] { return host->out().count("frame timer running") == 3; }, kProcessTimeoutMs))
        << host->out().toStdString();

    // The main menu's channel: the player comes to the front and, with another view
    // current, opens the main menu (which is not there, as the player logs).
    EXPECT_EQ(qcopSend(QStringLiteral("XM_MainMenuChannel"), QStringLiteral("SHOWMAINMENU")), 0);
    EXPECT_TRUE(host->waitForOutput("host: in the front\n")) << host->out().toStdString();
    EXPECT_TRUE(vesktest::waitFor([&] { return loggedUnopened(aplog(), "flows/mainmenu/Mainmenu.xml"); },
                                  kProcessTimeoutMs))
        << aplog().toStdString();

    // A signal asks the player to shut down: status 0, the exit handler ran.
    const Outcome outcome = host->terminate();
    EXPECT_TRUE(outcome.normalExit);
    EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out.count("host: frame timer"), 5) << outcome.out.toStdString();
    EXPECT_TRUE(aplog().contains("Signal 15: shutting down")) << aplog().toStdString();
    EXPECT_EQ(linesOf(record()), QList<QByteArray>({appStartLine(), appExitLine()}));

    // Nobody listens any more.
    EXPECT_EQ(qcopSend(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")), 1);
}

// ---- where the peer files live ----

TEST(PeerPathsTest, VeskPeerDirMovesThePeerFiles)
{
    const QByteArray saved = qgetenv("VESK_PEER_DIR");
    const struct
    {
        const char *directory; // null: unset
        const char *xm;
    } cases[] = {
        {nullptr, "/tmp/xm"},
        {"", "/tmp/xm"},
        {"/srv/peer", "/srv/peer/xm"},
        {"/srv/peer/", "/srv/peer/xm"},
        {"/", "/xm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.directory ? c.directory : "(unset)");
        if (c.directory)
            qputenv("VESK_PEER_DIR", c.directory);
        else
            qunsetenv("VESK_PEER_DIR");
        EXPECT_EQ(peerPath(QStringLiteral("xm")), QString::fromLatin1(c.xm));
    }
    if (saved.isNull())
        qunsetenv("VESK_PEER_DIR");
    else
        qputenv("VESK_PEER_DIR", saved);
}

} // namespace
