// The list widget's instances: building them from the skin, binding the items
// to them, and the listeners and animations around them.
#include "ui/core/widgets/listwidgetimpl.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/animendlistener.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include "core/aplogprintf.h"
#include "core/logmgr.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/namespaces/core/host/mmgmeasure.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::Event;

const char *const ListWidgetImpl::aTransitionMapping[kTransitionCount] = {
    "focusin", "focusout", "select", "unselect", "add", "remove", "next", "previous"};

bool ListWidgetImpl::sbStepSoundPlayed = false;

namespace {

const char kSvgNamespace[] = "http://www.w3.org/2000/svg";

// Every clone adds its ids to the document's key table, which holds 65535 keys:
// more instances than that can never be told apart.
constexpr quint32 kMaxInstances = 65535;

// The grid's focus-ring traits and their index offsets (in columns, or items).
// The engine knows the directions by their navigation attributes: the ring is
// written there (written under the ring's own names, it would never be read).
struct FocusRingTrait
{
    const char *name;
    const char *attribute;
    int rowStep;
    int itemStep;
};
const FocusRingTrait aFocusRingTraits[4] = {{"focusNorth", "nav-up", -1, 0},
                                            {"focusSouth", "nav-down", 1, 0},
                                            {"focusWest", "nav-left", 0, -1},
                                            {"focusEast", "nav-right", 0, 1}};

void setTrait(DOMElement *element, const char *name, const char *value)
{
    if (!element)
        return;
    unsigned int error = 0;
    element->setTraitNS(kSvgNamespace, name, value, error);
}

QByteArray traitText(DOMElement *element, const char *name)
{
    unsigned int error = 0;
    char *text = element->getTraitNS(kSvgNamespace, name, error);
    const QByteArray value = text ? QByteArray(text) : QByteArray();
    TIRN::Graphics2D::mmFree(text);
    return value;
}

QByteArray instanceSuffix(int k)
{
    return QByteArray(".") + QByteArray::number(k);
}

// a * b + c in size_t, false on overflow.
bool mulAdd(size_t a, size_t b, size_t c, size_t *out)
{
    size_t product = 0;
    return !__builtin_mul_overflow(a, b, &product) && !__builtin_add_overflow(product, c, out);
}

} // namespace

ListWidgetImpl::ListWidgetImpl() = default;

ListWidgetImpl::~ListWidgetImpl()
{
    freeInstanceStorage();
    for (const NodeRef<DOMElement> &element : std::as_const(mAnimEndElements)) {
        unsigned int error = 0;
        element->removeEventListenerNS(kSvgNamespace, "end", mpAnimEndListener, false, error);
    }
    mAnimEndElements.clear();
    delete mpAnimEndListener;
    delete mpKeyTranslator;
    mScrollbarBBox.reset();
    mScrollbarSlider.reset();
    mScrollbar.reset();
}

int ListWidgetImpl::itemCount() const
{
    if (!mModel)
        return 0;
    const unsigned long n = mModel->getItemCount();
    return n > (unsigned long)INT_MAX ? INT_MAX : int(n);
}

// ---- the slots ----

void ListWidgetImpl::timeUpdate()
{
    applyLayout(0);
}

void ListWidgetImpl::resize()
{
    applyLayout(1);
    updateScrollbar();
}

bool ListWidgetImpl::realize()
{
    // A second realize starts over: the old instances go first, whether or not
    // the first one succeeded.
    freeInstanceStorage();
    if (mDocument && mRows && mModel) {
        if (instantiateTemplate() != 0)
            return false;
        // A carousel's off-screen instance 0 shows the last item. Before any
        // layout pass counted the shown items, that is the model's last.
        if (mbCarousel)
            mFirstIndex = (mShownCount > 0 ? mShownCount : itemCount()) - 1;
        findScrollbar();
        // Mend: new instances are stacked before they are first drawn. Until now
        // only a resize (or a change seen on the tick) laid them out, so a list
        // rebuilt on a widget that keeps its place (reloadTag, a new skin) was
        // drawn with every instance on the first one's place: one row, the last.
        mLayoutPending = mInstanceCount > 0;
    }
    return SVGWidgetImpl::realize();
}

