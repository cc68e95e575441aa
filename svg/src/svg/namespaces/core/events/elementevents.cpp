/* Listener lists. Two rules shape the code beyond the matching rules:
 *
 * - Delivery never holds an item across a listener call. It re-reads the list
 *   before every item and stops at the smaller of the count it started with
 *   and the live count, so listeners that add or remove items only change the
 *   rest of the walk, and listeners removed meanwhile are parked (see
 *   ListenerRelease) rather than deleted under a running handleEvent.
 * - Animation entries are ordered on insertion: animateTransform entries at
 *   the very front, an animateMotion entry before the first animation entry
 *   when that entry is an animateMotion too, anything else appended. */
#include "svg/namespaces/core/events/elementevents.h"

#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/events/eventlistener.h"
#include "svg/namespaces/core/model/documentflags.h"
#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using Graphics2D::MMVector;
using XML::EventListener;
using XML::XMLElement;

typedef Element::EventItem EventItem;
typedef Element::EventItemList EventItemList;

namespace {

const uint16_t ANIMATED_FLAG = XMLElement::F_ANIMATED;
const uint16_t EVENT_TARGET_FLAG = XMLElement::F_EVENT_TARGET;
/* A list's room grows by half its items, at least this many: a list row's
 * group holds a begin and an end listener of each of its animations, and
 * the list is not copied on every registration. */
const uint16_t LISTENER_GROW_STEP = 4;

void markTargetsStale(XMLElement *element)
{
    if (uint32_t *flags = documentFlagsOf(element))
        *flags |= DocumentFlags::DF_TARGETS_STALE;
}

/* The item's own copy of a name, null when memory runs out. */
char *copyName(const char *name)
{
    const size_t size = strlen(name) + 1;
    char *copy = static_cast<char *>(Graphics2D::mmAlloc(size));
    if (copy)
        memcpy(copy, name, size);
    return copy;
}

bool namesEqual(const char *a, const char *b)
{
    return a && b && strcmp(a, b) == 0;
}

/* Codes compare by value unless they are custom events (told apart by name).
 * Masks compare by value too, so that the same mask listener registered
 * twice is kept once and can be removed again. */
bool codesEqual(uint32_t a, uint32_t b)
{
    const uint32_t customBits = Event::CUSTOM | Event::HOST_CUSTOM;
    return a == b && !(a & customBits);
}

/* The item at index, which the caller keeps below the count. */
EventItem *itemAt(EventItemList *list, uint16_t index)
{
    return static_cast<EventItem *>(list->items.items) + index;
}

/* The animation kind an entry's listener carries, OTHER for any other. */
uint32_t animationKindOf(EventListener *listener)
{
    AnimationListener *animation = dynamic_cast<AnimationListener *>(listener);
    return animation ? animation->kind() : AnimationListener::OTHER;
}

EventItemList *createList(XMLElement *element)
{
    EventItemList *list = static_cast<EventItemList *>(Graphics2D::mmAlloc(sizeof(EventItemList)));
    if (!list)
        return nullptr;
    memset(static_cast<void *>(list), 0, sizeof *list);
    if (list->items.initialize(sizeof(EventItem), 1, 1) != 0) {
        Graphics2D::mmFree(list);
        return nullptr;
    }
    list->release.initialize();
    element->listeners = &list->items;
    return list;
}

void freeList(EventItemList *list)
{
    list->release.deinitialize();
    list->items.deinitialize();
    Graphics2D::mmFree(list);
}

/* Lets go of what an item owns: always its name, and its listener when owned
 * unless that listener is keep (a re-registration of the very object). */
void releaseItem(EventItemList *list, const EventItem &item, EventListener *keep)
{
    Graphics2D::mmFree(item.name);
    if (item.owned && item.listener != keep)
        list->release.release(item.listener);
}

void removeItemAt(EventItemList *list, uint16_t index, EventListener *keep)
{
    EventItem *item = itemAt(list, index);
    releaseItem(list, *item, keep);
    list->items.remove(item);
}

/* The flag an item's code sets on its element. */
uint16_t flagForCode(uint32_t code)
{
    uint16_t flags = 0;
    if ((code & Event::TARGET_BITS) || !(code & Event::ANIMATED_BITS))
        flags |= EVENT_TARGET_FLAG;
    if (code & Event::ANIMATED_BITS)
        flags |= ANIMATED_FLAG;
    return flags;
}

/* Takes the item at index out for entry, which replaces it: a listener
 * registered again as the very same object stays alive and owned. */
void replaceItemAt(EventItemList *list, uint16_t index, EventItem *entry)
{
    if (itemAt(list, index)->listener == entry->listener)
        entry->owned |= itemAt(list, index)->owned;
    removeItemAt(list, index, entry->listener);
}

/* Where a new animation entry goes when it is placed ahead of others: the
 * index to insert at, or -1 when it is simply appended. Removes, from the
 * first animation entry on, the first entry equal to the new one. */
int placeAnimationEntry(EventItemList *list, EventItem *entry)
{
    const uint32_t kind = animationKindOf(entry->listener);
    if (kind == AnimationListener::OTHER)
        return -1;
    int first = -1;
    for (uint16_t i = 0; i < list->items.count; ++i) {
        if (itemAt(list, i)->code == Event::ANIMATION_ENTRY) {
            first = i;
            break;
        }
    }
    if (kind == AnimationListener::ANIMATE_MOTION &&
        (first < 0 || animationKindOf(itemAt(list, (uint16_t)first)->listener) != kind))
        return -1;
    for (uint16_t i = first < 0 ? 0 : (uint16_t)first; first >= 0 && i < list->items.count; ++i) {
        EventItem *item = itemAt(list, i);
        if (item->code == Event::ANIMATION_ENTRY && item->listener && item->listener->equals(entry->listener)) {
            replaceItemAt(list, i, entry);
            break;
        }
    }
    return kind == AnimationListener::ANIMATE_TRANSFORM ? 0 : first;
}

int insertAt(EventItemList *list, uint16_t index, const EventItem &entry)
{
    if (index >= list->items.count)
        return list->items.push(&entry);
    return list->items.insertBefore(&entry, itemAt(list, index));
}

void discardRegistration(EventListener *listener, unsigned char owned)
{
    if (owned)
        delete listener;
}

} // namespace

