// The widget's geometry, its full draw and the frame tick's scheduling of what
// changed.
#include "ui/core/widgets/svgwidget.h"

#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "svg/namespaces/core/host/mmgchanges.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgmeasure.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMRegion;
using TIRN::Graphics2D::MMStyle;
using TIRN::MMS::Document;
using TIRN::XML::XMLElement;

namespace {

// Restores the root's redraw mark to what it was when the guard was made.
class RedrawMarkKept
{
public:
    explicit RedrawMarkKept(XMLElement *root) : mRoot(root), mMark(MMG_isRedrawMarked(root)) {}
    ~RedrawMarkKept() { MMG_setRedrawMark(mRoot, mMark); }

private:
    XMLElement *mRoot;
    bool mMark;
};

bool isEmpty(const MMRegion &r)
{
    return r.x1 >= r.x2 || r.y1 >= r.y2;
}

// The state the outermost widget walk under way started from (its saved copy), or
// null between walks. GUI thread only.
const MMStyle *gOutermostWalk = nullptr;

// A widget walked inside another's walk (the widget of a foreignObject, at any
// depth) starts from the state the outermost walk started from, not from the
// state at its element: that one carries the host's element transforms, its own
// viewport placement and inherited text and viewport settings, which the
// embedded widget's device rectangle already accounts for. Applied once more at
// each level, they moved a widget two levels down off its place and it was not
// seen. The device clip and the clip polygon of the element stay: the embedded
// widget draws only where its host shows it.
void startFromOutermostWalk(MMStyle &style)
{
    const MMRegion clip = style.deviceClip;
    TIRN::Graphics2D::MMPoint2D *clipPolygon = style.clipPolygon;
    const quint32 clipPointCount = style.clipPointCount;
    const quint8 clipRule = style.clipRule;
    std::memcpy(static_cast<void *>(&style), static_cast<const void *>(gOutermostWalk), sizeof(MMStyle));
    style.deviceClip = clip;
    style.clipPolygon = clipPolygon;
    style.clipPointCount = clipPointCount;
    style.clipRule = clipRule;
}

} // namespace

void SVGWidget::resize(const MMExtent *rect)
{
    if (!rect || std::memcmp(rect, &mRect, sizeof mRect) == 0)
        return;
    mRect = *rect;
    Document *document = engineDocument();
    if (document) {
        RedrawMarkKept kept(MMG_documentRoot(document));
        document->hostWidth = MMFixed(mRect.width) << 16;
        document->hostHeight = MMFixed(mRect.height) << 16;
        if (mNeedsSample) {
            document->sampleAnimations(getDocumentTime(), 0);
            mNeedsSample = false;
        }
    }
    if (mImpl)
        mImpl->resize();
}

MMStyle *SVGWidget::setViewport()
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    if (!gc || !mPlayer)
        return nullptr;
    auto *saved = static_cast<MMStyle *>(::operator new(sizeof(MMStyle), std::nothrow));
    if (!saved)
        return nullptr;
    std::memcpy(static_cast<void *>(saved), static_cast<const void *>(&gc->style), sizeof(MMStyle));
    if (gOutermostWalk)
        startFromOutermostWalk(gc->style);
    else
        gOutermostWalk = saved;
    const MMGRect frame = {MMFixed(mRect.x) << 16, MMFixed(mRect.y) << 16, MMFixed(mRect.width) << 16,
                           MMFixed(mRect.height) << 16};
    MMG_setViewport(mPlayer, &frame);
    // The device clip of the walk: the canvas's clip within the widget's rectangle.
    MMRegion &clip = gc->style.deviceClip;
    const int x2 = mRect.x + mRect.width, y2 = mRect.y + mRect.height;
    if (clip.x1 < mRect.x)
        clip.x1 = mRect.x;
    if (clip.y1 < mRect.y)
        clip.y1 = mRect.y;
    if (clip.x2 > x2)
        clip.x2 = qint16(x2);
    if (clip.y2 > y2)
        clip.y2 = qint16(y2);
    return saved;
}

