// Posted player events and context methods: which of the four nodes answers a name,
// events run later from the event queue, repeatable ones stay, an event may post
// itself again; and the player's event loop.
#include "player_test_support.h"

#include "capture.h"

#include "platform/zapplication/zapplication.h"
#include "ui/core/mainwidget.h"

#include <QTimer>

using namespace playertest;

namespace {

class PostedEventsTest : public PlayerTest
{
protected:
    void TearDown() override
    {
        eval("delete defaultEvents.who; delete systemEvents.who; delete flow.who;"
             "delete defaultEvents.note; delete defaultEvents.poll;");
        PlayerTest::TearDown();
    }

    // Runs the script and the posted events it caused; what was printed.
    QByteArray runPosted(const QString &script)
    {
        vesktest::CaptureFd out(1);
        eval(script);
        drainEvents();
        return out.text();
    }
};

} // namespace

TEST_F(PostedEventsTest, ContextMethodsAreAnsweredByTheFirstNodeThatHasThem)
{
    CurrentView current(false);
    // Which nodes define "who", and which one is expected to answer.
    const struct
    {
        bool system, view, flow, defaults;
        const char *answer;
    } cases[] = {
        {true, true, true, true, "system"},  {false, true, true, true, "view"},
        {false, false, true, true, "flow"},  {false, false, false, true, "defaults"},
        {true, false, false, true, "system"}, {false, true, false, true, "view"},
    };
    for (const auto &c : cases) {
        eval("delete systemEvents.who; delete view.who; delete flow.who; delete defaultEvents.who;");
        if (c.system)
            eval("systemEvents.who = function() { return 'system'; };");
        if (c.view)
            eval("view.who = function() { return 'view'; };");
        if (c.flow)
            eval("flow.who = function() { return 'flow'; };");
        if (c.defaults)
            eval("defaultEvents.who = function() { return 'defaults'; };");
        EXPECT_EQ(mPlayer->executeContextMethod("who", 0, nullptr).text(), c.answer);
    }
    eval("delete systemEvents.who; delete view.who; delete flow.who; delete defaultEvents.who;");
    EXPECT_EQ(mPlayer->executeContextMethod("who", 0, nullptr).type(), VARIANT_TYPE_INVALID);
}

TEST_F(PostedEventsTest, WithoutAViewContextTheFlowIsAskedAfterTheSystemEvents)
{
    eval("flow.who = function() { return 'flow'; };"
         "defaultEvents.who = function() { return 'defaults'; };");
    EXPECT_EQ(mPlayer->executeContextMethod("who", 0, nullptr).text(), "flow");
}

TEST_F(PostedEventsTest, APostedEventRunsLaterWithItsArguments)
{
    eval("defaultEvents.note = function(a, b) { println('note ' + a + ' ' + b); };");
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(eval("player.postEvent('note', 1, 'x')"), VARIANT_NULL);
        EXPECT_FALSE(out.text().contains("note"));
        EXPECT_EQ(mPlayer->postedEventCount(), 1);
        drainEvents();
        text = out.text();
    }
    EXPECT_EQ(text.count("note 1 x\n"), 1) << text.constData();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
}

TEST_F(PostedEventsTest, PostedTwiceBeforeItRunsItRunsOnceWithTheLaterArguments)
{
    eval("defaultEvents.note = function(a) { println('note ' + a); };");
    const QByteArray text = runPosted("player.postEvent('note', 'first');"
                                      "player.postEvent('note', 'second');");
    EXPECT_EQ(text.count("note"), 1) << text.constData();
    EXPECT_TRUE(text.contains("note second\n")) << text.constData();
}

TEST_F(PostedEventsTest, ARepeatableEventRunsAndStays)
{
    CurrentView current(false);
    eval("defaultEvents.note = function() { println('note ' + arguments.length); };");
    const QByteArray text = runPosted("player.postRepeatableEvent('note')");
    EXPECT_EQ(text.count("note 0\n"), 1) << text.constData();
    EXPECT_EQ(mPlayer->postedEventCount(), 1);
    // The view is shown again with the history as it was: the event is replayed on
    // the view context, and with one view context in the history it is then dropped.
    eval("view.note = function() { println('replayed'); };");
    QByteArray replay;
    {
        vesktest::CaptureFd out(1);
        mPlayer->show(nullptr, false);
        replay = out.text();
    }
    EXPECT_EQ(replay.count("replayed\n"), 1) << replay.constData();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
}

TEST_F(PostedEventsTest, AnEventWaitingForItsRunSurvivesTheFirstViewShownAgain)
{
    CurrentView current(false);
    eval("defaultEvents.note = function(a) { println('note ' + a); };"
         "defaultEvents.poll = function() { println('poll'); };");
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        eval("player.postRepeatableEvent('poll');");
        drainEvents();
        ASSERT_EQ(mPlayer->postedEventCount(), 1);
        // Posted, not run yet, when the window is activated again at the first view:
        // the repeatable record has had its last delivery there and goes; the one
        // waiting for its run stays and runs.
        eval("player.postEvent('note', 'waiting');");
        mPlayer->show(nullptr, false);
        EXPECT_EQ(mPlayer->postedEventCount(), 1);
        drainEvents();
        text = out.text();
    }
    EXPECT_EQ(text.count("note waiting\n"), 1) << text.constData();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
}

