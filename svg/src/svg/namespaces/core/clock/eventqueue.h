/* The document's event-time queue and the begin times of a seek.
 *
 * The queue logs every event-based instance time an animation received, in
 * time order, so that moving the clock back can replay them. It keeps the
 * whole history (a 32-bit count, not a 16-bit list): only a backward seek by
 * the host shortens it. Items at equal times stay in arrival order. */
#ifndef SVG_CORE_CLOCK_EVENTQUEUE_H
#define SVG_CORE_CLOCK_EVENTQUEUE_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {

struct EventQueueItem {
    enum Kind : uint8_t { EVENT_TIME = 0, HYPERLINK = 1 };
    uint32_t time;      /* ms */
    void *pointer;      /* the BaseAnimation that received it */
    int32_t offset;     /* EVENT_TIME: the offset of the event time that heard it */
    uint16_t parameter; /* the access key */
    uint8_t kind;
};

struct EventQueue {
    EventQueueItem *items; /* owned, null when empty */
    uint32_t count;
    uint32_t capacity;
    uint32_t readIndex;    /* the next item the clock has not reached */

    void initialize();
    void deinitialize();
    /* Inserts after every item not later than time. Answers 0, or 1 when
     * memory runs out (nothing changed). */
    int insert(const EventQueueItem &item);
    /* Removes every item of an animation that goes away. */
    void removePointer(const void *pointer);
    /* Drops the items from the read index on. */
    void cutAtReadIndex() { count = readIndex < count ? readIndex : count; }
};

/* A sorted list of times, grown ten at a time. */
struct TimeList {
    uint32_t *times;
    uint32_t count;
    uint32_t capacity;

    void initialize();
    void deinitialize();
    /* Inserts in time order. Answers 0, or 1 when memory runs out. */
    int insert(uint32_t time);
};

} // namespace MMS
} // namespace TIRN

#endif
