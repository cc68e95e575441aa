#include "svg/namespaces/core/clock/eventqueue.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

namespace {

/* Room for one more item of size bytes in *items (capacity grows by step,
 * or doubles once large). Answers false when memory runs out. */
bool growForOne(void **items, uint32_t count, uint32_t *capacity, size_t size, uint32_t step)
{
    if (count < *capacity)
        return true;
    uint32_t grown = *capacity < 1024 ? *capacity + step : *capacity + *capacity / 2;
    if (grown <= *capacity || (size_t)grown > (size_t)-1 / size)
        return false;
    void *more = Graphics2D::mmRealloc(*items, (size_t)grown * size);
    if (!more)
        return false;
    *items = more;
    *capacity = grown;
    return true;
}

} // namespace

void EventQueue::initialize()
{
    items = nullptr;
    count = capacity = readIndex = 0;
}

void EventQueue::deinitialize()
{
    Graphics2D::mmFree(items);
    initialize();
}

int EventQueue::insert(const EventQueueItem &item)
{
    uint32_t time = item.time;
    if (!growForOne((void **)&items, count, &capacity, sizeof(EventQueueItem), 16))
        return 1;
    uint32_t at = count;
    while (at > 0 && items[at - 1].time > time)
        --at;
    memmove(items + at + 1, items + at, (size_t)(count - at) * sizeof(EventQueueItem));
    items[at] = item;
    ++count;
    /* An item slipped in before the read position has been passed already. */
    if (at < readIndex)
        ++readIndex;
    return 0;
}

void EventQueue::removePointer(const void *pointer)
{
    uint32_t kept = 0;
    uint32_t keptBeforeRead = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (items[i].pointer == pointer)
            continue;
        if (i < readIndex)
            ++keptBeforeRead;
        items[kept++] = items[i];
    }
    count = kept;
    readIndex = keptBeforeRead;
}

void TimeList::initialize()
{
    times = nullptr;
    count = capacity = 0;
}

void TimeList::deinitialize()
{
    Graphics2D::mmFree(times);
    initialize();
}

int TimeList::insert(uint32_t time)
{
    if (!growForOne((void **)&times, count, &capacity, sizeof(uint32_t), 10))
        return 1;
    uint32_t at = count;
    while (at > 0 && times[at - 1] > time)
        --at;
    memmove(times + at + 1, times + at, (size_t)(count - at) * sizeof(uint32_t));
    times[at] = time;
    ++count;
    return 0;
}

} // namespace MMS
} // namespace TIRN