bool Element::EventItem::operator==(const EventItem &other) const
{
    const bool sameEvent = namesEqual(name, other.name) || codesEqual(code, other.code);
    if (!sameEvent)
        return false;
    if (listener)
        return listener->equals(other.listener);
    return other.listener == nullptr;
}

bool Element::EventItem::eventMatch(uint32_t eventCode, const char *eventName) const
{
    if (code & Event::MASK)
        return (code & eventCode) != 0;
    if (name && eventName && strcmp(name, eventName) == 0)
        return true;
    return !(code & Event::BY_NAME_BITS) && code == eventCode;
}

Element::EventItemList *Element::listOf(XMLElement *element)
{
    MMVector *items = element->listeners;
    return items ? reinterpret_cast<EventItemList *>(items) : nullptr;
}

void Element::addEventListener(XMLElement *element, uint32_t code, EventListener *listener, const char *name,
                               unsigned char, unsigned char owned)
{
    if (!element || code == 0) {
        discardRegistration(listener, owned);
        return;
    }
    EventItem entry = {code, nullptr, listener, element, owned};
    if (name && !(entry.name = copyName(name))) {
        discardRegistration(listener, owned);
        return;
    }
    EventItemList *list = listOf(element);
    if (!list && !(list = createList(element))) {
        Graphics2D::mmFree(entry.name);
        discardRegistration(listener, owned);
        return;
    }

    list->items.growByHalf(LISTENER_GROW_STEP);
    if (code == Event::ANIMATION_ENTRY) {
        const int at = placeAnimationEntry(list, &entry);
        if (at >= 0) {
            if (insertAt(list, (uint16_t)at, entry) != 0) {
                Graphics2D::mmFree(entry.name);
                discardRegistration(listener, owned);
                return;
            }
            element->flags |= ANIMATED_FLAG;
            return;
        }
    }

    for (uint16_t i = 0; i < list->items.count; ++i) {
        EventItem *item = itemAt(list, i);
        if (*item == entry) {
            replaceItemAt(list, i, &entry);
            break;
        }
    }
    if (list->items.push(&entry) != 0) {
        Graphics2D::mmFree(entry.name);
        discardRegistration(listener, entry.owned);
        return;
    }

    uint16_t *flags = &element->flags;
    if (!(*flags & EVENT_TARGET_FLAG) && code != Event::ANIMATION_ENTRY)
        markTargetsStale(element);
    *flags |= flagForCode(code);
}