// Mend: the skin's "scrollbar" is asked whether the list overflows once for
// every build of the instances, whether or not a person ever moves the focus (a
// list focused by its program, or rebuilt on a new skin, kept the bar the skin
// shows by default, over items that all fit).
void ListWidgetImpl::findScrollbar()
{
    mScrollbar = getElementByName("scrollbar");
    mbFindScrollbar = false;
}

void ListWidgetImpl::moveFocus(SVGDocument::FocusActions action)
{
    scroll(action);
}

bool ListWidgetImpl::handleFocusEvent(Event *event)
{
    if (!mModel || itemCount() == 0 || mInstanceCount == 0 || !event)
        return false;
    const NodeRef<DOMElement> target = DOMElement::wrap(static_cast<TIRN::XML::XMLElement *>(event->target));
    return newFocusElement(target.get());
}

void ListWidgetImpl::FocusListener::handleEvent(Event *event)
{
    mOwner->handleFocusEvent(event);
}

void ListWidgetImpl::TransitionEndListener::handleEvent(Event *)
{
    mOwner->swapData();
}

// ---- instantiation ----

int ListWidgetImpl::instantiateTemplate()
{
    const NodeRef<DOMElement> templ = getElementByName("item");
    const NodeRef<DOMElement> alt = getElementByName("alt");
    const quint32 n = quint32(itemCount());
    // The selection marks are kept per instance; none is set yet.
    mSelectedInstances.clear();
    int result = 0;
    if (!templ) {
        quint32 found = 0;
        for (;; ++found) {
            const bool exists = bool(getElementInstanceName("item", 4, instanceSuffix(int(found)).constData()));
            if (!exists || found >= kMaxInstances)
                break;
        }
        mInstanceCount = found;
        if (found > 0) {
            mInstanceMode = PREDEFINED_INSTANCES;
            mShownCount = qint32(found);
        }
    } else {
        if (!mbWindowed)
            mInstanceCount = n;
        else if (mLayoutType == GRID_LAYOUT && mColumns > 0 && mGridRows > 0)
            // A shaped grid has one instance per cell (or per item, when fewer).
            mInstanceCount = qMin(mColumns * mGridRows, n);
        else
            mInstanceCount = qMin(mInstanceCount ? mInstanceCount : windowedInstanceCount(templ.get(), n), n);
        if (mInstanceCount > kMaxInstances) {
            VLOG(4, "ListWidget: %u items, only %u instances are made\n", mInstanceCount, kMaxInstances);
            mInstanceCount = kMaxInstances;
        }
        if (mbCarousel && n > 0)
            mInstanceCount += 2;
        mInstanceMode = TEMPLATE_INSTANCES;
        if (n == 0) {
            mInstanceCount = 0;
            showEmptyList(templ.get(), alt.get());
        }
    }
    if (mInstanceMode != NO_INSTANCES && mInstanceCount > 0 && !buildInstances(templ.get()))
        result = 1;
    return result;
}

quint32 ListWidgetImpl::windowedInstanceCount(DOMElement *templ, quint32 n)
{
    const bool vertical = mLayoutType == VERTICAL_LAYOUT;
    TIRN::MMS::MMLayoutData size;
    std::memset(static_cast<void *>(&size), 0, sizeof size);
    templ->getPreferredSize(vertical ? DOMElement::VERTICAL : DOMElement::HORIZONTAL, &size);
    // Mend of unbounded work: the screen is divided by the template's size, and a
    // template that measures nothing gave every item an instance (65535 at most)
    // instead of dividing by zero, a screen of them freezing the GUI for seconds.
    // It counts as one pixel instead: at most a screen's pixels of instances, the
    // window of any other list.
    const MMFixed measured = vertical ? size.height : size.width;
    const MMFixed extent = measured > 0 ? measured : MMFixed(1 << 16);
    GlobalContext *context = GlobalContext::getContext();
    const qint64 screen = vertical ? context->mScreenHeight : context->mScreenWidth;
    if (screen <= 0)
        return n;
    const qint64 quotient = (screen << 32) / extent; // (screen << 16) / extent in 16.16
    const qint64 count = (quotient + 0xFFFF) >> 16;
    return count > qint64(n) ? n : quint32(count);
}

