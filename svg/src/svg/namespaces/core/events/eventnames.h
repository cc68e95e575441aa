/* The event-name table: the 32 named event codes, in lookup order.
 *
 * Both lookups take the first matching row, so the order decides: the code
 * 0x400 reads back as "accessKey" (row 3), never "keydown" (row 17). A name
 * that is not in the table has no code (0) and is registered as a custom
 * event (Event::CUSTOM) keyed by the name itself. */
#ifndef SVG_CORE_EVENTS_EVENTNAMES_H
#define SVG_CORE_EVENTS_EVENTNAMES_H

#include "svg/namespaces/core/model/xmlelement.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLEventName {
    const char *name;
    uint8_t length;
    uint32_t code;
};

/* The rows {name, name length, code} are XMLElement::aEvents, and
 * XMLElement::readEventName (name, length) answers the code of the first row
 * whose name has this length and these bytes, 0 when none (or for a null
 * name); the name need not be zero-terminated. */
enum { EventNameCount = sizeof XMLElement::aEvents / sizeof XMLElement::aEvents[0] };

/* The name of the first row whose code equals code, or null when none. */
const char *eventCodeName(uint32_t code);

} // namespace XML
} // namespace TIRN

#endif
