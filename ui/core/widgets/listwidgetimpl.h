#pragma once
// The behaviour of a list widget: a scrolling list, a horizontal strip, a grid or
// a carousel of the model's items in one skin document.
//
// Instances. The skin holds either a template element "item", cloned once per
// shown slot (ids get the suffix ".k"), or predefined elements "item.0",
// "item.1", ... An instance shows one item at a time. A windowed list keeps only
// as many instances as fit on the screen: when the focus would leave the first or
// the last instance, the items move through the instances instead (swapData), so
// instance k shows item (mFirstIndex + k) modulo n.
//
// Per instance, the elements named after a model row (elementId + ".k"), the
// animations named in aTransitionMapping (".k" too), "bbox.k" (measured to stack
// the instances) and "layout.k" (what is moved; the instance root without one)
// are looked up once and kept in one allocation (the instance storage).
//
// Focus. The engine's own focus navigation moves between instances; the focus
// listener on every instance root tells the list (handleFocus). The list takes
// over only where the engine cannot move (scroll): it then moves the data, wraps
// or jumps to the other end, and plays the navigation sounds (getSoundName).
//
// Layout (listwidget_layout.cpp). Every frame tick measures the instances,
// stacks them, scrolls the focused one into the widget with the smallest move and
// keeps the scroll bar (a "scrollbar" ProgressEvent, then the default slider) in
// step.
//
// Menus, forms and tabs derive from this class and use its fields directly.
// GUI thread only.
#include "ui/core/keys/keys.h"
#include "ui/core/widgets/listlayoutentry.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include <QList>
#include <QMap>
#include <QString>

namespace TIRN {
namespace XML {
struct XMLElement;
}
} // namespace TIRN

class AnimEndListener;
class DOMElement;
class KeyTranslator;
class Tag;

class ListWidgetImpl : public SVGWidgetImpl
{
public:
    enum LayoutType { VERTICAL_LAYOUT = 1, HORIZONTAL_LAYOUT = 2, GRID_LAYOUT = 3 };
    enum InstanceMode { NO_INSTANCES = 0, TEMPLATE_INSTANCES = 1, PREDEFINED_INSTANCES = 2 };
    // The engine's select key, into which the canvas turns the centre and side
    // select keys.
    static constexpr unsigned long kSelectKey = Keys::KEY_SELECT;
    static constexpr int kTransitionCount = 8;
    // Per instance, the animations looked up: "focusin", "focusout", "select",
    // "unselect", "add", "remove", "next", "previous".
    static const char *const aTransitionMapping[kTransitionCount];
    enum TransitionIndex { TRANSITION_NEXT = 6, TRANSITION_PREVIOUS = 7 };

    ListWidgetImpl();
    // Frees the instance storage, takes the listeners off the document and deletes
    // the animation-end listener and the key translator.
    ~ListWidgetImpl() override;

    // ---- the slots ----

    // The frame tick: applyLayout(false).
    void timeUpdate() override;
    // applyLayout(true), then updateScrollbar.
    void resize() override;
    // Builds the instances (instantiateTemplate) and binds the items; false when
    // the instances could not be built.
    bool realize() override;
    void getPreferredSize(MMLayoutData *out) override;
    void applyLayout(unsigned char force) override;
    int handleKeyEvent(TIRN::MMS::Event *event) override;
    // Programmatic focus: moves to the model's focusedItem, then binds the items.
    void refresh() override;
    // scroll(action).
    void moveFocus(SVGDocument::FocusActions action) override;
    virtual bool handleFocusEvent(TIRN::MMS::Event *event);
    // The navigation sound of a move from mCurrentIndex to index among count
    // items, or null for none; logged at level 7.
    virtual const char *getSoundName(unsigned long index, unsigned long count);

    // ---- the rest ----

