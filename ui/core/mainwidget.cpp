#include "ui/core/mainwidget.h"

#include "ui/core/datasourcecalls.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/pressedkeys.h"
#include "ui/core/script/customeventimp.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"

#include "core/aplogprintf.h"
#include "core/globalsettings.h"
#include "core/logmgr.h"
#include "core/node.h"
#include "player/dispatch/statusbareventdata.h"
#include "platform/widgets/displaysize.h"
#include "platform/zapplication/zapplication.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "player/document/vocabulary.h"
#include "player/handlers/handlerevent.h"
#include "player/navigation/hardkeys.h"
#include "player/player.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/udom/noderef.h"
#include "svg/udom/svgdocument.h"
#include "ui/tags/viewtag.h"
#include "zscript/datamodel_kjs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <ctime>
#include <memory>
#include <sched.h>

namespace {

const char kRootSkin[] = "view/root.svg";

// Whether a context's property reads as non-zero: a boolean true or a non-zero
// integer. A missing context or property reads as zero. Read through the node's
// script object, so what scripts stored there counts too.
bool contextFlag(Node *context, const QString &name)
{
    if (!context)
        return false;
    const variant value = context->getProperty(name);
    if (value.type() == VARIANT_TYPE_BOOL)
        return value.boolValue();
    return value.type() == VARIANT_TYPE_INT && value.intValue() != 0;
}

QString setting(const char *key, const char *section)
{
    return GlobalSettings::getGlobalSettings()->getString(QLatin1String(key), QLatin1String(section));
}

int intSetting(const char *key, const char *section)
{
    return GlobalSettings::getGlobalSettings()->getInt(QLatin1String(key), QLatin1String(section));
}

// The milliseconds of the top window's stopwatch; the clock while no window exists.
quint32 elapsedTime()
{
    if (MainWidget *top = MainWidget::topInstance())
        return top->elapsed();
    return GlobalContext::getContext()->mCurrentTime;
}

// The widget a view shows in "layer0", made on first use.
SVGWidget *viewWidget(ViewTag *view)
{
    return view ? view->getWidget() : nullptr;
}

// Whether keys reach the view through its frame: the canvas has its root skin and
// the view's widget a document.
bool viewHearsKeys(ViewTag *view)
{
    SVGWidget *frame = view->existingWidget();
    return MainWidget::gpCanvas && MainWidget::gpCanvas->rootWidget() && frame && frame->engineDocument();
}

// The widget a root-document element holds, or null.
SVGWidget *layerWidget(SVGElement *element)
{
    auto *dom = dynamic_cast<DOMElement *>(element);
    return dom ? dom->getForeignObjectWidget() : nullptr;
}

} // namespace

QPointer<SVGCanvas> MainWidget::gpCanvas;
GlobalContext *MainWidget::gpSVGCtx = nullptr;

QList<MainWidget *> &MainWidget::windowStack()
{
    // Never destroyed: the exit handlers that close the windows run after the
    // function-local statics made while the program ran are gone.
    static auto *stack = new QList<MainWidget *>;
    return *stack;
}

MainWidget *MainWidget::createInstance()
{
    return new MainWidget;
}

MainWidget::MainWidget()
{
    const bool first = !gpCanvas;
    windowStack().append(this);
    setAttribute(Qt::WA_NoSystemBackground);
    setFullScreenMode(true, false);
    initializeFont();
    Player *player = Player::instance();
    if (player && player->getApp()) {
        // Qt 5 has no Windows style class of its own: the style factory makes it.
        if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows")))
            QApplication::setStyle(style);
    }
    GlobalContext *context = GlobalContext::getContext();
    if (first) {
        gpSVGCtx = context;
        initializeContext(context);
    }
    installEventFilter(this);
    if (first)
        gpCanvas = new SVGCanvas(this, kRootSkin, nullptr, 0, false, context->mDisplayFramerate, context);
    else
        gpCanvas->reparent(this);
    gpCanvas->show();
    // Keys go to the canvas; what it leaves unconsumed comes back to the window.
    setFocusProxy(gpCanvas);
    connect(&mFrameTimer, &QTimer::timeout, this, &MainWidget::slotTimeUpdate);
    mStopwatch.start();
    if (gpCanvas->rootWidget()) {
        gpCanvas->setGeometry(0, 0, context->mScreenWidth, context->mScreenHeight);
        mStartSecond = -1;
        context->mCurrentTime = 0;
        startFrameTimer();
        gpCanvas->rootWidget()->setFocus(true, false);
    }
}

