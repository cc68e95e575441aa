/* MMCacheContext. Add evicts before it builds the new key's path: eviction
 * frees the inner nodes that its entries leave empty, and one of them may lie
 * on that path, so a path built first could be freed under the new entry.
 * A path built for an entry that then cannot be allocated is pruned again,
 * so that every inner node but the root always leads to an entry. */
#include "graphics2d/cache/mmcache.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/status/mmstatus.h"

#include <stddef.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const int kDigitsPerWord = 8;

/* An entry's data follows its header in the same block, so the header size
 * keeps malloc's alignment for the data (glyph records hold a pointer). */
static_assert(sizeof(MMCacheEntry) % alignof(max_align_t) == 0, "entry data must stay aligned");

inline unsigned digitAt(const uint32_t *words, int index)
{
    return (words[index / kDigitsPerWord] >> (4 * (index % kDigitsPerWord))) & 0xF;
}

inline MMCacheNode *asNode(MMCacheBaseNode *base)
{
    return reinterpret_cast<MMCacheNode *>(base);
}

inline MMCacheEntry *asEntry(MMCacheBaseNode *base)
{
    return reinterpret_cast<MMCacheEntry *>(base);
}

MMCacheNode *newNode(MMCacheNode *parent, unsigned digit)
{
    MMCacheNode *node = static_cast<MMCacheNode *>(mmAlloc(sizeof(MMCacheNode)));
    if (!node)
        return nullptr;
    memset(node, 0, sizeof(MMCacheNode));
    node->base.parent = parent;
    node->base.digit = (uint16_t)digit;
    return node;
}

/* Hooks child under parent at its digit. */
void attach(MMCacheNode *parent, MMCacheBaseNode *child)
{
    parent->children[child->digit] = child;
    ++parent->base.childCount;
}

/* Takes child out of its parent. */
void detach(MMCacheBaseNode *child)
{
    MMCacheNode *parent = child->parent;
    parent->children[child->digit] = nullptr;
    --parent->base.childCount;
}

} // namespace

template <int KeyNibbles>
int MMCacheContext<KeyNibbles>::Create(uint32_t byteBudget, uint32_t largest)
{
    used = 0;
    budget = byteBudget;
    largestItem = largest;
    startDigit = 0;
    mostRecent = nullptr;
    leastRecent = nullptr;
    root = newNode(nullptr, 0);
    startNode = root;
    forgetPath();
    memset(hints, 0, sizeof(hints));
    return root ? MM_OK : MM_NO_MEMORY;
}

/* The slot of a key: the words folded by multiplication, top bits kept. */
template <int KeyNibbles>
uint32_t MMCacheContext<KeyNibbles>::hintOf(const uint32_t *words)
{
    uint32_t hash = 0;
    for (int w = 0; w < KeyNibbles / kDigitsPerWord; ++w)
        hash = (hash ^ words[w]) * 0x9E3779B1u;
    return hash >> (32 - HintBits);
}

template <int KeyNibbles>
void MMCacheContext<KeyNibbles>::forgetPath()
{
    memset(pathKey, 0, sizeof(pathKey));
    pathNodes[startDigit] = startNode;
    pathEnd = startDigit;
}

/* The digit from which a lookup of words must walk: the first where its key
 * differs from pathKey, or the end of the path known. */
template <int KeyNibbles>
uint32_t MMCacheContext<KeyNibbles>::resumeDigit(const uint32_t *words) const
{
    uint32_t digit = KeyNibbles;
    for (int w = 0; w < KeyNibbles / kDigitsPerWord; ++w) {
        const uint32_t difference = words[w] ^ pathKey[w];
        if (difference) {
            digit = (uint32_t)(w * kDigitsPerWord + __builtin_ctz(difference) / 4);
            break;
        }
    }
    if (digit > pathEnd)
        digit = pathEnd;
    return digit < startDigit ? startDigit : digit;
}

template <int KeyNibbles>
void MMCacheContext<KeyNibbles>::Destroy()
{
    while (leastRecent)
        RemoveLeaf(leastRecent);
    mmFree(root);
    root = nullptr;
    startNode = nullptr;
    forgetPath();
}

/* The inner node above the key's entry. Missing nodes answer null, or are
 * created when create is set; a failed creation prunes what it made and
 * answers null. */
template <int KeyNibbles>
MMCacheNode *MMCacheContext<KeyNibbles>::findLastNode(const uint32_t *words, bool create)
{
    if (!startNode)
        return nullptr;
    uint32_t index = resumeDigit(words);
    MMCacheNode *node = pathNodes[index];
    memcpy(pathKey, words, sizeof(pathKey));
    for (; index < (uint32_t)KeyNibbles - 1; ++index) {
        pathNodes[index] = node;
        const unsigned digit = digitAt(words, (int)index);
        MMCacheBaseNode *child = node->children[digit];
        if (!child) {
            pathEnd = index;
            if (!create)
                return nullptr;
            MMCacheNode *made = newNode(node, digit);
            if (!made) {
                RemoveNode(node);
                return nullptr;
            }
            attach(node, &made->base);
            child = &made->base;
        }
        node = asNode(child);
    }
    pathNodes[index] = node;
    pathEnd = index;
    return node;
}

