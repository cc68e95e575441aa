#include "core/ipc/rawbytes.h"

#include "core/variant.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The length sits in front of the bytes, in a header that keeps them aligned.
struct alignas(std::max_align_t) RawHeader
{
    std::size_t size;
};

RawHeader *headerOf(const void *bytes)
{
    return reinterpret_cast<RawHeader *>(const_cast<char *>(static_cast<const char *>(bytes)) -
                                         sizeof(RawHeader));
}

} // namespace

char *rawBytesCreate(std::size_t size)
{
    void *block = std::calloc(1, sizeof(RawHeader) + size);
    if (!block)
        throw std::bad_alloc();
    auto *header = static_cast<RawHeader *>(block);
    header->size = size;
    return reinterpret_cast<char *>(header + 1);
}

std::size_t rawBytesSize(const void *bytes)
{
    return bytes ? headerOf(bytes)->size : 0;
}

void rawBytesFree(void *bytes)
{
    if (bytes)
        std::free(headerOf(bytes));
}

void freeRawArguments(variant *args, int count)
{
    if (!args)
        return;
    for (int i = 0; i < count; ++i) {
        if (args[i].type() == VARIANT_TYPE_RAW) {
            rawBytesFree(args[i].rawBytes());
            args[i] = VARIANT_NULL;
        }
    }
}
