/* The document clock: sampling in its fixed order, seeking with the replay
 * of the recorded history, and script timers. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/animation/baseanimation.h"
#include "svg/namespaces/core/clock/textscroll.h"
#include "svg/namespaces/core/timers/timer.h"

#include <new>
#include <stdio.h>

namespace TIRN {
namespace MMS {

namespace {

BaseAnimation *animationAt(const Document *document, uint16_t index)
{
    const AnimationEntry *entry = (const AnimationEntry *)document->animations.at(index);
    return entry && entry->kind == AnimationEntry::ANIMATION ? (BaseAnimation *)entry->pointer : nullptr;
}

void deliver(const EventQueueItem &item)
{
    BaseAnimation *animation = (BaseAnimation *)item.pointer;
    if (item.kind == EventQueueItem::EVENT_TIME)
        animation->applyEventTime(item.offset, item.time, item.parameter);
    else if (item.kind == EventQueueItem::HYPERLINK)
        animation->hyperlink();
}

/* Delivers the unread items whose time is not after until, advancing the
 * read index past each. */
void deliverQueue(Document *document, uint32_t until)
{
    EventQueue &queue = document->eventQueue;
    while (queue.readIndex < queue.count) {
        EventQueueItem item = queue.items[queue.readIndex];
        if (item.time > until)
            break;
        ++queue.readIndex;
        deliver(item);
    }
}

} // namespace

void Document::sampleAnimations(uint32_t time, uint32_t delta)
{
    if (reinitialize) {
        for (uint16_t i = 0; i < animations.count; ++i) {
            if (BaseAnimation *animation = animationAt(this, i))
                animation->initialize();
        }
        reinitialize = 0;
    }
    /* A document that names this one back (directly or through others) is
     * being sampled already: it is not sampled again inside its own sample. */
    ++sampling;
    for (uint16_t i = subDocuments.count; i-- > 0;) {
        SubDocument *record = *(SubDocument **)subDocuments.at(i);
        Document *sub = record->document;
        if (!sub || sub->sampling)
            continue;
        sub->context = context;
        sub->sampleAnimations(time, delta);
    }
    --sampling;
    if (delta != 0) {
        clock += delta;
    } else if (time >= clock) {
        clock = time;
    } else if (clock != 0) {
        return;
    }
    lastSample = clock;
    for (uint16_t i = 0; i < timers.count; ++i) {
        Timer *timer = *(Timer **)timers.at(i);
        if (timer->mRunning)
            timer->executeTimer(clock);
    }
    for (uint16_t i = 0; i < scrollingTexts.count; ++i) {
        XML::XMLElement *text = *(XML::XMLElement **)scrollingTexts.at(i);
        if (text)
            textScrollUpdate(text);
    }
    if (animations.count == 0)
        return;
    if (!(documentFlags & DF_SEEKING)) {
        documentFlags |= DF_SEEKING;
        deliverQueue(this, clock);
        documentFlags &= ~(uint32_t)DF_SEEKING;
    }
    for (uint16_t i = 0; i < animations.count; ++i) {
        if (BaseAnimation *animation = animationAt(this, i))
            animation->computeState(clock, 0);
    }
    documentFlags &= ~(uint32_t)DF_POST_PROCESSED;
}

void Document::seekTime(int32_t time, bool keepQueue)
{
    uint32_t target = time < 0 ? 0 : (uint32_t)time;
    if (target >= clock) {
        clock = target;
        return;
    }
    documentFlags |= DF_SEEKING;
    TimeList begins;
    begins.initialize();
    seekTimes = &begins;
    for (uint16_t i = 0; i < animations.count; ++i) {
        BaseAnimation *animation = animationAt(this, i);
        if (!animation || (animation->element->flags & XML::XMLElement::F_ANIMATION_OFF))
            continue;
        animation->reset();
        animation->recordBeginTimes(&begins);
    }
    clock = 0;
    eventQueue.readIndex = 0;
    /* Replay every recorded begin and logged event up to the target, in
     * time order, sampling at each. Nothing after the target is replayed:
     * those events have not happened yet at the new time (kept, they are
     * delivered when the clock reaches them again). */
    uint32_t nextBegin = 0;
    while (target != 0 && clock < target) {
        bool haveBegin = nextBegin < begins.count;
        bool haveEvent = eventQueue.readIndex < eventQueue.count;
        if (!haveBegin && !haveEvent)
            break;
        uint32_t next = haveEvent ? eventQueue.items[eventQueue.readIndex].time : begins.times[nextBegin];
        if (haveBegin && begins.times[nextBegin] < next)
            next = begins.times[nextBegin];
        if (next > target)
            break;
        while (nextBegin < begins.count && begins.times[nextBegin] <= next)
            ++nextBegin;
        if (next > clock)
            clock = next;
        deliverQueue(this, next);
        sampleAnimations(clock, 0);
    }
    seekTimes = nullptr;
    begins.deinitialize();
    clock = target;
    if (!keepQueue)
        eventQueue.cutAtReadIndex();
    documentFlags &= ~(uint32_t)DF_SEEKING;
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
