/* What a host reads and changes of an element's links: the key-table
 * entry its "xlink:href" names (model/xmlidmap.h: the door's record of the
 * entry a host hands an image or a request's URL to, and of the table with
 * its release callback), the key the link names, a URL resolved against the
 * element's document, and a decoded image handed to a document. */
#ifndef SVG_CORE_HOST_MMGLINKS_H
#define SVG_CORE_HOST_MMGLINKS_H

#include "svg/namespaces/core/model/xmlidmap.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {
struct Document;
}
} // namespace TIRN

/* The entry of the document's key table the element's "xlink:href" names,
 * and its index in *index (may be null); null without such a link or
 * outside a document. */
TIRN::XML::XMLIdmapEntry *MMG_linkEntry(const TIRN::XML::XMLElement *element, uint32_t *index = nullptr);
/* The document's key table, or null. */
TIRN::XML::XMLIdmap *MMG_keyTable(TIRN::MMS::Document *document);
/* The element's "xlink:href" names the key at index of its document's
 * table; answers 0, or non-zero when the link could not be set. */
int MMG_setLinkKey(TIRN::XML::XMLElement *element, uint32_t index);
/* The index of the document's key at index with the suffix appended (a new
 * entry of the old one's kind when there is none); index itself when that
 * cannot be made. */
uint32_t MMG_suffixedKey(TIRN::MMS::Document *document, uint32_t index, const char *suffix, size_t length);
/* url made absolute against the element's document, in memory of the
 * rasteriser's allocator (mmFree); null when memory runs out. */
char *MMG_resolveUrl(const TIRN::XML::XMLElement *element, const char *url);
/* A decoded image for every element of the document that asked for url
 * (the document owns it from now on); answers an image the caller releases
 * (one replaced, or this one when nothing asked for it), or null. */
void *MMG_documentImageDecoded(TIRN::MMS::Document *document, const char *url, void *image);

#endif
