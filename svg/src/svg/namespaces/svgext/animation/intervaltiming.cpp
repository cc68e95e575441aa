#include "svg/namespaces/svgext/animation/intervaltiming.h"

#include "svg/namespaces/svgext/animation/duration.h"

namespace TIRN {
namespace MMS {

void IntervalTiming::reset()
{
    flags = (flags & ~STATE_MASK) | STATE_WAITING;
    iteration = 0;
    activeBegin = iterationBegin = 0;
    begin.reset();
    end.reset();
}

void IntervalTiming::raise(uint32_t code, uint32_t time)
{
    if (dispatch)
        dispatch(user, code, time);
}

/* Begins at the pending begin instance; false when restart forbids it. */
bool IntervalTiming::beginInterval()
{
    if (state() & STATE_ACTIVE) {
        if (flags & (RESTART_WHEN_NOT_ACTIVE | RESTART_NEVER))
            return false;
        /* Restarting: the running interval ends first, at the new begin
         * (not at the end it was given, which lies later). */
        raise(INTERVAL_END, begin.current);
    }
    uint32_t b = begin.current;
    flags = (flags & ~STATE_MASK) | STATE_ACTIVE;
    iteration = 0;
    begin.used = 1;
    activeBegin = iterationBegin = b;
    end.setInstance(intervalEnd(b, activeDuration, end.getEndTime(b)));
    raise(INTERVAL_BEGIN, b);
    return true;
}

void IntervalTiming::endInterval(bool force)
{
    uint32_t e = end.current;
    end.used = 1;
    bool frozen = !force && (flags & FILL_FREEZE);
    if (frozen)
        ++iteration;
    uint32_t state = (flags & RESTART_NEVER) ? STATE_FINISHED : STATE_WAITING;
    flags = (flags & ~STATE_MASK) | state | (frozen ? (uint32_t)STATE_FROZEN : 0u);
    raise(INTERVAL_END, e);
}

int IntervalTiming::tick(uint32_t t, bool force)
{
    if (begin.current == TimeIntervals::None || (state() & STATE_FINISHED))
        return 0;
    bool wasActive = state() & STATE_ACTIVE;
    int change = 0;
    begin.takeListedTime(t);
    if (begin.hasInstanceBy(t) && beginInterval() && !wasActive)
        change |= TICK_STARTED;
    /* An end is only ever taken by a running interval: an end instance
     * left from an earlier one cannot end the animation again. */
    if ((state() & STATE_ACTIVE) && (force || end.hasInstanceBy(t))) {
        endInterval(force);
        change |= TICK_STOPPED;
    }
    if (wasActive && (state() & STATE_ACTIVE) &&
        advanceIterations(t, activeBegin, simpleDuration, &iterationBegin, &iteration)) {
        raise(INTERVAL_REPEAT, iterationBegin);
        change |= TICK_REPEATED;
    }
    return change;
}

bool IntervalTiming::applyInstance(bool toBegin, int32_t offset, uint32_t t, bool onSyncStack)
{
    if (onSyncStack && offset <= 0)
        return false;
    int64_t at = (int64_t)t + offset;
    uint32_t i = at < 0 ? 0 : at >= TimeIntervals::None ? TimeIntervals::None : (uint32_t)at;
    TimeIntervals &list = toBegin ? begin : end;
    if (toBegin && list.pending && !list.used && list.current != TimeIntervals::None && list.current > i)
        return false;
    if (!toBegin) {
        bool beginPending = begin.pending && !begin.used;
        if (!(state() & STATE_ACTIVE) || (beginPending && begin.current == end.current)) {
            begin.pending = 0;
            end.pending = 0;
            return false;
        }
        end.takeEventEnd(offset);
    } else {
        if (state() & STATE_FINISHED)
            return false;
        if ((state() & STATE_ACTIVE) && (flags & (RESTART_WHEN_NOT_ACTIVE | RESTART_NEVER)))
            return false;
        if (end.pending && !end.used && (state() & STATE_ACTIVE)) {
            end.current = t;
            tick(t, true);
        }
    }
    list.setInstance(i);
    return true;
}

} // namespace MMS
} // namespace TIRN
