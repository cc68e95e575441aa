/* The stand-in timing: listed and event-based begins, dur, waiting and
 * active. */
#include "svg/namespaces/core/animation/baseanimation.h"

#include "svg/namespaces/core/clock/eventqueue.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/model/xmlattribute.h"

#include "graphics2d/memory/mmalloc.h"

#include <new>
#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

namespace {

uint32_t addOffset(uint32_t time, int32_t offset)
{
    int64_t at = (int64_t)time + offset;
    return at < 0 ? 0 : at > 0x7FFFFFFE ? 0x7FFFFFFE : (uint32_t)at;
}

} // namespace

uint32_t getActiveDuration(const XMLElement *element)
{
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_dur);
    if (!pair || pair->kind != XML::VK_TIME)
        return BaseAnimation::INDEFINITE;
    int32_t dur = (int32_t)XML::valueWord(*element->getAttribute(ATTR_dur));
    return dur < 0 || dur == XML::XMLIndefiniteTime ? BaseAnimation::INDEFINITE : (uint32_t)dur;
}

BaseAnimation *BaseAnimation::create(XMLElement *element)
{
    BaseAnimation *animation = (BaseAnimation *)Graphics2D::mmAlloc(sizeof(BaseAnimation));
    if (!animation)
        return nullptr;
    memset((void *)animation, 0, sizeof *animation);
    animation->element = element;
    animation->flags = WAITING;
    animation->activeDuration = INDEFINITE;
    animation->pendingBegin = NONE;
    return animation;
}

void BaseAnimation::destroy(BaseAnimation *animation, bool unregister)
{
    if (!animation)
        return;
    (void)unregister;
    animation->unregisterListeners();
    if (Document *document = animation->element->ownerDocument)
        document->eventQueue.removePointer(animation);
    Graphics2D::mmFree(animation);
}

const XML::XMLBeginEndList *BaseAnimation::beginList() const
{
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_begin);
    if (!pair || pair->kind != XML::VK_BEGIN_END)
        return nullptr;
    return XML::valuePointer<const XML::XMLBeginEndList>(*element->getAttribute(ATTR_begin));
}

bool BaseAnimation::hasEventBegin() const
{
    const XML::XMLBeginEndList *list = beginList();
    return list && list->eventTimeCount > 0;
}

uint32_t BaseAnimation::lastListedBegin() const
{
    const XML::XMLBeginEndList *list = beginList();
    if (!list)
        return 0; /* no begin attribute: the element begins at 0 */
    return list->timeCount ? (uint32_t)list->times[list->timeCount - 1] : NONE;
}

/* The element an event time listens on: the element it names when the key
 * table binds one, else the timed element's parent. */
static XMLElement *eventBase(const XMLElement *timed, uint32_t elementIndex)
{
    Document *document = timed->ownerDocument;
    if (elementIndex != XML::XMLIdmap::NoIndex) {
        XML::XMLIdmapEntry *entry = document ? document->idMap.getEntry(elementIndex) : nullptr;
        if (entry && entry->kind == XML::XMLIdmapEntry::ELEMENT && entry->object)
            return static_cast<XMLElement *>(entry->object);
        return nullptr;
    }
    return timed->parent && !timed->parent->isDocument() ? timed->parent : nullptr;
}

void BaseAnimation::registerListeners()
{
    const XML::XMLBeginEndList *list = beginList();
    if (!list || list->eventTimeCount == 0)
        return;
    registrations = (Registration *)Graphics2D::mmAlloc(list->eventTimeCount * sizeof(Registration));
    if (!registrations)
        return;
    for (uint32_t i = 0; i < list->eventTimeCount; ++i) {
        XML::EventTime *record = &list->eventTimes[i];
        XMLElement *base = eventBase(element, record->elementIndex);
        if (!base)
            continue;
        Registration &r = registrations[registrationCount];
        r = Registration{nullptr, base, record, record->eventCode, nullptr, record->offset};
        if (record->name) {
            size_t n = strlen(record->name);
            r.name = (char *)Graphics2D::mmAlloc(n + 1);
            if (!r.name)
                break;
            memcpy(r.name, record->name, n + 1);
        }
        r.listener = new (std::nothrow) XML::EventTimeListener(this, record);
        if (!r.listener) {
            Graphics2D::mmFree(r.name);
            break;
        }
        ++registrationCount;
        /* The list owns it; should it refuse it, forgetListener clears it. */
        Element::addEventListener(base, r.code, r.listener, r.name, 0, 1);
    }
}

