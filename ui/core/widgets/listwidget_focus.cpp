// The list widget's focus: notifications from the engine, focus steps that move
// the data through the instances at the window's edge, programmatic and page
// moves, keys, and the navigation sounds.
#include "ui/core/widgets/listwidgetimpl.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include "core/aplogprintf.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"

using TIRN::MMS::Event;
using namespace Keys;
using Action = SVGDocument::FocusActions;

namespace {


// Which of the translator's lists first holds the key.
enum KeyClass { NEXT_KEY, PREV_KEY, NEXT_FIELD_KEY, PREV_FIELD_KEY, SELECT_KEY, OTHER_KEY };

KeyClass classify(const KeyTranslator &keys, unsigned long key)
{
    const QList<int> *lists[] = {&keys.mNext, &keys.mPrev, &keys.mNextField, &keys.mPrevField, &keys.mSelect};
    for (int i = 0; i < 5; ++i) {
        if (KeyTranslator::checkNavigationKeyList(*lists[i], key))
            return KeyClass(i);
    }
    return OTHER_KEY;
}

bool sameElement(const DOMElement *a, const DOMElement *b)
{
    return a == b || (a && b && a->element() == b->element());
}

} // namespace

// ---- document focus ----

NodeRef<DOMElement> ListWidgetImpl::currentFocus() const
{
    return adoptNode(mDocument ? static_cast<DOMElement *>(mDocument->getCurrentFocusedObject()) : nullptr);
}

void ListWidgetImpl::setDocumentFocus(DOMElement *element)
{
    if (!mDocument)
        return;
    unsigned int error = 0;
    mDocument->setFocus(element, error);
}

// ---- focus notifications ----

// Mend: the focus may sit on an element inside an instance rather than on its
// root: a form's rows take the focus on their "foreignObject", so that keys reach
// the row's embedded widget. Such a focus is the instance's too. Matching the roots
// alone never told the list where the focus was; its current item stayed at the
// first row, and a programmatic focus (the jump box's editor row opening) then
// stepped from there and moved the items through the rows.
bool ListWidgetImpl::newFocusElement(DOMElement *element)
{
    if (!element || !mInstanceRoots)
        return false;
    const long instance = instanceHolding(element->element());
    if (instance < 0)
        return false;
    handleFocus(instance);
    return true;
}

long ListWidgetImpl::instanceHolding(const TIRN::XML::XMLElement *element) const
{
    for (; element; element = MMG_parentElement(element)) {
        for (quint32 k = 0; k < mInstanceCount; ++k) {
            if (mInstanceRoots[k] && mInstanceRoots[k]->element() == element)
                return long(k);
        }
    }
    return -1;
}

// Mend: the layout keeps the focused instance in sight, so a move to another
// instance asks for a layout pass of its own. Left to the frame tick, it ran only
// when something else changed the document (a focus animation sampled on a later
// clock): with no such change, the focus went past the last visible row unseen.
void ListWidgetImpl::setFocusIndex(qint32 instance)
{
    if (instance != mFocusIndex)
        mLayoutPending = true;
    mFocusIndex = instance;
}

void ListWidgetImpl::handleFocus(long instance)
{
    mLastFocusIndex = qint32(instance);
    setFocusIndex(qint32(instance));
    const qint32 n = itemCount();
    if (n > 0) {
        const qint32 index = qint32(quint32(mFirstIndex + qint32(instance)) % quint32(n));
        if (!mbProcessingUserFocus) {
            if (mbFindScrollbar) {
                mScrollbar = getElementByName("scrollbar");
                mbFindScrollbar = false;
            }
            playSound(getSoundName(quint32(index), quint32(n)));
            mbFocusMoved = true;
            mCurrentIndex = index;
            updateScrollbar();
            mModel->focus(quint32(mCurrentIndex));
            if (mWidget)
                mWidget->mFocusStart = mWidget->currentTime();
        } else {
            mCurrentIndex = index;
        }
    }
    mbFirstFocus = false;
}

