/* Delivering an input or document event: choosing the receivers from the
 * event-target list, pointer hover, and delivery in list order. */
#include "svg/namespaces/core/focus/focus.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/focus/receivers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/render/renderer.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using XML::XMLElement;

namespace {

bool isMouseEvent(uint32_t code)
{
    return code != 0 && (code & ~(uint32_t)Event::MOUSE_GROUP) == 0;
}

bool listWalk(Renderer *renderer, void *)
{
    return renderer->walk(WK_LIST_TARGETS) == RS_OK;
}

struct HitRequest {
    XMLElement *element;
    Event *event;
    ReceiverFrame *receivers;
};

bool hitWalk(Renderer *renderer, void *data)
{
    HitRequest *request = static_cast<HitRequest *>(data);
    return processMouseEvent(renderer, request->element, request->event, request->receivers);
}

} // namespace

bool withRenderer(Document *document, bool (*fn)(Renderer *, void *), void *data)
{
    if (!document)
        return false;
    if (document->renderer)
        return fn(document->renderer, data);
    if (!document->context)
        return false;
    /* A walk of its own: making one marks the root to be drawn whole,
     * which is the drawing walk's business, not this one's. */
    XMLElement *root = document->firstChild;
    const uint16_t rootMark = root ? (uint16_t)(root->flags & XMLElement::F_REDRAW) : 0;
    Renderer renderer;
    memset((void *)&renderer, 0, sizeof renderer);
    bool answer = false;
    if (renderer.initialize(document, document->context) == 0)
        answer = fn(&renderer, data);
    renderer.deinitialize();
    if (root && document->firstChild == root)
        root->flags = (uint16_t)((root->flags & ~XMLElement::F_REDRAW) | rootMark);
    return answer;
}

bool refreshEventTargets(Document *document, uint32_t eventCode)
{
    const uint32_t stale = Document::DF_TARGETS_STALE | Document::DF_FOCUS_LOST;
    /* A listing ends by finding a lost focus again, and the listeners of
     * that focus move may destroy listed elements: the list is listed
     * again until it stays fresh, a few times at most. */
    for (int round = 0; round < 4 && (document->documentFlags & stale); ++round) {
        if (eventCode == Event::LOAD)
            return false;
        if ((document->documentFlags & Document::DF_ANIMATED) && !(document->documentFlags & Document::DF_PAUSED))
            document->sampleAnimations(document->clock, 0);
        if (!withRenderer(document, listWalk, nullptr))
            return false;
    }
    return !(document->documentFlags & stale);
}

int Document::processEvent(Event *event)
{
    if (!event)
        return 0;
    if (event->time >= 0xFFFFFFFEu)
        event->time = clock;
    /* A list that could not be made fresh may hold elements destroyed
     * since: nothing is delivered from it. */
    if (!refreshEventTargets(this, event->code) || eventTargets.count == 0)
        return 0;
    ReceiverFrame receivers(this);
    event->currentTarget = nullptr;
    event->target = nullptr;
    event->targetKind = Event::TARGET_ELEMENT;
    const bool mouse = isMouseEvent(event->code);
    /* Topmost first. The list is read again each round: a hit test may
     * list the targets again. */
    for (int32_t i = (int32_t)eventTargets.count - 1; i >= 0; --i) {
        if (i >= (int32_t)eventTargets.count)
            continue;
        XMLElement *item = *(XMLElement **)eventTargets.at((uint16_t)i);
        if (!Element::hasListener(event->code, representedElementOf(item)->listeners, event->name))
            continue;
        if (mouse) {
            HitRequest request = {item, event, &receivers};
            receivers.clear();
            if (withRenderer(this, hitWalk, &request)) {
                /* The frame of this delivery holds the chain the hit test
                 * listed. */
                break;
            }
            continue;
        }
        if (!event->target)
            event->target = item;
        receivers.append(item);
    }
    documentFlags &= ~(uint32_t)DF_DISPATCHING;

    if (event->code == Event::MOUSEOVER) {
        XMLElement *hovered = static_cast<XMLElement *>(event->target);
        XMLElement *previous = hoverElement;
        hoverElement = hovered;
        if (hovered != previous && previous) {
            const uint32_t code = event->code;
            event->code = Event::MOUSEOUT;
            event->target = previous;
            ReceiverFrame left(this);
            appendChain(left, previous);
            deliverAlong(left, event, 0, nullptr, false);
            event->code = code;
            event->target = hovered;
            /* Stopping the mouseout's bubbling does not cancel the
             * mouseover. */
            event->propagationStopped = 0;
            event->handled = 0;
            documentFlags &= ~(uint32_t)DF_DISPATCHING;
        }
        /* A mouseout listener may have destroyed the new hover element:
         * it then left the frame and the hover. */
        if (hovered != previous && hovered && receivers.indexOf(hovered) >= 0)
            deliverAlong(receivers, event, 0, nullptr, false);
    } else if (event->target) {
        deliverAlong(receivers, event, 0, nullptr, !mouse);
    }
    /* A listener's request to end this delivery ends only this one. */
    documentFlags &= ~(uint32_t)DF_DISPATCHING;
    return 0;
}

} // namespace MMS
} // namespace TIRN
