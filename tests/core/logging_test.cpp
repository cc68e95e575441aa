// Logging: the log function and its macros, Loggers, and the log manager with its files.
#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/globalsettings.h"
#include "core/logger.h"
#include "core/logmgr.h"
#include "core/settingsfile.h"

#include "capture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <thread>

using vesktest::CaptureFd;
using vesktest::readFile;
using vesktest::ScratchDir;

namespace {

std::unique_ptr<SettingsFile> settingsFrom(const QByteArray &text)
{
    auto settings = std::make_unique<SettingsFile>();
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    settings->load(buffer, "test.ini");
    return settings;
}

// The date and time of a banner line is QDateTime's default text form.
bool isBannerTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::TextDate).isValid();
}

// A LogMgr sets process-wide switches; each test gets them back as they were, and runs
// in a scratch working directory where the log files land.
class LogMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLevel = LogMgr::mDebugLogLevel;
        mTrace = LogMgr::mTraceMethod;
        mPerf = LogMgr::mPerfOn;
        mMem = LogMgr::mMemOn;
    }
    void TearDown() override
    {
        LogMgr::mDebugLogLevel = mLevel;
        LogMgr::mTraceMethod = mTrace;
        LogMgr::mPerfOn = mPerf;
        LogMgr::mMemOn = mMem;
    }

    ScratchDir mDir;

private:
    int mLevel = 0;
    bool mTrace = false, mPerf = false, mMem = false;
};

using LoggerTest = LogMgrTest;

} // namespace

// ---------------------------------------------------------------- the log function

TEST(AplogPrintf, PrintsLevelsUpToSevenExactlyAsFormatted)
{
    ASSERT_EQ(libaplog_to_module_ptr, nullptr);
    CaptureFd out(1);
    for (int level : {-3, 0, 2, 7, 8, 9, 1000})
        aplogPrintf(level, "L%d|", level);
    EXPECT_EQ(out.text(), QByteArray("L-3|L0|L2|L7|"));
}

TEST(AplogPrintf, GoesToThePlatformLogWhileItIsOpen)
{
    ScratchDir dir;
    const QString path = dir.path() + "/aplog.txt";
    setenv("VESK_APLOG_FILE", path.toLocal8Bit().constData(), 1);
    CaptureFd out(1);
    ASSERT_EQ(_aplog_init_orig("logging_test"), 0);
    aplogPrintf(3, "to the platform log %s\n", "ok");
    _aplog_exit_orig();
    // Closed, a named log file still takes the lines (the process's last ones).
    aplogPrintf(3, "after closing\n");
    unsetenv("VESK_APLOG_FILE");
    aplogPrintf(3, "to standard output\n");

    EXPECT_EQ(readFile(path), QByteArray("to the platform log ok\nafter closing\n"));
    EXPECT_EQ(out.text(), QByteArray("to standard output\n"));
}

TEST(Vlog, PrefixesSourceFileAndLine)
{
    CaptureFd out(1);
    const int line = __LINE__ + 1;
    VLOG(4, "value %d %s\n", 5, "x");
    VLOG(7, "no arguments");
    EXPECT_EQ(out.text().toStdString(),
              "(logging_test.cpp:" + std::to_string(line) + ")[~~~~GRENDAVOS~~~~]value 5 x\n"
              "(logging_test.cpp:" + std::to_string(line + 1) + ")[~~~~GRENDAVOS~~~~]no arguments");
}

TEST(Vlog, DroppedLinesFormatAndEvaluateNothing)
{
    CaptureFd out(1);
    int evaluated = 0;
    auto touch = [&evaluated] { return ++evaluated; };
    volatile int runtimeLevel = 9;
    VLOG(8, "%d\n", touch());
    VLOG(runtimeLevel, "%d\n", touch());
    VLOG_ENTRY("LoggingTest::dropped");
    EXPECT_EQ(out.text(), QByteArray());
    EXPECT_EQ(evaluated, 0);
}

// ---------------------------------------------------------------- Logger

