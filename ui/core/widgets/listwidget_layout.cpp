// The list widget's layout: instances measured and stacked (or set in a grid),
// the focused one scrolled into the widget with the smallest move, the size and
// scroll scale reported to an enclosing layout, and the scroll bar.
#include "ui/core/widgets/listwidgetimpl.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/script/progressevent.h"

#include "core/nodeptr.h"
#include "graphics2d/math/mmregion.h"
#include "svg/namespaces/core/host/displaycheck.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgmeasure.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgtypes.h"

#include <cstring>

using TIRN::Graphics2D::fixDiv;
using TIRN::Graphics2D::fixMul;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::MMS::MMLayoutData;

namespace {

constexpr MMFixed kOne = 0x10000;

struct Box
{
    MMFixed x, y, width, height;
};

// The element's box in its own user space; false (and a zero box) when it
// cannot be measured.
bool measure(DOMElement *element, Box *box)
{
    MMFixedRegion region = {0, 0, 0, 0};
    const bool ok = element && element->getElementBBox(&region);
    if (!ok)
        region = {0, 0, 0, 0};
    *box = {region.x1, region.y1, region.x2 - region.x1, region.y2 - region.y1};
    return ok;
}

} // namespace

void ListWidgetImpl::applyLayout(unsigned char force)
{
    if (force) {
        mScrollX = 0;
        mScrollY = 0;
    }
    if (!mStorage || mInstanceMode == PREDEFINED_INSTANCES || mInstanceCount == 0)
        return;
    if (mLayoutType == GRID_LAYOUT) {
        applyGridLayout();
        mbFocusMoved = false;
        return;
    }
    const bool vertical = mLayoutType == VERTICAL_LAYOUT;
    MMFixed x = 0, y = 0;
    if (mbCarousel && mLayout[0].bboxElement) {
        Box first;
        measure(mLayout[0].bboxElement.get(), &first);
        if (vertical)
            y = -first.height;
        else
            x = -first.width;
    }
    MMLayoutData focus;
    std::memset(static_cast<void *>(&focus), 0, sizeof focus);
    bool changed = false;
    const qint32 n = itemCount();
    const qint32 position0 = mScrollPosition;
    if (mLayout[0].bboxElement) {
        mScrollPosition = mCurrentIndex;
        mScrollRange = n;
    } else {
        mScrollRange = 0;
        mScrollPosition = mFirstIndex;
        mShownCount = 0;
    }
    checkShownInstances();
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        const ListLayoutEntry &entry = mLayout[k];
        placeInstance(int(k), x, y, force, &focus, &changed);
        if (vertical)
            y += entry.height;
        else
            x += entry.width;
    }
    if (mScrollRange < n)
        mScrollRange = n;
    if (mScrollPosition >= mScrollRange)
        mScrollPosition = mScrollRange - 1;
    if (mbWindowed || mLayout[0].bboxElement)
        mShownCount = mScrollRange;
    sendOverflowNotice();
    if (mScrollPosition != position0)
        updateScrollbar();
    if (focus.focusWidth < kOne || focus.focusHeight < kOne) {
        const qint32 f = qBound(0, mFocusIndex, qint32(mInstanceCount) - 1);
        focus.focusX = mLayout[f].x;
        focus.focusY = mLayout[f].y;
        focus.focusWidth = mLayout[f].width;
        focus.focusHeight = mLayout[f].height;
    }
    if (!changed && mPrevFocusIndex == mFocusIndex) {
        mbFocusMoved = false;
        return;
    }
    scrollIntoView(focus);
    mPrevFocusIndex = mFocusIndex;
    mbFocusMoved = false;
}

void ListWidgetImpl::checkShownInstances()
{
    // All checked before any is measured: the check keeps a walk of the document
    // open, and a measure opens one of its own.
    DisplayCheck check;
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        ListLayoutEntry &entry = mLayout[k];
        entry.shown = !entry.bboxElement || check.isShown(entry.bboxElement->element());
    }
}