TEST_F(PostedEventsTest, AnEventThatPostsItselfAgainKeepsRunning)
{
    eval("defaultEvents.poll = function(n) {"
         "  println('poll ' + n);"
         "  if (n < 3) player.postEvent('poll', n + 1); };");
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        eval("player.postEvent('poll', 1)");
        vesktest::waitFor([&] { return out.text().contains("poll 3\n"); });
        drainEvents();
        text = out.text();
    }
    EXPECT_EQ(text.count("poll "), 3) << text.constData();
    EXPECT_TRUE(text.contains("poll 1\npoll 2\npoll 3\n")) << text.constData();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
}

TEST_F(PostedEventsTest, ARepeatableEventReplacedWhileItRunsKeepsTheNewerRecord)
{
    CurrentView current(false);
    eval("defaultEvents.poll = function(n) {"
         "  println('poll ' + n);"
         "  if (n == 1) player.postRepeatableEvent('poll', 2); };");
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        eval("player.postRepeatableEvent('poll', 1)");
        vesktest::waitFor([&] { return out.text().contains("poll 2\n"); });
        drainEvents();
        EXPECT_EQ(mPlayer->postedEventCount(), 1);
        // What stays is the newer post: a replay runs it with its own argument.
        eval("view.poll = function(n) { println('replayed ' + n); };");
        mPlayer->show(nullptr, false);
        text = out.text();
    }
    EXPECT_TRUE(text.contains("poll 1\npoll 2\n")) << text.constData();
    EXPECT_TRUE(text.contains("replayed 2\n")) << text.constData();
}

TEST_F(PostedEventsTest, RecordsThatAreReplacedRunOrClearedLetGoOfTheirArguments)
{
    CurrentView current(false);
    auto *argument = new MemNode(QStringLiteral("argument"));
    const variant held(static_cast<Node *>(argument));
    variant withNode[2] = {variant(QStringLiteral("note")), held};
    variant withNumber[2] = {variant(QStringLiteral("note")), variant(1)};
    const int before = argument->getRefCount();

    // A record replaced before it runs is freed with its arguments.
    mPlayer->postPlayerEvent(false, 2, withNode);
    EXPECT_EQ(argument->getRefCount(), before + 1);
    mPlayer->postPlayerEvent(false, 2, withNumber);
    EXPECT_EQ(argument->getRefCount(), before);
    drainEvents();

    // A record that ran is freed.
    mPlayer->postPlayerEvent(false, 2, withNode);
    drainEvents();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
    EXPECT_EQ(argument->getRefCount(), before);

    // Repeatable records stay until a view is shown with one view context left.
    mPlayer->postPlayerEvent(true, 2, withNode);
    drainEvents();
    EXPECT_EQ(argument->getRefCount(), before + 1);
    mPlayer->show(nullptr, false);
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
    EXPECT_EQ(argument->getRefCount(), before);
}

TEST_F(PostedEventsTest, ARunOfAnEventThatIsNoLongerRecordedDoesNothing)
{
    // The method exists; only a recorded event would run it.
    eval("defaultEvents.note = function() { println('note ran'); };");
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        mPlayer->executeEvent("note");
        // A name that is no text is recorded under the empty name, which no method has.
        variant number(5);
        mPlayer->postPlayerEvent(false, 1, &number);
        EXPECT_EQ(mPlayer->postedEventCount(), 1);
        drainEvents();
        text = out.text();
    }
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
    EXPECT_FALSE(text.contains("note ran")) << text.constData();
    // The same method, posted, runs: the check above would have seen it.
    EXPECT_TRUE(runPosted("player.postEvent('note')").contains("note ran\n"));
}

TEST_F(PostedEventsTest, TheEventLoopRunsAgainUntilThePlayerStops)
{
    ZApplication *app = mPlayer->getApp();
    int loops = 0;
    QTimer::singleShot(0, app, [&] {
        ++loops;
        QTimer::singleShot(0, app, [&] {
            ++loops;
            PlayerTestPeer::setRunning(mPlayer, false);
            app->exit(4);
        });
        app->exit(3);
    });
    EXPECT_EQ(mPlayer->execute(), 4);
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(mPlayer->execute(), -1);
    PlayerTestPeer::setRunning(mPlayer, true);
}

TEST_F(PostedEventsTest, TheDisplayGoingOffSuspendsTheFrameTimer)
{
    CurrentView current;
    mPlayer->suspendUI(false);
    EXPECT_TRUE(current.window()->isTimerActive());
    mPlayer->suspendUI(true);
    EXPECT_FALSE(current.window()->isTimerActive());
    CurrentView windowless(false);
    mPlayer->suspendUI(false);
}

// A script that posts a burst of events, each under a name of its own (more than
// the player counts as a burst, after which it hands the memory back): every one
// of them runs once, and none is left waiting.
TEST_F(PostedEventsTest, EveryEventOfABurstRunsOnce)
{
    constexpr int kEvents = 12000;
    const QString count = QString::number(kEvents);
    eval("defaultEvents.burstRuns = 0;"
         "(function() { for (var i = 0; i < " + count + "; ++i)"
         "  defaultEvents['burst' + i] = function() { defaultEvents.burstRuns++; }; })();");
    eval("(function() { for (var i = 0; i < " + count + "; ++i) player.postEvent('burst' + i); })();");
    EXPECT_EQ(mPlayer->postedEventCount(), kEvents);
    drainEvents();
    EXPECT_EQ(mPlayer->postedEventCount(), 0);
    EXPECT_EQ(eval("defaultEvents.burstRuns").toString(), count);
    eval("(function() { for (var i = 0; i < " + count + "; ++i) delete defaultEvents['burst' + i]; })();"
         "delete defaultEvents.burstRuns;");
}
