#pragma once
// Engine objects live in the collector's heap: the collector runs their
// destructors and reuses their memory. A class of ours says so with this
// declaration, so that a new-expression allocates from the collector and never
// hands that memory to the global operator delete.
#include <kjs/value.h>

#include <cstddef>

#define KJS_COLLECTED_CELL                                                                        \
    static void *operator new(std::size_t size) { return KJS::JSCell::operator new(size); }       \
    static void operator delete(void *) noexcept {}
