#include "ui/core/widgets/svgwidget.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/script/customeventimp.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidgethost.h"
#include "ui/core/widgets/svgwidgetimpl.h"
#include "ui/core/widgets/svgwidgetpointer.h"

#include "svg/namespaces/core/host/mmgchanges.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/svgelement.h"

#include <QCoreApplication>
#include <QObject>
#include "platform/files/outsidefile.h"

#include <QFile>

#include <cstring>
#include <utility>

using TIRN::MMS::Event;

// Hears focus and blur on the root element: the widget's focus state follows them.
class SVGWidget::FocusBlurListener : public TIRN::XML::EventListener
{
public:
    explicit FocusBlurListener(SVGWidget *widget) : mWidget(widget) {}

    void handleEvent(Event *event) override
    {
        if (event->code == Event::FOCUS && !mWidget->mFocused) {
            mWidget->mFocused = true;
            SVGDataModel *model = mWidget->getDataModel();
            if (model && model->getItemCount() == 1)
                model->focus(0);
            mWidget->mFocusStart = mWidget->currentTime();
            mWidget->show();
        } else if (event->code == Event::BLUR && mWidget->mFocused) {
            mWidget->mFocused = false;
            mWidget->mFocusStart = 0;
        }
    }

private:
    SVGWidget *mWidget;
};

SVGWidget::SVGWidget()
{
    init();
}

SVGWidget::SVGWidget(const char *fileName)
{
    init();
    mClassName = "SVGWidget";
    load(fileName);
}

SVGWidget::SVGWidget(const char *text, size_t length)
{
    init();
    load(nullptr, text, length);
}

void SVGWidget::init()
{
    GlobalContext *context = GlobalContext::getContext();
    mAlive = std::make_shared<SVGWidget *>(this);
    mCanvas = context->mCanvas;
    if (!context->mGC)
        return;
    mPlayer = MMG_createPlayer(context->mGC, mCanvas ? mCanvas->targetPixmap() : &context->mGC->target);
    if (!mPlayer)
        return;
    SVGWidgetHost::registerWith(this);
    const MMGPreferences preferences = {context->getSystemLanguages(),
                                        1,
                                        quint8(context->mAnimationOptimization ? 1 : 0),
                                        1,
                                        quint8(context->isRTLLanguage() ? 1 : 0),
                                        1,
                                        1,
                                        1};
    MMG_setPreferences(mPlayer, &preferences);
}

SVGWidgetPointer::SVGWidgetPointer(SVGWidget *widget) : mAlive(widget ? widget->mAlive : nullptr)
{
}

SVGWidget::~SVGWidget()
{
    *mAlive = nullptr;
    mAlive.reset();
    if (mForeignElement)
        mForeignElement->forgetWidget(this);
    if (mParent)
        mParent->mChildren.removeAll(this);
    for (SVGWidget *child : std::as_const(mChildren))
        child->mParent = nullptr;
    GlobalContext *context = GlobalContext::getContext();
    context->deleteListener(&context->mCurrentTime, nullptr, checkForUpdateTick, this);
    if (mCanvas && mCanvas->rootWidget() == this)
        mCanvas->setRootWidget(nullptr);
    delete mImpl;
    mImpl = nullptr;
    destroyAllRequests();
    if (mPlayer) {
        SVGWidgetHost::releaseDocument(this);
        MMG_destroyPlayer(mPlayer);
        mPlayer = nullptr;
    }
    mFocusBlurListener.reset();
    // Images the document still held went with it; what is left was never lent.
    for (void *image : std::as_const(mOwnImages))
        SVGWidgetHost::freeImage(image);
}

bool SVGWidget::namesSkinFile(const char *fileName)
{
    if (!fileName || std::strlen(fileName) < 4)
        return false;
    const char *dot = std::strrchr(fileName, '.');
    return dot && std::strncmp(dot + 1, "svg", 3) == 0;
}

SVGWidget *SVGWidget::create(const char *fileName)
{
    return namesSkinFile(fileName) ? new SVGWidget(fileName) : nullptr;
}

SVGWidgetImpl *SVGWidget::makeImpl() const
{
    return new SVGWidgetImpl;
}

// ---- rebuilding while events are dispatched ----

SVGWidget::DispatchScope::DispatchScope(SVGWidget *widget) : mAlive(widget ? widget->mAlive : nullptr)
{
    if (mAlive && *mAlive)
        ++(*mAlive)->mDispatchDepth;
}

SVGWidget::DispatchScope::~DispatchScope()
{
    if (mAlive && *mAlive)
        --(*mAlive)->mDispatchDepth;
}