MainWidget::~MainWidget()
{
    if (isInstance(this))
        leaveStack(this);
    // Views that cannot go now (a key is being delivered) go from the player's queue.
    if (SVGCanvas::isDeliveringKey())
        handOverOldViews();
    deleteOldViews();
    // The shared canvas is not this window's to delete while others remain.
    if (gpCanvas && gpCanvas->parent() == this) {
        gpCanvas->setParent(nullptr);
        if (MainWidget *top = topInstance())
            gpCanvas->reparent(top);
    }
    // The last window takes the canvas with it, however it goes: a canvas left
    // without a window would carry its state (held keys, loading) into the next.
    if (!topInstance()) {
        delete ViewTag::gpStatusBar;
        ViewTag::gpStatusBar = nullptr;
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

bool MainWidget::isInstance(const MainWidget *window)
{
    return window && windowStack().contains(const_cast<MainWidget *>(window));
}

void MainWidget::leaveStack(MainWidget *window)
{
    const bool wasTop = topInstance() == window;
    windowStack().removeAll(window);
    if (!wasTop)
        return;
    if (MainWidget *next = topInstance()) {
        if (gpCanvas && gpCanvas->parent() == window) {
            gpCanvas->setParent(nullptr);
            gpCanvas->reparent(next);
        }
        if (next->isHidden()) {
            next->show();
            next->raise();
        }
    }
}

void MainWidget::deleteInstance()
{
    deleteInstance(topInstance());
}

// Mend: the window that goes is exactly the one named; taking "the top window"
// instead would delete another view's window when views leave out of stack order
// and leave that view pointing at a deleted window.
void MainWidget::deleteInstance(MainWidget *window)
{
    if (!isInstance(window))
        return;
    leaveStack(window);
    // The views the window still holds go while the canvas they drew on exists.
    window->deleteOldViews();
    if (!topInstance()) {
        delete ViewTag::gpStatusBar;
        ViewTag::gpStatusBar = nullptr;
        if (gpCanvas)
            gpCanvas->setParent(nullptr);
        delete gpCanvas;
        gpCanvas = nullptr;
    }
    delete window;
}

void MainWidget::releaseInstance(MainWidget *window)
{
    if (!isInstance(window))
        return;
    leaveStack(window);
    window->hide();
    window->deleteLater();
}

// ---- the global context ----

void MainWidget::initializeContext(GlobalContext *context)
{
    const QString animation = setting("animation_optimization", "debugging");
    if (!animation.isEmpty())
        context->mAnimationOptimization = animation.toInt() != 0;
    const QString framerate = setting("display_framerate", "debugging");
    if (!framerate.isEmpty())
        context->mDisplayFramerate = framerate.toInt() != 0;
    const QSize display = platformDisplaySize();
    const int width = intSetting("screen_width", "debugging");
    const int height = intSetting("screen_height", "debugging");
    context->mScreenWidth = width ? width : display.width();
    context->mScreenHeight = height ? height : display.height();
    if (const int ratio = intSetting("font_ratio", "font"))
        context->mFontRatio = qint32((qint64(ratio) << 16) / 100);

    context->mGetElapsedTime = &elapsedTime;
    context->mCreateCustomEventImp = &createCustomEventImp;
    context->mDataModelGet = &dataModelGet;
    context->mDataModelHasProperty = &dataModelHasProperty;
    context->mPlayUISound = &playUISound;
    context->mGetResourceImage = &getResourceImage;
}

void MainWidget::initializeFont()
{
    const QString family = setting("font", "font");
    if (family.isEmpty())
        return;
    const QString size = setting("font_size", "font");
    const QString style = setting("font_style", "font");
    const QFont font(family, size.isEmpty() ? kDefaultFontSize : size.toInt(),
                     style.isEmpty() ? kDefaultFontWeight : style.toInt(), false);
    setFont(font);
    QApplication::setFont(font);
}

int MainWidget::getScreenWidth()
{
    return gpSVGCtx ? gpSVGCtx->mScreenWidth : 0;
}

int MainWidget::getScreenHeight()
{
    return gpSVGCtx ? gpSVGCtx->mScreenHeight : 0;
}

QString MainWidget::getCurrentSkin()
{
    if (mSkinUnknown) {
        mCurrentSkin = currentSkinName();
        mSkinUnknown = false;
    }
    return mCurrentSkin;
}

// ---- views and layers ----

void MainWidget::setView(ViewTag *view)
{
    if (mView && mView != view) {
        mView->hide();
        // The shared status bar moves on to the next view's frame.
        mView->detachStatusBar();
    }
    mView = view;
    setLayerWidget("layer0", viewWidget(view));
    deleteOldViews();
}

void MainWidget::setLayerWidget(const char *id, SVGWidget *widget, int)
{
    SVGWidget *root = gpCanvas ? gpCanvas->rootWidget() : nullptr;
    const NodeRef<SVGDocument> document = root ? root->getDocument() : nullptr;
    if (!document)
        return;
    NodeRef<SVGElement> element = adoptNode(document->getElementById(id));
    if (element) {
        if (const NodeRef<SVGElement> focused = adoptNode(document->getCurrentFocusedObject())) {
            if (SVGWidget *old = layerWidget(focused.get()))
                old->propagateWidgetTreeEvent(TIRN::MMS::Event::WINDOW_DEACTIVATE, nullptr);
        }
        if (auto *dom = dynamic_cast<DOMElement *>(element.get()))
            dom->setForeignObject(widget, false);
        // A layer that never drew has no box for the dirty walk to find: the screen
        // is repainted.
        root->update(0, 0, getScreenWidth(), getScreenHeight());
        SVGWidget *activated = widget;
        if (!activated) {
            // The nearest earlier layer that holds a widget takes the focus.
            NodeRef<SVGElement> sibling = adoptNode(element->previousElementSibling());
            while (sibling && !layerWidget(sibling.get()))
                sibling = adoptNode(sibling->previousElementSibling());
            element = std::move(sibling);
            activated = element ? layerWidget(element.get()) : nullptr;
        }
        if (activated)
            activated->propagateWidgetTreeEvent(TIRN::MMS::Event::WINDOW_ACTIVATE, nullptr);
        if (element) {
            unsigned int error = 0;
            document->setFocus(element.get(), error);
        }
    }
    gpCanvas->setFocus();
}

void MainWidget::addViewForDeletion(ViewTag *view)
{
    if (view && !mViewsToDelete.contains(view))
        mViewsToDelete.append(view);
}

void MainWidget::deleteOldViews()
{
    // A key's handling that left a view (back, a new document) runs inside the
    // dispatch of that key through the view's own widget: the views go once the
    // key has been delivered.
    if (SVGCanvas::isDeliveringKey()) {
        if (!mViewsToDelete.isEmpty())
            QMetaObject::invokeMethod(this, [this] { deleteOldViews(); }, Qt::QueuedConnection);
        return;
    }
    // A view's disposal may run scripts that queue further views: take one at a
    // time, last queued first.
    while (!mViewsToDelete.isEmpty()) {
        ViewTag *view = mViewsToDelete.takeLast();
        if (view == mView)
            mView = nullptr;
        view->setFocus(nullptr);
        Tag::discard(view);
    }
}

void MainWidget::handOverOldViews()
{
    const QList<ViewTag *> views = mViewsToDelete;
    mViewsToDelete.clear();
    for (ViewTag *view : views) {
        if (view == mView)
            mView = nullptr;
        view->forgetWindow();
        ViewTag::markForDeletion(view);
    }
}

void MainWidget::forgetView(ViewTag *view)
{
    if (mView == view)
        mView = nullptr;
    mViewsToDelete.removeAll(view);
}

// ---- the frame tick ----

void MainWidget::suspendTimer(bool suspend)
{
    if (suspend) {
        mFrameTimer.stop();
        return;
    }
    startFrameTimer();
}

void MainWidget::startFrameTimer()
{
    mFrameTimer.start(GlobalContext::getContext()->framePeriod());
}

void MainWidget::slotTimeUpdate()
{
    sched_yield();
    GlobalContext *context = GlobalContext::getContext();
    MainWidget *top = topInstance();
    if (!top)
        top = this; // a window that already left the stack ticks on its own time
    const qint64 now = qint64(std::time(nullptr));
    if (top->mStartSecond == -1) {
        top->mStartSecond = now;
        mStopwatch.restart();
    }
    const qint64 clockSeconds = qint64(context->mCurrentTime == GlobalContext::kClockNotStarted
                                           ? 0
                                           : context->mCurrentTime / 1000);
    // The system time was set back. The stopwatch is monotonic and is not restarted
    // (which would send the clock, and every document's time, back to 0): only the
    // second it began is moved.
    if (now < top->mStartSecond + clockSeconds)
        top->mStartSecond = now - clockSeconds;
    context->mCurrentTime = quint32(top->mStopwatch.elapsed());
    if (gpCanvas && gpCanvas->mWindowInactive && gpCanvas->mIdle) {
        gpCanvas->deactivate();
        mFrameTimer.stop();
    }
    context->mUpdated = false;
    context->attributeModified(&context->mCurrentTime);
    if (!context->mUpdated && gpCanvas)
        gpCanvas->skipUpdate();
}

// ---- events ----

void MainWidget::show()
{
    if (!isActiveWindow())
        mShownInactive = true;
    ZKbMainWidget::show();
}

bool MainWidget::isActiveWindow() const
{
    return mShownInactive || QWidget::isActiveWindow();
}

bool MainWidget::event(QEvent *event)
{
    const int type = int(event->type());
    if (type != QEvent::Timer)
        printf("-------------------------------------MainWidget::event(%d)----\n", type);
    switch (type) {
    case QEvent::WindowDeactivate:
        mShownInactive = false;
        mFrameTimer.stop();
        if (gpCanvas)
            gpCanvas->mWindowInactive = true;
        break;
    case QEvent::WindowActivate:
        handleActivation();
        break;
    case StatusBarEventType:
        runPostedAction("MainWidget", type, [&] { handleStatusBarEvent(event); });
        break;
    case HandlerEventType:
        runPostedAction("MainWidget", type, [&] {
            if (auto *handlerEvent = dynamic_cast<HandlerEvent *>(event))
                handlerEvent->run();
        });
        break;
    default:
        break;
    }
    return ZKbMainWidget::event(event);
}

bool MainWidget::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::Paint && object == this)
        recordPaintRequest(event);
    return QObject::eventFilter(object, event);
}

