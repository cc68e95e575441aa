// The script context and facade: evaluation and handles, calls into scripts
// from native code, script files, and the collections that PERIODIC_GC asks for.
#include "core/alarmsignal.h"
#include "core/memnode.h"
#include "core/node.h"
#include "core/viewinfonode.h"
#include "zscript/interruptibleinterpreter.h"
#include "zscript/periodicgc.h"
#include "zscript/scriptinterrupt.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

#include "capture.h"
#include "script_fixture.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <memory>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace scripttest {
namespace {

using ScriptingTest = ScriptTest;
using vesktest::CaptureFd;
using vesktest::ScratchDir;

TEST_F(ScriptingTest, HandlesKeepTheirOwnTextAndAreEvaluatedAgain)
{
    eval(QStringLiteral("var handleCounter = 0"));
    void *handle = nullptr;
    {
        QString text = QStringLiteral("handleCounter += 1");
        QString url = QStringLiteral("local://vesk/counter.js");
        handle = scripting()->loadScript(text, url, 3);
        // The caller's strings change and go away: the handle has its copies.
        text.fill(QLatin1Char('!'));
        url.clear();
    }
    variant result;
    scripting()->evalScript(handle, result);
    EXPECT_EQ(result, variant(1));
    scripting()->evalScript(handle, result);
    EXPECT_EQ(result, variant(2));
    scripting()->unloadScript(handle);
}

TEST_F(ScriptingTest, EvaluationUsesTheGivenLengthNotATerminator)
{
    ZScript *zs = scripting()->getZScript();
    // Neither text ends with a NUL within its length.
    const char digits[] = {'1', '2', '3', '4', '5'};
    variant result;
    void *handle = zs->loadAndEval(context(), digits, 2, result, "digits", 0);
    EXPECT_EQ(result, variant(12));
    zs->unloadScript(context(), handle);

    // A negative length evaluates the whole text; a length beyond it, the text.
    handle = scripting()->loadAndEvalScript(QStringLiteral("20+1;22"), -1, result, QString(), 0);
    EXPECT_EQ(result, variant(22));
    scripting()->unloadScript(handle);
    handle = scripting()->loadAndEvalScript(QStringLiteral("20+1;22"), 4, result, QString(), 0);
    EXPECT_EQ(result, variant(21));
    scripting()->unloadScript(handle);
    handle = scripting()->loadAndEvalScript(QStringLiteral("7"), 100, result, QString(), 0);
    EXPECT_EQ(result, variant(7));
    scripting()->unloadScript(handle);
}

TEST_F(ScriptingTest, RefusedArgumentsWarnAndLeaveTheResult)
{
    ZScript *zs = scripting()->getZScript();
    CaptureFd err(2);
    variant result(41);
    zs->eval(nullptr, nullptr, result);
    zs->eval(context(), nullptr, result);
    EXPECT_EQ(zs->loadAndEval(context(), nullptr, 0, result, "", 0), nullptr);
    EXPECT_EQ(zs->loadAndEval(context(), "1", -1, result, "", 0), nullptr);
    EXPECT_EQ(zs->loadAndEval(nullptr, "1", 1, result, "", 0), nullptr);
    EXPECT_EQ(result, variant(41));
    const QByteArray warnings = err.text();
    EXPECT_EQ(warnings.count("ZScript::eval: No NULL arguments allowed!"), 2) << warnings.constData();
    EXPECT_EQ(warnings.count("ZScript::eval: Invalid argument"), 3) << warnings.constData();
    // Evaluation errors are silent.
    EXPECT_EQ(eval(QStringLiteral("this is not a script")), VARIANT_INVALID);
    EXPECT_EQ(eval(QStringLiteral("return 1")), VARIANT_INVALID);
    EXPECT_FALSE(err.text().contains("Exception"));
}

// A script node with methods defined by scripts, held natively.
class ScriptCallsTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mNode = variant(new MemNode(QStringLiteral("scripted")));
        defineGlobal("scripted", mNode.nodeValue());
        eval(QStringLiteral("scripted.twice = function(a) { return a * 2; };"
                            "scripted.fail = function() { throw new Error('broken on purpose'); };"
                            "scripted.receiver = function() { return this; };"
                            "scripted.count = 3.5;"));
    }
    Node *node() const { return mNode.nodeValue(); }
    variant mNode;
};

