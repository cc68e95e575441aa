#pragma once
// The widget that owns the off-screen buffer into which every SVG widget draws, and
// that receives the keys. One canvas is shared by the stack of main widgets.
//
// While an href is loading (setHrefLoading(true)) key presses and releases are
// stored instead of being handed on, so that a key meant for the next view does not
// reach the one that is going away; the player then replays or drops them.
//
// This first cut holds the key handling that the player relies on; drawing joins it
// with the SVG hosting. GUI thread only.
#include "graphics2d/context/mmcontext.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QVector>
#include <QWidget>

class SVGWidget;

class SVGCanvas : public QWidget
{
    Q_OBJECT

public:
    // Becomes the global context's canvas.
    explicit SVGCanvas(QWidget *parent = nullptr);
    // Stops being the global context's canvas.
    ~SVGCanvas() override;

    // True stores the following keys (and forgets the key held down); false hands
    // keys on again.
    void setHrefLoading(bool loading);
    bool isHrefLoading() const { return mHrefLoading; }

    // Meant to send the stored keys on; it does nothing: the stored keys are neither
    // sent nor dropped.
    void replayStoredKeys();
    // Drops the stored keys.
    void clearReplayKeyList();

    int storedKeyCount() const { return mReplayKeys.size(); }
    // The key held down now (the player's key code), 0 for none.
    int pressedKey() const { return mPressedKey; }

    // ---- drawing (what the widgets need of it until the canvas draws windows) ----

    // Makes the off-screen buffer of width x height (cleared to transparent), the
    // shared graphics context over it (the global context's mGC) and the screen
    // size. Pixel centres sit at half units, as SVG puts pixel edges at whole
    // ones. Answers false when memory runs out. Called again, it starts afresh.
    bool initGraphics(int width, int height);
    // The buffer and the pixmap that points into it (the players' target).
    const QImage &buffer() const { return mBuffer; }
    TIRN::Graphics2D::MMPixmap *targetPixmap() { return &mTarget; }

    // The widget drawn first: repaints draw it and, through their foreignObject
    // elements, its children. Not owned.
    void setRootWidget(SVGWidget *widget) { mRootWidget = widget; }
    SVGWidget *rootWidget() const { return mRootWidget; }

    // A widget asks for a repaint of a rectangle: recorded (takeUpdates) and
    // handed to QWidget::update.
    void scheduleUpdate(int x, int y, int width, int height);
    QVector<QRect> takeUpdates();
    // Draws the root widget into the buffer within the rectangle.
    void paintRect(const QRect &rect);
    // The window is not covered (the frame tick repaints freely).
    bool isActive() const { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Posted listener changes and deletions of the global context (event 6000).
    void customEvent(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // A key press that no widget consumed, to the current view of the window.
    void deliverKey(int key);

    struct StoredKey
    {
        int key;
        bool press;
    };

    bool mHrefLoading = false;
    QImage mBuffer;
    TIRN::Graphics2D::MMPixmap mTarget{};
    SVGWidget *mRootWidget = nullptr;
    QVector<QRect> mUpdates;
    QList<StoredKey> mReplayKeys;
    int mPressedKey = 0;
};
