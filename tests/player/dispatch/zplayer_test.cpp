// Work posted to zPlayer: every event type does its action in the GUI thread under a
// context scope with the event's id, whichever thread posted it; failures inside an
// action stay inside the event handler.
#include "player_test_support.h"

#include "capture.h"

#include "player/dispatch/contexter.h"
#include "player/handlers/handler.h"
#include "player/document/vocabulary.h"
#include "player/handlers/zhandler.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/exception.h"
#include "core/ipc/rawbytes.h"
#include "core/listenernode.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"
#include "ui/core/mainwidget.h"
#include "ui/tags/uitag.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>
#include <vector>

using namespace playertest;

namespace {

class ZPlayerTest : public PlayerTest
{
protected:
    void TearDown() override
    {
        ZPlayer::setReplySender(nullptr);
        PlayerTestPeer::setContextId(mPlayer, 0);
        PlayerTest::TearDown();
    }

    // Posts from a thread of its own and waits until that thread has posted.
    static void postFromAnotherThread(QEvent *event)
    {
        std::thread poster([event] { postToZPlayer(event); });
        poster.join();
    }

    static ZPlayerEvent *disposeEvent(Tag *tag, int contextId)
    {
        auto *event = new ZPlayerEvent(DisposeTagEventType, QString(), contextId);
        event->mData = tag;
        return event;
    }
};

// One reply as the peer link would send it.
struct Reply
{
    QString to;
    QString from;
    variant value;
    int serial;
    int contextId;
};

// A node whose method "probe" records the player's context id and thread when a
// script calls it.
class ContextProbe : public ListenerNode
{
public:
    ContextProbe() : ListenerNode(QStringLiteral("probe")) {}
    variant handle(int, variant *) override
    {
        mContextIds.append(player()->getContextId());
        mInGuiThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
        return VARIANT_TRUE;
    }
    QList<int> mContextIds;
    QList<bool> mInGuiThread;
};

} // namespace

TEST_F(ZPlayerTest, EveryKindOfWorkRunsUnderItsEventsContextInTheGuiThread)
{
    auto *probe = new ContextProbe;
    mPlayer->getDefaultEvents()->setNativeProperty("probe", variant(static_cast<Node *>(probe)));
    eval("defaultEvents.probeEvent = function() { defaultEvents.probe.probe(); };"
         "defaultEvents.exit = function() { return defaultEvents.probe.probe(); };");
    // A repeatable event stays recorded, so a run posted from elsewhere finds it.
    eval("player.postRepeatableEvent('probeEvent')");
    drainEvents();
    ASSERT_EQ(probe->mContextIds.size(), 1);
    PlayerTestPeer::setContextId(mPlayer, 5);

    postFromAnotherThread(
        new ZPlayerEvent(EvalScriptEventType, QStringLiteral("defaultEvents.probe.probe()"), 61));
    postFromAnotherThread(new ZPlayerEvent(PostedEventType, QStringLiteral("probeEvent"), 62));
    postFromAnotherThread(new ZUriPlayerEvent(VeskUri(QStringLiteral("exit:")), false, 63));
    EXPECT_TRUE(vesktest::waitFor([&] { return probe->mContextIds.size() == 4; }));
    EXPECT_EQ(probe->mContextIds.mid(1), (QList<int>{61, 62, 63}));
    EXPECT_EQ(probe->mInGuiThread, (QList<bool>{true, true, true, true}));
    EXPECT_EQ(mPlayer->getContextId(), 5);
    EXPECT_TRUE(mPlayer->isRunning());

    eval("delete defaultEvents.probeEvent; delete defaultEvents.exit;");
    mPlayer->getDefaultEvents()->setNativeProperty("probe", VARIANT_NULL);
}

TEST_F(ZPlayerTest, WorkPostedFromAnotherThreadRunsInTheGuiThreadUnderItsContext)
{
    PlayerTestPeer::setContextId(mPlayer, 5);
    auto report = std::make_shared<ReportingTag::Report>();
    postFromAnotherThread(disposeEvent(new ReportingTag(report), 42));
    EXPECT_FALSE(report->disposed);
    ASSERT_TRUE(vesktest::waitFor([&] { return report->deleted; }));
    EXPECT_TRUE(report->disposed);
    EXPECT_TRUE(report->inGuiThread);
    EXPECT_EQ(report->contextIdWhileDisposed, 42);
    EXPECT_EQ(mPlayer->getContextId(), 5);
}