    // 0 success, 1 failure (the instance count is then 0 and nothing is kept).
    int instantiateTemplate();
    void buildFocusRing();
    void applyGridLayout();
    void updateScrollbar();
    bool isItemVisible(unsigned long instance);
    void handleFocus(long instance);
    bool newFocusElement(DOMElement *element);
    void swapData();
    void scroll(SVGDocument::FocusActions action);
    void pageScroll(SVGDocument::FocusActions action);
    SVGDocument::FocusActions getFocusNav(unsigned long key);
    void initializeJumpBox();
    bool startTransition(Tag *tag, char *element, char *handler);
    void setEnableShortcuts(const QString &text);
    // The implementation owns the translator from then on (the one it had is
    // deleted); without an implementation the translator is deleted.
    static void installKeyTranslator(ListWidgetImpl *impl, KeyTranslator *translator);
    void setLayout(char *name);
    void sendEventToSK(unsigned char select, unsigned long instance);

    // The instance's element of row r, or null.
    DOMElement *fieldElement(int instance, unsigned long row) const;
    // The instance's animation of transition j, or null.
    DOMElement *transitionElement(int instance, int j) const;
    int itemCount() const;
    bool hasInstanceStorage() const { return mStorage != nullptr; }
    // Shared by every list: the step sound played since the last key repeat.
    static bool sbStepSoundPlayed;

    // ---- fields ----

    QMap<int, bool> mSelectedInstances;
    qint32 mCurrentIndex = 0;
    qint32 mScrollPosition = 0;
    qint32 mScrollRange = 0;
    qint32 mLastFocusIndex = 0;
    qint32 mFirstIndex = 0;
    qint32 mFocusIndex = 0;
    qint32 mPrevFocusIndex = 0;
    // The instance storage's arrays: one reference per element held.
    NodeRef<DOMElement> *mInstanceRoots = nullptr;
    NodeRef<DOMElement> *mFieldElements = nullptr;
    NodeRef<DOMElement> mScrollbarBBox;
    NodeRef<DOMElement> mScrollbarSlider;
    NodeRef<DOMElement> *mTransitionElements = nullptr;
    ListLayoutEntry *mLayout = nullptr;
    struct GridRect
    {
        qint16 x, y, width, height;
    } mGridRect = {0, 0, 0, 0};
    NodeRef<DOMElement> mScrollbar;
    TIRN::Graphics2D::MMFixed mScrollX = 0;
    TIRN::Graphics2D::MMFixed mScrollY = 0;
    bool mbProcessingUserFocus = false;
    bool mbHasTransitions = false;
    bool mbFocusMoved = false;
    qint32 mShownCount = 0;
    AnimEndListener *mpAnimEndListener = nullptr;
    NodeRef<DOMElement> mpPendingFocus;
    bool mbEnableShortcuts = false;
    quint32 mLayoutType = VERTICAL_LAYOUT;
    // The grid's shape (the rows are mGridRows: mRows is the base's field rows).
    quint32 mColumns = 0;
    quint32 mGridRows = 0;
    quint32 mInstanceCount = 0;
    // How many times the items were bound to the instances: a caller that may
    // have bound them already (through another path) tells whether it did.
    quint64 mBindings = 0;
    // Set by the tab widget; the list never reads them.
    qint32 mTabFirst = -1;
    qint32 mTabSecond = -1;
    quint8 mInstanceMode = NO_INSTANCES;
    bool mbWrap = false;
    bool mbInfinite = false;
    bool mbCarousel = false;
    bool mbSoundFeedback = true;
    bool mbFirstFocus = true;
    bool mbFindScrollbar = true;
    bool mbWindowed = true;
    bool mbKeyRepeat = false;
    bool mbMeasuring = false;
    bool mbJumpBoxInitialized = false;
    bool mbJumpBox = false;
    qint32 mEdge = -1;
    KeyTranslator *mpKeyTranslator = nullptr;

protected:
    class FocusListener : public TIRN::XML::EventListener
    {
    public:
        explicit FocusListener(ListWidgetImpl *owner) : mOwner(owner) {}
        void handleEvent(TIRN::MMS::Event *event) override;

    private:
        ListWidgetImpl *mOwner;
    };
    // The end of a carousel's "next" or "previous" animation: the items move.
    class TransitionEndListener : public TIRN::XML::EventListener
    {
    public:
        explicit TransitionEndListener(ListWidgetImpl *owner) : mOwner(owner) {}
        void handleEvent(TIRN::MMS::Event *event) override;

