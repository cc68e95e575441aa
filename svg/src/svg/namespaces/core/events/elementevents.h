/* Per-element listener lists: registering, removing, matching and delivering.
 *
 * Every element may hold a list of EventItems, created on the first
 * registration and referenced from its listeners field. The same lists hold
 * the animation engine's entries (Event::ANIMATION_ENTRY), whose order is the
 * order in which animations apply to their target: animateTransform entries
 * first, then animateMotion entries, then the rest.
 *
 * Ownership: an item always owns its copy of the name it was given, so the
 * caller's string may be temporary. With the owned flag the item also owns
 * the listener and deletes it when the item goes; a listener let go while a
 * delivery of the list runs is deleted when that delivery ends, and a list
 * whose element goes away meanwhile is freed by the delivery.
 *
 * The element's flags follow the items present after every add or remove:
 * 0x0400 (event target) for items an input event can reach, 0x0200
 * (animated) for timing events, animation entries and masks; when an element
 * starts or stops being an event target the document's event-target list is
 * marked stale. */
#ifndef SVG_CORE_EVENTS_ELEMENTEVENTS_H
#define SVG_CORE_EVENTS_ELEMENTEVENTS_H

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/listenerrelease.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/extrarecords.h"
#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

/* One registration on an element. */
struct Element::EventItem {
    uint32_t code;                 /* Event::eNames, or a mask with Event::MASK */
    char *name;                    /* owned copy of the event name, or null */
    XML::EventListener *listener;  /* may be null (the focusable marker) */
    XML::XMLElement *element;      /* the element that holds the list */
    uint8_t owned;                 /* the item owns the listener */

    /* Whether this existing item stands for the same registration as other
     * (a new one): the same event, and a listener this item's listener
     * equals (or no listener on either side). */
    bool operator==(const EventItem &other) const;

    /* Whether an event with this code and name reaches this item. */
    bool eventMatch(uint32_t code, const char *name) const;
};

/* The list an element's listeners field points at. items comes first so the
 * field can be read as the MMVector of items. */
struct Element::EventItemList {
    Graphics2D::MMVector items; /* EventItem */
    ListenerRelease release;
    uint8_t detached;           /* its element went away during a delivery */
};

/* The words a record holds after the plain element record, one by one
 * (the typed records of model/extrarecords.h read them by name). */
inline void **elementExtraWords(XML::XMLElement *element)
{
    return reinterpret_cast<void **>(static_cast<Element *>(element) + 1);
}

/* An event-target proxy stands for the element it represents; every other
 * element for itself. */
inline XML::XMLElement *representedElementOf(XML::XMLElement *element)
{
    if (!(element->flags & XML::XMLElement::F_PROXY))
        return element;
    return extraRecord<ProxyWords>(element)->represented;
}

/* The calls themselves are Element's (model/element.h):
 *
 * addEventListener (element, code, listener, name, useCapture, owned):
 *   registers listener for code (and name, for custom events); useCapture is
 *   accepted and ignored. Code 0 registers nothing (an owned listener is then
 *   deleted at once); so does running out of memory. Nothing is reported.
 * removeEventListener (element, code, listener, name, useCapture): removes
 *   every item equal to {code, name, listener}.
 * executeListeners (element, event): runs the element's matching listeners
 *   in list order; an event-target proxy uses the list of the element it
 *   represents.
 * dispatchEvent (element, event, bubble): delivers to element and, when
 *   bubbling, to its ancestors below the document. No capture phase.
 * hasListener (code, items, name): whether an item of the list (the
 *   element's listeners field, may be null) matches.
 * hasUserFocusListener (items): whether an item listens to activate,
 *   focusin, focusout, or is a mask.
 * listOf (element): the element's list, or null.
 * releaseListeners (element): the element is going away: releases its list
 *   with everything its items own; a delivery running over the list frees
 *   the list when it ends. */

} // namespace MMS
} // namespace TIRN

#endif
