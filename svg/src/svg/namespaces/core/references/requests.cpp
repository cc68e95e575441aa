/* Requests for other files and the host's answers to them. */
#include "svg/namespaces/core/references/references.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;
using XML::XMLIdmapEntry;

namespace {

/* Whether a reference on this element and attribute names a file to fetch;
 * any other (a link of an a element, say) is kept as written. */
bool fetches(const XMLElement *element, uint32_t opcode)
{
    switch (element->type) {
    case ELEM_use:
    case ELEM_image:
    case ELEM_script:
    case ELEM_xml_stylesheet:
    case ELEM_font_face_uri:
        return true;
    default:
        break;
    }
    switch (opcode) {
    case ATTR_fill:
    case ATTR_stroke:
    case ATTR_to:
    case ATTR_from:
    case ATTR_by:
    case ATTR_zind_text_highlight:
    case ATTR_stop_color:
    case ATTR_color:
    case ATTR_solid_color:
        return true;
    default:
        return element->nameSpace == 0x02;
    }
}

uint8_t kindFor(const XMLElement *element)
{
    switch (element->type) {
    case ELEM_script:
        return XMLIdmapEntry::REQUEST;
    case ELEM_image:
        return XMLIdmapEntry::IMAGE;
    case ELEM_xml_stylesheet:
        return XMLIdmapEntry::REQUEST_PENDING;
    default:
        return XMLIdmapEntry::DOCUMENT;
    }
}

void request(Document *document, const char *url)
{
    if (document->host.requestResource)
        document->host.requestResource(document->callbackUserData, url, 0, document);
}

/* The document part of u has its own entry: a new one is requested. When
 * it holds the document already, u's fragment names an element of it.
 * Answers 1 when memory runs out. */
int requestDocumentPart(Document *document, const char *u, uint32_t entryIndex)
{
    const char *hash = strchr(u, '#');
    if (!hash) {
        request(document, u);
        return 0;
    }
    uint32_t known = document->idMap.getCount();
    uint32_t part = document->idMap.addId(u, (uint32_t)(hash - u));
    if (part == XML::XMLIdmap::NoIndex)
        return 1;
    XMLIdmapEntry *partEntry = document->idMap.getEntry(part);
    if (part >= known) {
        partEntry->kind = XMLIdmapEntry::DOCUMENT;
        request(document, (const char *)partEntry->key);
        return 0;
    }
    const SubDocument *record = partEntry->kind == XMLIdmapEntry::DOCUMENT
                                    ? static_cast<const SubDocument *>(partEntry->object)
                                    : nullptr;
    if (record && record->document) {
        const XMLIdmapEntry *found = record->document->idMap.getObject(hash + 1);
        if (found && found->kind == XMLIdmapEntry::ELEMENT && found->object) {
            document->idMap.bind(entryIndex, found->object, XMLIdmapEntry::ELEMENT);
            /* A font-face-uri makes another document's font one of this document's fonts. */
            XMLElement *referencing = document->parser.valueElement;
            if (referencing && referencing->type == ELEM_font_face_uri)
                Font::prepareSVGFont(static_cast<XMLElement *>(found->object), document);
        }
    }
    return 0;
}

} // namespace

int requestReference(Document *document, const char *iri, size_t length, uint32_t *index)
{
    XMLElement *element = document->parser.valueElement;
    if (!element || !fetches(element, document->parser.valueOpcode)) {
        uint32_t entry = document->idMap.addId(iri, (uint32_t)length);
        if (entry == XML::XMLIdmap::NoIndex)
            return XML::XS_NO_MEMORY;
        *index = entry;
        return XML::XS_OK;
    }
    if (!document->immediateLoad && (element->dataTypeOf(document->parser.valueOpcode) & DTD::DT_SEPARATOR_WHITE))
        return ST_DECLINED;
    char *u = resolveUri(element, iri, length);
    if (!u)
        return XML::XS_NO_MEMORY;
    if (!CheckRequired(element)) {
        Graphics2D::mmFree(u);
        return ST_INVALID_VALUE; /* the value keeps its default: nothing is requested */
    }
    uint32_t known = document->idMap.getCount();
    uint32_t entryIndex = document->idMap.addId(u, 0);
    if (entryIndex == XML::XMLIdmap::NoIndex) {
        Graphics2D::mmFree(u);
        return XML::XS_NO_MEMORY;
    }
    *index = entryIndex;
    if (entryIndex < known) {
        Graphics2D::mmFree(u); /* asked for already */
        return XML::XS_OK;
    }
    XMLIdmapEntry *entry = document->idMap.getEntry(entryIndex);
    uint8_t kind = kindFor(element);
    entry->kind = kind;
    if (kind == XMLIdmapEntry::REQUEST || kind == XMLIdmapEntry::REQUEST_PENDING)
        entry->object = element;
    document->documentFlags |= Document::DF_REQUESTS_MADE;
    int status = 0;
    if (kind == XMLIdmapEntry::DOCUMENT)
        status = requestDocumentPart(document, u, entryIndex);
    else
        request(document, u);
    Graphics2D::mmFree(u);
    return status ? XML::XS_NO_MEMORY : XML::XS_OK;
}

