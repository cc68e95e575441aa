/* getAbsoluteURI and resolveUri: references made absolute the engine's own
 * way (a base directory and leading dot segments, not the general rules). */
#include "svg/namespaces/core/references/references.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;

namespace {

char *copyOf(const char *text, size_t n)
{
    char *copy = (char *)Graphics2D::mmAlloc(n + 1);
    if (copy) {
        memcpy(copy, text, n);
        copy[n] = 0;
    }
    return copy;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/* A scheme or a drive letter: the first character after the leading
 * letters is ':'. */
bool isAbsolute(const char *r)
{
    while (isLetter(*r))
        ++r;
    return *r == ':';
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

char *getAbsoluteURI(const char *base, const char *r)
{
    size_t n = strlen(r);
    size_t m = base ? strlen(base) : 0;
    bool httpBase = m > 6 && strncmp(base, "http://", 7) == 0;
    if (isAbsolute(r) || (r[0] == '/' && !httpBase))
        return copyOf(r, n);
    if (r[0] == '/') {
        const char *slash = strchr(base + 7, '/');
        if (!slash)
            return copyOf(r, n);
        size_t host = (size_t)(slash - base);
        char *out = (char *)Graphics2D::mmAlloc(host + n + 1);
        if (out) {
            memcpy(out, base, host);
            memcpy(out + host, r, n + 1);
        }
        return out;
    }
    if (!base)
        return nullptr;
    char *out = (char *)Graphics2D::mmAlloc(m + 1 + n + 1);
    if (!out)
        return nullptr;
    memcpy(out, base, m);
    size_t at = m;
    if (m >= 2 && base[m - 1] != '/')
        out[at++] = '/';
    /* Only whole "." and ".." segments move: "...." or "..x" is a name. */
    while (r[0] == '.') {
        if (r[1] == '.' && (isSeparator(r[2]) || r[2] == '\0')) {
            if (m >= 2 && at >= 3 && memcmp(out + at - 3, "../", 3) == 0)
                break;
            r += 2;
            if (isSeparator(*r))
                ++r;
            /* Back over the last segment, to the separator before it. */
            size_t back = at > 0 ? at - 1 : 0;
            while (back > 0 && !isSeparator(out[back - 1]))
                --back;
            /* Mend: ".." at the root of a rooted path stays at the root, as
             * in a file system; going back to the start would drop the
             * leading '/' and leave a path relative to wherever the host
             * runs. */
            if (back == 0 && isSeparator(out[0])) {
                at = 1;
                continue;
            }
            at = back;
            if (at == 0)
                break;
        } else if (isSeparator(r[1])) {
            r += 2;
        } else {
            break;
        }
    }
    memcpy(out + at, r, strlen(r) + 1);
    return out;
}

/* The 8-bit text of a string value (its UTF-16 units above 0xFF become
 * '?'), mmAlloc'd; null when there is none or memory runs out. */
static char *narrowValue(const XML::XMLElement *element, uint32_t opcode)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    if (!pair || pair->kind != XML::VK_STRING || !*element->getAttribute(opcode))
        return nullptr;
    XML::XMLAttrData value = *element->getAttribute(opcode);
    if (DTD::isNarrowString(element->dataTypeOf(opcode))) {
        const char *text = XML::valuePointer<const char>(value);
        return copyOf(text, strlen(text));
    }
    const uint16_t *wide = XML::valuePointer<const uint16_t>(value);
    size_t n = 0;
    while (wide[n])
        ++n;
    char *out = (char *)Graphics2D::mmAlloc(n + 1);
    for (size_t i = 0; out && i <= n; ++i)
        out[i] = wide[i] > 0xFF ? '?' : (char)wide[i];
    return out;
}

char *resolveUri(const XML::XMLElement *element, const char *text, size_t length)
{
    char *current = copyOf(text, length ? length : strlen(text));
    if (!current)
        return nullptr;
    XML::XMLElement **chain = nullptr;
    unsigned count = 0;
    if (element->getAncestors(&chain, &count) != 0) {
        Graphics2D::mmFree(current);
        return nullptr;
    }
    /* From the element itself outwards: an inner xml:base is relative to
     * the outer ones, so it is applied first and the outer ones prefix it. */
    for (unsigned i = 0; i < count && current; ++i) {
        char *base = narrowValue(chain[i], ATTR_xml_base);
        if (!base)
            continue;
        char *next = getAbsoluteURI(base, current);
        Graphics2D::mmFree(base);
        Graphics2D::mmFree(current);
        current = next;
    }
    element->releaseAncestors(chain);
    const XML::XMLParseContext *context = XML::parseContextOf(element);
    if (current && context && context->baseUri) {
        char *next = getAbsoluteURI(context->baseUri, current);
        Graphics2D::mmFree(current);
        current = next;
    }
    return current;
}

int CheckRequired(const XML::XMLElement *element)
{
    static const uint8_t kConditions[] = {ATTR_systemLanguage, ATTR_requiredExtensions, ATTR_requiredFeatures,
                                          ATTR_requiredFormats, ATTR_requiredFonts};
    for (const XML::XMLElement *e = element; e && !e->isDocument(); e = e->parent) {
        for (uint8_t opcode : kConditions) {
            const XML::XMLAttribute *pair = e->getAttributePair(opcode);
            if (pair && pair->kind == XML::VK_KEYWORD && XML::valueWord(*e->getAttribute(opcode)) == KW_false)
                return 0;
        }
    }
    return 1;
}

} // namespace MMS
} // namespace TIRN