// ---- focus steps ----

void ListWidgetImpl::scroll(Action action)
{
    if (!mModel || !mDocument || !mInstanceRoots || mInstanceCount == 0)
        return;
    if (mWidget && mWidget->mAutoFocus && mWidget->mForeignElement)
        mWidget->mForeignElement->invalidate();
    const bool grid = mLayoutType == GRID_LAYOUT;
    if (grid && action == SVGDocument::NAV_PREV)
        action = SVGDocument::NAV_LEFT;
    else if (grid && action == SVGDocument::NAV_NEXT)
        action = SVGDocument::NAV_RIGHT;
    if (mWidget) {
        int focusAction = action;
        if (grid && (action == SVGDocument::NAV_DOWN || action == SVGDocument::NAV_RIGHT))
            focusAction = SVGDocument::NAV_NEXT;
        else if (grid && (action == SVGDocument::NAV_UP || action == SVGDocument::NAV_LEFT))
            focusAction = SVGDocument::NAV_PREV;
        mWidget->mFocusAction = focusAction;
    }
    const qint32 n = itemCount();
    // An empty list has no item to move to (and nothing to divide by).
    if (n == 0)
        return;
    const qint32 index0 = mCurrentIndex;
    const qint32 last0 = mLastFocusIndex;
    const qint32 first0 = mFirstIndex;
    mPrevFocusIndex = mFocusIndex;

    mEdge = 0;
    if (dataOutgrowsGrid(n))
        stepGrid(action, n);
    else
        stepInstances(action, n, last0, index0);

    mEdge = mCurrentIndex == 0 ? -1 : mCurrentIndex == n - 1 ? 1 : 0;
    const bool moved = mFirstIndex != first0 && !mbProcessingUserFocus;
    if (mbHasTransitions && (mLastFocusIndex != last0 || (mbWrap && mbInfinite))) {
        playTransitions(action);
        // Mend: only a carousel swaps the items when its animation ends; any
        // other list whose skin has animations (a "focusin" highlight) would
        // keep showing the old items after a wrap.
        if (moved && !mbCarousel)
            swapData();
    } else if (moved) {
        swapData();
    }
    // The scroll bar follows every change of the current index (the layout pass
    // reports only template lists, and the engine's moves report themselves).
    if (mCurrentIndex != index0 && !mbProcessingUserFocus)
        updateScrollbar();
}

void ListWidgetImpl::stepInstances(Action action, qint32 n, qint32 last0, qint32 index0)
{
    const NodeRef<DOMElement> current = currentFocus();
    DOMElement *start = mpPendingFocus ? mpPendingFocus.get() : current.get();
    unsigned int error = 0;
    NodeRef<DOMElement> target =
        adoptNode(static_cast<DOMElement *>(mDocument->getNextFocusedObject(action, start, error, true)));

    const bool processing = mbProcessingUserFocus;
    mbProcessingUserFocus = true;
    newFocusElement(target.get());
    mbProcessingUserFocus = processing;

    // Mend: the engine can move when its answer differs from where the move
    // started. Comparing with the document's focus instead would, during a
    // widget-driven move (where the focus stays put until the end), take the
    // pending element's own answer for a move and never move the data.
    if (target && !sameElement(target.get(), start)) {
        if (!mbProcessingUserFocus) {
            mCurrentIndex = index0;
            setDocumentFocus(target.get());
        } else if (mpPendingFocus != target) {
            mpPendingFocus = std::move(target);
        }
    } else {
        moveData(action, n, last0);
    }
}

// ---- a grid whose data outgrows its cells ----