// What the window system asks to repaint: the tick limits repainting to it while the
// window is covered.
void MainWidget::recordPaintRequest(QEvent *event)
{
    if (!gpCanvas)
        return;
    auto *paint = static_cast<QPaintEvent *>(event);
    const QRect rect = paint->rect();
    const int width = getScreenWidth(), height = getScreenHeight();
    gpCanvas->mHasExposedList = false;
    if (rect.width() < width || rect.height() < height) {
        gpCanvas->mPaintRect = rect;
        return;
    }
    gpCanvas->mPaintRect = QRect(0, 0, width, height);
    gpCanvas->mExposedRects.clear();
    for (const QRect &r : paint->region())
        gpCanvas->mExposedRects.append(r);
    gpCanvas->mHasExposedList = gpCanvas->mExposedRects.size() > 1;
}

void MainWidget::keyReleaseEvent(QKeyEvent *event)
{
    // A view hears its keys through its frame (ViewWidget). Only a view whose frame
    // can never hear them (no skin document, or no root skin to carry them) is
    // handed the release here, so that no screen goes deaf (the end key among its
    // keys) and none hears a key twice.
    if (event->isAutoRepeat() || !mView || viewHearsKeys(mView)) {
        event->ignore();
        return;
    }
    mView->keyEvent(PressedKeys::codeOfRelease(event));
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
    if (gpCanvas)
        gpCanvas->mWindowInactive = false;
    Player *player = Player::instance();
    Node *flow = player ? player->getFlowContext() : nullptr;
    Node *viewContext = player ? player->getViewContext() : nullptr;
    if (!flow)
        VLOG_ERROR(QStringLiteral("activating window with no flow context.XXX investigate and fix"));
    if (!contextFlag(flow, QStringLiteral("hasLongPYMUI"))) {
        if (gpCanvas)
            gpCanvas->activate();
        slotTimeUpdate();
        startFrameTimer();
        if (gpCanvas)
            gpCanvas->mIdle = false;
        if (player) {
            if (contextFlag(viewContext, QStringLiteral("backOnActivate")))
                player->back();
            else if (mShownInactive)
                mShownInactive = false;
            else
                player->show(nullptr, false);
        }
    }
    // Runs with and without "hasLongPYMUI": a native call that returned is finished
    // here in every case.
    if (!player || !player->getCallNative())
        return;
    Tag *view = player->getView();
    if (!view)
        return;
    if (contextFlag(viewContext, QStringLiteral("showingMultiplePYMUI"))) {
        view->executeHandler(EVENT_SHOW, false);
    } else {
        view->executeHandler(EVENT_RETURNED, false);
        player->setCallNative(false);
    }
}