void ListWidgetImpl::showEmptyList(DOMElement *templ, DOMElement *alt)
{
    if (alt) {
        setTrait(alt, "visibility", "hidden");
        setTrait(alt, "display", "inherit");
    } else {
        hideTemplate(templ);
    }
}

// The template's display is noted before it is hidden, so that the template can
// be cloned again (showing what the skin gave it) when the list is rebuilt.
void ListWidgetImpl::hideTemplate(DOMElement *templ)
{
    if (!mTemplateHidden) {
        mTemplateDisplay = traitText(templ, "display");
        mTemplateFocusable = traitText(templ, "focusable");
        mTemplateHidden = true;
    }
    setTrait(templ, "display", "none");
    setTrait(templ, "focusable", "false");
}

void ListWidgetImpl::showTemplate()
{
    if (!mTemplateHidden)
        return;
    mTemplateHidden = false;
    if (const NodeRef<DOMElement> templ = getElementByName("item")) {
        setTrait(templ.get(), "display", mTemplateDisplay.isEmpty() ? "inline" : mTemplateDisplay.constData());
        setTrait(templ.get(), "focusable", mTemplateFocusable.isEmpty() ? "auto" : mTemplateFocusable.constData());
    }
}

bool ListWidgetImpl::allocateInstanceStorage()
{
    const size_t count = mInstanceCount;
    const size_t pointers = sizeof(NodeRef<DOMElement>);
    size_t fields = 0, transitions = 0, roots = 0, total = 0;
    if (!mulAdd(count, size_t(mRowCount) * pointers, 0, &fields) ||
        !mulAdd(count, kTransitionCount * pointers, fields, &transitions) ||
        !mulAdd(count, pointers, transitions, &roots) || !mulAdd(count, sizeof(ListLayoutEntry), roots, &total) ||
        size_t(mRowCount) > SIZE_MAX / pointers)
        return false;
    mStorage = std::calloc(1, total ? total : 1);
    if (!mStorage)
        return false;
    char *base = static_cast<char *>(mStorage);
    mFieldElements = reinterpret_cast<NodeRef<DOMElement> *>(base);
    mTransitionElements = reinterpret_cast<NodeRef<DOMElement> *>(base + fields);
    mInstanceRoots = reinterpret_cast<NodeRef<DOMElement> *>(base + transitions);
    mLayout = reinterpret_cast<ListLayoutEntry *>(base + roots);
    std::uninitialized_value_construct_n(mFieldElements, count * mRowCount);
    std::uninitialized_value_construct_n(mTransitionElements, count * kTransitionCount);
    std::uninitialized_value_construct_n(mInstanceRoots, count);
    std::uninitialized_value_construct_n(mLayout, count);
    return true;
}

bool ListWidgetImpl::buildInstances(DOMElement *templ)
{
    if (!allocateInstanceStorage()) {
        mInstanceCount = 0;
        return false;
    }
    const bool cloning = mInstanceMode == TEMPLATE_INSTANCES;
    NodeRef<> parent = adoptNode(cloning ? templ->parentNode() : nullptr);
    bool ok = !cloning || parent;
    for (quint32 k = 0; ok && k < mInstanceCount; ++k) {
        const QByteArray suffix = instanceSuffix(int(k));
        NodeRef<DOMElement> root;
        if (cloning) {
            root = templ->clone(suffix.constData(), size_t(suffix.size()));
            if (root && !hasOwnId(root.get(), k))
                root.reset();
            if (root && !linkInstance(parent.get(), root.get(), k))
                root.reset();
        } else {
            root = getElementInstanceName("item", 4, suffix.constData());
        }
        if (!root) {
            ok = false;
            break;
        }
        mInstanceRoots[k] = std::move(root);
        unsigned int error = 0;
        mInstanceRoots[k]->addEventListenerNS(kSvgNamespace, "focusin", &mFocusListener, false, error, false);
        lookUpInstanceElements(int(k), suffix, cloning);
    }
    parent.reset();
    if (!ok) {
        freeInstanceStorage();
        return false;
    }
    if (cloning) {
        buildFocusRing();
        if (mbCarousel) {
            setTrait(mInstanceRoots[0].get(), "focusable", "false");
            setTrait(mInstanceRoots[mInstanceCount - 1].get(), "focusable", "false");
        }
        hideTemplate(templ);
    }
    return true;
}

