#include "svg/namespaces/core/events/listenerrelease.h"

#include "svg/namespaces/core/events/eventlistener.h"

#include <stdio.h>

namespace TIRN {
namespace MMS {

void ListenerRelease::initialize()
{
    /* No storage until something is parked: most lists never park. */
    parked.initialize(sizeof(XML::EventListener *), 2, 0);
    deliveries = 0;
}

void ListenerRelease::deinitialize()
{
    deleteParked();
    parked.deinitialize();
}

void ListenerRelease::release(XML::EventListener *listener)
{
    if (!listener)
        return;
    if (!delivering()) {
        delete listener;
        return;
    }
    if (parked.push(&listener) != 0)
        printf("Out of memory: a released event listener is kept\n");
}

void ListenerRelease::deleteParked()
{
    /* A deleted listener may release others (its destructor may unregister
     * them); those arrive here again and are taken by the same loop. */
    XML::EventListener *listener;
    while (parked.pop(&listener) == 0)
        delete listener;
}

} // namespace MMS
} // namespace TIRN
