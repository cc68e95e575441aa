#include "ui/core/svgcanvas.h"

#include "ui/core/globalcontext.h"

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

void SVGCanvas::keyPressEvent(QKeyEvent *event)
{
    if (mHrefLoading) {
        mReplayKeys.append({event->key(), true});
        return;
    }
    mPressedKey = event->key();
}

void SVGCanvas::keyReleaseEvent(QKeyEvent *event)
{
    if (mHrefLoading) {
        mReplayKeys.append({event->key(), false});
        return;
    }
    if (mPressedKey == event->key())
        mPressedKey = 0;
}
