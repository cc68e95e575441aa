/* References to other files: making them absolute, deciding whether and what
 * to request from the host, and taking the host's answers.
 *
 * A reference to another file becomes a key-table entry whose kind says what
 * is awaited: an image (3), a script (11), a style sheet (12) or a document
 * (2). The host fetches; the document takes the bytes, the decoded image or
 * the parsed document when they arrive. Each URL is asked for once per
 * document, so documents that refer to each other cannot load each other
 * without end as long as the host keeps what it loaded. */
#ifndef SVG_CORE_REFERENCES_REFERENCES_H
#define SVG_CORE_REFERENCES_REFERENCES_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;

/* One referenced document of a document; it keeps one address for its life
 * (key-table entries point at it). */
struct SubDocument {
    const char *url; /* the host's text, not copied */
    Document *document;
    uint32_t reserved;
    uint32_t one;
};

/* The reference made absolute against the base (mmAlloc'd, zero-terminated);
 * null when memory runs out or, for a relative reference, without a base. */
char *getAbsoluteURI(const char *base, const char *reference);

/* A reference written on element made absolute through the xml:base chain
 * of element and its ancestors (innermost first), then the document's base; null when memory
 * runs out. length 0 means zero-terminated. */
char *resolveUri(const XML::XMLElement *element, const char *text, size_t length);

/* 1 when neither the element nor an ancestor sits under a conditional
 * attribute whose value is false; else 0. */
int CheckRequired(const XML::XMLElement *element);

/* A reference to another file, read for the element and attribute the
 * parser records: kept as written for links, postponed to the end of the
 * document, or made absolute and requested from the host once. Answers 0,
 * 1 (out of memory) or 0xF0 (postponed). */
int requestReference(Document *document, const char *iri, size_t length, uint32_t *index);

/* The host's answers. */
int externalRequestCompleted(Document *document, const char *url, const char *typeArgument, const uint8_t *bytes,
                             size_t length);
/* Answers the image the caller releases: the previous one, or the given one
 * when the URL names no image. */
void *imageDecodingCompleted(Document *document, const char *url, void *pixmap, uint8_t owned);
void externalDocumentLoaded(Document *document, const char *url, Document *referenced);

/* Lowers the use count of every referenced document and frees the records. */
void releaseSubDocuments(Document *document);

} // namespace MMS
} // namespace TIRN

#endif
