#include "player/dispatch/zplayer.h"

#include "player/dispatch/contexter.h"
#include "player/handlers/handlerevent.h"
#include "player/player.h"
#include "player/document/tag.h"
#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/ipc/ipcsupport.h"
#include "core/veskuri.h"
#include "ui/core/mainwidget.h"
#include "zscript/scripting.h"

#include <QCoreApplication>

#include <exception>
#include <memory>
#include <utility>


ZPlayer *zPlayer = nullptr;

bool ZPlayer::allowXm = false;
bool ZPlayer::noExit = false;
std::atomic<bool> ZPlayer::receiving{false};
std::atomic<int> ZPlayer::sLinkExitStatus{0};

namespace {

ZPlayer::ReplySender &replySender()
{
    static ZPlayer::ReplySender sender;
    return sender;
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
    initKeyMap();
    mGcKeyIndex = 0;
    if (allowXm)
        startLink();
}

ZPlayer::~ZPlayer()
{
    receiving = false;
    if (isRunning()) {
        stopfromdifferentthread();
        if (isRunning()) {
            // Blocked for good (a report that the peer never answers): a QThread
            // must not be destroyed while it runs.
            VLOG(4, "ZPlayer: the message thread does not end; terminated\n");
            terminate();
            wait();
        }
    }
}

void ZPlayer::setReplySender(ReplySender sender)
{
    replySender() = std::move(sender);
}

bool ZPlayer::event(QEvent *event)
{
    const int type = int(event->type());
    VLOG(8, "ZPlayer received event of %d\n", type);
    if (!isZPlayerEventType(type))
        return QThread::event(event);
    if (type == LinkEndedEventType) {
        if (auto *ended = dynamic_cast<ZPlayerEvent *>(event))
            linkEnded(ended->mSerial);
        return true;
    }
    if (!mPlayer) {
        VLOG(4, "ZPlayer: no player for event %d; dropped\n", type);
        dropTag(event, type);
        return true;
    }
    // Events queued behind a failed reply would run against the window it closed.
    if (mLinkStopped) {
        logDroppedAfterStop(type);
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
        runNativeCall(event);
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

void ZPlayer::runNativeCall(ZPlayerEvent *event)
{
    // The arguments stay with the event, which frees them (their raw-byte buffers
    // included) as soon as the action has ended, on every path.
    const int argc = event->mArgs ? event->mArgc : 0;
    variant result;
    {
        Contexter scope(mPlayer, event->mContextId, "");
        result = mPlayer->callNative(event->mName, argc, event->mArgs);
    }
    VLOG(8, "ZPlayer: about to reply\n");
    reply(event, result);
}

bool ZPlayer::reply(ZPlayerEvent *event, const variant &value)
{
    if (event->mReplyChannel.isEmpty())
        return true;
    try {
        if (replySender()) {
            replySender()(event->mReplyChannel, mInChannel, value, event->mSerial, event->mContextId);
        } else if (allowXm) {
            sendReply(event, value);
        } else {
            VLOG(4, "ZPlayer: no link to the peer process; reply to %s dropped\n",
                 qPrintable(event->mReplyChannel));
            return true;
        }
        VLOG(8, "ZPlayer: request process\n");
        return true;
    } catch (const Exception &exception) {
        VLOG(4, "comminucation error with xm: %s\n", qPrintable(exception.getErrMsg()));
    }
    // The requester is gone: stop listening to it, drop what is queued behind the
    // failed request, and close the window it asked for.
    stop();
    dropQueuedEvents();
    Contexter scope(mPlayer, event->mContextId, "");
    MainWidget::deleteInstance();
    return false;
}

void ZPlayer::dropQueuedEvents()
{
    // The process ends once the link has stopped. Until then each queued event is
    // delivered now and dropped (event() looks at the flag); the link posts no more
    // (processreceive), and the player's own later events run again.
    mLinkStopped = true;
    QCoreApplication::sendPostedEvents(this, 0);
    mLinkStopped = false;
}

void ZPlayer::logDroppedAfterStop(int type)
{
    VLOG(4, "ZPlayer: the link to the peer process stopped; event %d dropped\n", type);
}

void ZPlayer::sendReply(const ZPlayerEvent *event, const variant &value)
{
    // A reply pipe that is not a FIFO is refused when it is opened (Exception).
    if (!ipcSupport::send(event->mReplyChannel, mInChannel, value, event->mSerial, event->mContextId)) {
        Exception e(__FILE_NAME__, __LINE__);
        e << "request: failed scommunication on " << event->mReplyChannel;
        throw e;
    }
}

void ZPlayer::linkEnded(int status)
{
    VLOG(8, "ZPlayer: the link to the peer process ended with %d\n", status);
    sLinkExitStatus = status;
    if (mPlayer)
        mPlayer->stopPlaying();
    else
        QCoreApplication::exit(status);
}

void ZPlayer::changeSkin(ZPlayerEvent *event)
{
    Contexter scope(mPlayer, event->mContextId, "");
    VLOG(8, "ZPlayer: skin change: %s\n", qPrintable(event->mName));
    VeskUri::mCurrentSkinName = event->mName;
    VeskUri::forgetResolvedPaths();
    mPlayer->setViewDirty("skin");
    // The view on the screen is drawn in the new skin from the next frame on; the
    // views of the history are rebuilt when they are shown again.
    mPlayer->refreshView();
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
