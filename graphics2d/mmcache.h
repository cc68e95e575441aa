/* MMCacheContext: a byte-budgeted cache with least-recently-used eviction,
 * keyed by fixed-length binary keys; the graphics context keeps its rendered
 * glyph bitmaps in one (MMGlyphCache, keyed by the 24-byte glyph key).
 *
 * The cache is a 16-ary trie over the key's four-bit digits: a key of
 * KeyNibbles digits is read as 32-bit words, each giving eight digits from its
 * least significant four bits upward; digits 0 to KeyNibbles - 2 select inner
 * nodes from the root and the last digit selects the entry. A lookup is
 * KeyNibbles pointer steps and never compares keys. The entries, leaves of the
 * trie, also form the recency list; used (the sum of the entries' sizes) never
 * exceeds the budget.
 *
 * A plain structure: Create before use, Destroy when done. */
#ifndef GRAPHICS2D_MMCACHE_H
#define GRAPHICS2D_MMCACHE_H

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMCacheNode;

/* The header shared by inner nodes and entries. */
struct MMCacheBaseNode {
    MMCacheNode *parent;
    uint16_t digit;      /* this node's digit in its parent */
    uint16_t childCount; /* 1 for an entry */
};

/* An inner node of the trie. */
struct MMCacheNode {
    MMCacheBaseNode base;
    MMCacheBaseNode *children[16];
};

/* An entry: this header, then size bytes of data in the same block. */
struct MMCacheEntry {
    MMCacheBaseNode base;
    void *data;
    MMCacheEntry *moreRecent;
    MMCacheEntry *lessRecent;
    uint32_t size;
};

template <int KeyNibbles>
struct MMCacheContext {
    static_assert(KeyNibbles >= 8 && KeyNibbles % 8 == 0, "keys are whole 32-bit words");

    uint32_t used;        /* bytes held by the entries */
    uint32_t budget;      /* the most bytes held at once */
    uint32_t largestItem; /* the largest entry size accepted */
    uint32_t startDigit;  /* the key digit at which lookups start (0) */
    MMCacheEntry *mostRecent;
    MMCacheEntry *leastRecent;
    MMCacheNode *root;
    MMCacheNode *startNode; /* where lookups start (the root) */

    /* An empty cache, on one not yet created or destroyed. Answers MM_OK, or
     * MM_NO_MEMORY when the root cannot be allocated (every Add then answers
     * null). */
    int Create(uint32_t budget, uint32_t largestItem);

    /* Removes every entry, least recent first, and frees the root. */
    void Destroy();

    /* The data of the entry for key (KeyNibbles / 2 bytes), or null. A hit
     * becomes the most recently used entry. */
    void *Get(const void *key);

    /* The data area of the entry for key, aligned for any type. An existing entry is answered
     * unchanged, its data neither copied over nor moved in the recency list.
     * Otherwise the least recently used entries are evicted until size more
     * bytes fit in the budget, and a new entry of size bytes is made most
     * recently used, filled from data when data is not null. Null when size
     * exceeds the largest item or the budget, or memory runs out. */
    void *Add(const void *data, const void *key, uint32_t size);

    /* Answers 1 and does nothing: lookups always start at the root. */
    int PreFetch(const void *key, int digits, int flag);

    /* Unlinks entry from the recency list, subtracts its size from used,
     * removes it from the trie and frees it. */
    void RemoveLeaf(MMCacheEntry *entry);

    /* Frees node when it has no children and walks up, freeing every ancestor
     * left empty; the root stays. */
    void RemoveNode(MMCacheNode *node);

private:
    MMCacheNode *findLastNode(const uint32_t *words, bool create);
    void makeMostRecent(MMCacheEntry *entry);
    void unlink(MMCacheEntry *entry);
};

/* The glyph cache of a graphics context: 24-byte keys (the style's glyph
 * key), at most 32768 bytes held, entries of up to 2048 bytes. */
const int MM_GLYPH_KEY_NIBBLES = 48;
const uint32_t MM_GLYPH_CACHE_BUDGET = 32768;
const uint32_t MM_GLYPH_CACHE_LARGEST_ITEM = 2048;
typedef MMCacheContext<MM_GLYPH_KEY_NIBBLES> MMGlyphCache;

} // namespace Graphics2D
} // namespace TIRN

#endif
