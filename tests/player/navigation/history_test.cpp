// Leaving views: back within a flow and across flows with the return values, ending a
// flow (to an older flow, and the only one), rewinding, the return context of a
// native href, back after a native href that opened no view, a "returned" handler
// that navigates, the ageing of posted events, deferred handlers of views that are
// gone, and stopping the player.
#include "navigation/history_support.h"

#include "capture.h"

#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"

#include "core/listenernode.h"

#include <cstdio>
#include <cstdlib>

using namespace playertest;

namespace {

// Counts the lines of the output that are exactly the line.
int countLines(const QByteArray &output, const char *line)
{
    return output.split('\n').count(QByteArray(line));
}

} // namespace

TEST_F(HistoryTest, BackWithinAFlowRunsFiniThenTheReturnValuesThenReturnedAndShow)
{
    const QByteArray out = openA({"toB", "back"});
    EXPECT_TRUE(inOrder(out, {"init A\n", "show A\n", "init B x=from A\n", "show B\n",
                              "fini B\n", "returned A r=from B ", "show A\n"}))
        << out.constData();
    EXPECT_EQ(countLines(out, "fini A"), 0);

    EXPECT_EQ(currentViewId(), "A");
    ASSERT_EQ(historySize(), 1);
    EXPECT_EQ(viewContext(), mPlayer->getViewHistory()->getChild(0).nodeValue());
    EXPECT_EQ(text(viewContext(), "_nextView"), "<null>");
    EXPECT_EQ(text(viewContext(), "r"), "from B");
    // B is gone with its window's next view.
    EXPECT_EQ(liveProbes(), 1);
}

TEST_F(HistoryTest, EndingASecondFlowReturnsItsValuesToTheViewThatStartedIt)
{
    const Node *firstFlow = mPlayer->getFlowContext();
    const QByteArray out = openA({"toQ1", "toQ2", "endflow"});
    EXPECT_TRUE(inOrder(out, {"show A\n", "init Q1 topic=colour\n", "show Q1\n",
                              "init Q2 topic=colour\n", "show Q2\n", "fini Q2\n",
                              "returned A r=undefined answer=blue picked=blue\n", "show A\n"}))
        << out.constData();
    // Only the view that was current ends with its "fini" handlers.
    EXPECT_EQ(countLines(out, "fini Q1"), 0);
    EXPECT_EQ(countLines(out, "returned Q1 topic=blue"), 0);

    EXPECT_EQ(currentViewId(), "A");
    EXPECT_EQ(historySize(), 1);
    ASSERT_EQ(flowCount(), 1);
    EXPECT_EQ(mPlayer->getFlowContext(), firstFlow);
    EXPECT_EQ(text(mPlayer->getFlowContext(), "flowName"), flowUri("h/A.xml"));
    EXPECT_EQ(mPlayer->getNativeProperty("flowName").text(), flowUri("h/A.xml"));
    // The ended flow is let go once its values have been read.
    EXPECT_EQ(text(mPlayer->getFlowContext(), "_nextView"), "<null>");
    EXPECT_EQ(text(viewContext(), "_nextView"), "<null>");
    // Q2 and Q1 (which lay between) are both gone.
    EXPECT_EQ(liveProbes(), 1);
}

TEST_F(HistoryTest, BackAcrossAFlowBoundaryReadsTheEndedFlowThenLetsItGo)
{
    const QByteArray out = openA({"toQ1", "back"});
    EXPECT_TRUE(inOrder(out, {"show Q1\n", "fini Q1\n",
                              "returned A r=undefined answer=colour picked=back from q\n",
                              "show A\n"}))
        << out.constData();
    EXPECT_EQ(flowCount(), 1);
    EXPECT_EQ(text(mPlayer->getFlowContext(), "_nextView"), "<null>");
    EXPECT_EQ(text(viewContext(), "_nextView"), "<null>");
    EXPECT_EQ(liveProbes(), 1);
}

TEST_F(HistoryTest, EndingTheOnlyFlowDropsEveryViewButTheFirstAndAsksToExit)
{
    openA({"toB"});
    ASSERT_EQ(currentViewId(), "B");
    const QByteArray out =
        printing([] { eval(QStringLiteral("player.href('nav:endflow', false)")); });
    EXPECT_TRUE(inOrder(out, {"fini B\n", "exit asked by "})) << out.constData();
    // The first view is not shown again; its context is the one left.
    EXPECT_EQ(countLines(out, "show A"), 0);
    EXPECT_EQ(countLines(out, "returned A"), 0);
    EXPECT_EQ(historySize(), 1);
    EXPECT_EQ(text(viewContext(), "viewId"), "A");
    // The "exit" method answered, so the player runs on.
    EXPECT_TRUE(mPlayer->isRunning());

    // With -X ("noexit") the scripts are not even asked.
    ZPlayer::noExit = true;
    const QByteArray quiet = printing([this] { mPlayer->endFlow(); });
    EXPECT_FALSE(quiet.contains("exit asked")) << quiet.constData();
}

