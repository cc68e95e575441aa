/* Begin and end lists of timed elements: times and event-based times.
 *
 * Event names become event codes through the event table of the parse
 * context (the engine's); a name the table does not know is read as a custom
 * event and kept as text. Tests may install a table of their own with
 * setEventNameTable, which every context then uses (null restores each
 * context's own). */
#ifndef SVG_CORE_SYNTAX_TIMING_H
#define SVG_CORE_SYNTAX_TIMING_H

#include "svg/namespaces/core/model/xmlattribute.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLParseContext;

/* Event codes the timing syntax tests by itself. */
enum XMLTimingEventCode : uint32_t {
    EVENT_ACCESS_KEY = 0x400,
    EVENT_KEY_DOWN = 0x400,
    EVENT_KEY_UP = 0x800,
    EVENT_BEGIN = 0x800000,
    EVENT_END = 0x1000000,
    EVENT_REPEAT = 0x1800000,
    EVENT_CUSTOM = 0x4000000
};

struct XMLEventNameTable {
    /* The code of a name, 0 when the table has none. */
    uint32_t (*codeOf)(const char *name, size_t length);
    /* The name of a code, or null. */
    const char *(*nameOf)(uint32_t code);
};
/* Installs an event table (copied; null restores each context's own). */
void setEventNameTable(const XMLEventNameTable *table);
/* The event table values of context read with: the installed one, else
 * the context's; null when there is none. */
const XMLEventNameTable *eventNameTable(const XMLParseContext *context);

/* The most times, and the most event times, one list holds: the counts are
 * 8-bit. */
enum { XMLMaxBeginEndItems = 255 };

/* One event time: [id.]event[(parameter)][+-offset]. Answers 0, 1 or
 * 0x70; on success *out holds it (its name owned by it). */
int readEventTime(XMLParseContext *context, const char *text, size_t length, EventTime *out);

/* A begin or end list into a new XMLBeginEndList. Answers 0, 1 or 0x70
 * (also for more than XMLMaxBeginEndItems times or event times). */
int parseBeginEnd(XMLParseContext *context, const char *text, size_t length, XMLBeginEndList **out);

} // namespace XML
} // namespace TIRN

#endif
