#include "ui/core/svgcanvas.h"

#include "ui/core/globalcontext.h"
#include "ui/core/pressedkeys.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/svgwidget.h"

#include "player/navigation/hardkeys.h"
#include "platform/util/applock.h"
#include "core/xetimer.h"

#include "graphics2d/image/mmimage.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using TIRN::Graphics2D::MMContext2D;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMPixmap;
using TIRN::Graphics2D::MMRegion;
using TIRN::Graphics2D::MMWChar;
using TIRN::MMS::Event;

namespace {

// Keys the tick repeats while they are held: the four arrows, 0x1032, 0x1003 and "*".
bool isRepeatedKey(int key)
{
    switch (key) {
    case Keys::KEY_LEFT:
    case Keys::KEY_UP:
    case Keys::KEY_RIGHT:
    case Keys::KEY_DOWN:
    case Keys::KEY_CLEAR:
    case 0x1003:
    case 0x2A:
        return true;
    default:
        return false;
    }
}

// A buffer of width x height 32-bit pixels, or null (also for an empty size).
void *allocatePixels(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    return TIRN::Graphics2D::mmAlloc(size_t(width) * size_t(height) * 4);
}

MMRegion wholeBuffer(const MMPixmap &buffer)
{
    return MMRegion{0, 0, qint16(buffer.width), qint16(buffer.height)};
}

} // namespace

// Five seconds after the last key press the phone's application lock may ask for its
// code again.
class AppLockTimer : public XE::Timer
{
public:
    static constexpr int kDelayMs = 5000;
    void timeout() override { UTIL_SetAppLockSessionStatus(0); }
};

bool SVGCanvas::appLockTimerActive() const
{
    return mAppLockTimer && mAppLockTimer->isActive();
}

SVGCanvas::SVGCanvas(QWidget *parent, const char *rootFile, const char *text, size_t length, bool flag,
                     bool showFps, GlobalContext *context)
    : QWidget(parent), mShowFps(showFps), mFlag(flag), mGlobalContext(context ? context : GlobalContext::getContext())
{
    construct(rootFile, text, length, true);
}

SVGCanvas::SVGCanvas(QWidget *parent) : QWidget(parent), mGlobalContext(GlobalContext::getContext())
{
    construct(nullptr, nullptr, 0, false);
}

void SVGCanvas::construct(const char *rootFile, const char *text, size_t length, bool repeatKeys)
{
    MMContext2D *gc = MMG_createGC();
    if (gc) {
        // SVG puts pixel edges at whole user units; the rasteriser puts pixel
        // centres there.
        gc->style.viewportMatrix.translate(-0x8000, -0x8000);
        gc->target = MMPixmap{};
    }
    mGlobalContext->mCanvas = this;
    mGlobalContext->mGC = gc;
    mBuffer.fillColour = 0;
    mBuffer.hasAlpha = 1;

    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // No cursor of its own: the interface has no pointer input (and Qt's offscreen
    // platform never frees a cursor once one is set).

    resizePixmap(mGlobalContext->mScreenWidth, mGlobalContext->mScreenHeight);
    if (repeatKeys)
        mGlobalContext->addListener(&mGlobalContext->mCurrentTime, nullptr, &SVGCanvas::repeatKeyTick, this);
    if (gc) {
        if (text)
            mRoot = new SVGWidget(text, length);
        else if (rootFile)
            mRoot = new SVGWidget(rootFile);
        mOwnsRoot = mRoot != nullptr;
        if (mShowFps)
            mGlobalContext->addListener(&mGlobalContext->mCurrentTime, nullptr, &SVGCanvas::countFrame, this);
        gc->style.fontSize = TIRN::Graphics2D::MMFixed((qint64(gc->style.fontSize) * mGlobalContext->mFontRatio) >> 16);
    }
    mAppLockTimer.reset(new AppLockTimer);
    mPaintRect = QRect(0, 0, mBuffer.width, mBuffer.height);
}

