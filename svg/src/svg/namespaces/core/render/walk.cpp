/* The walk itself: visiting order, culling, switch states, the z-order
 * queue, and the redraw cycle over dirty rectangles. */
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/style/geometry.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/document/focusmarker.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"
#include "svg/namespaces/core/text/text.h"
#include "svg/namespaces/core/use/use.h"
#include "svg/namespaces/core/walk/readahead.h"

#include "graphics2d/image/mmimage.h"

#include <limits.h>
#include <wchar.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using Graphics2D::MMRegion;
using XML::XMLElement;

namespace {

const Graphics2D::MMFixedRegion NoBox = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};

bool isEmptyBox(const XML::XMLBox &b)
{
    return b.x1 >= b.x2 || b.y1 >= b.y2;
}

bool meetsClip(const XML::XMLBox &b, const MMRegion &c)
{
    return c.x1 < b.x2 && b.x1 <= c.x2 && c.y1 < b.y2 && b.y1 <= c.y2;
}

/* Whether the pixels last drawn for a box, the stored box without the one
 * pixel it holds beyond them on the far sides, meet the region c (x2 and y2
 * exclusive), both in stored coordinates. */
bool drawnPixelsMeet(const XML::XMLBox &b, const MMRegion &c)
{
    return c.x1 < b.x2 - 1 && b.x1 < c.x2 && c.y1 < b.y2 - 1 && b.y1 < c.y2;
}

const uint32_t ConditionalAttributes[] = {ATTR_requiredExtensions, ATTR_requiredFeatures, ATTR_requiredFonts,
                                         ATTR_requiredFormats, ATTR_systemLanguage};

uint8_t summaryBitsOfConditions()
{
    uint8_t bits = 0;
    for (uint32_t opcode : ConditionalAttributes)
        bits |= XMLElement::aSummaryBits[opcode];
    return bits;
}

const uint8_t ConditionSummaryBits = summaryBitsOfConditions();

/* Whether every conditional attribute of the element holds true. Most
 * elements have none, which their blocks' summaries say at once. */
bool conditionsHold(XMLElement *e)
{
    if (!(e->attributeSummary() & ConditionSummaryBits))
        return true;
    for (uint32_t opcode : ConditionalAttributes) {
        const XML::XMLAttribute *pair = e->getAttributePair(opcode);
        if (pair && (pair->kind != XML::VK_KEYWORD || XML::valueWord(*e->valueOfPair(pair)) != KW_true))
            return false;
    }
    return true;
}

bool isChildOfSwitch(const XMLElement *e)
{
    return e->parent && !e->parent->isDocument() && e->parent->type == ELEM_switch;
}

/* While elements are applied alone (outside the walk's order), one with a
 * z-order is applied rather than queued, a ref(...) transform is not
 * queued for redrawing, and viewports are not filled. */
class AppliedAlone
{
public:
    explicit AppliedAlone(WalkState *walk) : mWalk(walk), mModes(walk->enterKind(WK_LONE_ELEMENT)) {}
    ~AppliedAlone() { mWalk->leaveKind(mModes); }

private:
    WalkState *mWalk;
    WalkModes mModes;
};

} // namespace

