#pragma once
// One full-screen window of the player. The windows form a stack (the top one is
// shown) and share one SVGCanvas, which the first window makes and the last one
// deletes.
//
// A window shows one view (setView) and keeps the views that were replaced until it
// is safe to delete them (addViewForDeletion; the next setView disposes and deletes
// them). Its frame timer ticks 1000 / fps milliseconds apart while it is not
// suspended (suspendTimer, for the display going off).
//
// It is also where ZPlayer hands on the work that needs a window:
//   event 1201  a status-bar update: calls the update node's script method "handle"
//               with (event type, value, icon) and frees the record;
//   event 1202  a deferred handler run: runs the handler when it still exists;
//   activation  the window came back to the front: restarts the frame tick and
//               brings the player's view back (see event()).
// An update or a handler run that throws is logged and the event loop goes on.
//
// This first cut holds what the player relies on; drawing, layers and the status bar
// join it with the SVG hosting. GUI thread only.
#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

class GlobalContext;
class SVGCanvas;
class ViewTag;

class MainWidget : public QWidget
{
    Q_OBJECT

public:
    // A new window on top of the stack; the first one makes the shared canvas.
    MainWidget();
    // Leaves the stack (when still on it) and disposes the views still queued.
    ~MainWidget() override;

    // Shows the view in this window (null for none): the view shown before is hidden
    // when it differs, then the views queued for deletion are disposed and deleted.
    void setView(ViewTag *view);
    ViewTag *getView() const { return mView; }

    // Queues a view that is no longer shown; setView deletes it later. A view is
    // queued once.
    void addViewForDeletion(ViewTag *view);
    // Disposes and deletes the queued views.
    void deleteOldViews();
    // A view that is being deleted by other means leaves the window: it is no longer
    // the window's view nor queued, and nothing is hidden or deleted.
    void forgetView(ViewTag *view);
    int queuedViewCount() const { return mOldViews.size(); }

    // True stops the frame timer; false starts it again with the frame period.
    void suspendTimer(bool suspend);
    bool isTimerActive() const { return mFrameTimer.isActive(); }
    int timerInterval() const { return mFrameTimer.interval(); }

    // Shows the window. When it was not visible before, the next activation does not
    // show the player's view again (it was just shown).
    void show();

    // Takes the top window off the stack and deletes it. The last window also takes
    // the shared canvas with it; otherwise the canvas moves to the new top. Nothing
    // happens with an empty stack.
    static void deleteInstance();
    // The top window, or null.
    static MainWidget *topInstance();
    static int instanceCount();

    // The shared canvas, null while no window exists.
    static SVGCanvas *gpCanvas;

    // Installs into the context the three script words each SVG document's engine
    // receives: the custom-event object factory, and the core runtime's data-model
    // read and presence test behind the documents' "dm". Every window does it.
    static void initializeContext(GlobalContext *context);

    // The current skin's name as "resourcemgr" reports it ("getSkin": a string as it
    // is, a skin node's "name"), asked on the first call and kept.
    QString getCurrentSkin();

    bool event(QEvent *event) override;

private slots:
    void frameTick();

private:
    static QList<MainWidget *> &windowStack();

    // Status-bar update: the node's "handle" with type, value and icon.
    void handleStatusBarEvent(QEvent *event);
    // The window came back to the front.
    void handleActivation();
    void restartFrameTimer();

    QTimer mFrameTimer;
    QElapsedTimer mStopwatch;
    ViewTag *mView = nullptr;     // not owned
    QList<ViewTag *> mOldViews;   // owned until deleted
    bool mJustShown = false;
    QString mCurrentSkin;
    bool mSkinUnknown = true;
};
