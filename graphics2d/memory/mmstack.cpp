/* MMStackContext: blocks carved from the end of the current chunk; a block
 * that does not fit opens a new chunk after it, sized for what the high-water
 * mark says is still to come. A chunk other than the first that empties is
 * freed at once, so every chunk but the first always holds a block and an
 * empty stack consists of its first chunk alone. */
#include "graphics2d/memory/mmstack.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/status/mmstatus.h"

#include <assert.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

/* Chunk sizes are reckoned in words with a header of four, as the chunks of
 * the 32-bit target are laid out; the header here is a structure, and only
 * the words after it count as capacity. */
const uint64_t kHeaderWords = 4;

uint32_t *wordsOf(MMStackChunk *chunk)
{
    return reinterpret_cast<uint32_t *>(chunk + 1);
}

MMStackChunk *newChunk(uint64_t capacity)
{
    void *memory = mmAlloc(sizeof(MMStackChunk) + capacity * sizeof(uint32_t));
    if (!memory)
        return nullptr;
    MMStackChunk *chunk = static_cast<MMStackChunk *>(memory);
    chunk->previous = nullptr;
    chunk->next = nullptr;
    chunk->capacity = (uint32_t)capacity;
    chunk->freeWords = (uint32_t)capacity;
    chunk->nextFree = 0;
    return chunk;
}

} // namespace

int MMStackContext::Create(uint32_t n)
{
    used = 0;
    highWater = 0;
    first = nullptr;
    current = nullptr;
    if (n > MaxBlockWords)
        return MM_NO_MEMORY;
    first = newChunk((uint64_t)n + 1);
    current = first;
    return first ? MM_OK : MM_NO_MEMORY;
}

void MMStackContext::Destroy()
{
    MMStackChunk *chunk = first;
    while (chunk) {
        MMStackChunk *next = chunk->next;
        mmFree(chunk);
        chunk = next;
    }
    first = nullptr;
    current = nullptr;
    used = 0;
}

/* On an empty stack: replaces the first chunk by one that holds the high-water
 * mark. When that allocation fails the old chunk stays and false is answered. */
bool MMStackContext::settleFirstChunk()
{
    assert(current == first && first->next == nullptr && first->nextFree == 0);
    MMStackChunk *settled = newChunk((uint64_t)highWater + 1);
    if (!settled)
        return false;
    mmFree(first);
    first = settled;
    current = settled;
    return true;
}

/* Stores the size word and hands out the n words after it; the current chunk
 * must have room for n + 1 words. This and the two steps of giving back are
 * inline: walks allocate and free a style copy per element. */
inline uint32_t *MMStackContext::placeBlock(uint32_t n)
{
    uint32_t *words = wordsOf(current);
    words[current->nextFree] = n;
    uint32_t *block = words + current->nextFree + 1;
    current->nextFree += n + 1;
    current->freeWords -= n + 1;
    return block;
}

/* Opens a chunk after the current one, with room for what the high-water mark
 * expects on top of the stack when that exceeds this block, and places the
 * block in it. The caller accounts for used. */
uint32_t *MMStackContext::allocInNewChunk(uint32_t n)
{
    const uint64_t expected = highWater > (uint64_t)used + n + kHeaderWords ? highWater - used : (uint64_t)n + 5;
    MMStackChunk *chunk = newChunk(expected - kHeaderWords);
    if (!chunk)
        return nullptr;
    chunk->previous = current;
    current->next = chunk;
    current = chunk;
    return placeBlock(n);
}

/* The chunk holding block when block is the most recent one (the last block
 * of the current chunk); null otherwise. */
inline MMStackChunk *MMStackContext::topChunkOf(const void *block) const
{
    if (!current || current->nextFree == 0)
        return nullptr;
    const uintptr_t start = (uintptr_t)wordsOf(current);
    const uintptr_t address = (uintptr_t)block;
    const uintptr_t end = start + (uintptr_t)current->nextFree * sizeof(uint32_t);
    if (address <= start || address > end || (address - start) % sizeof(uint32_t) != 0)
        return nullptr;
    const uint32_t size = static_cast<const uint32_t *>(block)[-1];
    if ((end - address) / sizeof(uint32_t) != size)
        return nullptr;
    return current;
}

/* Gives back the last block of chunk; a chunk other than the first that is left
 * empty is unlinked and freed. */
inline void MMStackContext::releaseBlock(MMStackChunk *chunk, uint32_t *block)
{
    const uint32_t size = block[-1] + 1;
    chunk->nextFree -= size;
    chunk->freeWords += size;
    used -= size;
    if (chunk == first || chunk->nextFree != 0)
        return;
    MMStackChunk *previous = chunk->previous;
    previous->next = chunk->next;
    if (chunk->next)
        chunk->next->previous = previous;
    if (current == chunk)
        current = previous;
    mmFree(chunk);
}

void *MMStackContext::Alloc(uint32_t n)
{
    if (n == 0 || n > MaxBlockWords || !current)
        return nullptr;
    if (used == 0 && highWater > current->freeWords && !settleFirstChunk())
        return nullptr;
    uint32_t *block = current->freeWords >= n + 1 ? placeBlock(n) : allocInNewChunk(n);
    if (!block)
        return nullptr;
    used += n + 1;
    if (used > highWater)
        highWater = used;
    return block;
}

int MMStackContext::DeAlloc(void *block)
{
    if (!block)
        return MM_OK;
    MMStackChunk *chunk = topChunkOf(block);
    if (!chunk)
        return MM_BAD_ARGUMENT;
    releaseBlock(chunk, static_cast<uint32_t *>(block));
    return MM_OK;
}

void *MMStackContext::ReAlloc(void *block, uint32_t n)
{
    if (!block)
        return Alloc(n);
    MMStackChunk *chunk = topChunkOf(block);
    if (!chunk || n > MaxBlockWords)
        return nullptr;
    uint32_t *words = static_cast<uint32_t *>(block);
    const uint32_t old = words[-1];
    if (n <= old || n - old <= chunk->freeWords) {
        words[-1] = n;
        chunk->nextFree = chunk->nextFree - old + n;
        chunk->freeWords = chunk->freeWords + old - n;
        used = used - old + n;
        if (used > highWater)
            highWater = used;
        return block;
    }
    /* The chunk cannot hold the larger block, so a fresh one cannot fit in
     * it either: the words move to a new chunk, then the old space is freed. */
    uint32_t *moved = allocInNewChunk(n);
    if (!moved)
        return nullptr;
    used += n + 1;
    if (used > highWater)
        highWater = used;
    memcpy(moved, words, (size_t)old * sizeof(uint32_t));
    releaseBlock(chunk, words);
    return moved;
}

} // namespace Graphics2D
} // namespace TIRN