int WalkState::initialize(Document *doc, Graphics2D::MMContext2D *graphics)
{
    document = doc;
    context = graphics;
    background = 0;
    switchState = 0;
    depth = 0;
    redrawDepth = -1;
    zDepth = -1;
    zReplay = -1;
    collecting = 0;
    measuring = 0;
    listingOnly = 0;
    drawAll = 0;
    walking = 0;
    eventOnlyDepth = -1;
    cycling = 0;
    paintingBareRectangle = 0;
    applyingAncestors = 0;
    savedTx = graphics->style.viewportMatrix.e;
    savedTy = graphics->style.viewportMatrix.f;
    /* The initial values of what elements inherit; the viewport is the
     * target's, and the root takes the target's size. */
    engine = EngineStyle::initial();
    const MMFixed width = (MMFixed)graphics->target.width << 16, height = (MMFixed)graphics->target.height << 16;
    engine.viewport = SVGViewport{0, 0, width, height};
    engine.workingViewport = engine.viewport;
    engine.svgWidth = width;
    engine.svgHeight = height;
    documentState = StyleDocumentState{};
    documentState.viewportFillOpacity = 0x10000;
    documentState.fontScale = 0x10000;
    documentState.hostWidth = graphics->target.width;
    documentState.hostHeight = graphics->target.height;
    documentState.classMap = doc ? doc->classMap : nullptr;
    styleContext = StyleContext{doc, graphics, &engine, &documentState};
    graphics->style.visibility = 1;
    int failed = dirty.initialize(graphics);
    failed |= styleStack.initialize(sizeof(SavedStyle *), 16, 16) != 0;
    failed |= switchStack.initialize(1, 16, 16) != 0;
    failed |= zQueue.initialize(sizeof(ZItem), 4, 4) != 0;
    failed |= postponed.initialize(sizeof(XMLElement *), 4, 4) != 0;
    failed |= uses.initialize() != 0;
    if (doc && doc->firstChild)
        doc->firstChild->flags |= XMLElement::F_REDRAW;
    return failed ? 1 : 0;
}

void WalkState::deinitialize()
{
    dirty.deinitialize();
    styleStack.deinitialize();
    switchStack.deinitialize();
    zQueue.deinitialize();
    postponed.deinitialize();
    uses.deinitialize();
}

bool WalkState::preSwitch(XMLElement *e)
{
    if (switchState == 2 || !conditionsHold(e))
        return false;
    uint8_t saved = switchState;
    if (switchStack.push(&saved) != 0) {
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return false;
    }
    if (!isChildOfSwitch(e))
        switchState = 0;
    return true;
}

void WalkState::postSwitch(XMLElement *e)
{
    uint8_t saved = 0;
    switchStack.pop(&saved);
    if ((switchState == 1 && e->type != ELEM_switch) || (switchState == 2 && isChildOfSwitch(e)))
        switchState = 2; /* this element was the switch's choice */
    else
        switchState = saved;
}

/* A child of a switch still choosing that the walk passes over unvisited
 * (outside the clip, or unchanged in a measuring walk) is the switch's
 * choice all the same when its conditions hold: its later siblings stay
 * hidden, whichever rectangle the walk draws. Such a child has a drawn box,
 * so it showed something when it was last visited. */
void WalkState::passSwitchChild(XMLElement *e)
{
    if (switchState == 1 && isChildOfSwitch(e) && conditionsHold(e))
        switchState = 2;
}

/* Where the queue's segment of the children of parent starts: its last
 * items, or the end when it has none. */
uint16_t WalkState::zSegmentOf(const XMLElement *parent) const
{
    uint16_t start = zQueue.count;
    while (start > 0 && ((const ZItem *)zQueue.at((uint16_t)(start - 1)))->parent == parent)
        start--;
    return start;
}

/* The next element of e's sibling list: its next sibling, then the list's
 * queued elements in z order; a replayed segment leaves the queue, and the
 * segments of enclosing lists wait for their own lists' ends. */
XMLElement *Renderer::nextSibling(XMLElement *e)
{
    if (zReplay >= 0 && ((ZItem *)zQueue.at((uint16_t)zReplay))->parent == e->parent) {
        const uint16_t start = zSegmentOf(e->parent);
        zReplay++;
        if (zReplay < zQueue.count) {
            ZItem *item = (ZItem *)zQueue.at((uint16_t)zReplay);
            item->element->flags |= item->changed;
            return item->element;
        }
        zQueue.count = start;
        zReplay = -1;
        return nullptr;
    }
    if (e->nextSibling)
        return e->nextSibling;
    const uint16_t start = zSegmentOf(e->parent);
    if (zReplay < 0 && start < zQueue.count) {
        zReplay = start;
        ZItem *item = (ZItem *)zQueue.at(start);
        item->element->flags |= item->changed;
        return item->element;
    }
    return nullptr;
}

