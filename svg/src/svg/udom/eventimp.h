/* The script face of engine events. */
#ifndef SVG_UDOM_EVENTIMP_H
#define SVG_UDOM_EVENTIMP_H

namespace KJS {
class JSObject;
}

namespace UDom {
class NativeWrapperList;
}

namespace TIRN {
namespace MMS {
struct Event;
}
} // namespace TIRN

/* The script object of an engine event: a mouse event object for a bit of
 * 0x80000380, else a key event object for a bit of 0x80000c00, else for a
 * host custom event aimed at an element whose document's engine has a
 * custom-event factory the factory's object, else a plain event object.
 * Null for a null event. */
KJS::JSObject *createEventImp(TIRN::MMS::Event *event);

/* The same, the object joining dispatch (when given): its record pointer is
 * cleared when the dispatch releases the list. */
KJS::JSObject *createEventImp(TIRN::MMS::Event *event, UDom::NativeWrapperList *dispatch);

/* The script type name of an event: the name of the first event-table row
 * with the event's code, else "custom". A constant text: never null, never
 * freed. */
const char *getEventType(const TIRN::MMS::Event *event);

#endif
