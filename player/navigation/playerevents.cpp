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
}

void Player::handleHardKeys(int keyCode)
{
    if (zPlayer)
        zPlayer->handleHardKeys(keyCode);
}

void Player::endKey()
{
    if (auto *view = dynamic_cast<View *>(mView))
        view->keyEvent(kEndKeyCode);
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
