#include "test_allocator.h"

#include <stdlib.h>
#include <string.h>

using TIRN::Graphics2D::MMAllocator;
using TIRN::Graphics2D::MMSetAllocator;

namespace vesktest {

namespace {
TestAllocator *gInstalled = nullptr;
}

TestAllocator::TestAllocator()
{
    gInstalled = this;
    const MMAllocator hooks = { &TestAllocator::alloc, &TestAllocator::realloc, &TestAllocator::free };
    MMSetAllocator(&hooks);
}

TestAllocator::~TestAllocator()
{
    MMSetAllocator(nullptr);
    gInstalled = nullptr;
}

void TestAllocator::failAfter(int successes)
{
    mRemaining = successes;
}

void TestAllocator::allowAll()
{
    mRemaining = -1;
}

bool TestAllocator::mayAllocate()
{
    if (mRemaining == 0)
        return false;
    if (mRemaining > 0)
        --mRemaining;
    ++mAllocations;
    return true;
}

void *TestAllocator::alloc(size_t bytes)
{
    if (!gInstalled->mayAllocate())
        return nullptr;
    void *block = ::malloc(bytes ? bytes : 1);
    gInstalled->mSizes[block] = bytes;
    return block;
}

void *TestAllocator::realloc(void *block, size_t bytes)
{
    if (!block)
        return alloc(bytes);
    if (!gInstalled->mayAllocate())
        return nullptr;
    void *moved = ::malloc(bytes ? bytes : 1);
    const size_t old = gInstalled->mSizes.at(block);
    memcpy(moved, block, old < bytes ? old : bytes);
    memset(block, 0xDD, old);
    gInstalled->mSizes.erase(block);
    ::free(block);
    gInstalled->mSizes[moved] = bytes;
    return moved;
}

void TestAllocator::free(void *block)
{
    if (!block)
        return;
    const size_t old = gInstalled->mSizes.at(block);
    memset(block, 0xDD, old);
    gInstalled->mSizes.erase(block);
    ::free(block);
    ++gInstalled->mFrees;
}

} // namespace vesktest
