#include "graphics2d/memory/mmalloc.h"

#include <stdlib.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const MMAllocator kLibcAllocator = { malloc, realloc, free };

MMAllocator &currentAllocator()
{
    static MMAllocator allocator = kLibcAllocator;
    return allocator;
}

} // namespace

void MMSetAllocator(const MMAllocator *allocator)
{
    currentAllocator() = allocator ? *allocator : kLibcAllocator;
}

void *mmAlloc(size_t bytes)
{
    return currentAllocator().alloc(bytes);
}

void *mmRealloc(void *block, size_t bytes)
{
    return currentAllocator().realloc(block, bytes);
}

void mmFree(void *block)
{
    currentAllocator().free(block);
}

} // namespace Graphics2D
} // namespace TIRN