    private:
        ListWidgetImpl *mOwner;
    };

    TransitionEndListener mTransitionEndListener{this};
    FocusListener mFocusListener{this};

private:
    // One zeroed block for the four per-instance arrays; false (nothing held)
    // when its size overflows or memory runs out.
    bool allocateInstanceStorage();
    // Releases the element references, takes the listeners off and frees the
    // block; template clones leave the document.
    void freeInstanceStorage();
    // Steps 6 and 7 of instantiation: every instance's elements.
    bool buildInstances(DOMElement *templ);
    bool hasOwnId(DOMElement *root, quint32 k);
    bool linkInstance(SVGNode *parent, DOMElement *root, quint32 k);
    void lookUpInstanceElements(int k, const QByteArray &suffix, bool cloneImages);
    // The template's display hidden, or the "alt" element shown, for no items.
    void showEmptyList(DOMElement *templ, DOMElement *alt);
    void hideTemplate(DOMElement *templ);
    void showTemplate();
    // The instance count a windowed template list needs to fill the screen.
    quint32 windowedInstanceCount(DOMElement *templ, quint32 n);
    // A list that is not windowed: the document focus onto the instance of item
    // index, when it is elsewhere.
    void focusOwnInstance(qint32 index);
    static NodeRef<DOMElement> focusableIn(TIRN::XML::XMLElement *element);
    // The instance whose root is element or one of its ancestors, or -1.
    long instanceHolding(const TIRN::XML::XMLElement *element) const;
    // The document's focus-wrapper calls, each with its own error word.
    NodeRef<DOMElement> currentFocus() const;
    void setDocumentFocus(DOMElement *element);
    // mFocusIndex set; a change asks for a layout pass (mLayoutPending).
    void setFocusIndex(qint32 instance);
    // scroll's step through the instances: the engine's move, or the data moved at
    // the window's edge.
    void stepInstances(SVGDocument::FocusActions action, qint32 n, qint32 last0, qint32 index0);
    // A shaped grid with more items than cells steps through its items itself
    // (listwidget_focus.cpp), and its cells past the last item are hidden.
    bool dataOutgrowsGrid(qint32 n) const;
    void stepGrid(SVGDocument::FocusActions action, qint32 n);
    void showGridCells(qint32 n);
    // The data-moving part of scroll (focus at the window's edge).
    void moveData(SVGDocument::FocusActions action, qint32 n, qint32 last0);
    void playTransitions(SVGDocument::FocusActions action);
    // Begins or ends one transition of every instance.
    void controlTransitions(int j, bool begin);

protected:
    // Layout helpers (listwidget_layout.cpp); the menu widget stacks its rows with
    // the first.
    bool placeInstance(int k, TIRN::Graphics2D::MMFixed x, TIRN::Graphics2D::MMFixed y, unsigned char force,
                       TIRN::MMS::MMLayoutData *focusRect, bool *changed);
    // Marks which measured instances are displayed, before a placement pass.
    void checkShownInstances();

private:
    void scrollIntoView(const TIRN::MMS::MMLayoutData &focus);
    void sendOverflowNotice();
    // Looks the skin's "scrollbar" up for the next overflow notice.
    void findScrollbar();
    bool itemsExtent(bool vertical, qint64 *extent) const;
    qint64 visibleExtent(bool vertical) const;
    void moveDefaultSlider(qint64 p, qint64 r);

    void *mStorage = nullptr;
    // What "item" showed ("display", "focusable") before the list hid it; given
    // back before it is cloned again.
    QByteArray mTemplateDisplay;
    QByteArray mTemplateFocusable;
    bool mTemplateHidden = false;
    // The elements the transition-end listener was registered on.
    NodeRef<DOMElement> mNextEndElement;
    NodeRef<DOMElement> mPreviousEndElement;
    // Where the animation-end listener was registered, to take it off again.
    QList<NodeRef<DOMElement>> mAnimEndElements;

    friend class ListWidget;
};
