#include "svg/namespaces/svgext/animation/timeintervals.h"

#include "svg/namespaces/core/model/xmlattribute.h"

namespace TIRN {
namespace MMS {

using namespace XML;

uint32_t TimeIntervals::offsetCount() const
{
    uint32_t listed = list ? list->timeCount : 0;
    return listed == 0 && hasAddedOffset ? 1 : listed;
}

uint32_t TimeIntervals::offsetTime(uint32_t i) const
{
    int32_t time = list && list->timeCount ? list->times[i] : addedOffset;
    if (time == XMLIndefiniteTime)
        return None;
    return time < 0 ? 0 : (uint32_t)time;
}

void TimeIntervals::reset()
{
    bool listed = offsetCount() > 0;
    current = listed ? offsetTime(0) : 0;
    nextOffset = 0;
    pending = listed && current != None;
    used = 0;
}

bool TimeIntervals::takeListedTime(uint32_t t)
{
    if (nextOffset >= offsetCount())
        return false;
    uint32_t listed = offsetTime(nextOffset);
    if (listed == None)
        return false;
    bool reached = listed <= t;
    bool earlier = pending && !used && listed <= current;
    if (!reached && !earlier)
        return false;
    setInstance(listed);
    ++nextOffset;
    return true;
}

bool TimeIntervals::hasInstanceBy(uint32_t t) const
{
    return pending && !used && current != None && current <= t;
}

void TimeIntervals::setInstance(uint32_t time)
{
    current = time;
    pending = 1;
    used = 0;
}

void TimeIntervals::takeEventEnd(int32_t offset)
{
    nextOffset = 1;
    if (offsetCount() == 0) {
        addedOffset = offset;
        hasAddedOffset = 1;
    }
}

uint32_t TimeIntervals::getEndTime(uint32_t begin)
{
    for (uint32_t i = nextOffset; i < offsetCount(); ++i) {
        uint32_t listed = offsetTime(i);
        if (listed != None && listed < begin)
            continue;
        nextOffset = i + 1;
        return listed == None ? None : listed - begin;
    }
    return None;
}

} // namespace MMS
} // namespace TIRN
