/* EventListener: what the engine calls to deliver an Event.
 *
 * A listener is owned by whoever registered it, unless it was registered with
 * the owned flag: the list holding it then deletes it. equals decides whether
 * a new registration replaces an old one and which entry a removal takes; two
 * different objects may be equal (the script bindings make a new listener per
 * registration around the same script function). */
#ifndef SVG_CORE_EVENTS_EVENTLISTENER_H
#define SVG_CORE_EVENTS_EVENTLISTENER_H

namespace TIRN {
namespace MMS {
struct Event;
}

namespace XML {

class EventListener {
public:
    /* getType answers: the engine's own listeners, and the script bindings'. */
    enum { ENGINE_LISTENER = 0, SCRIPT_LISTENER = 1 };

    virtual ~EventListener() {}
    virtual void handleEvent(MMS::Event *event) = 0;
    virtual bool equals(EventListener *other) { return other == this; }
    virtual int getType() { return ENGINE_LISTENER; }
};

} // namespace XML
} // namespace TIRN

#endif
