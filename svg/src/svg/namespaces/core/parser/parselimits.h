/* The limits a document can reach while it is parsed, each reported with its
 * own status and its own words instead of "No Memory".
 * The statuses (ST_TOO_MANY_ELEMENTS, ST_TOO_MANY_IDS, ST_VALUE_TOO_LARGE)
 * live in the engine's status table with the others; whether each keeps the
 * partly built document is said there and answered by discards(). */
#ifndef SVG_CORE_PARSER_PARSELIMITS_H
#define SVG_CORE_PARSER_PARSELIMITS_H

#include "svg/namespaces/core/status/enginestatus.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLIdmap;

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