// Mend: a handler that rebuilt its own widget while the widget handled the key that
// ran it (a list's "select" calling its reloadTag) deleted the implementation and the
// document the key was still dispatched through. Such a rebuild now follows the
// dispatch.
void SVGWidget::rebuild(std::function<void()> steps)
{
    if (!isDispatching()) {
        steps();
        return;
    }
    mPutOffRebuilds.append(std::move(steps));
    postPutOffRebuilds();
}

void SVGWidget::postPutOffRebuilds()
{
    if (mRebuildsPosted)
        return;
    mRebuildsPosted = true;
    if (!mPostContext)
        mPostContext = std::make_unique<QObject>();
    QMetaObject::invokeMethod(
        mPostContext.get(),
        [this] {
            mRebuildsPosted = false;
            runPutOffRebuilds();
        },
        Qt::QueuedConnection);
}

void SVGWidget::runPutOffRebuilds()
{
    if (isDispatching()) {
        postPutOffRebuilds();
        return;
    }
    const std::weak_ptr<SVGWidget *> alive = mAlive;
    const QVector<std::function<void()>> rebuilds = std::exchange(mPutOffRebuilds, {});
    for (const std::function<void()> &steps : rebuilds) {
        // A rebuild may take the widget with it (its tag gone): the rest go too.
        const std::shared_ptr<SVGWidget *> self = alive.lock();
        if (!self || !*self)
            return;
        steps();
    }
}

void SVGWidget::recreate(const char *fileName)
{
    SVGDataModel *model = nullptr;
    if (mImpl) {
        model = mImpl->mModel;
        mImpl->mModel = nullptr;
        delete mImpl;
        mImpl = nullptr;
    }
    load(fileName);
    mImpl = makeImpl();
    mImpl->setDataModel(model);
}

// ---- loading ----

void SVGWidget::load(const char *fileName)
{
    if (!fileName)
        return;
    // The status taken to find the file stands for the byte cache's look at it, and
    // tells which file was shown: one look at the file system per load.
    struct stat status;
    char *path = GlobalContext::getContext()->getFullFileName(fileName, nullptr, &status);
    if (!path)
        return;
    QByteArray bytes;
    if (loadShownFile(QFile::decodeName(path), &status, &bytes) == OutsideRead::Read && !bytes.isEmpty()) {
        load(path, bytes.constData(), size_t(bytes.size()));
        if (mFileName.constData() != fileName)
            mFileName = QByteArray(fileName);
        mFileIdentity = {status.st_dev, status.st_ino};
    }
    if (path != fileName)
        free(path);
}

void SVGWidget::load(const char *url, const char *data, size_t length)
{
    if (!data || !length || !mPlayer)
        return;
    resetView();
    destroyAllRequests();
    SVGWidgetHost::releaseDocument(this);
    MMGDocumentInfo info;
    const int status = MMG_createDocument(mPlayer, url ? url : "", reinterpret_cast<const uint8_t *>(data), length,
                                          1, &info);
    if (status != 0) {
        MMG_destroyDocument(mPlayer);
        removeTickListener();
        mStartTime = kTimeNotBegun;
        return;
    }
    mStartTime = kTimeNotBegun;
    removeTickListener();
    if (!SVGWidgetHost::takeDocument(this)) {
        MMG_destroyDocument(mPlayer);
        return;
    }
    prepareDocument();
    TIRN::MMS::Document *document = engineDocument();
    if (MMG_documentRoot(document)) {
        if (!mFocusBlurListener)
            mFocusBlurListener.reset(new FocusBlurListener(this));
        MMG_addEventListener(MMG_documentRoot(document), Event::MASK | Event::FOCUS | Event::BLUR, mFocusBlurListener.get());
    }
    document->sampleAnimations(0, 0);
    mLastSample = 0;
    mNeedsSample = false;
}

void SVGWidget::resetView()
{
    // Mend: the engine's reset makes the view the identity, but every widget's player
    // draws through the canvas's one shared context, whose view carries the canvas's
    // half-pixel shift. Reset alone, a widget that loads another document (a new skin)
    // moved every later drawing half a pixel: the embedded views then measured a
    // pixel more and were drawn a pixel off. The shift is kept.
    TIRN::Graphics2D::MMContext2D *gc = mPlayer->context;
    if (!gc) {
        MMG_reset(mPlayer);
        return;
    }
    const TIRN::Graphics2D::MMMatrix2D view = gc->style.viewportMatrix;
    const TIRN::Graphics2D::MMMatrix2D ctm = gc->style.ctm;
    MMG_reset(mPlayer);
    gc->style.viewportMatrix = view;
    gc->style.ctm = ctm;
}

