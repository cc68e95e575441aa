// Posted player events, context methods, and the player's entry points for keys,
// the display and the event loop.
#include "player/player.h"

#include "player/navigation/hardkeys.h"
#include "player/navigation/playerevent.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/mainwidget.h"
#include "ui/tags/view.h"

#include <malloc.h>

#include <algorithm>

namespace {

// A burst: at least this many posted events waiting at once. Once all but a few of
// them have run, the memory of their records, queue entries and arguments, freed
// one by one, is handed back to the system (malloc_trim), so that the process does
// not keep its peak for good.
constexpr int kPostedEventBurst = 10000;
constexpr int kDrainedBelow = kPostedEventBurst / 100;

} // namespace

variant Player::postEvent_(int argc, variant *argv)
{
    return postPlayerEvent(false, argc, argv);
}

variant Player::postRepeatableEvent(int argc, variant *argv)
{
    return postPlayerEvent(true, argc, argv);
}

variant Player::postPlayerEvent(bool repeatable, int argc, variant *argv)
{
    VLOG(8, "Player::posting event...\n");
    auto event = std::make_unique<PlayerEvent>(repeatable);
    if (argc > 0 && argv && argv[0].type() == VARIANT_TYPE_STRING)
        event->mName = argv[0].text();
    else
        event->mName = QStringLiteral("");
    VLOG(8, "Player::posting event %s, repeatable=%d\n", qPrintable(event->mName), repeatable);
    event->mDepth = mViewHistory ? mViewHistory->getChildCount() : 0;
    for (int i = 1; i < argc && argv; ++i)
        event->mArgs.append(argv[i]);

    const QString name = event->mName;
    // A record of the same name that is running now is not in the map (see
    // executeEvent), so replacing never frees a running record.
    mPostedEvents[name] = std::move(event);
    mPostedEventsPeak = std::max(mPostedEventsPeak, int(mPostedEvents.size()));
    postOwnEvent(PostedEventType, name);
    return VARIANT_NULL;
}

variant Player::executeContextMethod(const QString &name, int argc, variant *argv)
{
    VLOG(8, "Invoking System Events method: %s\n", qPrintable(name));
    if (mSystemEvents) {
        variant answer = mSystemEvents->call(name, argc, argv);
        if (!(answer.type() & VARIANT_TYPE_INVALID))
            return answer;
    }
    VLOG(8, "Invoking View Context method: %s\n", qPrintable(name));
    if (mVc) {
        variant answer = mVc->call(name, argc, argv);
        if (!(answer.type() & VARIANT_TYPE_INVALID))
            return answer;
    }
    VLOG(8, "Invoking Flow Context method: %s\n", qPrintable(name));
    if (Node *flowContext = getFlowContext()) {
        variant answer = flowContext->call(name, argc, argv);
        if (!(answer.type() & VARIANT_TYPE_INVALID))
            return answer;
    }
    VLOG(8, "Invoking Root Context method: %s\n", qPrintable(name));
    return mDefaultEvents ? mDefaultEvents->call(name, argc, argv) : VARIANT_INVALID;
}

void Player::executeEvent(const QString &name)
{
    auto entry = mPostedEvents.find(name);
    if (entry == mPostedEvents.end())
        return;
    // The record leaves the map while it runs: the method may post its own name again
    // (a new record then waits in the map and must survive), and the running record's
    // arguments must stay valid whatever the method does.
    std::unique_ptr<PlayerEvent> running = std::move(entry->second);
    mPostedEvents.erase(entry);

    executeContextMethod(running->mName, running->argumentCount(), running->arguments());

    // A repeatable event stays, unless a newer post of its name took its place.
    if (running->mRepeatable && mPostedEvents.find(name) == mPostedEvents.end())
        mPostedEvents[name] = std::move(running);
    else
        running.reset();

    if (mPostedEventsPeak >= kPostedEventBurst && int(mPostedEvents.size()) < kDrainedBelow) {
        VLOG(8, "Player: %d posted events drained; memory handed back\n", mPostedEventsPeak);
        mPostedEventsPeak = int(mPostedEvents.size());
        malloc_trim(0);
    }
}

void Player::handleHardKeys(int keyCode)
{
    if (zPlayer)
        zPlayer->handleHardKeys(keyCode);
}

void Player::endKey()
{
    if (auto *view = dynamic_cast<View *>(mView))
        view->keyEvent(Keys::KEY_END);
}

void Player::suspendUI(bool suspend)
{
    if (MainWidget *window = getMainWidget())
        window->suspendTimer(suspend);
}

void Player::stopPlaying()
{
    mRunning = false;
    if (mApp)
        mApp->quit();
}

int Player::execute()
{
    if (!mApp || !mRunning)
        return -1;
    int result = -1;
    while (mRunning) {
        result = mApp->exec();
        VLOG(8, "Player::execute() somebody asked us out.\n");
    }
    return result;
}