// Past the end of the document's id table a clone has no id of its own, and no
// element of its instance could be found by name: the list is then not built, as
// when the element limit stops a clone.
bool ListWidgetImpl::hasOwnId(DOMElement *root, quint32 k)
{
    if (root->getId())
        return true;
    VLOG_ERROR(QStringLiteral("ListWidget: the document's ids ran out at instance %1 of %2; the list is not built")
                   .arg(k)
                   .arg(mInstanceCount));
    return false;
}

// The first clone goes last among the template's siblings, each further one
// right after the clone before it: one step each, where appending every clone
// walked all the siblings before it (a list of every item built in quadratic
// time).
bool ListWidgetImpl::linkInstance(SVGNode *parent, DOMElement *root, quint32 k)
{
    unsigned int error = 0;
    if (k == 0)
        return parent->appendChild(root, error) != nullptr;
    return parent->insertAfter(root, mInstanceRoots[k - 1].get(), error) != nullptr;
}

void ListWidgetImpl::lookUpInstanceElements(int k, const QByteArray &suffix, bool cloneImages)
{
    NodeRef<DOMElement> *fields = mFieldElements + size_t(k) * mRowCount;
    for (unsigned long r = 0; r < mRowCount; ++r) {
        const char *id = mRows[r].elementId;
        NodeRef<DOMElement> element = id ? getElementInstanceName(id, std::strlen(id), suffix.constData()) : nullptr;
        if (element && cloneImages && element->elementType() == MMG_ELEMENT_IMAGE)
            element->cloneImage(suffix.constData(), size_t(suffix.size()));
        fields[r] = std::move(element);
    }
    NodeRef<DOMElement> *transitions = mTransitionElements + size_t(k) * kTransitionCount;
    for (int j = 0; j < kTransitionCount; ++j) {
        const char *name = aTransitionMapping[j];
        transitions[j] = getElementInstanceName(name, std::strlen(name), suffix.constData());
        const NodeRef<DOMElement> &element = transitions[j];
        if (!element)
            continue;
        mbHasTransitions = true;
        NodeRef<DOMElement> *endElement =
            j == TRANSITION_NEXT ? &mNextEndElement : j == TRANSITION_PREVIOUS ? &mPreviousEndElement : nullptr;
        if (mbCarousel && endElement && !*endElement) {
            unsigned int error = 0;
            element->addEventListenerNS(kSvgNamespace, "end", &mTransitionEndListener, false, error, false);
            *endElement = element;
        }
    }
    ListLayoutEntry &entry = mLayout[k];
    entry.bboxElement = getElementInstanceName("bbox", 4, suffix.constData());
    entry.layoutElement = getElementInstanceName("layout", 6, suffix.constData());
    if (!entry.layoutElement)
        entry.layoutElement = mInstanceRoots[k];
}

