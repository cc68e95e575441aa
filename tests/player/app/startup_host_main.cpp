// A player process for the start-up tests that needs no document: the program's own
// start-up (PlayerStartup) with one step replaced. Instead of opening the start
// document (documents open with the views work) it makes a view current in a window
// of its own, starts that window's frame timer, and reports on standard output:
//   "host: ready"                   the event loop runs
//   "host: frame timer running"     the window's frame timer ticks (again)
//   "host: frame timer stopped"     it was stopped
//   "host: in the front", "host: in the background"
//                                   where the player is (Player::isForeground)
// Everything else (command line, turbo mode, data sources, application object,
// QCop channels, application manager, shutdown, exit handler) is the program's.
#include "player_test_support.h"

#include "player/app/playerstartup.h"
#include "ui/core/mainwidget.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

// Reachable until the process ends: the view is the host's, not the player's.
playertest::CurrentView *gView = nullptr;

void say(const char *line)
{
    std::printf("host: %s\n", line);
    std::fflush(stdout);
}

// Reports each change of the window's frame timer and of the player's place, from
// the event loop.
class StateWatch : public QObject
{
public:
    StateWatch(Player *player, MainWidget *window) : QObject(window), mPlayer(player), mWindow(window)
    {
        connect(&mPoll, &QTimer::timeout, this, &StateWatch::check);
        mPoll.start(5);
        check();
    }

private:
    void check()
    {
        if (mWindow)
            report(mTimer, mWindow->isTimerActive(), "frame timer running", "frame timer stopped");
        if (Player::instance() == mPlayer)
            report(mForeground, mPlayer->isForeground(), "in the front", "in the background");
    }
    static void report(int &last, bool now, const char *yes, const char *no)
    {
        if (int(now) == last)
            return;
        last = int(now);
        say(now ? yes : no);
    }

    Player *mPlayer;
    QPointer<MainWidget> mWindow;
    QTimer mPoll;
    int mTimer = -1;
    int mForeground = -1;
};

class HostStartup : public PlayerStartup
{
protected:
    bool openStartDocument(Player *player, const QString &) override
    {
        gView = new playertest::CurrentView(true);
        MainWidget *window = gView->window();
        window->suspendTimer(false);
        new StateWatch(player, window); // the window's child
        QTimer::singleShot(0, [] { say("ready"); });
        return true;
    }
};

} // namespace

int main(int argc, char **argv)
{
    return HostStartup().run(argc, argv);
}
