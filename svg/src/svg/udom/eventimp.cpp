#include "svg/udom/eventimp.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventnames.h"

KJS::JSObject *createEventImp(TIRN::MMS::Event *)
{
    return nullptr;
}

const char *getEventType(const TIRN::MMS::Event *event)
{
    const char *name = TIRN::XML::eventCodeName(event->code);
    return name ? name : "custom";
}