void SVGWidget::prepareDocument()
{
    GlobalContext *context = GlobalContext::getContext();
    TIRN::MMS::Document *document = engineDocument();
    // Listeners alone make nothing focusable in a widget's document.
    document->noImplicitFocus = 1;
    document->host.rightToLeft = quint8(context->isRTLLanguage() ? 1 : 0);
    document->fontScale = context->mFontRatio;
    document->hostWidth = TIRN::Graphics2D::MMFixed(mRect.width) << 16;
    document->hostHeight = TIRN::Graphics2D::MMFixed(mRect.height) << 16;
    SVGWidgetHost::installImageRelease(this);
    MMG_markRoot(document);
}

void SVGWidget::reload()
{
    SVGWidgetImpl *impl = mImpl;
    mImpl = nullptr;
    const QByteArray fileName = mFileName;
    load(fileName.constData());
    mImpl = impl;
    if (mImpl) {
        mImpl->setWidget(this);
        mImpl->realize();
    }
}

TIRN::MMS::Document *SVGWidget::engineDocument() const
{
    return MMG_getDocument(mPlayer);
}

// ---- model and implementation ----

SVGDataModel *SVGWidget::getDataModel() const
{
    return mImpl ? mImpl->getDataModel() : nullptr;
}

void SVGWidget::setDataModel(SVGDataModel *model)
{
    if (mImpl)
        mImpl->setDataModel(model);
}

void SVGWidget::initializeWidgetData(SVGDataModel *model)
{
    if (!mImpl)
        mImpl = new SVGWidgetImpl;
    mImpl->setDataModel(model);
}

void SVGWidget::realize()
{
    if (!mImpl)
        return;
    mImpl->setWidget(this);
    mImpl->realize();
}

void SVGWidget::refresh()
{
    if (mImpl)
        mImpl->refresh();
}

void SVGWidget::processForeignObjectRequest(DOMElement *element)
{
    if (mImpl)
        mImpl->processForeignObjectRequest(element);
}

NodeRef<SVGDocument> SVGWidget::getDocument()
{
    return NodeRef<SVGDocument>::of(engineDocument());
}

// ---- time ----

quint32 SVGWidget::getDocumentTime()
{
    if (mStartTime == kTimeNotBegun)
        return 0;
    const quint32 now = currentTime();
    if (now < mStartTime)
        mStartTime = now;
    return now - mStartTime;
}

quint32 SVGWidget::currentTime() const
{
    const quint32 now = GlobalContext::getContext()->mCurrentTime;
    return now == GlobalContext::kClockNotStarted ? 0 : now;
}

// ---- events and visibility ----

void SVGWidget::processEvent(Event *event)
{
    TIRN::MMS::Document *document = engineDocument();
    if (!document || !event)
        return;
    const DispatchScope dispatching(this);
    const CustomEventDispatch hostEvent(event);
    const quint32 time = event->time;
    event->time = getDocumentTime();
    document->processEvent(event);
    event->time = time;
}

void SVGWidget::propagateEvent(Event *event)
{
    TIRN::MMS::Document *document = engineDocument();
    if (!document || !event)
        return;
    TIRN::XML::XMLElement *target = MMG_focusedElement(document);
    if (!target) {
        if (!(event->code & Event::TARGET_BITS))
            return;
        target = MMG_documentRoot(document);
    }
    if (!target)
        return;
    const DispatchScope dispatching(this);
    const CustomEventDispatch hostEvent(event);
    const quint32 time = event->time;
    event->time = getDocumentTime();
    MMG_dispatchEvent(target, event, true);
    event->time = time;
}

void SVGWidget::propagateWidgetTreeEvent(Event *event)
{
    TIRN::MMS::Document *document = engineDocument();
    if (!document || !MMG_documentRoot(document) || !event)
        return;
    const DispatchScope dispatching(this);
    const CustomEventDispatch hostEvent(event);
    const quint32 time = event->time;
    event->time = getDocumentTime();
    MMG_dispatchEvent(MMG_documentRoot(document), event, true);
    event->time = time;
    if ((event->code & Event::BY_NAME_BITS) && event->name) {
        if (std::strcmp(event->name, "show") == 0 && mHidden) {
            mHidden = false;
            if (mStartTime != kTimeNotBegun)
                addTickListener();
        } else if (std::strcmp(event->name, "hide") == 0 && !mHidden) {
            mHidden = true;
            removeTickListener();
        }
    }
    // A child may leave the list while it hears the event.
    const QVector<SVGWidget *> children = mChildren;
    for (SVGWidget *child : children) {
        if (mChildren.contains(child))
            child->propagateWidgetTreeEvent(event);
    }
}