SVGCanvas::~SVGCanvas()
{
    GlobalContext *context = mGlobalContext;
    if (mShowFps)
        context->deleteListener(&context->mCurrentTime, nullptr, &SVGCanvas::countFrame, this);
    context->deleteListener(&context->mCurrentTime, nullptr, &SVGCanvas::repeatKeyTick, this);
    // The root leaves the canvas before it goes, so that its destructor finds it gone.
    SVGWidget *root = mOwnsRoot ? mRoot : nullptr;
    mRoot = nullptr;
    mOwnsRoot = false;
    delete root;
    TIRN::Graphics2D::mmFree(mBuffer.pixels);
    mBuffer.pixels = nullptr;
    JsEngine::dropSpareInterpreter();
    if (context->mGC) {
        MMG_destroyGC(context->mGC);
        context->mGC = nullptr;
    }
    if (context->mCanvas == this)
        context->mCanvas = nullptr;
    mAppLockTimer.reset();
    clearReplayKeyList();
}

quint32 SVGCanvas::currentTime() const
{
    return mGlobalContext->mCurrentTime;
}

// ---- the buffer ----

void SVGCanvas::attachBuffer()
{
    MMContext2D *gc = mGlobalContext->mGC;
    if (!gc)
        return;
    gc->target = mBuffer;
    gc->style.deviceClip = wholeBuffer(mBuffer);
    gc->style.viewport = {0, 0, MMFixed(mBuffer.width) << 16, MMFixed(mBuffer.height) << 16};
    if (mBuffer.pixels)
        TIRN::Graphics2D::MMG_flushRegion(&mBuffer, 0, 0, mBuffer.width, mBuffer.height, mBuffer.fillColour);
}

void SVGCanvas::activate()
{
    mAppLockTimer->start(AppLockTimer::kDelayMs, true);
    if (!mBuffer.pixels) {
        // Mend: a buffer that cannot be had leaves the canvas deactivated rather than
        // drawing into no pixels.
        void *pixels = allocatePixels(mBuffer.width, mBuffer.height);
        if (!pixels) {
            fprintf(stderr, "SVGCanvas: no memory for a %dx%d buffer; the canvas stays inactive\n", mBuffer.width,
                    mBuffer.height);
            return;
        }
        mBuffer.pixels = pixels;
        attachBuffer();
    }
    mDeactivated = false;
}

void SVGCanvas::deactivate()
{
    mDeactivated = true;
    mRepeating = false;
    mAppLockTimer->stop();
    mIdle = true;
    mDeviceImage = QImage();
    if (MMContext2D *gc = mGlobalContext->mGC) {
        gc->target.width = 0;
        gc->target.height = 0;
        gc->target.pixels = nullptr;
        gc->style.deviceClip = MMRegion{0, 0, 0, 0};
    }
    TIRN::Graphics2D::mmFree(mBuffer.pixels);
    mBuffer.pixels = nullptr;
}

void SVGCanvas::resizePixmap(int width, int height)
{
    if (width < 0 || height < 0 || width > 0x7FFF || height > 0x7FFF)
        return;
    if (width == mBuffer.width && height == mBuffer.height && (mBuffer.pixels || !width || !height))
        return;
    void *pixels = allocatePixels(width, height);
    if (!pixels && width && height)
        return; // the old buffer and size stay
    TIRN::Graphics2D::mmFree(mBuffer.pixels);
    mBuffer.pixels = pixels;
    mBuffer.width = quint16(width);
    mBuffer.height = quint16(height);
    mBuffer.bytesPerLine = quint32(width) * 4;
    attachBuffer();
}

bool SVGCanvas::initGraphics(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF || !mGlobalContext->mGC)
        return false;
    resizePixmap(width, height);
    if (!mBuffer.pixels || mBuffer.width != width || mBuffer.height != height)
        return false;
    attachBuffer();
    mDeactivated = false;
    mGlobalContext->mScreenWidth = width;
    mGlobalContext->mScreenHeight = height;
    mPaintRect = QRect(0, 0, width, height);
    return true;
}

