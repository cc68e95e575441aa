#pragma once
// One piece of the screen drawn from an SVG skin document: it owns one engine
// player with one document, its place on the display, its embedded child widgets,
// its resource requests and its share of the frame tick. Every widget draws into
// the canvas's one buffer through the global context's shared graphics context.
// Its behaviour is delegated to a replaceable SVGWidgetImpl, which binds a data
// model to elements of the document; recreate loads another skin and builds a new
// implementation while the model stays.
//
// Drawing. redraw draws the whole document within the graphics context's device
// clip (the canvas narrows it to the rectangle it repaints). The frame tick
// (checkForUpdate, for every shown widget) samples the animations, takes in
// finished image requests and, when something changed, asks the canvas to repaint
// what changed: with dirty rectangles, the merged old and new boxes of the changed
// elements; without, the whole screen.
//
// Time. The document's time begins at its first draw after a load; the widget
// ticks while it is shown and its time has begun.
//
// Threads. Everything runs in the GUI thread except ImageRequest::complete (the
// loader thread), which only appends to the completed list under its mutex.
#include "ui/core/attrlisteners.h"
#include "ui/core/widgets/svgdatamodel.h"

#include "svg/udom/noderef.h"
#include "svg/udom/svgdocument.h"

#include "platform/files/fileidentity.h"

#include <QByteArray>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class DOMElement;
class QObject;
class DOMDocument;
class SVGCanvas;
class SVGWidgetImpl;
class UITag;
struct MMGPlayer;
namespace TIRN {
namespace Graphics2D {
struct MMPixmap;
struct MMRegion;
struct MMStyle;
} // namespace Graphics2D
namespace MMS {
struct Document;
struct Event;
struct MMLayoutData;
} // namespace MMS
namespace XML {
struct XMLElement;
struct XMLIdmapEntry;
} // namespace XML
} // namespace TIRN

// The widget's rectangle on the display, in pixels.
struct MMExtent
{
    qint16 x;
    qint16 y;
    quint16 width;
    quint16 height;
};

class SVGWidget : public DeletableObject
{
public:
    static constexpr quint32 kTimeNotBegun = 0xFFFFFFFF;

    SVGWidget();
    // Loads the skin file (found through the global context's skin directories).
    explicit SVGWidget(const char *fileName);
    // Loads SVG text with no file name.
    SVGWidget(const char *text, size_t length);
    ~SVGWidget() override;
    SVGWidget(const SVGWidget &) = delete;
    SVGWidget &operator=(const SVGWidget &) = delete;

    // Whether a widget can be made on the file: its name has at least 4 characters
    // and its extension (after the last ".") begins with "svg".
    static bool namesSkinFile(const char *fileName);
    // A new widget on the file when namesSkinFile; else null.
    static SVGWidget *create(const char *fileName);

    virtual void setTag(UITag *) {}
    // A new plain implementation with no model.
    virtual SVGWidgetImpl *makeImpl() const;
    // Loads another skin and builds a new implementation that keeps the model; the
    // caller realizes it. Not while an event is dispatched through the widget's
    // document: see rebuild.
    virtual void recreate(const char *fileName);

    // ---- rebuilding while events are dispatched ----

    // Marks an event being dispatched through the widget's document (a key its
    // implementation handles, with every handler that runs meanwhile) while it lives.
    // It may outlive the widget.
    class DispatchScope
    {
    public:
        explicit DispatchScope(SVGWidget *widget);
        ~DispatchScope();
        DispatchScope(const DispatchScope &) = delete;
        DispatchScope &operator=(const DispatchScope &) = delete;

    private:
        std::shared_ptr<SVGWidget *> mAlive;
    };
    bool isDispatching() const { return mDispatchDepth > 0; }
    // Runs the steps of a rebuild (recreate and what follows it) at once, or, when
    // asked while an event is dispatched through the widget's document (a handler
    // that rebuilds its own widget), from the event loop once that dispatch is over:
    // recreate deletes the implementation and the document the dispatch still runs
    // through. Rebuilds put off run in the order asked, and go with the widget.
    void rebuild(std::function<void()> steps);

    // ---- loading ----

