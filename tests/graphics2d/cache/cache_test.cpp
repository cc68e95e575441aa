// The glyph cache: the trie over key digits, least-recently-used eviction
// within the byte budget, entries refused for size, an eviction that empties
// the new key's own path, and failed allocations that leave nothing behind.
#include "graphics2d/cache/mmcache.h"
#include "graphics2d/status/mmstatus.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string.h>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::TestAllocator;

namespace {

struct Key {
    uint32_t words[MM_GLYPH_KEY_NIBBLES / 8];
    bool operator<(const Key &other) const { return memcmp(words, other.words, sizeof(words)) < 0; }
    bool operator==(const Key &other) const { return memcmp(words, other.words, sizeof(words)) == 0; }
};

const int kLastWord = MM_GLYPH_KEY_NIBBLES / 8 - 1;
const int kInnerNodesOfAPath = MM_GLYPH_KEY_NIBBLES; // the root and one per digit but the last

// A key of the first words given, the last word as given, zeros between.
Key keyWith(std::initializer_list<uint32_t> first, uint32_t last)
{
    Key key{};
    std::copy(first.begin(), first.end(), key.words);
    key.words[kLastWord] = last;
    return key;
}

Key keyOf(uint32_t n)
{
    return Key { { n, n * 2654435761u, 3, 4, 5, n ^ 0x5A5A5A5Au } };
}

std::vector<uint8_t> bytes(size_t size, uint8_t seed)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = (uint8_t)(seed + i * 31);
    return data;
}

bool holds(const void *data, size_t size, uint8_t seed)
{
    return data && bytes(size, seed) == std::vector<uint8_t>((const uint8_t *)data, (const uint8_t *)data + size);
}

// Inner nodes below (and including) node.
int nodesUnder(const MMCacheNode *node, int depth)
{
    if (depth == MM_GLYPH_KEY_NIBBLES - 1)
        return 1;
    int count = 1;
    for (MMCacheBaseNode *child : node->children) {
        if (child)
            count += nodesUnder(reinterpret_cast<const MMCacheNode *>(child), depth + 1);
    }
    return count;
}

void *lookup(MMGlyphCache &cache, const Key &key)
{
    return cache.Get(&key);
}

class GlyphCache : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(mCache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM), MM_OK); }
    void TearDown() override { mCache.Destroy(); }

    void *add(const Key &key, uint32_t size, uint8_t seed)
    {
        const std::vector<uint8_t> data = bytes(size, seed);
        return mCache.Add(data.data(), &key, size);
    }

    MMGlyphCache mCache;
};

} // namespace

TEST_F(GlyphCache, KeyDigitsRunFromTheLowNibbleOfTheFirstWord)
{
    const Key key = keyWith({ 0x87654321 }, 0xA0000000);
    ASSERT_NE(add(key, 16, 1), nullptr);
    const MMCacheBaseNode *first = mCache.root->children[0x1];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mCache.root->base.childCount, 1);
    const MMCacheBaseNode *second = reinterpret_cast<const MMCacheNode *>(first)->children[0x2];
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->digit, 0x2);
    EXPECT_EQ(mCache.mostRecent->base.digit, 0xA); // the last digit: the top nibble of the last word
    EXPECT_EQ(mCache.mostRecent->base.childCount, 1);
    EXPECT_EQ(mCache.mostRecent->size, 16u);

    // A key differing only in the last digit shares every inner node.
    Key sibling = key;
    sibling.words[kLastWord] = 0xB0000000;
    ASSERT_NE(add(sibling, 16, 2), nullptr);
    EXPECT_EQ(nodesUnder(mCache.root, 0), kInnerNodesOfAPath); // the root and one node per further digit
    EXPECT_EQ(mCache.mostRecent->base.parent, mCache.leastRecent->base.parent);
}

TEST_F(GlyphCache, RefusesAnEntryOverTheLargestItem)
{
    EXPECT_EQ(add(keyOf(1), MM_GLYPH_CACHE_LARGEST_ITEM + 1, 1), nullptr);
    EXPECT_EQ(mCache.used, 0u);
    EXPECT_EQ(mCache.root->base.childCount, 0);
    EXPECT_EQ(mCache.mostRecent, nullptr);
    EXPECT_NE(add(keyOf(1), MM_GLYPH_CACHE_LARGEST_ITEM, 1), nullptr);
    EXPECT_EQ(mCache.used, MM_GLYPH_CACHE_LARGEST_ITEM);
}

// Glyph bitmaps are charged their stored record: a bitmap of 505 words is
// cached, one of 506 (or a 22 x 22 glyph, rows of 25 words) is drawn from its
// outline every time.
TEST_F(GlyphCache, GlyphRecordsOfUpTo505WordsAreCached)
{
    const struct {
        uint32_t wordsPerRow, rows;
        bool cached;
    } cases[] = { { 5, 101, true }, { 505, 1, true }, { 23, 22, false }, { 25, 22, false }, { 0, 0, true } };
    uint32_t key = 1;
    for (const auto &c : cases) {
        const uint64_t bytes = mmGlyphRecordBytes(c.wordsPerRow, c.rows);
        EXPECT_EQ(add(keyOf(key++), (uint32_t)bytes, 1) != nullptr, c.cached) << c.wordsPerRow << " x " << c.rows;
    }
    EXPECT_EQ(mmGlyphRecordBytes(5, 101), MM_GLYPH_CACHE_LARGEST_ITEM);
    EXPECT_EQ(mmGlyphRecordBytes(0, 0), 28u); // an empty glyph
}