TEST_F(HistoryTest, RewindGoesBackStepByStepToTheFirstView)
{
    openA({"toQ1", "toQ2"});
    ASSERT_EQ(historySize(), 3);
    const QByteArray out = printing([] { eval(QStringLiteral("player.rewind()")); });
    EXPECT_TRUE(inOrder(out, {"fini Q2\n", "returned Q1 topic=colour\n", "show Q1\n",
                              "fini Q1\n", "returned A ", "show A\n"}))
        << out.constData();
    EXPECT_EQ(historySize(), 1);
    EXPECT_EQ(currentViewId(), "A");

    // With one view context left there is nothing to rewind, not even with a context
    // that a native href left behind (rewinding must not end the flow).
    const QByteArray again = printing([] { eval(QStringLiteral("player.rewind()")); });
    EXPECT_TRUE(again.isEmpty()) << again.constData();
    printing([] { eval(QStringLiteral("player.href('native://demo/echo', false, null)")); });
    ASSERT_EQ(historySize(), 2);
    const QByteArray leftOver = printing([] { eval(QStringLiteral("player.rewind()")); });
    EXPECT_FALSE(leftOver.contains("exit asked")) << leftOver.constData();
    EXPECT_EQ(historySize(), 1);
    EXPECT_EQ(currentViewId(), "A");
}

TEST_F(HistoryTest, AReturnContextWithAnExitHandlerTakesOverTheReturn)
{
    openA({});
    // Without the method the view returns as usual; the return context is forgotten.
    const QByteArray plain = printing([] {
        eval(QStringLiteral("var plain = new Node(); plain.name = 'x'; plain.result = 'picked';"
                            "Scenario.steps = ['back'];"
                            "player.href('local://vesk/flows/h/B.xml', false, plain);"));
    });
    EXPECT_TRUE(inOrder(plain, {"init B x=undefined\n", "fini B\n", "returned A ", "show A\n"}))
        << plain.constData();
    EXPECT_EQ(eval(QStringLiteral("plain.picked")).text(), QStringLiteral("from B"));
    EXPECT_EQ(text(viewContext(), "_returnContext"), "<null>");

    // With it, the handler gets the return context with the results, and may navigate
    // at once.
    const QByteArray out = printing([] {
        eval(QStringLiteral(
            "var rc = new Node(); rc.name = 'x'; rc.result = 'picked';"
            "rc._exitHandler = function(context) {"
            "  println('exit handler picked=' + context.picked);"
            "  player.href('local://vesk/flows/q/Q1.xml', true);"
            "};"
            "var seed = new Node(); seed.name = 'x'; seed.value = 'seed';"
            "Scenario.steps = ['back'];"
            "player.href('local://vesk/flows/h/B.xml', false, rc, seed);"));
    });
    EXPECT_TRUE(inOrder(out, {"init B x=seed\n", "show B\n", "fini B\n",
                              "exit handler picked=from B\n", "init Q1 "}))
        << out.constData();
    // The view returned to was made current, but neither told nor shown.
    EXPECT_FALSE(out.contains("returned A")) << out.constData();
    EXPECT_EQ(countLines(out, "show A"), 0);
    EXPECT_EQ(currentViewId(), "Q1");
    ASSERT_EQ(historySize(), 2);
    Node *a = mPlayer->getViewHistory()->getChild(0).nodeValue();
    EXPECT_EQ(text(a, "viewId"), "A");
    EXPECT_EQ(text(a, "_returnContext"), "<null>");
}

TEST_F(HistoryTest, AHandlerThatBringsThePlayerToTheFrontShowsTheViewReturnedTo)
{
    openA({});
    const QByteArray out = printing([] {
        eval(QStringLiteral(
            "var front = new Node(); front.name = 'x'; front.result = 'picked';"
            "front._exitHandler = function(context) {"
            "  println('exit handler'); player.foreground(); };"
            "Scenario.steps = ['back'];"
            "player.href('local://vesk/flows/h/B.xml', false, front);"));
    });
    EXPECT_TRUE(inOrder(out, {"show B\n", "fini B\n", "exit handler\n", "show A\n"}))
        << out.constData();
    EXPECT_EQ(countLines(out, "show B"), 1) << out.constData();
    EXPECT_EQ(currentViewId(), "A");
    ASSERT_NE(MainWidget::topInstance(), nullptr);
    EXPECT_EQ(MainWidget::topInstance()->getView(), mPlayer->getView());
    EXPECT_EQ(liveProbes(), 1);
}