void BaseAnimation::unregisterListeners()
{
    for (uint32_t i = 0; i < registrationCount; ++i) {
        Registration &r = registrations[i];
        if (XML::EventTimeListener *listener = r.listener) {
            r.listener = nullptr;
            listener->mAnimation = nullptr;
            Element::removeEventListener(r.base, r.code, listener, r.name, 0);
        }
        Graphics2D::mmFree(r.name);
    }
    Graphics2D::mmFree(registrations);
    registrations = nullptr;
    registrationCount = 0;
}

void BaseAnimation::forgetListener(XML::EventTimeListener *listener)
{
    for (uint32_t i = 0; i < registrationCount; ++i) {
        if (registrations[i].listener == listener)
            registrations[i].listener = nullptr;
    }
}

const BaseAnimation::Registration *BaseAnimation::registrationOf(const XML::EventTime *record) const
{
    for (uint32_t i = 0; i < registrationCount; ++i) {
        if (registrations[i].record == record)
            return &registrations[i];
    }
    return nullptr;
}

void BaseAnimation::initialize()
{
    unregisterListeners();
    flags = WAITING | SET_UP;
    activeDuration = getActiveDuration(element);
    reset();
    registerListeners();
    ++setUpCount;
}

void BaseAnimation::reset()
{
    flags = (flags & ~(uint32_t)STATE_BITS) | WAITING;
    activeBegin = 0;
    pendingBegin = NONE;
    nextOffset = 0;
}

void BaseAnimation::computeState(uint32_t time, int)
{
    ++computeCount;
    lastComputed = time;
    if ((flags & ACTIVE) && activeDuration != INDEFINITE && time - activeBegin >= activeDuration) {
        flags = (flags & ~(uint32_t)STATE_BITS) | WAITING;
    }
    if (!(flags & WAITING))
        return;
    const XML::XMLBeginEndList *list = beginList();
    uint32_t listed = NONE;
    if (!list)
        listed = nextOffset == 0 ? 0 : NONE;
    else if (nextOffset < list->timeCount && list->times[nextOffset] != XML::XMLIndefiniteTime)
        listed = (uint32_t)list->times[nextOffset];
    uint32_t begin = listed < pendingBegin ? listed : pendingBegin;
    if (begin == NONE || begin > time)
        return;
    if (begin == listed)
        ++nextOffset;
    else
        pendingBegin = NONE;
    flags = (flags & ~(uint32_t)STATE_BITS) | ACTIVE;
    activeBegin = begin;
}

void BaseAnimation::applyEventTime(int32_t offset, uint32_t time, uint16_t accessKey)
{
    Document *document = element->ownerDocument;
    if (document && !(document->documentFlags & Document::DF_SEEKING)) {
        EventQueueItem item = {time, this, offset, accessKey, EventQueueItem::EVENT_TIME};
        if (document->eventQueue.insert(item) != 0)
            printf("event time not logged: out of memory\n");
    }
    uint32_t begin = addOffset(time, offset);
    if (begin < pendingBegin)
        pendingBegin = begin;
}

void BaseAnimation::hyperlink()
{
    ++hyperlinkCount;
    Document *document = element->ownerDocument;
    if (document)
        pendingBegin = document->clock;
}

void BaseAnimation::recordBeginTimes(TimeList *times) const
{
    const XML::XMLBeginEndList *list = beginList();
    for (uint32_t i = 0; list && i < list->timeCount; ++i) {
        if (list->times[i] > 0 && list->times[i] != XML::XMLIndefiniteTime)
            times->insert((uint32_t)list->times[i]);
    }
}

} // namespace MMS
} // namespace TIRN