/* Whether the element just left is to be visited again (a buffer step
 * asked for it); the request is taken. */
bool Renderer::takeRevisit(bool *revisit)
{
    *revisit = documentState.bufferAbort != 0;
    documentState.bufferAbort = 0;
    return *revisit;
}

/* Leaving an element after its subtree: the end of a redraw subtree hands
 * the element's new box to the dirty region while collecting. */
void Renderer::leave(XMLElement *e)
{
    if (depth == eventOnlyDepth)
        eventOnlyDepth = -1;
    if (depth == redrawDepth) {
        redrawDepth = -1;
        if (collecting && (e->flags & XMLElement::F_REDRAW) && !isEmptyBox(e->drawnBox))
            addChangedBox(e);
    }
    if (!listingOnly)
        e->flags &= (uint16_t)~XMLElement::F_CHANGE_BITS;
}

/* The host's interrupt callback is asked once per registration (it may
 * register itself again from inside), unless the style's poll bits say the
 * walk is not to be interrupted now. */
bool Renderer::pollInterrupt()
{
    Graphics2D::MMContext2D &c = *context;
    if (!c.interruptCallback)
        return false;
    int (*callback)(void *) = c.interruptCallback;
    const bool ask = !(c.style.drawFlags & EDF_POLL_BITS);
    c.interruptCallback = nullptr;
    c.style.drawFlags &= (uint16_t)~EDF_POLL_BITS;
    return ask && callback(c.interruptData) != 0;
}

int Renderer::walk(WalkKind kind)
{
    const WalkKindRow &row = aWalkKinds[kind];
    if (!row.traverses || !document || !document->firstChild)
        return ST_NO_ROOT;
    if (kind == WK_FULL_DRAW)
        document->firstChild->flags |= XMLElement::F_REDRAW;
    const WalkModes modes = enterKind(kind);
    const int status = traverse();
    leaveKind(modes);
    return status;
}

/* The start of a walk: stale event targets are emptied to be listed again,
 * the clip is taken in stored coordinates and the walk's lists are
 * emptied. Answers the root, or null when there is nothing to walk. */
XMLElement *Renderer::beginWalk(bool *listTargets)
{
    if (!document || !context)
        return nullptr;
    context->errors &= (uint16_t)~Graphics2D::MM_ERROR_NO_MEMORY;
    /* A gone focus or pointer element makes the targets stale too; stale
     * targets are listed again by this walk. */
    uint32_t &documentFlags = document->documentFlags;
    if (documentFlags & Document::DF_FOCUS_LOST)
        documentFlags = (documentFlags & ~(uint32_t)Document::DF_FOCUS_LOST) | Document::DF_TARGETS_STALE;
    *listTargets = documentFlags & Document::DF_TARGETS_STALE;
    if (*listTargets) {
        document->eventTargets.count = 0;
        document->focusIndex = -1;
    }
    XMLElement *root = document->firstChild;
    if (!root)
        return nullptr;
    Graphics2D::MMStyle &style = context->style;
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    /* The host's font size as every walk starts: XHTML headings and small
     * print are sized from it. */
    document->fontSize = style.fontSize;
    if ((root->flags & XMLElement::F_REDRAW) && !listingOnly) {
        savedTx = style.viewportMatrix.e;
        savedTy = style.viewportMatrix.f;
    }
    /* The clip in stored coordinates, for culling by stored boxes. */
    walkPanX = panX();
    walkPanY = panY();
    clip = storedClip();
    if (paintingBareRectangle) {
        clip.x2 = (int16_t)(clip.x2 + 1);
        clip.y2 = (int16_t)(clip.y2 + 1);
    }
    redrawDepth = -1;
    eventOnlyDepth = -1;
    depth = 0;
    switchState = 0;
    switchStack.count = 0;
    zQueue.count = 0;
    zReplay = -1;
    zDepth = -1;
    postponed.count = 0;
    drawAll = 0;
    documentState.bufferAbort = 0;
    Use::beginWalk(&uses);
    walking = 1;
    return root;
}

