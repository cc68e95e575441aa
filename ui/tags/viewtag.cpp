#include "ui/tags/viewtag.h"

#include "ui/core/domelement.h"
#include "ui/core/mainwidget.h"
#include "ui/core/widgets/viewwidget.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/models/viewmodel.h"
#include "ui/tags/softkeys.h"
#include "ui/tags/tagtimer.h"

#include "platform/widgets/widgetmodes.h"
#include "player/dispatch/zplayerevent.h"
#include "player/document/playerlink.h"
#include "player/document/vocabulary.h"
#include "player/player.h"

#include "core/aplogprintf.h"

#include <QApplication>

#include <cstdio>

namespace {

// Where a new window waits until the player moves it into place.
constexpr int kParkedPosition = 1280;
const char kLayer[] = "layer1";
const QString kDefaultViewId = QStringLiteral("default");
const QString kLayered = QStringLiteral("layered");
const QString kOffset = QStringLiteral("offset");
const QString kIcon = QStringLiteral("icon");
const QString kStatusbar = QStringLiteral("statusbar");
const QString kInfoarea = QStringLiteral("infoarea");
const QString kNavigationMode = QStringLiteral("MPH_MODE_INT_NAVI");
const QString kPhoneMode = QStringLiteral("MPH_MODE_INT_PHONE");

bool haveGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The window's own notion of being active: a window shown while inactive counts as
// active until it is activated or deactivated (MainWidget::isActiveWindow).
bool isActiveWindow(MainWidget *window)
{
    QWidget *topLevel = window->topLevelWidget();
    if (auto *main = qobject_cast<MainWidget *>(topLevel))
        return main->isActiveWindow();
    return topLevel->isActiveWindow();
}

ViewModel *frameModel(SVGWidget *widget)
{
    return widget ? dynamic_cast<ViewModel *>(widget->getDataModel()) : nullptr;
}

} // namespace

SVGWidgetPointer ViewTag::gpStatusBar;

ViewTag::ViewTag()
{
    mFlags |= kFlagContainer;
}

ViewTag::~ViewTag()
{
    MainWidget *window = mMainWidget;
    if (!window)
        return;
    window->forgetView(this);
    // A window the view owns must not outlive it on the stack (later views would
    // take it as their top window). It may be the window that is deleting this
    // view right now: it leaves the stack at once and is deleted from the event
    // loop.
    if (mOwnsWindow && MainWidget::isInstance(window))
        MainWidget::releaseInstance(window);
}

Tag *ViewTag::createTag()
{
    return new ViewTag;
}

// ---- script interface ----

unsigned int ViewTag::getSupportedTypes(const QString &name)
{
    if (name == QLatin1String(METHOD_refreshSoftkeys) || name == QLatin1String(METHOD_set_Morph))
        return VARIANT_TYPE_METHOD;
    return View::getSupportedTypes(name);
}

variant ViewTag::callNative(const QString &name, int argc, variant *argv)
{
    if (name == QLatin1String(METHOD_refreshSoftkeys)) {
        refreshSoftkeys();
        return VARIANT_INVALID;
    }
    if (name == QLatin1String(METHOD_set_Morph)) {
        if (argc >= 1 && argv && argv[0].type() == VARIANT_TYPE_STRING) {
            const QString mode = argv[0].text();
            if (mode == kNavigationMode)
                set_Morph(kMorphNavigation);
            else if (mode == kPhoneMode)
                set_Morph(kMorphPhone);
        }
        return VARIANT_INVALID;
    }
    return View::callNative(name, argc, argv);
}

// ---- window and focus ----

MainWidget *ViewTag::openWindow()
{
    MainWidget *window = MainWidget::createInstance();
    window->move(kParkedPosition, kParkedPosition);
    window->show();
    window->raise();
    return window;
}