// A reading of the grid's "wraps around its edges" for a grid with more items than
// cells: the focus ring inside the cells never moved the data, so the items past
// the cells could not be reached by any key (in a 3x3 grid of 20 items only items
// 0-8). The grid steps through its items instead: past the last (or first) shown
// row the data scrolls by a row, as a vertical list scrolls by an item, and the
// ring wraps only at the ends of the data.
bool ListWidgetImpl::dataOutgrowsGrid(qint32 n) const
{
    if (mLayoutType != GRID_LAYOUT || !mbWindowed || mbCarousel || mColumns == 0 || mGridRows == 0)
        return false;
    // A grid embedded with automatic focus hands the moves past its ends to its
    // parent (moveData).
    if (mWidget && mWidget->mAutoFocus && mWidget->mParent)
        return false;
    return qint64(n) > qint64(mInstanceCount) && mInstanceCount == mColumns * mGridRows;
}

namespace {

// The item a grid step from item i of n leads to: right and left go to the next and
// previous item, from the last to the first and back; down and up go a row, from
// the lowest item of a column to its top and back.
qint32 gridNeighbour(Action action, qint32 i, qint32 n, qint32 columns)
{
    switch (action) {
    case SVGDocument::NAV_NEXT:
    case SVGDocument::NAV_RIGHT:
        return i + 1 < n ? i + 1 : 0;
    case SVGDocument::NAV_PREV:
    case SVGDocument::NAV_LEFT:
        return i > 0 ? i - 1 : n - 1;
    case SVGDocument::NAV_DOWN:
        return i + columns < n ? i + columns : i % columns;
    case SVGDocument::NAV_UP: {
        if (i >= columns)
            return i - columns;
        const qint32 column = i % columns;
        return column + (n - 1 - column) / columns * columns;
    }
    default:
        return i;
    }
}

} // namespace

void ListWidgetImpl::stepGrid(Action action, qint32 n)
{
    const qint32 columns = qint32(mColumns);
    const qint32 rows = qint32(mGridRows);
    const qint32 i = qBound(0, gridNeighbour(action, mCurrentIndex, n, columns), n - 1);
    // The shown rows move as little as takes to show the item's row.
    const qint32 row = i / columns;
    qint32 firstRow = mFirstIndex / columns;
    if (row < firstRow)
        firstRow = row;
    else if (row >= firstRow + rows)
        firstRow = row - rows + 1;
    const qint32 dataRows = (n + columns - 1) / columns;
    mFirstIndex = qBound(0, firstRow, qMax(0, dataRows - rows)) * columns;
    const qint32 instance = i - mFirstIndex;
    DOMElement *cell = mInstanceRoots[instance].get();
    NodeRef<DOMElement> target = cell ? focusableIn(cell->element()) : NodeRef<DOMElement>();
    if (!target)
        return;
    if (mbProcessingUserFocus) {
        // A programmatic walk: the focus goes to the pending element at its end.
        mCurrentIndex = i;
        mLastFocusIndex = instance;
        setFocusIndex(instance);
        if (mpPendingFocus != target)
            mpPendingFocus = std::move(target);
        return;
    }
    const NodeRef<DOMElement> current = currentFocus();
    const bool sameInstance = current && instanceHolding(current->element()) == instance;
    // Another cell: the focus listener tells the list (handleFocus).
    if (!sameInstance)
        setDocumentFocus(target.get());
    // The same cell shows another item now (the rows moved under it).
    if (mCurrentIndex != i)
        handleFocus(instance);
}