TEST_F(LoggerTest, TracesIndentByDepth)
{
    {
        Logger log("trace.log", false, false);
        log.traceMethodEnter("Outer::run", "outer.cpp", 1);
        log.traceMethodEnter("Inner::run", "inner.cpp", 2);
        log.traceMethodExit("Inner::run", "inner.cpp", 3);
        log.traceMethodExit("Outer::run", "outer.cpp", 4);
        // An exit without an entry is written unindented and the depth stays at 0.
        log.traceMethodExit("Stray::run", "stray.cpp", 5);
        log.traceMethod("Next::run", true, "next.cpp", 6);
        log.setTracing(false);
        log.traceMethodEnter("Silent::run", "silent.cpp", 7);
    }
    EXPECT_EQ(readFile("trace.log").toStdString(),
              "->ENTERING Outer::run [outer.cpp:1]\n"
              "  ->ENTERING Inner::run [inner.cpp:2]\n"
              "  <- EXITING Inner::run [inner.cpp:3]\n"
              "<- EXITING Outer::run [outer.cpp:4]\n"
              "<- EXITING Stray::run [stray.cpp:5]\n"
              "->ENTERING Next::run [next.cpp:6]\n");
}

TEST_F(LoggerTest, ErrorEntries)
{
    {
        Logger log("error.log", false, false);
        log.writeEntry("plain.cpp", 12, "plain message");
        log.writeEntry("plain.cpp", 13, "kept as is: %1 %s %d");
        log.writeSystemErrorEntry("sys.cpp", 20, "open failed", ENOENT);
        log.writeSystemErrorEntry("sys.cpp", 21, "odd failure", 123456);
    }
    EXPECT_EQ(readFile("error.log").toStdString(),
              "plain.cpp:12: plain message\n"
              "plain.cpp:13: kept as is: %1 %s %d\n"
              "sys.cpp:20: open failed: sys.cpp:20: No such file or directory\n"
              "sys.cpp:21: odd failure: sys.cpp:21: Unknown error 123456\n");
}

TEST_F(LoggerTest, BufferedTextReachesTheFileOnlyWhenFlushed)
{
    auto log = std::make_unique<Logger>("perf.log", true, false);
    log->write("first\n");
    EXPECT_EQ(readFile("perf.log"), QByteArray());
    log->flush();
    EXPECT_EQ(readFile("perf.log"), QByteArray("first\n"));
    log->flush(); // nothing new: nothing written twice
    EXPECT_EQ(readFile("perf.log"), QByteArray("first\n"));
    log->write("second\n");
    EXPECT_EQ(readFile("perf.log"), QByteArray("first\n"));
    log.reset(); // whatever is still buffered is written, not lost
    EXPECT_EQ(readFile("perf.log"), QByteArray("first\nsecond\n"));
}

TEST_F(LoggerTest, BufferedLogFlushesItselfWhenTheBufferIsFull)
{
    Logger log("perf.log", true, false);
    const QString chunk(1000, QLatin1Char('x'));
    int written = 0;
    while (written < Logger::kBufferLimit) {
        log.write(chunk);
        written += chunk.size();
    }
    EXPECT_EQ(readFile("perf.log").size(), written);
}

TEST_F(LoggerTest, UnbufferedEntriesAreInTheFileAtOnce)
{
    Logger log("debug.log", false, false);
    log.write("now\n");
    EXPECT_EQ(readFile("debug.log"), QByteArray("now\n"));
    log.flush(); // no buffer: changes nothing
    EXPECT_EQ(readFile("debug.log"), QByteArray("now\n"));
}

// Every line must be one whole entry of one writer, each writer's entries in order.
static void expectWholeEntries(const QByteArray &text, int threads, int perThread)
{
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), threads * perThread + 1); // the last split is the empty tail
    std::vector<int> next(threads, 0);
    const QRegularExpression entry("^writer(\\d)\\.cpp:(\\d+): entry of writer \\1 "
                                   "padded to make interleaving likely \\.{40}$");
    for (int i = 0; i < lines.size() - 1; ++i) {
        const auto match = entry.match(QString::fromLatin1(lines[i]));
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        const int writer = match.captured(1).toInt();
        EXPECT_EQ(match.captured(2).toInt(), next[writer]++);
    }
    for (int count : next)
        EXPECT_EQ(count, perThread);
}