/* Which of a shown element the walk visits. A walk that only lists event
 * targets visits everything and leaves the marks; the others mark what is
 * inside a redraw subtree (or was never drawn) changed, visit what changed,
 * what a buffer draws whole and what meets the clip (a measuring walk only
 * what changed), and visit the culled rest only to list its event targets. */
Renderer::Visit Renderer::chooseVisit(XMLElement *e, bool listTargets, bool revisit)
{
    if (listingOnly)
        return VisitListing;
    if ((e->flags & XMLElement::F_REDRAW) && redrawDepth < 0)
        redrawDepth = depth;
    if (!revisit && ((redrawDepth >= 0 && eventOnlyDepth < 0) || isEmptyBox(e->drawnBox)))
        e->flags |= XMLElement::F_CHANGED;
    const bool changed = e->flags & XMLElement::F_CHANGED;
    /* An unchanged element keeps its box, which its changed parent's new
     * box must still cover. */
    if (!changed)
        addBoxToParent(e);
    if (changed || drawAll || (!measuring && meetsClip(e->drawnBox, clip)))
        return VisitDrawing;
    return listTargets ? VisitTargetsOnly : VisitNone;
}

/* Whether drawing e now would paint no pixel: an unchanged shape paints
 * what it painted last, which the device clip (narrowed by clip attributes
 * on the way down) misses. Its box may meet the walk's clip only in the
 * pixel a stored box holds beyond what was drawn, or the clip's edge that
 * culling counts in. Not so in a measuring walk or where a buffer draws
 * everything into its own pixels. */
bool WalkState::drawsNothingInClip(const XMLElement *e) const
{
    if ((e->flags & XMLElement::F_CHANGED) || measuring || drawAll || !isBasicShape(e->type))
        return false;
    return !drawnPixelsMeet(e->drawnBox, storedClip());
}

/* The visit step: the element is applied, listed as an event target, drawn
 * (its box recorded when it changed) and either descended into (answers
 * true, depth one deeper) or undone at once. Most elements of a partial
 * redraw are passed over: that decision stays small, the rest is a call of
 * its own. */
bool Renderer::visit(XMLElement *e, bool listTargets, bool revisit)
{
    if (!(e->flags & XML::XMLElement::F_RENDERED) && !e->activity)
        return false;
    const Visit how = chooseVisit(e, listTargets, revisit);
    if (how == VisitNone) {
        passSwitchChild(e);
        return false;
    }
    return visitChosen(e, how, listTargets, revisit);
}

__attribute__((noinline)) bool Renderer::visitChosen(XMLElement *e, Visit how, bool listTargets, bool revisit)
{
    if (!preSwitch(e))
        return false;
    const bool painting = how != VisitListing;
    const bool changed = e->flags & XMLElement::F_CHANGED;
    /* What applying draws (a viewport's fill) belongs to the element's box
     * too. */
    if (painting) {
        context->bbox = NoBox;
        context->accumulateBBox = 1;
    }
    applyingToPaint = painting && eventOnlyDepth < 0;
    const int status = preAction(e);
    applyingToPaint = 0;
    const Graphics2D::MMFixedRegion applied = context->bbox;
    if (painting)
        context->accumulateBBox = 0;
    if (status != RS_OK) {
        if (status == RS_INTERRUPTED)
            context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        postSwitch(e);
        return false;
    }
    if (how == VisitTargetsOnly && eventOnlyDepth < 0)
        eventOnlyDepth = depth;
    if (listTargets && (!painting || !revisit) && (e->flags & XMLElement::F_EVENT_TARGET) &&
        document->eventTargets.push(&e) != 0)
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
    if (painting && eventOnlyDepth < 0) {
        if (changed)
            e->drawnBox = XMLElement::EmptyBox;
        if (!drawsNothingInClip(e))
            action(e);
        if (changed)
            recordBox(e, applied);
    }
    if (e->firstChild && !isBasicShape(e->type) && !Text::isText(e)) {
        depth++;
        return true;
    }
    postAction(e);
    postSwitch(e);
    return false;
}

