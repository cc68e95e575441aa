// The player's show and hide steps, the href state and its script loading. Opening
// documents is in playerviews.cpp, leaving views in playerhistory.cpp, the href gate
// and native calls in playerhrefs.cpp.
#include "player/player.h"

#include "player/navigation/playerevent.h"
#include "player/document/playerlink.h"
#include "player/document/tag.h"
#include "player/document/tagnode.h"
#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"
#include "zscript/scripting.h"

#include <QStringList>

namespace {


SVGCanvas *canvas()
{
    return GlobalContext::getContext()->mCanvas;
}

} // namespace

// ---- views and flows (opening documents: playerviews.cpp) ----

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
    // At the first view the repeatable records have had their last delivery. A
    // record that is not repeatable is still waiting for its one run (it leaves the
    // map when it runs): dropping it would lose what was posted.
    if (contexts == 1) {
        for (auto entry = mPostedEvents.begin(); entry != mPostedEvents.end();) {
            if (entry->second->mRepeatable)
                entry = mPostedEvents.erase(entry);
            else
                ++entry;
        }
    }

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
        const QString viewId = context->getNativeProperty(VC_VIEWID).toString();
        const variant viewNode = context->getNativeProperty(viewId);
        auto *face = dynamic_cast<TagNode *>(viewNode.nodeValue());
        if (face && face->getTag())
            face->getTag()->setDirty(reason);
    }
}

void Player::refreshView() const
{
    if (mView)
        mView->callNative(QStringLiteral("refresh"), 0, nullptr);
}

void *Player::loadScriptUri(const VeskUri &uri, unsigned long *id)
{
    return PlayerLink::loadScriptFile(uri, id);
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
