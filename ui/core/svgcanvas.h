#pragma once
// The one Qt widget on which the whole interface is drawn. It owns the 32-bit
// off-screen buffer that every SVG widget draws into, the shared graphics context
// over it (the global context's mGC), and the root SVG widget on "view/root.svg" in
// whose foreignObject layers the views, soft keys and popups are embedded. The
// first MainWidget makes it and every later window takes it over (reparent).
//
// Keys. A Qt key is translated once (legacyKeyCode) and sent into the root widget's
// tree as an engine key event ("keydown" 0x400, "keyup" 0x800, Return and Enter as
// 0x1037). A key no widget consumed is ignored in Qt's sense, so that it reaches the
// window. While a hyperlink loads, keys are dropped (not stored, not replayed).
// The arrows, 0x1032, 0x1003 and "*" held down are not sent at Qt's auto-repeat rate:
// the frame tick repeats them (0xC00) at most once per painted frame. The fast-scroll
// key 0x4013 raises the frame rate to 30 while it repeats and is passed on at most
// once per painted or idle frame.
//
// Painting. Qt's paint request redraws the root widget into the buffer within the
// requested rectangle, draws the debug overlays when asked ("display_framerate")
// and copies the rectangle to the display in the display's pixel layout (blit).
// While the window is inactive and idle the buffer is released (deactivate) and
// made again on activation (activate).
//
// GUI thread only.
#include "ui/core/keys/keys.h"

#include "graphics2d/context/mmcontext.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QVector>
#include <QWidget>

#include <memory>

class GlobalContext;
class QKeyEvent;
class SVGWidget;

namespace TIRN {
namespace MMS {
struct Element;
struct Event;
} // namespace MMS
} // namespace TIRN

class AppLockTimer;

class SVGCanvas : public QWidget
{
    Q_OBJECT

public:
    // Keys the canvas treats on its own (the player's key codes).
    static constexpr int kKeyEnter = Keys::KEY_SELECT;
    static constexpr int kKeyFastScroll = 0x4013;    // throttled; raises the frame rate while repeating
    static constexpr int kKeyFastScrollEnd = 0x4010; // its release gives the frame rate back
    static constexpr int kKeyFastScrollStop = 0x4014;
    static constexpr int kFastScrollFps = 30;
    // Rows of the debug overlays at the bottom of the screen.
    static constexpr int kOverlayHeight = 14;

    // The canvas of the first window: the graphics context, a buffer of the screen
    // size and the root widget on `text` (of `length` bytes) when given, else on the
    // skin file `rootFile` (none when both are null). `flag` is kept, not read.
    SVGCanvas(QWidget *parent, const char *rootFile, const char *text, size_t length, bool flag, bool showFps,
              GlobalContext *context);
    // A canvas with the graphics context and no root widget; its buffer follows the
    // screen size (initGraphics gives it one of its own). For tools and tests: it
    // takes no part in the frame tick (no key repetition).
    explicit SVGCanvas(QWidget *parent = nullptr);
    ~SVGCanvas() override;

    // The clock, the global context's mCurrentTime.
    quint32 currentTime() const;

    // Makes the buffer again after deactivate (and restarts the lock timer). A buffer
    // that cannot be allocated leaves the canvas deactivated.
    void activate();
    // Releases the buffer and the display copy; nothing is drawn until activate.
    void deactivate();
    bool isDeactivated() const { return mDeactivated; }
    // Reallocates the buffer at another size; a failed allocation keeps the old one.
    void resizePixmap(int width, int height);
    // The root widget to (0, 0, screen width, screen height).
    void resizeChildren();
    // Moves the canvas into another window, at (0, 0), shown.
    void reparent(QWidget *parent);

    // Set by the player while a hyperlink loads: keys are dropped meanwhile. Starting
    // a load also ends a key press and its repetition.
    void setHrefLoading(bool loading);
    bool getHrefLoading() const { return mHrefLoading; }
    bool isHrefLoading() const { return mHrefLoading; }
    // Keys that arrive while loading are dropped: these do nothing.
    void storeKeyEvent(QKeyEvent *event);
    void replayStoredKeys();
    void clearReplayKeyList();

    // Sends an engine key event (code 0x400, 0x800 or 0xC00) into the root widget's
    // tree; answers whether a widget consumed it. `unused` is not read.
    bool sendKeyEvent(quint32 code, int key, long unused = 0);
    // The player's key code behind an engine key event while the canvas delivers it:
    // Return and Enter travel as the select code 0x1037, which names no key of their
    // own, and the view's key handling wants the key that was pressed (0x1004,
    // 0x1005). For any other event, its own key identifier.
    static int playerKeyCode(const TIRN::MMS::Event *event);
    // True while a key event travels through the widgets: what the key's handling
    // leaves behind (views, their widgets) must not be deleted before it returns.
    static bool isDeliveringKey() { return sDeliveredKey.event != nullptr; }
    // The tick's repetition of the held key: once per painted frame.
    void repeatKey();
    static void repeatKeyTick(TIRN::MMS::Element *element, void *canvas);
    // The tick's frame counter (with the overlays on).
    static void countFrame(TIRN::MMS::Element *element, void *canvas);
    // The tick drew nothing: the throttled key may pass again.
    void skipUpdate();