TEST_F(ZPlayerTest, ContextZeroRunsUnderTheFlowsBatch)
{
    mPlayer->getFlowContext()->setNativeProperty("batch", variant(9));
    PlayerTestPeer::setContextId(mPlayer, 5);
    auto report = std::make_shared<ReportingTag::Report>();
    postToZPlayer(disposeEvent(new ReportingTag(report), 0));
    drainEvents();
    EXPECT_EQ(report->contextIdWhileDisposed, 9);
    EXPECT_EQ(mPlayer->getContextId(), 5);
    PlayerTestPeer::setContextId(mPlayer, 0);
    mPlayer->getFlowContext()->setNativeProperty("batch", VARIANT_NULL);
}

TEST_F(ZPlayerTest, ADisposalWithoutATagDoesNothing)
{
    PlayerTestPeer::setContextId(mPlayer, 5);
    postToZPlayer(disposeEvent(nullptr, 3));
    // The loop goes on to the next disposal, under the context it names.
    auto report = std::make_shared<ReportingTag::Report>();
    postToZPlayer(disposeEvent(new ReportingTag(report), 4));
    drainEvents();
    EXPECT_TRUE(report->disposed);
    EXPECT_EQ(report->contextIdWhileDisposed, 4);
    EXPECT_EQ(mPlayer->getContextId(), 5);
    PlayerTestPeer::setContextId(mPlayer, 0);
}

TEST_F(ZPlayerTest, AScriptPostedFromAnotherThreadRunsOnceTheLoopRuns)
{
    vesktest::CaptureFd out(1);
    postFromAnotherThread(new ZPlayerEvent(EvalScriptEventType, QStringLiteral("println('hi')")));
    EXPECT_FALSE(out.text().contains("hi\n"));
    EXPECT_TRUE(vesktest::waitFor([&] { return out.text().contains("hi\n"); }));
    drainEvents();
    EXPECT_EQ(out.text().count("hi\n"), 1);
}

TEST_F(ZPlayerTest, RequestsAreAnsweredWithTheirSerialAndBatch)
{
    // The reply pipes are only named: the sender below takes the replies.
    const vesktest::ScratchDir scratch;
    const QString replyA = scratch.path() + QStringLiteral("/reply-a"),
                  replyB = scratch.path() + QStringLiteral("/reply-b"),
                  replyC = scratch.path() + QStringLiteral("/reply-c");
    std::vector<Reply> replies;
    ZPlayer::setReplySender([&replies](const QString &to, const QString &from,
                                       const variant &value, int serial, int contextId) {
        replies.push_back({to, from, value, serial, contextId});
    });

    // A script request always answers null, whatever the script gives.
    auto *script = new ZPlayerEvent(EvalScriptEventType, QStringLiteral("40 + 2"), 3);
    script->mReplyChannel = replyA;
    script->mSerial = 17;
    postToZPlayer(script);

    // Native calls answer what the player answers; their arguments go with them.
    auto *known = new ZPlayerEvent(CallNativeEventType, QStringLiteral("pause"), 4);
    known->mReplyChannel = replyB;
    known->mSerial = 18;
    known->mArgc = 2;
    known->mArgs = new variant[2]{variant(1), variant(QStringLiteral("two"))};
    postToZPlayer(known);

    auto *unknown = new ZPlayerEvent(CallNativeEventType, QStringLiteral("nosuchcommand"), 5);
    unknown->mReplyChannel = replyC;
    unknown->mSerial = 19;
    postToZPlayer(unknown);

    // Without a reply channel nothing is sent, and the arguments still go.
    auto *silent = new ZPlayerEvent(CallNativeEventType, QStringLiteral("resume"), 6);
    silent->mArgc = 1;
    silent->mArgs = new variant[1]{variant(QStringLiteral("x"))};
    postToZPlayer(silent);
    postToZPlayer(new ZPlayerEvent(EvalScriptEventType, QStringLiteral("1"), 7));

    drainEvents();
    ASSERT_EQ(replies.size(), 3u);
    const struct
    {
        QString to;
        VariantType type;
        int serial;
        int contextId;
    } expected[] = {
        {replyA, VARIANT_TYPE_NULL, 17, 3},
        {replyB, VARIANT_TYPE_NULL, 18, 4},
        {replyC, VARIANT_TYPE_INVALID, 19, 5},
    };
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].to, expected[i].to);
        EXPECT_EQ(replies[i].value.type(), expected[i].type) << i;
        EXPECT_EQ(replies[i].serial, expected[i].serial);
        EXPECT_EQ(replies[i].contextId, expected[i].contextId);
        EXPECT_EQ(replies[i].from, zPlayer->getInChannel());
    }
    EXPECT_EQ(mPlayer->getContextId(), 0);
}