void ListWidgetImpl::moveData(Action action, qint32 n, qint32 last0)
{
    qint32 delta = 0;
    switch (action) {
    case SVGDocument::NAV_NEXT:
    case SVGDocument::NAV_RIGHT:
        delta = 1;
        break;
    case SVGDocument::NAV_PREV:
    case SVGDocument::NAV_LEFT:
        delta = -1;
        break;
    case SVGDocument::NAV_DOWN:
        delta = qint32(mColumns);
        break;
    case SVGDocument::NAV_UP:
        delta = -qint32(mColumns);
        break;
    default:
        break;
    }
    qint32 i = mCurrentIndex + delta;
    if (mWidget && mWidget->mAutoFocus && mWidget->mParent && (!mbWindowed || i >= n || i < 0)) {
        mWidget->moveAutoFocus(mWidget, action);
        return;
    }
    if (i < 0)
        i = mbWrap ? i + n : 0;
    else if (i >= n)
        i = mbWrap ? i - n : n - 1;
    else if (!mbWindowed && i >= mShownCount)
        i = mbWrap ? 0 : mShownCount - 1;
    // A grid step of more than n items, or a shown count of 0, still ends on an
    // item.
    i = qBound(0, i, n - 1);
    const bool atEnd = !mbWindowed || i == 0 || i == n - 1;

    qint32 newFocus = mFocusIndex;
    if (i != mCurrentIndex) {
        qint32 first;
        Action engineAction = Action(0);
        if (mbWrap && !mbInfinite && atEnd) {
            // A finite list jumps to its other end: the engine focuses the first
            // (or last) focusable instance.
            setDocumentFocus(nullptr);
            if (i == 0) {
                first = 0;
                engineAction = SVGDocument::NAV_NEXT;
            } else {
                first = n - qint32(mInstanceCount);
                engineAction = SVGDocument::NAV_PREV;
            }
        } else if (!mbWrap && i == 0) {
            first = 0;
        } else {
            first = i - mLastFocusIndex;
        }
        if (first < 0)
            first += n;
        if (first < 0)
            first = 0;
        // Mend: a list that is not windowed has an instance for every item, and
        // instance k always shows item k: its data never moves. The engine cannot
        // step onto a row that is not focusable (hidden, or a label); moving the
        // first index then put every item into another row.
        if (!mbWindowed)
            first = 0;

        const qint32 lastInstance = qint32(mInstanceCount) - 1;
        if (mbWrap && !mbInfinite) {
            const qint32 lastItem = mbWindowed ? n - 1 : mShownCount - 1;
            if (mCurrentIndex == 0)
                newFocus = lastInstance;
            else if (mCurrentIndex >= lastItem)
                newFocus = 0;
        } else if (last0 != 0 && last0 < lastInstance) {
            newFocus = qint32(quint32(mPrevFocusIndex + i - mCurrentIndex) % mInstanceCount);
        }
        mFirstIndex = first;
        if (engineAction) {
            unsigned int error = 0;
            mDocument->moveFocus(engineAction, error);
            mCurrentIndex = i;
            setFocusIndex(newFocus);
            return;
        }
    }
    if (!mbProcessingUserFocus) {
        mModel->focus(quint32(i));
        if (mWidget)
            mWidget->mFocusStart = mWidget->currentTime();
    }
    mCurrentIndex = i;
    setFocusIndex(newFocus);
}

void ListWidgetImpl::refresh()
{
    const qint32 n = itemCount();
    const unsigned long wanted = mModel ? mModel->focusedItem() : ~0UL;
    if (mModel && mInstanceRoots && n > 0 && long(wanted) >= 0) {
        // An index past the items goes as far as the last one.
        const qint32 f = wanted >= (unsigned long)n ? n - 1 : qint32(wanted);
        if (f != mCurrentIndex) {
            qint64 steps = f > mCurrentIndex ? qint64(f) - mCurrentIndex : qint64(mCurrentIndex) - f;
            if (mbFirstFocus)
                ++steps;
            const Action action = f > mCurrentIndex ? SVGDocument::NAV_NEXT : SVGDocument::NAV_PREV;
            mbProcessingUserFocus = true;
            const bool transitions = mbHasTransitions;
            mbHasTransitions = false;
            mpPendingFocus = currentFocus();
            for (qint64 s = 0; s < steps && mCurrentIndex != f; ++s)
                scroll(action);
            if (steps > 0)
                setDocumentFocus(mpPendingFocus.get());
            mpPendingFocus = nullptr;
            if (!mbWindowed)
                focusOwnInstance(f);
            updateScrollbar();
            mbHasTransitions = transitions;
            mbProcessingUserFocus = false;
        }
    }
    swapData();
}