/* The leave step: e is left, and so is each parent whose list is done
 * (undone as it is left). Answers the element to visit next: e again when
 * a buffer step asked for it (*revisit), its next sibling or queued
 * element, or null at the end of the walk. Leaving for a next sibling is
 * the common step and stays small; going up is a call of its own. */
XMLElement *Renderer::ascend(XMLElement *e, bool *revisit)
{
    leave(e);
    XMLElement *next = takeRevisit(revisit) ? e : zReplay < 0 && e->nextSibling ? e->nextSibling : nextSibling(e);
    return next ? next : climb(e, revisit);
}

/* Going up from e, the last of its list: each parent is undone and left. */
__attribute__((noinline)) XMLElement *Renderer::climb(XMLElement *e, bool *revisit)
{
    XMLElement *next = nullptr;
    while (!next) {
        e = e->parent;
        depth--;
        if (!e || e->isDocument() || depth < 0)
            return nullptr;
        postAction(e);
        postSwitch(e);
        leave(e);
        next = takeRevisit(revisit) ? e : nextSibling(e);
    }
    return next;
}

/* An interrupted walk unwinds what is applied from stopped upwards and
 * leaves the document to be drawn whole next time: the boxes of this walk
 * are incomplete. */
void Renderer::unwind(XMLElement *root, XMLElement *stopped)
{
    for (XMLElement *p = stopped ? stopped->parent : nullptr; p && !p->isDocument(); p = p->parent) {
        postAction(p);
        p->flags &= (uint16_t)~XMLElement::F_CHANGE_BITS;
    }
    walking = 0;
    /* Nothing stays relinked under a use, whichever way the walk left. */
    Use::unapplyAll(&uses);
    while (styleStack.count)
        popStyle();
    zQueue.count = 0;
    zReplay = -1;
    root->flags |= XMLElement::F_REDRAW;
    document->documentFlags |= Document::DF_REDRAW_ALL;
    context->errors &= (uint16_t)~Graphics2D::MM_ERROR_NO_MEMORY;
}

/* The end of a walk that was not interrupted: the targets are listed, and
 * discarded elements go (what they covered is drawn again). */
int Renderer::finishWalk(bool listTargets)
{
    walking = 0;
    /* The targets are listed, unless the focus went away meanwhile. */
    uint32_t &documentFlags = document->documentFlags;
    if (documentFlags & Document::DF_FOCUS_LOST)
        documentFlags = (documentFlags & ~(uint32_t)Document::DF_FOCUS_LOST) | Document::DF_TARGETS_STALE;
    else if (listTargets)
        documentFlags &= ~(uint32_t)Document::DF_TARGETS_STALE;
    if (listTargets)
        eventTargetsListed(document);
    /* A redraw cycle lets discards go once all its walks are done. */
    if (!cycling && !listingOnly && document->discardList.count && discardElements()) {
        bool drawn = false;
        return redraw(false, &drawn);
    }
    return RS_OK;
}

int Renderer::traverse()
{
    bool listTargets = false;
    XMLElement *root = beginWalk(&listTargets);
    if (!root)
        return ST_NO_ROOT;
    bool interrupted = false;
    /* Set when the walk stays on an element to visit it again (a buffered
     * element after measuring its subtree): that visit does not mark it
     * changed again. */
    bool revisit = false;
    XMLElement *e = root;
    while (e) {
        if (pollInterrupt() || (context->errors & Graphics2D::MM_ERROR_NO_MEMORY)) {
            interrupted = true;
            break;
        }
        const bool descended = visit(e, listTargets, revisit);
        revisit = false;
        e = descended ? e->firstChild : ascend(e, &revisit);
    }
    /* A drawing that ran out of scratch memory fails the walk too, also
     * when it was the last one. */
    if (context->errors & Graphics2D::MM_ERROR_NO_MEMORY)
        interrupted = true;
    /* Elements placed by ref(...) are drawn again by every walk. */
    for (uint16_t i = 0; i < postponed.count; i++)
        (*(XMLElement **)postponed.at(i))->attributeMutation(true);
    postponed.count = 0;
    if (interrupted) {
        unwind(root, e);
        return RS_INTERRUPTED;
    }
    return finishWalk(listTargets);
}

