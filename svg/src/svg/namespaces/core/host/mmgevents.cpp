/* The event records a host builds. */
#include "svg/namespaces/core/host/mmgevents.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

using TIRN::MMS::Event;

Event MMG_makeEvent(uint32_t code, uint32_t time)
{
    Event event;
    event.clear();
    event.code = code;
    event.time = time;
    return event;
}

Event MMG_makeKeyEvent(uint32_t code, uint32_t key, uint32_t time)
{
    Event event = MMG_makeEvent(code, time);
    event.keyIdentifier = key;
    return event;
}

void MMG_dispatchFocusChange(TIRN::MMS::Document *document, bool on, uint32_t time)
{
    if (!document || !document->firstChild)
        return;
    Event event = MMG_makeEvent(on ? Event::FOCUS : Event::BLUR, time);
    TIRN::MMS::Element::dispatchEvent(document->firstChild, &event, false);
}