// Mend: the engine's steps pass over rows it does not count as focusable yet. A row
// that the same refresh shows (the hidden editor row of a form's jump box, which
// hears "show" as its item is bound) becomes focusable only at the next walk of the
// document, so the steps ended on a neighbour. A list that is not windowed has the
// item's own instance at hand: the focus goes there directly, to the instance's
// element marked focusable, as the engine would have put it.
void ListWidgetImpl::focusOwnInstance(qint32 index)
{
    if (index < 0 || quint32(index) >= mInstanceCount || !mInstanceRoots[index])
        return;
    const long holding = [this] {
        const NodeRef<DOMElement> current = currentFocus();
        return current ? instanceHolding(current->element()) : -1;
    }();
    if (holding == index)
        return;
    const NodeRef<DOMElement> target = focusableIn(mInstanceRoots[index]->element());
    if (!target)
        return;
    setDocumentFocus(target.get());
    // A focus change the engine reports to nobody still tells the list.
    if (instanceHolding(target->element()) == index && mCurrentIndex != index)
        handleFocus(index);
}

void ListWidgetImpl::pageScroll(Action action)
{
    const qint32 n = itemCount();
    if (!mInstanceRoots || mInstanceCount == 0 || n == 0)
        return;
    qint64 k = 0;
    while (k < qint64(mInstanceCount) && !isItemVisible(quint32(k)))
        ++k;
    if (action == SVGDocument::NAV_NEXT) {
        while (k + 1 < qint64(mInstanceCount) && isItemVisible(quint32(k + 1)))
            ++k;
    }
    mbProcessingUserFocus = true;
    const qint32 first0 = mFirstIndex;
    mpPendingFocus = currentFocus();
    const bool moveFocusAtEnd = k != 0;
    for (;;) {
        scroll(action);
        if (mEdge != 0 || mCurrentIndex == mShownCount - 1 || mCurrentIndex == 0)
            break;
        k += action == SVGDocument::NAV_NEXT ? -1 : 1;
        if (k < 0 || k >= qint64(mInstanceCount) || !isItemVisible(quint32(k)))
            break;
    }
    // Mend: the focus also goes to the pending element when the walk began on
    // the first instance (a page up from the top of the window), so that the
    // document's focus and the current item agree.
    if (moveFocusAtEnd || (mpPendingFocus && !sameElement(mpPendingFocus.get(), currentFocus().get())))
        setDocumentFocus(mpPendingFocus.get());
    mbProcessingUserFocus = false;
    mpPendingFocus = nullptr;
    if (mFirstIndex != first0)
        swapData();
}

// ---- keys ----

SVGDocument::FocusActions ListWidgetImpl::getFocusNav(unsigned long key)
{
    if (!mpKeyTranslator)
        mpKeyTranslator = new KeyTranslator;
    const KeyClass kind = classify(*mpKeyTranslator, key);
    if (mLayoutType == GRID_LAYOUT) {
        if (kind == NEXT_KEY)
            return SVGDocument::NAV_DOWN;
        if (kind == PREV_KEY)
            return SVGDocument::NAV_UP;
        switch (key) {
        case KEY_LEFT:
            return SVGDocument::NAV_LEFT;
        case KEY_UP:
            return SVGDocument::NAV_UP;
        case KEY_RIGHT:
            return SVGDocument::NAV_RIGHT;
        case KEY_DOWN:
            return SVGDocument::NAV_DOWN;
        default:
            return Action(0);
        }
    }
    if (kind == NEXT_KEY)
        return SVGDocument::NAV_NEXT;
    if (kind == PREV_KEY)
        return SVGDocument::NAV_PREV;
    const bool vertical = mLayoutType == VERTICAL_LAYOUT;
    const unsigned long previous = vertical ? KEY_UP : KEY_LEFT;
    const unsigned long next = vertical ? KEY_DOWN : KEY_RIGHT;
    if (key == previous)
        return SVGDocument::NAV_PREV;
    if (key == next)
        return SVGDocument::NAV_NEXT;
    return Action(0);
}