void Renderer::elementsToRedraw()
{
    XMLElement *root = document->firstChild;
    /* Uses are marked in the same pass: marking one reads the marks of what
     * it shows, which of this pass's marks only those of earlier uses
     * change, as in a pass of its own before this one. */
    XMLElement *e = root;
    ReadAhead ahead;
    while (e) {
        ahead.step();
        if (e->type == ELEM_use)
            Use::markIfShowsRedrawn(e);
        if (e->flags & XMLElement::F_REDRAW) {
            for (XMLElement *p = e; p && !p->isDocument(); p = p->parent)
                p->flags |= XMLElement::F_CHANGED;
            if (!isEmptyBox(e->drawnBox))
                addChangedBox(e);
        }
        if (e->firstChild) {
            ahead.entering(e);
            e = e->firstChild;
            continue;
        }
        while (e && e != root && !e->nextSibling)
            e = e->parent;
        e = (e && e != root) ? e->nextSibling : nullptr;
    }
}

/* The stored box of a changed element joins the dirty region; a shape
 * without a buffer of its own paints only inside it, less the pixel it
 * holds beyond its far sides. */
void Renderer::addChangedBox(const XMLElement *e)
{
    const MMRegion box = toDevice(e->drawnBox);
    if (isBasicShape(e->type) && !e->getAttribute(ATTR_zind_buffer))
        dirty.addShapeBox(e, box, context->style.deviceClip);
    else
        dirty.addRectangle(e, box, context->style.deviceClip);
}

int16_t WalkState::panX() const
{
    return (int16_t)(((int64_t)context->style.viewportMatrix.e - savedTx) >> 16);
}

int16_t WalkState::panY() const
{
    return (int16_t)(((int64_t)context->style.viewportMatrix.f - savedTy) >> 16);
}

MMRegion WalkState::storedClip() const
{
    const MMRegion &device = context->style.deviceClip;
    return MMRegion{(int16_t)(device.x1 - walkPanX), (int16_t)(device.y1 - walkPanY), (int16_t)(device.x2 - walkPanX),
                    (int16_t)(device.y2 - walkPanY)};
}

MMRegion WalkState::toDevice(const XML::XMLBox &b) const
{
    const int dx = panX(), dy = panY();
    MMRegion r = {clampDevice(b.x1 + dx), clampDevice(b.y1 + dy), clampDevice(b.x2 + dx), clampDevice(b.y2 + dy)};
    return r;
}

/* Clears and draws one band of the device, within the device clip. */
int Renderer::drawBand(MMRegion band)
{
    Graphics2D::MMStyle &style = context->style;
    const MMRegion whole = style.deviceClip;
    if (band.x1 < whole.x1) band.x1 = whole.x1;
    if (band.y1 < whole.y1) band.y1 = whole.y1;
    if (band.x2 > whole.x2) band.x2 = whole.x2;
    if (band.y2 > whole.y2) band.y2 = whole.y2;
    if (band.x1 >= band.x2 || band.y1 >= band.y2)
        return RS_OK;
    style.deviceClip = band;
    fillBackground(band);
    int status = walk(WK_PAN_BAND);
    style.deviceClip = whole;
    return status;
}

