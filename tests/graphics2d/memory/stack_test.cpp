// MMStackContext: word accounting, chunks opened and freed, the stack settling
// into one chunk at its high-water mark, resizing the top block, and refusing
// releases out of order.
#include "graphics2d/memory/mmstack.h"
#include "graphics2d/status/mmstatus.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::TestAllocator;

namespace {

uint32_t *words(void *block)
{
    return static_cast<uint32_t *>(block);
}

void fillBlock(void *block, uint32_t n, uint32_t seed)
{
    for (uint32_t i = 0; i < n; ++i)
        words(block)[i] = seed * 7919u + i;
}

bool blockHolds(void *block, uint32_t n, uint32_t seed)
{
    for (uint32_t i = 0; i < n; ++i) {
        if (words(block)[i] != seed * 7919u + i)
            return false;
    }
    return true;
}

int chunkCount(const MMStackContext &stack)
{
    int count = 0;
    for (const MMStackChunk *chunk = stack.first; chunk; chunk = chunk->next)
        ++count;
    return count;
}

// The links run both ways, the current chunk is the last, and every chunk but
// the first holds a block.
void expectWellFormed(const MMStackContext &stack)
{
    const MMStackChunk *previous = nullptr;
    for (const MMStackChunk *chunk = stack.first; chunk; chunk = chunk->next) {
        ASSERT_EQ(chunk->previous, previous);
        ASSERT_EQ(chunk->freeWords + chunk->nextFree, chunk->capacity);
        if (chunk != stack.first) {
            ASSERT_GT(chunk->nextFree, 0u);
        }
        previous = chunk;
    }
    ASSERT_EQ(previous, stack.current);
    ASSERT_GE(stack.highWater, stack.used);
}

} // namespace

TEST(WorkStack, BlocksCountTheirSizeWord)
{
    MMStackContext stack;
    ASSERT_EQ(stack.Create(100), MM_OK);
    EXPECT_EQ(stack.first->capacity, 101u); // room for one block of 100
    void *a = stack.Alloc(10);
    void *b = stack.Alloc(5);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(words(b), words(a) + 11);
    EXPECT_EQ(stack.used, 17u);
    fillBlock(a, 10, 1);
    fillBlock(b, 5, 2);
    EXPECT_EQ(stack.DeAlloc(b), MM_OK);
    EXPECT_EQ(stack.used, 11u);
    EXPECT_TRUE(blockHolds(a, 10, 1));
    EXPECT_EQ(stack.DeAlloc(a), MM_OK);
    EXPECT_EQ(stack.used, 0u);
    EXPECT_EQ(stack.highWater, 17u);
    stack.Destroy();
}

TEST(WorkStack, OneBlockOfTheNominalRoomFits)
{
    MMStackContext stack;
    ASSERT_EQ(stack.Create(2000), MM_OK);
    void *block = stack.Alloc(2000);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(chunkCount(stack), 1);
    EXPECT_EQ(stack.current->freeWords, 0u);
    stack.DeAlloc(block);
    stack.Destroy();
}

