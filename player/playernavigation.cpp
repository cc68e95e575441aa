// The player's show and hide steps, the href state, its script loading, and the
// navigation entry points (views, history, hrefs) as far as they exist so far:
// opening documents, going back and native calls join them with the views, history
// and hrefs work.
#include "player/player.h"

#include "player/playerevent.h"
#include "player/tag.h"
#include "player/tagnode.h"
#include "player/vocabulary.h"
#include "player/zplayer.h"
#include "player/zplayerevent.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "zscript/scripting.h"

#include <QStringList>

#include <cstdlib>

namespace {

const QString kViewId = QStringLiteral("viewId");
const QString kCallNative = QStringLiteral("_call_native");

// A flag that scripts or the player stored: a boolean, or a non-zero integer.
bool isSet(const variant &value)
{
    if (value.type() == VARIANT_TYPE_BOOL)
        return value.boolValue();
    return value.type() == VARIANT_TYPE_INT && value.intValue() != 0;
}

SVGCanvas *canvas()
{
    return GlobalContext::getContext()->mCanvas;
}

} // namespace

// ---- views and flows ----

bool Player::view(VeskUri &uri, bool newFlow)
{
    // Parsing documents into views, the navigation policy and the contexts join the
    // player with the views work.
    VLOG(5, "Document %s not opened: views are not available yet (new flow %d)\n",
         qPrintable(uri.mUri), newFlow);
    clearPostponedKeys();
    return false;
}

void Player::show(Tag *view, bool raise)
{
    if (view) {
        if (mView)
            mView->hide();
        mView = view;
        if (mApp)
            mApp->setMainWidget(view->getMainWidget());
    }

    // Replay the repeatable events. A replayed method may post events (adding or
    // replacing records), so walk a snapshot of the names and call with copies of the
    // arguments.
    const int contexts = mViewHistory ? mViewHistory->getChildCount() : 0;
    QStringList names;
    for (const auto &entry : mPostedEvents)
        names.append(entry.first);
    for (const QString &name : names) {
        auto entry = mPostedEvents.find(name);
        if (entry == mPostedEvents.end())
            continue;
        PlayerEvent *event = entry->second.get();
        VLOG(8, "Player::Repetable Event history count %d\n", event->mDepth);
        VLOG(8, "Player::View History Count %d\n", contexts);
        if (!event->mRepeatable || contexts > event->mDepth)
            continue;
        VLOG(8, "Player::Repeatable event %s\n", qPrintable(name));
        QVector<variant> arguments = event->mArgs;
        variant *argv = arguments.isEmpty() ? nullptr : arguments.data();
        variant answer = mVc ? mVc->call(name, arguments.size(), argv) : VARIANT_INVALID;
        if ((answer.type() & VARIANT_TYPE_INVALID) && getFlowContext())
            getFlowContext()->call(name, arguments.size(), argv);
    }
    if (contexts == 1)
        mPostedEvents.clear();

    if (mView) {
        if (!mForeground) {
            hide();
        } else {
            mView->show();
            MainWidget *window = mView->getMainWidget();
            if (raise && window) {
                window->move(0, 0);
                show_(window);
            } else {
                show_(nullptr);
            }
        }
    }
    if (mHrefType == HrefNative)
        clearPostponedKeys();
    else
        replayPostponedKeys();
}

void Player::show_(QWidget *widget)
{
    if (widget) {
        if (auto *window = qobject_cast<MainWidget *>(widget))
            window->show();
        else
            widget->show();
        widget->raise();
    }
    if (mView)
        mView->executeHandler(EVENT_SHOW, false);
    setHrefType(HrefNone);
    clearHrefTime();
}

void Player::hide()
{
    if (!mView)
        return;
    if (MainWidget *window = mView->getMainWidget()) {
        window->lower();
        window->hide();
    }
    mView->hide();
}

void Player::zorder(bool foreground)
{
    mForeground = foreground;
    if (!mView)
        return;
    clearHrefTime();
    if (!foreground) {
        hide();
        return;
    }
    MainWidget *window = mView->getMainWidget();
    mView->show();
    show_(window);
    if (window)
        window->move(0, 0);
}

void Player::setViewDirty(const char *reason) const
{
    if (!mView)
        return;
    mView->setDirty(reason);
    if (!mViewHistory)
        return;
    // The last context is the current view's, marked above.
    for (int i = mViewHistory->getChildCount() - 2; i >= 0; --i) {
        Node *context = mViewHistory->getChild(i).nodeValue();
        if (!context)
            continue;
        const QString viewId = context->getNativeProperty(kViewId).toString();
        const variant viewNode = context->getNativeProperty(viewId);
        auto *face = dynamic_cast<TagNode *>(viewNode.nodeValue());
        if (face && face->getTag())
            face->getTag()->setDirty(reason);
    }
}

void *Player::loadScriptUri(const VeskUri &uri, unsigned long *id)
{
    unsigned long scratch = 0;
    unsigned long *fileId = id ? id : &scratch;
    *fileId = 0;
    const QString path = uri.getRealLocalPath();
    if (path.isEmpty())
        return nullptr;
    return Scripting::getScripting()->loadScriptFile(path, fileId);
}

