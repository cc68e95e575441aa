/* MMVector: realloc'd storage grown by a fixed step. The one subtle point is an
 * item given to push or insertBefore that lies inside the vector itself:
 * growing may move the storage, so such an item is found again at its new
 * address before it is copied. */
#include "graphics2d/memory/mmvector.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/status/mmstatus.h"

#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const uint32_t kCapacityLimit = 65536;

} // namespace

int MMVector::initialize(uint16_t size, uint8_t step, uint16_t initialCapacity)
{
    items = nullptr;
    itemSize = size;
    growStep = step == 0 ? 1 : step;
    count = 0;
    capacity = 0;
    if (size == 0)
        return MM_BAD_ARGUMENT;
    if (initialCapacity == 0)
        return MM_OK;
    items = mmAlloc((size_t)size * initialCapacity);
    if (!items)
        return MM_NO_MEMORY;
    capacity = initialCapacity;
    return MM_OK;
}

void MMVector::deinitialize()
{
    mmFree(items);
    items = nullptr;
    count = 0;
    capacity = 0;
}

/* Makes room for one more item. *item, when it points into the storage, is
 * moved along with it. */
int MMVector::growForOne(const void **item)
{
    if (itemSize == 0)
        return MM_BAD_ARGUMENT;
    if (count < capacity)
        return MM_OK;
    const uint32_t newCapacity = (uint32_t)count + growStep;
    if (newCapacity >= kCapacityLimit)
        return MM_NO_MEMORY;
    const uintptr_t start = (uintptr_t)items;
    const uintptr_t offset = (uintptr_t)*item - start;
    const bool inside = items && (uintptr_t)*item >= start && offset < (size_t)capacity * itemSize;
    void *grown = mmRealloc(items, (size_t)newCapacity * itemSize);
    if (!grown)
        return MM_NO_MEMORY;
    items = grown;
    capacity = (uint16_t)newCapacity;
    if (inside)
        *item = (const uint8_t *)grown + offset;
    return MM_OK;
}

void MMVector::growByHalf(uint16_t least)
{
    uint32_t step = count / 2u > least ? count / 2u : least;
    if ((uint32_t)count + step >= kCapacityLimit)
        step = kCapacityLimit - 1u - count;
    growStep = (uint16_t)(step ? step : 1);
}

bool MMVector::indexOfAddress(const void *position, uint16_t *index) const
{
    const uintptr_t start = (uintptr_t)items;
    const uintptr_t address = (uintptr_t)position;
    if (!items || itemSize == 0 || address < start)
        return false;
    const uintptr_t offset = address - start;
    if (offset % itemSize != 0 || offset / itemSize > count)
        return false;
    *index = (uint16_t)(offset / itemSize);
    return true;
}

int MMVector::pushGrowing(const void *item)
{
    const int status = growForOne(&item);
    if (status != MM_OK)
        return status;
    memmove((uint8_t *)items + (size_t)count * itemSize, item, itemSize);
    ++count;
    return MM_OK;
}

int MMVector::insertBefore(const void *item, void *position)
{
    uint16_t index = 0;
    if (count == 0 && position == items)
        index = 0; /* the end of an empty vector, possibly with no storage yet */
    else if (!indexOfAddress(position, &index))
        return MM_BAD_ARGUMENT;
    const int status = growForOne(&item);
    if (status != MM_OK)
        return status;
    uint8_t *slot = (uint8_t *)items + (size_t)index * itemSize;
    const uint8_t *source = (const uint8_t *)item;
    const size_t tailBytes = (size_t)(count - index) * itemSize;
    memmove(slot + itemSize, slot, tailBytes);
    /* An item of this vector at or after the slot has just moved up by one. */
    if ((uintptr_t)source >= (uintptr_t)slot && (uintptr_t)source < (uintptr_t)(slot + tailBytes))
        source += itemSize;
    memmove(slot, source, itemSize);
    ++count;
    return MM_OK;
}

int MMVector::remove(void *position)
{
    uint16_t index = 0;
    if (!indexOfAddress(position, &index) || index >= count)
        return 1; /* nothing to remove; callers take 1 as done either way */
    uint8_t *slot = (uint8_t *)items + (size_t)index * itemSize;
    memmove(slot, slot + itemSize, (size_t)(count - index - 1) * itemSize);
    --count;
    return 1;
}

void *MMVector::at(uint16_t index) const
{
    return index < count ? (uint8_t *)items + (size_t)index * itemSize : nullptr;
}

int MMVector::indexOf(const void *value) const
{
    if (itemSize != sizeof(void *))
        return -1;
    for (uint16_t i = 0; i < count; ++i) {
        const void *entry = nullptr;
        memcpy(&entry, (const uint8_t *)items + (size_t)i * sizeof(void *), sizeof(void *));
        if (entry == value)
            return i;
    }
    return -1;
}

bool MMVector::contains(const void *value) const
{
    return indexOf(value) >= 0;
}

} // namespace Graphics2D
} // namespace TIRN