void SVGWidget::restoreViewport(MMStyle *saved)
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    if (!saved)
        return;
    if (saved == gOutermostWalk)
        gOutermostWalk = nullptr;
    if (gc)
        std::memcpy(static_cast<void *>(&gc->style), static_cast<const void *>(saved), sizeof(MMStyle));
    ::operator delete(saved);
}

void SVGWidget::update(int x, int y, int width, int height)
{
    if (mCanvas)
        mCanvas->scheduleUpdate(x, y, width, height);
    GlobalContext::getContext()->mUpdated = true;
}

void SVGWidget::redraw()
{
    draw(true);
}

void SVGWidget::redrawEmbedded()
{
    draw(false);
}

void SVGWidget::draw(bool clearBackground)
{
    Document *document = engineDocument();
    if (!mPlayer || !document || !MMG_documentRoot(document))
        return;
    if (mStartTime == kTimeNotBegun) {
        mStartTime = currentTime();
        addTickListener();
        mNeedsSample = true;
    }
    if (mHidden)
        show();
    if (mNeedsSample) {
        RedrawMarkKept kept(MMG_documentRoot(document));
        const quint32 time = getDocumentTime();
        document->sampleAnimations(time, 0);
        mLastSample = time;
        mNeedsSample = false;
    }
    processCompletedRequests();
    if (mImpl && mImpl->mLayoutPending) {
        mImpl->mLayoutPending = false;
        mImpl->applyLayout(0);
    }
    // A state that cannot be saved is not changed: nothing is drawn.
    MMStyle *saved = setViewport();
    if (!saved)
        return;
    const MMRegion clip = GlobalContext::getContext()->mGC->style.deviceClip;
    if (!isEmpty(clip)) {
        std::lock_guard<std::mutex> guard(mDocMutex);
        scheduleChangesBeyond(document, clip);
        if (clearBackground) {
            const MMGRect rect = {MMFixed(clip.x1) << 16, MMFixed(clip.y1) << 16,
                                  MMFixed(clip.x2 - clip.x1) << 16, MMFixed(clip.y2 - clip.y1) << 16};
            MMG_redraw(mPlayer, &rect);
        } else {
            drawOver();
        }
        GlobalContext *context = GlobalContext::getContext();
        context->mImageCount += mImageCount;
        context->mImageBytes += mImageBytes;
    }
    restoreViewport(saved);
}

bool SVGWidget::checkForUpdate()
{
    if (mQueuedForDelete)
        return false;
    const quint32 documentTime = getDocumentTime();
    const quint32 now = currentTime();
    if (mFocusStart && mFocusStart + mFocusDuration < now) {
        mFocusStart = 0;
        if (SVGDataModel *model = getDataModel())
            model->longFocus();
    }
    Document *document = engineDocument();
    if (!document || !inCanvasTree())
        return false;
    XMLElement *root = MMG_documentRoot(document);
    if (!root || !mRect.width || !mRect.height)
        return false;
    // A document that is neither changed, animated nor waiting for an image
    // costs this test and nothing more.
    const bool animated = MMG_isAnimated(document);
    const bool changed = MMG_isChanged(document);
    // Mend: a layout the implementation asked for (a list whose focus moved to
    // another instance) is a change of its own. It waited for some other change of
    // the document; when none came (no focus animation sampled, the clock not on
    // since the last tick), the focused row stayed out of sight.
    const bool layoutPending = mImpl && mImpl->mLayoutPending;
    if (!changed && !animated && !MMG_isRootMarked(document) && !layoutPending && !hasCompletedRequests())
        return false;

    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    gc->errors = 0;
    std::lock_guard<std::mutex> guard(mDocMutex);
    if (animated && documentTime > mLastSample)
        document->sampleAnimations(0, documentTime - mLastSample);
    mLastSample = documentTime;
    mNeedsSample = false;
    processCompletedRequests();
    if (!MMG_isChanged(document) && !MMG_isRootMarked(document) && !layoutPending)
        return false;
    // The changes stay for the next tick when the state cannot be saved.
    MMStyle *saved = setViewport();
    if (!saved)
        return false;
    if (mImpl) {
        mImpl->mLayoutPending = false;
        mImpl->timeUpdate();
    }
    const bool scheduled = scheduleMarkedChanges(document);
    restoreViewport(saved);
    return scheduled;
}

