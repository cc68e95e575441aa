/* Timer: a script timer of one document.
 *
 * A timer has no thread or system timer of its own: the document's animation
 * clock ticks it (executeTimer, once per tick with the document time). After
 * start it waits `delay` ms, fires, and then fires every `repeatInterval` ms
 * until stopped; an interval of 0 or ONCE makes it fire once. A late tick
 * catches up with the periods it missed (every firing carries the tick's
 * time); a clock that moved back (a seek) re-bases the timer without firing.
 *
 * Each firing goes to the timer's listeners in order, then to the listeners
 * of the document's root element, so that a "timer" listener there hears
 * every timer of the document.
 *
 * The timer owns the listeners it holds and matches them with equals: a new
 * registration replaces an equal one (the new one is kept), a removal takes
 * the entry equal to the listener given (the caller keeps what it passed),
 * and the listeners let go are deleted, after the firing in progress if
 * there is one. */
#ifndef SVG_CORE_TIMERS_TIMER_H
#define SVG_CORE_TIMERS_TIMER_H

#include "svg/namespaces/core/events/listenerrelease.h"
#include "graphics2d/memory/mmvector.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
class EventListener;
struct XMLElement;
}

namespace MMS {
struct Event;

class Timer {
public:
    static const uint32_t ONCE = 0xFFFFFFFFu;       /* repeat interval of a one-shot timer */
    static const uint32_t TIME_UNSET = 0xFFFFFFFFu; /* start time before the first tick */
    /* Firings one tick may catch up with; the periods beyond are skipped so
     * that a huge jump of the clock cannot run listeners without end. */
    static const uint32_t MAX_CATCH_UP = 1000;

    /* document is the document's node (a Document converts to it), or
     * null: its root element hears every firing after the listeners. */
    explicit Timer(XML::XMLElement *document);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    /* Starts a stopped timer (a running one is left alone): it waits the
     * full delay again from the next tick. */
    void start();
    void stop();

    /* Only Event::TIMER registers; with another code the listener is not
     * kept, and deleted when owned is set. A null listener is ignored. */
    void addEventListener(uint32_t code, XML::EventListener *listener, const char *name, unsigned char owned);
    /* Removes the entry equal to listener (code and name are not read). */
    void removeEventListener(uint32_t code, XML::EventListener *listener, const char *name);

    /* One tick of the document clock at time. With firingsLeft, each firing
     * takes one of the tick's firings and none is made at 0: the firings due
     * then wait for the next tick (a waiting timer stays waiting, a repeating
     * one keeps its periods behind), never dropped. */
    void executeTimer(uint32_t time, uint32_t *firingsLeft = nullptr);
    /* One firing carrying time. */
    void executeListeners(uint32_t time);
    void deliverToListeners(Event *event);

    uint16_t listenerCount() const { return mListeners.count; }
    XML::EventListener *listenerAt(uint16_t index) const;

    XML::XMLElement *mDocument;
    Graphics2D::MMVector mListeners; /* EventListener pointers, owned */
    uint32_t mDelay;                 /* ms from the start to the first firing */
    uint32_t mRepeatInterval;        /* ms between later firings; 0 or ONCE: none */
    uint8_t mRunning;
    uint32_t mLastFiring;            /* document time of the last firing */
    uint8_t mWaiting;                /* waiting for the first firing */
    uint32_t mStartTime;             /* time of the first tick after start */
    ListenerRelease mRelease;

private:
    int indexOfEqual(XML::EventListener *listener) const;
    void removeAt(uint16_t index, XML::EventListener *keep);
    void tickWaiting(uint32_t time, uint32_t *firingsLeft);
    void tickRepeating(uint32_t time, uint32_t *firingsLeft);
};

} // namespace MMS
} // namespace TIRN

#endif
