#include "player/dispatch/zplayer.h"

#include "player/dispatch/contexter.h"
#include "player/handlers/handlerevent.h"
#include "player/player.h"
#include "player/document/tag.h"
#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/peerpaths.h"
#include "core/veskuri.h"
#include "ui/core/mainwidget.h"
#include "zscript/scripting.h"

#include <QCoreApplication>

#include <exception>
#include <memory>
#include <utility>

#include <csignal>
#include <unistd.h>

ZPlayer *zPlayer = nullptr;

bool ZPlayer::allowXm = false;
bool ZPlayer::noExit = false;
bool ZPlayer::receiving = false;

namespace {

ZPlayer::ReplySender &replySender()
{
    static ZPlayer::ReplySender sender;
    return sender;
}

void ignoreSignal(int)
{
}

} // namespace

bool runPostedAction(const char *receiver, int type, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const Exception &exception) {
        VLOG(4, "%s: event %d failed: %s\n", receiver, type, qPrintable(exception.getErrMsg()));
    } catch (const std::exception &exception) {
        VLOG(4, "%s: event %d failed: %s\n", receiver, type, exception.what());
    } catch (...) {
        VLOG(4, "%s: event %d failed with an unknown exception\n", receiver, type);
    }
    return false;
}

void postToZPlayer(QEvent *event)
{
    if (!event)
        return;
    if (!zPlayer) {
        VLOG(4, "No player to run event %d; dropped\n", int(event->type()));
        delete event;
        return;
    }
    QCoreApplication::postEvent(zPlayer, event);
}

ZPlayer::ZPlayer(Player *player) : mPlayer(player)
{
    if (allowXm) {
        // The peer process wakes the message thread with SIGUSR2; it must not end us.
        std::signal(SIGUSR2, ignoreSignal);
        mPid = int(::getpid());
        mInChannel = peerPath(QStringLiteral("x2z-%1").arg(mPid));
        receiving = true;
    }
    initKeyMap();
    mGcKeyIndex = 0;
}

ZPlayer::~ZPlayer()
{
    receiving = false;
}

void ZPlayer::setReplySender(ReplySender sender)
{
    replySender() = std::move(sender);
}

void ZPlayer::stop()
{
    receiving = false;
}

void ZPlayer::stopfromdifferentthread()
{
    receiving = false;
}

bool ZPlayer::event(QEvent *event)
{
    const int type = int(event->type());
    VLOG(8, "ZPlayer received event of %d\n", type);
    if (!isZPlayerEventType(type))
        return QObject::event(event);
    if (!mPlayer) {
        VLOG(4, "ZPlayer: no player for event %d; dropped\n", type);
        dropTag(event, type);
        return true;
    }
    // The context scope of the action is restored by the time a failure is logged.
    runPostedAction("ZPlayer", type, [&] {
        if (type == StatusBarEventType || type == HandlerEventType)
            passToMainWidget(event, type);
        else if (auto *playerEvent = dynamic_cast<ZPlayerEvent *>(event))
            dispatch(playerEvent, type);
        else
            VLOG(4, "ZPlayer: event %d carries no player event; dropped\n", type);
    });
    return true;
}

void ZPlayer::dispatch(ZPlayerEvent *event, int type)
{
    switch (type) {
    case DisposeTagEventType:
        disposeTag(event);
        break;
    case EvalScriptEventType:
        evalScript(event);
        break;
    case PostedEventType: {
        Contexter scope(mPlayer, event->mContextId, "");
        mPlayer->executeEvent(event->mName);
        break;
    }
    case DeleteMainWidgetEventType: {
        Contexter scope(mPlayer, event->mContextId, "");
        MainWidget::deleteInstance();
        break;
    }
    case HrefEventType: {
        auto *hrefEvent = dynamic_cast<ZUriPlayerEvent *>(event);
        if (!hrefEvent)
            break;
        Contexter scope(mPlayer, event->mContextId, "");
        VLOG(8, "ZPlayer:event URI to execute %s\n", qPrintable(hrefEvent->mUri.mUri));
        mPlayer->executeHref(hrefEvent->mUri, hrefEvent->mStartFlow, nullptr);
        break;
    }
    case CallNativeEventType:
        callNative(event);
        break;
    case SkinChangeEventType:
        changeSkin(event);
        break;
    case RewindEventType:
        VLOG(8, "ZPlayer:Player.rewind() will be called\n");
        mPlayer->rewind();
        break;
    default:
        break;
    }
}

