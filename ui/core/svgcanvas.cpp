#include "ui/core/svgcanvas.h"

#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"

#include "player/navigation/hardkeys.h"
#include "ui/tags/viewtag.h"

#include <QKeyEvent>

SVGCanvas::SVGCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    GlobalContext::getContext()->mCanvas = this;
}

SVGCanvas::~SVGCanvas()
{
    GlobalContext *context = GlobalContext::getContext();
    if (context->mCanvas == this)
        context->mCanvas = nullptr;
}

void SVGCanvas::customEvent(QEvent *event)
{
    if (event->type() == AttrListenersQEvent::kType)
        static_cast<AttrListenersQEvent *>(event)->handleEvent();
}

void SVGCanvas::setHrefLoading(bool loading)
{
    mHrefLoading = loading;
    if (loading)
        mPressedKey = 0;
}

void SVGCanvas::replayStoredKeys()
{
}

void SVGCanvas::clearReplayKeyList()
{
    mReplayKeys.clear();
}

// Keys arrive here from Qt and are translated to the player's key codes once; nothing
// behind this point sees a Qt 5 code.
void SVGCanvas::keyPressEvent(QKeyEvent *event)
{
    const int key = legacyKeyCode(event->key());
    if (mHrefLoading) {
        mReplayKeys.append({key, true});
        return;
    }
    mPressedKey = key;
    if (!event->isAutoRepeat())
        deliverKey(key);
}

void SVGCanvas::keyReleaseEvent(QKeyEvent *event)
{
    const int key = legacyKeyCode(event->key());
    if (mHrefLoading) {
        mReplayKeys.append({key, false});
        return;
    }
    if (mPressedKey == key)
        mPressedKey = 0;
}

// Until the SVG widgets exist no widget consumes a key: each press goes to the
// key handling of the view that the window shows.
void SVGCanvas::deliverKey(int key)
{
    auto *window = qobject_cast<MainWidget *>(parentWidget());
    if (ViewTag *view = window ? window->getView() : nullptr)
        view->keyEvent(key);
}