TEST_F(ZPlayerTest, AFailedReplyStopsTheLinkAndClosesTheTopWindow)
{
    const vesktest::ScratchDir scratch;
    ZPlayer::setReplySender([](const QString &, const QString &, const variant &, int, int) {
        Exception e(__FILE_NAME__, __LINE__);
        e << "pipe gone";
        throw e;
    });
    // A native call and a script request: both answer, and both fail the same way.
    for (const int type : {CallNativeEventType, EvalScriptEventType}) {
        SCOPED_TRACE(type);
        ZPlayer::receiving = true;
        auto *below = new MainWidget;
        auto *top = new MainWidget;
        const int windows = MainWidget::instanceCount();
        auto *request = new ZPlayerEvent(type, type == CallNativeEventType ? QStringLiteral("pause")
                                                                           : QStringLiteral("1 + 1"),
                                         8);
        request->mReplyChannel = scratch.path() + QStringLiteral("/gone");
        if (type == CallNativeEventType) {
            request->mArgc = 1;
            request->mArgs = new variant[1]{variant(3)};
        }

        QByteArray text;
        {
            vesktest::CaptureFd out(1);
            postToZPlayer(request);
            drainEvents();
            text = out.text();
        }
        EXPECT_TRUE(text.contains("comminucation error with xm: pipe gone")) << text.constData();
        EXPECT_FALSE(ZPlayer::receiving);
        EXPECT_EQ(MainWidget::instanceCount(), windows - 1);
        EXPECT_EQ(MainWidget::topInstance(), below);
        EXPECT_EQ(mPlayer->getContextId(), 0);
        Q_UNUSED(top);
        delete below;
    }
}

TEST_F(ZPlayerTest, DecodedArgumentsAreFreedWithTheirRawBytesWhetherTheCallRunsOrNot)
{
    // As the message layer makes them: one entry more than the count, raw bytes
    // after their size. The leak checker sees any buffer left behind.
    const auto decodedArguments = [] {
        char *bytes = rawBytesCreate(3);
        return new variant[3]{variant(3), variant::fromRawBytes(bytes), VARIANT_NULL};
    };
    auto *carriedOut = new ZPlayerEvent(CallNativeEventType, QStringLiteral("pause"), 2);
    carriedOut->mArgc = 2;
    carriedOut->mArgs = decodedArguments();
    postToZPlayer(carriedOut);
    drainEvents();

    ZPlayerEvent neverPosted(CallNativeEventType, QStringLiteral("pause"), 2);
    neverPosted.mArgc = 2;
    neverPosted.mArgs = decodedArguments();
}

