/* XMLIdmap: entries in an MMVector (stable indexes) and a hash index of
 * entry numbers beside it for O(1) lookups by key. */
#include "svg/namespaces/core/model/xmlidmap.h"

#include "svg/namespaces/core/model/wstring.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

using Graphics2D::mmAlloc;
using Graphics2D::mmFree;

namespace {

constexpr uint8_t EntryGrowStep = 32;

XMLIdmapEntry *entryAt(const Graphics2D::MMVector &entries, uint32_t index)
{
    return (XMLIdmapEntry *)entries.items + index;
}

uint64_t load64(const uint8_t *p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

/* Eight bytes a step, then the tail; the key's bytes fully decide it. */
uint32_t hashBytes(const uint8_t *p, size_t n)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        h = (h ^ load64(p)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < n; ++i)
        tail |= (uint64_t)p[i] << (8 * i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return (uint32_t)(h ^ (h >> 29));
}

size_t keyLengthOf(const void *key, bool wide)
{
    return wide ? wstringLength((const uint16_t *)key) : strlen((const char *)key);
}

} // namespace

int XMLIdmap::initialize(bool wide)
{
    wideKeys = wide ? 1 : 0;
    release = nullptr;
    releaseUserData = nullptr;
    hashSlots = nullptr;
    hashCapacity = 0;
    return entries.initialize(sizeof(XMLIdmapEntry), EntryGrowStep, 0) == 0 ? 0 : 1;
}

void XMLIdmap::releaseEntry(XMLIdmapEntry *entry)
{
    if (entry->owned) {
        if (release)
            release(releaseUserData, entry);
    } else if (entry->kind == XMLIdmapEntry::IMAGE && entry->object) {
        XMLIdmapImage *image = (XMLIdmapImage *)entry->object;
        mmFree(image->pixels);
        mmFree(image);
    }
    if (entry->kind == XMLIdmapEntry::IMAGE)
        mmFree(entry->extra);
    entry->object = nullptr;
    entry->extra = nullptr;
    entry->owned = 0;
}

void XMLIdmap::deinitialize()
{
    for (uint32_t i = 0; i < entries.count; ++i) {
        XMLIdmapEntry *entry = getEntry(i);
        releaseEntry(entry);
        mmFree(entry->key);
    }
    entries.deinitialize();
    mmFree(hashSlots);
    hashSlots = nullptr;
    hashCapacity = 0;
}

uint32_t XMLIdmap::hashKey(const void *key, uint32_t length) const
{
    return hashBytes((const uint8_t *)key, (size_t)length * (wideKeys ? 2 : 1));
}

/* The entry number of an equal key, or NoIndex. */
uint32_t XMLIdmap::findIndex(const void *key, uint32_t length, uint32_t hash) const
{
    if (!hashCapacity)
        return NoIndex;
    size_t bytes = (size_t)length * (wideKeys ? 2 : 1);
    uint32_t mask = hashCapacity - 1;
    for (uint32_t s = hash & mask;; s = (s + 1) & mask) {
        const XMLIdmapSlot &slot = hashSlots[s];
        if (slot.entry == 0)
            return NoIndex;
        if (slot.hash != hash)
            continue;
        const XMLIdmapEntry *entry = entryAt(entries, slot.entry - 1);
        if (entry->keyLength == length && memcmp(entry->key, key, bytes) == 0)
            return slot.entry - 1;
    }
}

void XMLIdmap::insertHash(uint32_t index, uint32_t hash)
{
    uint32_t mask = hashCapacity - 1;
    uint32_t s = hash & mask;
    while (hashSlots[s].entry != 0)
        s = (s + 1) & mask;
    hashSlots[s].hash = hash;
    hashSlots[s].entry = index + 1;
}

/* Doubles the hash index (kept at most half full) and re-enters every key. */
bool XMLIdmap::growHash()
{
    uint32_t capacity = hashCapacity ? hashCapacity * 2 : 64;
    XMLIdmapSlot *slots = (XMLIdmapSlot *)mmAlloc(capacity * sizeof(XMLIdmapSlot));
    if (!slots)
        return false;
    memset(slots, 0, capacity * sizeof(XMLIdmapSlot));
    mmFree(hashSlots);
    hashSlots = slots;
    hashCapacity = capacity;
    for (uint32_t i = 0; i < entries.count; ++i) {
        const XMLIdmapEntry *entry = entryAt(entries, i);
        insertHash(i, hashKey(entry->key, entry->keyLength));
    }
    return true;
}

bool XMLIdmap::isFull() const
{
    return entries.count >= MaxEntries;
}

uint32_t XMLIdmap::addId(const void *key, uint32_t length)
{
    if (!key)
        return NoIndex;
    if (length == 0)
        length = (uint32_t)keyLengthOf(key, wideKeys);
    if (length > MaxKeyLength)
        return NoIndex;
    uint32_t hash = hashKey(key, length);
    uint32_t found = findIndex(key, length, hash);
    if (found != NoIndex)
        return found;
    if (((uint32_t)entries.count + 1) * 2 > hashCapacity && !growHash())
        return NoIndex;

    size_t unit = wideKeys ? 2 : 1;
    void *copy = mmAlloc((length + 1) * unit);
    if (!copy)
        return NoIndex;
    memcpy(copy, key, length * unit);
    memset((char *)copy + length * unit, 0, unit);
    XMLIdmapEntry entry = {copy, nullptr, (uint16_t)length, XMLIdmapEntry::UNBOUND, 0, nullptr};
    /* A document may hold tens of thousands of ids. It stops at MaxEntries. */
    entries.growByHalf(EntryGrowStep);
    if (entries.push(&entry) != 0) {
        mmFree(copy);
        return NoIndex;
    }
    uint32_t index = entries.count - 1u;
    insertHash(index, hash);
    return index;
}

XMLIdmapEntry *XMLIdmap::getObject(const void *key) const
{
    if (!key)
        return nullptr;
    size_t length = keyLengthOf(key, wideKeys);
    if (length > MaxKeyLength)
        return nullptr;
    uint32_t index = findIndex(key, (uint32_t)length, hashKey(key, (uint32_t)length));
    return index == NoIndex ? nullptr : getEntry(index);
}

XMLIdmapEntry *XMLIdmap::getEntry(uint32_t index) const
{
    return index < entries.count ? entryAt(entries, index) : nullptr;
}

bool XMLIdmap::bind(uint32_t index, void *object, uint8_t kind)
{
    XMLIdmapEntry *entry = getEntry(index);
    if (!entry)
        return false;
    entry->object = object;
    entry->kind = kind;
    return true;
}

int XMLIdmap::removeObject(uint32_t index)
{
    XMLIdmapEntry *entry = getEntry(index);
    if (!entry)
        return 0;
    releaseEntry(entry);
    entry->kind = XMLIdmapEntry::UNBOUND;
    return 1;
}

} // namespace XML
} // namespace TIRN