int Renderer::fastPan(int dx, int dy)
{
    if (!document || !document->firstChild || (document->documentFlags & Document::DF_ZOOM_PAN_DISABLED))
        return RS_OK;
    Graphics2D::MMStyle &style = context->style;
    style.viewportMatrix.e += (MMFixed)dx * 0x10000;
    style.viewportMatrix.f += (MMFixed)dy * 0x10000;
    bool drawn = false;
    if (document->documentFlags & Document::DF_CONSTRAINED_TRANSFORM)
        return redraw(true, &drawn);
    const uint32_t fill = context->target.fillColour;
    context->target.fillColour = background;
    Graphics2D::panPixmap(&context->target, (int16_t)dx, (int16_t)dy);
    context->target.fillColour = fill;
    const MMRegion whole = style.deviceClip;
    /* The vertical band, then the horizontal one without what the first
     * drew. */
    MMRegion vertical = whole, horizontal = whole;
    if (dx > 0)
        vertical.x2 = (int16_t)(whole.x1 + dx);
    else if (dx < 0)
        vertical.x1 = (int16_t)(whole.x2 + dx);
    else
        vertical.x2 = vertical.x1;
    if (dy > 0)
        horizontal.y2 = (int16_t)(whole.y1 + dy);
    else if (dy < 0)
        horizontal.y1 = (int16_t)(whole.y2 + dy);
    else
        horizontal.y2 = horizontal.y1;
    if (dx > 0)
        horizontal.x1 = vertical.x2;
    else if (dx < 0)
        horizontal.x2 = vertical.x1;
    cycling = 1;
    int status = drawBand(vertical);
    if (status == RS_OK)
        status = drawBand(horizontal);
    cycling = 0;
    if (status != RS_OK)
        document->documentFlags |= Document::DF_REDRAW_ALL;
    else if (document->discardList.count && discardElements())
        status = redraw(false, &drawn);
    return status;
}

void Renderer::fillBackground(const MMRegion &r)
{
    Graphics2D::MMPixmap &t = context->target;
    int x1 = r.x1 < 0 ? 0 : r.x1, y1 = r.y1 < 0 ? 0 : r.y1;
    int x2 = r.x2 > t.width ? t.width : r.x2, y2 = r.y2 > t.height ? t.height : r.y2;
    if (!t.pixels || t.palette)
        return;
    if (x1 >= x2)
        return;
    /* A frame's clearing is a store per pixel: wmemset fills 32-bit units
     * (wchar_t is 32-bit here) with the widest stores the machine has. */
    for (int y = y1; y < y2; y++) {
        uint32_t *row = (uint32_t *)((uint8_t *)t.pixels + (size_t)y * t.bytesPerLine);
        if (sizeof(wchar_t) == sizeof(uint32_t)) {
            wmemset(reinterpret_cast<wchar_t *>(row + x1), (wchar_t)background, (size_t)(x2 - x1));
            continue;
        }
        for (int x = x1; x < x2; x++)
            row[x] = background;
    }
}

int Renderer::redraw(bool redrawAll, bool *drawn)
{
    *drawn = false;
    XMLElement *root = document ? document->firstChild : nullptr;
    if (!root)
        return ST_NO_ROOT;
    Graphics2D::MMStyle &style = context->style;
    const MMRegion whole = style.deviceClip;
    int status = RS_OK;
    cycling = 1;
    if (redrawAll || (root->flags & XMLElement::F_REDRAW) || (document->documentFlags & Document::DF_REDRAW_ALL)) {
        fillBackground(whole);
        status = walk(WK_FULL_DRAW);
        *drawn = true;
    } else if (document->documentFlags & Document::DF_MUTATED) {
        dirty.clear();
        elementsToRedraw();
        if (dirty.count() > MaxDirtyRectangles) {
            fillBackground(whole);
            status = walk(WK_FULL_DRAW);
        } else {
            /* New boxes: a walk that paints nothing but measures every
             * changed element. */
            status = walk(WK_DIRTY_MEASURE);
            dirty.mergeRectangles();
            /* Nothing that changed paints the last column and row of
             * rectangles made of shape boxes alone: what is there stays. */
            const bool bare = dirty.shapeBoxesOnly;
            for (uint16_t i = 0; status == RS_OK && i < dirty.count(); i++) {
                MMRegion r = dirty.at(i);
                if (bare) {
                    r.x2 = (int16_t)(r.x2 - 1);
                    r.y2 = (int16_t)(r.y2 - 1);
                    if (r.x1 >= r.x2 || r.y1 >= r.y2)
                        continue;
                }
                style.deviceClip = r;
                fillBackground(r);
                paintingBareRectangle = bare;
                status = walk(WK_DIRTY_RECTANGLE);
                paintingBareRectangle = 0;
            }
            style.deviceClip = whole;
            dirty.clear();
        }
        *drawn = true;
    }
    cycling = 0;
    document->documentFlags &= ~(uint32_t)(Document::DF_REDRAW_ALL | Document::DF_MUTATED);
    if (status != RS_OK) {
        *drawn = false;
        document->documentFlags |= Document::DF_REDRAW_ALL;
        return status;
    }
    /* Discarded elements go once every walk of the cycle is done; the
     * boxes they covered are then cleared and drawn again. */
    if (document->discardList.count && discardElements()) {
        bool again = false;
        status = redraw(false, &again);
        *drawn = status == RS_OK;
    }
    return status;
}