TEST_F(ZPlayerTest, ItsOwnNativeMethodsWithoutTheLink)
{
    ASSERT_FALSE(ZPlayer::allowXm);
    variant three[] = {variant(QStringLiteral("busy")), variant(1), variant(2)};
    // Without the link nothing is reported; fewer than three arguments are refused.
    EXPECT_EQ(zPlayer->callNative(QStringLiteral("reportState"), 3, three), VARIANT_FALSE);
    EXPECT_EQ(zPlayer->callNative(QStringLiteral("reportState"), 2, three).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(zPlayer->callNative(QStringLiteral("reportState"), 0, nullptr).type(), VARIANT_TYPE_INVALID);
    EXPECT_FALSE(zPlayer->reportState(QStringLiteral("started"), false, VARIANT_NULL, VARIANT_NULL));
    EXPECT_EQ(zPlayer->callNative(QStringLiteral("other"), 0, nullptr).type(), VARIANT_TYPE_INVALID);
    // "exit" stops the link once.
    ZPlayer::receiving = true;
    EXPECT_EQ(zPlayer->callNative(QStringLiteral("exit"), 0, nullptr).type(), VARIANT_TYPE_NULL);
    EXPECT_FALSE(ZPlayer::receiving);
    EXPECT_EQ(ZPlayer::linkExitStatus(), 0);
}

TEST_F(ZPlayerTest, DeletingTheMainWidgetTakesTheTopWindow)
{
    auto *below = new MainWidget;
    auto *top = new MainWidget;
    const int windows = MainWidget::instanceCount();
    postToZPlayer(new ZPlayerEvent(DeleteMainWidgetEventType, QString(), 2));
    drainEvents();
    EXPECT_EQ(MainWidget::instanceCount(), windows - 1);
    EXPECT_EQ(MainWidget::topInstance(), below);
    Q_UNUSED(top);
    delete below;
}

TEST_F(ZPlayerTest, AnHrefRunsByItsScheme)
{
    eval("defaultEvents.exit = function(id) { println('exit asked by ' + id); return true; };");
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        postToZPlayer(new ZUriPlayerEvent(VeskUri(QStringLiteral("exit:now")), false, 4));
        postToZPlayer(new ZUriPlayerEvent(VeskUri(QStringLiteral("view:flows/x/Next.xml")), true, 4));
        drainEvents();
        text = out.text();
    }
    EXPECT_TRUE(text.contains("exit asked by ")) << text.constData();
    // The scripts answered "exit": the player goes on.
    EXPECT_TRUE(mPlayer->isRunning());
    EXPECT_TRUE(text.contains("Document flows/x/Next.xml doesn't resolve to a valid path."))
        << text.constData();
    eval("delete defaultEvents.exit;");
}

TEST_F(ZPlayerTest, ASkinChangeMakesTheSkinCurrentAndMarksEveryViewDirty)
{
    const QString skinBefore = VeskUri::mCurrentSkinName;
    // An older view in the history, and the current one.
    ViewTag older;
    older.setName(QStringLiteral("view"));
    older.setId(QStringLiteral("older"));
    variant olderContext(new MemNode(QStringLiteral("vc")));
    olderContext.nodeValue()->setNativeProperty("viewId", variant(QStringLiteral("older")));
    olderContext.nodeValue()->setNativeProperty("older", older.getNodeV());
    mPlayer->getViewHistory()->append(olderContext);
    {
        CurrentView current(false);
        auto *view = dynamic_cast<UITag *>(current.view());
        view->clearDirty();
        older.clearDirty();
        postToZPlayer(new ZPlayerEvent(SkinChangeEventType, QStringLiteral("green"), 1));
        drainEvents();
        EXPECT_EQ(VeskUri::mCurrentSkinName, "green");
        EXPECT_TRUE(view->isDirty());
        EXPECT_TRUE(older.isDirty());
    }
    mPlayer->getViewHistory()->remove(olderContext);
    VeskUri::mCurrentSkinName = skinBefore;
}

TEST_F(ZPlayerTest, RewindRunsUnderTheCurrentContextAndAlwaysEnds)
{
    PlayerTestPeer::setContextId(mPlayer, 5);
    // Two contexts in the history; going back cannot shorten it yet.
    variant first(new MemNode(QStringLiteral("vc")));
    variant second(new MemNode(QStringLiteral("vc")));
    mPlayer->getViewHistory()->append(first);
    mPlayer->getViewHistory()->append(second);
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(eval("player.rewind()"), VARIANT_NULL);
        drainEvents();
        text = out.text();
    }
    EXPECT_TRUE(text.contains("did not shorten the history")) << text.constData();
    EXPECT_EQ(mPlayer->getContextId(), 5);
    mPlayer->getViewHistory()->clear();
}

