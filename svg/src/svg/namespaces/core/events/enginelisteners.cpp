#include "svg/namespaces/core/events/enginelisteners.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/animationhooks.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

namespace TIRN {
namespace XML {

void EventTimeListener::handleEvent(MMS::Event *event)
{
    if (!event)
        return;
    MMS::animationApplyEventTime(mAnimation, mRecord, event->time, (uint16_t)(event->keyIdentifier & 0xFFFF));
}

} // namespace XML

namespace MMS {

using namespace DTDNumbers;
using XML::XMLAttrData;
using XML::XMLAttribute;
using XML::XMLElement;

namespace {

/* The value word of opcode when the element holds it with kind, else null. */
const XMLAttrData *attributeOfKind(XMLElement *element, uint32_t opcode, uint32_t kind)
{
    const XMLAttrData *value = element->getAttribute(opcode);
    const XMLAttribute *pair = element->getAttributePair(opcode);
    return value && pair && pair->kind == kind ? value : nullptr;
}

/* The key-table index an id, IDREF or IRI attribute holds, or NoIndex. */
uint32_t keyIndexOf(XMLElement *element, uint32_t opcode)
{
    const XMLAttrData *value = attributeOfKind(element, opcode, XML::VK_KEY_INDEX);
    return value ? XML::valueWord(*value) : XML::XMLIdmap::NoIndex;
}

bool keywordIs(XMLElement *element, uint32_t opcode, uint32_t keyword)
{
    const XMLAttrData *value = attributeOfKind(element, opcode, XML::VK_KEYWORD);
    return value && XML::valueWord(*value) == keyword;
}

/* The script listener of the handler element the listener element names. */
XML::EventListener *namedHandlerListener(XMLElement *listenerElement)
{
    const XML::XMLParseContext *keys = XML::parseContextOf(listenerElement);
    const uint32_t index = keyIndexOf(listenerElement, ATTR_handler);
    const XML::XMLIdmapEntry *entry = keys ? keys->idMap.getEntry(index) : nullptr;
    if (!entry || entry->kind != XML::XMLIdmapEntry::ELEMENT || !entry->object)
        return nullptr;
    XMLElement *handler = static_cast<XMLElement *>(entry->object);
    if (handler->type != ELEM_handler)
        return nullptr;
    return extraRecord<ListenerWords>(handler)->listener;
}

/* With a target attribute, only events about an element whose id is the
 * listener's target or observer reach the handler. */
bool targetAccepted(XMLElement *listenerElement, XMLElement *about)
{
    const uint32_t target = keyIndexOf(listenerElement, ATTR_target);
    if (target == XML::XMLIdmap::NoIndex)
        return true;
    const uint32_t id = about ? keyIndexOf(about, ATTR_id) : XML::XMLIdmap::NoIndex;
    return id != XML::XMLIdmap::NoIndex && (id == target || id == keyIndexOf(listenerElement, ATTR_observer));
}

} // namespace

void AnimationListener::handleEvent(Event *event)
{
    animationExecute(mAnimation, event != nullptr);
}

void EvListenerHandler::handleEvent(Event *event)
{
    if (!event || !mListenerElement)
        return;
    XMLElement *about = nullptr;
    if (event->targetKind == Event::TARGET_ELEMENT && event->target)
        about = representedElementOf(static_cast<XMLElement *>(event->target));
    XML::EventListener *script = namedHandlerListener(mListenerElement);
    if (!script || !targetAccepted(mListenerElement, about))
        return;
    event->propagationStopped = keywordIs(mListenerElement, ATTR_propagate, KW_stop);
    event->defaultPrevented = keywordIs(mListenerElement, ATTR_defaultAction, KW_cancel);
    script->handleEvent(event);
}

} // namespace MMS
} // namespace TIRN