QImage SVGCanvas::buffer() const
{
    if (!mBuffer.pixels)
        return QImage();
    return QImage(static_cast<const uchar *>(mBuffer.pixels), mBuffer.width, mBuffer.height,
                  int(mBuffer.bytesPerLine), QImage::Format_ARGB32_Premultiplied);
}

void SVGCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizePixmap(mGlobalContext->mScreenWidth, mGlobalContext->mScreenHeight);
    resizeChildren();
}

void SVGCanvas::resizeChildren()
{
    if (!mRoot)
        return;
    const MMExtent rect = {0, 0, quint16(mGlobalContext->mScreenWidth), quint16(mGlobalContext->mScreenHeight)};
    mRoot->resize(&rect);
}

void SVGCanvas::reparent(QWidget *parent)
{
    setParent(parent);
    move(0, 0);
    show();
}

void SVGCanvas::setRootWidget(SVGWidget *widget)
{
    SVGWidget *old = mOwnsRoot && mRoot != widget ? mRoot : nullptr;
    mRoot = widget;
    mOwnsRoot = false;
    delete old;
}

void SVGCanvas::customEvent(QEvent *event)
{
    if (event->type() == AttrListenersQEvent::kType)
        static_cast<AttrListenersQEvent *>(event)->handleEvent();
}

// ---- keys ----

void SVGCanvas::setHrefLoading(bool loading)
{
    mHrefLoading = loading;
    if (loading) {
        mKeyPressed = false;
        // Mend: a key held across the start of a load would otherwise repeat for
        // ever, its release being dropped while the load runs.
        mRepeating = false;
    }
}

void SVGCanvas::storeKeyEvent(QKeyEvent *)
{
}

void SVGCanvas::replayStoredKeys()
{
}

void SVGCanvas::clearReplayKeyList()
{
    qDeleteAll(mReplayKeys);
    mReplayKeys.clear();
}

void SVGCanvas::restoreFps()
{
    if (!mSavedFps)
        return;
    mGlobalContext->mFps = mSavedFps;
    mSavedFps = 0;
}

// Keys arrive here from Qt and are translated to the player's key codes once; nothing
// behind this point sees a Qt 5 code.
void SVGCanvas::keyPressEvent(QKeyEvent *event)
{
    PressedKeys::remember(event);
    if (mHrefLoading) {
        storeKeyEvent(event);
        return;
    }
    const int key = legacyKeyCode(event->key());
    const bool autoRepeat = event->isAutoRepeat();
    mAppLockTimer->start(AppLockTimer::kDelayMs, true);
    if (key == kKeyFastScrollStop && mSavedFps) {
        restoreFps();
        return;
    }
    if (mRepeating && autoRepeat && key == kKeyFastScroll && !mSavedFps) {
        mSavedFps = mGlobalContext->mFps;
        mGlobalContext->mFps = kFastScrollFps;
    }
    if (autoRepeat) {
        if (mRepeating)
            return; // the tick repeats the held key
        if (isRepeatedKey(key)) {
            mRepeating = true;
            mRepeatKey = key;
            return;
        }
    }
    if (key == kKeyFastScroll) {
        if (!mReadyForThrottledKey)
            return;
        mReadyForThrottledKey = false;
    }
    mKeyPressed = true;
    const quint32 code = event->type() == QEvent::KeyPress ? Event::KEYDOWN : Event::KEYUP;
    if (!sendKeyEvent(code, key))
        event->ignore();
}

void SVGCanvas::keyReleaseEvent(QKeyEvent *event)
{
    // Mend: a release carries the code of its press, whatever modifiers were let go
    // before it.
    const int key = PressedKeys::codeOfRelease(event);
    const bool autoRepeat = event->isAutoRepeat();
    // Mend: every real release ends the repetition, sent or not, so that no key
    // repeats after it was let go; and letting the fast-scroll key go gives the frame
    // rate back, so that it cannot stay raised.
    if (!autoRepeat) {
        mRepeating = false;
        if (key == kKeyFastScroll)
            restoreFps();
    }
    if (mHrefLoading) {
        storeKeyEvent(event);
        return;
    }
    if (key == kKeyFastScrollEnd)
        restoreFps();
    if (!autoRepeat && mKeyPressed) {
        if (!sendKeyEvent(Event::KEYUP, key))
            event->ignore();
    }
}

