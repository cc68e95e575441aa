#include "ui/tags/viewtag.h"

#include "player/player.h"
#include "player/document/playerlink.h"
#include "player/dispatch/zplayerevent.h"
#include "ui/core/mainwidget.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/menus/menuimpltag.h"

#include "core/aplogprintf.h"

#include <QApplication>

namespace {

// Where a new first window waits until the player moves it into place.
constexpr int kParkedPosition = 1280;

bool haveGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

ViewTag::ViewTag()
{
    mFlags |= kFlagContainer;
}

ViewTag::~ViewTag()
{
    if (mMainWidget)
        mMainWidget->forgetView(this);
}

Tag *ViewTag::createTag()
{
    return new ViewTag;
}

void ViewTag::prepareToRunLocal()
{
    View::prepareToRunLocal();
    mFocused = getChildAt(-1);
    if (mMainWidget || !haveGui())
        return;
    if (MainWidget *top = MainWidget::topInstance()) {
        mMainWidget = top;
        return;
    }
    auto *window = new MainWidget;
    window->move(kParkedPosition, kParkedPosition);
    // A new window opens on top of the others: there is nothing to raise it above.
    window->show();
    mMainWidget = window;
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
    // Focusing an ancestor of the focused tag keeps the deeper focus.
    for (Tag *walk = mFocused; walk && walk->getName() != QLatin1String("view"); walk = walk->getParent()) {
        if (walk == tag)
            return;
    }
    mFocused = tag;
    refreshSoftkeys();
}

void ViewTag::refreshSoftkeys()
{
    if (!mSoftkeys)
        return;
    if (SVGWidget *widget = mSoftkeys->existingWidget())
        widget->refresh();
}

void ViewTag::show()
{
    mShown = true;
    if (mMainWidget)
        mMainWidget->setView(this);
    // A view marked dirty while it was hidden (a new skin or language) is rebuilt now.
    refresh();
}

void ViewTag::hide()
{
}

MainWidget *ViewTag::getMainWidget()
{
    return mMainWidget;
}

void ViewTag::markForDeletion(ViewTag *view)
{
    if (!view)
        return;
    if (MainWidget *window = view->getMainWidget()) {
        window->addViewForDeletion(view);
        return;
    }
    // Nobody else would ever free it.
    VLOG(8, "ViewTag::markForDeletion: view %s has no window; disposed later\n",
         qPrintable(view->getId()));
    Player *player = Player::instance();
    auto *event = new ZPlayerEvent(DisposeTagEventType, QString(),
                                   player ? player->getContextId() : 0);
    event->mData = static_cast<Tag *>(view);
    PlayerLink::get()->postToPlayer(event);
}