void ViewTag::prepareToRunLocal()
{
    View::prepareToRunLocal();
    // A view prepared again keeps the window it chose.
    if (!mMainWidget && haveGui()) {
        mOwnsWindow = false;
        MainWidget *top = MainWidget::topInstance();
        if (!top) {
            mMainWidget = openWindow();
        } else {
            mMainWidget = top;
            const bool active = isActiveWindow(top);
            ViewTag *current = top->getView();
            const bool overDefault = current && current->getId() == kDefaultViewId;
            bool newWindow = !active;
            if (overDefault && active) {
                top->hide();
                top->lower();
                newWindow = true;
            }
            if (newWindow) {
                if (current)
                    current->detachStatusBar();
                mMainWidget = openWindow();
                mOwnsWindow = true;
            }
        }
    }
    mFocused = getChildAt(-1);
}

MainWidget *ViewTag::getMainWidget()
{
    return mMainWidget;
}

void ViewTag::forgetWindow()
{
    mMainWidget = nullptr;
    mOwnsWindow = false;
}

void ViewTag::disposeLocal()
{
    mFocused = nullptr;
    View::disposeLocal();
}

void ViewTag::setFocus(UITag *tag)
{
    if (!tag) {
        mFocused = nullptr;
        return;
    }
    // The focused tag and its ancestors below the view keep the deeper focus; the
    // view itself does not count among them.
    for (Tag *walk = mFocused; walk && walk->getName() != TAG_VIEW; walk = walk->getParent()) {
        if (walk == tag)
            return;
    }
    mFocused = tag;
    refreshSoftkeys();
}

// ---- showing ----

