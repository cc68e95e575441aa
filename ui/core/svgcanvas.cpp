#include "ui/core/svgcanvas.h"

#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"

#include "player/navigation/hardkeys.h"
#include "ui/tags/viewtag.h"

#include "ui/core/widgets/svgwidget.h"

#include "svg/namespaces/core/host/mmgplayer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>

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
    if (context->mGC && context->mGC->target.pixels == mTarget.pixels) {
        MMG_destroyGC(context->mGC);
        context->mGC = nullptr;
    }
}

bool SVGCanvas::initGraphics(int width, int height)
{
    GlobalContext *context = GlobalContext::getContext();
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF)
        return false;
    QImage buffer(width, height, QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull())
        return false;
    buffer.fill(0);
    TIRN::Graphics2D::MMContext2D *gc = MMG_createGC();
    if (!gc)
        return false;
    if (context->mGC && context->mGC->target.pixels == mTarget.pixels)
        MMG_destroyGC(context->mGC);
    mBuffer = buffer;
    mTarget = TIRN::Graphics2D::MMPixmap{};
    mTarget.width = quint16(width);
    mTarget.height = quint16(height);
    mTarget.bytesPerLine = quint32(mBuffer.bytesPerLine());
    mTarget.pixels = mBuffer.bits();
    mTarget.hasAlpha = 1;
    gc->target = mTarget;
    gc->style.deviceClip = TIRN::Graphics2D::MMRegion{0, 0, qint16(width), qint16(height)};
    // SVG puts pixel edges at whole user units; the rasteriser puts pixel centres
    // there.
    gc->style.viewportMatrix.translate(-0x8000, -0x8000);
    context->mGC = gc;
    context->mScreenWidth = width;
    context->mScreenHeight = height;
    return true;
}

void SVGCanvas::scheduleUpdate(int x, int y, int width, int height)
{
    mUpdates.append(QRect(x, y, width, height));
    QWidget::update(x, y, width, height);
}

QVector<QRect> SVGCanvas::takeUpdates()
{
    QVector<QRect> updates;
    updates.swap(mUpdates);
    return updates;
}

void SVGCanvas::paintRect(const QRect &rect)
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    const QRect area = rect & mBuffer.rect();
    if (!gc || !mRootWidget || area.isEmpty())
        return;
    const TIRN::Graphics2D::MMRegion saved = gc->style.deviceClip;
    gc->style.deviceClip = TIRN::Graphics2D::MMRegion{qint16(area.left()), qint16(area.top()),
                                                      qint16(area.right() + 1), qint16(area.bottom() + 1)};
    mRootWidget->redraw();
    gc->style.deviceClip = saved;
}

void SVGCanvas::paintEvent(QPaintEvent *event)
{
    for (const QRect &rect : event->region())
        paintRect(rect);
    QPainter painter(this);
    painter.drawImage(event->rect(), mBuffer, event->rect());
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