template <int KeyNibbles>
void MMCacheContext<KeyNibbles>::unlink(MMCacheEntry *entry)
{
    if (entry->moreRecent)
        entry->moreRecent->lessRecent = entry->lessRecent;
    else
        mostRecent = entry->lessRecent;
    if (entry->lessRecent)
        entry->lessRecent->moreRecent = entry->moreRecent;
    else
        leastRecent = entry->moreRecent;
    entry->moreRecent = nullptr;
    entry->lessRecent = nullptr;
}

template <int KeyNibbles>
void MMCacheContext<KeyNibbles>::makeMostRecent(MMCacheEntry *entry)
{
    entry->moreRecent = nullptr;
    entry->lessRecent = mostRecent;
    if (mostRecent)
        mostRecent->moreRecent = entry;
    else
        leastRecent = entry;
    mostRecent = entry;
}

template <int KeyNibbles>
void *MMCacheContext<KeyNibbles>::Get(const void *key)
{
    uint32_t words[KeyNibbles / kDigitsPerWord];
    memcpy(words, key, sizeof(words));
    MMCacheHint<KeyNibbles> &hint = hints[hintOf(words)];
    MMCacheEntry *entry = hint.entry;
    if (!entry || memcmp(hint.key, words, sizeof(words)) != 0) {
        MMCacheNode *node = findLastNode(words, false);
        if (!node)
            return nullptr;
        MMCacheBaseNode *leaf = node->children[digitAt(words, KeyNibbles - 1)];
        if (!leaf)
            return nullptr;
        entry = asEntry(leaf);
        memcpy(hint.key, words, sizeof(words));
        hint.entry = entry;
    }
    if (entry != mostRecent) {
        unlink(entry);
        makeMostRecent(entry);
    }
    return entry->data;
}

template <int KeyNibbles>
void *MMCacheContext<KeyNibbles>::Add(const void *data, const void *key, uint32_t size)
{
    return Add(data, key, size, size);
}

template <int KeyNibbles>
void *MMCacheContext<KeyNibbles>::Add(const void *data, const void *key, uint32_t size, uint32_t charge)
{
    if (charge > largestItem || charge > budget || !root)
        return nullptr;
    uint32_t words[KeyNibbles / kDigitsPerWord];
    memcpy(words, key, sizeof(words));
    const unsigned lastDigit = digitAt(words, KeyNibbles - 1);
    MMCacheNode *existing = findLastNode(words, false);
    if (existing && existing->children[lastDigit])
        return asEntry(existing->children[lastDigit])->data;

    while (leastRecent && (uint64_t)used + charge > budget)
        RemoveLeaf(leastRecent);

    MMCacheNode *node = findLastNode(words, true);
    if (!node)
        return nullptr;
    MMCacheEntry *entry = static_cast<MMCacheEntry *>(mmAlloc(sizeof(MMCacheEntry) + size));
    if (!entry) {
        RemoveNode(node);
        return nullptr;
    }
    entry->base.parent = node;
    entry->base.digit = (uint16_t)lastDigit;
    entry->base.childCount = 1;
    entry->data = entry + 1;
    entry->size = charge;
    entry->hint = hintOf(words);
    memcpy(hints[entry->hint].key, words, sizeof(words));
    hints[entry->hint].entry = entry;
    attach(node, &entry->base);
    makeMostRecent(entry);
    used += charge;
    if (data)
        memcpy(entry->data, data, size);
    return entry->data;
}

template <int KeyNibbles>
int MMCacheContext<KeyNibbles>::PreFetch(const void *, int, int)
{
    return 1;
}

template <int KeyNibbles>
void MMCacheContext<KeyNibbles>::RemoveLeaf(MMCacheEntry *entry)
{
    if (hints[entry->hint].entry == entry)
        hints[entry->hint].entry = nullptr;
    unlink(entry);
    used -= entry->size;
    MMCacheNode *parent = entry->base.parent;
    detach(&entry->base);
    mmFree(entry);
    RemoveNode(parent);
}

template <int KeyNibbles>
void MMCacheContext<KeyNibbles>::RemoveNode(MMCacheNode *node)
{
    uintptr_t highestFreed = 0;
    while (node && node != root && node->base.childCount == 0) {
        MMCacheNode *parent = node->base.parent;
        detach(&node->base);
        highestFreed = (uintptr_t)node;
        mmFree(node);
        node = parent;
    }
    /* The freed nodes form a chain; when any of them lay on the last
     * lookup's path, the highest did, and the path now ends at its parent. */
    for (uint32_t i = startDigit + 1; highestFreed && i <= pathEnd; ++i) {
        if ((uintptr_t)pathNodes[i] == highestFreed) {
            pathEnd = i - 1;
            break;
        }
    }
}

template struct MMCacheContext<MM_GLYPH_KEY_NIBBLES>;

} // namespace Graphics2D
} // namespace TIRN
