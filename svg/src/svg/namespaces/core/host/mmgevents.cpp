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

void MMG_addEventListener(TIRN::XML::XMLElement *element, uint32_t codes, TIRN::XML::EventListener *listener,
                          bool capture)
{
    if (element && listener)
        TIRN::MMS::Element::addEventListener(element, codes, listener, nullptr, capture, false);
}

void MMG_removeEventListener(TIRN::XML::XMLElement *element, uint32_t codes, TIRN::XML::EventListener *listener,
                             bool capture)
{
    if (element && listener)
        TIRN::MMS::Element::removeEventListener(element, codes, listener, nullptr, capture);
}

void MMG_dispatchEvent(TIRN::XML::XMLElement *element, Event *event, bool bubble)
{
    if (element && event)
        TIRN::MMS::Element::dispatchEvent(element, event, bubble);
}
