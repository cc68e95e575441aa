/* The events a host sends and hears: the record every event travels in
 * (events/event.h), the listener interface a host implements
 * (events/eventlistener.h), and the records a host builds: an event of one
 * code, a key event, and the focus change of a document's root. */
#ifndef SVG_CORE_HOST_MMGEVENTS_H
#define SVG_CORE_HOST_MMGEVENTS_H

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {
struct Document;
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

#endif
