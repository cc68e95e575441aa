/* References: the forms #id, url(...), #xpointer(id(...)), inline data:
 * images and an IRI as written, each stored as a key-table entry. Fetching
 * other files belongs to the resource handling that builds on this: such a
 * reference is kept as written. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "svg/namespaces/core/syntax/charclasses.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/strings/mmbase64.h"

#include <stdio.h>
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
    while (q < end && XMLCharClasses::isClass(*q, XMLCharClasses::CC_VALUE | XMLCharClasses::CC_SLASH))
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

/* data:<media type>;base64,<data>: an image entry named by the context's
 * inline-image counter, whose bytes go to the host to decode. */
int parseInlineData(XMLParseContext *context, const char *text, const char *end, uint32_t *index)
{
    const char *type = text + 5;
    const char *marker = nullptr;
    for (const char *p = type; p + 8 <= end && !marker; ++p) {
        if (memcmp(p, ";base64,", 8) == 0)
            marker = p;
    }
    if (!marker || marker == type)
        return ST_INVALID_VALUE;
    const char *data = marker + 8;
    size_t typeLength = (size_t)(marker - type);
    size_t dataLength = (size_t)(end - data);
    size_t room = dataLength / 4 * 3 + 3;
    if (room > InlineDataMaxBytes) {
        printf("inline image of %zu bytes refused\n", room);
        return ST_INVALID_VALUE;
    }
    char *key = (char *)Graphics2D::mmAlloc(21);
    char *mediaType = (char *)Graphics2D::mmAlloc(typeLength + 1);
    uint8_t *bytes = (uint8_t *)Graphics2D::mmAlloc(room);
    if (!key || !mediaType || !bytes) {
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(bytes);
        return XS_NO_MEMORY;
    }
    memcpy(mediaType, type, typeLength);
    mediaType[typeLength] = 0;
    snprintf(key, 21, "mmbase64%lu", (unsigned long)context->inlineImageCount++);
    uint32_t entry = context->idMap.addId(key, 0);
    if (entry == XMLIdmap::NoIndex) {
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(bytes);
        return XS_OK;
    }
    context->idMap.bind(entry, nullptr, XMLIdmapEntry::IMAGE);
    uint32_t length = (uint32_t)Graphics2D::MMdecodeBase64(data, dataLength, bytes);
    const XMLParseHooks *hooks = context->hooks;
    if (!hooks || !hooks->decodeInlineImage || !hooks->decodeInlineImage(context, key, mediaType, bytes, length)) {
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(bytes);
    }
    *index = entry;
    return XS_OK;
}

/* A reference to another file, kept as written when the context has no
 * way to fetch one. */
int referToFile(XMLParseContext *context, const char *iri, size_t length, uint32_t *index)
{
    if (context->hooks && context->hooks->referToFile)
        return context->hooks->referToFile(context, iri, length, index);
    uint32_t entry = context->idMap.addId(iri, (uint32_t)length);
    if (entry == XMLIdmap::NoIndex)
        return XS_NO_MEMORY;
    *index = entry;
    return XS_OK;
}

} // namespace

int parseHref(XMLParseContext *context, const char *text, size_t length, uint32_t *index)
{
    const char *end = text + length;
    const char *iri = text;
    const char *iriEnd = text;
    bool xpointer = false;
    if (startsWith(text, end, "url")) {
        iri = openParenthesis(text + 3, end);
        if (!iri || !wrappedIri(iri, end, &iriEnd))
            return ST_INVALID_VALUE;
    } else if (startsWith(text, end, "#xpointer")) {
        const char *p = openParenthesis(text + 9, end);
        if (!p || !startsWith(p, end, "id(") || !wrappedIri(p + 3, end, &iriEnd))
            return ST_INVALID_VALUE;
        iri = p + 3;
        xpointer = true;
    } else {
        while (iriEnd < end && XMLCharClasses::isClass(*iriEnd, XMLCharClasses::CC_IRI))
            ++iriEnd;
        if (iriEnd == iri)
            return ST_INVALID_VALUE;
    }
    if (!context)
        return ST_INVALID_VALUE;
    if (!xpointer && iriEnd - iri >= 5 && memcmp(iri, "data:", 5) == 0)
        return parseInlineData(context, iri, end, index);
    if (!xpointer && *iri != '#')
        return referToFile(context, iri, (size_t)(iriEnd - iri), index);
    if (!xpointer)
        ++iri;
    if (iriEnd == iri)
        return ST_INVALID_VALUE;
    uint32_t entry = context->idMap.addId(iri, (uint32_t)(iriEnd - iri));
    if (entry == XMLIdmap::NoIndex)
        return XS_NO_MEMORY;
    *index = entry;
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
