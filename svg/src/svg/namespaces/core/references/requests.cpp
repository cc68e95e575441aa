/* Asking the host for the files that references name: which references
 * cause a request, of what kind, and the once-only rule. */
#include "svg/namespaces/core/references/references.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

using namespace MMS::DTDNumbers;
using MMS::Document;

namespace {

/* The namespace byte of elements whose every reference is a link. */
const uint8_t kLinkOnlyNamespace = 0x02;

bool fetchesByElement(uint8_t type)
{
    return type == ELEM_use || type == ELEM_image || type == ELEM_script || type == ELEM_xml_stylesheet ||
           type == ELEM_font_face_uri;
}

bool fetchesByAttribute(uint32_t opcode)
{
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
        return false;
    }
}

/* The key-table kind of a fetched reference by the element that makes it. */
uint8_t requestKind(uint8_t type)
{
    switch (type) {
    case ELEM_script:
        return XMLIdmapEntry::SCRIPT;
    case ELEM_image:
        return XMLIdmapEntry::IMAGE;
    case ELEM_xml_stylesheet:
        return XMLIdmapEntry::STYLE_SHEET;
    default:
        return XMLIdmapEntry::DOCUMENT;
    }
}

/* An entry keyed by the text as written (a link). */
int keepAsWritten(Document *document, const char *iri, size_t length, uint32_t *index)
{
    uint32_t entry = document->idMap.addId(iri, (uint32_t)length);
    if (entry == XMLIdmap::NoIndex)
        return XS_NO_MEMORY;
    *index = entry;
    return XS_OK;
}

/* Whether a referenced document must not ask for docPart: some document of
 * its player has asked for it already, or it is the player's own. Asking
 * documents record what they ask for, so the family asks once for each. */
bool askedInFamily(Document *document, const char *docPart)
{
    XMLIdmap *family = document->familyRequests;
    if (!family)
        return false;
    if (family->getObject(docPart))
        return document->referenced != 0;
    family->addId(docPart, 0);
    return false;
}

/* The element a fragment names inside an already loaded document, or
 * null. */
XMLElement *fragmentElement(Document *document, uint32_t docEntry, const char *fragment)
{
    const XMLIdmapEntry *entry = document->idMap.getEntry(docEntry);
    if (!entry || entry->kind != XMLIdmapEntry::DOCUMENT || !entry->object)
        return nullptr;
    const MMS::SubDocument *record = (const MMS::SubDocument *)entry->object;
    if (!record->document)
        return nullptr;
    const XMLIdmapEntry *target = record->document->idMap.getObject(fragment);
    if (!target || target->kind != XMLIdmapEntry::ELEMENT)
        return nullptr;
    return (XMLElement *)target->object;
}

/* The document case: the part before '#' is what is fetched, once. Answers
 * 0, or 1 when memory runs out. */
int requestDocument(Document *document, char *url, uint32_t urlEntry)
{
    char *hash = strchr(url, '#');
    uint32_t docEntry = urlEntry;
    bool known = false;
    if (hash) {
        *hash = 0;
        uint32_t before = document->idMap.getCount();
        docEntry = document->idMap.addId(url, 0);
        if (docEntry == XMLIdmap::NoIndex) {
            *hash = '#';
            return XS_NO_MEMORY;
        }
        known = document->idMap.getCount() == before;
        if (!known)
            document->idMap.bind(docEntry, nullptr, XMLIdmapEntry::DOCUMENT);
    }
    if (!known)
        known = askedInFamily(document, url);
    document->documentFlags |= Document::DF_REQUESTS_MADE;
    if (!known && document->requestCallback)
        document->requestCallback(document->callbackUserData, url, 0, document);
    if (hash) {
        XMLElement *found = fragmentElement(document, docEntry, hash + 1);
        if (found)
            document->idMap.bind(urlEntry, found, XMLIdmapEntry::ELEMENT);
        *hash = '#';
    }
    return XS_OK;
}

/* A URL the key table did not know: its entry's kind, then the request. */
int requestNew(Document *document, XMLElement *element, char *url, uint32_t entry)
{
    uint8_t kind = requestKind(element->type);
    bool waitsWithElement = kind == XMLIdmapEntry::SCRIPT || kind == XMLIdmapEntry::STYLE_SHEET;
    document->idMap.bind(entry, waitsWithElement ? element : nullptr, kind);
    if (kind == XMLIdmapEntry::DOCUMENT)
        return requestDocument(document, url, entry);
    document->documentFlags |= Document::DF_REQUESTS_MADE;
    if (document->requestCallback)
        document->requestCallback(document->callbackUserData, url, 0, document);
    return XS_OK;
}

} // namespace

int requestReference(Document *document, const char *iri, size_t length, uint32_t *index)
{
    XMLElement *element = document->parser.valueElement;
    uint32_t opcode = document->parser.valueOpcode;
    if (!element || (!fetchesByElement(element->type) && !fetchesByAttribute(opcode) &&
                     element->nameSpace != kLinkOnlyNamespace))
        return keepAsWritten(document, iri, length, index);
    if (!document->immediateLoad && (element->dataTypeOf(opcode) & MMS::DTD::DT_SEPARATOR_WHITE))
        return XS_POSTPONED;
    char *url = element->resolveUri(iri, length);
    if (!url)
        return XS_NO_MEMORY;
    int status = XS_OK;
    if (!MMS::Element::CheckRequired(element)) {
        /* Under a false condition nothing is fetched; the value keeps its
         * default. */
        *index = XMLIdmap::NoIndex;
    } else {
        uint32_t before = document->idMap.getCount();
        uint32_t entry = document->idMap.addId(url, 0);
        if (entry == XMLIdmap::NoIndex) {
            status = XS_NO_MEMORY;
        } else {
            *index = entry;
            if (document->idMap.getCount() != before)
                status = requestNew(document, element, url, entry);
        }
    }
    Graphics2D::mmFree(url);
    return status;
}

} // namespace XML
} // namespace TIRN