// A glyph bitmap's struct is larger than its stored record on a 64-bit host;
// it is charged the record, so a 505-word bitmap still fits, and the budget
// counts what was charged.
TEST_F(GlyphCache, EntriesAreChargedTheirRecordNotTheirAllocation)
{
    const uint32_t allocated = 505 * 4 + 32;
    const uint32_t charged = (uint32_t)mmGlyphRecordBytes(505, 1);
    const Key key = keyOf(7);
    void *data = mCache.Add(nullptr, &key, allocated, charged);
    ASSERT_NE(data, nullptr);
    memset(data, 0xAB, allocated); // the whole allocation is usable
    EXPECT_EQ(mCache.used, charged);
    const Key tooLarge = keyOf(8);
    EXPECT_EQ(mCache.Add(nullptr, &tooLarge, 506 * 4 + 32, (uint32_t)mmGlyphRecordBytes(506, 1)), nullptr);
    EXPECT_EQ(mCache.used, charged);
}

TEST_F(GlyphCache, EvictsTheLeastRecentlyUsedAndKeepsWhatWasRead)
{
    const uint32_t size = MM_GLYPH_CACHE_LARGEST_ITEM;
    for (uint32_t n = 0; n < 16; ++n)
        ASSERT_NE(add(keyOf(n), size, (uint8_t)n), nullptr);
    EXPECT_EQ(mCache.used, MM_GLYPH_CACHE_BUDGET);
    ASSERT_TRUE(holds(lookup(mCache, keyOf(0)), size, 0));

    ASSERT_NE(add(keyOf(16), size, 16), nullptr);
    EXPECT_EQ(mCache.used, MM_GLYPH_CACHE_BUDGET);
    EXPECT_EQ(lookup(mCache, keyOf(1)), nullptr);
    for (uint32_t n : { 0u, 2u, 3u, 15u, 16u })
        EXPECT_TRUE(holds(lookup(mCache, keyOf(n)), size, (uint8_t)n)) << n;

    // A bigger entry evicts as many as it needs, least recent first.
    ASSERT_NE(add(keyOf(17), 1, 17), nullptr);
    EXPECT_EQ(lookup(mCache, keyOf(4)), nullptr); // 4 was the least recent
    EXPECT_EQ(mCache.used, 15 * size + 1);
}

TEST_F(GlyphCache, AddingAnExistingKeyKeepsTheOldData)
{
    void *first = add(keyOf(7), 28, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(add(keyOf(7), 28, 2), first);
    EXPECT_EQ(add(keyOf(7), 500, 2), first);
    EXPECT_TRUE(holds(first, 28, 1));
    EXPECT_EQ(mCache.used, 28u);
}

TEST_F(GlyphCache, AddWithoutDataLeavesTheAreaToTheCaller)
{
    const Key key = keyOf(9);
    void *area = mCache.Add(nullptr, &key, 28);
    ASSERT_NE(area, nullptr);
    memset(area, 0x42, 28);
    EXPECT_EQ(mCache.Get(&key), area);
    EXPECT_EQ(mCache.PreFetch(&key, 48, 0), 1);
}

// The new key's last inner node holds only the entry that eviction removes:
// eviction frees that node and its empty ancestors, so the path must be built
// after it.
TEST(Cache, EvictionThatEmptiesTheNewKeysPath)
{
    TestAllocator allocator;
    MMGlyphCache cache;
    ASSERT_EQ(cache.Create(100, 100), MM_OK);
    const Key a = keyWith({ 1, 2, 3, 4, 5 }, 0x10000006);
    const Key sameNode = keyWith({ 1, 2, 3, 4, 5 }, 0x20000006);
    const Key sharedPrefix = keyWith({ 1, 2, 3, 0xF4, 5 }, 6);
    const std::vector<uint8_t> data = bytes(60, 9);

    ASSERT_NE(cache.Add(data.data(), &a, 60), nullptr);
    void *b = cache.Add(data.data(), &sameNode, 60);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cache.Get(&a), nullptr);
    EXPECT_EQ(cache.Get(&sameNode), b);
    EXPECT_TRUE(holds(b, 60, 9));
    EXPECT_EQ(cache.used, 60u);
    EXPECT_EQ(allocator.liveBlocks(), kInnerNodesOfAPath + 1u); // root, the path, the entry

    void *c = cache.Add(data.data(), &sharedPrefix, 60);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(cache.Get(&sameNode), nullptr);
    EXPECT_EQ(cache.Get(&sharedPrefix), c);
    EXPECT_EQ(allocator.liveBlocks(), kInnerNodesOfAPath + 1u);
    cache.Destroy();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
}

