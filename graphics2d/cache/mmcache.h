/* MMCacheContext: a byte-budgeted cache with least-recently-used eviction,
 * keyed by fixed-length binary keys; the graphics context keeps its rendered
 * glyph bitmaps in one (MMGlyphCache, keyed by the 32-byte glyph key).
 *
 * The cache is a 16-ary trie over the key's four-bit digits: a key of
 * KeyNibbles digits is read as 32-bit words, each giving eight digits from its
 * least significant four bits upward; digits 0 to KeyNibbles - 2 select inner
 * nodes from the root and the last digit selects the entry. A walk of the
 * trie is up to KeyNibbles dependent pointer steps and never compares keys;
 * two shortcuts spare most of them (a lookaside table of recently found keys,
 * and the path of the last walk, see below), without changing what any call
 * answers. The entries, leaves of the trie, also form the recency list; used
 * (the sum of the entries' sizes) never exceeds the budget.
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
    uint32_t hint; /* the entry's slot in the lookaside table */
};

/* One slot of a cache's lookaside table: a key and its entry. */
template <int KeyNibbles>
struct MMCacheHint {
    uint32_t key[KeyNibbles / 8];
    MMCacheEntry *entry; /* null for an empty slot */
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

    /* The inner nodes on the path of the last walk's key (pathKey):
     * pathNodes[i] is reached by its digits startDigit to i - 1, for i from
     * startDigit up to pathEnd. A walk resumes there as far as its key agrees
     * with pathKey (text looks up glyphs of one style in a row, whose keys
     * differ only in their last digits). Freeing nodes of the path cuts it
     * short above them. */
    uint32_t pathKey[KeyNibbles / 8];
    MMCacheNode *pathNodes[KeyNibbles];
    uint32_t pathEnd;

    /* A lookaside table in front of the trie: each key hashes to one slot,
     * which remembers the entry last found or added under a key of that
     * slot. A Get whose key is in its slot takes the entry from there with
     * one comparison of keys; any other walks the trie and takes the slot.
     * An entry leaves its slot when it is removed. 512 slots: about one per
     * entry that the glyph cache's 32768 bytes hold in small glyphs (a
     * bitmap of 64 bytes is a glyph of a few pixels). */
    static constexpr uint32_t HintBits = 9;
    MMCacheHint<KeyNibbles> hints[1u << HintBits];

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
    /* The same, with an entry of size bytes charged as charge bytes against
     * the largest item and the budget: a glyph bitmap is charged by its
     * stored record (mmGlyphRecordBytes), whatever the host's struct size. */
    void *Add(const void *data, const void *key, uint32_t size, uint32_t charge);

    /* Answers 1 and does nothing: lookups always start at the root. */
    int PreFetch(const void *key, int digits, int flag);

    /* Unlinks entry from the recency list, subtracts its size from used,
     * removes it from the trie and frees it. */
    void RemoveLeaf(MMCacheEntry *entry);

    /* Frees node when it has no children and walks up, freeing every ancestor
     * left empty; the root stays. */
    void RemoveNode(MMCacheNode *node);

private:
    static uint32_t hintOf(const uint32_t *words);
    void forgetPath();
    uint32_t resumeDigit(const uint32_t *words) const;
    MMCacheNode *findLastNode(const uint32_t *words, bool create);
    void makeMostRecent(MMCacheEntry *entry);
    void unlink(MMCacheEntry *entry);
};

/* The glyph cache of a graphics context: 32-byte keys (the style's glyph
 * key), at most 32768 bytes held, entries of up to 2048 bytes. */
const int MM_GLYPH_KEY_NIBBLES = 64;
const uint32_t MM_GLYPH_CACHE_BUDGET = 32768;
const uint32_t MM_GLYPH_CACHE_LARGEST_ITEM = 2048;
typedef MMCacheContext<MM_GLYPH_KEY_NIBBLES> MMGlyphCache;

/* A glyph bitmap record is charged to the cache by its stored size: a
 * 28-byte header (advances, origin, row width W in words, height H, row
 * pointer, each one 32-bit word as the record is laid out for the cache,
 * whatever the host's pointer size) and H rows of W words. A bitmap of 505
 * words so just fits MM_GLYPH_CACHE_LARGEST_ITEM. */
const uint32_t MM_GLYPH_RECORD_HEADER_BYTES = 28;

inline uint64_t mmGlyphRecordBytes(uint32_t wordsPerRow, uint32_t rows)
{
    return (uint64_t)wordsPerRow * rows * 4 + MM_GLYPH_RECORD_HEADER_BYTES;
}

} // namespace Graphics2D
} // namespace TIRN

#endif