void Player::loadDefaultScripts()
{
    Scripting *scripting = Scripting::getScripting();
    // The scripts' definitions stay in the script context; their handles are done.
    for (const char *uri : {"local://vesk/defaultEvents.js", "local://vesk/systemEvents.js"}) {
        if (void *handle = loadScriptUri(VeskUri(QString::fromLatin1(uri)), nullptr))
            scripting->unloadScript(handle);
    }
}

MainWidget *Player::getMainWidget()
{
    return mView ? mView->getMainWidget() : nullptr;
}

void Player::setHrefType(HrefType type)
{
    mHrefType = type;
    if (SVGCanvas *keys = canvas())
        keys->setHrefLoading(isHrefLoading());
}

void Player::replayPostponedKeys()
{
    setHrefType(HrefNone);
    if (SVGCanvas *keys = canvas())
        keys->replayStoredKeys();
}

void Player::clearPostponedKeys()
{
    setHrefType(HrefNone);
    if (SVGCanvas *keys = canvas())
        keys->clearReplayKeyList();
}

// ---- history and return ----

void Player::back()
{
    // Stepping back through the history joins the player with the history work.
    VLOG(5, "Player::back: the history is not available yet\n");
}

void Player::endFlow()
{
    VLOG(5, "Player::endFlow: the history is not available yet\n");
}

void Player::rewind()
{
    // Each step must shorten the history; a step that does not would repeat forever.
    while (mViewHistory && mViewHistory->getChildCount() > 1) {
        const int before = mViewHistory->getChildCount();
        back();
        if (!mViewHistory || mViewHistory->getChildCount() >= before) {
            VLOG(4, "Player::rewind: going back did not shorten the history; stopped\n");
            break;
        }
    }
}

variant Player::rewindPlayer(int, variant *)
{
    postOwnEvent(RewindEventType);
    return VARIANT_NULL;
}

void Player::trashview()
{
    auto *event = new ZPlayerEvent(DisposeTagEventType, QString(), mContextId);
    event->mData = mView;
    postToZPlayer(event);
    if (MainWidget *window = getMainWidget())
        window->setView(nullptr);
    mView = nullptr;
}

void Player::kill()
{
    mRunning = false;
    trashview();
    if (!ZPlayer::allowXm) {
        // No thread may run while the statics are destroyed.
        ResourceManager::stopLoader();
        std::exit(0);
    }
    postOwnEvent(DeleteMainWidgetEventType);
}

void Player::exit()
{
    VLOG_ENTRY("Player::exit");
    variant argument = mPlayerId;
    const variant answer = executeContextMethod(QStringLiteral("exit"), 1, &argument);
    if (answer.type() & (VARIANT_TYPE_INVALID | VARIANT_TYPE_NULL)) {
        VLOG(8, "looks like exit thrown an exception\n");
        kill();
    }
}

// ---- hrefs ----

variant Player::href(int argc, variant *argv)
{
    if (argc < 2 || !argv)
        return VARIANT_INVALID;
    if (argc > 2)
        setupNativeHref(argc, argv);
    const QString text = argv[0].type() == VARIANT_TYPE_STRING ? argv[0].text() : QString();
    hrefUri(VeskUri(text), isSet(argv[1]));
    return VARIANT_NULL;
}

void Player::hrefUri(const VeskUri &uri, bool startFlow)
{
    // The 2000 ms throttle joins the gate with the hrefs work; every request is
    // posted for now.
    gettimeofday(&mHrefTime, nullptr);
    setHrefType(uri.mScheme == VeskUri::SchemeNative ? HrefNative : HrefDocument);
    postToZPlayer(new ZUriPlayerEvent(uri, startFlow, mContextId));
}

void Player::executeHref(VeskUri &uri, bool startFlow, Tag *href)
{
    if (uri.mUri.isEmpty())
        return;
    VLOG(8, "Player: URI to execute %s\n", qPrintable(uri.getPath()));
    switch (uri.mScheme) {
    case VeskUri::SchemeLocal:
    case VeskUri::SchemeView:
    case VeskUri::SchemeFile:
        // An href tag's parameters are set up here with the hrefs work.
        Q_UNUSED(href);
        view(uri, startFlow);
        break;
    case VeskUri::SchemeNav:
        processNavURI(uri);
        break;
    case VeskUri::SchemeNative:
        processNativeURI(uri);
        clearPostponedKeys();
        break;
    case VeskUri::SchemeExit:
        exit();
        break;
    default:
        VLOG(4, "Unexpected URI: %s\n", qPrintable(uri.getPath()));
        break;
    }
}

void Player::processNavURI(const VeskUri &uri)
{
    if (uri.mNavType == VeskUri::NavBack)
        back();
    else if (uri.mNavType == VeskUri::NavEndFlow)
        endFlow();
}

void Player::processNativeURI(const VeskUri &uri)
{
    // Native calls through "uiproxy" join the player with the hrefs work.
    VLOG(5, "Native URI %s not called: native calls are not available yet\n",
         qPrintable(uri.getPath()));
}

void Player::setupNativeHref(int argc, variant *)
{
    VLOG(8, "Player::setupNativeHref with %d arguments: not available yet\n", argc);
}

void Player::setCallNative(bool called)
{
    if (mVc)
        mVc->setNativeProperty(kCallNative, variant(called));
}

bool Player::getCallNative()
{
    return mVc && isSet(mVc->getNativeProperty(kCallNative));
}
