#pragma once
// One full-screen window of the player. The windows form a stack (the top one is
// shown) and share one SVGCanvas, which the first window makes and the last one
// deletes; the canvas moves to whichever window is on top.
//
// A window shows the current view's widget in the root document's layer "layer0";
// layered views and popups go to "layer1", "popup0" and "popup1" (setLayerWidget).
// It keeps the views that were replaced until it is safe to delete them
// (addViewForDeletion; the next setView disposes and deletes them, last queued
// first).
//
// Its frame timer (1000 / fps ms) is the frame tick of the whole interface
// (slotTimeUpdate): it advances the global clock and runs the clock's listeners (key
// repetition, the frame counter, then every shown SVG widget's update).
//
// It is also where ZPlayer hands on the work that needs a window:
//   event 1201  a status-bar update: calls the update node's script method "handle"
//               with (event type, value, icon) and frees the record;
//   event 1202  a deferred handler run: runs the handler when it still exists;
//   24 / 25     activation and deactivation: restarts or stops the tick, brings the
//               player's view back (see event()).
// Keys reach the current view's key handling (View::keyEvent) through the view's
// own widget (ViewWidget), on release. What no widget consumed reaches the window,
// which hands it on only to a view whose frame could not hear it (no skin document
// or no root skin).
//
// The first window fills the global context from "config.ini" (initializeContext):
//   [debugging] animation_optimization, display_framerate   flags, when non-empty
//   [debugging] screen_width, screen_height                 the screen, when non-zero
//   [font] font_ratio                                       text scale in percent
//   [font] font, font_size (18), font_style (50)            the application's font
// and installs the callbacks through which the hosting reaches the data sources.
//
// GUI thread only.
#include "platform/widgets/zmainwidget.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

class GlobalContext;
class SVGCanvas;
class SVGWidget;
class ViewTag;

class MainWidget : public ZKbMainWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultFontSize = 18;
    static constexpr int kDefaultFontWeight = 50;

    // A new window on top of the stack; the first one makes the shared canvas.
    MainWidget();
    // Leaves the stack (when still on it) and disposes the views still queued.
    ~MainWidget() override;

    // Pushes a new window on the stack and answers it.
    static MainWidget *createInstance();
    // Takes the top window off the stack and deletes it. The last window also takes
    // the shared canvas and the views' shared status bar with it; otherwise the
    // canvas moves to the new top. Nothing happens with an empty stack.
    static void deleteInstance();
    // The same for exactly this window, wherever it sits in the stack (its queued
    // views go with it). The canvas moves only when the top window changes, and a
    // new top that was hidden is shown again, so that the interface never sits in a
    // hidden window. Nothing happens for a window that is not on the stack.
    static void deleteInstance(MainWidget *window);
    // Takes the window off the stack now (as deleteInstance does) and deletes it
    // from the event loop: for a window whose owner goes while the window may be
    // busy (disposing its queued views).
    static void releaseInstance(MainWidget *window);
    // Whether the window is on the stack.
    static bool isInstance(const MainWidget *window);
    // The top window, or null.
    static MainWidget *topInstance();
    static int instanceCount();

    // The shared canvas, null while no window exists. The last window deletes it;
    // the guard reads null once it went, whoever deleted it.
    static QPointer<SVGCanvas> gpCanvas;
    // The global context, once the first window filled it. The context is made
    // once and lives as long as the process, so this never names a deleted one.
    static GlobalContext *gpSVGCtx;

    // Fills the context from "config.ini" and installs the callbacks (see above).
    static void initializeContext(GlobalContext *context);
    // The [font] settings as this window's and the application's font.
    void initializeFont();

    // Shows the view's widget in "layer0" (null for none): the view shown before is
    // hidden when it differs, then the views queued for deletion are disposed and
    // deleted.
    void setView(ViewTag *view);
    ViewTag *getView() const { return mView; }
    // Installs a widget (or none) in the root document's layer `id`: the layer that
    // had the focus hears "windowDeactivate", the new widget (or, for none, the
    // nearest earlier layer that holds one) "windowActivate" and gets the focus.
    void setLayerWidget(const char *id, SVGWidget *widget, int unused = 0);

    // Queues a view that is no longer shown; setView deletes it later. A view is
    // queued once.
    void addViewForDeletion(ViewTag *view);
    // Disposes and deletes the queued views, last queued first.
    void deleteOldViews();
    // A view that is being deleted by other means leaves the window: it is no longer
    // the window's view nor queued, and nothing is hidden or deleted.
    void forgetView(ViewTag *view);
    int queuedViewCount() const { return mViewsToDelete.size(); }

    // True stops the frame timer; false starts it again with the frame period.
    void suspendTimer(bool suspend);
    bool isTimerActive() const { return mFrameTimer.isActive(); }
    int timerInterval() const { return mFrameTimer.interval(); }

    // Shows the window. When it is not active then, the next activation does not
    // show the player's view again (it was just shown).
    void show() override;
    // True while the window was shown inactive and has not been (de)activated since.
    bool isActiveWindow() const;

    // The milliseconds of this window's stopwatch.
    quint32 elapsed() const { return quint32(mStopwatch.elapsed()); }

    static int getScreenWidth();
    static int getScreenHeight();

    // The current skin's name as "resourcemgr" reports it ("getSkin"), asked on the
    // first call and kept.
    QString getCurrentSkin();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

public slots:
    // The frame tick.
    void slotTimeUpdate();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    static QList<MainWidget *> &windowStack();
    // Off the stack; the canvas follows the top window, and the last window takes
    // the canvas and the shared status bar.
    static void leaveStack(MainWidget *window);

    // The queued views to the player's disposal queue (the window goes while a key
    // is delivered).
    void handOverOldViews();
    // Status-bar update: the node's "handle" with type, value and icon.
    void handleStatusBarEvent(QEvent *event);
    // The window came back to the front.
    void handleActivation();
    void startFrameTimer();
    void recordPaintRequest(QEvent *event);

    QString mCurrentSkin;
    bool mSkinUnknown = true;
    QTimer mFrameTimer;
    QElapsedTimer mStopwatch;
    qint64 mStartSecond = -1;
    ViewTag *mView = nullptr;        // not owned
    bool mShownInactive = false;
    QList<ViewTag *> mViewsToDelete; // owned until deleted
};
