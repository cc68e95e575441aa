#pragma once
// Shared by the player-object tests: the test process's one player (built by the
// first test that needs it, as the program builds it), access to its navigation
// state, a view shown in a real main widget, a counter of the events that reach
// zPlayer, and script helpers.
//
// The process starts in a scratch directory with a "config.ini" (document roots,
// the skin "blue", a "preload" list) and a skins folder (default, blue, green) that
// $SARN_RESOURCE_PATH names; see player_object_main.cpp.
#include "player/player.h"
#include "player/navigation/playerevent.h"
#include "player/document/tag.h"
#include "ui/tags/viewtag.h"

#include "core/memnode.h"
#include "core/variant.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

class Handler;
class MainWidget;

namespace vesktest {
class ScratchDir;
}

inline void PrintTo(const variant &value, std::ostream *out)
{
    *out << "variant(type " << value.type() << ", \"" << value.toString().toStdString() << "\")";
}

// The test's way into the player's navigation state (a friend of Player).
class PlayerTestPeer
{
public:
    static void setView(Player *player, Tag *view) { player->mView = view; }
    static void setViewContext(Player *player, Node *context) { player->mVc = context; }
    static void setFlowContext(Player *player, const variant &context) { player->mFc = context; }
    static void setForeground(Player *player, bool foreground) { player->mForeground = foreground; }
    static void setRunning(Player *player, bool running) { player->mRunning = running; }
    static void setContextId(Player *player, int id) { player->mContextId = id; }
    static void clearPostedEvents(Player *player) { player->mPostedEvents.clear(); }
    static MemNode *playerNode(Player *player) { return player->mPlayerNode; }
    static void clearHrefTime(Player *player) { player->clearHrefTime(); }
    static bool hrefTimeSet(Player *player) { return player->hrefTimeSet(); }
    // The recorded depth of the posted event of that name; -1 when there is none.
    static int postedEventDepth(Player *player, const QString &name)
    {
        const auto entry = player->mPostedEvents.find(name);
        return entry == player->mPostedEvents.end() ? -1 : entry->second->mDepth;
    }
    static void setPostedEventDepth(Player *player, const QString &name, int depth)
    {
        const auto entry = player->mPostedEvents.find(name);
        if (entry != player->mPostedEvents.end())
            entry->second->mDepth = depth;
    }
};

namespace playertest {

// The process's player (built on the first call).
Player *player();
// What the program's exit handler does: release the data sources, destroy the
// player. Runs once, from main after the tests or at exit (a test that ends the
// process), whichever comes first.
void tearDownPlayer();

// Evaluates a script in the process's script context; the completion value.
variant eval(const QString &text);

// The main of a test program whose player makes its own application object: the
// offscreen platform unless one is set, death tests in "threadsafe" style (each
// re-runs the program, so each gets a fresh process), a scratch directory that
// prepare fills and that stays the working directory until the process ends, the
// tests, then tearDownPlayer. Answers the tests' exit code.
int runPlayerTests(int argc, char **argv, const std::function<void(vesktest::ScratchDir &)> &prepare);

// A "handler" tag for the event with one "eval" child that runs the script.
Handler *evalHandler(const QString &event, const QString &script);

// Runs the event loop until nothing is pending for zPlayer (and what its actions
// posted on to the main widgets has run too).
void drainEvents();

// Counts, by type, the events delivered to an object (installed as its filter).
class EventCounter : public QObject
{
public:
    explicit EventCounter(QObject *target);
    ~EventCounter() override;
    int count(int type) const { return mCounts.value(type); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *mTarget;
    QHash<int, int> mCounts;
};

// A view tag shown in a main widget of its own.
class WindowedViewTag : public ViewTag
{
public:
    WindowedViewTag();
    ~WindowedViewTag() override;
    MainWidget *getMainWidget() override { return mWindow; }
    void show() override { ++mShows; }
    void hide() override { ++mHides; }
    void forgetWindow() { mWindow = nullptr; }

    int mShows = 0;
    int mHides = 0;

private:
    MainWidget *mWindow; // deleted with the view unless taken off the window stack first
};

// Makes a view current in the player for one test: a view tag with the id "main"
// (with a main widget when asked), and a view context for it at the end of the
// view history ("viewId", the view's node under its id and under "tags"). Puts
// everything back when it goes.
class CurrentView
{
public:
    explicit CurrentView(bool withWindow = true);
    ~CurrentView();

    Tag *view() const { return mView; }
    WindowedViewTag *windowedView() const { return dynamic_cast<WindowedViewTag *>(mView); }
    MemNode *context() const { return static_cast<MemNode *>(mContext.nodeValue()); }
    MainWidget *window() const { return mView->getMainWidget(); }
    // The view is someone else's to delete from now on.
    void releaseView() { mView = nullptr; }

private:
    Tag *mView;
    variant mContext;
};

// A tag that reports its disposal and deletion, and can throw while disposed.
class ReportingTag : public Tag
{
public:
    struct Report
    {
        bool disposed = false;
        bool deleted = false;
        bool inGuiThread = false;
        int contextIdWhileDisposed = -1;
    };
    enum Failure { NoFailure, ThrowException, ThrowStdException };

    ReportingTag(std::shared_ptr<Report> report, Failure failure = NoFailure);
    ~ReportingTag() override;
    void disposeLocal() override;

private:
    std::shared_ptr<Report> mReport;
    Failure mFailure;
};

// Test fixture: the player exists; the event queue is drained before and after, and
// no posted event outlives the test.
class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    Player *mPlayer = nullptr;
};

} // namespace playertest