// One instance of the stacking pass at (x, y): measured, its entry brought up to
// date; the no-bbox case also adds its nested scroll scale and focus.
bool ListWidgetImpl::placeInstance(int k, MMFixed x, MMFixed y, unsigned char force, MMLayoutData *focusRect,
                                   bool *changed)
{
    ListLayoutEntry &entry = mLayout[k];
    const bool vertical = mLayoutType == VERTICAL_LAYOUT;
    if (entry.bboxElement) {
        Box box;
        // Mend: an instance that is not displayed (a form's row whose item is
        // hidden, "display" "none" on "hide") is not drawn and takes no room; the
        // instances after it close up. Its box was measured all the same, leaving
        // a gap where it would be.
        if (!entry.shown)
            box = {0, 0, 0, 0};
        else
            measure(entry.bboxElement.get(), &box);
        if (force || entry.x != x || entry.y != y || entry.bboxX != box.x || entry.bboxY != box.y ||
            entry.bboxWidth != box.width || entry.bboxHeight != box.height) {
            entry.bboxX = box.x;
            entry.bboxY = box.y;
            entry.bboxWidth = box.width;
            entry.bboxHeight = box.height;
            entry.width = box.width;
            entry.height = box.height;
            entry.x = x;
            entry.y = y;
            entry.moved = 1;
            *changed = true;
        }
        return true;
    }
    MMLayoutData size;
    std::memset(static_cast<void *>(&size), 0, sizeof size);
    if (entry.layoutElement)
        entry.layoutElement->getPreferredSize(vertical ? DOMElement::VERTICAL : DOMElement::HORIZONTAL, &size);
    if (size.width > 0 && size.height > 0)
        ++mShownCount;
    mScrollRange += size.scrollRange;
    if (k < mFocusIndex) {
        mScrollPosition += size.scrollRange;
    } else if (k == mFocusIndex) {
        focusRect->focusX = size.focusX + x;
        focusRect->focusY = size.focusY + y;
        focusRect->focusWidth = size.focusWidth;
        focusRect->focusHeight = size.focusHeight;
        *changed = true;
        mScrollPosition += size.scrollPosition;
    }
    if (force || entry.x != x || entry.y != y || entry.width != size.width || entry.height != size.height) {
        entry.x = x;
        entry.y = y;
        entry.width = size.width;
        entry.height = size.height;
        entry.moved = 1;
        *changed = true;
    }
    return true;
}

// The smallest scroll that shows the focus rectangle, aligned to the nearer
// edge, then every instance (or the one "scrolledlist") moved to it.
void ListWidgetImpl::scrollIntoView(const MMLayoutData &focus)
{
    if (!mWidget || !mWidget->rect().width || !mWidget->rect().height)
        return;
    const bool vertical = mLayoutType == VERTICAL_LAYOUT;
    MMFixed sx = mScrollX, sy = mScrollY;
    // Mend: the focus rectangle is in the skin's units, and so is the extent it
    // must lie in (the widget's pixels differ from them when the skin is scaled
    // to the widget).
    const MMFixed extent = TIRN::MMS::saturate(visibleExtent(vertical));
    MMFixed &s = vertical ? sy : sx;
    const MMFixed start = s + (vertical ? focus.focusY : focus.focusX);
    const MMFixed length = vertical ? focus.focusHeight : focus.focusWidth;
    if (start < 0)
        s -= start;
    else if (start + length > extent)
        s += extent - start - length;
    const bool offsetChanged = sx != mScrollX || sy != mScrollY;
    if (const NodeRef<DOMElement> scrolled = getElementByName("scrolledlist")) {
        if (offsetChanged)
            scrolled->scaleAndTranslate(kOne, kOne, sx + mLayout[0].x, sy + mLayout[0].y);
    } else {
        for (quint32 k = 0; k < mInstanceCount; ++k) {
            ListLayoutEntry &entry = mLayout[k];
            if ((offsetChanged || entry.moved) && entry.layoutElement) {
                entry.layoutElement->scaleAndTranslate(kOne, kOne, sx + entry.x, sy + entry.y);
                entry.moved = 0;
            }
        }
    }
    if (!mbMeasuring) {
        mScrollX = sx;
        mScrollY = sy;
    }
}

