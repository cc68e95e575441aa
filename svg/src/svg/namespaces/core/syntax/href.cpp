/* References: the forms #id, url(...), #xpointer(id(...)), inline data:
 * images and an IRI as written, each stored as a key-table entry. Fetching
 * other files belongs to the resource handling that builds on this: such a
 * reference is kept as written. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/parser/xmlparser.h"
#include "svg/namespaces/core/references/references.h"

#include "graphics2d/memory/mmalloc.h"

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

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

/* Base64 into out (room for n / 4 x 3 + 3 bytes); other characters are
 * skipped, '=' ends the data. Answers the bytes written. */
uint32_t decodeBase64(const char *text, size_t n, uint8_t *out)
{
    uint32_t bits = 0, count = 0, written = 0;
    for (size_t i = 0; i < n && text[i] != '='; ++i) {
        int v = base64Value(text[i]);
        if (v < 0)
            continue;
        bits = bits << 6 | (uint32_t)v;
        if (++count == 4) {
            out[written++] = (uint8_t)(bits >> 16);
            out[written++] = (uint8_t)(bits >> 8);
            out[written++] = (uint8_t)bits;
            bits = count = 0;
        }
    }
    if (count >= 2)
        out[written++] = (uint8_t)(bits >> (count == 2 ? 4 : 10));
    if (count == 3)
        out[written++] = (uint8_t)(bits >> 2);
    return written;
}

/* data:<media type>;base64,<data>: an image entry named by the document's
 * inline-image counter, whose bytes go to the host to decode. */
int parseInlineData(MMS::Document *document, const char *text, const char *end, uint32_t *index)
{
    const char *type = text + 5;
    const char *marker = nullptr;
    for (const char *p = type; p + 8 <= end && !marker; ++p) {
        if (memcmp(p, ";base64,", 8) == 0)
            marker = p;
    }
    if (!marker || marker == type)
        return XS_INVALID;
    const char *data = marker + 8;
    size_t typeLength = (size_t)(marker - type);
    size_t dataLength = (size_t)(end - data);
    char *key = (char *)Graphics2D::mmAlloc(21);
    char *mediaType = (char *)Graphics2D::mmAlloc(typeLength + 1);
    uint8_t *bytes = (uint8_t *)Graphics2D::mmAlloc(dataLength / 4 * 3 + 3);
    if (!key || !mediaType || !bytes) {
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(bytes);
        return XS_NO_MEMORY;
    }
    memcpy(mediaType, type, typeLength);
    mediaType[typeLength] = 0;
    snprintf(key, 21, "mmbase64%lu", (unsigned long)document->inlineImageCount++);
    uint32_t entry = document->idMap.addId(key, 0);
    if (entry == XMLIdmap::NoIndex) {
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(bytes);
        return XS_OK;
    }
    document->idMap.bind(entry, nullptr, XMLIdmapEntry::IMAGE);
    uint32_t length = decodeBase64(data, dataLength, bytes);
    if (document->imageDecodeCallback) {
        document->imageDecodeCallback(document->callbackUserData, key, mediaType, bytes, length);
    } else {
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(bytes);
    }
    *index = entry;
    return XS_OK;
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
        return parseInlineData(document, iri, end, index);
    if (!xpointer && *iri != '#')
        return MMS::requestReference(document, iri, (size_t)(iriEnd - iri), index);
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