bool SVGWidget::scheduleMarkedChanges(Document *document)
{
    quint32 &flags = document->documentFlags;
    bool scheduled;
    if (!(flags & Document::DF_DIRTY_RECTANGLES) || (flags & Document::DF_REDRAW_ALL)) {
        MMG_markRoot(document);
        scheduleWholeScreen();
        scheduled = true;
    } else {
        scheduled = scheduleChanges();
    }
    flags &= ~quint32(Document::DF_MUTATED | Document::DF_REDRAW_ALL);
    return scheduled;
}

// A walk within part of the widget draws a changed element only inside that part
// and then clears its change mark: the rest of the element would never be
// repainted. The tick schedules every change before the paint that draws it; what
// changed after the tick (an image taken by this draw, a key handled between the
// tick and the paint) is scheduled here, measured over the whole widget, before
// the walk clears the marks.
void SVGWidget::scheduleChangesBeyond(Document *document, const MMRegion &clip)
{
    if (!MMG_isChanged(document))
        return;
    GlobalContext *context = GlobalContext::getContext();
    const MMRegion area = {qint16(qMax<int>(mRect.x, 0)), qint16(qMax<int>(mRect.y, 0)),
                           qint16(qMin<int>(mRect.x + mRect.width, context->mScreenWidth)),
                           qint16(qMin<int>(mRect.y + mRect.height, context->mScreenHeight))};
    if (clip.x1 <= area.x1 && clip.y1 <= area.y1 && clip.x2 >= area.x2 && clip.y2 >= area.y2)
        return;
    MMRegion &deviceClip = context->mGC->style.deviceClip;
    deviceClip = area;
    scheduleMarkedChanges(document);
    deviceClip = clip;
}

// The whole document walked within the clip without clearing it first.
void SVGWidget::drawOver()
{
    MMG_drawOver(mPlayer);
}

void SVGWidget::scheduleWholeScreen()
{
    if (mCanvas && !mCanvas->isActive()) {
        const QRect &paint = mCanvas->mPaintRect;
        update(paint.x(), paint.y(), paint.width(), paint.height());
        return;
    }
    if (mCanvas && mCanvas->mHasExposedList) {
        for (const QRect &exposed : mCanvas->mExposedRects)
            update(exposed.x(), exposed.y(), exposed.width(), exposed.height());
        return;
    }
    const QRect area = wholeArea();
    update(area.x(), area.y(), area.width(), area.height());
}

QRect SVGWidget::wholeArea() const
{
    // Mend: an embedded widget's first check after it was first drawn finds the
    // whole-redraw mark of its load, and repainted the whole screen for it.
    if (mParent && mRect.width && mRect.height)
        return QRect(mRect.x, mRect.y, mRect.width, mRect.height);
    GlobalContext *context = GlobalContext::getContext();
    return QRect(0, 0, context->mScreenWidth, context->mScreenHeight);
}

bool SVGWidget::scheduleChangedRect(const QRect &rect)
{
    if (mCanvas && !mCanvas->isActive()) {
        // A covered window repaints only what the window system asked for.
        if (!mCanvas->mPaintRect.contains(rect))
            return false;
        if (mCanvas->mHasExposedList &&
            std::none_of(mCanvas->mExposedRects.begin(), mCanvas->mExposedRects.end(),
                         [&](const QRect &exposed) { return exposed.contains(rect); }))
            return false;
    }
    update(rect.x(), rect.y(), rect.width(), rect.height());
    return true;
}

bool SVGWidget::scheduleChanges()
{
    struct Scheduled
    {
        SVGWidget *widget;
        bool any;
    } scheduled = {this, false};
    auto visit = [](void *data, const MMRegion &r) {
        auto *s = static_cast<Scheduled *>(data);
        s->any |= s->widget->scheduleChangedRect(QRect(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1));
    };
    switch (MMG_measureChanges(mPlayer, visit, &scheduled)) {
    case MMG_CHANGES_NOT_READY:
        return false;
    case MMG_CHANGES_UNMEASURED:
        // The root's redraw mark without a box yet: the whole area.
        return scheduleChangedRect(wholeArea());
    case MMG_CHANGES_EVERYTHING:
        scheduleWholeScreen();
        return true;
    case MMG_CHANGES_MEASURED:
        break;
    }
    return scheduled.any;
}

