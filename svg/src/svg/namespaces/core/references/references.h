/* References to other files: making them absolute, and asking the host for
 * the resources they name.
 *
 * A reference is made absolute by the engine's own rule (getAbsoluteURI),
 * not by the general URI resolution: a scheme or drive letter keeps it as
 * it is; a path from the root keeps an HTTP base's scheme and host; a
 * relative one is appended to the base after its leading "./" and "../"
 * segments have been taken off (each "../" removing one segment of the
 * base). */
#ifndef SVG_CORE_REFERENCES_REFERENCES_H
#define SVG_CORE_REFERENCES_REFERENCES_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {
struct Document;
}
namespace XML {

/* reference made absolute against base (either may be null; lengths in
 * bytes), as a new zero-terminated text (mmAlloc). Null when memory runs
 * out, or for a relative reference without base. */
char *getAbsoluteURI(const char *base, size_t baseLength, const char *reference, size_t referenceLength);

/* The most bytes an inline data: image may decode to; a larger payload is
 * refused as a bad value. */
enum { InlineDataMaxBytes = 16 * 1024 * 1024 };

/* The inline data: form (text up to end starts with "data:"): an image
 * entry keyed "mmbase64<n>" whose bytes go to the host's decoder. Answers 0
 * (also when the key table is full: nothing is made), 1 or 0x70. */
int readInlineData(MMS::Document *document, const char *text, const char *end, uint32_t *index);

/* The reference iri (length bytes, not a local #name) of the element and
 * attribute being parsed: kept as written for links, postponed while
 * postponing is allowed, else made absolute, entered in the key table and,
 * the first time, requested from the host. Answers 0, 1 or 0xF0. */
int requestReference(MMS::Document *document, const char *iri, size_t length, uint32_t *index);

} // namespace XML
} // namespace TIRN

#endif