void SVGWidget::propagateWidgetTreeEvent(quint32 code, const char *name)
{
    Event event = MMG_makeEvent(code, getDocumentTime());
    event.name = name;
    propagateWidgetTreeEvent(&event);
}

void SVGWidget::show()
{
    if (mHidden)
        propagateWidgetTreeEvent(Event::CUSTOM, "show");
}

void SVGWidget::hide()
{
    if (!mHidden)
        propagateWidgetTreeEvent(Event::CUSTOM, "hide");
}

void SVGWidget::setEnabled(bool enabled)
{
    if (enabled != mEnabled && mImpl) {
        TIRN::MMS::Document *document = engineDocument();
        const auto root = NodeRef<DOMElement>::of(document ? MMG_documentRoot(document) : nullptr);
        mImpl->dispatchCustomEvent(root.get(), enabled ? "enable" : "disable", true);
    }
    mEnabled = enabled;
}

const char *SVGWidget::getParentName() const
{
    return mForeignElement ? mForeignElement->getId() : "No id";
}

// ---- focus ----

void SVGWidget::setFocus(bool on, bool lock)
{
    // Mend: the focus event and the focus move run the tags' handlers (the
    // model's focus, a list's focus notice), and a handler may focus, draw or
    // rebuild this very widget. Under the document mutex, such a handler waited
    // for itself for ever; so the mutex is not held while they run (focusing
    // happens in the GUI thread only), and the document is read again after the
    // event: a rebuilt widget has focused its new document already. The event is
    // the root's alone (above it is only the document, which a rebuild destroys:
    // bubbling on would read it after the handler).
    TIRN::MMS::Document *document = engineDocument();
    if (document && MMG_documentRoot(document) && on != mFocused) {
        MMG_dispatchFocusChange(document, on, getDocumentTime());
        document = engineDocument();
    }
    if (document && MMG_documentRoot(document)) {
        if (!on) {
            if (!mImpl)
                document->setFocus(nullptr);
        } else if (!MMG_focusedElement(document)) {
            int action = mParent ? mParent->mFocusAction : SVGDocument::NAV_NEXT;
            if (mParent)
                mParent->mFocusAction = SVGDocument::NAV_NEXT;
            if (const NodeRef<SVGDocument> wrapper = getDocument()) {
                unsigned int error = 0;
                wrapper->moveFocus(action, error);
            }
        }
        mNeedsSample = true;
    }
    mFocusLocked = lock;
}

bool SVGWidget::moveAutoFocus(SVGWidget *from, int action)
{
    const NodeRef<SVGDocument> wrapper = getDocument();
    if (!wrapper)
        return false;
    bool moved = false;
    if (from != this) {
        TIRN::MMS::Document *document = engineDocument();
        TIRN::XML::XMLElement *before = MMG_focusedElement(document);
        if (mImpl) {
            mImpl->moveFocus(SVGDocument::FocusActions(action));
        } else {
            unsigned int error = 0;
            wrapper->moveFocus(action, error);
        }
        moved = MMG_focusedElement(document) != before;
    }
    if (!moved && mAutoFocus && mParent) {
        moved = mParent->moveAutoFocus(this, action);
        if (moved) {
            unsigned int error = 0;
            wrapper->setFocus(nullptr, error);
        }
    }
    return moved;
}

void SVGWidget::queueForDelete()
{
    mQueuedForDelete = true;
    if (mCanvas)
        QCoreApplication::postEvent(mCanvas, new AttrListenersQEvent(this));
}

// ---- the tick listener ----

void SVGWidget::checkForUpdateTick(TIRN::MMS::Element *, void *data)
{
    static_cast<SVGWidget *>(data)->checkForUpdate();
}

void SVGWidget::addTickListener()
{
    GlobalContext *context = GlobalContext::getContext();
    context->addListener(&context->mCurrentTime, nullptr, checkForUpdateTick, this, mAlive);
}

void SVGWidget::removeTickListener()
{
    GlobalContext *context = GlobalContext::getContext();
    context->removeListener(&context->mCurrentTime, nullptr, checkForUpdateTick, this);
}

bool SVGWidget::inCanvasTree() const
{
    const SVGWidget *root = mCanvas ? mCanvas->rootWidget() : nullptr;
    for (const SVGWidget *w = this; w; w = w->mParent) {
        if (w == root)
            return true;
    }
    return false;
}