TEST_F(ScriptCallsTest, NativeCodeCallsScriptMethodsThroughTheWrapper)
{
    variant argument(21);
    EXPECT_EQ(node()->call(QStringLiteral("twice"), 1, &argument), variant(42));
    EXPECT_EQ(node()->call(QStringLiteral("receiver"), 0, nullptr).nodeValue(), node());
    // A value that is not a function: nothing is called.
    EXPECT_EQ(node()->callScript(QStringLiteral("count"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(node()->callScript(QStringLiteral("missing"), 0, nullptr), VARIANT_INVALID);
    // A native method name goes through its function object.
    variant child(new MemNode(QStringLiteral("child")));
    EXPECT_EQ(node()->callScript(QStringLiteral("append"), 1, &child).nodeValue(), node());
    EXPECT_EQ(node()->getChildCount(), 1);
    // Properties as scripts see them.
    EXPECT_EQ(node()->getProperty(QStringLiteral("count")), variant(3.5));
    node()->setProperty(QStringLiteral("flag"), VARIANT_TRUE);
    EXPECT_EQ(eval(QStringLiteral("scripted.flag")), VARIANT_TRUE);
    node()->setProperty(QStringLiteral("native"), variant(5));
    EXPECT_EQ(node()->getNativeProperty(QStringLiteral("native")), variant(5));

    ZScript *zs = ZScript::bridge();
    EXPECT_EQ(zs->getScriptProperty(nullptr, QStringLiteral("x")), VARIANT_NULL);
    EXPECT_EQ(zs->callScriptMethod(nullptr, QStringLiteral("x"), 0, nullptr), VARIANT_INVALID);
}

TEST_F(ScriptCallsTest, AThrowingMethodIsLoggedAnsweredInvalidAndForgotten)
{
    CaptureFd err(2);
    EXPECT_EQ(node()->call(QStringLiteral("fail"), 0, nullptr), VARIANT_INVALID);
    // The next call does not see the old exception.
    variant argument(4);
    EXPECT_EQ(node()->call(QStringLiteral("twice"), 1, &argument), variant(8));
    EXPECT_EQ(eval(QStringLiteral("scripted.twice(5)")), variant(10));
    const QByteArray log = err.text();
    EXPECT_EQ(log.count("Exception while executing method "), 1) << log.constData();
    EXPECT_TRUE(log.contains("Exception while executing method fail in file ")) << log.constData();
    EXPECT_TRUE(log.contains("\nError message: Error: broken on purpose\n")) << log.constData();
}

// While an interruption is requested, a script that runs on is given up, whether
// evaluated or called from native code, with a script error in the log; short
// scripts still run. Without the request the engine's checks leave a long script
// alone.
TEST_F(ScriptCallsTest, AnInterruptionRequestGivesUpScriptsThatRunOn)
{
    eval(QStringLiteral("scripted.spin = function() { while (true) {} };"));
    CaptureFd err(2);
    ScriptInterrupt::request();
    EXPECT_EQ(eval(QStringLiteral("spun = 0; while (true) { spun++; }")), VARIANT_INVALID);
    EXPECT_EQ(node()->call(QStringLiteral("spin"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(eval(QStringLiteral("spun > 0 ? 3 : 0")), variant(3));
    ScriptInterrupt::withdraw();
    const QByteArray log = err.text();
    EXPECT_EQ(log.count("Script interrupted: an interruption was requested"), 2) << log.constData();
    EXPECT_TRUE(log.contains("; the script of test was given up\n")) << log.constData();
    EXPECT_TRUE(log.contains("; the method spin was given up\n")) << log.constData();

    // Several check periods long, and left to finish.
    EXPECT_EQ(eval(QStringLiteral("start = new Date().getTime();"
                                  "while (new Date().getTime() - start < 4 * %1) {}"
                                  "'finished'").arg(ScriptInterrupt::kCheckPeriodMs)),
              variant(QStringLiteral("finished")));
}

// When the context goes, its wrappers let go of their nodes: nodes that native
// code still holds keep nothing of the script side alive, not even through a
// cycle of native references, and native code sees their native members only.
TEST_F(ScriptTest, DestroyingTheContextLetsGoOfEveryNode)
{
    auto deletions = std::make_shared<int>(0);
    variant kept(new MemNode(QStringLiteral("kept")));
    auto own = std::make_unique<Scripting>();
    {
        // The view-information node is held by its wrapper only; its listener
        // list holds the listener, whose wrapper is therefore protected and
        // holds a function whose scope is the global object, which holds the
        // view-information node's wrapper.
        variant info(new ViewInfoNode);
        variant listener(new CountingMemNode(deletions));
        ZScript *zs = own->getZScript();
        zs->defineGlobalProperty(own->getContext(), "info", info.nodeValue());
        zs->defineGlobalProperty(own->getContext(), "listener", listener.nodeValue());
        zs->defineGlobalProperty(own->getContext(), "kept", kept.nodeValue());
        variant result;
        own->unloadScript(own->loadAndEvalScript(
            QStringLiteral("listener.handle = function() {}; info.addListener(listener);"
                           "listener = null; kept.f = function() { return 1; }; kept.f()"),
            -1, result, QString(), 0));
        EXPECT_EQ(result, variant(1));
    }
    clearStackBelowCaller();
    own->destroyContext();
    own->destroyContext(); // once only
    EXPECT_EQ(*deletions, 1);

    Node *node = kept.nodeValue();
    EXPECT_EQ(node->getPrivate(), nullptr);
    EXPECT_EQ(node->getRefCount(), 1);
    EXPECT_EQ(node->call(QStringLiteral("f"), 0, nullptr), VARIANT_INVALID);
    EXPECT_EQ(node->getProperty(QStringLiteral("f")), VARIANT_NULL);
    node->setProperty(QStringLiteral("g"), variant(1));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("g")), variant(1));
}

// The last holder of the player is a script object: the player's destructor,
// which ends the scripts, then runs inside their ending.
TEST_F(ScriptTest, ANodeReleasedWhileTheContextGoesMayAskForThatAgain)
{
    class EndsScriptsWhenDeleted : public MemNode
    {
    public:
        explicit EndsScriptsWhenDeleted(Scripting *scripting)
            : MemNode(QStringLiteral("ender")), mScripting(scripting)
        {
        }
        ~EndsScriptsWhenDeleted() override { mScripting->destroyContext(); }
        Scripting *mScripting;
    };
    auto own = std::make_unique<Scripting>();
    own->getZScript()->defineGlobalProperty(own->getContext(), "ender",
                                            new EndsScriptsWhenDeleted(own.get()));
    own->destroyContext();
    EXPECT_EQ(own->getContext(), nullptr);
}

// ---------------------------------------------------------------- script files

// Each test has a facade of its own: the record of loaded files lasts as long
// as its facade, and the inode numbers of one test's deleted files come back
// in the next.
class ScriptFileTest : public ScriptTest
{
protected:
    Scripting *files() { return &mFiles; }
    variant evalHere(const QString &text)
    {
        variant result = VARIANT_INVALID;
        mFiles.unloadScript(mFiles.loadAndEvalScript(text, -1, result, QString(), 0));
        return result;
    }

    ScratchDir mDir;
    Scripting mFiles;
};

TEST_F(ScriptFileTest, AFileIsEvaluatedOncePerProcessWhateverThePath)
{
    const QString path = mDir.write(QStringLiteral("once.js"),
                                    "fileRuns = (typeof fileRuns == 'number' ? fileRuns : 0) + 1;");
    ASSERT_TRUE(QFile::link(path, mDir.path() + QStringLiteral("/symlink.js")));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(mDir.path() + QStringLiteral("/hardlink.js")).constData()),
              0);
    CaptureFd err(2);
    unsigned long inode = 1;
    void *handle = files()->loadScriptFile(path, &inode);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(inode, 0u);
    files()->unloadScript(handle);
    for (const char *again : {"once.js", "symlink.js", "hardlink.js"}) {
        SCOPED_TRACE(again);
        inode = 1;
        EXPECT_EQ(files()->loadScriptFile(mDir.path() + QLatin1Char('/') + QLatin1String(again), &inode),
                  nullptr);
        EXPECT_EQ(inode, 0u);
        EXPECT_FALSE(files()->addScriptFile(QLatin1String(again)));
    }
    EXPECT_EQ(evalHere(QStringLiteral("fileRuns")), variant(1));
    EXPECT_TRUE(err.text().isEmpty()) << err.text().constData();

    // A new file is a new file, even with the same text.
    EXPECT_TRUE(files()->addScriptFile(mDir.write(QStringLiteral("copy.js"), vesktest::readFile(path))));
    EXPECT_EQ(evalHere(QStringLiteral("fileRuns")), variant(2));
}

TEST_F(ScriptFileTest, TheTextIsLatin1UpToTheFirstNulByte)
{
    const char bytes[] = "latinText = '\xc3\xa9';\0 latinText = 'after';";
    ASSERT_TRUE(files()->addScriptFile(
        mDir.write(QStringLiteral("bytes.js"), QByteArray(bytes, sizeof bytes - 1))));
    EXPECT_EQ(evalHere(QStringLiteral("latinText")), variant(QString::fromLatin1("\xc3\xa9")));

    // A page-sized file without any NUL: the text ends with the mapping.
    QByteArray page(4096, ' ');
    const QByteArray script("pageText = 'whole page';");
    page.replace(page.size() - script.size(), script.size(), script);
    ASSERT_TRUE(files()->addScriptFile(mDir.write(QStringLiteral("page.js"), page)));
    EXPECT_EQ(evalHere(QStringLiteral("pageText")), variant(QStringLiteral("whole page")));

    // A script that fails still counts as loaded.
    const QString broken = mDir.write(QStringLiteral("broken.js"), "this is not a script");
    EXPECT_TRUE(files()->addScriptFile(broken));
    EXPECT_FALSE(files()->addScriptFile(broken));
}

TEST_F(ScriptFileTest, FilesThatCannotBeReadAreLogged)
{
    struct Row
    {
        QString path;
        QByteArray message;
    };
    const auto line = [](const char *message, const QString &path) {
        return QByteArray(message) + QFile::encodeName(path) + ": ";
    };
    const QString missing = mDir.path() + QStringLiteral("/missing.js");
    const QString empty = mDir.write(QStringLiteral("empty.js"), QByteArray());
    const Row rows[] = {
        {missing, line("Couldn't open ", missing)},
        {empty, line("Couldn't read ", empty)},
        // Outside files are read by one rule (outsidefile.h): no folder, FIFO or device.
        {mDir.path(), "cannot read \"" + QFile::encodeName(mDir.path()) + "\": not a regular file (a folder)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(qPrintable(row.path));
        CaptureFd out(1);
        CaptureFd err(2);
        unsigned long inode = 1;
        EXPECT_EQ(files()->loadScriptFile(row.path, &inode), nullptr);
        EXPECT_EQ(inode, 0u);
        const QByteArray log = out.text() + err.text();
        EXPECT_TRUE(log.contains(row.message)) << log.constData();
    }
}

TEST(LoadedScriptFiles, FilesAreKnownByDeviceAndInode)
{
    LoadedScriptFiles files;
    files.add(1, 42);
    EXPECT_TRUE(files.contains(1, 42));
    EXPECT_FALSE(files.contains(2, 42));
    EXPECT_FALSE(files.contains(1, 43));
}

// ---------------------------------------------------------------- PERIODIC_GC

TEST(PeriodicGCSetting, ParsesTheVariable)
{
    struct Row
    {
        const char *value;
        bool whenUnloading;
        int period;
    };
    const Row rows[] = {
        {nullptr, false, 0},
        {"whenUnloading", true, 0},
        {"WhenUnloading", false, 0},
        {"whenunloading", false, 0},
        {"250", false, 250},
        {"250ms", false, 250},
        {" +30", false, 30},
        {"0", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"-5", false, 0},
        {"2147483647", false, INT_MAX},
        {"2147483648", false, INT_MAX},
        {"99999999999999999999999", false, INT_MAX},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(unset)");
        const PeriodicGC::Setting setting = PeriodicGC::parse(row.value);
        EXPECT_EQ(setting.whenUnloading, row.whenUnloading);
        EXPECT_EQ(setting.period, row.period);
    }
}

// PERIODIC_GC is read when a context is made; each test makes its own.
class PeriodicGCTest : public ScriptTest
{
protected:
    void TearDown() override
    {
        ::unsetenv("PERIODIC_GC");
        ScriptTest::TearDown();
    }
    // A node held only by a wrapper that no script value reaches.
    static void dropWrapperOf(Scripting *own, Node *node)
    {
        own->getZScript()->defineGlobalProperty(own->getContext(), "dropped", node);
        variant result;
        own->unloadScript(own->loadAndEvalScript(QStringLiteral("dropped = null"), -1, result,
                                                 QString(), 0));
    }
};

TEST_F(PeriodicGCTest, WhenUnloadingCollectsAfterEachUnloadedScript)
{
    ::setenv("PERIODIC_GC", "whenUnloading", 1);
    CaptureFd out(1);
    auto own = std::make_unique<Scripting>();
    EXPECT_TRUE(out.text().contains("Garbage collection after unloading scripts enabled.\n"));
    auto deletions = std::make_shared<int>(0);
    bool collected = false;
    for (int attempt = 0; attempt < 20 && !collected; ++attempt) {
        dropWrapperOf(own.get(), new CountingMemNode(deletions));
        collected = *deletions > 0; // the unload that dropped it collected
    }
    EXPECT_TRUE(collected);
}

TEST_F(PeriodicGCTest, APeriodCollectsOnTheTimerUntilTheContextGoes)
{
    ::setenv("PERIODIC_GC", "20", 1);
    CaptureFd out(1);
    auto own = std::make_unique<Scripting>();
    EXPECT_TRUE(out.text().contains("Periodic garbage collection at 20 milliseconds\n"));
    auto deletions = std::make_shared<int>(0);
    dropWrapperOf(own.get(), new CountingMemNode(deletions));
    EXPECT_TRUE(vesktest::waitFor([&] { return out.text().count("Periodic garbage collection done.\n") >= 2; }));
    own.reset();
    EXPECT_TRUE(out.text().contains("Periodic garbage collection stopped\n"));
    EXPECT_EQ(*deletions, 1); // at the latest when the context went
}

TEST_F(PeriodicGCTest, NoPeriodNoCollector)
{
    for (const char *value : {"0", "none", "WHENUNLOADING"}) {
        SCOPED_TRACE(value);
        ::setenv("PERIODIC_GC", value, 1);
        CaptureFd out(1);
        auto own = std::make_unique<Scripting>();
        own.reset();
        EXPECT_TRUE(out.text().isEmpty()) << out.text().constData();
    }
}

} // namespace
} // namespace scripttest

namespace {

bool alarmBlockedInANewThread()
{
    bool blocked = false;
    std::thread thread([&blocked] { blocked = alarmSignalBlockedInThisThread(); });
    thread.join();
    return blocked;
}

} // namespace

// An entry takes the alarm without asking the kernel whether its thread blocks it:
// the thread's own calls that block and take it are remembered. A new thread asks
// once, at its first entry, since it inherits the block of the thread that started
// it.
TEST(ScriptAlarm, AnEntryTakesTheAlarmWithoutAskingTheKernelForTheThreadsBlock)
{
    KJS::Interpreter *interpreter = new InterruptibleInterpreter;
    interpreter->ref();
    blockAlarmSignalInThisThread();
    const unsigned long before = alarmSignalMaskQueries();
    for (int i = 0; i < 3; ++i)
        InterruptCheck check(interpreter);
    EXPECT_EQ(alarmSignalMaskQueries() - before, 0u);

    unsigned long askedInNewThread = 0;
    bool takenInside = false;
    bool blockedAfter = false;
    std::thread thread([&] {
        const unsigned long asked = alarmSignalMaskQueries();
        for (int i = 0; i < 3; ++i)
            InterruptCheck check(interpreter);
        askedInNewThread = alarmSignalMaskQueries() - asked;
        {
            InterruptCheck check(interpreter);
            takenInside = !alarmSignalBlockedInThisThread();
        }
        blockedAfter = alarmSignalBlockedInThisThread();
    });
    thread.join();
    EXPECT_EQ(askedInNewThread, 1u);
    EXPECT_TRUE(takenInside);
    EXPECT_TRUE(blockedAfter);
    unblockAlarmSignalInThisThread();
    interpreter->deref();
}

// A late alarm must not end the process: its handling is set once, by the first
// interpreter, and not looked at again for every interpreter made (each skin's
// document makes one).
TEST(ScriptAlarm, ALateAlarmIsIgnoredFromTheFirstInterpreterOn)
{
    KJS::Interpreter *first = new InterruptibleInterpreter;
    first->ref();
    const unsigned long setups = InterruptibleInterpreter::lateAlarmSetups();
    KJS::Interpreter *second = new InterruptibleInterpreter;
    second->ref();
    EXPECT_EQ(InterruptibleInterpreter::lateAlarmSetups() - setups, 0u);
    struct sigaction current;
    ASSERT_EQ(::sigaction(SIGALRM, nullptr, &current), 0);
    EXPECT_NE(current.sa_handler, SIG_DFL);
    second->deref();
    first->deref();
}

// The player's GUI thread blocks the interpreter's alarm signal and takes it only
// while a script runs under the runaway check: a thread started from it at any
// other time inherits the block and never takes the alarm, whose handler expects the
// thread running the script. A thread that never blocked it is left as it was.
TEST(ScriptAlarm, TheThreadRunningAScriptTakesTheAlarmOnlyWhileItRuns)
{
    KJS::Interpreter *interpreter = new InterruptibleInterpreter;
    interpreter->ref();
    blockAlarmSignalInThisThread();
    EXPECT_TRUE(alarmBlockedInANewThread());
    {
        InterruptCheck check(interpreter);
        EXPECT_FALSE(alarmSignalBlockedInThisThread()) << "taken while the check runs";
        {
            InterruptCheck nested(interpreter);
        }
        EXPECT_FALSE(alarmSignalBlockedInThisThread()) << "a nested check ends inside the outer one";
    }
    EXPECT_TRUE(alarmSignalBlockedInThisThread());
    EXPECT_TRUE(alarmBlockedInANewThread());
    {
        InterruptCheck other(nullptr);
        EXPECT_TRUE(alarmSignalBlockedInThisThread()) << "no interpreter of ours: no check, no alarm";
    }
    unblockAlarmSignalInThisThread();
    {
        InterruptCheck check(interpreter);
    }
    EXPECT_FALSE(alarmSignalBlockedInThisThread());
    interpreter->deref();
}
