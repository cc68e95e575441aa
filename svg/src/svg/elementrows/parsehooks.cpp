/* The document's side of the parse context (syntax/parsecontext.h): what
 * parsing a value may call on the document, named here above every folder
 * it reaches (references to other files, the class map, the event names). */
#include "svg/elementrows/parsehooks.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/eventnames.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/core/syntax/timing.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLAttrData;
using XML::XMLElement;
using XML::XMLParseContext;

namespace {

/* Every parse context the hooks are given is a document's. */
Document *documentOf(XMLParseContext *context)
{
    return static_cast<Document *>(static_cast<XML::XMLDocument *>(context));
}

int referToFile(XMLParseContext *context, const char *iri, size_t length, uint32_t *index)
{
    return requestReference(documentOf(context), iri, length, index);
}

bool decodeInlineImage(XMLParseContext *context, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
{
    Document *document = documentOf(context);
    if (!document->imageDecodeCallback)
        return false;
    document->imageDecodeCallback(document->callbackUserData, key, mediaType, bytes, length);
    return true;
}

int registerClass(XMLParseContext *context, XMLElement *e, uint32_t *kind, XMLAttrData *value)
{
    XML::XMLClassMap *map = documentOf(context)->classMap;
    if (!map || *kind != XML::VK_STRING || !*value)
        return XML::XS_OK;
    XML::XMLAttribute pair = {ATTR_class, XML::VK_STRING};
    if (map->setValueOnElementWithClass(value, &pair, e, true) == XML::XC_NO_MEMORY)
        return XML::XS_NO_MEMORY;
    *kind = pair.kind;
    return XML::XS_OK;
}

const uint16_t *className(const XMLParseContext *, XMLAttrData item)
{
    return XML::valuePointer<const XML::XMLClassMapItem>(item)->name;
}

void setDocumentFlag(XMLParseContext *context, uint32_t flag)
{
    documentOf(context)->documentFlags |= flag;
}

const char *const *languages(const XMLParseContext *context)
{
    return documentOf(const_cast<XMLParseContext *>(context))->host.languages;
}

const XML::XMLEventNameTable kEngineEventNames = {XMLElement::readEventName, XML::eventCodeName};

} // namespace

const XML::XMLParseHooks aDocumentParseHooks = {referToFile,     decodeInlineImage, registerClass,    className,
                                                setDocumentFlag, &kEngineEventNames, languages};

} // namespace MMS
} // namespace TIRN
