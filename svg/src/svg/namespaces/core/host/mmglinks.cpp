/* An element's links as the host reaches them. */
#include "svg/namespaces/core/host/mmglinks.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/style/geometry.h"

TIRN::XML::XMLIdmapEntry *MMG_linkEntry(const TIRN::XML::XMLElement *element, uint32_t *index)
{
    const TIRN::XML::XMLAttrData *href =
        element ? TIRN::MMS::attributeOf(element, TIRN::MMS::DTDNumbers::ATTR_xlink_href, TIRN::XML::VK_KEY_INDEX)
                : nullptr;
    if (!href || !element->ownerDocument)
        return nullptr;
    const uint32_t word = TIRN::XML::valueWord(*href);
    if (index)
        *index = word;
    return element->ownerDocument->idMap.getEntry(word);
}

TIRN::XML::XMLIdmap *MMG_keyTable(TIRN::MMS::Document *document)
{
    return document ? &document->idMap : nullptr;
}

int MMG_setLinkKey(TIRN::XML::XMLElement *element, uint32_t index)
{
    if (!element)
        return 1;
    return element->setAttribute(TIRN::MMS::DTDNumbers::ATTR_xlink_href, TIRN::XML::VK_KEY_INDEX,
                                 TIRN::XML::wordData(index));
}

uint32_t MMG_suffixedKey(TIRN::MMS::Document *document, uint32_t index, const char *suffix, size_t length)
{
    if (document && suffix && length)
        TIRN::MMS::Element::addSuffixToId(document, &index, suffix, length);
    return index;
}

char *MMG_resolveUrl(const TIRN::XML::XMLElement *element, const char *url)
{
    return TIRN::MMS::resolveUri(element, url, 0);
}

void *MMG_documentImageDecoded(TIRN::MMS::Document *document, const char *url, void *image)
{
    return TIRN::MMS::imageDecodingCompleted(document, url, image, 1);
}