TEST(WorkStack, EmptyAndOversizedRequestsAnswerNull)
{
    MMStackContext stack;
    ASSERT_EQ(stack.Create(10), MM_OK);
    EXPECT_EQ(stack.Alloc(0), nullptr);
    EXPECT_EQ(stack.Alloc(MMStackContext::MaxBlockWords + 1), nullptr);
    EXPECT_EQ(stack.Alloc(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(stack.used, 0u);
    EXPECT_EQ(stack.highWater, 0u);
    EXPECT_EQ(chunkCount(stack), 1);
    stack.Destroy();
}

// A frame that needed two chunks; the next frame's first Alloc replaces the
// first chunk by one of the high-water size, and from then on frames cost no
// allocation at all.
TEST(WorkStack, SettlesIntoOneChunkAtItsHighWaterMark)
{
    TestAllocator allocator;
    MMStackContext stack;
    ASSERT_EQ(stack.Create(10), MM_OK);
    void *a = stack.Alloc(8);
    void *b = stack.Alloc(8);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(chunkCount(stack), 2);
    EXPECT_EQ(stack.current->capacity, 9u); // n + 5 words with the header
    EXPECT_EQ(stack.highWater, 18u);

    // Releasing the only block of the second chunk frees it.
    EXPECT_EQ(stack.DeAlloc(b), MM_OK);
    EXPECT_EQ(stack.current, stack.first);
    EXPECT_EQ(stack.first->next, nullptr);
    EXPECT_EQ(allocator.liveBlocks(), 1u);
    EXPECT_EQ(stack.DeAlloc(a), MM_OK);

    a = stack.Alloc(8);
    b = stack.Alloc(8);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(chunkCount(stack), 1);
    EXPECT_EQ(stack.first->capacity, 19u); // the high-water mark plus a spare word
    EXPECT_EQ(allocator.liveBlocks(), 1u);
    stack.DeAlloc(b);
    stack.DeAlloc(a);

    const int before = allocator.allocations();
    for (int frame = 0; frame < 3; ++frame) {
        a = stack.Alloc(8);
        b = stack.Alloc(8);
        ASSERT_TRUE(a && b);
        stack.DeAlloc(b);
        stack.DeAlloc(a);
    }
    EXPECT_EQ(allocator.allocations(), before);
    stack.Destroy();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
}

TEST(WorkStack, NewChunksAreSizedForWhatTheHighWaterMarkExpects)
{
    MMStackContext stack;
    ASSERT_EQ(stack.Create(10), MM_OK);
    void *a = stack.Alloc(5);
    void *big = stack.Alloc(40);
    ASSERT_TRUE(a && big);
    EXPECT_EQ(stack.highWater, 47u);
    stack.DeAlloc(big);
    // 9 words do not fit in the 5 left; the high-water mark says 41 more words
    // (header included) were needed on top of the 6 in use.
    void *next = stack.Alloc(8);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(stack.current->capacity, 37u);
    stack.DeAlloc(next);
    stack.DeAlloc(a);
    stack.Destroy();
}

TEST(WorkStack, ReAllocResizesInPlaceWhenThereIsRoom)
{
    MMStackContext stack;
    ASSERT_EQ(stack.Create(20), MM_OK);
    void *a = stack.Alloc(4);
    void *b = stack.Alloc(10);
    fillBlock(a, 4, 1);
    fillBlock(b, 10, 2);
    EXPECT_EQ(stack.ReAlloc(b, 5), b);
    EXPECT_EQ(stack.used, 11u);
    EXPECT_EQ(stack.ReAlloc(b, 15), b); // exactly the 10 free words
    EXPECT_EQ(stack.used, 21u);
    EXPECT_EQ(stack.current->freeWords, 0u);
    EXPECT_EQ(chunkCount(stack), 1);
    EXPECT_TRUE(blockHolds(b, 5, 2));

    void *moved = stack.ReAlloc(b, 16);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, b);
    EXPECT_TRUE(blockHolds(moved, 5, 2));
    EXPECT_TRUE(blockHolds(a, 4, 1));
    EXPECT_EQ(stack.used, 5u + 17u);
    EXPECT_EQ(chunkCount(stack), 2);
    EXPECT_EQ(stack.DeAlloc(moved), MM_OK);
    EXPECT_EQ(stack.current, stack.first);
    EXPECT_EQ(stack.DeAlloc(a), MM_OK);
    EXPECT_EQ(stack.used, 0u);
    stack.Destroy();
}

TEST(WorkStack, ReAllocByMovingFreesAChunkItEmpties)
{
    TestAllocator allocator;
    MMStackContext stack;
    ASSERT_EQ(stack.Create(4), MM_OK);
    void *a = stack.Alloc(4);
    void *b = stack.Alloc(3);
    fillBlock(b, 3, 5);
    ASSERT_EQ(chunkCount(stack), 2);
    void *moved = stack.ReAlloc(b, 10);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(blockHolds(moved, 3, 5));
    EXPECT_EQ(chunkCount(stack), 2); // the emptied middle chunk is gone
    EXPECT_EQ(allocator.liveBlocks(), 2u);
    expectWellFormed(stack);
    stack.DeAlloc(moved);
    stack.DeAlloc(a);
    EXPECT_EQ(stack.used, 0u);
    void *fresh = stack.ReAlloc(nullptr, 3); // a null block allocates
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(stack.used, 4u);
    EXPECT_EQ(stack.DeAlloc(fresh), MM_OK);
    stack.Destroy();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
}

TEST(WorkStack, OnlyTheMostRecentBlockIsReleasedOrResized)
{
    MMStackContext stack;
    ASSERT_EQ(stack.Create(100), MM_OK);
    void *a = stack.Alloc(4);
    void *b = stack.Alloc(4);
    uint32_t foreign[4] = {};
    EXPECT_EQ(stack.DeAlloc(a), MM_BAD_ARGUMENT);
    EXPECT_EQ(stack.DeAlloc(words(b) + 1), MM_BAD_ARGUMENT);
    EXPECT_EQ(stack.DeAlloc(foreign + 1), MM_BAD_ARGUMENT);
    EXPECT_EQ(stack.ReAlloc(a, 8), nullptr);
    EXPECT_EQ(stack.used, 10u);
    EXPECT_EQ(stack.DeAlloc(nullptr), MM_OK);
    EXPECT_EQ(stack.DeAlloc(b), MM_OK);
    EXPECT_EQ(stack.DeAlloc(a), MM_OK);
    EXPECT_EQ(stack.DeAlloc(a), MM_BAD_ARGUMENT); // the stack is empty
    EXPECT_EQ(stack.used, 0u);
    stack.Destroy();
}

TEST(WorkStack, FailedAllocationsLeaveTheStackUsable)
{
    TestAllocator allocator;
    MMStackContext stack;
    allocator.failAfter(0);
    EXPECT_EQ(stack.Create(4), MM_NO_MEMORY);
    EXPECT_EQ(stack.Alloc(1), nullptr);
    stack.Destroy();
    allocator.allowAll();

    ASSERT_EQ(stack.Create(4), MM_OK);
    void *a = stack.Alloc(4);
    fillBlock(a, 4, 3);
    allocator.failAfter(0);
    EXPECT_EQ(stack.Alloc(8), nullptr);
    EXPECT_EQ(stack.ReAlloc(a, 20), nullptr);
    EXPECT_TRUE(blockHolds(a, 4, 3));
    EXPECT_EQ(stack.used, 5u);
    EXPECT_EQ(chunkCount(stack), 1);
    allocator.allowAll();

    void *b = stack.Alloc(8);
    ASSERT_NE(b, nullptr);
    stack.DeAlloc(b);
    stack.DeAlloc(a);
    // The first chunk cannot be replaced at the high-water size: the old one
    // stays, the allocation answers null, and the next attempt succeeds.
    MMStackChunk *old = stack.first;
    allocator.failAfter(0);
    EXPECT_EQ(stack.Alloc(2), nullptr);
    EXPECT_EQ(stack.first, old);
    EXPECT_EQ(stack.used, 0u);
    allocator.allowAll();
    EXPECT_NE(stack.Alloc(2), nullptr);
    EXPECT_EQ(stack.first->capacity, stack.highWater + 1);
    stack.Destroy();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
}

TEST(WorkStack, RandomUseKeepsEveryBlockIntact)
{
    struct Held {
        void *block;
        uint32_t words;
        uint32_t seed;
    };
    std::mt19937 rng(501);
    MMStackContext stack;
    ASSERT_EQ(stack.Create(64), MM_OK);
    std::vector<Held> held;
    uint32_t expectedUsed = 0;
    for (uint32_t step = 0; step < 6000; ++step) {
        const uint32_t choice = rng() % 10;
        if (choice < 5 || held.empty()) {
            const uint32_t n = rng() % 300;
            void *block = stack.Alloc(n);
            if (n == 0) {
                ASSERT_EQ(block, nullptr);
                continue;
            }
            ASSERT_NE(block, nullptr);
            fillBlock(block, n, step);
            held.push_back({ block, n, step });
            expectedUsed += n + 1;
        } else if (choice < 8) {
            const Held top = held.back();
            ASSERT_TRUE(blockHolds(top.block, top.words, top.seed)) << step;
            ASSERT_EQ(stack.DeAlloc(top.block), MM_OK);
            held.pop_back();
            expectedUsed -= top.words + 1;
        } else {
            Held &top = held.back();
            const uint32_t n = rng() % 600;
            void *resized = stack.ReAlloc(top.block, n);
            ASSERT_NE(resized, nullptr);
            ASSERT_TRUE(blockHolds(resized, std::min(n, top.words), top.seed)) << step;
            fillBlock(resized, n, top.seed);
            expectedUsed = expectedUsed - top.words + n;
            top.block = resized;
            top.words = n;
        }
        ASSERT_EQ(stack.used, expectedUsed);
        expectWellFormed(stack);
        if (rng() % 200 == 0) { // the end of a frame
            while (!held.empty()) {
                ASSERT_EQ(stack.DeAlloc(held.back().block), MM_OK);
                held.pop_back();
            }
            expectedUsed = 0;
            ASSERT_EQ(chunkCount(stack), 1);
        }
    }
    stack.Destroy();
}
