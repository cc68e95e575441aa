/* Event: the one record in which the engine delivers every event.
 *
 * Key and mouse input from the host, focus changes, document load, animation
 * begin/end/repeat, script timers, hyperlinks and connection events all travel
 * as an Event to objects implementing XML::EventListener. Whoever builds a
 * record zeroes every field it does not set (Event::clear).
 *
 * Event codes are bit-coded by group: within a group a code is a small number
 * shifted into the group's bits, so a mask of the group's bits catches every
 * event of the group. A listener code with bit 31 is itself such a mask. */
#ifndef SVG_CORE_EVENTS_EVENT_H
#define SVG_CORE_EVENTS_EVENT_H

#include <stdint.h>
#include <string.h>

class Node;

namespace TIRN {
namespace XML {
struct XMLElement;
}

namespace MMS {

struct Event {
    enum eNames : uint32_t {
        FOCUSIN = 0x1,
        FOCUSOUT = 0x2,
        FOCUS = 0x4,
        BLUR = 0x8,
        WINDOW_ACTIVATE = 0x10,
        WINDOW_DEACTIVATE = 0x20,
        ACTIVATE = 0x40,
        CLICK = 0x80,
        MOUSEDOWN = 0x100,
        MOUSEUP = 0x180,
        MOUSEOVER = 0x200,
        MOUSEMOVE = 0x280,
        MOUSEOUT = 0x300,
        ACCESS_KEY = 0x400,
        KEYDOWN = 0x400,
        KEYUP = 0x800,
        KEY_REPEAT = 0xC00, /* what the host sends for an automatic key repeat */
        LOAD = 0x8000,
        UNLOAD = 0x10000,
        ABORT = 0x18000,
        ERROR = 0x20000,
        RESIZE = 0x28000,
        SCROLL = 0x30000,
        ZOOM = 0x38000,
        CONNECTION_CONNECTED = 0x40000,
        CONNECTION_CLOSED = 0x80000,
        CONNECTION_ERROR = 0xC0000,
        CONNECTION_DATA_SENT = 0x100000,
        CONNECTION_DATA_RECEIVED = 0x140000,
        ANIMATION_BEGIN_COMMAND = 0x200000, /* Element::controlAnimation, never an event */
        ANIMATION_END_COMMAND = 0x400000,   /* Element::controlAnimation, never an event */
        BEGIN = 0x800000,
        END = 0x1000000,
        REPEAT = 0x1800000,
        ANIMATION_ENTRY = 0x2800000, /* an AnimationListener on its target; never dispatched */
        CUSTOM = 0x4000000,          /* identified by its name: an event name not in the table */
        HOST_CUSTOM = 0x8000000,     /* field values sent by the host widgets; matched by name */
        FOCUSABLE_MARKER = 0x10000000, /* listener-less item marking an implicitly focusable element */
        TIMER = 0x20000000,
        MASK = 0x80000000u /* the listener code is a mask over event codes */
    };

    /* The groups' bits, for masks and tests. */
    enum Groups : uint32_t {
        FOCUS_GROUP = 0x7F,
        MOUSE_GROUP = 0x380,
        KEY_GROUP = 0xC00,
        DOCUMENT_GROUP = 0x38000,
        CONNECTION_GROUP = 0x1C0000,
        TIMING_GROUP = 0x1800000,
        /* Codes that never compare by value: masks and the two kinds of
         * custom event, which are told apart by name. */
        BY_NAME_BITS = 0x8C000000u,
        /* Codes an element hears for its animations rather than as an event
         * target: timing events, animation entries and masks. */
        ANIMATED_BITS = 0x83800000u,
        /* Codes that make an element an event target even though they carry
         * ANIMATED_BITS: key events and masks. */
        TARGET_BITS = 0x80000C00u
    };

    enum TargetKind : uint32_t { TARGET_ELEMENT = 0, TARGET_TIMER = 1 };

    /* The time field's "unset" value; document event processing replaces it
     * with the document clock. */
    static const uint32_t TIME_UNSET = 0xFFFFFFFFu;

    uint32_t time;
    void *currentTarget;            /* the element whose listeners run (the timer for timers) */
    void *target;                   /* an XMLElement, or the Timer for timer events */
    uint32_t targetKind;            /* TargetKind */
    const char *name;               /* the name of a custom event, else null */
    uint32_t code;                  /* eNames */
    uint8_t defaultPrevented;
    uint8_t propagationStopped;     /* the host reads it as "the key was consumed" */
    int16_t screenX, screenY, clientX, clientY;
    uint32_t keyIdentifier;         /* key code; its low 16 bits are the access key */
    uint32_t repeat;                /* 1 for an automatic key repeat */
    Node *nativeObject;             /* what the hosting attaches to its custom events */
    uint8_t handled;                /* a listener fully handled it: delivery ends */
    uint8_t consumed;               /* a widget consumed the key */

    void clear() { memset(this, 0, sizeof *this); }

    /* Delivery ends once a listener handled the event or stopped it. */
    bool deliveryEnded() const { return handled || propagationStopped; }
};

} // namespace MMS
} // namespace TIRN

#endif