bool SVGCanvas::sendKeyEvent(quint32 code, int key, long)
{
    if (!mRoot)
        return false;
    Event event = MMG_makeKeyEvent(
        code, quint32(key == Keys::KEY_CENTER_SELECT || key == Keys::KEY_SIDE_SELECT ? kKeyEnter : key), currentTime());
    // Mend: the widgets see Return and Enter as the select code, but the view's key
    // handling needs the key itself (0x1037 has no key name, so "centerSelectKey"
    // would never run): the original code stays readable while the event travels.
    const DeliveredKey outer = sDeliveredKey;
    sDeliveredKey = {&event, key};
    mRoot->propagateEvent(&event);
    sDeliveredKey = outer;
    return event.propagationStopped != 0;
}

SVGCanvas::DeliveredKey SVGCanvas::sDeliveredKey;

int SVGCanvas::playerKeyCode(const Event *event)
{
    if (!event)
        return 0;
    if (event == sDeliveredKey.event)
        return sDeliveredKey.key;
    return int(event->keyIdentifier);
}

void SVGCanvas::repeatKey()
{
    if (!mRepeating || !mRoot || !mPaintedSinceRepeat)
        return;
    mPaintedSinceRepeat = false;
    sendKeyEvent(Event::KEY_REPEAT, mRepeatKey);
}

void SVGCanvas::repeatKeyTick(TIRN::MMS::Element *, void *canvas)
{
    static_cast<SVGCanvas *>(canvas)->repeatKey();
}

void SVGCanvas::countFrame(TIRN::MMS::Element *, void *data)
{
    auto *canvas = static_cast<SVGCanvas *>(data);
    const quint32 now = canvas->currentTime();
    if (now >= canvas->mNextFpsTime) {
        canvas->mNextFpsTime = now + 1000;
        canvas->mShownFps = canvas->mFrameCount;
        canvas->mFrameCount = 1;
    } else {
        ++canvas->mFrameCount;
    }
}

void SVGCanvas::skipUpdate()
{
    mReadyForThrottledKey = true;
}

// ---- painting ----

void SVGCanvas::scheduleUpdate(int x, int y, int width, int height)
{
    mUpdates.append(QRect(x, y, width, height));
    QWidget::update(x, y, width, height);
    // The overlay strip is drawn anew on every paint: it joins every paint request,
    // so that Qt's one paint of the merged requests also shows the strip.
    if (mShowFps)
        QWidget::update(overlayStrip());
}

QRect SVGCanvas::overlayStrip() const
{
    return QRect(0, int(mBuffer.height) - kOverlayHeight, int(mBuffer.width), kOverlayHeight);
}

QVector<QRect> SVGCanvas::takeUpdates()
{
    QVector<QRect> updates;
    updates.swap(mUpdates);
    return updates;
}

void SVGCanvas::drawRegion(const MMRegion &region)
{
    MMContext2D *gc = mGlobalContext->mGC;
    if (!gc || !mRoot || !mBuffer.pixels)
        return;
    MMRegion &clip = gc->style.deviceClip;
    clip = wholeBuffer(mBuffer);
    clip.x1 = qMax(clip.x1, region.x1);
    clip.y1 = qMax(clip.y1, region.y1);
    clip.x2 = qMin(clip.x2, region.x2);
    clip.y2 = qMin(clip.y2, region.y2);
    if (clip.x2 < clip.x1 || clip.y2 < clip.y1)
        clip = MMRegion{0, 0, 0, 0};
    if (clip.x2 > clip.x1 && clip.y2 > clip.y1)
        TIRN::Graphics2D::MMG_flushRegion(&mBuffer, quint16(clip.x1), quint16(clip.y1), quint16(clip.x2 - clip.x1),
                                          quint16(clip.y2 - clip.y1), mBuffer.fillColour);
    mGlobalContext->mImageCount = 0;
    mGlobalContext->mImageBytes = 0;
    mRoot->redraw();
    gc->style.deviceClip = wholeBuffer(mBuffer);
}

