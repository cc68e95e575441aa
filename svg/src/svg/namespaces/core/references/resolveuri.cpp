/* Resolving a reference through xml:base and the document's base, and the
 * conditions that keep a resource from being requested. */
#include "svg/namespaces/core/references/references.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

using namespace MMS::DTDNumbers;

namespace {

/* The xml:base text of an element, or null. */
const char *xmlBaseOf(const XMLElement *element)
{
    const XMLAttribute *pair = element->getAttributePair(ATTR_xml_base);
    if (!pair || pair->kind != VK_STRING)
        return nullptr;
    return valuePointer<const char>(*element->getAttribute(ATTR_xml_base));
}

/* Replaces *current by itself made absolute against base. Answers false
 * when memory runs out (*current is freed then). */
bool rebase(char **current, const char *base)
{
    char *next = getAbsoluteURI(base, strlen(base), *current, strlen(*current));
    Graphics2D::mmFree(*current);
    *current = next;
    return next != nullptr;
}

} // namespace

char *XMLElement::resolveUri(const char *text, size_t length) const
{
    if (!text)
        return nullptr;
    if (length == 0)
        length = strlen(text);
    char *current = (char *)Graphics2D::mmAlloc(length + 1);
    if (!current)
        return nullptr;
    memcpy(current, text, length);
    current[length] = 0;
    XMLElement **chain = nullptr;
    unsigned count = 0;
    if (getAncestors(&chain, &count) != 0) {
        Graphics2D::mmFree(current);
        return nullptr;
    }
    /* The chain is innermost first, and so are the bases: an element's own
     * xml:base is itself relative to its ancestors' (taking the outermost
     * first would join nested bases in reverse order). */
    for (unsigned i = 0; i < count && current; ++i) {
        const char *base = xmlBaseOf(chain[i]);
        if (base)
            rebase(&current, base);
    }
    releaseAncestors(chain);
    const MMS::Document *document = ownerDocument;
    if (current && document && document->baseUri)
        rebase(&current, document->baseUri);
    return current;
}

} // namespace XML

namespace MMS {

using namespace DTDNumbers;

int Element::CheckRequired(const XML::XMLElement *element)
{
    static const uint8_t conditions[] = {ATTR_systemLanguage, ATTR_requiredExtensions, ATTR_requiredFeatures,
                                         ATTR_requiredFormats, ATTR_requiredFonts};
    for (const XML::XMLElement *e = element; e && !e->isDocument(); e = e->parent) {
        for (uint8_t opcode : conditions) {
            const XML::XMLAttribute *pair = e->getAttributePair(opcode);
            if (pair && pair->kind == XML::VK_KEYWORD && XML::valueWord(*e->getAttribute(opcode)) == KW_false)
                return 0;
        }
    }
    return 1;
}

} // namespace MMS
} // namespace TIRN
