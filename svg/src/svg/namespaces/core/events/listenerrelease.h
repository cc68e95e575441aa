/* ListenerRelease: deleting listeners without pulling them from under a
 * running delivery.
 *
 * A listener may remove listeners, itself included, from the very list that
 * is delivering to it: a script handler that unregisters itself is still on
 * the stack when the removal would delete it. Each list that owns listeners
 * keeps one of these; while any delivery of that list runs, the listeners it
 * lets go are parked here and deleted when the outermost delivery ends. */
#ifndef SVG_CORE_EVENTS_LISTENERRELEASE_H
#define SVG_CORE_EVENTS_LISTENERRELEASE_H

#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
class EventListener;
}

namespace MMS {

struct ListenerRelease {
    Graphics2D::MMVector parked; /* EventListener pointers awaiting deletion */
    uint16_t deliveries;         /* deliveries of the owning list now running */

    void initialize();
    /* Deletes every parked listener (call only when no delivery runs). */
    void deinitialize();

    void beginDelivery() { ++deliveries; }
    /* Ends one delivery; the last one deletes what was parked meanwhile. */
    void endDelivery()
    {
        if (deliveries > 0)
            --deliveries;
        if (deliveries == 0 && parked.count != 0)
            deleteParked();
    }
    bool delivering() const { return deliveries != 0; }

    /* Deletes listener now, or parks it while a delivery runs. When memory
     * for parking runs out the listener is left alive (a leak, never a call
     * into freed memory). A null listener is ignored. */
    void release(XML::EventListener *listener);

private:
    void deleteParked();
};

} // namespace MMS
} // namespace TIRN

#endif