void SVGCanvas::paintRect(const QRect &rect)
{
    if (rect.isEmpty())
        return;
    drawRegion(MMRegion{qint16(rect.left()), qint16(rect.top()), qint16(rect.right() + 1), qint16(rect.bottom() + 1)});
}

void SVGCanvas::paintEvent(QPaintEvent *event)
{
    if (mDeactivated) {
        mIdle = false;
        return;
    }
    mReadyForThrottledKey = true;
    const QRect whole(0, 0, mBuffer.width, mBuffer.height);
    if (mWindowInactive && !mHasExposedList && mPaintRect.contains(whole))
        mIdle = true;
    if (mIdle)
        return;
    const QRect rect = event->rect();
    const MMRegion region = {qint16(rect.left()), qint16(rect.top()), qint16(rect.right() + 1),
                             qint16(rect.bottom() + 1)};
    if (mRoot) {
        drawRegion(region);
        // Mend: the overlay is painted inside this paint. A repaint of its strip from
        // here is a recursive repaint, which Qt refuses with a warning on every
        // paint (and the strip then stayed as it was); a paint that leaves the strip
        // out (an exposure) asks for the strip's own paint after this one.
        if (mShowFps) {
            displayFPS();
            displayResources();
            if (!rect.contains(overlayStrip()))
                QWidget::update(overlayStrip());
        }
    }
    blit(&region);
    mPaintedSinceRepeat = true;
    prepareScriptsOnceIdle();
}

// The interpreter of the next skin with a script is made once the frame is out,
// so that the next screen does not wait for it (jsengine.h).
void SVGCanvas::prepareScriptsOnceIdle()
{
    if (mScriptsPreparing || !JsEngine::spareInterpreterWanted())
        return;
    mScriptsPreparing = true;
    QTimer::singleShot(0, this, [this] {
        mScriptsPreparing = false;
        JsEngine::prepareSpareInterpreter();
    });
}

int SVGCanvas::deviceDepth() const
{
    return mDepthOverride ? mDepthOverride : QPixmap::defaultDepth();
}

// Mend: the layout follows the display's format rather than its depth alone: a
// 24-bit display of Qt 5 is 8-8-8 (the buffer's own layout), which the 18-bit
// conversion would miscolour.
void SVGCanvas::blit(const MMRegion *region)
{
    if (!mBuffer.pixels || !region)
        return;
    const QRect rect = QRect(QPoint(region->x1, region->y1), QPoint(region->x2 - 1, region->y2 - 1)) &
                       QRect(0, 0, mBuffer.width, mBuffer.height);
    if (rect.isEmpty())
        return;
    const auto *pixels = static_cast<const quint32 *>(mBuffer.pixels);
    const int depth = deviceDepth();
    QImage shown;
    switch (depth) {
    case 16:
        if (mDeviceImage.size() != QSize(mBuffer.width, mBuffer.height) || mDeviceImage.format() != QImage::Format_RGB16)
            mDeviceImage = QImage(mBuffer.width, mBuffer.height, QImage::Format_RGB16);
        if (mDeviceImage.isNull() || mDeviceImage.bytesPerLine() != mBuffer.width * 2)
            return;
        TIRN::Graphics2D::MMG_convert888to565(reinterpret_cast<quint16 *>(mDeviceImage.bits()), pixels, mBuffer.width,
                                              mBuffer.height, quint16(rect.x()), quint16(rect.y()),
                                              quint16(rect.width()), quint16(rect.height()));
        shown = mDeviceImage;
        break;
    case 18:
        if (mDeviceImage.size() != QSize(mBuffer.width, mBuffer.height) ||
            mDeviceImage.format() != QImage::Format_RGB666)
            mDeviceImage = QImage(mBuffer.width, mBuffer.height, QImage::Format_RGB666);
        if (mDeviceImage.isNull())
            return;
        TIRN::Graphics2D::MMG_convert888To666(mDeviceImage.bits(), quint32(mDeviceImage.bytesPerLine()), pixels,
                                              mBuffer.width, mBuffer.width, mBuffer.height);
        shown = mDeviceImage;
        break;
    case 24:
    case 32:
        mDeviceImage = QImage();
        shown = QImage(static_cast<const uchar *>(mBuffer.pixels), mBuffer.width, mBuffer.height,
                       int(mBuffer.bytesPerLine), QImage::Format_RGB32);
        break;
    default:
        fprintf(stderr, "Unsupported device color depth: %d\n", depth);
        return;
    }
    // The copy reaches the screen only from Qt's paint request (paintEvent).
    if (!testAttribute(Qt::WA_WState_InPaintEvent))
        return;
    QPainter painter(this);
    painter.drawImage(rect.topLeft(), shown, rect);
}