TEST_F(HistoryTest, BackAfterANativeHrefThatOpenedNoViewLeavesTheCurrentView)
{
    openA({"toB"});
    ASSERT_EQ(currentViewId(), "B");
    const QByteArray native =
        printing([] { eval(QStringLiteral("player.href('native://demo/echo', false, null)")); });
    EXPECT_EQ(RecordingSources::recordedCalls(), QStringList{QStringLiteral("demo.echo()")});
    // The native request left its stamp: the next one waits for the throttle.
    mClock.now += Player::kHrefThrottleMs + 1;

    const QByteArray out = printing([] { eval(QStringLiteral("player.href('nav:back', false)")); });
    EXPECT_TRUE(inOrder(out, {"fini B\n", "returned A r=from A ", "show A\n"})) << out.constData();
    EXPECT_FALSE(out.contains("failed")) << out.constData();
    EXPECT_EQ(currentViewId(), "A");
    EXPECT_EQ(historySize(), 1);
    EXPECT_EQ(text(viewContext(), "viewId"), "A");
}

TEST_F(HistoryTest, AReturnedHandlerThatAsksForAViewMakesTheTargetCurrentWithoutShowingIt)
{
    eval(QStringLiteral("Scenario.onReturn = 'local://vesk/flows/h/B.xml';"));
    const QByteArray out = openA({"toB", "back"});
    EXPECT_TRUE(inOrder(out, {"show A\n", "show B\n", "fini B\n", "returned A ", "init B x=",
                              "show B\n"}))
        << out.constData();
    EXPECT_EQ(countLines(out, "show A"), 1) << out.constData();
    EXPECT_EQ(currentViewId(), "B");
    EXPECT_EQ(historySize(), 2);
    // The first B went when the second one was shown.
    EXPECT_EQ(liveProbes(), 2);
}

TEST_F(HistoryTest, GoingBackAgesThePostedEvents)
{
    openA({"toQ1", "toQ2"});
    ASSERT_EQ(historySize(), 3);
    eval(QStringLiteral("player.postRepeatableEvent('spent'); player.postRepeatableEvent('again');"
                        "player.postEvent('once');"));
    PlayerTestPeer::setPostedEventDepth(mPlayer, QStringLiteral("spent"), 0);
    mPlayer->back();
    EXPECT_EQ(PlayerTestPeer::postedEventDepth(mPlayer, QStringLiteral("spent")), -1);
    EXPECT_EQ(PlayerTestPeer::postedEventDepth(mPlayer, QStringLiteral("again")), 2);
    EXPECT_EQ(PlayerTestPeer::postedEventDepth(mPlayer, QStringLiteral("once")), 2);
}

TEST_F(HistoryTest, ARepeatableEventComesBackWithEachViewThatBackReturnsTo)
{
    // Both flows, "h" of A and "q" of Q1 and Q2, answer the event.
    const QString again =
        QStringLiteral("flow.again = function(n) { println('again ' + n + ' in ' + view.viewId); };");
    openA({});
    eval(again + "defaultEvents.again = function(n) { println('again ' + n + ' by default'); };");
    setSteps({"toQ1", "toQ2"});
    printing([this] { mPlayer->show(nullptr, false); });
    ASSERT_EQ(historySize(), 3);
    eval(again);
    const QByteArray posted =
        printing([] { eval(QStringLiteral("player.postRepeatableEvent('again', 7)")); });
    EXPECT_EQ(posted.count("again 7 in Q2\n"), 1) << posted.constData();

    // Each return delivers it again, on the view's context or else its flow's, before
    // the view's "show" handler; never to the default events.
    const QByteArray toQ1 = printing([this] { mPlayer->back(); });
    EXPECT_TRUE(inOrder(toQ1, {"fini Q2\n", "again 7 in Q1\n", "show Q1\n"})) << toQ1.constData();
    const QByteArray toA = printing([this] { mPlayer->back(); });
    EXPECT_TRUE(inOrder(toA, {"fini Q1\n", "again 7 in A\n", "show A\n"})) << toA.constData();
    EXPECT_FALSE(toA.contains("by default")) << toA.constData();
    // Back at one view context, the record is done.
    EXPECT_EQ(mPlayer->postedEventCount(), 0);

    // Posted, then a view opened over it: neither that view nor the return gets it.
    const QByteArray ran =
        printing([] { eval(QStringLiteral("player.postRepeatableEvent('again', 8)")); });
    EXPECT_EQ(ran.count("again 8 in A\n"), 1) << ran.constData();
    const QByteArray opened = printing([] {
        setSteps({"back"});
        eval(QStringLiteral("player.href('local://vesk/flows/h/B.xml', false)"));
    });
    EXPECT_TRUE(inOrder(opened, {"show B\n", "fini B\n", "show A\n"})) << opened.constData();
    EXPECT_FALSE(opened.contains("again 8")) << opened.constData();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
    eval(QStringLiteral("delete flow.again; delete defaultEvents.again;"));
}

