/* The focus: moving it with focusout and focusin, the focus ring over the
 * event-target list, and nav-* attributes (the focusable marker is with the
 * document: document/focusmarker.cpp). */
#include "svg/namespaces/core/focus/focus.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/focus/receivers.h"
#include "svg/namespaces/core/model/element.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

namespace {

const uint32_t kNavAttributes[10] = {ATTR_nav_next,       ATTR_nav_prev, ATTR_nav_up,        ATTR_nav_up_right,
                                     ATTR_nav_right,      ATTR_nav_down_right, ATTR_nav_down, ATTR_nav_down_left,
                                     ATTR_nav_left,       ATTR_nav_up_left};

XMLElement *targetAt(const Document *document, uint32_t index)
{
    return *(XMLElement **)document->eventTargets.at((uint16_t)index);
}

/* What the nav attribute of direction says on element: FOCUS_OK with the
 * element it names (or element itself for self), ST_NO_SUCH_ELEMENT
 * for a reference to nothing, ST_NO_NAVIGATION otherwise. */
int readNavAttribute(Document *document, XMLElement *element, uint32_t direction, XMLElement **out)
{
    *out = nullptr;
    const uint32_t opcode = navAttributeOf(direction);
    const XML::XMLAttribute *pair = opcode == 0xFF ? nullptr : element->getAttributePair(opcode);
    if (!pair)
        return ST_NO_NAVIGATION;
    const uint32_t word = XML::valueWord(*element->getAttribute(opcode));
    if (pair->kind == XML::VK_KEY_INDEX) {
        const XML::XMLIdmapEntry *entry = document->idMap.getEntry(word);
        if (!entry || entry->kind != XML::XMLIdmapEntry::ELEMENT || !entry->object)
            return ST_NO_SUCH_ELEMENT;
        *out = static_cast<XMLElement *>(entry->object);
        return FOCUS_OK;
    }
    if (pair->kind == XML::VK_KEYWORD && word == KW_self) {
        *out = element;
        return FOCUS_OK;
    }
    return ST_NO_NAVIGATION;
}

/* A focus event about target at time. */
Event focusEvent(uint32_t code, XMLElement *target, uint32_t time)
{
    Event event;
    event.clear();
    event.time = time;
    event.code = code;
    event.target = target;
    event.targetKind = Event::TARGET_ELEMENT;
    return event;
}

/* The outermost focusable element among element and its ancestors. */
XMLElement *outermostFocusable(XMLElement *element)
{
    XMLElement *found = nullptr;
    for (XMLElement *at = element; at && !at->isDocument(); at = at->parent) {
        if (isFocusable(at))
            found = at;
    }
    return found;
}

} // namespace

uint32_t navAttributeOf(uint32_t direction)
{
    return direction < 10 ? kNavAttributes[direction] : 0xFF;
}

int Document::setFocus(XMLElement *element)
{
    XMLElement *old = focusedElement;
    if (element == old) {
        focusIndex = -1;
        return 0;
    }
    /* Both chains are listed before any listener runs; listeners that
     * destroy elements take them out of the frames. */
    ReceiverFrame oldChain(this);
    appendChain(oldChain, old);
    ReceiverFrame newChain(this);
    appendChain(newChain, element);
    /* The first shared ancestor, counted from the top ends. */
    XMLElement *firstCommon = nullptr;
    if (old && element) {
        for (uint32_t o = oldChain.count(), n = newChain.count(); o > 0 && n > 0; --o, --n) {
            if (oldChain.at(o - 1) != newChain.at(n - 1))
                break;
            firstCommon = oldChain.at(o - 1);
        }
    }

    Event event = focusEvent(Event::FOCUSOUT, old, clock);
    if (old) {
        deliverAlong(oldChain, &event, 0, firstCommon, false);
    }
    /* A listener may have destroyed the new focus (it left its frame) or
     * the old one. */
    if (element && newChain.at(0) != element) {
        if (focusedElement == old)
            focusedElement = nullptr;
        focusIndex = -1;
        return 0;
    }
    const bool oldAlive = old && oldChain.at(0) == old;
    focusedElement = element;
    if (element) {
        event = focusEvent(Event::FOCUSIN, element, clock);
        const uint32_t stoppedAt = deliverAlong(newChain, &event, 0, firstCommon, false);
        const int32_t common = firstCommon ? newChain.indexOf(firstCommon) : -1;
        const uint32_t chainDone = common >= 0 ? (uint32_t)common : newChain.count();
        if (event.propagationStopped && stoppedAt + 1 < chainDone && common >= 0) {
            /* A focusin listener stopped the focus short of the shared
             * ancestors: they hear it leave, with the old focus in place. */
            Event out = focusEvent(Event::FOCUSOUT, element, clock);
            focusedElement = oldAlive && oldChain.at(0) == old ? old : nullptr;
            deliverAlong(newChain, &out, (uint32_t)common, nullptr, false);
            focusedElement = newChain.at(0) == element ? element : nullptr;
        }
    }
    focusIndex = -1;
    return 0;
}

