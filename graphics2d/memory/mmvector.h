/* MMVector: a growable array of fixed-size items, embedded in its owner.
 *
 * The engine keeps every list in one (children, listeners, dirty regions, id
 * maps). It is a plain structure with no constructor: the owner calls
 * initialize before use and deinitialize when done. It grows by a fixed step
 * rather than geometrically, keeping the many small lists small, and holds at
 * most 65535 items. Every failing member leaves the contents as they were. */
#ifndef GRAPHICS2D_MMVECTOR_H
#define GRAPHICS2D_MMVECTOR_H

#include "graphics2d/status/mmstatus.h"

#include <stdint.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

struct MMVector {
    void *items;       /* the item storage (owned), null when none */
    uint16_t itemSize; /* bytes per item */
    uint16_t growStep; /* items added to the capacity when it runs out */
    uint16_t count;
    uint16_t capacity; /* always below 65536 */

    /* Sets up an empty vector and allocates room for initialCapacity items.
     * A grow step of 0 is taken as 1. Answers MM_OK, MM_NO_MEMORY when the
     * allocation fails (capacity then 0), or MM_BAD_ARGUMENT for an item size
     * of 0 (the vector then refuses every push). */
    int initialize(uint16_t itemSize, uint8_t growStep, uint16_t initialCapacity);

    /* Frees the storage; the vector is empty with capacity 0. */
    void deinitialize();

    /* Appends a copy of itemSize bytes from item, which may lie inside this
     * vector. Answers MM_OK, or MM_NO_MEMORY when the storage cannot grow
     * (the new capacity would reach 65536, or memory ran out). */
    int push(const void *item)
    {
        /* Inline while there is room: the walks push and pop per element.
         * An item inside the vector lies below the slot written. */
        if (count >= capacity)
            return pushGrowing(item);
        copyItem((uint8_t *)items + (size_t)count * itemSize, item);
        ++count;
        return MM_OK;
    }

    /* Sets the grow step to half the count, at least least, as far as the
     * 65535 items allow. For the few lists that reach tens of thousands of
     * items: there a fixed step copies the whole list every few pushes, a
     * time by the square of the list's size. */
    void growByHalf(uint16_t least);

    /* Removes the last item, copying it to out when out is not null. Answers
     * MM_EMPTY (out untouched) for an empty vector. */
    int pop(void *out)
    {
        if (count == 0)
            return MM_EMPTY;
        --count;
        if (out)
            copyItem(out, (const uint8_t *)items + (size_t)count * itemSize);
        return MM_OK;
    }

    /* Inserts a copy of item before the item at position, which must be the
     * address of an item of this vector or the end (items + count items).
     * Answers as push, or MM_BAD_ARGUMENT for any other position. */
    int insertBefore(const void *item, void *position);

    /* Removes the item at position, moving the following items down. Always
     * answers 1; a position that is not the address of an item of this
     * vector removes nothing. */
    int remove(void *position);

    /* The address of the item at index, or null when index >= count. */
    void *at(uint16_t index) const;

    /* For vectors of pointer-sized items: whether an item equals value, and
     * the index of the first such item (-1 when none). */
    bool contains(const void *value) const;
    int indexOf(const void *value) const;

private:
    int pushGrowing(const void *item);
    void copyItem(void *to, const void *from) const { memcpy(to, from, itemSize); }
    int growForOne(const void **item);
    bool indexOfAddress(const void *position, uint16_t *index) const;
};

} // namespace Graphics2D
} // namespace TIRN

#endif
