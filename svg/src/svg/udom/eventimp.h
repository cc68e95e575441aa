/* The script face of engine events. */
#ifndef SVG_UDOM_EVENTIMP_H
#define SVG_UDOM_EVENTIMP_H

namespace KJS {
class JSObject;
}

namespace TIRN {
namespace MMS {
struct Event;
}
} // namespace TIRN

/* The script object of an engine event; for a host custom event aimed at an
 * element of a document with a host, the host's custom-event factory makes
 * it. Null until the script bindings are built. */
KJS::JSObject *createEventImp(TIRN::MMS::Event *event);

/* The script type name of an event: the name of the first event-table row
 * with the event's code, else "custom". A constant text: never null, never
 * freed. */
const char *getEventType(const TIRN::MMS::Event *event);

#endif
