#pragma once
// A gzip member of the bytes, for the targets that feed each input packed too.
#include <cstddef>
#include <cstdint>
#include <vector>
#include <zlib.h>

// Empty when zlib fails.
inline std::vector<uint8_t> gzipOf(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> out;
    z_stream stream = {};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return out;
    out.resize(deflateBound(&stream, size) + 32);
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = (uInt)size;
    stream.next_out = out.data();
    stream.avail_out = (uInt)out.size();
    int status = deflate(&stream, Z_FINISH);
    out.resize(status == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}