int externalRequestCompleted(Document *document, const char *url, const char *typeArgument, const uint8_t *bytes,
                             size_t length)
{
    XMLIdmapEntry *entry = url ? document->idMap.getObject(url) : nullptr;
    if (!entry)
        return 0;
    if (entry->kind == XMLIdmapEntry::IMAGE && document->imageDecodeCallback) {
        /* The decode callback takes its texts and bytes to free. */
        size_t urlLength = strlen(url);
        size_t typeLength = typeArgument ? strlen(typeArgument) : 0;
        char *key = (char *)Graphics2D::mmAlloc(urlLength + 1);
        char *type = (char *)Graphics2D::mmAlloc(typeLength + 1);
        uint8_t *copy = (uint8_t *)Graphics2D::mmAlloc(length ? length : 1);
        if (!key || !type || !copy || length > 0xFFFFFFFFu) {
            Graphics2D::mmFree(key);
            Graphics2D::mmFree(type);
            Graphics2D::mmFree(copy);
            return 0;
        }
        memcpy(key, url, urlLength + 1);
        if (typeArgument)
            memcpy(type, typeArgument, typeLength);
        type[typeLength] = 0;
        if (length)
            memcpy(copy, bytes, length);
        document->imageDecodeCallback(document->callbackUserData, key, type, copy, (uint32_t)length);
    } else if (entry->kind == XMLIdmapEntry::DOCUMENT && document->host.parseReferenced && !entry->object) {
        /* A document that arrived already is not parsed again. One made here
         * belongs to the documents that took it; one that none took goes. */
        Document *made = document->host.parseReferenced(document->host.player, url, bytes, length);
        if (made && made->useCount == 0)
            Document::destroy(made);
        else if (made)
            made->ownedByReferrers = 1;
    } else if ((entry->kind == XMLIdmapEntry::REQUEST || entry->kind == XMLIdmapEntry::REQUEST_PENDING) &&
               entry->object) {
        document->appendExternalScript((const char *)bytes, length, static_cast<XMLElement *>(entry->object));
    }
    return 0;
}

void *imageDecodingCompleted(Document *document, const char *url, void *pixmap, uint8_t owned)
{
    XMLIdmapEntry *entry = url ? document->idMap.getObject(url) : nullptr;
    if (!entry || entry->kind != XMLIdmapEntry::IMAGE)
        return pixmap;
    void *previous = entry->object;
    entry->object = pixmap;
    entry->owned = owned;
    document->documentFlags |= Document::DF_REDRAW_ALL;
    return previous;
}

void externalDocumentLoaded(Document *document, const char *url, Document *referenced)
{
    XMLIdmapEntry *entry = url && referenced ? document->idMap.getObject(url) : nullptr;
    if (!entry || entry->kind != XMLIdmapEntry::DOCUMENT || entry->object)
        return;
    SubDocument *record = (SubDocument *)Graphics2D::mmAlloc(sizeof(SubDocument));
    if (!record)
        return;
    /* The key table's copy of the URL lives as long as the document. */
    *record = {(const char *)entry->key, referenced, 0, 1};
    if (document->subDocuments.push(&record) != 0) {
        Graphics2D::mmFree(record);
        return;
    }
    ++referenced->useCount;
    entry->object = record;
    if (referenced->firstChild)
        referenced->firstChild->flags |= XMLElement::F_REDRAW;
}

void releaseSubDocuments(Document *document)
{
    for (uint16_t i = 0; i < document->subDocuments.count; ++i) {
        SubDocument *record = *(SubDocument **)document->subDocuments.at(i);
        Document *used = record->document;
        Graphics2D::mmFree(record);
        if (!used || !Document::isLive(used) || used->useCount == 0)
            continue;
        if (--used->useCount == 0 && used->ownedByReferrers)
            Document::destroy(used);
    }
    document->subDocuments.count = 0;
}

} // namespace MMS
} // namespace TIRN