    // A skin file: resolved, mapped and loaded; a file that cannot be found or read
    // changes nothing.
    void load(const char *fileName);
    // Bytes (plain or gzip) under a URL. A document that fails to parse leaves the
    // player without a document: the widget then draws nothing.
    void load(const char *url, const char *data, size_t length);
    // Loads mFileName again, keeping the implementation.
    void reload();

    // ---- model and implementation ----

    SVGDataModel *getDataModel() const;
    void setDataModel(SVGDataModel *model);
    void initializeWidgetData(SVGDataModel *model);
    void realize();
    void refresh();
    SVGWidgetImpl *impl() const { return mImpl; }
    // The document's wrapper, or an empty handle.
    NodeRef<SVGDocument> getDocument();

    // ---- time ----

    quint32 getDocumentTime();
    quint32 currentTime() const;

    // ---- events and visibility ----

    // Hands the event to the document at the document time.
    void processEvent(TIRN::MMS::Event *event);
    // To the focused element, bubbling; without focus only key events go to the
    // root element.
    void propagateEvent(TIRN::MMS::Event *event);
    // To the root element (bubbling) and then to every child widget; "show" and
    // "hide" change mHidden and the tick listener.
    void propagateWidgetTreeEvent(TIRN::MMS::Event *event);
    void propagateWidgetTreeEvent(quint32 code, const char *name);
    void show();
    void hide();
    bool isHidden() const { return mHidden; }
    void setEnabled(bool enabled);
    const char *getParentName() const;

    // ---- focus ----

    void setFocus(bool on, bool lock);
    bool moveAutoFocus(SVGWidget *from, int action);

    // ---- geometry and drawing ----

    void resize(const MMExtent *rect);
    const MMExtent &rect() const { return mRect; }
    // Saves the shared graphics context's state and makes the widget's rectangle
    // the frame of the next walk; null (nothing changed) when the state cannot be
    // saved.
    TIRN::Graphics2D::MMStyle *setViewport();
    void restoreViewport(TIRN::Graphics2D::MMStyle *saved);
    // Asks the canvas to repaint the rectangle.
    void update(int x, int y, int width, int height);
    // Draws the whole document within the current device clip, over a cleared
    // background.
    void redraw();
    // The same for a widget embedded in a foreignObject: drawn over what its
    // parent drew below the element.
    void redrawEmbedded();
    // The frame tick; true when something was scheduled for repainting.
    bool checkForUpdate();
    // Deleted on the event loop.
    void queueForDelete();
    // The size the widget would like: the implementation's answer, or without one
    // the root's own width and height (16.16; 0 when not given in pixels).
    void getPreferredSize(TIRN::MMS::MMLayoutData *layout);
    // The widget's rectangle narrowed to the region (never below empty).
    void setClipRegion(const TIRN::Graphics2D::MMRegion *region);
    // Prints the document and those of the children, for debugging.
    void dumpDOM();
    // Outlines the device rectangle one pixel wide in colour (0xAARRGGBB) on the
    // shared graphics context's target, for debugging; what falls outside the
    // target is left out.
    static void displayRegion(int x, int y, int width, int height, quint32 colour);

    // ---- resources ----

    // Asks the resource manager for a file the document or an element needs.
    void requestResource(const char *url, DOMElement *element, bool flag);
    void processCompletedRequests();
    void destroyAllRequests();
    bool hasCompletedRequests();
    // Called by ImageRequest::complete in the loader thread.
    void addCompletedImage(QByteArray url, NodeRef<DOMElement> element, TIRN::Graphics2D::MMPixmap *image);
    // Releases an image the document let go: a cached one in the resource
    // manager, one the widget decoded itself by freeing it.
    void releaseImage(void *image);
    // A pixmap the widget decoded itself and lends its document.
    void adoptDecodedImage(void *image);
    // A pending foreignObject request of the element, through the implementation.
    void processForeignObjectRequest(DOMElement *element);

    MMGPlayer *player() const { return mPlayer; }
    TIRN::MMS::Document *engineDocument() const;

    // ---- fields other parts read and write ----

