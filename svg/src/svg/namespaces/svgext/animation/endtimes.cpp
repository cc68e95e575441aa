#include "svg/namespaces/svgext/animation/endtimes.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/svgext/animation/baseanimation.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

namespace {

/* Drops the entries at the front that the clock has reached. */
void dropPassed(TimeList *times, uint32_t clock)
{
    uint32_t passed = 0;
    while (passed < times->count && times->times[passed] <= clock)
        ++passed;
    if (passed == 0)
        return;
    memmove(times->times, times->times + passed, (times->count - passed) * sizeof(uint32_t));
    times->count -= passed;
    times->read = 0;
}

} // namespace

int insertUpcomingTime(TimeList *times, uint32_t time, uint32_t clock)
{
    if (!times || time <= clock || time == TimeIntervals::None)
        return 0;
    dropPassed(times, clock);
    uint32_t at = times->count;
    while (at > 0 && times->times[at - 1] > time)
        --at;
    if (at > 0 && times->times[at - 1] == time)
        return 0;
    if (times->count == times->capacity) {
        uint32_t capacity = times->capacity ? times->capacity * 2 : 16;
        uint32_t *grown = (uint32_t *)Graphics2D::mmRealloc(times->times, capacity * sizeof(uint32_t));
        if (!grown)
            return 1;
        times->times = grown;
        times->capacity = capacity;
    }
    memmove(times->times + at + 1, times->times + at, (times->count - at) * sizeof(uint32_t));
    times->times[at] = time;
    ++times->count;
    return 0;
}

uint32_t nextUpcomingEndTime(const Document *document)
{
    const TimeList &times = document->upcomingEndTimes;
    for (uint32_t i = 0; i < times.count; ++i)
        if (times.times[i] > document->clock)
            return times.times[i];
    return TimeIntervals::None;
}

void rebuildUpcomingEndTimes(Document *document)
{
    document->upcomingEndTimes.count = 0;
    document->upcomingEndTimes.read = 0;
    for (uint16_t i = 0; i < document->animations.count; ++i) {
        const AnimationEntry *entry = (const AnimationEntry *)document->animations.at(i);
        if (entry->kind != AnimationEntry::ANIMATION)
            continue;
        const BaseAnimation *animation = static_cast<const BaseAnimation *>(entry->pointer);
        const TimeIntervals &end = animation->timing.end;
        if ((animation->state() & STATE_ACTIVE) && end.pending && !end.used)
            insertUpcomingTime(&document->upcomingEndTimes, end.current, document->clock);
    }
}

void releaseUpcomingEndTimes(Document *document)
{
    Graphics2D::mmFree(document->upcomingEndTimes.times);
    memset(&document->upcomingEndTimes, 0, sizeof document->upcomingEndTimes);
}

} // namespace MMS
} // namespace TIRN
