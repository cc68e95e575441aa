// Leaving views: stepping back one view, ending a flow, returning to an earlier view
// with the results of the views left (or handing over to the return context of a
// native href), rewinding to the first view, and stopping the player.
#include "player/player.h"

#include "player/navigation/playerevent.h"
#include "player/document/scripthandle.h"
#include "player/document/tag.h"
#include "player/document/tagnode.h"
#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/tags/viewtag.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "zscript/scripting.h"

#include "platform/uisound/utiluisoundplayer.h"

#include <kjs/interpreter.h>

#include <QCoreApplication>

#include <cstdlib>

namespace {

const QString kExitHandler = QStringLiteral("_exitHandler");

QString textOf(Node *context, const QString &name)
{
    const variant value = context ? context->getNativeProperty(name) : VARIANT_NULL;
    return value.type() == VARIANT_TYPE_STRING ? value.text() : QString();
}

Node *lastChild(MemNode *history)
{
    const int count = history->getChildCount();
    return count > 0 ? history->getChild(count - 1).nodeValue() : nullptr;
}

// Whether the script engine is inside a script now (a native method called from a
// script, a handler's script): its current execution state is not its global one.
bool scriptRunning()
{
    ZScriptContext *context = Scripting::getScripting()->getContext();
    if (!context || !context->mInterpreter)
        return false;
    KJS::Interpreter *interpreter = context->mInterpreter;
    return interpreter->execState() != interpreter->globalExec();
}

} // namespace

Tag *Player::viewOfContext(Node *context)
{
    if (!context)
        return nullptr;
    const QString viewId = textOf(context, VC_VIEWID);
    auto *face = dynamic_cast<TagNode *>(context->getNativeProperty(viewId).nodeValue());
    return face ? face->getTag() : nullptr;
}

void Player::dropTrailingViewlessContexts()
{
    if (!mVc || !mViewHistory)
        return;
    for (Node *last = lastChild(mViewHistory); last && last != mVc && !viewOfContext(last);
         last = lastChild(mViewHistory)) {
        VLOG(8, "Player: a view context without a view leaves the history\n");
        if (mVc->getNativeProperty(VC_NEXT_VIEW).nodeValue() == last)
            mVc->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
        remove(mViewHistory, last);
    }
}

void Player::back()
{
    if (!mVc || !mViewHistory) {
        VLOG(4, "Player::back: no view to go back from\n");
        return;
    }
    dropTrailingViewlessContexts();
    if (mViewHistory->getChildCount() <= 1) {
        endFlow();
        return;
    }

    const QString oldFlow = textOf(mVc, TAG_FLOWURI);
    if (mView)
        mView->fini();
    // The caller's "_nextView" keeps the context that is left for its return values.
    const variant left(mVc);
    remove(mViewHistory, mVc);
    mVc = lastChild(mViewHistory);

    const bool flowEnded = textOf(mVc, TAG_FLOWURI) != oldFlow;
    if (flowEnded)
        popFlow();
    updateReturnValues(mVc);

    // Age the posted events: a repeatable one at depth 0 has had its last return.
    for (auto entry = mPostedEvents.begin(); entry != mPostedEvents.end();) {
        PlayerEvent *event = entry->second.get();
        if (event->mRepeatable && event->mDepth == 0) {
            entry = mPostedEvents.erase(entry);
        } else {
            --event->mDepth;
            ++entry;
        }
    }

    mVc->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
    if (flowEnded) {
        if (Node *flow = getFlowContext())
            flow->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
    }
    if (!finish(mVc))
        VLOG(4, "Player::back() failed\n");
}

bool Player::finish(Node *context)
{
    Tag *target = viewOfContext(context);
    if (!target) {
        clearPostponedKeys();
        return false;
    }
    Tag *leaving = mView;
    // The request that led here is done: an href that the return context's exit
    // handler or the "returned" handler asks for must not be throttled by it.
    clearHrefTime();

    if (mView)
        mView->hide();
    if (leaving && leaving != target)
        ViewTag::markForDeletion(dynamic_cast<ViewTag *>(leaving));
    // From here on the target is the player's view, before any script runs: the view
    // left is handed over for deletion, and a handler that brought the player to the
    // front would otherwise show it again (and its window would then delete it while
    // it is the player's view).
    mView = target;

    if (!doReturnToNative()) {
        target->executeHandler(EVENT_RETURNED, false);
        // A "returned" handler that posted an href: that one replaces the view.
        if (!hrefTimeSet()) {
            mView = nullptr;
            show(target, false);
        }
        clearHrefTime();
        replayPostponedKeys();
    }
    clearPostponedKeys();
    return true;
}

