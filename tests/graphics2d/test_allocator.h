#pragma once
// An allocator for the rasteriser's memory helpers that lets a test make chosen
// allocations fail, always moves a block on realloc (poisoning the old one, so
// that a stale pointer reads garbage even without the sanitizers) and counts
// the blocks still held.
#include "graphics2d/memory/mmalloc.h"

#include <stddef.h>
#include <unordered_map>

namespace vesktest {

class TestAllocator
{
public:
    // Installed while the object lives; the C library's functions afterwards.
    TestAllocator();
    ~TestAllocator();
    TestAllocator(const TestAllocator &) = delete;
    TestAllocator &operator=(const TestAllocator &) = delete;

    // The next `successes` allocations (alloc or realloc) succeed, every
    // later one fails until allowAll.
    void failAfter(int successes);
    void allowAll();

    size_t liveBlocks() const { return mSizes.size(); }
    // Successful alloc and realloc calls so far.
    int allocations() const { return mAllocations; }
    // Blocks given back with free so far (a realloc's old block is not).
    int frees() const { return mFrees; }

private:
    static void *alloc(size_t bytes);
    static void *realloc(void *block, size_t bytes);
    static void free(void *block);
    bool mayAllocate();

    std::unordered_map<void *, size_t> mSizes;
    int mRemaining = -1; // -1: no limit
    int mAllocations = 0;
    int mFrees = 0;
};

} // namespace vesktest
