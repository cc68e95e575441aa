/* MMStackContext: a last-in-first-out allocator of 32-bit words in linked
 * chunks, the scratch memory of drawing.
 *
 * One sits at the start of every graphics context and serves the per-call
 * buffers of drawing (flattened curves, transformed points, stroke outlines,
 * edge lists); the engine and the widgets borrow it too. Blocks are released
 * in the reverse order of their allocation. The point of it is that drawing
 * stops calling malloc: the stack records its high-water mark, and the first
 * allocation made on an empty stack whose first chunk is smaller than that
 * mark replaces the first chunk by one of the high-water size, so that after
 * the first frames every buffer is carved from that one chunk.
 *
 * Each block is preceded by one word holding its length, and counts as its
 * length plus one in used and highWater. Blocks are aligned to 4 bytes only:
 * store 32-bit values (16.16 numbers, points, colours) in them. */
#ifndef GRAPHICS2D_MMSTACK_H
#define GRAPHICS2D_MMSTACK_H

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* One malloc'd chunk: this header, then capacity words holding the blocks,
 * each after its size word. */
struct MMStackChunk {
    MMStackChunk *previous;
    MMStackChunk *next;
    uint32_t capacity;  /* words after the header */
    uint32_t freeWords; /* words still free at the end */
    uint32_t nextFree;  /* index of the next free word; 0 when empty */
};

struct MMStackContext {
    /* The largest block the stack hands out; larger requests answer null
     * like an exhausted memory. */
    static constexpr uint32_t MaxBlockWords = 1u << 24;

    uint32_t used;      /* words in use across all chunks, size words included */
    uint32_t highWater; /* the largest value used has reached */
    MMStackChunk *first;
    MMStackChunk *current; /* the chunk holding the top of the stack */

    /* An empty stack whose first chunk holds one block of n words, on a stack
     * not yet created or destroyed. Answers MM_OK, or MM_NO_MEMORY (the stack
     * then has no chunk and every Alloc answers null). The graphics context
     * uses n = 2000. */
    int Create(uint32_t n);

    /* Frees every chunk; blocks still held are gone. Create may follow. */
    void Destroy();

    /* A block of n words, or null when n is 0, above MaxBlockWords, or memory
     * runs out (the stack is then unchanged). */
    void *Alloc(uint32_t n);

    /* Releases the most recent block; null is ignored. Answers MM_OK, or
     * MM_BAD_ARGUMENT (nothing changes) when block is not the most recent one. */
    int DeAlloc(void *block);

    /* Resizes the most recent block to n words, in place when its chunk has
     * room, otherwise by moving its words to a new block. Answers the block's
     * address, or null (the old block stays as it was) when the new block
     * cannot be had or block is not the most recent one. A null block
     * allocates. */
    void *ReAlloc(void *block, uint32_t n);

private:
    bool settleFirstChunk();
    uint32_t *placeBlock(uint32_t n);
    uint32_t *allocInNewChunk(uint32_t n);
    void releaseBlock(MMStackChunk *chunk, uint32_t *block);
    MMStackChunk *topChunkOf(const void *block) const;
};

} // namespace Graphics2D
} // namespace TIRN

#endif