void ListWidgetImpl::freeInstanceStorage()
{
    for (NodeRef<DOMElement> *end : {&mNextEndElement, &mPreviousEndElement}) {
        if (*end) {
            unsigned int error = 0;
            (*end)->removeEventListenerNS(kSvgNamespace, "end", &mTransitionEndListener, false, error);
            end->reset();
        }
    }
    // The template shows again (as the skin gave it) for the next instances, or
    // for whatever comes after this list on the same document.
    showTemplate();
    if (!mStorage) {
        mInstanceCount = mInstanceMode == TEMPLATE_INSTANCES ? 0 : mInstanceCount;
        return;
    }
    const bool clones = mInstanceMode == TEMPLATE_INSTANCES;
    std::vector<TIRN::XML::XMLElement *> leaving;
    if (clones)
        leaving.reserve(mInstanceCount);
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        for (unsigned long r = 0; r < mRowCount; ++r)
            mFieldElements[size_t(k) * mRowCount + r].reset();
        for (int j = 0; j < kTransitionCount; ++j)
            mTransitionElements[size_t(k) * kTransitionCount + j].reset();
        mLayout[k].bboxElement.reset();
        mLayout[k].layoutElement.reset();
        NodeRef<DOMElement> root = std::move(mInstanceRoots[k]);
        if (!root)
            continue;
        unsigned int error = 0;
        root->removeEventListenerNS(kSvgNamespace, "focusin", &mFocusListener, false, error);
        TIRN::XML::XMLElement *element = root->element();
        root.reset();
        // The clones are the list's own: they leave the document with it, so
        // that building the instances again does not repeat their ids.
        if (clones && MMG_parentElement(element)) {
            MMG_detachElement(element);
            leaving.push_back(element);
        }
    }
    // Together, so that the document clears its lists of them in one pass, not
    // one pass per element of every instance.
    MMG_destroyTrees(leaving.data(), leaving.size());
    // Every handle is empty by now: their ends give nothing back.
    std::destroy_n(mFieldElements, size_t(mInstanceCount) * mRowCount);
    std::destroy_n(mTransitionElements, size_t(mInstanceCount) * kTransitionCount);
    std::destroy_n(mInstanceRoots, mInstanceCount);
    std::destroy_n(mLayout, mInstanceCount);
    std::free(mStorage);
    mStorage = nullptr;
    mFieldElements = mTransitionElements = mInstanceRoots = nullptr;
    mLayout = nullptr;
    mInstanceCount = 0;
    mbHasTransitions = false;
    mpPendingFocus = nullptr;
    // New instances take their cells again, even in an unchanged rectangle.
    mGridRect = {0, 0, 0, 0};
}

void ListWidgetImpl::buildFocusRing()
{
    if (mLayoutType != GRID_LAYOUT || mColumns == 0 || !mInstanceRoots)
        return;
    const qint64 cells = qint64(mColumns) * qint64(mGridRows);
    for (quint32 i = 0; i < mInstanceCount; ++i) {
        for (const FocusRingTrait &trait : aFocusRingTraits) {
            qint64 t = qint64(i) + trait.rowStep * qint64(mColumns) + trait.itemStep;
            if (t < 0)
                t += cells;
            else if (t >= cells)
                t -= cells;
            if (t >= qint64(mInstanceCount))
                t = qint64(mInstanceCount) - 1;
            if (t < 0)
                continue;
            const char *id = mInstanceRoots[t]->getId();
            if (!id || std::strcmp(id, "No id") == 0)
                continue;
            const QByteArray url = QByteArray("url(#") + id + ")";
            setTrait(mInstanceRoots[i].get(), trait.attribute, url.constData());
        }
    }
}

DOMElement *ListWidgetImpl::fieldElement(int instance, unsigned long row) const
{
    if (!mFieldElements || instance < 0 || quint32(instance) >= mInstanceCount || row >= mRowCount)
        return nullptr;
    return mFieldElements[size_t(instance) * mRowCount + row].get();
}

DOMElement *ListWidgetImpl::transitionElement(int instance, int j) const
{
    if (!mTransitionElements || instance < 0 || quint32(instance) >= mInstanceCount || j < 0 ||
        j >= kTransitionCount)
        return nullptr;
    return mTransitionElements[size_t(instance) * kTransitionCount + j].get();
}

// The element itself or its first descendant (document order) whose "focusable" is
// "true", wrapped; null when there is none.
NodeRef<DOMElement> ListWidgetImpl::focusableIn(TIRN::XML::XMLElement *element)
{
    if (!element)
        return {};
    if (NodeRef<DOMElement> wrapped = DOMElement::wrap(element)) {
        if (traitText(wrapped.get(), "focusable") == "true")
            return wrapped;
    }
    for (TIRN::XML::XMLElement *child = MMG_firstChildElement(element); child; child = MMG_nextSiblingElement(child)) {
        if (NodeRef<DOMElement> found = focusableIn(child))
            return found;
    }
    return {};
}

