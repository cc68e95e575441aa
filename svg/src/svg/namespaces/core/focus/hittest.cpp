/* Hit-testing: the subtree of an event target is searched in reverse
 * drawing order (an element before its children, children last first), and
 * each candidate whose stored box holds the pointer is drawn in picking
 * mode, which writes no pixel and only tells whether the pointer's pixel
 * was covered. */
#include "svg/namespaces/core/focus/focus.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/focus/receivers.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/memory/mmvector.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMVector;
using XML::XMLElement;

namespace {

/* One level of the search: the element whose children are searched (it is
 * applied), and its children in the list of all levels from begin on,
 * taken from the end. */
struct Level {
    XMLElement *parent;
    uint32_t begin;
    int32_t next;
};

struct Point {
    int x; /* device pixel */
    int y;
    int storedX; /* the same in stored box coordinates */
    int storedY;
};

bool boxHolds(const XML::XMLBox &box, int x, int y)
{
    return box.x1 <= x && x < box.x2 && box.y1 <= y && y < box.y2;
}

bool clipHolds(const Graphics2D::MMRegion &clip, int x, int y)
{
    return clip.x1 <= x && x < clip.x2 && clip.y1 <= y && y < clip.y2;
}

bool isRendered(const XMLElement *element)
{
    return (element->flags & XMLElement::F_RENDERED) || element->activity;
}

/* Pushes the children of parent as a new level; false when memory runs
 * out. */
bool pushLevel(MMVector &children, MMVector &levels, XMLElement *parent)
{
    Level level = {parent, children.count, 0};
    for (XMLElement *child = parent->firstChild; child; child = child->nextSibling) {
        if (children.push(&child) != 0)
            return false;
    }
    level.next = (int32_t)children.count - 1;
    return levels.push(&level) == 0;
}

/* Tests one applied element: answers 1 for a hit, 0 for none. */
int testApplied(Renderer *renderer, XMLElement *element, const Point &p)
{
    if (!clipHolds(renderer->context->style.deviceClip, p.x, p.y))
        return 0;
    return checkMouseEvent(renderer, element) ? 1 : 0;
}

/* The search below root, which is applied: answers the element hit or
 * null. On return nothing below root stays applied. */
XMLElement *searchBelow(Renderer *renderer, XMLElement *root, const Point &p, bool boxTest)
{
    MMVector children, levels;
    XMLElement *hit = nullptr;
    if (children.initialize(sizeof(XMLElement *), 16, 16) != 0 || levels.initialize(sizeof(Level), 8, 8) != 0 ||
        !pushLevel(children, levels, root)) {
        children.deinitialize();
        levels.deinitialize();
        return nullptr;
    }
    /* root itself stays applied: the first level's parent is undone by the
     * caller, not here. */
    while (levels.count > 0) {
        Level *level = (Level *)levels.at((uint16_t)(levels.count - 1));
        if (level->next < (int32_t)level->begin) {
            Level done;
            levels.pop(&done);
            children.count = (uint16_t)done.begin;
            if (levels.count == 0)
                break;
            renderer->postAction(done.parent);
            continue;
        }
        XMLElement *element = *(XMLElement **)children.at((uint16_t)level->next--);
        if (!isRendered(element) || (boxTest && !boxHolds(element->drawnBox, p.storedX, p.storedY)))
            continue;
        if (renderer->preAction(element) != RS_OK)
            continue;
        if (testApplied(renderer, element, p)) {
            hit = element;
            renderer->postAction(element);
            break;
        }
        if (element->firstChild && !isBasicShape(element->type) && pushLevel(children, levels, element))
            continue;
        renderer->postAction(element);
    }
    /* Everything above the first level is undone; the first level's
     * parent is root. */
    while (levels.count > 1) {
        Level level;
        levels.pop(&level);
        renderer->postAction(level.parent);
    }
    children.deinitialize();
    levels.deinitialize();
    return hit;
}

} // namespace

bool checkMouseEvent(Renderer *renderer, XMLElement *element)
{
    Graphics2D::MMContext2D *context = renderer->context;
    Graphics2D::MMStyle &style = context->style;
    context->pickHit = 0;
    const bool visible = style.visibility != 0;
    switch (element->type) {
    case ELEM_textData:
    case ELEM_image:
    case ELEM_text:
        return visible;
    case ELEM_foreignObject:
        return false;
    default:
        break;
    }
    const bool fill = style.fillPaint.kind != Graphics2D::MM_PAINT_NONE;
    const bool stroke = style.strokePaint.kind != Graphics2D::MM_PAINT_NONE;
    if (!visible || (!fill && !stroke))
        return false;
    const int32_t fillKind = style.fillPaint.kind, strokeKind = style.strokePaint.kind;
    if (fill)
        style.fillPaint.kind = Graphics2D::MM_PAINT_PICKING;
    if (stroke)
        style.strokePaint.kind = Graphics2D::MM_PAINT_PICKING;
    /* Drawing records the element's box when it is changed; that box is
     * the next redraw's business. */
    const XML::XMLBox box = element->drawnBox;
    const uint8_t boundsOnly = context->boundsOnly;
    context->boundsOnly = 0;
    renderer->action(element);
    context->boundsOnly = boundsOnly;
    element->drawnBox = box;
    style.fillPaint.kind = fillKind;
    style.strokePaint.kind = strokeKind;
    return context->pickHit != 0;
}

bool processMouseEvent(Renderer *renderer, XMLElement *root, Event *event, ReceiverFrame *receivers)
{
    if (!renderer || !root || !event)
        return false;
    Graphics2D::MMContext2D *context = renderer->context;
    Point p;
    p.x = event->screenX;
    p.y = event->screenY;
    if (p.x < 0 || p.y < 0)
        return false; /* no pixel of a pixmap */
    Graphics2D::MMStyle &style = context->style;
    /* Stored boxes are relative to the view translation of the last full
     * redraw. */
    p.storedX = p.x - (int)(((int64_t)style.viewportMatrix.e - renderer->savedTx) >> 16);
    p.storedY = p.y - (int)(((int64_t)style.viewportMatrix.f - renderer->savedTy) >> 16);
    const bool boxTest = root->type != ELEM_use;
    if (boxTest && !boxHolds(root->drawnBox, p.storedX, p.storedY))
        return false;
    context->pickX = (uint16_t)p.x;
    context->pickY = (uint16_t)p.y;
    const Graphics2D::MMMatrix2D ctm = style.ctm;
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (renderer->applyAncestors(root) != 0) {
        style.ctm = ctm;
        return false;
    }
    XMLElement *hit = nullptr;
    if (isRendered(root) && renderer->preAction(root) == RS_OK) {
        if (testApplied(renderer, root, p))
            hit = root;
        else if (root->firstChild && !isBasicShape(root->type))
            hit = searchBelow(renderer, root, p, boxTest);
        renderer->postAction(root);
    }
    renderer->unapplyAncestors(root);
    style.ctm = ctm;
    if (!hit)
        return false;
    event->target = hit;
    event->targetKind = Event::TARGET_ELEMENT;
    if (receivers)
        appendChain(*receivers, hit);
    return true;
}

} // namespace MMS
} // namespace TIRN
