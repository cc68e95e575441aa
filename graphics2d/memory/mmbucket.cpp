/* MMBucketContext. Every bitmap word before searchStart is full (zero): Alloc
 * moves searchStart to the word it took a slot from, and DeAlloc moves it back
 * to the word of a slot it frees below it, so a search from searchStart finds
 * the lowest free slot without scanning the full words in front. */
#include "graphics2d/memory/mmbucket.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/math/mmfixed.h"
#include "graphics2d/status/mmstatus.h"

namespace TIRN {
namespace Graphics2D {

MMBucketContext::MMBucketContext(uint32_t words)
    : itemWords(words), slotCount(0), slots(nullptr), block(nullptr), searchStart(0)
{
}

MMBucketContext::~MMBucketContext()
{
    releaseBlock();
}

void MMBucketContext::releaseBlock()
{
    mmFree(block);
    block = nullptr;
    slots = nullptr;
    slotCount = 0;
    searchStart = 0;
}

uint32_t MMBucketContext::bitmapWords() const
{
    return (slotCount + 31) / 32;
}

uint32_t *MMBucketContext::slot(uint32_t index) const
{
    return slots + (size_t)index * (itemWords + 1);
}

int MMBucketContext::Resize(uint32_t n)
{
    releaseBlock();
    if (n == 0)
        return MM_OK;
    const uint64_t mapWords = ((uint64_t)n + 31) / 32;
    const uint64_t totalWords = mapWords + (uint64_t)n * ((uint64_t)itemWords + 1);
    if (totalWords > MaxBlockWords)
        return MM_NO_MEMORY;
    block = static_cast<uint32_t *>(mmAlloc(totalWords * sizeof(uint32_t)));
    if (!block)
        return MM_NO_MEMORY;
    slotCount = n;
    slots = block + mapWords;
    /* Free bits for exactly the n slots; those past the last slot stay clear. */
    for (uint32_t word = 0; word < mapWords; ++word) {
        const uint32_t slotsInWord = n - word * 32;
        block[word] = slotsInWord >= 32 ? 0xFFFFFFFFu : (1u << slotsInWord) - 1;
    }
    for (uint32_t index = 0; index < n; ++index)
        *slot(index) = index;
    return MM_OK;
}

bool MMBucketContext::findFreeWord(uint32_t from, uint32_t to, uint32_t *word) const
{
    for (uint32_t w = from; w < to; ++w) {
        if (block[w] != 0) {
            *word = w;
            return true;
        }
    }
    return false;
}

void *MMBucketContext::Alloc()
{
    uint32_t word = 0;
    if (!findFreeWord(searchStart, bitmapWords(), &word) && !findFreeWord(0, searchStart, &word))
        return nullptr;
    const uint32_t bits = block[word];
    const uint32_t lowest = bits & (0u - bits);
    block[word] = bits & ~lowest;
    searchStart = word;
    return slot(word * 32 + (uint32_t)MMLog2(lowest)) + 1;
}

int MMBucketContext::DeAlloc(void *item)
{
    if (!slots)
        return MM_BAD_ARGUMENT;
    const uintptr_t start = (uintptr_t)slots;
    const uintptr_t address = (uintptr_t)item;
    const uintptr_t slotBytes = ((uintptr_t)itemWords + 1) * sizeof(uint32_t);
    if (address <= start || address >= start + slotCount * slotBytes)
        return MM_BAD_ARGUMENT;
    /* An item starts one word into its slot. */
    const uintptr_t offset = address - start - sizeof(uint32_t);
    if (offset % slotBytes != 0)
        return MM_BAD_ARGUMENT;
    const uint32_t index = static_cast<const uint32_t *>(item)[-1];
    if (index != offset / slotBytes)
        return MM_BAD_ARGUMENT; /* the index word was overwritten */
    const uint32_t word = index / 32;
    const uint32_t bit = 1u << (index % 32);
    if (block[word] & bit)
        return MM_BAD_ARGUMENT; /* already free */
    block[word] |= bit;
    if (word < searchStart)
        searchStart = word;
    return MM_OK;
}

} // namespace Graphics2D
} // namespace TIRN
