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

/* Takes one of the tick's firings; false when none is left. */
static bool takeFiring(uint32_t *firingsLeft)
{
    if (!firingsLeft)
        return true;
    if (*firingsLeft == 0)
        return false;
    --*firingsLeft;
    return true;
}

void Timer::executeTimer(uint32_t time, uint32_t *firingsLeft)
{
    if (!mRunning)
        return;
    if (mWaiting)
        tickWaiting(time, firingsLeft);
    else
        tickRepeating(time, firingsLeft);
}

void Timer::tickWaiting(uint32_t time, uint32_t *firingsLeft)
{
    /* The first tick after the start, or a clock moved back before it:
     * the delay counts from here. */
    if (mStartTime == TIME_UNSET || time < mStartTime)
        mStartTime = time;
    if (mDelay != 0 && time - mStartTime < mDelay)
        return;
    if (!takeFiring(firingsLeft))
        return;
    mLastFiring = time;
    mWaiting = 0;
    executeListeners(time);
}

void Timer::tickRepeating(uint32_t time, uint32_t *firingsLeft)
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
        if (!mRunning || mWaiting || !takeFiring(firingsLeft))
            return;
        mLastFiring += interval;
        executeListeners(time);
    }
}

/* Each listener present when the firing starts hears it once, unless it is
 * removed before its turn; listeners added meanwhile wait for the next firing.
 * The delivery walks a copy of the list: a listener that removes itself (or
 * another) would otherwise shift the live list under the walk and make the one
 * after it miss the firing. Removed listeners are parked until the delivery
 * ends, so an address in the copy cannot stand for a new listener. Without
 * memory for the copy, the live list is walked as it stands. */
void Timer::deliverToListeners(Event *event)
{
    const uint16_t started = mListeners.count;
    Graphics2D::MMVector present;
    if (present.initialize(sizeof(EventListener *), 1, started) != 0 || started == 0) {
        for (uint16_t i = 0; i < started && i < mListeners.count; ++i)
            listenerAt(i)->handleEvent(event);
        present.deinitialize();
        return;
    }
    for (uint16_t i = 0; i < started; ++i)
        present.push(mListeners.at(i));
    for (uint16_t i = 0; i < present.count; ++i) {
        EventListener *listener = *static_cast<EventListener **>(present.at(i));
        if (mListeners.contains(listener))
            listener->handleEvent(event);
    }
    present.deinitialize();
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

    mRelease.beginDelivery();
    deliverToListeners(&event);
    mRelease.endDelivery();

    if (XML::XMLElement *root = mDocument ? mDocument->firstChild : nullptr)
        Element::executeListeners(root, &event);
}

} // namespace MMS
} // namespace TIRN