void ZPlayer::disposeTag(ZPlayerEvent *event)
{
    Contexter scope(mPlayer, event->mContextId, "");
    // The tag is deleted even when its disposal throws: nothing else holds it.
    std::unique_ptr<Tag> tag(static_cast<Tag *>(event->mData));
    event->mData = nullptr;
    if (tag && !tag->isDisposed())
        tag->dispose();
}

void ZPlayer::dropTag(QEvent *event, int type)
{
    auto *playerEvent = type == DisposeTagEventType ? dynamic_cast<ZPlayerEvent *>(event) : nullptr;
    if (!playerEvent || !playerEvent->mData)
        return;
    // Nothing else holds the tag: it goes, its destructor freeing what it still holds.
    runPostedAction("ZPlayer", type, [playerEvent] {
        delete static_cast<Tag *>(std::exchange(playerEvent->mData, nullptr));
    });
}

void ZPlayer::evalScript(ZPlayerEvent *event)
{
    {
        Contexter scope(mPlayer, event->mContextId, "");
        Scripting *scripting = Scripting::getScripting();
        variant result;
        ZScriptTrasher script(scripting->loadAndEvalScript(event->mName, event->mName.length(),
                                                            result, QString(), 0),
                              scripting);
    }
    VLOG(8, "ZPlayer: about to reply\n");
    reply(event, VARIANT_NULL);
}

void ZPlayer::callNative(ZPlayerEvent *event)
{
    // The arguments are ours from here and go when the action ends, on every path.
    std::unique_ptr<variant[]> arguments(event->mArgs);
    const int argc = arguments ? event->mArgc : 0;
    event->mArgs = nullptr;
    event->mArgc = 0;

    variant result;
    {
        Contexter scope(mPlayer, event->mContextId, "");
        result = mPlayer->callNative(event->mName, argc, arguments.get());
    }
    VLOG(8, "ZPlayer: about to reply\n");
    reply(event, result);
}

bool ZPlayer::reply(ZPlayerEvent *event, const variant &value)
{
    if (event->mReplyChannel.isEmpty())
        return true;
    try {
        if (!replySender()) {
            VLOG(4, "ZPlayer: no link to the peer process; reply to %s dropped\n",
                 qPrintable(event->mReplyChannel));
            return true;
        }
        replySender()(event->mReplyChannel, mInChannel, value, event->mSerial, event->mContextId);
        VLOG(8, "ZPlayer: request process\n");
        return true;
    } catch (const Exception &exception) {
        VLOG(4, "comminucation error with xm: %s\n", qPrintable(exception.getErrMsg()));
    }
    // The requester is gone: stop listening to it and close the window it asked for.
    stop();
    Contexter scope(mPlayer, event->mContextId, "");
    MainWidget::deleteInstance();
    return false;
}

void ZPlayer::changeSkin(ZPlayerEvent *event)
{
    Contexter scope(mPlayer, event->mContextId, "");
    VLOG(8, "ZPlayer: skin change: %s\n", qPrintable(event->mName));
    VeskUri::mCurrentSkinName = event->mName;
    mPlayer->setViewDirty("skin");
}

void ZPlayer::passToMainWidget(QEvent *event, int type)
{
    MainWidget *window = mPlayer->getMainWidget();
    if (type == StatusBarEventType) {
        auto *statusEvent = dynamic_cast<StatusBarEvent *>(event);
        if (!statusEvent)
            return;
        if (!window) {
            // Nobody shows a status bar: the update's record goes with this event.
            VLOG(8, "ZPlayer: no main widget for a status-bar update; dropped\n");
            return;
        }
        QCoreApplication::postEvent(window, new StatusBarEvent(statusEvent->takeData()));
        return;
    }
    auto *handlerEvent = dynamic_cast<HandlerEvent *>(event);
    if (!handlerEvent)
        return;
    if (!window) {
        VLOG(8, "ZPlayer: no main widget for a handler run; dropped\n");
        return;
    }
    QCoreApplication::postEvent(window, new HandlerEvent(*handlerEvent));
}
