/* GzipReader: gzip members (RFC 1952) over zlib's raw inflate. */
#include "svg/namespaces/core/parser/gzipreader.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>
#include <zlib.h>

namespace TIRN {
namespace XML {

namespace {

enum HeaderFlag : uint8_t {
    FLAG_HEADER_CRC = 0x02,
    FLAG_EXTRA = 0x04,
    FLAG_NAME = 0x08,
    FLAG_COMMENT = 0x10,
    FLAG_RESERVED = 0xE0
};

const uint8_t kMagic0 = 0x1F;
const uint8_t kMagic1 = 0x8B;
const uint8_t kDeflate = 8;
const size_t kChunk = 4096;

/* The growing output: always followed by a zero byte. */
struct Output {
    uint8_t *bytes;
    size_t used;
    size_t capacity; /* bytes usable before the terminating zero */
};

int append(Output *out, const uint8_t *bytes, size_t count)
{
    if (count > GzipReader::MaxOutput - out->used)
        return ST_TOO_LARGE;
    size_t needed = out->used + count;
    if (needed > out->capacity) {
        /* Geometric growth: unpacking stays linear in the output size. */
        size_t capacity = out->capacity ? out->capacity : 1024;
        while (capacity < needed)
            capacity = capacity > GzipReader::MaxOutput / 2 ? GzipReader::MaxOutput : capacity * 2;
        uint8_t *grown = (uint8_t *)Graphics2D::mmRealloc(out->bytes, capacity + 1);
        if (!grown)
            return GzipReader::GZ_NO_MEMORY;
        out->bytes = grown;
        out->capacity = capacity;
    }
    memcpy(out->bytes + out->used, bytes, count);
    out->used = needed;
    out->bytes[out->used] = 0;
    return GzipReader::GZ_OK;
}

/* Reads over a zero-terminated header field; false when the input ends. */
bool skipZeroTerminated(const uint8_t **p, const uint8_t *end)
{
    const uint8_t *zero = (const uint8_t *)memchr(*p, 0, (size_t)(end - *p));
    if (!zero)
        return false;
    *p = zero + 1;
    return true;
}

/* Reads a member header at *p; on success *p is at the deflate data. */
bool readHeader(const uint8_t **p, const uint8_t *end)
{
    const uint8_t *q = *p;
    if (end - q < 10 || q[0] != kMagic0 || q[1] != kMagic1 || q[2] != kDeflate || (q[3] & FLAG_RESERVED))
        return false;
    uint8_t flags = q[3];
    q += 10; /* magic, method, flags, modification time, extra flags, system */
    if (flags & FLAG_EXTRA) {
        if (end - q < 2)
            return false;
        size_t extra = (size_t)q[0] | ((size_t)q[1] << 8);
        q += 2;
        if ((size_t)(end - q) < extra)
            return false;
        q += extra;
    }
    if ((flags & FLAG_NAME) && !skipZeroTerminated(&q, end))
        return false;
    if ((flags & FLAG_COMMENT) && !skipZeroTerminated(&q, end))
        return false;
    if (flags & FLAG_HEADER_CRC) {
        if (end - q < 2)
            return false;
        q += 2;
    }
    *p = q;
    return true;
}

uint32_t readLittle32(const uint8_t *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

/* Inflates one member's body from *p into out, checking its trailer.
 * Answers GZ_OK (with *p after the trailer), ST_END_OF_INPUT, or an output
 * failure. The output keeps what was produced either way. */
int inflateMember(z_stream *stream, const uint8_t **p, const uint8_t *end, Output *out)
{
    uint8_t scratch[kChunk];
    uint32_t crc = (uint32_t)crc32(0L, Z_NULL, 0);
    size_t memberStart = out->used;
    const uint8_t *in = *p;
    int zstatus = Z_OK;
    while (zstatus != Z_STREAM_END) {
        size_t available = (size_t)(end - in);
        if (available == 0)
            return ST_END_OF_INPUT; /* the body is cut short */
        stream->next_in = (Bytef *)in;
        stream->avail_in = (uInt)(available < kChunk ? available : kChunk);
        uInt offered = stream->avail_in;
        do {
            stream->next_out = scratch;
            stream->avail_out = (uInt)sizeof scratch;
            zstatus = inflate(stream, Z_NO_FLUSH);
            if (zstatus != Z_OK && zstatus != Z_STREAM_END && zstatus != Z_BUF_ERROR)
                return ST_END_OF_INPUT;
            size_t produced = sizeof scratch - stream->avail_out;
            if (produced) {
                crc = (uint32_t)crc32(crc, scratch, (uInt)produced);
                int status = append(out, scratch, produced);
                if (status != GzipReader::GZ_OK)
                    return status;
            }
            if (zstatus == Z_BUF_ERROR && produced == 0 && stream->avail_in > 0)
                return ST_END_OF_INPUT;
        } while (zstatus != Z_STREAM_END && stream->avail_out == 0);
        in += offered - stream->avail_in;
    }
    if (end - in < 8)
        return ST_END_OF_INPUT;
    uint32_t memberLength = (uint32_t)(out->used - memberStart);
    if (readLittle32(in) != crc || readLittle32(in + 4) != memberLength)
        return ST_END_OF_INPUT;
    *p = in + 8;
    return GzipReader::GZ_OK;
}

} // namespace

bool GzipReader::isGzip(const uint8_t *bytes, size_t length)
{
    return bytes && length > 2 && bytes[0] == kMagic0 && bytes[1] == kMagic1;
}

int GzipReader::unpack(const uint8_t *bytes, size_t length, uint8_t **out, size_t *outLength)
{
    *out = nullptr;
    *outLength = 0;
    z_stream stream;
    memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return GZ_NO_MEMORY;
    Output output = {nullptr, 0, 0};
    const uint8_t *p = bytes;
    const uint8_t *end = bytes + length;
    int status = readHeader(&p, end) ? static_cast<int>(GZ_OK) : static_cast<int>(ST_END_OF_INPUT);
    /* Members follow one another until the input ends or one is damaged. */
    while (status == GZ_OK) {
        status = inflateMember(&stream, &p, end, &output);
        if (status != GZ_OK || p >= end || !readHeader(&p, end))
            break;
        inflateReset(&stream);
    }
    inflateEnd(&stream);
    if (status == GZ_NO_MEMORY || status == ST_TOO_LARGE || output.used == 0) {
        Graphics2D::mmFree(output.bytes);
        return status == GZ_OK ? ST_EMPTY_INPUT : status;
    }
    *out = output.bytes;
    *outLength = output.used;
    return GZ_OK;
}

} // namespace XML
} // namespace TIRN
