/* The events a host sends and hears: the record every event travels in
 * (events/event.h) and the listener interface a host implements
 * (events/eventlistener.h) are the door's own records, since a host builds
 * events and reads them in its listeners; the calls build an event of one
 * code, a key event and the focus change of a document's root, put a
 * listener on an element or take it off, and dispatch to an element. */
#ifndef SVG_CORE_HOST_MMGEVENTS_H
#define SVG_CORE_HOST_MMGEVENTS_H

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {
struct Document;
}
namespace XML {
struct XMLElement;
}
} // namespace TIRN

/* An event of code at time (document ms; Event::TIME_UNSET for the
 * document's clock), every other field zero. */
TIRN::MMS::Event MMG_makeEvent(uint32_t code, uint32_t time);
/* A key event: code is KEYDOWN, KEYUP or KEY_REPEAT, key the identifier. */
TIRN::MMS::Event MMG_makeKeyEvent(uint32_t code, uint32_t key, uint32_t time);
/* FOCUS (on) or BLUR to the document's root alone: above the root is only
 * the document, which a handler may destroy. Nothing without a root. */
void MMG_dispatchFocusChange(TIRN::MMS::Document *document, bool on, uint32_t time);

/* listener hears the events of codes on element (in the capture phase
 * when capture is set); the host keeps the listener until it takes it off
 * again with the same codes and phase. */
void MMG_addEventListener(TIRN::XML::XMLElement *element, uint32_t codes, TIRN::XML::EventListener *listener,
                          bool capture = false);
void MMG_removeEventListener(TIRN::XML::XMLElement *element, uint32_t codes, TIRN::XML::EventListener *listener,
                             bool capture = false);
/* The event goes to element, up through its ancestors when bubble is set.
 * Nothing for a null element or event. */
void MMG_dispatchEvent(TIRN::XML::XMLElement *element, TIRN::MMS::Event *event, bool bubble);

#endif