void Element::removeEventListener(XMLElement *element, uint32_t code, EventListener *listener,
                                  const char *name, unsigned char)
{
    EventItemList *list = element ? listOf(element) : nullptr;
    if (!list)
        return;
    EventItem gone = {code, const_cast<char *>(name), listener, element, 0};
    uint16_t *flags = &element->flags;
    const bool wasTarget = (*flags & EVENT_TARGET_FLAG) != 0;
    *flags &= (uint16_t) ~(EVENT_TARGET_FLAG | ANIMATED_FLAG);
    for (uint16_t i = 0; i < list->items.count;) {
        EventItem *item = itemAt(list, i);
        if (*item == gone) {
            removeItemAt(list, i, nullptr);
            continue;
        }
        *flags |= flagForCode(item->code);
        ++i;
    }
    if (wasTarget && !(*flags & EVENT_TARGET_FLAG))
        markTargetsStale(element);
}

void Element::executeListeners(XMLElement *element, Event *event)
{
    if (!element || !event)
        return;
    EventItemList *list = listOf(representedElementOf(element));
    if (!list)
        return;
    /* Read before any listener runs: the element may go away meanwhile, the
     * list (kept by the delivery) and the document stay. */
    const uint32_t *documentFlags = documentFlagsOf(element);
    const uint16_t started = list->items.count;
    list->release.beginDelivery();
    for (uint16_t i = 0; i < started && i < list->items.count; ++i) {
        if (event->deliveryEnded() || (documentFlags && (*documentFlags & DocumentFlags::DF_DISPATCHING)))
            break;
        const EventItem *item = itemAt(list, i);
        EventListener *listener = item->listener;
        if (!listener || !item->eventMatch(event->code, event->name))
            continue;
        event->currentTarget = element;
        listener->handleEvent(event); /* item may be gone from here on */
    }
    list->release.endDelivery();
    if (list->detached && !list->release.delivering())
        freeList(list);
}

void Element::dispatchEvent(XMLElement *element, Event *event, bool bubble)
{
    if (!event || event->deliveryEnded())
        return;
    event->target = element;
    event->targetKind = Event::TARGET_ELEMENT;
    /* Each parent is read before the element's listeners run: they may
     * unlink and destroy the element they are running for. */
    for (XMLElement *at = element; at && !at->isDocument();) {
        XMLElement *parent = at->parent;
        executeListeners(at, event);
        if (event->deliveryEnded() || !bubble)
            break;
        at = parent;
    }
}

bool Element::hasListener(uint32_t code, MMVector *list, const char *name)
{
    if (!list)
        return false;
    for (uint16_t i = 0; i < list->count; ++i) {
        if ((static_cast<EventItem *>(list->items) + i)->eventMatch(code, name))
            return true;
    }
    return false;
}

bool Element::hasUserFocusListener(MMVector *list)
{
    if (!list)
        return false;
    for (uint16_t i = 0; i < list->count; ++i) {
        const uint32_t code = (static_cast<EventItem *>(list->items) + i)->code;
        if (code == Event::ACTIVATE || code == Event::FOCUSIN || code == Event::FOCUSOUT ||
            (code & Event::MASK))
            return true;
    }
    return false;
}

void Element::releaseListeners(XMLElement *element)
{
    EventItemList *list = element ? listOf(element) : nullptr;
    if (!list)
        return;
    element->listeners = nullptr;
    while (list->items.count > 0)
        removeItemAt(list, (uint16_t)(list->items.count - 1), nullptr);
    if (list->release.delivering())
        list->detached = 1;
    else
        freeList(list);
    markTargetsStale(element);
}

} // namespace MMS
} // namespace TIRN