TEST(Cache, RefusesAnEntryOverTheBudget)
{
    MMGlyphCache cache;
    ASSERT_EQ(cache.Create(100, 2048), MM_OK);
    const Key kept = keyOf(1);
    const Key big = keyOf(2);
    ASSERT_NE(cache.Add(nullptr, &kept, 50), nullptr);
    EXPECT_EQ(cache.Add(nullptr, &big, 101), nullptr);
    EXPECT_NE(cache.Get(&kept), nullptr); // nothing was evicted for it
    EXPECT_EQ(cache.used, 50u);
    cache.Destroy();
}

TEST(Cache, FailedAllocationsLeaveNoEmptyPath)
{
    TestAllocator allocator;
    MMGlyphCache cache;
    ASSERT_EQ(cache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM), MM_OK);
    const Key held = keyOf(1);
    ASSERT_NE(cache.Add(nullptr, &held, 28), nullptr);
    const size_t blocks = allocator.liveBlocks();

    const Key fresh = keyOf(2); // differs from the first digit on
    // Every inner node of the new path succeeds, then the entry fails.
    for (int successes : { 0, 5, MM_GLYPH_KEY_NIBBLES - 2, MM_GLYPH_KEY_NIBBLES - 1 }) {
        allocator.failAfter(successes);
        EXPECT_EQ(cache.Add(nullptr, &fresh, 28), nullptr) << successes;
        EXPECT_EQ(allocator.liveBlocks(), blocks) << successes;
        EXPECT_EQ(cache.used, 28u);
    }
    allocator.allowAll();
    EXPECT_NE(cache.Add(nullptr, &fresh, 28), nullptr);
    EXPECT_NE(cache.Get(&held), nullptr);
    cache.Destroy();
    EXPECT_EQ(allocator.liveBlocks(), 0u);

    allocator.failAfter(0);
    EXPECT_EQ(cache.Create(100, 100), MM_NO_MEMORY);
    EXPECT_EQ(cache.Add(nullptr, &held, 10), nullptr);
    EXPECT_EQ(cache.Get(&held), nullptr);
    cache.Destroy();
}

TEST(Cache, DestroyFreesEveryNodeAndCreateStartsEmpty)
{
    TestAllocator allocator;
    MMGlyphCache cache;
    ASSERT_EQ(cache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM), MM_OK);
    for (uint32_t n = 0; n < 100; ++n) {
        const Key key = keyOf(n);
        ASSERT_NE(cache.Add(nullptr, &key, 100), nullptr);
    }
    cache.Destroy();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
    ASSERT_EQ(cache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM), MM_OK);
    EXPECT_EQ(cache.used, 0u);
    EXPECT_EQ(lookup(cache, keyOf(5)), nullptr);
    EXPECT_EQ(cache.mostRecent, nullptr);
    cache.Destroy();
}

// The cache against a plain model (a map and a recency list): the same hits,
// the same evictions, and used within the budget at every step.
TEST(Cache, BehavesAsAnLruModelUnderRandomUse)
{
    struct Entry {
        uint32_t size;
        uint8_t seed;
    };
    std::mt19937 rng(701);
    // Keys that share long prefixes, so paths are shared and pruned often.
    std::vector<Key> keys;
    for (uint32_t n = 0; n < 120; ++n)
        keys.push_back(Key { { n % 3, 7, n % 5, 9, n / 7, n } });

    MMGlyphCache cache;
    ASSERT_EQ(cache.Create(8192, 2048), MM_OK);
    const std::unique_ptr<MMGlyphCache, void (*)(MMGlyphCache *)> destroy(&cache, [](MMGlyphCache *c) { c->Destroy(); });
    std::map<Key, Entry> model;
    std::list<Key> recency; // most recent first
    uint32_t modelUsed = 0;
    auto touch = [&](const Key &key) {
        recency.remove(key);
        recency.push_front(key);
    };

    for (int step = 0; step < 8000; ++step) {
        const Key &key = keys[rng() % keys.size()];
        if (rng() % 3 == 0) {
            const uint32_t size = rng() % 2200;
            const uint8_t seed = (uint8_t)step;
            void *got = cache.Add(bytes(size, seed).data(), &key, size);
            const auto found = model.find(key);
            if (size > 2048) {
                ASSERT_EQ(got, nullptr); // refused before the key is even looked up
            } else if (found != model.end()) {
                ASSERT_TRUE(holds(got, found->second.size, found->second.seed));
            } else {
                while (modelUsed + size > 8192) {
                    modelUsed -= model[recency.back()].size;
                    model.erase(recency.back());
                    recency.pop_back();
                }
                ASSERT_TRUE(holds(got, size, seed));
                model[key] = Entry { size, seed };
                recency.push_front(key);
                modelUsed += size;
            }
        } else {
            void *got = cache.Get(&key);
            const auto found = model.find(key);
            if (found == model.end()) {
                ASSERT_EQ(got, nullptr) << step;
            } else {
                ASSERT_TRUE(holds(got, found->second.size, found->second.seed)) << step;
                touch(key);
            }
        }
        ASSERT_EQ(cache.used, modelUsed);
        ASSERT_LE(cache.used, cache.budget);
    }
}