static void writeEntries(Logger &log, int writer, int count)
{
    const QByteArray file = "writer" + QByteArray::number(writer) + ".cpp";
    const QString message = QStringLiteral("entry of writer %1 padded to make interleaving "
                                           "likely %2")
                                .arg(writer)
                                .arg(QString(40, QLatin1Char('.')));
    for (int i = 0; i < count; ++i)
        log.writeEntry(file.constData(), i, message);
}

TEST_F(LoggerTest, TwoThreadsNeverInterleave)
{
    const int perThread = 3000;
    {
        Logger log("shared.log", false, false);
        std::thread first(writeEntries, std::ref(log), 0, perThread);
        std::thread second(writeEntries, std::ref(log), 1, perThread);
        first.join();
        second.join();
    }
    expectWholeEntries(readFile("shared.log"), 2, perThread);
}

TEST_F(LoggerTest, BufferedLogSurvivesWritersAndAFlusherAtOnce)
{
    const int perThread = 3000;
    {
        Logger log("shared.log", true, false);
        std::thread first(writeEntries, std::ref(log), 0, perThread);
        std::thread second(writeEntries, std::ref(log), 1, perThread);
        for (int i = 0; i < 200; ++i)
            log.flush();
        first.join();
        second.join();
    }
    expectWholeEntries(readFile("shared.log"), 2, perThread);
}

// ---------------------------------------------------------------- LogMgr

TEST_F(LogMgrTest, WithoutSettingsAppendsToTheThreeDefaultFiles)
{
    mDir.write("vesk_debug_log", "old debug\n");
    mDir.write("vesk_error_log", "old error\n");
    mDir.write("vesk_perf_log", "old perf\n");
    {
        SettingsFile none;
        LogMgr mgr(none);
        EXPECT_NE(mgr.errorLog(), mgr.debugLog());
        EXPECT_FALSE(mgr.debugLog()->isTracing());
        EXPECT_FALSE(mgr.errorLog()->isTracing());
        EXPECT_TRUE(mgr.perfLog()->isBuffered());
        EXPECT_FALSE(LogMgr::mPerfOn);
        EXPECT_FALSE(LogMgr::mMemOn);

        mgr.debugLog()->write("debug entry\n");
        mgr.logError("a.cpp", 7, "error entry");
        mgr.perfLog()->write("perf entry\n");
    }
    // No banners at level 0; the performance log is written out when the manager goes.
    EXPECT_EQ(readFile("vesk_debug_log"), QByteArray("old debug\ndebug entry\n"));
    EXPECT_EQ(readFile("vesk_error_log"), QByteArray("old error\na.cpp:7: error entry\n"));
    EXPECT_EQ(readFile("vesk_perf_log"), QByteArray("old perf\nperf entry\n"));
}

TEST_F(LogMgrTest, SwitchesComeFromTheDebuggingSection)
{
    auto settings = settingsFrom("[debugging]\nlog_level=3\ntrace_method=2\nperf_on=1\n"
                                 "mem_on=-1\ndebug_log=d.log\nerror_log=e.log\nperf_log=p.log\n");
    LogMgr mgr(*settings);
    EXPECT_EQ(LogMgr::mDebugLogLevel, 3);
    EXPECT_TRUE(LogMgr::mTraceMethod);
    EXPECT_TRUE(LogMgr::mPerfOn);
    EXPECT_TRUE(LogMgr::mMemOn);
    EXPECT_TRUE(mgr.debugLog()->isTracing());
    EXPECT_FALSE(mgr.errorLog()->isTracing());
    EXPECT_EQ(mgr.debugLog()->path(), mDir.path() + "/d.log");
    EXPECT_EQ(mgr.errorLog()->path(), mDir.path() + "/e.log");
    EXPECT_EQ(mgr.perfLog()->path(), mDir.path() + "/p.log");
}

