// MMVector: growth by a fixed step, its 65535-item limit, status codes, and
// items copied from inside the vector itself while it grows.
#include "graphics2d/status/mmstatus.h"
#include "graphics2d/memory/mmvector.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::TestAllocator;

namespace {

static_assert(std::is_trivial<MMVector>::value, "embedded in plain records, set up by initialize");

std::vector<int> contents(const MMVector &v)
{
    const int *items = static_cast<const int *>(v.items);
    return std::vector<int>(items, items + v.count);
}

// A vector of ints holding `values`, with capacity exactly their number.
void fill(MMVector &v, std::initializer_list<int> values, uint8_t growStep = 2)
{
    ASSERT_EQ(v.initialize(sizeof(int), growStep, (uint16_t)values.size()), MM_OK);
    for (int value : values)
        ASSERT_EQ(v.push(&value), MM_OK);
}

} // namespace

TEST(Vector, GrowsByItsStep)
{
    MMVector v;
    ASSERT_EQ(v.initialize(sizeof(int), 3, 0), MM_OK);
    EXPECT_EQ(v.items, nullptr);
    std::vector<uint16_t> capacities;
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(v.push(&i), MM_OK);
        capacities.push_back(v.capacity);
    }
    EXPECT_EQ(capacities, (std::vector<uint16_t> { 3, 3, 3, 6, 6, 6, 9 }));
    EXPECT_EQ(contents(v), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }));
    v.deinitialize();
    EXPECT_EQ(v.items, nullptr);
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(v.capacity, 0);
}

TEST(Vector, AZeroGrowStepStillGrows)
{
    MMVector v;
    ASSERT_EQ(v.initialize(sizeof(int), 0, 0), MM_OK);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(v.push(&i), MM_OK);
    EXPECT_EQ(v.capacity, 3);
    v.deinitialize();
}

TEST(Vector, StopsBelowSixtyFiveThousandFiveHundredThirtySixItems)
{
    MMVector v;
    ASSERT_EQ(v.initialize(1, 2, 65534), MM_OK);
    for (int i = 0; i < 65534; ++i) {
        const uint8_t byte = (uint8_t)i;
        ASSERT_EQ(v.push(&byte), MM_OK);
    }
    const uint8_t more = 0xAB;
    void *storage = v.items;
    EXPECT_EQ(v.push(&more), MM_NO_MEMORY); // the new capacity would be 65536
    EXPECT_EQ(v.count, 65534);
    EXPECT_EQ(v.capacity, 65534);
    EXPECT_EQ(v.items, storage);
    EXPECT_EQ(static_cast<uint8_t *>(v.items)[65533], (uint8_t)65533);
    EXPECT_EQ(v.insertBefore(&more, v.items), MM_NO_MEMORY);
    EXPECT_EQ(static_cast<uint8_t *>(v.items)[0], 0);

    // Grow step 1 reaches the last capacity, 65535.
    MMVector one;
    ASSERT_EQ(one.initialize(1, 1, 65534), MM_OK);
    one.count = 65534;
    EXPECT_EQ(one.push(&more), MM_OK);
    EXPECT_EQ(one.capacity, 65535);
    EXPECT_EQ(one.push(&more), MM_NO_MEMORY);
    one.deinitialize();
    v.deinitialize();
}

// A list grown by half its size is copied a few dozen times on its way to its last
// item, where its step of 8 copied it every 8 pushes; it still takes every item
// up to 65535, keeps them, and keeps the step for a short list.
TEST(Vector, AListGrownByHalfIsCopiedRarelyAndStillReachesItsLastItem)
{
    MMVector v;
    ASSERT_EQ(v.initialize(sizeof(uint16_t), 8, 0), MM_OK);
    int growths = 0;
    for (uint32_t i = 0; i < 65535; ++i) {
        const uint16_t item = (uint16_t)i;
        v.growByHalf(8);
        const uint16_t capacity = v.capacity;
        ASSERT_EQ(v.push(&item), MM_OK) << "at " << i;
        growths += v.capacity != capacity;
        if (i == 2) {
            EXPECT_EQ(v.capacity, 8) << "a short list grows by its step";
        }
    }
    EXPECT_LT(growths, 40);
    EXPECT_EQ(v.capacity, 65535);
    EXPECT_EQ(static_cast<uint16_t *>(v.items)[40000], 40000);
    const uint16_t more = 1;
    v.growByHalf(8);
    EXPECT_EQ(v.push(&more), MM_NO_MEMORY);
    v.deinitialize();
}

