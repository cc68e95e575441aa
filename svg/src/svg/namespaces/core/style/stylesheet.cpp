/* The class rules of an xml-stylesheet element's text. */
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/wstring.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/classmap.h"

#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace XML {

namespace {

bool isSpace(uint16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

uint16_t lower(uint16_t c)
{
    return c >= 'A' && c <= 'Z' ? (uint16_t)(c + 32) : c;
}

/* The first unit at or after p that is c, or end. */
const uint16_t *find(const uint16_t *p, const uint16_t *end, uint16_t c)
{
    while (p < end && *p != c)
        ++p;
    return p;
}

/* Whether the letters u, r, l follow each other anywhere, in any case. */
bool containsUrl(const uint16_t *p, const uint16_t *end)
{
    for (; p + 2 < end; ++p)
        if (lower(p[0]) == 'u' && lower(p[1]) == 'r' && lower(p[2]) == 'l')
            return true;
    return false;
}

uint16_t *copyWide(const uint16_t *text, size_t length)
{
    uint16_t *copy = static_cast<uint16_t *>(Graphics2D::mmAlloc((length + 1) * sizeof(uint16_t)));
    if (copy) {
        memcpy(copy, text, length * sizeof(uint16_t));
        copy[length] = 0;
    }
    return copy;
}

/* Past a comment starting at p ("//" to the end of the line, block
 * comments to their end, or to the end of the text). */
const uint16_t *skipComment(const uint16_t *p, const uint16_t *end)
{
    if (p[1] == '/') {
        while (p < end && *p != '\n' && *p != '\r')
            ++p;
        return p;
    }
    for (p += 2; p + 1 < end; ++p)
        if (p[0] == '*' && p[1] == '/')
            return p + 2;
    return end;
}

enum RuleResult { RULE_STORED, RULE_END_OF_TEXT, RULE_ERROR };

/* One rule from the '.' at p; *next is where the scan goes on. */
RuleResult readRule(XMLClassMap *map, const uint16_t *p, const uint16_t *end, const uint16_t **next)
{
    /* The name counts the '.' and every character up to '{' that is not
     * white space; the name is that many characters less one right after
     * the '.'. */
    size_t counted = 0;
    const uint16_t *q = p;
    for (; q < end && *q != '{'; ++q) {
        if (!isSpace(*q) && ++counted > MaxClassNameLength) {
            printf("WARNING: CSS class larger than max size = %d\n", (int)MaxClassNameLength + 1);
            return RULE_ERROR;
        }
    }
    if (q == end)
        return RULE_END_OF_TEXT;
    const uint16_t *body = q + 1;
    const uint16_t *close = find(body, end, '}');
    if (close == end)
        return RULE_END_OF_TEXT;
    if (close == body) {
        printf("WARNING: invalid CSS found!\n");
        return RULE_ERROR;
    }
    if (containsUrl(body, close)) {
        printf("SVG/CSS ERROR: can't have url() type values in your CSS\n");
        return RULE_ERROR;
    }
    *next = close + 1;
    if (counted <= 1)
        return RULE_STORED; /* no name: nothing could carry the class */
    map->storeClassString(copyWide(p + 1, counted - 1), copyWide(body, (size_t)(close - body)));
    return RULE_STORED;
}

/* The wide text of a character-data element, or null. */
const uint16_t *characterData(const XMLElement *e)
{
    if (e->type != MMS::DTDNumbers::ELEM_textData)
        return nullptr;
    const XMLAttribute *pair = e->getAttributePair(MMS::DTDNumbers::ATTR_PCDATA);
    if (!pair || pair->kind != VK_STRING)
        return nullptr;
    return valuePointer<const uint16_t>(*e->getAttribute(MMS::DTDNumbers::ATTR_PCDATA));
}

bool isCssSheet(const XMLElement *sheet)
{
    static const uint16_t textCss[] = {'t', 'e', 'x', 't', '/', 'c', 's', 's', 0};
    const XMLAttribute *pair = sheet->getAttributePair(MMS::DTDNumbers::ATTR_type);
    if (!pair || pair->kind != VK_STRING)
        return true;
    const uint16_t *type = valuePointer<const uint16_t>(*sheet->getAttribute(MMS::DTDNumbers::ATTR_type));
    return !type || wstringEqual(type, textCss);
}

} // namespace

bool readStyleSheet(XMLClassMap *map, XMLElement *sheet)
{
    if (!isCssSheet(sheet) || !sheet->firstChild || !characterData(sheet->firstChild))
        return false;
    if (!sheet->firstChild->nextSibling) {
        const uint16_t *text = characterData(sheet->firstChild);
        return scanClassRules(map, text, wstringLength(text));
    }
    size_t length = 0;
    for (const XMLElement *c = sheet->firstChild; c; c = c->nextSibling)
        if (const uint16_t *text = characterData(c))
            length += wstringLength(text);
    uint16_t *joined = static_cast<uint16_t *>(Graphics2D::mmAlloc((length + 1) * sizeof(uint16_t)));
    if (!joined)
        return false;
    size_t at = 0;
    for (const XMLElement *c = sheet->firstChild; c; c = c->nextSibling) {
        if (const uint16_t *text = characterData(c)) {
            const size_t n = wstringLength(text);
            memcpy(joined + at, text, n * sizeof(uint16_t));
            at += n;
        }
    }
    joined[at] = 0;
    const bool reachedEnd = scanClassRules(map, joined, length);
    Graphics2D::mmFree(joined);
    return reachedEnd;
}

bool scanClassRules(XMLClassMap *map, const uint16_t *text, size_t length)
{
    const uint16_t *end = text + length;
    const uint16_t *p = text;
    while (p < end) {
        if (isSpace(*p)) {
            ++p;
        } else if (*p == '/' && p + 1 < end && (p[1] == '/' || p[1] == '*')) {
            p = skipComment(p, end);
        } else if (*p == '.') {
            const RuleResult result = readRule(map, p, end, &p);
            if (result == RULE_ERROR)
                return false;
            if (result == RULE_END_OF_TEXT)
                return true;
        } else {
            ++p;
        }
    }
    return true;
}

} // namespace XML
} // namespace TIRN
