// The player's native commands (the names that its member table does not hold) and
// the walk over the modal windows when the player goes to the background.
#include "player/player.h"

#include "player/dispatch/zplayerevent.h"

#include "core/aplogprintf.h"
#include "platform/zapplication/zapplication.h"

#include <QList>
#include <QPointer>

variant Player::callNativeCommand(const QString &name, int argc)
{
    if (name == QLatin1String("foreground")) {
        zorder(true);
        return VARIANT_NULL;
    }
    if (name == QLatin1String("background")) {
        zorder(false);
        returnModalWindowsToIdle();
        return VARIANT_NULL;
    }
    if (name == QLatin1String("kill")) {
        killLater();
        return VARIANT_NULL;
    }
    if (name == QLatin1String("pause") || name == QLatin1String("resume"))
        return VARIANT_NULL;
    if (name == QLatin1String("loadString")) {
        if (mApp)
            mApp->loadString(mApp->getAppName());
        setViewDirty("language");
        return VARIANT_NULL;
    }
    VLOG(8, "Player::callNative %s:%d does not exist\n", qPrintable(name), argc);
    return VARIANT_INVALID;
}

// One return-to-idle event goes to the modal windows, the most recent first. A window
// may close itself on it (it leaves the stack) or clear mPropagate (the walk ends
// there). The next window is always the topmost one of the stack as it is now that
// has not had the event yet: the new top after a window closed, the one below when it
// stayed on top. Each window is served once, so the walk ends whatever the windows do.
void Player::returnModalWindowsToIdle()
{
    if (!mApp)
        return;
    ZReturnIdleEvent event;
    QList<QPointer<QWidget>> served;
    auto wasServed = [&served](QWidget *widget) {
        for (const QPointer<QWidget> &done : served) {
            if (done == widget)
                return true;
        }
        return false;
    };
    auto nextWindow = [&]() -> QWidget * {
        const QList<QWidget *> stack = mApp->modalStack();
        for (int i = stack.size() - 1; i >= 0; --i) {
            if (!wasServed(stack.at(i)))
                return stack.at(i);
        }
        return nullptr;
    };

    for (QWidget *window = nextWindow(); window; window = nextWindow()) {
        served.append(window);
        mApp->notify(window, &event);
        if (!event.mPropagate || mApp->modalStack().isEmpty())
            break;
    }
}