TEST_F(HistoryTest, ADeferredHandlerWhoseViewWentIsDropped)
{
    openA({"toB"});
    Tag *later = mPlayer->getView()->findChildById(QStringLiteral("later"));
    ASSERT_NE(later, nullptr);
    // Delivered while the view lives, the handler runs.
    const QByteArray ran = printing([later] { later->executeHandler(EVENT_SELECT, true); });
    EXPECT_TRUE(ran.contains("deferred handler of B ran\n")) << ran.constData();

    // The view goes (back to A) before the posted run arrives: nothing runs.
    const QByteArray dropped = printing([this, later] {
        later->executeHandler(EVENT_SELECT, true);
        mPlayer->back();
    });
    EXPECT_EQ(currentViewId(), "A");
    EXPECT_EQ(liveProbes(), 1);
    EXPECT_FALSE(dropped.contains("deferred handler of B ran")) << dropped.constData();
}

namespace {

// A script-visible node whose method "kill" stops the player at once, from inside
// the script that calls it.
class KillerNode : public ListenerNode
{
public:
    KillerNode() : ListenerNode(QStringLiteral("kill")) {}
    variant handle(int, variant *) override
    {
        Player::getPlayer()->kill();
        return VARIANT_NULL;
    }
};

} // namespace

TEST_F(PlayerTest, KillFromInsideARunningScriptEndsTheProcessOnceTheScriptReturned)
{
    EXPECT_EXIT(
        {
            Player *p = Player::getPlayer();
            p->getSystemEvents()->setNativeProperty(QStringLiteral("killer"),
                                                    variant(static_cast<Node *>(new KillerNode)));
            eval(QStringLiteral("systemEvents.killer.kill(); println('the script goes on');"));
            std::fprintf(stderr, "the script returned, running: %d\n", p->isRunning() ? 1 : 0);
            drainEvents();
            std::fprintf(stderr, "still here\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "the script returned, running: 1");
}

namespace {

void reportLoaderAtExit()
{
    std::fprintf(stderr, "loader running at exit: %d\n", ResourceManager::loaderRunning() ? 1 : 0);
}

} // namespace

TEST_F(PlayerTest, KillStopsAndJoinsTheLoaderThreadBeforeTheProcessEnds)
{
    EXPECT_EXIT(
        {
            Player *p = Player::getPlayer();
            ResourceManager::getResourceManager();
            std::fprintf(stderr, "loader running before: %d\n",
                         ResourceManager::loaderRunning() ? 1 : 0);
            // Runs before the other exit work (registered last).
            std::atexit(reportLoaderAtExit);
            p->kill();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "loader running before: 1.*loader running at exit: 0");
}

// The values to take back belong to the href that left the view: once returned
// they are done, and a later href without parameters takes nothing back (before,
// its return assigned the earlier href's result again, from a view that had none).
TEST_F(HistoryTest, AReturnTakesBackOnlyWhatTheLastHrefAskedFor)
{
    openA({"toB", "back"});
    ASSERT_EQ(text(viewContext(), "r"), "from B");
    EXPECT_EQ(text(viewContext(), "_return_params"), "<null>") << "taken back, done";
    eval(QStringLiteral("view.r = 'kept'"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mClock.now += Player::kHrefThrottleMs + 1;
        printing([] { eval(QStringLiteral("player.href('local://vesk/flows/h/B.xml', false)")); });
        ASSERT_EQ(currentViewId(), "B");
        mClock.now += Player::kHrefThrottleMs + 1;
        const QByteArray out = printing([] { eval(QStringLiteral("player.href('nav:back', false)")); });
        EXPECT_TRUE(inOrder(out, {"fini B\n", "returned A r=kept "})) << out.constData();
    }
}
