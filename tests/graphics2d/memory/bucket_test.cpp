// MMBucketContext: the free bitmap, lowest-slot-first allocation, and releases
// of items that are not the pool's.
#include "graphics2d/memory/mmbucket.h"
#include "graphics2d/status/mmstatus.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::TestAllocator;

namespace {

// The slot number a pool keeps in the word before each item.
uint32_t slotOf(void *item)
{
    return static_cast<uint32_t *>(item)[-1];
}

} // namespace

TEST(BucketPool, HandsOutEverySlotThenNull)
{
    MMBucketContext pool(3);
    ASSERT_EQ(pool.Resize(40), MM_OK);
    EXPECT_EQ(pool.block[0], 0xFFFFFFFFu);
    EXPECT_EQ(pool.block[1], 0xFFu); // bits past the last slot stay clear
    std::vector<void *> items;
    for (uint32_t expected = 0; expected < 40; ++expected) {
        void *item = pool.Alloc();
        ASSERT_NE(item, nullptr) << expected;
        EXPECT_EQ(slotOf(item), expected);
        EXPECT_EQ(item, pool.slots + expected * 4 + 1);
        items.push_back(item);
    }
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.block[0], 0u);
    EXPECT_EQ(pool.block[1], 0u);

    // Writing every word of every item leaves the index words alone.
    for (void *item : items) {
        for (int w = 0; w < 3; ++w)
            static_cast<uint32_t *>(item)[w] = 0xDEADBEEF;
    }
    for (uint32_t index = 0; index < 40; ++index)
        EXPECT_EQ(slotOf(items[index]), index);
}

TEST(BucketPool, ReusesTheLowestFreeSlot)
{
    MMBucketContext pool(1);
    ASSERT_EQ(pool.Resize(70), MM_OK);
    std::vector<void *> items;
    for (int i = 0; i < 70; ++i)
        items.push_back(pool.Alloc());
    EXPECT_EQ(pool.DeAlloc(items[65]), MM_OK);
    EXPECT_EQ(pool.DeAlloc(items[33]), MM_OK);
    EXPECT_EQ(pool.DeAlloc(items[5]), MM_OK);
    EXPECT_EQ(pool.Alloc(), items[5]);
    EXPECT_EQ(pool.Alloc(), items[33]);
    EXPECT_EQ(pool.Alloc(), items[65]);
    EXPECT_EQ(pool.Alloc(), nullptr);
}

TEST(BucketPool, RefusesItemsThatAreNotItsOwn)
{
    MMBucketContext pool(2);
    ASSERT_EQ(pool.Resize(10), MM_OK);
    void *item = pool.Alloc();
    uint32_t foreign[3] = {};
    EXPECT_EQ(pool.DeAlloc(foreign + 1), MM_BAD_ARGUMENT);
    EXPECT_EQ(pool.DeAlloc(static_cast<uint32_t *>(item) + 1), MM_BAD_ARGUMENT); // inside an item
    EXPECT_EQ(pool.DeAlloc(pool.slots), MM_BAD_ARGUMENT);                        // an index word
    EXPECT_EQ(pool.DeAlloc(pool.slots + 3 * 10 + 1), MM_BAD_ARGUMENT);           // past the last slot
    EXPECT_EQ(pool.DeAlloc(pool.slots + 3 * 4 + 1), MM_BAD_ARGUMENT);            // a free slot
    EXPECT_EQ(pool.DeAlloc(nullptr), MM_BAD_ARGUMENT);
    EXPECT_EQ(pool.DeAlloc(item), MM_OK);
    EXPECT_EQ(pool.DeAlloc(item), MM_BAD_ARGUMENT); // twice
    EXPECT_EQ(pool.block[0], 0x3FFu);

    // An item whose index word was overwritten is not trusted.
    item = pool.Alloc();
    static_cast<uint32_t *>(item)[-1] = 7;
    EXPECT_EQ(pool.DeAlloc(item), MM_BAD_ARGUMENT);

    MMBucketContext empty(2);
    EXPECT_EQ(empty.Alloc(), nullptr);
    EXPECT_EQ(empty.DeAlloc(foreign + 1), MM_BAD_ARGUMENT);
}

TEST(BucketPool, ResizeStartsAfreshOrFailsEmpty)
{
    TestAllocator allocator;
    {
        MMBucketContext pool(4);
        ASSERT_EQ(pool.Resize(8), MM_OK);
        pool.Alloc();
        pool.Alloc();
        ASSERT_EQ(pool.Resize(33), MM_OK);
        EXPECT_EQ(allocator.liveBlocks(), 1u);
        EXPECT_EQ(slotOf(pool.Alloc()), 0u);
        EXPECT_EQ(pool.block[0], 0xFFFFFFFEu);
        EXPECT_EQ(pool.block[1], 1u); // slot 32 alone in the second word

        allocator.failAfter(0);
        EXPECT_EQ(pool.Resize(16), MM_NO_MEMORY);
        EXPECT_EQ(pool.slotCount, 0u);
        EXPECT_EQ(pool.Alloc(), nullptr);
        allocator.allowAll();

        EXPECT_EQ(pool.Resize(0), MM_OK);
        EXPECT_EQ(pool.Alloc(), nullptr);
        EXPECT_EQ(pool.Resize(MMBucketContext::MaxBlockWords), MM_NO_MEMORY);
        EXPECT_EQ(pool.Resize(0xFFFFFFFFu), MM_NO_MEMORY);
        EXPECT_EQ(allocator.liveBlocks(), 0u);
        ASSERT_EQ(pool.Resize(5), MM_OK);
    }
    EXPECT_EQ(allocator.liveBlocks(), 0u); // the destructor freed the block
}

TEST(BucketPool, AlwaysAllocatesTheLowestFreeSlotRandomly)
{
    std::mt19937 rng(601);
    MMBucketContext pool(2);
    const uint32_t slots = 200;
    ASSERT_EQ(pool.Resize(slots), MM_OK);
    std::set<uint32_t> free;
    for (uint32_t i = 0; i < slots; ++i)
        free.insert(i);
    std::vector<void *> held;
    for (int step = 0; step < 20000; ++step) {
        if (rng() % 2 == 0) {
            void *item = pool.Alloc();
            if (free.empty()) {
                ASSERT_EQ(item, nullptr);
                continue;
            }
            ASSERT_NE(item, nullptr);
            ASSERT_EQ(slotOf(item), *free.begin());
            free.erase(free.begin());
            held.push_back(item);
        } else if (!held.empty()) {
            const size_t pick = rng() % held.size();
            void *item = held[pick];
            held[pick] = held.back();
            held.pop_back();
            free.insert(slotOf(item));
            ASSERT_EQ(pool.DeAlloc(item), MM_OK);
        }
    }
}