TEST(Vector, PopReturnsItemsLastFirstAndReportsEmpty)
{
    MMVector v;
    fill(v, { 10, 20 });
    int out = -1;
    EXPECT_EQ(v.pop(&out), MM_OK);
    EXPECT_EQ(out, 20);
    EXPECT_EQ(v.pop(nullptr), MM_OK);
    out = -1;
    EXPECT_EQ(v.pop(&out), MM_EMPTY);
    EXPECT_EQ(out, -1);
    v.deinitialize();
}

TEST(Vector, InsertBeforeTheFirstItemOfAFullVector)
{
    MMVector v;
    fill(v, { 1, 2, 3 });
    ASSERT_EQ(v.count, v.capacity);
    const int value = 0;
    EXPECT_EQ(v.insertBefore(&value, v.items), MM_OK);
    EXPECT_EQ(contents(v), (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(v.capacity, 5);
    v.deinitialize();
}

TEST(Vector, InsertBeforeAnyPositionOrTheEnd)
{
    for (uint16_t index = 0; index <= 3; ++index) {
        MMVector v;
        fill(v, { 1, 2, 3 });
        const int value = 9;
        void *position = static_cast<int *>(v.items) + index;
        ASSERT_EQ(v.insertBefore(&value, position), MM_OK) << index;
        std::vector<int> expected = { 1, 2, 3 };
        expected.insert(expected.begin() + index, 9);
        EXPECT_EQ(contents(v), expected) << index;
        v.deinitialize();
    }
    MMVector empty;
    ASSERT_EQ(empty.initialize(sizeof(int), 2, 0), MM_OK);
    const int value = 4;
    EXPECT_EQ(empty.insertBefore(&value, empty.items), MM_OK);
    EXPECT_EQ(contents(empty), (std::vector<int> { 4 }));
    empty.deinitialize();
}

TEST(Vector, InsertBeforeRefusesForeignPositions)
{
    MMVector v;
    fill(v, { 1, 2, 3 });
    const int value = 9;
    int outside = 0;
    void *misaligned = static_cast<char *>(v.items) + 1;
    void *pastEnd = static_cast<int *>(v.items) + 4;
    EXPECT_EQ(v.insertBefore(&value, &outside), MM_BAD_ARGUMENT);
    EXPECT_EQ(v.insertBefore(&value, misaligned), MM_BAD_ARGUMENT);
    EXPECT_EQ(v.insertBefore(&value, pastEnd), MM_BAD_ARGUMENT);
    EXPECT_EQ(v.insertBefore(&value, nullptr), MM_BAD_ARGUMENT);
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 2, 3 }));
    v.deinitialize();
}

