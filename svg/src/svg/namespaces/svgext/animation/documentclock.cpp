/* The document clock and the animation list: set-up after parsing, the
 * sampling order, backward seeks that replay the recorded history, and
 * script timers. What one animation does at a sample is its own. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/document/elementrows.h"
#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/extrarecords.h"
#include "svg/namespaces/core/model/worksteps.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/timers/timer.h"
#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/svgext/animation/endtimes.h"

#include "graphics2d/memory/mmalloc.h"

#include <chrono>
#include <new>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

namespace {

const int32_t kIndefinite = XML::XMLIndefiniteTime;

AnimationEntry *entryAt(Graphics2D::MMVector &list, uint16_t i)
{
    return (AnimationEntry *)list.at(i);
}

bool switchedOff(const XMLElement *element)
{
    return (element->flags & XMLElement::F_ANIMATION_OFF) != 0;
}

} // namespace

void Document::extendEndTime(BaseAnimation *animation)
{
    if (endTime == kIndefinite)
        return;
    const XML::XMLBeginEndList *begin = animation->beginList();
    int32_t active = animation->activeDuration();
    if ((begin && begin->eventTimeCount > 0) || active == kIndefinite) {
        endTime = kIndefinite;
        return;
    }
    int32_t last = begin && begin->timeCount ? begin->times[begin->timeCount - 1] : 0;
    if (last == kIndefinite) {
        endTime = kIndefinite;
        return;
    }
    int64_t ends = (int64_t)last + active;
    if (ends >= kIndefinite)
        endTime = kIndefinite;
    else if (ends > endTime)
        endTime = (int32_t)ends;
}

/* An ev:listener gets its handler once, registered on the element its
 * observer names, or on its parent. The ev:listener owns it (the observer's
 * list does not), so that the handler never outlives the element it reads
 * and the element can always take it back. */
void Document::attachListenerHandler(XMLElement *listenerElement)
{
    XML::EventListener **handlerSlot = &extraRecord<ListenerWords>(listenerElement)->listener;
    if (*handlerSlot)
        return;
    const char *name;
    uint32_t code = eventOf(listenerElement, &name);
    if (!code)
        return;
    XMLElement *observer = listenerElement->parent;
    const XML::XMLAttribute *pair = listenerElement->getAttributePair(ATTR_observer);
    if (pair && pair->kind == XML::VK_KEY_INDEX) {
        const XML::XMLIdmapEntry *entry = idMap.getEntry(XML::valueWord(*listenerElement->getAttribute(ATTR_observer)));
        if (entry && entry->kind == XML::XMLIdmapEntry::ELEMENT && entry->object)
            observer = static_cast<XMLElement *>(entry->object);
    }
    if (!observer || observer->isDocument())
        return;
    EvListenerHandler *handler = new (std::nothrow) EvListenerHandler(listenerElement);
    if (!handler)
        return;
    *handlerSlot = handler;
    Element::addEventListener(observer, code, handler, name, 0, 0);
}

void Document::initializeAnimations(bool setUp, bool sendLoad, uint16_t first)
{
    for (uint16_t i = first; i < animations.count; ++i) {
        WORKSTEP(animationEntries);
        AnimationEntry *entry = entryAt(animations, i);
        if (entry->kind == AnimationEntry::ANIMATION) {
            BaseAnimation *animation = static_cast<BaseAnimation *>(entry->pointer);
            if (animation->flags() & ANIM_SET_UP)
                continue;
            if (setUp) {
                animation->initialize();
                animation->tellEarlyControls();
            } else
                animation->element->flags |= XMLElement::F_ANIMATION_OFF;
            if (!switchedOff(animation->element)) {
                documentFlags |= DF_ANIMATED;
                extendEndTime(animation);
            }
        } else if (entry->kind == AnimationEntry::EV_LISTENER) {
            attachListenerHandler(static_cast<XMLElement *>(entry->pointer));
        }
    }
    for (uint16_t i = subDocuments.count; i-- > 0;) {
        Document *sub = (*(SubDocument **)subDocuments.at(i))->document;
        if (sub && isLive(sub) && (sub->documentFlags & DF_ANIMATED)) {
            documentFlags |= DF_ANIMATED;
            break;
        }
    }
    XMLElement *root = firstChild;
    if (!setUp || !sendLoad || !root)
        return;
    Event load;
    load.clear();
    load.code = Event::LOAD;
    load.target = root;
    load.currentTarget = root;
    load.targetKind = Event::TARGET_ELEMENT;
    Element::executeListeners(root, &load);
}