int ListWidgetImpl::handleKeyEvent(Event *event)
{
    if (!event || !mDocument || !mModel || !mInstanceRoots || mInstanceCount == 0)
        return 0;
    bool handled = false;
    bool childConsumed = false;
    SVGWidget *child = nullptr;
    if (const NodeRef<DOMElement> focused = currentFocus()) {
        child = focused->elementType() == MMG_ELEMENT_FOREIGN_OBJECT ? focused->getForeignObjectWidget() : nullptr;
    }
    if (child) {
        child->processEvent(event);
        childConsumed = event->consumed != 0;
        if (childConsumed)
            event->propagationStopped = 1;
        handled = childConsumed;
    }
    if (event->code == Event::KEYUP) {
        mbKeyRepeat = false;
        return 0;
    }
    if (event->code == Event::KEY_REPEAT || event->repeat)
        mbKeyRepeat = true;
    if (!(childConsumed && event->propagationStopped)) {
        handled = SVGWidgetImpl::handleKeyEvent(event) != 0;
        const unsigned long key = event->keyIdentifier;
        const bool digit = key >= '0' && key <= '9';
        if (digit && !mbJumpBoxInitialized) {
            initializeJumpBox();
            mbJumpBoxInitialized = true;
        }
        if (digit && !mbJumpBox && mbEnableShortcuts) {
            const unsigned long index = key == '0' ? 9 : key - '1';
            mModel->focus(index);
            if (mWidget)
                mWidget->mFocusStart = mWidget->currentTime();
            mModel->select(index, 1);
            playSound("select");
            refresh();
            handled = true;
        }
        if (!mpKeyTranslator)
            mpKeyTranslator = new KeyTranslator;
        // Mend: an empty list (predefined instances, no items) neither moves nor
        // selects, and such a key is not handled.
        const bool empty = itemCount() == 0;
        const bool select = key == kSelectKey || classify(*mpKeyTranslator, key) == SELECT_KEY;
        if (!empty && !select) {
            if (const Action action = getFocusNav(key)) {
                scroll(action);
                handled = true;
            }
        } else if (!empty) {
            const bool selected = mModel->isSelected(quint32(mCurrentIndex));
            mModel->select(quint32(mCurrentIndex), selected ? 0 : 1);
            playSound(selected ? "deselect" : "select");
            handled = true;
        }
    }
    if (handled)
        event->consumed = 1;
    return handled ? 1 : 0;
}

// ---- sounds ----

const char *ListWidgetImpl::getSoundName(unsigned long index, unsigned long count)
{
    const long old = mCurrentIndex;
    const long last = long(count) - 1;
    const long next = long(index);
    const char *name = nullptr;
    if (old == last && next == 0 && mbSoundFeedback) {
        name = mbWrap && !mbInfinite ? "wrap_up" : mbInfinite ? "endlist" : nullptr;
    } else if (old == 0 && next == last && mbSoundFeedback) {
        name = mbWrap && !mbInfinite ? "wrap_down" : mbInfinite ? "endlist" : nullptr;
    } else if (next == old) {
        if (!mbWrap && (next == 0 || next == last) && mbSoundFeedback)
            name = "endlist";
    } else if (mbKeyRepeat) {
        if (sbStepSoundPlayed) {
            name = "presshold";
            sbStepSoundPlayed = false;
        }
    } else {
        name = next > old ? "scroll_one_down" : "scroll_one_up";
        sbStepSoundPlayed = true;
    }
    // A null name is logged as "" (printf has no text for a null pointer).
    VLOG(7, "GetSoundName %s %ld %ld %ld \n", name ? name : "", old, next, long(count));
    return name;
}