void SVGCanvas::drawOverlayBox(int x1, int x2, const char *text, int textX)
{
    MMContext2D *gc = mGlobalContext->mGC;
    if (!gc || !mBuffer.pixels)
        return;
    const int height = mBuffer.height;
    TIRN::Graphics2D::MMStyle saved;
    std::memcpy(static_cast<void *>(&saved), static_cast<const void *>(&gc->style), sizeof saved);
    gc->style.viewMatrix = TIRN::Graphics2D::MMMatrix2D::identity();
    gc->style.ctm = gc->style.viewportMatrix;
    gc->style.deviceClip = wholeBuffer(mBuffer);
    gc->style.clipPolygon = nullptr;
    gc->style.clipPointCount = 0;
    gc->style.xList = gc->style.yList = gc->style.rotateList = nullptr;
    gc->style.xCount = gc->style.yCount = gc->style.rotateCount = 0;
    gc->style.textAnchor = 0;
    gc->style.textBackground = 0;
    gc->style.textDecoration = 0;
    gc->style.fillPaint.kind = TIRN::Graphics2D::MM_PAINT_SOLID;
    gc->style.fillPaint.colour = 0xFFFFFFFF;
    gc->style.fillPaint.opacity = 0x10000;
    const MMFixed halfWidth = MMFixed(x2 - x1) << 15, halfHeight = MMFixed(kOverlayHeight) << 15;
    gc->drawEllipticalRect((MMFixed(x1) << 16) + halfWidth, (MMFixed(height - kOverlayHeight) << 16) + halfHeight,
                           halfWidth, halfHeight, 0, 0);
    gc->style.fillPaint.colour = 0xFF000000; // the text in black on the white box
    MMWChar wide[64];
    size_t i = 0;
    for (; text[i] && i < sizeof wide / sizeof wide[0] - 1; ++i)
        wide[i] = MMWChar(static_cast<unsigned char>(text[i]));
    wide[i] = 0;
    gc->drawText(wide, MMFixed(textX) << 16, MMFixed(height - 2) << 16);
    std::memcpy(static_cast<void *>(&gc->style), static_cast<const void *>(&saved), sizeof saved);
}

void SVGCanvas::displayFPS()
{
    if (mBuffer.width <= 35 || mBuffer.height <= kOverlayHeight)
        return;
    char text[32];
    snprintf(text, sizeof text, "fps:%d", int(mShownFps));
    drawOverlayBox(mBuffer.width - 35, mBuffer.width, text, mBuffer.width - 33);
}

void SVGCanvas::displayResources()
{
    if (mBuffer.width <= 130 || mBuffer.height <= kOverlayHeight)
        return;
    char text[96];
    // Mend: the counts are passed as long, which is what "%ld" reads.
    snprintf(text, sizeof text, "#:%ld %ldKB cost:%ldKB", long(mGlobalContext->mImageCount),
             long(mGlobalContext->mImageBytes / 1024), long(ResourceManager::getResourceManager()->usedCost() / 1024));
    drawOverlayBox(0, 130, text, 2);
}

bool SVGCanvas::dumpPixmap(const char *fileName) const
{
    const QImage image = buffer();
    if (image.isNull() || !fileName)
        return false;
    return image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(fileName), "PNG");
}