int Document::addAnimation(const AnimationEntry &entry)
{
    animations.growByHalf(kAnimationGrowStep);
    return animations.push(&entry);
}

BaseAnimation *Document::getBaseAnimation(const XMLElement *element) const
{
    if (!element || switchedOff(element))
        return nullptr;
    for (uint16_t i = 0; i < animations.count; ++i) {
        const AnimationEntry *entry = (const AnimationEntry *)animations.at(i);
        if (entry->kind == AnimationEntry::ANIMATION && static_cast<BaseAnimation *>(entry->pointer)->element == element)
            return static_cast<BaseAnimation *>(entry->pointer);
    }
    return nullptr;
}

/* Delivers the unread queue items up to the clock (or exactly at it). */
void Document::deliverQueuedEvents(bool exactlyAtClock)
{
    while (eventQueueRead < eventQueueCount) {
        EventTimeItem item = eventQueue[eventQueueRead];
        if (item.time > clock || (exactlyAtClock && item.time != clock))
            break;
        ++eventQueueRead;
        if (!item.animation)
            continue;
        if (item.kind == EventTimeItem::EVENT_TIME)
            item.animation->applyEventTime(static_cast<XML::EventTime *>(item.pointer), item.time, item.parameter);
        else
            item.animation->hyperlink();
    }
}

/* Mend of unbounded work: each timer fires every period it missed, and a skin
 * with a thousand 1 ms timers kept the GUI thread in one tick for good, keys
 * and paints never handled. One tick makes at most MAX_TIMER_FIRINGS_PER_TICK
 * firings and begins none after MAX_TIMER_MS_PER_TICK ms; the timers left then
 * fire at the next tick, beginning with the first that was left, so that every
 * timer gets its turn and no firing is dropped. */
void Document::tickTimers()
{
    ScriptTick scripts(scriptEngine);
    uint32_t firingsLeft = MAX_TIMER_FIRINGS_PER_TICK;
    const auto begun = std::chrono::steady_clock::now();
    const uint16_t first = nextTimer < timers.count ? nextTimer : 0;
    nextTimer = 0;
    /* Timers may add timers: the count is read each time round. */
    for (uint16_t n = 0; n < timers.count; ++n) {
        const uint16_t i = (uint16_t)((first + n) % timers.count);
        Timer *timer = *(Timer **)timers.at(i);
        if (firingsLeft == 0 ||
            std::chrono::steady_clock::now() - begun >= std::chrono::milliseconds(uint32_t(MAX_TIMER_MS_PER_TICK))) {
            nextTimer = i;
            return;
        }
        if (timer->mRunning)
            timer->executeTimer(clock, &firingsLeft);
        if (firingsLeft == 0 && timer->mRunning) {
            nextTimer = i;
            return;
        }
    }
}

void Document::sampleAnimations(uint32_t time, uint32_t delta)
{
    if (sampling)
        return;
    sampling = 1;
    sampleOnce(time, delta);
    sampling = 0;
}

void Document::sampleOnce(uint32_t time, uint32_t delta)
{
    if (reinitializeAnimations) {
        for (uint16_t i = 0; i < animations.count; ++i) {
            AnimationEntry *entry = entryAt(animations, i);
            if (entry->kind == AnimationEntry::ANIMATION)
                static_cast<BaseAnimation *>(entry->pointer)->initialize();
        }
        reinitializeAnimations = 0;
    }
    for (uint16_t i = subDocuments.count; i-- > 0;) {
        Document *sub = (*(SubDocument **)subDocuments.at(i))->document;
        if (!sub || sub == this || !isLive(sub))
            continue;
        sub->context = context;
        sub->sampleAnimations(time, delta);
    }
    if (delta != 0) {
        clock += delta;
    } else if (time >= clock) {
        clock = time;
    } else if (clock != 0) {
        return; /* a clock going backwards in the host: only a seek moves it back */
    }
    lastSample = clock;
    tickTimers();
    for (uint16_t i = 0; i < scrollingTexts.count; ++i) {
        XMLElement *text = *(XMLElement **)scrollingTexts.at(i);
        if (text)
            aElementRows.scrollText(text, clock);
    }
    if (animations.count == 0)
        return;
    if (!(documentFlags & DF_SEEKING)) {
        documentFlags |= DF_SEEKING;
        deliverQueuedEvents(false);
        documentFlags &= ~(uint32_t)DF_SEEKING;
    }
    for (uint16_t i = 0; i < animations.count; ++i) {
        AnimationEntry *entry = entryAt(animations, i);
        if (entry->kind == AnimationEntry::ANIMATION)
            static_cast<BaseAnimation *>(entry->pointer)->computeState(clock, false);
    }
    documentFlags &= ~(uint32_t)DF_POST_PROCESSED;
}