TEST_F(ZPlayerTest, AStatusBarUpdateReachesTheWindowAndIsFreed)
{
    CurrentView current;
    const variant node = eval("var statusNode = new Node();"
                              "statusNode.handle = function(type, value, icon) {"
                              "  println('status ' + type + ' ' + value + ' [' + icon + ']'); };"
                              "statusNode");
    ASSERT_NE(node.nodeValue(), nullptr);
    Node *statusNode = node.nodeValue();
    vesktest::CaptureFd out(1);
    SystemInfoNode::postUIEvent(3, 4, QStringLiteral("battery"), statusNode);
    SystemInfoNode::postUIEvent(5, 6, statusNode);
    const bool handled = vesktest::waitFor([&] { return out.text().contains("status 5 6 []"); });
    const QByteArray text = out.text();
    EXPECT_TRUE(handled) << text.constData();
    EXPECT_TRUE(text.contains("status 3 4 [battery]\n")) << text.constData();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
    eval("statusNode = null;");
}

// A status-bar node whose "handle" fails natively.
class FailingStatusNode : public MemNode
{
public:
    explicit FailingStatusNode(bool standard) : MemNode(QStringLiteral("failing")), mStandard(standard) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        return name == QLatin1String("handle") ? VARIANT_TYPE_METHOD : MemNode::getSupportedTypes(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name != QLatin1String("handle"))
            return MemNode::callNative(name, argc, argv);
        if (mStandard)
            throw std::runtime_error("no status bar");
        Exception e(__FILE_NAME__, __LINE__);
        e << "status bar gone";
        throw e;
    }

private:
    bool mStandard;
};

TEST_F(ZPlayerTest, AStatusBarUpdateThatFailsInTheWindowIsLoggedAndTheLoopGoesOn)
{
    CurrentView current;
    const struct
    {
        bool standard;
        const char *message;
    } cases[] = {
        {false, "MainWidget: event 1201 failed: status bar gone"},
        {true, "MainWidget: event 1201 failed: no status bar"},
    };
    for (const auto &c : cases) {
        variant node(new FailingStatusNode(c.standard));
        auto next = std::make_shared<ReportingTag::Report>();
        QByteArray text;
        {
            vesktest::CaptureFd out(1);
            SystemInfoNode::postUIEvent(1, 2, node.nodeValue());
            postToZPlayer(disposeEvent(new ReportingTag(next), 3));
            drainEvents();
            text = out.text();
        }
        EXPECT_TRUE(text.contains(c.message)) << text.constData();
        EXPECT_EQ(StatusBarEventData::liveCount(), 0);
        EXPECT_TRUE(next->deleted);
    }
}

TEST_F(ZPlayerTest, AStatusBarUpdateWithoutAWindowIsFreed)
{
    const variant node = eval("var lonelyNode = new Node();"
                              "lonelyNode.handle = function() { println('handled'); };"
                              "lonelyNode");
    vesktest::CaptureFd out(1);
    SystemInfoNode::postUIEvent(1, 2, QStringLiteral("icon"), node.nodeValue());
    // The record lives until the posted update is handled.
    EXPECT_EQ(StatusBarEventData::liveCount(), 1);
    drainEvents();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
    EXPECT_FALSE(out.text().contains("handled"));
    // And with a view that has no window.
    CurrentView windowless(false);
    SystemInfoNode::postUIEvent(1, 2, QStringLiteral("icon"), node.nodeValue());
    EXPECT_EQ(StatusBarEventData::liveCount(), 1);
    drainEvents();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
    EXPECT_FALSE(out.text().contains("handled"));
    eval("lonelyNode = null;");
}