// Tells the skin's "scrollbar", once, whether the list overflows the widget.
//
// Mend: the notice goes out once the answer is known, and with the right answer.
// A list is laid out before its view gives it a place (and again on every new
// skin): while the widget has no size, or no instance was measured, the notice
// waits for a later pass. The items' extent (the instances that show an item,
// plus a window's items waiting outside it) is compared with the widget's extent
// in the skin's own units; an instance that shows no item takes no room.
void ListWidgetImpl::sendOverflowNotice()
{
    if (!mScrollbar || mbMeasuring || !mWidget || !mWidget->rect().width || !mWidget->rect().height)
        return;
    bool overflow = false;
    if (mLayoutType != GRID_LAYOUT) {
        const bool vertical = mLayoutType == VERTICAL_LAYOUT;
        qint64 extent = 0;
        if (!itemsExtent(vertical, &extent))
            return;
        overflow = visibleExtent(vertical) < extent;
    }
    dispatchCustomEvent(mScrollbar.get(), overflow ? "show" : "hide", true);
    mScrollbar.reset();
}

// The extent of the items along the list, from its start; false while the
// instances that show them have not been measured.
bool ListWidgetImpl::itemsExtent(bool vertical, qint64 *extent) const
{
    const qint64 n = itemCount();
    // A carousel's first and last instances lie outside the widget.
    const qint64 first = mbCarousel && mInstanceCount > 2 ? 1 : 0;
    const qint64 slots = qint64(mInstanceCount) - 2 * first;
    const qint64 shown = qMin(n, slots);
    if (shown <= 0) {
        *extent = 0;
        return true;
    }
    const ListLayoutEntry &last = mLayout[first + shown - 1];
    const qint64 size = vertical ? last.height : last.width;
    if (size <= 0)
        return false;
    *extent = (vertical ? qint64(last.y) : qint64(last.x)) + size;
    if (mbWindowed && n > shown)
        *extent += (n - shown) * size;
    return true;
}

// The widget's extent along the list in the skin's units: its pixels, through
// the root's viewBox when it has one (fitted whole into the widget, as drawn).
qint64 ListWidgetImpl::visibleExtent(bool vertical) const
{
    const MMExtent &rect = mWidget->rect();
    const qint64 pixels = qint64(vertical ? rect.height : rect.width) << 16;
    SVGRect *box = nullptr;
    if (const NodeRef<SVGElement> root = adoptNode(mDocument ? mDocument->documentElement() : nullptr)) {
        unsigned int error = 0;
        box = root->getRectTrait("viewBox", error);
    }
    if (!box)
        return pixels;
    // The low bits of a stored number say its unit.
    const qint64 boxWidth = MMG_withoutUnit(box->width);
    const qint64 boxHeight = MMG_withoutUnit(box->height);
    delete box;
    if (boxWidth <= 0 || boxHeight <= 0)
        return pixels;
    // The scale that fits the box whole (pixels per unit, 16.16): the smaller of
    // the two; along the list, pixels / scale units are visible.
    const qint64 scaleX = (qint64(rect.width) << 32) / boxWidth;
    const qint64 scaleY = (qint64(rect.height) << 32) / boxHeight;
    const qint64 scale = qMin(scaleX, scaleY);
    return scale > 0 ? (pixels << 16) / scale : pixels;
}

bool ListWidgetImpl::isItemVisible(unsigned long instance)
{
    if (!mLayout || instance >= mInstanceCount || !mWidget)
        return false;
    const ListLayoutEntry &entry = mLayout[instance];
    const qint64 top = qint64(entry.y) + mScrollY;
    return top >= 0 && top + entry.height <= visibleExtent(true);
}

