#include "svg/namespaces/core/timers/timer.h"

#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

namespace TIRN {
namespace MMS {

using XML::EventListener;

Timer::Timer(XML::XMLElement *document)
    : mDocument(document), mDelay(0), mRepeatInterval(ONCE), mRunning(0), mLastFiring(TIME_UNSET),
      mWaiting(0), mStartTime(TIME_UNSET)
{
    mListeners.initialize(sizeof(EventListener *), 1, 1);
    mRelease.initialize();
}

Timer::~Timer()
{
    while (mListeners.count > 0)
        removeAt((uint16_t)(mListeners.count - 1), nullptr);
    mListeners.deinitialize();
    mRelease.deinitialize();
}

void Timer::start()
{
    if (mRunning)
        return;
    mRunning = 1;
    mWaiting = 1;
    mLastFiring = TIME_UNSET;
    mStartTime = TIME_UNSET;
}

void Timer::stop()
{
    mRunning = 0;
}

EventListener *Timer::listenerAt(uint16_t index) const
{
    return index < mListeners.count ? static_cast<EventListener *const *>(mListeners.items)[index] : nullptr;
}

int Timer::indexOfEqual(EventListener *listener) const
{
    for (uint16_t i = 0; i < mListeners.count; ++i) {
        EventListener *held = listenerAt(i);
        if (held == listener || held->equals(listener))
            return i;
    }
    return -1;
}

/* Drops the entry at index and deletes its listener, unless it is keep. */
void Timer::removeAt(uint16_t index, EventListener *keep)
{
    EventListener *held = listenerAt(index);
    mListeners.remove(mListeners.at(index));
    if (held != keep)
        mRelease.release(held);
}

void Timer::addEventListener(uint32_t code, EventListener *listener, const char *, unsigned char owned)
{
    if (!listener)
        return;
    if (code != Event::TIMER) {
        if (owned)
            delete listener;
        return;
    }
    const int equal = indexOfEqual(listener);
    if (equal >= 0)
        removeAt((uint16_t)equal, listener);
    if (mListeners.push(&listener) != 0)
        mRelease.release(listener);
}

void Timer::removeEventListener(uint32_t, EventListener *listener, const char *)
{
    if (!listener)
        return;
    const int equal = indexOfEqual(listener);
    if (equal >= 0)
        removeAt((uint16_t)equal, listener);
}

void Timer::executeTimer(uint32_t time)
{
    if (!mRunning)
        return;
    if (mWaiting)
        tickWaiting(time);
    else
        tickRepeating(time);
}

void Timer::tickWaiting(uint32_t time)
{
    /* The first tick after the start, or a clock moved back before it:
     * the delay counts from here. */
    if (mStartTime == TIME_UNSET || time < mStartTime)
        mStartTime = time;
    if (mDelay != 0 && time - mStartTime < mDelay)
        return;
    mLastFiring = time;
    mWaiting = 0;
    executeListeners(time);
}

void Timer::tickRepeating(uint32_t time)
{
    if (mRepeatInterval == 0 || mRepeatInterval == ONCE) {
        mRunning = 0;
        return;
    }
    if (time < mLastFiring) {
        /* The clock moved back: the periods count from here. */
        mLastFiring = time;
        return;
    }
    const uint32_t interval = mRepeatInterval;
    const uint32_t missed = (time - mLastFiring) / interval;
    uint32_t firings = missed;
    if (firings > MAX_CATCH_UP) {
        firings = MAX_CATCH_UP;
        mLastFiring += (missed - firings) * interval;
    }
    for (uint32_t k = 0; k < firings; ++k) {
        /* A listener that stopped (or restarted) the timer ends the catch-up. */
        if (!mRunning || mWaiting)
            return;
        mLastFiring += interval;
        executeListeners(time);
    }
}

void Timer::executeListeners(uint32_t time)
{
    Event event;
    event.clear();
    event.time = time;
    event.currentTarget = this;
    event.target = this;
    event.targetKind = Event::TARGET_TIMER;
    event.code = Event::TIMER;

    const uint16_t started = mListeners.count;
    mRelease.beginDelivery();
    for (uint16_t i = 0; i < started && i < mListeners.count; ++i)
        listenerAt(i)->handleEvent(&event);
    mRelease.endDelivery();

    if (XML::XMLElement *root = mDocument ? mDocument->firstChild : nullptr)
        Element::executeListeners(root, &event);
}

} // namespace MMS
} // namespace TIRN