TEST_F(ZPlayerTest, ADeferredHandlerRunsInTheWindowAndIsDroppedWithoutOne)
{
    eval("var deferredRuns = 0;");
    {
        CurrentView current;
        current.view()->addChild(evalHandler(EVENT_SHOW, QStringLiteral("deferredRuns++")));
        EXPECT_TRUE(current.view()->executeHandler(EVENT_SHOW, true));
        EXPECT_EQ(eval("deferredRuns"), variant(0));
        drainEvents();
        EXPECT_EQ(eval("deferredRuns"), variant(1));
    }
    {
        CurrentView windowless(false);
        windowless.view()->addChild(evalHandler(EVENT_SHOW, QStringLiteral("deferredRuns++")));
        EXPECT_TRUE(windowless.view()->executeHandler(EVENT_SHOW, true));
        drainEvents();
        EXPECT_EQ(eval("deferredRuns"), variant(1));
    }
}

TEST_F(ZPlayerTest, AHandlerFaceRunsItsHandlerAndNothingWithoutOne)
{
    eval("var faceRuns = 0;");
    Handler *handler = evalHandler(EVENT_SHOW, QStringLiteral("faceRuns++"));
    {
        CurrentView current(false);
        current.view()->addChild(handler);
        ZHandler face(handler);
        face.slotExecute();
        EXPECT_EQ(eval("faceRuns"), variant(1));
    }
    ZHandler orphan(nullptr);
    orphan.slotExecute();
    EXPECT_EQ(eval("faceRuns"), variant(1));
}

TEST_F(ZPlayerTest, AnActionThatThrowsIsLoggedAndTheLoopGoesOn)
{
    const struct
    {
        ReportingTag::Failure failure;
        const char *message;
    } cases[] = {
        {ReportingTag::ThrowException, "ZPlayer: event 1100 failed: disposal refused"},
        {ReportingTag::ThrowStdException, "ZPlayer: event 1100 failed: disposal went wrong"},
    };
    for (const auto &c : cases) {
        PlayerTestPeer::setContextId(mPlayer, 5);
        auto failing = std::make_shared<ReportingTag::Report>();
        auto next = std::make_shared<ReportingTag::Report>();
        QByteArray text;
        {
            vesktest::CaptureFd out(1);
            postToZPlayer(disposeEvent(new ReportingTag(failing, c.failure), 11));
            postToZPlayer(disposeEvent(new ReportingTag(next), 12));
            drainEvents();
            text = out.text();
        }
        EXPECT_TRUE(text.contains(c.message)) << text.constData();
        // The failing tag is still freed; the context is back; the next event ran.
        EXPECT_TRUE(failing->deleted);
        EXPECT_EQ(failing->contextIdWhileDisposed, 11);
        EXPECT_EQ(mPlayer->getContextId(), 5);
        EXPECT_TRUE(next->deleted);
        EXPECT_EQ(next->contextIdWhileDisposed, 12);
    }
}

TEST_F(ZPlayerTest, OtherEventsAreLeftToQObject)
{
    QObject plain;
    for (int type : {999, 1000, 4321}) {
        QEvent other{QEvent::Type(type)};
        EXPECT_EQ(zPlayer->event(&other), plain.event(&other)) << type;
    }
    // A player type without a player event's payload is dropped, not misread.
    QEvent bare{QEvent::Type(EvalScriptEventType)};
    EXPECT_TRUE(zPlayer->event(&bare));
    QEvent bareHref{QEvent::Type(HrefEventType)};
    EXPECT_TRUE(zPlayer->event(&bareHref));
}

TEST_F(ZPlayerTest, AContextScopeRestoresTheOldIdOnEveryPath)
{
    mPlayer->getFlowContext()->setNativeProperty("batch", variant(31));
    PlayerTestPeer::setContextId(mPlayer, 2);
    {
        Contexter scope(mPlayer, 0, "test");
        EXPECT_EQ(scope.id(), 31);
        EXPECT_EQ(mPlayer->getContextId(), 31);
        {
            Contexter inner(mPlayer, 77, "inner");
            EXPECT_EQ(mPlayer->getContextId(), 77);
        }
        EXPECT_EQ(mPlayer->getContextId(), 31);
    }
    EXPECT_EQ(mPlayer->getContextId(), 2);
    try {
        Contexter scope(mPlayer, 9, "throwing");
        throw std::runtime_error("out");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(mPlayer->getContextId(), 2);
    mPlayer->getFlowContext()->setNativeProperty("batch", VARIANT_NULL);
}
