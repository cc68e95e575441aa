/* The limits a document can reach while it is parsed, each reported with its
 * own status and its own words instead of "No Memory".
 *
 * ---- New parser status values: this is the one place they are defined. ----
 * They lie apart from every other status of the engine (0x10 to 0xB0, 0xD0,
 * 0xE0 and 0xF0).
 *   XP_TOO_MANY_ELEMENTS: more than MaxDocumentElements elements; the partly
 *     built document is discarded (a document that big is refused whole).
 *   XP_TOO_MANY_IDS: more ids and references than the key table holds
 *     (its count is 16-bit); the partly built document is kept, as after
 *     other parse errors.
 *   XP_VALUE_TOO_LARGE: an id or reference longer than the key table keeps
 *     (XMLIdmap::MaxKeyLength); the partly built document is kept, as after
 *     other parse errors. */
#ifndef SVG_CORE_PARSER_PARSELIMITS_H
#define SVG_CORE_PARSER_PARSELIMITS_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLIdmap;

enum XMLParserLimitStatus {
    XP_TOO_MANY_ELEMENTS = 0xC1,
    XP_TOO_MANY_IDS = 0xC2,
    XP_VALUE_TOO_LARGE = 0xC3
};

/* Far above any real skin (a few thousand elements); an element costs about
 * a hundred bytes. */
enum { MaxDocumentElements = 250000 };

struct ParseLimits {
    /* Whether status is one of the limits above. */
    static bool isLimit(int status);
    /* Whether a document that stopped at status is discarded whatever the
     * host's choice for parse errors. */
    static bool discards(int status);
    /* The limit's own words for the error report. */
    static const char *text(int status);
    /* What a value parse that answered "out of memory" met: a limit of the
     * key table (the table full, or a value longer than a key may be), or
     * else a real allocation failure (XP_NO_MEMORY). */
    static int ofValueFailure(const XMLIdmap &ids, size_t valueLength);
};

} // namespace XML
} // namespace TIRN

#endif