    MMGPlayer *mPlayer = nullptr;
    SVGWidgetImpl *mImpl = nullptr;
    const char *mClassName = "SVGWidget";
    quint32 mStartTime = kTimeNotBegun;
    QByteArray mFileName;
    // The file mFileName named when it was loaded, as the file system knows it
    // (device and inode; zeros before a load): what the skin embedding compares.
    FileIdentity mFileIdentity;
    DOMElement *mForeignElement = nullptr;
    SVGWidget *mParent = nullptr;
    quint32 mFocusStart = 0;
    QVector<SVGWidget *> mChildren;
    MMExtent mRect = {0, 0, 0, 0};
    qint32 mImageCount = 0;
    qint32 mImageBytes = 0;
    bool mFocused = false;
    bool mFocusLocked = false;
    bool mAutoFocus = false;
    int mFocusAction = SVGDocument::NAV_NEXT;
    bool mQueuedForDelete = false;
    bool mEnabled = true;
    bool mHidden = true;
    bool mNeedsSample = false;
    quint32 mFocusDuration = 0;
    // The canvas of the widget's time; it may go before the widget (the last window
    // takes it), which the guarded pointer notices.
    QPointer<SVGCanvas> mCanvas;
    // The wrapper of the engine document, held while the document is the player's.
    NodeRef<DOMDocument> mDocumentWrapper;

private:
    class FocusBlurListener;
    struct Completed
    {
        QByteArray url;
        NodeRef<DOMElement> element;
        TIRN::Graphics2D::MMPixmap *image;
    };

    void init();
    // The frame tick's entry for this widget.
    static void checkForUpdateTick(TIRN::MMS::Element *element, void *data);
    void addTickListener();
    void removeTickListener();
    // Whether walking mParent reaches the canvas's root widget.
    bool inCanvasTree() const;
    // The engine's view reset before a load, keeping the shared context's view.
    void resetView();
    // Prepares a freshly loaded engine document for this widget.
    void prepareDocument();
    // checkForUpdate's scheduling, under the widget's viewport: what the document's
    // marks ask for, the marks then cleared.
    bool scheduleMarkedChanges(TIRN::MMS::Document *document);
    // The rectangles the engine's dirty measure finds, each scheduled.
    bool scheduleChanges();
    // Before a draw within clip: the changes marked since the last tick, scheduled.
    void scheduleChangesBeyond(TIRN::MMS::Document *document, const TIRN::Graphics2D::MMRegion &clip);
    // The whole document's repaint: the exposed rectangles or its whole area
    // while the canvas is active, its recorded paint rectangle while it is covered.
    void scheduleWholeScreen();
    // What a whole redraw of the widget covers: the screen for the root, the
    // widget's own rectangle for an embedded widget (it draws nowhere else).
    QRect wholeArea() const;
    // One changed rectangle's repaint; while the canvas is covered only inside its
    // recorded paint rectangle and, with several exposed, inside one of them.
    // Whether it was scheduled.
    bool scheduleChangedRect(const QRect &rect);
    void draw(bool clearBackground);
    void drawOver();

    // Runs the rebuilds put off, once no dispatch is under way (else later again).
    void postPutOffRebuilds();
    void runPutOffRebuilds();

    std::unique_ptr<FocusBlurListener> mFocusBlurListener;
    int mDispatchDepth = 0;
    QVector<std::function<void()>> mPutOffRebuilds;
    bool mRebuildsPosted = false;
    // The context of the posted call: it goes with the widget, and the call with it.
    std::unique_ptr<QObject> mPostContext;
    std::mutex mDocMutex;
    std::mutex mCompletedMutex;
    // Guarded by mCompletedMutex. Records only move (a move leaves the counts alone,
    // which only the GUI thread touches).
    std::vector<Completed> mCompleted;
    // Images the widget decoded itself (inline data) and lent to the document.
    QSet<void *> mOwnImages;
    quint32 mLastSample = 0;
    // Cleared by the destructor: a posted tick addition for a widget that is gone
    // finds it cleared and does nothing.
    std::shared_ptr<SVGWidget *> mAlive;

    friend class SVGWidgetHost;
    friend class SVGWidgetPointer;
};