void Player::endFlow()
{
    if (!mVc || !mViewHistory) {
        VLOG(4, "Player::endFlow: no flow to end\n");
        return;
    }
    dropTrailingViewlessContexts();
    const QString ended = textOf(mVc, TAG_FLOWURI);
    VLOG(8, "End Flow %s Called\n", qPrintable(ended));
    if (mView)
        mView->fini();
    popFlow();

    while (mViewHistory->getChildCount() > 1) {
        const variant left(mVc);
        remove(mViewHistory, mVc);
        mVc = lastChild(mViewHistory);
        // A view between the current one and the one returned to is gone for good
        // (the current one goes through finish).
        Tag *leftView = viewOfContext(left.nodeValue());
        if (leftView && leftView != mView && leftView != viewOfContext(mVc))
            ViewTag::markForDeletion(dynamic_cast<ViewTag *>(leftView));

        updateReturnValues(mVc);
        mVc->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);

        const QString flow = textOf(mVc, TAG_FLOWURI);
        if (flow == ended)
            continue;
        Node *flowContext = getFlowContext();
        if (flowContext)
            flowContext->setNativeProperty(TAG_FLOWURI, variant(flow));
        mPlayerNode->setNativeProperty(TAG_FLOWURI, variant(flow));
        // The return values have read the ended flow; the older flow lets it go.
        if (flowContext)
            flowContext->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
        if (finish(mVc))
            return;
    }

    if (Node *flowContext = getFlowContext())
        flowContext->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
    if (!ZPlayer::noExit)
        exit();
}

bool Player::popFlow()
{
    if (!mFlowHistory || mFlowHistory->getChildCount() < 2)
        return false;
    const variant ending = mFc;
    if (Node *flow = ending.nodeValue()) {
        flow->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
        remove(mFlowHistory, flow);
    }
    Node *older = lastChild(mFlowHistory);
    mFc = older ? variant(older) : VARIANT_NULL;
    return true;
}

void Player::updateReturnValues(Node *context)
{
    if (!context)
        return;
    const variant params = context->getNativeProperty(VC_RETURN_PARAMS);
    if (params.type() != VARIANT_TYPE_STRING || params.text().isEmpty())
        return;
    // Mend: the values to take back are those of the href that left this view, and
    // they are taken back once. Kept, they were assigned again at every later
    // return, from views opened without them (a result that the view had received
    // became undefined after its next plain href).
    context->setNativeProperty(VC_RETURN_PARAMS, VARIANT_NULL);
    variant ignored;
    ScriptHandle script(Scripting::getScripting()->loadAndEvalScript(
        params.text(), params.text().length(), ignored, QString(), 0));
    VLOG(8, "Player::view::back params [%s] done\n", qPrintable(params.text()));
}

// Reading "_exitHandler" cannot tell a script function from nothing (both come back
// null), so the handler is called and its answer tells: a return context without
// the method answers invalid, and the view is shown as usual.
bool Player::doReturnToNative()
{
    if (!mVc)
        return false;
    const variant returnContext = mVc->getNativeProperty(VC_RETURN_CONTEXT);
    Node *context = returnContext.nodeValue();
    if (!context)
        return false;
    variant argument = returnContext;
    const variant answer = context->call(kExitHandler, 1, &argument);
    mVc->setNativeProperty(VC_RETURN_CONTEXT, VARIANT_NULL);
    return !(answer.type() & VARIANT_TYPE_INVALID);
}

void Player::rewind()
{
    // A context that no view took is no step back: without it, the last step would
    // end the flow instead of stopping at the first view.
    dropTrailingViewlessContexts();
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
    // Ending the process beneath a running script would tear the script engine down
    // under it (the exit handler destroys the player and its script context): the
    // player stops once the script has returned.
    if (scriptRunning()) {
        VLOG(8, "Player::kill: a script is running; the player stops when it returns\n");
        killLater();
        return;
    }
    mRunning = false;
    trashview();
    if (!ZPlayer::allowXm) {
        // No thread may run while the statics are destroyed.
        ResourceManager::stopLoader();
        UTIL_UI_Sound_Player::settleLoading();
        std::exit(0);
    }
    postOwnEvent(DeleteMainWidgetEventType);
}

void Player::killLater()
{
    QObject *target = zPlayer ? static_cast<QObject *>(zPlayer) : QCoreApplication::instance();
    if (!target) {
        VLOG(4, "Player::kill: no event queue to stop the player from\n");
        return;
    }
    QMetaObject::invokeMethod(
        target,
        [] {
            if (Player *player = instance())
                player->kill();
        },
        Qt::QueuedConnection);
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