int Document::getNextFocus(uint32_t direction, XMLElement *current, XMLElement **out, bool keep)
{
    XMLElement *dummy;
    if (!out)
        out = &dummy;
    *out = nullptr;
    XMLElement *root = firstChild;
    if (!root)
        return FOCUS_OK;
    if (direction == FOCUS_ACTIVATE) {
        if (focusedElement) {
            Event event = focusEvent(Event::ACTIVATE, focusedElement, clock);
            Element::executeListeners(focusedElement, &event);
        }
        return FOCUS_OK;
    }
    if (direction >= FOCUS_UP && direction <= FOCUS_UP_LEFT && current) {
        XMLElement *named;
        const int status = readNavAttribute(this, current, direction, &named);
        if (status != FOCUS_OK)
            return status;
        *out = named;
        return isFocusable(named) ? FOCUS_OK : int(ST_DECLINED);
    }
    XMLElement *start = current;
    XMLElement *answer = nullptr;
    bool known = false;
    if (!current) {
        if (isFocusable(root)) {
            answer = root;
            known = true;
        } else {
            start = root;
        }
    } else if (direction == FOCUS_REFIND && focusIndex >= 0) {
        answer = outermostFocusable(current);
        known = answer != nullptr;
        if (!known)
            direction = FOCUS_NEXT;
    }
    if (!known && direction < FOCUS_REFIND) {
        answer = getNextFocusedElement(direction, start, current);
        if (!answer && focusIndex >= 0)
            answer = getNextFocusedElement(FOCUS_PREVIOUS, start, current);
    }
    if (!answer && keep)
        answer = start;
    *out = answer;
    return answer && !isFocusable(answer) ? int(ST_DECLINED) : FOCUS_OK;
}

XMLElement *Document::getNextFocusedElement(uint32_t direction, XMLElement *current, XMLElement *start)
{
    if (direction > FOCUS_UP_LEFT)
        return current;
    if (current) {
        XMLElement *named;
        if (readNavAttribute(this, current, direction, &named) == FOCUS_OK)
            return named;
    }
    if (!refreshEventTargets(this, 0))
        return nullptr;
    const int32_t count = eventTargets.count;
    if (count == 0)
        return nullptr;
    const bool backward = direction == FOCUS_PREVIOUS;
    const int32_t step = backward ? -1 : 1;
    int32_t at;
    if (focusIndex >= 0) {
        at = backward ? focusIndex - 1 : focusIndex;
        if (at < 0 || at >= count)
            at = 0; /* a place outside the list: the whole list from its start */
    } else if (start) {
        int32_t index = -1;
        for (int32_t i = 0; i < count && index < 0; ++i) {
            if (representedElementOf(targetAt(this, i)) == start)
                index = i;
        }
        at = index < 0 ? (backward ? count - 1 : 0) : index + step;
    } else {
        at = backward ? count - 1 : 0;
    }
    for (; at >= 0 && at < count; at += step) {
        XMLElement *target = targetAt(this, at);
        if (isFocusable(target))
            return target;
    }
    return nullptr;
}

int Document::moveFocus(uint32_t direction, bool keep)
{
    XMLElement *next = nullptr;
    XMLElement *from = focusedElement;
    int status = getNextFocus(direction, from, &next, keep);
    /* Listing the targets for the search may have found a lost focus
     * again: the move then starts from where the focus is now. */
    if (focusedElement != from) {
        from = focusedElement;
        next = nullptr;
        status = getNextFocus(direction, from, &next, keep);
    }
    /* An element that is not focusable is taken only when a nav attribute
     * names it: the author chose it. */
    const bool named = direction >= FOCUS_UP && direction <= FOCUS_UP_LEFT && from;
    if (next && (status == FOCUS_OK || (status == ST_DECLINED && named)))
        setFocus(next);
    return status;
}

} // namespace MMS
} // namespace TIRN
