/* GzipReader: unpacks a gzip file (one or more members) held in memory.
 *
 * SVG documents may arrive gzip-compressed. The engine unpacks them itself
 * over zlib's raw inflate so that it can read the member headers, check each
 * member's CRC and length, and keep what was unpacked before a damaged part:
 * a document whose trailer is wrong still shows what arrived intact. */
#ifndef SVG_CORE_PARSER_GZIPREADER_H
#define SVG_CORE_PARSER_GZIPREADER_H

#include "svg/namespaces/core/status/enginestatus.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct GzipReader {
    enum Status {
        GZ_OK = 0,
        GZ_NO_MEMORY = 1 /* the other codes: ST_END_OF_INPUT, ST_TOO_LARGE and ST_EMPTY_INPUT (status/enginestatus.h) */
    };

    /* Output beyond this many bytes is refused: a small compressed file can
     * unpack to gigabytes, and no skin document is near this size. */
    static constexpr size_t MaxOutput = 32u << 20;

    /* Whether bytes begin a gzip file: more than 2 bytes, 0x1F 0x8B. */
    static bool isGzip(const uint8_t *bytes, size_t length);

    /* Unpacks every member of the file into a new buffer (mmAlloc) that is
     * followed by a zero byte, which *out receives with the length in
     * *outLength. A damaged header, body, CRC or length ends unpacking, and
     * what came before stays the result (GZ_OK). Answers ST_END_OF_INPUT when
     * nothing was unpacked from a damaged file, ST_EMPTY_INPUT when intact members
     * hold nothing, GZ_NO_MEMORY or ST_TOO_LARGE; *out is null then. */
    static int unpack(const uint8_t *bytes, size_t length, uint8_t **out, size_t *outLength);
};

} // namespace XML
} // namespace TIRN

#endif