MMRegion WalkState::convertRegionToDevice(MMFixed x, MMFixed y, MMFixed width, MMFixed height) const
{
    /* Far edges saturate: a huge box from a document must not wrap. */
    const MMFixed right = saturatedSum(x, width), bottom = saturatedSum(y, height);
    Graphics2D::MMPoint2D p[4] = {{x, y}, {right, y}, {x, bottom}, {right, bottom}};
    context->style.ctm.transform(p, p, 4);
    MMFixed x1 = p[0].x, x2 = p[0].x, y1 = p[0].y, y2 = p[0].y;
    for (int i = 1; i < 4; i++) {
        if (p[i].x < x1) x1 = p[i].x;
        if (p[i].x > x2) x2 = p[i].x;
        if (p[i].y < y1) y1 = p[i].y;
        if (p[i].y > y2) y2 = p[i].y;
    }
    MMRegion r;
    r.x1 = clampDevice(x1 >> 16);
    r.y1 = clampDevice(y1 >> 16);
    r.x2 = clampDevice(((int64_t)x2 + 0xFFFF) >> 16);
    r.y2 = clampDevice(((int64_t)y2 + 0xFFFF) >> 16);
    return r;
}

int WalkState::applyAncestors(XMLElement *element)
{
    /* Outermost first. The chain is found again per level rather than kept
     * in a block, since the style copies that applying pushes come from the
     * same stack allocator; trees are shallow. */
    unsigned levels = 0;
    for (XMLElement *p = element->parent; p && !p->isDocument(); p = p->parent)
        levels++;
    /* Applied alone, an ancestor with a z-order is applied, not queued, and
     * a viewport is not filled. */
    AppliedAlone alone(this);
    int result = 0;
    for (unsigned applied = 0; applied < levels; applied++) {
        XMLElement *ancestor = element->parent;
        for (unsigned up = levels - 1 - applied; up > 0; up--)
            ancestor = ancestor->parent;
        int status = preAction(ancestor);
        if (status != RS_OK) {
            for (XMLElement *p = ancestor->parent; p && !p->isDocument(); p = p->parent)
                postAction(p);
            result = status == RS_INTERRUPTED ? 1 : 2;
            break;
        }
    }
    return result;
}

void WalkState::unapplyAncestors(XMLElement *element)
{
    for (XMLElement *p = element->parent; p && !p->isDocument(); p = p->parent)
        postAction(p);
}

MMMatrix2D WalkState::getUpdatedCTM(XMLElement *element)
{
    MMMatrix2D result = MMMatrix2D::identity();
    Graphics2D::MMStyle &style = context->style;
    MMMatrix2D savedCtm = style.ctm;
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (applyAncestors(element) == 0) {
        {
            AppliedAlone alone(this);
            if (preAction(element) == RS_OK) {
                result = style.ctm;
                postAction(element);
            }
        }
        unapplyAncestors(element);
    }
    style.ctm = savedCtm;
    return result;
}

} // namespace MMS
} // namespace TIRN
