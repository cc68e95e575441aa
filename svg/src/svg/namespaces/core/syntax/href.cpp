/* References: the forms #id, url(...), #xpointer(id(...)), inline data:
 * images and references to other files, each stored as a key-table entry.
 * What other files are asked for is the resource handling's
 * (references/). */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/parser/xmlparser.h"
#include "svg/namespaces/core/references/references.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

bool startsWith(const char *p, const char *end, const char *word)
{
    size_t n = strlen(word);
    return (size_t)(end - p) >= n && memcmp(p, word, n) == 0;
}

/* After a wrapper's name: at most one space, then '('. */
const char *openParenthesis(const char *p, const char *end)
{
    if (p < end && *p == ' ')
        ++p;
    return p < end && *p == '(' ? p + 1 : nullptr;
}

/* The IRI inside a wrapper starts at p: its run of IRI characters, then
 * only white space and ')' to the end. */
bool wrappedIri(const char *p, const char *end, const char **iriEnd)
{
    const char *q = p;
    while (q < end && XMLParser::isClass(*q, XMLParser::CC_VALUE | XMLParser::CC_SLASH))
        ++q;
    if (q == p)
        return false;
    *iriEnd = q;
    for (; q < end; ++q) {
        if (!isWhite(*q) && *q != ')')
            return false;
    }
    return true;
}

} // namespace

int parseHref(MMS::Document *document, const char *text, size_t length, uint32_t *index)
{
    const char *end = text + length;
    const char *iri = text;
    const char *iriEnd = text;
    bool xpointer = false;
    if (startsWith(text, end, "url")) {
        iri = openParenthesis(text + 3, end);
        if (!iri || !wrappedIri(iri, end, &iriEnd))
            return XS_INVALID;
    } else if (startsWith(text, end, "#xpointer")) {
        const char *p = openParenthesis(text + 9, end);
        if (!p || !startsWith(p, end, "id(") || !wrappedIri(p + 3, end, &iriEnd))
            return XS_INVALID;
        iri = p + 3;
        xpointer = true;
    } else {
        while (iriEnd < end && XMLParser::isClass(*iriEnd, XMLParser::CC_IRI))
            ++iriEnd;
        if (iriEnd == iri)
            return XS_INVALID;
    }
    if (!document)
        return XS_INVALID;
    if (!xpointer && iriEnd - iri >= 5 && memcmp(iri, "data:", 5) == 0)
        return readInlineData(document, iri, end, index);
    if (!xpointer && *iri != '#')
        return requestReference(document, iri, (size_t)(iriEnd - iri), index);
    if (!xpointer)
        ++iri;
    if (iriEnd == iri)
        return XS_INVALID;
    uint32_t entry = document->idMap.addId(iri, (uint32_t)(iriEnd - iri));
    if (entry == XMLIdmap::NoIndex)
        return XS_NO_MEMORY;
    *index = entry;
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
