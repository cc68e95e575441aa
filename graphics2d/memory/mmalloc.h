/* The allocation functions behind every rasteriser structure.
 *
 * The vectors, work stacks, bucket pools and caches take their memory through
 * mmAlloc, mmRealloc and mmFree rather than calling malloc directly, so that
 * memory exhaustion can be simulated: MMSetAllocator replaces the three
 * functions (tests use it to make chosen allocations fail). The default is the
 * C library's malloc, realloc and free. The hook is process-wide and, like all
 * drawing, meant for one thread. */
#ifndef GRAPHICS2D_MMALLOC_H
#define GRAPHICS2D_MMALLOC_H

#include <stddef.h>

namespace TIRN {
namespace Graphics2D {

struct MMAllocator {
    void *(*alloc)(size_t bytes);
    void *(*realloc)(void *block, size_t bytes);
    void (*free)(void *block);
};

/* Installs an allocator (copied); null restores malloc, realloc and free. */
void MMSetAllocator(const MMAllocator *allocator);

void *mmAlloc(size_t bytes);
void *mmRealloc(void *block, size_t bytes);
void mmFree(void *block);

} // namespace Graphics2D
} // namespace TIRN

#endif
