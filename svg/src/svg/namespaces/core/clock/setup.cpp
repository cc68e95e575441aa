/* Setting up the animation list after a parse: animation states, the
 * document's end time, the ev:listener handlers and the load event. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/animation/baseanimation.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/events/event.h"

#include <new>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

namespace {

const uint32_t kIndefinite = 0x7FFFFFFF;

/* The end time an animation asks for: indefinite for an event-based begin,
 * an indefinite active duration or an indefinite last listed begin; else
 * its last listed begin plus its active duration (0 without listed times). */
uint32_t endTimeOf(const BaseAnimation *animation)
{
    uint32_t duration = animation->activeDuration;
    if (animation->hasEventBegin() || duration == BaseAnimation::INDEFINITE)
        return kIndefinite;
    uint32_t last = animation->lastListedBegin();
    if (last == BaseAnimation::NONE)
        return 0;
    if (last >= kIndefinite || duration >= kIndefinite - last)
        return kIndefinite;
    return last + duration;
}

/* The event an ev:listener element listens for: a code of the event table
 * (kind 1), or the custom event keyed by the name. 0 when it has none. */
uint32_t listenerEvent(const XMLElement *element, const char **name)
{
    *name = nullptr;
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_ev_event);
    if (!pair)
        return 0;
    XML::XMLAttrData value = *element->getAttribute(ATTR_ev_event);
    if (pair->kind == XML::VK_KEYWORD)
        return XML::valueWord(value);
    if (pair->kind != XML::VK_STRING || !value)
        return 0;
    *name = XML::valuePointer<const char>(value);
    return Event::CUSTOM;
}

/* The element an ev:listener observes: the one its ev:observer names when
 * that entry binds an element, else its parent. */
XMLElement *observerOf(XMLElement *element)
{
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_observer);
    if (pair && pair->kind == XML::VK_KEY_INDEX) {
        Document *document = element->ownerDocument;
        const XML::XMLIdmapEntry *entry = document->idMap.getEntry(XML::valueWord(*element->getAttribute(ATTR_observer)));
        if (entry && entry->kind == XML::XMLIdmapEntry::ELEMENT && entry->object)
            return static_cast<XMLElement *>(entry->object);
    }
    XMLElement *parent = element->parent;
    return parent && !parent->isDocument() ? parent : nullptr;
}

/* Gives an ev:listener element its handler, registered (owned) on the
 * element it observes. An element that has one already is left alone, so
 * setting up again never registers a handler twice. */
void attachHandler(XMLElement *element)
{
    void **slot = &elementExtraWords(element)[0];
    if (*slot)
        return;
    const char *name;
    uint32_t code = listenerEvent(element, &name);
    XMLElement *observer = observerOf(element);
    if (!code || !observer)
        return;
    EvListenerHandler *handler = new (std::nothrow) EvListenerHandler(element);
    if (!handler)
        return;
    *slot = handler;
    Element::addEventListener(observer, code, handler, name, 0, 1);
}

void setUpAnimation(Document *document, BaseAnimation *animation, bool setUp)
{
    XMLElement *element = animation->element;
    if (!(animation->flags & BaseAnimation::SET_UP)) {
        if (setUp)
            animation->initialize();
        else
            element->flags |= XMLElement::F_ANIMATION_OFF;
    }
    if (element->flags & XMLElement::F_ANIMATION_OFF)
        return;
    document->documentFlags |= Document::DF_ANIMATED;
    if ((uint32_t)document->endTime == kIndefinite)
        return;
    uint32_t end = endTimeOf(animation);
    if (end > (uint32_t)document->endTime)
        document->endTime = (int32_t)end;
}

} // namespace

void Document::initializeAnimations(bool setUp, bool sendLoad)
{
    for (uint16_t i = 0; i < animations.count; ++i) {
        AnimationEntry *entry = (AnimationEntry *)animations.at(i);
        if (entry->kind == AnimationEntry::ANIMATION)
            setUpAnimation(this, (BaseAnimation *)entry->pointer, setUp);
        else if (entry->kind == AnimationEntry::EV_LISTENER)
            attachHandler((XMLElement *)entry->pointer);
    }
    for (uint16_t i = subDocuments.count; i-- > 0;) {
        const SubDocument *record = *(SubDocument **)subDocuments.at(i);
        if (record->document && (record->document->documentFlags & DF_ANIMATED)) {
            documentFlags |= DF_ANIMATED;
            break;
        }
    }
    if (setUp && sendLoad)
        notifyRoot(Event::LOAD);
}

BaseAnimation *Document::getBaseAnimation(const XMLElement *element) const
{
    if (!element || (element->flags & XMLElement::F_ANIMATION_OFF))
        return nullptr;
    for (uint16_t i = 0; i < animations.count; ++i) {
        const AnimationEntry *entry = (const AnimationEntry *)animations.at(i);
        if (entry->kind == AnimationEntry::ANIMATION && ((BaseAnimation *)entry->pointer)->element == element)
            return (BaseAnimation *)entry->pointer;
    }
    return nullptr;
}

} // namespace MMS
} // namespace TIRN
