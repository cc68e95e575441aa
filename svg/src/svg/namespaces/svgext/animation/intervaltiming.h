/* The interval state machine of one animation, run once per tick: listed
 * begin times taken as the clock reaches them, the interval begun at a
 * pending begin instance and given its end, ended at that end (frozen or
 * not, restartable or not), and iterations counted while it runs. Begin, end
 * and repeat are told through the dispatch callback, in that order of
 * happening, so that the animation can raise its events. */
#ifndef SVG_SVGEXT_ANIMATION_INTERVALTIMING_H
#define SVG_SVGEXT_ANIMATION_INTERVALTIMING_H

#include "svg/namespaces/svgext/animation/animationflags.h"
#include "svg/namespaces/svgext/animation/timeintervals.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

/* Codes of the events an interval raises. */
enum IntervalEvent : uint32_t { INTERVAL_BEGIN = 0x800000, INTERVAL_END = 0x1000000, INTERVAL_REPEAT = 0x1800000 };

/* What a tick changed, for redrawing. */
enum TickChange { TICK_STARTED = 0x1, TICK_STOPPED = 0x2, TICK_REPEATED = 0x4 };

struct IntervalTiming {
    uint32_t flags;
    TimeIntervals begin;
    TimeIntervals end;
    uint32_t activeDuration; /* ms or IndefiniteDuration */
    uint32_t simpleDuration;
    uint32_t activeBegin;
    uint32_t iterationBegin;
    uint32_t iteration; /* completed iterations of the current interval */
    void (*dispatch)(void *user, uint32_t code, uint32_t time);
    void *user;

    /* Waiting, at the first iteration, both lists back at their start. */
    void reset();

    /* One tick at document time t; force ends an active interval now.
     * Answers TickChange bits. */
    int tick(uint32_t t, bool force);

    uint32_t state() const { return flags & STATE_MASK; }

    /* An event-based or scripted instance arrives at document time t: the
     * instance t + offset for the begin list (toBegin) or the end list.
     * onSyncStack says the animation's own begin, end or repeat is being
     * told right now (it is on the document's synchronisation stack); an
     * instance without a delay is then ignored, so that chains of
     * animations beginning each other end. An end that arrives before its
     * interval begins cancels both; a begin while the animation may
     * restart ends the running interval now. Answers whether the instance
     * was taken. */
    bool applyInstance(bool toBegin, int32_t offset, uint32_t t, bool onSyncStack);

private:
    void raise(uint32_t code, uint32_t time);
    bool beginInterval();
    void endInterval(bool force);
};

} // namespace MMS
} // namespace TIRN

#endif
