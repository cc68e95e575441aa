/* MMBucketContext: a pool of equal-sized slots with a free bitmap.
 *
 * The scan converter keeps its edge records in one, so that building an edge
 * list costs no malloc per edge. One block holds the bitmap (one bit per slot,
 * 1 = free, 32 slots per word) followed by the slots; each slot is an index
 * word (its number) followed by the item's words, which lets DeAlloc find the
 * slot of an item in constant time. Alloc hands out the free slot with the
 * lowest number. */
#ifndef GRAPHICS2D_MMBUCKET_H
#define GRAPHICS2D_MMBUCKET_H

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMBucketContext {
    /* The most words a pool's block may take; Resize refuses more. */
    static constexpr uint32_t MaxBlockWords = 1u << 26;

    uint32_t itemWords;   /* item size in 32-bit words */
    uint32_t slotCount;
    uint32_t *slots;      /* the slot area, inside block after the bitmap */
    uint32_t *block;      /* the bitmap and the slots (owned) */
    uint32_t searchStart; /* the bitmap word where a search begins */

    /* A pool of items of itemWords words, with no slots until Resize. */
    explicit MMBucketContext(uint32_t itemWords);
    ~MMBucketContext();
    MMBucketContext(const MMBucketContext &) = delete;
    MMBucketContext &operator=(const MMBucketContext &) = delete;

    /* Replaces the block by one of n free slots; every slot handed out before
     * is gone. Answers MM_OK, or MM_NO_MEMORY when the allocation fails or
     * would exceed MaxBlockWords (the pool then has no slots). */
    int Resize(uint32_t n);

    /* The free slot with the lowest number, or null when none is free. */
    void *Alloc();

    /* Marks the slot of item free. Answers MM_OK, or MM_BAD_ARGUMENT (nothing
     * changes) when item is not an allocated item of this pool. */
    int DeAlloc(void *item);

private:
    uint32_t bitmapWords() const;
    uint32_t *slot(uint32_t index) const;
    bool findFreeWord(uint32_t from, uint32_t to, uint32_t *word) const;
    void releaseBlock();
};

} // namespace Graphics2D
} // namespace TIRN

#endif