// ---- binding ----

void ListWidgetImpl::swapData()
{
    if (!mStorage || !mModel)
        return;
    ++mBindings;
    const qint32 n = itemCount();
    qint32 j = mFirstIndex;
    int target = 0; // the instance whose field elements the next shown item binds
    // A grid's last rows show no item again after the last one.
    const bool grid = dataOutgrowsGrid(n);
    for (quint32 k = 0; j >= 0 && j < n && k < mInstanceCount; ++k) {
        const bool selected = mModel->isSelected(quint32(j));
        const bool marked = mSelectedInstances.value(int(k), false);
        if (selected && !marked) {
            dispatchCustomEvent(mInstanceRoots[k].get(), "select", true);
            mSelectedInstances[int(k)] = true;
        } else if (!selected && marked) {
            dispatchCustomEvent(mInstanceRoots[k].get(), "unselect", true);
            mSelectedInstances[int(k)] = false;
        }
        if (mbWindowed || mModel->getItemVisibility(quint32(j))) {
            if (quint32(target) < mInstanceCount)
                setItem(mModel->getItem(quint32(j)), mFieldElements + size_t(target) * mRowCount);
            ++target;
        }
        if (++j >= n) {
            if (grid)
                break;
            j = 0;
        }
    }
    if (grid)
        showGridCells(n);
}

// The cells past the last item of a grid's data are hidden (and so cannot take the
// focus); the others are shown.
void ListWidgetImpl::showGridCells(qint32 n)
{
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        DOMElement *cell = mInstanceRoots[k].get();
        if (!cell)
            continue;
        const bool holdsItem = qint64(mFirstIndex) + k < qint64(n);
        const bool hidden = traitText(cell, "display") == "none";
        if (holdsItem == hidden)
            setTrait(cell, "display", holdsItem ? "inline" : "none");
    }
}

// ---- settings ----

void ListWidgetImpl::setEnableShortcuts(const QString &text)
{
    if (!text.isEmpty())
        mbEnableShortcuts = text == QLatin1String("true");
}

void ListWidgetImpl::setLayout(char *name)
{
    mLayoutType = (!name || !*name || std::strcmp(name, "vbox") == 0) ? VERTICAL_LAYOUT : HORIZONTAL_LAYOUT;
}

// ---- animations ----

bool ListWidgetImpl::startTransition(Tag *tag, char *element, char *handler)
{
    const NodeRef<DOMElement> animation = getElementByName(element);
    if (!animation)
        return false;
    if (handler) {
        if (!mpAnimEndListener)
            mpAnimEndListener = new AnimEndListener(tag, handler);
        unsigned int error = 0;
        animation->addEventListenerNS(kSvgNamespace, "end", mpAnimEndListener, false, error, false);
        if (!mAnimEndElements.contains(animation))
            mAnimEndElements.append(animation);
    }
    startAnimation(element);
    return true;
}

void ListWidgetImpl::sendEventToSK(unsigned char select, unsigned long instance)
{
    if (!mInstanceRoots || instance >= mInstanceCount)
        return;
    dispatchCustomEvent(mInstanceRoots[instance].get(), select ? "select" : "unselect", true);
}

void ListWidgetImpl::playTransitions(SVGDocument::FocusActions action)
{
    if (action == SVGDocument::NAV_NEXT) {
        controlTransitions(TRANSITION_PREVIOUS, false);
        controlTransitions(TRANSITION_NEXT, true);
    } else if (action == SVGDocument::NAV_PREV) {
        controlTransitions(TRANSITION_NEXT, false);
        controlTransitions(TRANSITION_PREVIOUS, true);
    }
}

void ListWidgetImpl::controlTransitions(int j, bool begin)
{
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        if (DOMElement *element = transitionElement(int(k), j)) {
            if (begin)
                element->beginElementAt(0);
            else
                element->endElementAt(0);
        }
    }
}

// The jump box (initializeJumpBox) is in listwidget_jumpbox.cpp.
