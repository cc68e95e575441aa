// The navigation gate and what runs behind it: the throttle on an injected clock,
// event 0x450 and the href type, native URIs as calls of "uiproxy" that reach the
// data source the group names (and the paths that are refused), the native set-up of
// player.href, and starting programs.
#include "navigation/history_support.h"

#include "capture.h"

#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/veskuri.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace playertest;

namespace {

class HrefGateTest : public HistoryTest
{
protected:
    // How many href requests reached zPlayer while the work ran.
    int postedHrefs(const std::function<void()> &work)
    {
        EventCounter counter(zPlayer);
        printing(work);
        return counter.count(HrefEventType);
    }

    void request(const char *uri) { mPlayer->hrefUri(VeskUri(QLatin1String(uri)), false); }

    // The view context's text for a native parameter property.
    void setNativeTexts(const char *in, const char *out)
    {
        viewContext()->setNativeProperty(VC_NATIVE_CALL_PARAMS,
                                         in ? variant(QLatin1String(in)) : VARIANT_NULL);
        viewContext()->setNativeProperty(VC_NATIVE_RETURN_PARAMS,
                                         out ? variant(QLatin1String(out)) : VARIANT_NULL);
    }
};

} // namespace

TEST_F(HrefGateTest, ARequestWhileAnotherIsPendingIsDroppedForTwoSeconds)
{
    openA({});
    struct Case
    {
        const char *what;
        qint64 start;
        qint64 later;
        int posted;
    };
    const Case cases[] = {
        {"at once", 1000, 1000, 1},
        {"500 ms later", 1000, 1500, 1},
        {"exactly 2000 ms later", 1000, 3000, 1},
        {"2001 ms later", 1000, 3001, 2},
        {"2500 ms later", 1000, 3500, 2},
        // Past what 32 bits of milliseconds hold, and across a 32-bit wrap.
        {"after 50 days up", 4'320'000'000LL, 4'320'000'500LL, 1},
        {"across a 32-bit wrap", 4'294'966'000LL, 4'294'969'000LL, 2},
        // A clock that went back says nothing about the pending request.
        {"a clock that went back", 100'000, 1'000, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlayerTestPeer::clearHrefTime(mPlayer);
        const int posted = postedHrefs([&] {
            mClock.now = c.start;
            request("nav:none");
            mClock.now = c.later;
            request("nav:none");
        });
        EXPECT_EQ(posted, c.posted);
    }
}

TEST_F(HrefGateTest, AViewThatOpensEndsThePendingRequest)
{
    openA({});
    // A request that leads to no view leaves its stamp set.
    EXPECT_EQ(postedHrefs([this] {
                  request("nav:none");
                  request("nav:none");
              }),
              1);
    EXPECT_TRUE(PlayerTestPeer::hrefTimeSet(mPlayer));

    mClock.now += Player::kHrefThrottleMs + 1;
    EXPECT_EQ(postedHrefs([this] { request("local://vesk/flows/h/B.xml"); }), 1);
    EXPECT_EQ(currentViewId(), "B");
    EXPECT_FALSE(PlayerTestPeer::hrefTimeSet(mPlayer));
    // The clock has not moved: the next request goes all the same.
    EXPECT_EQ(postedHrefs([this] { request("nav:back"); }), 1);
    EXPECT_EQ(currentViewId(), "A");
}

TEST_F(HrefGateTest, EveryRequestIsPostedAsEvent0x450AndHoldsKeysByItsKind)
{
    openA({});
    EventCounter counter(zPlayer);
    request("native://demo/echo");
    EXPECT_EQ(mPlayer->getHrefType(), Player::HrefNative);
    EXPECT_TRUE(mPlayer->isHrefLoading());
    EXPECT_EQ(counter.count(HrefEventType), 0);
    drainEvents();
    EXPECT_EQ(counter.count(HrefEventType), 1);
    // The native call was made: keys flow again.
    EXPECT_EQ(mPlayer->getHrefType(), Player::HrefNone);

    mClock.now += Player::kHrefThrottleMs + 1;
    request("nav:none");
    EXPECT_EQ(mPlayer->getHrefType(), Player::HrefDocument);
    drainEvents();
    EXPECT_EQ(counter.count(HrefEventType), 2);
}

TEST_F(HrefGateTest, ARequestRunsByItsScheme)
{
    openA({});
    struct Case
    {
        const char *uri;
        const char *printed;   // a line that the run prints ("" for none)
        const char *viewAfter;
    };
    const Case cases[] = {
        {"local://vesk/flows/h/B.xml", "init B", "B"},
        {"nav:back", "fini B", "A"},
        {"nav:elsewhere", "", "A"},
        {"native://demo/echo", "", "A"},
        {"exit:", "exit asked by ", "A"},
        {"Relative.xml", "Unexpected URI: Relative.xml", "A"},
        {"", "", "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uri);
        const QByteArray out = printing([this, &c] {
            VeskUri uri{QLatin1String(c.uri)};
            mPlayer->executeHref(uri, false, nullptr);
        });
        if (*c.printed) {
            EXPECT_TRUE(out.contains(c.printed)) << out.constData();
        }
        EXPECT_EQ(currentViewId(), QLatin1String(c.viewAfter));
    }
    EXPECT_EQ(RecordingSources::recordedCalls(), QStringList{QStringLiteral("demo.echo()")});
}

TEST_F(HrefGateTest, ANativeUriCallsUiproxyWithTheViewContextsParameters)
{
    openA({});
    struct Case
    {
        const char *uri;
        const char *in;
        const char *out;
        const char *call;
    };
    const Case cases[] = {
        {"native://a/b", "1,2,", "view.r", "a.b(1,2)"},
        {"native://a/b", nullptr, nullptr, "a.b()"},
        {"native://browser/open", "\"http://x/?a=1\",", nullptr, "browser.open(\"http://x/?a=1\")"},
        {"native://_g1/m_2", "", "", "_g1.m_2()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uri);
        RecordingSources::clearRecordedCalls();
        viewContext()->setNativeProperty(QStringLiteral("r"), VARIANT_NULL);
        mPlayer->setCallNative(false);
        setNativeTexts(c.in, c.out);
        mPlayer->processNativeURI(VeskUri(QLatin1String(c.uri)));
        EXPECT_EQ(RecordingSources::recordedCalls(), QStringList{QLatin1String(c.call)});
        if (c.out && *c.out) {
            EXPECT_EQ(text(viewContext(), "r"), QLatin1String(c.call));
        }
        EXPECT_TRUE(mPlayer->getCallNative());
    }
}

TEST_F(HrefGateTest, ANativePathThatIsNotNamesSeparatedBySlashesIsRefused)
{
    openA({});
    eval(QStringLiteral("var injected = 'no';"));
    setNativeTexts("1,", "view.r");
    for (const char *uri : {"native://a/b;injected='yes';x", "native://a/b(injected='yes')//",
                            "native://a.b", "native://a//b", "native://a/../b", "native://a b",
                            "native://1a/b", "native://", "native:a/b", "native:///a",
                            "native://a/b/"}) {
        SCOPED_TRACE(uri);
        RecordingSources::clearRecordedCalls();
        mPlayer->setCallNative(false);
        vesktest::CaptureFd out(1);
        mPlayer->processNativeURI(VeskUri(QLatin1String(uri)));
        EXPECT_TRUE(out.text().contains("Unexpected URI: ")) << out.text().constData();
        EXPECT_TRUE(RecordingSources::recordedCalls().isEmpty());
        EXPECT_FALSE(mPlayer->getCallNative());
    }
    EXPECT_EQ(eval(QStringLiteral("injected")).text(), QStringLiteral("no"));
}

TEST_F(HrefGateTest, ANativeHrefOfADocumentReturnsItsResultThroughItsParameters)
{
    openA({"native"});
    // A's "native" href: a literal and an expression in, the call's value into echoed.
    EXPECT_EQ(RecordingSources::recordedCalls(), QStringList{QStringLiteral("demo.echo(\"1\",2)")});
    EXPECT_EQ(text(viewContext(), "echoed"), QStringLiteral("demo.echo(\"1\",2)"));
    EXPECT_EQ(currentViewId(), "A");
    EXPECT_EQ(historySize(), 1);
}

TEST_F(HrefGateTest, TheNativeSetUpOfHrefPreparesTheCalleeAndTheCallersReturn)
{
    openA({});
    Node *caller = viewContext();
    struct Case
    {
        const char *what;
        const char *arguments;   // after the URI and the start-flow flag
        const char *returnText;  // "<kept>": left as it was
        const char *calleeP;     // the callee's p, "<none>" without a callee
        bool returnContextSet;
    };
    const Case cases[] = {
        {"two arguments prepare nothing native", "", "<kept>", "<none>", false},
        {"a return context alone", ", rc", "view._returnContext.res=view._nextView.n;\n", "<null>",
         true},
        // A statement without a name or a result would be a syntax error that loses
        // the parameters' return values too.
        {"a return context without a result", ", rcBare, p('p', 'v', 'res')",
         "view.res=view._nextView.p;\n", "v", true},
        {"a parameter with a value only", ", null, p('p', 'v', null)", "", "v", false},
        {"a parameter with a result only", ", null, p('p', null, 'res')",
         "view.res=view._nextView.p;\n", "<null>", false},
        {"a parameter with both", ", null, p('p', 'v', 'res')", "view.res=view._nextView.p;\n", "v",
         false},
        // An empty result would make the whole return text a syntax error.
        {"a parameter with neither", ", null, p('p', null, null)", "", "<null>", false},
        {"a parameter for the flow", ", null, p('p', null, 'res', 'flow')",
         "flow.res=view._nextView.p;\n", "<null>", false},
        // Names, contexts and results go into the return text as code: only script
        // names are taken.
        {"a name that is no script name takes nothing back", ", null, p('p=1;x', 'v', 'res')", "",
         "<null>", false},
        {"a context that is no script name takes nothing back",
         ", null, p('p', 'v', 'res', 'flow;ran+=1')", "", "v", false},
        {"a result that is no script name takes nothing back", ", null, p('p', 'v', 'res;ran+=1')",
         "", "v", false},
        {"a return context whose result is no script name receives no value", ", rcHostile", "",
         "<null>", true},
        {"a return context that is not a node ends the set-up", ", 'text', p('p', 'v', 'res')",
         "<kept>", "<null>", true},
        {"a parameter without a name ends the set-up", ", null, p('', 'v', 'res')", "<kept>",
         "<null>", false},
        {"a parameter that is not a node ends the set-up", ", null, 5, p('p', 'v', 'res')",
         "<kept>", "<null>", false},
    };
    eval(QStringLiteral("var rc = new Node(); rc.name = 'n'; rc.result = 'res';"
                        "var rcBare = new Node(); rcBare.name = 'n';"
                        "var rcHostile = new Node(); rcHostile.name = 'n'; rcHostile.result = 'r;ran+=1';"
                        "function p(name, value, result, context) {"
                        "  var made = new Node(); made.name = name;"
                        "  if (value != null) made.value = value;"
                        "  if (result != null) made.result = result;"
                        "  if (context) made.context = context;"
                        "  return made; }"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        caller->setNativeProperty(VC_RETURN_PARAMS, variant(QStringLiteral("kept")));
        caller->setNativeProperty(QStringLiteral("_returnContext"), VARIANT_NULL);
        const int before = historySize();
        eval(QStringLiteral("player.href('nav:none', false%1);").arg(QLatin1String(c.arguments)));

        const QString returnText = text(caller, "_return_params");
        EXPECT_EQ(returnText, QString(c.returnText) == "<kept>" ? QStringLiteral("kept")
                                                                 : QString::fromLatin1(c.returnText));
        EXPECT_EQ(text(caller, "_returnContext") != "<null>", c.returnContextSet);
        Node *callee = caller->getNativeProperty(QStringLiteral("_nextView")).nodeValue();
        if (QString(c.calleeP) == "<none>") {
            EXPECT_EQ(historySize(), before);
        } else {
            // One callee context at the end of the history; an earlier one that no view
            // took has left it.
            ASSERT_NE(callee, nullptr);
            EXPECT_EQ(historySize(), 2);
            EXPECT_EQ(mPlayer->getViewHistory()->getChild(1).nodeValue(), callee);
            EXPECT_EQ(text(callee, "p"), QLatin1String(c.calleeP));
        }
    }
}

namespace {

// Set in the test process: the pid that may run the exit handlers.
pid_t &testProcess()
{
    static pid_t pid = 0;
    return pid;
}

QString &exitMarker()
{
    static QString path;
    return path;
}

// Any other process that runs the exit handlers leaves a mark.
void markForeignExit()
{
    if (::getpid() == testProcess() || exitMarker().isEmpty())
        return;
    if (FILE *mark = std::fopen(exitMarker().toLocal8Bit().constData(), "a")) {
        std::fprintf(mark, "exit handlers ran in %d\n", int(::getpid()));
        std::fclose(mark);
    }
}

} // namespace

TEST(LaunchApplicationTest, TheProgramGetsItselfAndEveryParameterAndIsNoChildOfThePlayer)
{
    vesktest::ScratchDir dir;
    const QString script = dir.write(QStringLiteral("args.sh"),
                                     "#!/bin/sh\n"
                                     "out=\"$1\"\n"
                                     "{ echo \"$PPID\"; echo \"$0\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\"\n"
                                     "mv \"$out.tmp\" \"$out\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString out = dir.path() + QStringLiteral("/args.out");

    // More parameters than a fixed table of 15 would hold, and doubled spaces.
    QStringList parameters;
    for (int i = 1; i <= 20; ++i)
        parameters.append(QStringLiteral("p%1").arg(i));
    Player::launchApplication(script + QLatin1Char(' ') + out + QStringLiteral("  ") +
                              parameters.join(QLatin1Char(' ')));

    ASSERT_TRUE(vesktest::waitFor([&] { return QFileInfo::exists(out); }, 20000));
    QStringList lines =
        QString::fromLocal8Bit(vesktest::readFile(out)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Its parent is the short-lived child (or, once that ended, whoever adopts
    // orphans), never the player.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_NE(lines.takeFirst().toInt(), int(::getpid()));
    EXPECT_EQ(lines, QStringList{script} + QStringList{out} + parameters);
}

TEST(LaunchApplicationTest, TheChildRunsNothingOfThePlayerWhenItEnds)
{
    vesktest::ScratchDir dir;
    testProcess() = ::getpid();
    exitMarker() = dir.path() + QStringLiteral("/foreign-exit");
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(markForeignExit);
    }

    vesktest::CaptureFd captured(1);
    // Output the player has not flushed yet: a child that ran the C library's exit
    // would write it a second time.
    std::printf("pending output");
    Player::launchApplication(QStringLiteral("/bin/true"));
    Player::launchApplication(QStringLiteral(" "));
    const QByteArray out = captured.text();
    EXPECT_EQ(out.count("pending output"), 1) << out.constData();
    // launchApplication has waited for its child: had it run the exit handlers, the
    // mark would be there now.
    EXPECT_FALSE(QFileInfo::exists(exitMarker()));
    exitMarker().clear();
}