// Growing moves the storage (the test allocator always moves and poisons the
// old block), so an item taken from the vector itself must be found again at
// its new address.
TEST(Vector, PushAndInsertCopyItemsFromInsideTheVector)
{
    TestAllocator allocator;
    MMVector v;
    fill(v, { 1, 2, 3 });
    ASSERT_EQ(v.count, v.capacity);
    EXPECT_EQ(v.push(static_cast<int *>(v.items) + 1), MM_OK);
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 2, 3, 2 }));
    v.deinitialize();

    const struct {
        uint16_t source;
        uint16_t position;
        std::vector<int> expected;
    } cases[] = {
        { 2, 0, { 3, 1, 2, 3 } }, // the source moves up with the shift
        { 0, 0, { 1, 1, 2, 3 } },
        { 0, 2, { 1, 2, 1, 3 } }, // the source stays below the slot
        { 2, 2, { 1, 2, 3, 3 } },
        { 1, 3, { 1, 2, 3, 2 } },
    };
    for (const auto &c : cases) {
        fill(v, { 1, 2, 3 });
        ASSERT_EQ(v.count, v.capacity);
        int *items = static_cast<int *>(v.items);
        EXPECT_EQ(v.insertBefore(items + c.source, items + c.position), MM_OK);
        EXPECT_EQ(contents(v), c.expected) << c.source << " before " << c.position;
        v.deinitialize();
    }
    // With room to spare nothing moves, but the shift still does.
    ASSERT_EQ(v.initialize(sizeof(int), 2, 8), MM_OK);
    for (int value : { 1, 2, 3 })
        v.push(&value);
    int *items = static_cast<int *>(v.items);
    EXPECT_EQ(v.insertBefore(items + 1, items), MM_OK);
    EXPECT_EQ(contents(v), (std::vector<int> { 2, 1, 2, 3 }));
    v.deinitialize();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
}

TEST(Vector, RemoveShiftsDownAndRefusesForeignPositions)
{
    MMVector v;
    fill(v, { 1, 2, 3, 4 });
    int *items = static_cast<int *>(v.items);
    EXPECT_EQ(v.remove(items + 1), 1);
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 3, 4 }));
    EXPECT_EQ(v.remove(items + 2), 1);
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 3 }));
    // Past the last item now, or not in the vector at all: nothing moves and
    // the answer is still 1.
    EXPECT_EQ(v.remove(items + 2), 1);
    int outside = 0;
    EXPECT_EQ(v.remove(&outside), 1);
    EXPECT_EQ(v.remove(reinterpret_cast<char *>(items) + 1), 1); // inside an item
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 3 }));
    v.deinitialize();
}

TEST(Vector, FindsPointerItems)
{
    int a = 0, b = 0, c = 0;
    MMVector v;
    ASSERT_EQ(v.initialize(sizeof(void *), 4, 0), MM_OK);
    for (int *p : { &a, &b, &a })
        ASSERT_EQ(v.push(&p), MM_OK);
    EXPECT_EQ(v.indexOf(&a), 0);
    EXPECT_EQ(v.indexOf(&b), 1);
    EXPECT_EQ(v.indexOf(&c), -1);
    EXPECT_TRUE(v.contains(&b));
    EXPECT_FALSE(v.contains(&c));
    EXPECT_EQ(*static_cast<int **>(v.at(2)), &a);
    EXPECT_EQ(v.at(3), nullptr);
    v.deinitialize();

    MMVector ints;
    fill(ints, { 1 });
    EXPECT_EQ(ints.indexOf(&a), -1); // not a vector of pointers
    ints.deinitialize();
}

TEST(Vector, FailedAllocationsKeepTheContents)
{
    TestAllocator allocator;
    MMVector v;
    allocator.failAfter(0);
    EXPECT_EQ(v.initialize(sizeof(int), 2, 4), MM_NO_MEMORY);
    EXPECT_EQ(v.capacity, 0);
    EXPECT_EQ(v.items, nullptr);
    allocator.allowAll();

    fill(v, { 1, 2 });
    allocator.failAfter(0);
    const int value = 3;
    EXPECT_EQ(v.push(&value), MM_NO_MEMORY);
    EXPECT_EQ(v.insertBefore(&value, v.items), MM_NO_MEMORY);
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(v.capacity, 2);
    allocator.allowAll();
    EXPECT_EQ(v.push(&value), MM_OK);
    EXPECT_EQ(contents(v), (std::vector<int> { 1, 2, 3 }));
    v.deinitialize();
    EXPECT_EQ(allocator.liveBlocks(), 0u);
}

TEST(Vector, ZeroSizedItemsAreRefused)
{
    MMVector v;
    EXPECT_EQ(v.initialize(0, 2, 4), MM_BAD_ARGUMENT);
    const int value = 1;
    EXPECT_EQ(v.push(&value), MM_BAD_ARGUMENT);
    EXPECT_EQ(v.count, 0);
    v.deinitialize();
}
