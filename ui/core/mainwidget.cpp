#include "ui/core/mainwidget.h"

#include "ui/core/datasourcecalls.h"
#include "ui/core/globalcontext.h"
#include "ui/core/script/customeventimp.h"
#include "ui/core/svgcanvas.h"

#include "core/aplogprintf.h"
#include "core/node.h"
#include "datasources/statusbar/statusbareventdata.h"
#include "player/handlers/handlerevent.h"
#include "player/player.h"
#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "ui/tags/viewtag.h"
#include "zscript/datamodel_kjs.h"

#include <memory>

namespace {

// Whether a context's property reads as true: a boolean true or a non-zero integer.
// Read through the node's script object, so what scripts stored there counts too.
bool contextFlag(Node *context, const QString &name)
{
    if (!context)
        return false;
    const variant value = context->getProperty(name);
    if (value.type() == VARIANT_TYPE_BOOL)
        return value.boolValue();
    return value.type() == VARIANT_TYPE_INT && value.intValue() != 0;
}

} // namespace

SVGCanvas *MainWidget::gpCanvas = nullptr;

QList<MainWidget *> &MainWidget::windowStack()
{
    // Never destroyed: the exit handlers that close the windows run after the
    // function-local statics made while the program ran are gone.
    static auto *stack = new QList<MainWidget *>;
    return *stack;
}

void MainWidget::initializeContext(GlobalContext *context)
{
    context->mCreateCustomEventImp = &createCustomEventImp;
    context->mDataModelGet = &dataModelGet;
    context->mDataModelHasProperty = &dataModelHasProperty;
}

MainWidget::MainWidget()
{
    initializeContext(GlobalContext::getContext());
    windowStack().append(this);
    if (!gpCanvas) {
        // The first window gives the hosting its ways into the data sources.
        GlobalContext *context = GlobalContext::getContext();
        context->mPlayUISound = &playUISound;
        context->mGetResourceImage = &getResourceImage;
        gpCanvas = new SVGCanvas;
    }
    gpCanvas->setParent(this);
    // Re-parenting hides a widget: the canvas is shown in the window and takes the
    // keys that reach it.
    gpCanvas->show();
    setFocusProxy(gpCanvas);
    connect(&mFrameTimer, &QTimer::timeout, this, &MainWidget::frameTick);
}

QString MainWidget::getCurrentSkin()
{
    if (mSkinUnknown) {
        mCurrentSkin = currentSkinName();
        mSkinUnknown = false;
    }
    return mCurrentSkin;
}

MainWidget::~MainWidget()
{
    windowStack().removeAll(this);
    // The shared canvas is not this window's to delete while others remain.
    if (gpCanvas && gpCanvas->parent() == this) {
        gpCanvas->setParent(nullptr);
        if (MainWidget *top = topInstance()) {
            gpCanvas->setParent(top);
            gpCanvas->show();
        }
    }
    // The last window takes the canvas with it, however it goes: a canvas left
    // without a window would carry its state (held keys, loading) into the next.
    if (!topInstance()) {
        delete gpCanvas;
        gpCanvas = nullptr;
    }
    deleteOldViews();
}

MainWidget *MainWidget::topInstance()
{
    return windowStack().isEmpty() ? nullptr : windowStack().last();
}

int MainWidget::instanceCount()
{
    return windowStack().size();
}

void MainWidget::deleteInstance()
{
    MainWidget *top = topInstance();
    if (!top)
        return;
    windowStack().removeLast();
    if (gpCanvas)
        gpCanvas->setParent(nullptr);
    delete top;
    if (MainWidget *next = topInstance()) {
        if (gpCanvas) {
            gpCanvas->setParent(next);
            gpCanvas->show();
        }
        return;
    }
    delete gpCanvas;
    gpCanvas = nullptr;
}

void MainWidget::setView(ViewTag *view)
{
    if (mView && mView != view)
        mView->hide();
    mView = view;
    deleteOldViews();
}

void MainWidget::addViewForDeletion(ViewTag *view)
{
    if (view && !mOldViews.contains(view))
        mOldViews.append(view);
}

void MainWidget::deleteOldViews()
{
    // A view's disposal may run scripts that queue further views: take the list first.
    while (!mOldViews.isEmpty()) {
        ViewTag *view = mOldViews.takeFirst();
        if (view == mView)
            mView = nullptr;
        Tag::discard(view);
    }
}

void MainWidget::forgetView(ViewTag *view)
{
    if (mView == view)
        mView = nullptr;
    mOldViews.removeAll(view);
}

void MainWidget::suspendTimer(bool suspend)
{
    if (suspend) {
        mFrameTimer.stop();
        return;
    }
    restartFrameTimer();
}

void MainWidget::restartFrameTimer()
{
    if (!mStopwatch.isValid()) {
        mStopwatch.start();
        GlobalContext::getContext()->mCurrentTime = 0;
    }
    mFrameTimer.start(GlobalContext::getContext()->framePeriod());
}

void MainWidget::frameTick()
{
    GlobalContext::getContext()->mCurrentTime = quint32(mStopwatch.elapsed());
}

void MainWidget::show()
{
    if (!isVisible())
        mJustShown = true;
    QWidget::show();
}

bool MainWidget::event(QEvent *event)
{
    const int type = int(event->type());
    switch (type) {
    case StatusBarEventType:
        runPostedAction("MainWidget", type, [&] { handleStatusBarEvent(event); });
        break;
    case HandlerEventType:
        runPostedAction("MainWidget", type, [&] {
            if (auto *handlerEvent = dynamic_cast<HandlerEvent *>(event))
                handlerEvent->run();
        });
        break;
    case QEvent::WindowActivate:
        handleActivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void MainWidget::handleStatusBarEvent(QEvent *event)
{
    auto *statusEvent = dynamic_cast<StatusBarEvent *>(event);
    if (!statusEvent)
        return;
    std::unique_ptr<StatusBarEventData> data(statusEvent->takeData());
    if (!data || !data->mNode)
        return;
    variant arguments[3] = {variant(data->mEventType), variant(data->mValue), variant(data->mIcon)};
    data->mNode->call(QStringLiteral("handle"), 3, arguments);
}

void MainWidget::handleActivation()
{
    Player *player = Player::instance();
    if (!player)
        return;
    if (contextFlag(player->getFlowContext(), QStringLiteral("hasLongPYMUI")))
        return;
    restartFrameTimer();
    if (contextFlag(player->getViewContext(), QStringLiteral("backOnActivate")))
        player->back();
    else if (mJustShown)
        mJustShown = false;
    else
        player->show(nullptr, false);

    if (!player->getCallNative())
        return;
    Tag *view = player->getView();
    if (!view)
        return;
    if (contextFlag(player->getViewContext(), QStringLiteral("showingMultiplePYMUI"))) {
        view->executeHandler(EVENT_SHOW, false);
    } else {
        view->executeHandler(EVENT_RETURNED, false);
        player->setCallNative(false);
    }
}
