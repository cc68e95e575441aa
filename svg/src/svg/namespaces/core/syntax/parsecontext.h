/* The parse context: what value parsing needs of the document it parses for,
 * and all that syntax/ sees of it.
 *
 * A value may enter a name in the document's key table (ids, references,
 * event targets), may have to wait for the end of the document (animation
 * values and references to other files read once the whole tree is there,
 * unless immediateLoad is set), reads absolute units at the document's pixel
 * density and resolves references to other files against its base URI. The
 * rest goes through hooks the document fills: fetching another file, handing
 * inline image data to the host, class names, the document flags a value
 * sets, and the names of events.
 *
 * The document record is a parse context (document/document.h); its hooks
 * are gathered above every folder they name (elementrows/parsehooks.cpp).
 * A null context, or one without hooks, reads every value that needs none
 * of this: ids and references then do not read, event names are custom. */
#ifndef SVG_CORE_SYNTAX_PARSECONTEXT_H
#define SVG_CORE_SYNTAX_PARSECONTEXT_H

#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/model/xmlidmap.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct XMLElement;
struct XMLEventNameTable;
struct XMLParseContext;

/* The calls value parsing makes into the document; any may be null. */
struct XMLParseHooks {
    /* A reference to another file (neither "#id" nor data:), for the
     * element and attribute the parser records: kept as written, postponed
     * (0xF0) or made absolute against the base and requested from the host
     * once. Answers 0, 1, 0xF0 or 0x70, with *index its key-table entry. */
    int (*referToFile)(XMLParseContext *context, const char *iri, size_t length, uint32_t *index);
    /* Inline image data for the host to decode: key, media type and bytes
     * (mmAlloc'd) pass to it, which frees them. Answers false when nobody
     * takes them (the caller frees them then). */
    bool (*decodeInlineImage)(XMLParseContext *context, char *key, char *mediaType, uint8_t *bytes,
                              uint32_t length);
    /* The class name in *value (*kind VK_STRING) becomes its class item in
     * the document's class map, e its member. Answers 0 or 1. */
    int (*registerClass)(XMLParseContext *context, XMLElement *e, uint32_t *kind, XMLAttrData *value);
    /* The name of a class item registerClass made. */
    const uint16_t *(*className)(const XMLParseContext *context, XMLAttrData item);
    /* A value sets a bit of the document flag word (DocumentFlags). */
    void (*setDocumentFlag)(XMLParseContext *context, uint32_t flag);
    /* The engine's event names (syntax/timing.h). */
    const XMLEventNameTable *eventNames;
    /* The document's language list (the host's preferences), null-terminated,
     * for switch conditions; null when the host set none. */
    const char *const *(*languages)(const XMLParseContext *context);
};

struct XMLParseContext {
    XMLIdmap idMap;       /* element ids and resource URLs, narrow keys */
    uint32_t pixelsPerInch;
    char *baseUri;        /* the document URL up to its last '/', owned, or null */
    /* Set while values postponed to the end of the document are read again
     * (and when a value must be resolved at once): animation values and
     * references are then read instead of postponed. */
    uint8_t immediateLoad;
    uint32_t inlineImageCount; /* names inline images "mmbase64<n>" */
    const XMLParseHooks *hooks;
};

/* The parse context of the document e belongs to, or null. Defined with
 * the document record, which is one. */
XMLParseContext *parseContextOf(const XMLElement *e);

} // namespace XML
} // namespace TIRN

#endif