TEST_F(LogMgrTest, BannersWhenTheLevelIsSet)
{
    auto settings = settingsFrom("[debugging]\nlog_level=1\ndebug_log=d.log\nerror_log=e.log\n"
                                 "perf_log=p.log\n");
    const QRegularExpression opened("^\\n--- Log Opened (.+)\\n$");
    const QRegularExpression closed("^\\n--- Log Opened (.+)\\n--- Log Closed (.+)\\n\\n$");
    {
        LogMgr mgr(*settings);
        for (const char *file : {"d.log", "e.log"}) {
            const auto match = opened.match(QString::fromUtf8(readFile(file)));
            ASSERT_TRUE(match.hasMatch()) << file;
            EXPECT_TRUE(isBannerTime(match.captured(1))) << match.captured(1).toStdString();
        }
        // The performance log's banner waits in its buffer for the first flush.
        EXPECT_EQ(readFile("p.log"), QByteArray());
        mgr.perfLog()->flush();
        EXPECT_TRUE(opened.match(QString::fromUtf8(readFile("p.log"))).hasMatch());
    }
    for (const char *file : {"d.log", "e.log"}) {
        const auto match = closed.match(QString::fromUtf8(readFile(file)));
        ASSERT_TRUE(match.hasMatch()) << file;
        EXPECT_TRUE(isBannerTime(match.captured(2)));
    }
    EXPECT_TRUE(opened.match(QString::fromUtf8(readFile("p.log"))).hasMatch());
}

TEST_F(LogMgrTest, SameDebugAndErrorNameShareOneLogger)
{
    auto settings = settingsFrom("[debugging]\nlog_level=1\ntrace_method=1\n"
                                 "debug_log=both.log\nerror_log=both.log\n");
    {
        LogMgr mgr(*settings);
        ASSERT_EQ(mgr.errorLog(), mgr.debugLog());
        EXPECT_TRUE(mgr.errorLog()->isTracing());
        mgr.debugLog()->traceMethodEnter("Shared::run", "shared.cpp", 1);
        mgr.logError("shared.cpp", 2, "into the same file");
        mgr.debugLog()->traceMethodExit("Shared::run", "shared.cpp", 3);
    }
    const QString text = QString::fromUtf8(readFile("both.log"));
    EXPECT_EQ(text.count("--- Log Opened "), 1);
    EXPECT_EQ(text.count("--- Log Closed "), 1);
    EXPECT_TRUE(text.contains("->ENTERING Shared::run [shared.cpp:1]\n"
                              "shared.cpp:2: into the same file\n"
                              "<- EXITING Shared::run [shared.cpp:3]\n"));
}

TEST_F(LogMgrTest, StandardStreamsAreUsedAndLeftOpen)
{
    CaptureFd out(1);
    CaptureFd err(2);
    {
        auto settings = settingsFrom("[debugging]\ndebug_log=stdout\nerror_log=stderr\n"
                                     "perf_log=stdout\n");
        LogMgr mgr(*settings);
        EXPECT_EQ(mgr.debugLog()->path(), QString());
        mgr.debugLog()->write("debug line\n");
        mgr.logError("s.cpp", 4, "error line");
        mgr.perfLog()->write("perf line\n");
        mgr.perfLog()->flush();
    }
    std::fputs("still open\n", stdout);
    std::fputs("still open\n", stderr);
    EXPECT_EQ(out.text(), QByteArray("debug line\nperf line\nstill open\n"));
    EXPECT_EQ(err.text(), QByteArray("s.cpp:4: error line\nstill open\n"));
}

TEST_F(LogMgrTest, UnopenableLogIsReportedOnceAndThenSilent)
{
    CaptureFd err(2);
    {
        auto settings = settingsFrom("[debugging]\nlog_level=1\ntrace_method=1\n"
                                     "debug_log=no/such/dir/debug.log\n"
                                     "error_log=no/such/dir/error.log\n"
                                     "perf_log=no/such/dir/perf.log\n");
        LogMgr mgr(*settings);
        EXPECT_FALSE(mgr.errorLog()->isOpen());
        mgr.logError("lost.cpp", 1, "lost");
        mgr.logSystemError("lost.cpp", 2, "lost too", EIO);
        mgr.debugLog()->traceMethodEnter("Lost::run", "lost.cpp", 3);
        mgr.perfLog()->write("lost perf\n");
        mgr.perfLog()->flush();
    }
    EXPECT_EQ(err.text(), QByteArray("Logger: couldn't open no/such/dir/debug.log"
                                     "Logger: couldn't open no/such/dir/error.log"
                                     "Logger: couldn't open no/such/dir/perf.log"));
    EXPECT_FALSE(QFile::exists("no"));
}

