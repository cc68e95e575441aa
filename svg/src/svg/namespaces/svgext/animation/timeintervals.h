/* A begin or end list of an animation as its timing walks it: the listed
 * offset times (from the parsed begin/end list) and the instance time in use
 * or pending.
 *
 * Listed times are taken in order as the document time reaches them; an
 * instance is pending until the interval begins or ends at it (then used).
 * Event-based instances are set into current by the animation. */
#ifndef SVG_SVGEXT_ANIMATION_TIMEINTERVALS_H
#define SVG_SVGEXT_ANIMATION_TIMEINTERVALS_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLBeginEndList;
}
namespace MMS {

struct TimeIntervals {
    /* No instance time. */
    static constexpr uint32_t None = 0xFFFFFFFFu;

    const XML::XMLBeginEndList *list; /* listed times and event times; null: none */
    uint32_t current;                 /* the instance time in use or pending, or None */
    uint32_t nextOffset;              /* index of the next listed time not yet taken */
    uint8_t pending;                  /* current holds an instance time */
    uint8_t used;                     /* the interval has begun or ended at it */
    /* An end list without listed times gets the offset of the first event
     * that ended an interval as its one listed time (kept until set-up). */
    uint8_t hasAddedOffset;
    int32_t addedOffset;

    uint32_t offsetCount() const;
    /* Listed time i in ms; a negative offset counts from 0, an indefinite
     * one is None. */
    uint32_t offsetTime(uint32_t i) const;

    /* Back to the state before the first tick: current the first listed
     * time (0 without any), nothing taken, pending when that first time is
     * a definite one. */
    void reset();

    /* Takes the next listed time when the document time t has reached it,
     * or when it is not later than a pending instance; answers whether it
     * did. */
    bool takeListedTime(uint32_t t);

    /* A pending instance not yet used, at or before t. */
    bool hasInstanceBy(uint32_t t) const;

    /* A new pending instance at time. */
    void setInstance(uint32_t time);

    /* An event-based end arrived while active: later intervals search
     * the listed ends from the second on again; a list without listed
     * times gets the event's offset as its one listed time. */
    void takeEventEnd(int32_t offset);

    /* The first listed time at or after begin, searched from nextOffset
     * (which moves past it), as a duration from begin; None when there is
     * none or it is indefinite. */
    uint32_t getEndTime(uint32_t begin);
};

} // namespace MMS
} // namespace TIRN

#endif