void Document::recordSeekTime(uint32_t time)
{
    TimeList *list = seekTimes;
    if (!list)
        return;
    if (list->count == list->capacity) {
        uint32_t capacity = list->capacity + 10;
        uint32_t *grown = (uint32_t *)Graphics2D::mmRealloc(list->times, capacity * sizeof(uint32_t));
        if (!grown)
            return; /* the replay then skips this begin time */
        list->times = grown;
        list->capacity = capacity;
    }
    uint32_t at = list->count;
    while (at > 0 && list->times[at - 1] > time) {
        list->times[at] = list->times[at - 1];
        --at;
    }
    list->times[at] = time;
    ++list->count;
}

void Document::seekTime(int32_t time, bool keepQueue)
{
    uint32_t target = time < 0 ? 0 : (uint32_t)time;
    if (target >= clock) {
        clock = target;
        return;
    }
    documentFlags |= DF_SEEKING;
    TimeList list = {nullptr, 0, 0, 0};
    seekTimes = &list;
    for (uint16_t i = 0; i < animations.count; ++i) {
        AnimationEntry *entry = entryAt(animations, i);
        if (entry->kind != AnimationEntry::ANIMATION)
            continue;
        BaseAnimation *animation = static_cast<BaseAnimation *>(entry->pointer);
        if (switchedOff(animation->element))
            continue;
        animation->reset();
        animation->recordBeginTimes(this);
    }
    clock = 0;
    eventQueueRead = 0;
    while (target != 0 && clock < target) {
        bool haveRecorded = list.read < list.count;
        bool haveQueued = eventQueueRead < eventQueueCount;
        if (!haveRecorded && !haveQueued)
            break;
        bool recorded = haveRecorded && (!haveQueued || list.times[list.read] < eventQueue[eventQueueRead].time);
        uint32_t next = recorded ? list.times[list.read] : eventQueue[eventQueueRead].time;
        /* What happened after the target has not happened yet there. */
        if (next > target)
            break;
        if (recorded)
            ++list.read;
        clock = next;
        deliverQueuedEvents(true);
        sampleAnimations(clock, 0);
    }
    Graphics2D::mmFree(list.times);
    seekTimes = nullptr;
    clock = target;
    if (!keepQueue)
        eventQueueCount = eventQueueRead;
    documentFlags &= ~(uint32_t)DF_SEEKING;
    rebuildUpcomingEndTimes(this);
}

int Document::logEventTime(uint32_t time, uint8_t kind, void *pointer, BaseAnimation *animation, uint16_t parameter)
{
    if (documentFlags & DF_SEEKING)
        return 0;
    if (eventQueueCount == eventQueueCapacity) {
        uint32_t capacity = eventQueueCapacity ? eventQueueCapacity * 2 : 16;
        EventTimeItem *grown = (EventTimeItem *)Graphics2D::mmRealloc(eventQueue, capacity * sizeof(EventTimeItem));
        if (!grown)
            return 1;
        eventQueue = grown;
        eventQueueCapacity = capacity;
    }
    /* Sorted by time; equal times keep their arrival order. */
    uint32_t at = eventQueueCount;
    while (at > eventQueueRead && eventQueue[at - 1].time > time) {
        eventQueue[at] = eventQueue[at - 1];
        --at;
    }
    eventQueue[at] = {time, pointer, animation, parameter, kind};
    ++eventQueueCount;
    return 0;
}

void Document::forgetEventTimes(const BaseAnimation *animation)
{
    uint32_t kept = 0;
    uint32_t keptBeforeRead = 0;
    for (uint32_t i = 0; i < eventQueueCount; ++i) {
        if (eventQueue[i].animation == animation)
            continue;
        if (i < eventQueueRead)
            ++keptBeforeRead;
        eventQueue[kept++] = eventQueue[i];
    }
    eventQueueCount = kept;
    eventQueueRead = keptBeforeRead;
}

Timer *Document::createTimer()
{
    Timer *timer = new (std::nothrow) Timer(this);
    if (!timer)
        return nullptr;
    if (timers.push(&timer) != 0) {
        delete timer;
        return nullptr;
    }
    documentFlags |= DF_ANIMATED;
    return timer;
}

} // namespace MMS
} // namespace TIRN