// ---------------------------------------------------------------- the process's own logs
//
// The global settings and the log manager are built once per process and closed at its
// exit, so these tests run a fresh copy of this test program as a child in a scratch
// directory; the child's part is the same test, recognised by an environment variable.

namespace {

const char kChildVariable[] = "VESK_LOGGING_CHILD";

bool isChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

void runChild(const ScratchDir &dir, const char *testName)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(dir.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LogMgrProcess.") + testName});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

} // namespace

TEST(LogMgrProcess, ConfigIniOfTheWorkingDirectoryDrivesTheLogs)
{
    if (isChild()) {
        GlobalSettings *settings = GlobalSettings::getGlobalSettings();
        EXPECT_EQ(GlobalSettings::getGlobalSettings(), settings);
        EXPECT_EQ(settings->getString("preload", "player"), "a;b");
        LogMgr *mgr = LogMgr::getLogMgr();
        EXPECT_EQ(LogMgr::getLogMgr(), mgr);
        EXPECT_EQ(mgr->errorLog(), mgr->debugLog());

        mgr->debugLog()->traceMethodEnter("Child::run", "child.cpp", 1);
        VLOG_ERROR("child error entry");
        errno = EACCES;
        VLOG_SYSERROR(QStringLiteral("child open"));
        Exception failure("child.cpp", 2);
        failure << "child exception " << 3;
        failure.logErrMsg();
        mgr->debugLog()->traceMethodExit("Child::run", "child.cpp", 4);

        mgr->perfLog()->write("flushed on demand\n");
        flushPerfLog();
        EXPECT_TRUE(readFile("perf.log").endsWith("flushed on demand\n"));
        mgr->perfLog()->write("left in the buffer\n");
        return; // the logs are closed by the exit of the process
    }
    ScratchDir dir;
    dir.write("config.ini", "[debugging]\nlog_level=1\ntrace_method=1\ndebug_log=both.log\n"
                            "error_log=both.log\nperf_log=perf.log\n[player]\npreload=a;b\n");
    runChild(dir, "ConfigIniOfTheWorkingDirectoryDrivesTheLogs");

    const QString both = QString::fromUtf8(readFile(dir.path() + "/both.log"));
    const QRegularExpression expected(
        "^\\n--- Log Opened [^\\n]+\\n"
        "->ENTERING Child::run \\[child.cpp:1\\]\\n"
        "logging_test.cpp:(\\d+): child error entry\\n"
        "logging_test.cpp:(\\d+): child open: logging_test.cpp:\\2: Permission denied\\n"
        "EXCEPTION\\[Generic\\]: child.cpp:2: child exception 3\\n"
        "<- EXITING Child::run \\[child.cpp:4\\]\\n"
        "--- Log Closed [^\\n]+\\n\\n$");
    EXPECT_TRUE(expected.match(both).hasMatch()) << both.toStdString();
    // The performance log keeps its buffered text at exit, and has no closing banner.
    const QString perf = QString::fromUtf8(readFile(dir.path() + "/perf.log"));
    EXPECT_TRUE(QRegularExpression("^\\n--- Log Opened [^\\n]+\\n"
                                   "flushed on demand\\nleft in the buffer\\n$")
                    .match(perf)
                    .hasMatch())
        << perf.toStdString();
}

TEST(LogMgrProcess, WithoutConfigIniEverySettingIsEmpty)
{
    if (isChild()) {
        GlobalSettings *settings = GlobalSettings::getGlobalSettings();
        EXPECT_TRUE(settings->getSectionMap().isEmpty());
        EXPECT_EQ(settings->getString("vesk", "docroot"), "");
        EXPECT_EQ(settings->getInt("log_level", "debugging"), 0);
        VLOG_ERROR("bare error entry");
        LogMgr::getLogMgr()->perfLog()->write("bare perf entry\n");
        return;
    }
    ScratchDir dir;
    runChild(dir, "WithoutConfigIniEverySettingIsEmpty");
    EXPECT_EQ(readFile(dir.path() + "/vesk_debug_log"), QByteArray());
    EXPECT_TRUE(readFile(dir.path() + "/vesk_error_log").endsWith(": bare error entry\n"));
    EXPECT_EQ(readFile(dir.path() + "/vesk_perf_log"), QByteArray("bare perf entry\n"));
}
