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
#include <QList>
#include <QWidget>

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

protected:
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
    QList<StoredKey> mReplayKeys;
    int mPressedKey = 0;
};