void SVGWidget::getPreferredSize(TIRN::MMS::MMLayoutData *layout)
{
    if (!layout)
        return;
    Document *document = engineDocument();
    if (document && mNeedsSample) {
        RedrawMarkKept kept(MMG_documentRoot(document));
        document->sampleAnimations(getDocumentTime(), 0);
        mNeedsSample = false;
    }
    XMLElement *root = document ? MMG_documentRoot(document) : nullptr;
    if (root && MMG_hasLayoutBox(root)) {
        // The skin names the element whose size is the widget's: the box layout
        // measures the root, along the vertical axis when the caller asks with a
        // height of -1.
        const bool vertical = layout->height == MMFixed(0xFFFF0000);
        if (const NodeRef<DOMElement> wrapper = DOMElement::wrap(root)) {
            wrapper->getPreferredSize(vertical ? DOMElement::VERTICAL : DOMElement::HORIZONTAL, layout);
        } else {
            std::memset(static_cast<void *>(layout), 0, sizeof *layout);
        }
        return;
    }
    if (mImpl) {
        mImpl->getPreferredSize(layout);
        return;
    }
    std::memset(static_cast<void *>(layout), 0, sizeof *layout);
    if (!document || !MMG_documentRoot(document))
        return;
    quint16 width = 0xFFFF, height = 0xFFFF;
    quint8 widthPercent = 0, heightPercent = 0;
    MMFixed ratio = 0;
    document->getSize(&width, &height, &widthPercent, &heightPercent, &ratio);
    if (width != 0xFFFF && !widthPercent)
        layout->width = MMFixed(width) << 16;
    if (height != 0xFFFF && !heightPercent)
        layout->height = MMFixed(height) << 16;
}

void SVGWidget::setClipRegion(const MMRegion *region)
{
    if (!region)
        return;
    const int x1 = qMax<int>(mRect.x, region->x1), y1 = qMax<int>(mRect.y, region->y1);
    const int x2 = qMin<int>(mRect.x + mRect.width, region->x2), y2 = qMin<int>(mRect.y + mRect.height, region->y2);
    mRect = {qint16(x1), qint16(y1), quint16(qMax(0, x2 - x1)), quint16(qMax(0, y2 - y1))};
}

void SVGWidget::displayRegion(int x, int y, int width, int height, quint32 colour)
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    if (!gc || width <= 0 || height <= 0)
        return;
    const TIRN::Graphics2D::MMPixmap &target = gc->target;
    // Direct colour only: a palette target has no slot for an arbitrary colour.
    if (!target.pixels || target.palette)
        return;
    auto plot = [&](qint64 px, qint64 py) {
        if (px < 0 || py < 0 || px >= target.width || py >= target.height)
            return;
        auto *row = reinterpret_cast<quint32 *>(static_cast<char *>(target.pixels) + py * qint64(target.bytesPerLine));
        row[px] = colour;
    };
    const qint64 right = qint64(x) + width - 1, bottom = qint64(y) + height - 1;
    // Only the part of each edge that can meet the target is walked.
    for (qint64 px = qMax<qint64>(x, 0); px <= qMin<qint64>(right, target.width - 1); ++px) {
        plot(px, y);
        plot(px, bottom);
    }
    for (qint64 py = qMax<qint64>(y, 0); py <= qMin<qint64>(bottom, target.height - 1); ++py) {
        plot(x, py);
        plot(right, py);
    }
}

void SVGWidget::dumpDOM()
{
    std::printf("\n-------------------------------------\nWidget filename: %s\n------------------------------------\n",
                mFileName.isEmpty() ? "" : mFileName.constData());
    Document *document = engineDocument();
    char *text = document && MMG_documentRoot(document) ? MMG_elementToString(MMG_documentRoot(document)) : nullptr;
    std::printf("%s\n", text ? text : "Empty DOM");
    TIRN::Graphics2D::mmFree(text);
    for (SVGWidget *child : std::as_const(mChildren))
        child->dumpDOM();
}