bool ViewTag::isLayered()
{
    return getAttribute(kLayered, true).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int ViewTag::layerOffset()
{
    bool ok = false;
    const int offset = getAttribute(kOffset, true).toInt(&ok, 10);
    return ok ? offset : 0;
}

void ViewTag::show()
{
    mShown = true;
    if (isLayered()) {
        if (mMainWidget) {
            mMainWidget->setLayerWidget(kLayer, getWidget(), layerOffset());
            if (auto *frame = dynamic_cast<ViewWidget *>(existingWidget())) {
                const QString label = getAttribute(ATTR_LABEL, true);
                frame->setText("title", label.constData(), ulong(label.size()));
            }
        }
    } else if (mMainWidget) {
        mMainWidget->setView(this);
    }
    if (auto *frame = dynamic_cast<ViewWidget *>(existingWidget())) {
        QByteArray icon = getAttribute(kIcon, true).toUtf8();
        frame->setImage("icon", icon.data());
    }
    // A view marked dirty while it was hidden (a new skin or language) is rebuilt now.
    refresh();
    for (Tag *child : getChildren()) {
        if (dynamic_cast<UITag *>(child))
            child->show();
    }
    Softkeys::closePopup(softkeyMenu());
}

// Mend: hiding never makes a window. With an empty stack (the last window is being
// torn down) a window made here would stay on the stack unshown, and later views
// would take it as their top window.
void ViewTag::hide()
{
    if (mTimer && mTimer->isActive())
        mTimer->stop();
    if (!isLayered())
        return;
    if (MainWidget *top = MainWidget::topInstance())
        top->setLayerWidget(kLayer, nullptr, layerOffset());
}

// ---- the frame ----

SVGWidget *ViewTag::makeWidget(const char *file)
{
    auto *widget = new ViewWidget(file);
    widget->setTag(this);
    return widget;
}

SVGDataModel *ViewTag::createModel()
{
    return new ViewModel(this);
}

void ViewTag::initializeWidget()
{
    UITag::initializeWidget();
    if (auto *frame = dynamic_cast<ViewWidget *>(mWidget))
        frame->setKeyTranslator(createKeyTranslator());
}

KeyTranslator *ViewTag::keyTranslator()
{
    auto *frame = dynamic_cast<ViewWidget *>(mWidget);
    return frame ? frame->keyTranslator() : nullptr;
}

MenuImplTag *ViewTag::softkeyMenu()
{
    ViewModel *model = frameModel(mWidget);
    MenuImplTag *menu = model ? model->getSVGMenu() : nullptr;
    return menu ? menu : mSoftkeysStandIn;
}

void ViewTag::refreshSoftkeys()
{
    ViewModel *model = frameModel(mWidget);
    SVGWidget *softkeys = model ? model->getChildWidget(ViewModel::SOFTKEYS) : nullptr;
    if (!softkeys && mSoftkeysStandIn)
        softkeys = mSoftkeysStandIn->existingWidget();
    if (softkeys)
        softkeys->refresh();
}

void ViewTag::detachStatusBar()
{
    SVGWidget *bar = gpStatusBar;
    if (!bar || !mWidget || bar->mParent != mWidget)
        return;
    if (bar->mForeignElement)
        bar->mForeignElement->forgetWidget(bar);
    mWidget->mChildren.removeAll(bar);
    bar->mParent = nullptr;
    bar->mForeignElement = nullptr;
}

void ViewTag::refreshTag()
{
    const bool dirty = isDirty();
    if (dirty)
        recreateViewWidgets();
    UITag::refreshTag();
    if (gpStatusBar)
        gpStatusBar->refresh();
    ViewModel *model = frameModel(mWidget);
    if (!dirty && model) {
        if (SVGWidget *info = model->getChildWidget(ViewModel::INFOAREA))
            info->refresh();
    }
    if (MenuImplTag *menu = softkeyMenu())
        Softkeys::refresh(menu);
}

void ViewTag::recreateViewWidgets()
{
    ViewModel *model = frameModel(mWidget);
    if (!model)
        return;
    if (MenuImplTag *menu = model->getSVGMenu())
        Softkeys::updateWidget(menu);
    const std::pair<int, const QString *> parts[] = {{ViewModel::STATUSBAR, &kStatusbar},
                                                     {ViewModel::INFOAREA, &kInfoarea}};
    for (const auto &part : parts) {
        SVGWidget *widget = model->getChildWidget(part.first);
        if (!widget)
            continue;
        const QByteArray file = getAttribute(*part.second, true).toUtf8();
        widget->rebuild([this, widget, file] {
            widget->recreate(file.isEmpty() ? nullptr : file.constData());
            widget->setTag(this);
            widget->realize();
            widget->setFocus(false, false);
            widget->setFocus(true, false);
        });
    }
}

void ViewTag::reloadTag()
{
    if (!mShown)
        return;
    if (MenuImplTag *menu = softkeyMenu())
        Softkeys::reload(menu);
    UITag::reloadTag();
}

// ---- leaving ----

void ViewTag::exit()
{
    if (Player *player = Player::instance())
        player->back();
}

void ViewTag::onTimeOut()
{
    exit();
}

void ViewTag::set_Morph(int mode)
{
    if (!mMainWidget) {
        std::fputs("\n******pWidget is NULL*******", stdout);
        std::fflush(stdout);
        return;
    }
    setMorphMode(mMainWidget, mode);
}

void ViewTag::markForDeletion(ViewTag *view)
{
    if (!view)
        return;
    MainWidget *window = view->mMainWidget;
    if (window && MainWidget::isInstance(window)) {
        window->addViewForDeletion(view);
        if (view->mOwnsWindow) {
            window->hide();
            view->detachStatusBar();
            // Exactly the view's own window, with the views queued on it (this one
            // among them).
            MainWidget::deleteInstance(window);
        }
        return;
    }
    // Nobody else would ever free it.
    VLOG(8, "ViewTag::markForDeletion: view %s has no window; disposed later\n", qPrintable(view->getId()));
    Player *player = Player::instance();
    auto *event = new ZPlayerEvent(DisposeTagEventType, QString(), player ? player->getContextId() : 0);
    event->mData = static_cast<Tag *>(view);
    PlayerLink::get()->postToPlayer(event);
}