void ListWidgetImpl::applyGridLayout()
{
    if (!mWidget || mColumns == 0 || mGridRows == 0 || !mStorage)
        return;
    const MMExtent &rect = mWidget->rect();
    if (rect.x == mGridRect.x && rect.y == mGridRect.y && rect.width == quint16(mGridRect.width) &&
        rect.height == quint16(mGridRect.height))
        return;
    mGridRect = {rect.x, rect.y, qint16(rect.width), qint16(rect.height)};
    const MMFixed cellWidth = MMFixed((qint64(rect.width) << 16) / mColumns);
    const MMFixed cellHeight = MMFixed((qint64(rect.height) << 16) / mGridRows);
    // Mend: the cells start at the widget's own origin. The instances live in the
    // widget's document, which is already drawn at the rectangle's place: starting
    // at the rectangle's x and y put the grid that far off again.
    const MMFixed left = 0;
    MMFixed x = left, y = 0;
    quint32 column = 0;
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        ListLayoutEntry &entry = mLayout[k];
        Box box;
        // Mend: an instance without a box, or whose box is empty, takes no cell
        // (its scale would divide by zero).
        if (!entry.bboxElement || !measure(entry.bboxElement.get(), &box) || box.width <= 0 || box.height <= 0)
            continue;
        if (entry.layoutElement)
            entry.layoutElement->scaleAndTranslate(fixDiv(cellWidth, box.width), fixDiv(cellHeight, box.height), x,
                                                   y);
        entry.x = x;
        entry.y = y;
        x += cellWidth;
        if (++column == mColumns) {
            column = 0;
            x = left;
            y += cellHeight;
        }
    }
}

void ListWidgetImpl::getPreferredSize(MMLayoutData *out)
{
    if (!out)
        return;
    out->width = 0;
    if (!mStorage || mInstanceCount == 0)
        return;
    const ListLayoutEntry &last = mLayout[mInstanceCount - 1];
    if (mbFocusMoved || (last.width == 0 && last.height == 0)) {
        mbMeasuring = true;
        applyLayout(0);
        mbMeasuring = false;
    }
    qint64 width = qint64(last.x) + last.width;
    qint64 height = qint64(last.y) + last.height;
    const qint64 extra = qint64(itemCount()) - qint64(mInstanceCount);
    if (mbWindowed && extra > 0) {
        width += extra * last.width;
        height += extra * last.height;
    }
    out->width = TIRN::MMS::saturate(width);
    out->height = TIRN::MMS::saturate(height);
    out->scrollRange = quint16(mScrollRange);
    out->scrollPosition = quint16(mScrollPosition);
    const qint32 f = qBound(0, mFocusIndex, qint32(mInstanceCount) - 1);
    out->focusX = mLayout[f].x;
    out->focusY = mLayout[f].y;
    out->focusWidth = mLayout[f].width;
    out->focusHeight = mLayout[f].height;
}

void ListWidgetImpl::updateScrollbar()
{
    if (!mWidget)
        return;
    qint64 p = mScrollPosition, r = mScrollRange;
    if (mInstanceMode == PREDEFINED_INSTANCES && mModel) {
        p = mCurrentIndex;
        r = itemCount();
    }
    if (mLayoutType == GRID_LAYOUT && mColumns != 0) {
        p /= mColumns;
        r /= mColumns;
    }
    const NodePtr<ProgressEvent> report(new ProgressEvent("scrollbar"));
    report->setProgress(int(p));
    report->setMaxValue(int(r - 1));
    mWidget->processEvent(report->event());
    if (report->stopPropagation() == 0)
        moveDefaultSlider(p, r);
}

// The slider over the track at p of r - 1. Mend: (p << 16) is computed in 64
// bits; in 32 it overflows from p = 32768 on.
void ListWidgetImpl::moveDefaultSlider(qint64 p, qint64 r)
{
    if (!mScrollbarBBox)
        mScrollbarBBox = getElementByName("scrollbar.bbox");
    if (!mScrollbarSlider)
        mScrollbarSlider = getElementByName("scrollbar.slider");
    Box track, slider;
    if (!measure(mScrollbarBBox.get(), &track) || !measure(mScrollbarSlider.get(), &slider) || r - 1 == 0)
        return;
    const MMFixed fraction = TIRN::MMS::saturate((p << 16) / (r - 1));
    mScrollbarSlider->scaleAndTranslate(kOne, kOne, 0, fixMul(track.height - slider.height, fraction));
}