    // The debug overlays, drawn into the buffer.
    void displayFPS();
    void displayResources();
    // Copies the region of the buffer to the display (inclusive x1, y1; exclusive
    // x2, y2) in the display's pixel layout.
    void blit(const TIRN::Graphics2D::MMRegion *region);
    // Saves the buffer as a PNG file; false when that fails or there is no buffer.
    bool dumpPixmap(const char *fileName) const;

    // ---- state the window reads and writes (MainWidget) ----
    bool mIdle = false;
    bool mWindowInactive = false;
    bool mHasExposedList = false;
    QRect mPaintRect;
    QVector<QRect> mExposedRects;

    // ---- for the window, the tools and the tests ----

    // The root widget (owned when the canvas made it).
    SVGWidget *rootWidget() const { return mRoot; }
    // A root widget the caller keeps (tools and tests); null for none.
    void setRootWidget(SVGWidget *widget);
    // A buffer of width x height and that screen size in the global context; false
    // when it cannot be allocated.
    bool initGraphics(int width, int height);
    // The buffer as an image over its pixels (no copy; null while deactivated).
    QImage buffer() const;
    TIRN::Graphics2D::MMPixmap *targetPixmap() { return &mBuffer; }
    // A widget asks for a repaint of a rectangle: recorded (takeUpdates) and handed
    // to QWidget::update.
    void scheduleUpdate(int x, int y, int width, int height);
    QVector<QRect> takeUpdates();
    // Draws the root widget into the buffer within the rectangle (no blit).
    void paintRect(const QRect &rect);
    // The window is not covered (the frame tick repaints freely).
    bool isActive() const { return !mWindowInactive; }

    // The held key being repeated by the tick (0 when none), and what else the tests
    // look at.
    int repeatingKey() const { return mRepeating ? mRepeatKey : 0; }
    bool keyPressed() const { return mKeyPressed; }
    int savedFps() const { return mSavedFps; }
    int shownFps() const { return mShownFps; }
    bool readyForThrottledKey() const { return mReadyForThrottledKey; }
    bool appLockTimerActive() const;
    // The display copy made by blit for 16- and 18-bit displays (null otherwise).
    const QImage &deviceImage() const { return mDeviceImage; }
    // The display depth blit converts to; 0 (the default) asks Qt.
    void setDeviceDepth(int depth) { mDepthOverride = depth; }
    int deviceDepth() const;

    // The input framework's notifications, connected by name by the editor's input
    // field; nothing in the player emits them.
Q_SIGNALS:
    void textChanged();
    void cursorChanged(int position, int line);

protected:
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseMoveEvent(QMouseEvent *) override {}
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Posted listener changes and deletions of the global context (event 6000).
    void customEvent(QEvent *event) override;

private:
    // The engine key event being delivered and the player's code it stands for.
    struct DeliveredKey
    {
        const TIRN::MMS::Event *event = nullptr;
        int key = 0;
    };
    static DeliveredKey sDeliveredKey;

    void construct(const char *rootFile, const char *text, size_t length, bool repeatKeys);
    // Points the graphics context at the buffer (size, clip) and clears the buffer.
    void attachBuffer();
    // Gives the saved frame rate back.
    void restoreFps();
    // Draws the root widget into the region of the buffer.
    void drawRegion(const TIRN::Graphics2D::MMRegion &region);
    void prepareScriptsOnceIdle();
    // The bottom rows the frame-rate overlay takes.
    QRect overlayStrip() const;
    // A white box with the text at the bottom of the buffer.
    void drawOverlayBox(int x1, int x2, const char *text, int textX);

    SVGWidget *mRoot = nullptr;
    bool mOwnsRoot = false;
    std::unique_ptr<AppLockTimer> mAppLockTimer;
    TIRN::Graphics2D::MMPixmap mBuffer{};
    quint32 mNextFpsTime = 0;
    quint16 mShownFps = 0;
    quint16 mFrameCount = 0;
    bool mShowFps = false;
    bool mFlag = false;
    bool mDeactivated = false;
    bool mReadyForThrottledKey = true;
    QImage mDeviceImage;
    int mDepthOverride = 0;
    int mRepeatKey = 0;
    int mSavedFps = 0;
    bool mKeyPressed = false;
    bool mRepeating = false;
    QList<QKeyEvent *> mReplayKeys; // never filled: keys during a load are dropped
    bool mPaintedSinceRepeat = false;
    // A script interpreter is being made ahead once the loop is idle.
    bool mScriptsPreparing = false;
    bool mHrefLoading = false;
    GlobalContext *mGlobalContext = nullptr;
    QVector<QRect> mUpdates;
};
