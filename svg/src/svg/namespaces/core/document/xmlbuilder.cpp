/* XMLParser's building callbacks: they turn the tokenizer's names, values
 * and text into elements of the document, linked in document order. */
#include "svg/namespaces/core/parser/xmlparser.h"

#include "svg/namespaces/core/parser/parselimits.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/namespace.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

using MMS::DTD;
using namespace MMS::DTDNumbers;

namespace {

/* Room for the longest name the tables hold, a prefix and its colon. */
const size_t kFullNameRoom = 2 * DTD::MaxNameLength + 2;

const DTD::NameEntry *lookUp(const char *prefix, size_t prefixLength, const char *name, size_t nameLength)
{
    /* A name without a prefix is looked up where it stands. */
    if (!prefix)
        return DTD::mapKeyword(name, nameLength);
    char full[kFullNameRoom];
    size_t n = XMLParser::checkNamespaceAndGetFullName(prefix, prefixLength, name, nameLength, full, sizeof full);
    return n ? DTD::mapKeyword(full, n) : nullptr;
}

bool isSpace(char c)
{
    return (uint8_t)c <= 32;
}

} // namespace

size_t XMLParser::checkNamespaceAndGetFullName(const char *prefix, size_t prefixLength, const char *name,
                                               size_t nameLength, char *out, size_t size)
{
    /* Only a prefix that is the SVG namespace itself is dropped; a prefix
     * is never bound to a URI here, so "svg:rect" stays unknown. */
    if (prefix && Namespace::getNamespace(prefix, prefixLength) == 0x01)
        prefix = nullptr;
    size_t total = prefix ? prefixLength + 1 + nameLength : nameLength;
    if (total + 1 > size)
        return 0;
    size_t at = 0;
    if (prefix) {
        memcpy(out, prefix, prefixLength);
        out[prefixLength] = ':';
        at = prefixLength + 1;
    }
    memcpy(out + at, name, nameLength);
    out[total] = 0;
    return total;
}

bool XMLParser::hasRoot(const MMS::Document *document)
{
    return document->firstChild != nullptr;
}

int XMLParser::onBeginDocument()
{
    current = document;
    depth = 0;
    pendingCount = 0;
    return pushOpenElement();
}

/* Makes room for the last-child entry of a newly opened element at depth
 * and empties it. */
int XMLParser::pushOpenElement()
{
    if (depth >= lastChildCapacity) {
        uint32_t capacity = lastChildCapacity ? lastChildCapacity * 2 : 32;
        XMLElement **grown = (XMLElement **)Graphics2D::mmRealloc(lastChild, capacity * sizeof *grown);
        if (!grown)
            return XP_NO_MEMORY;
        lastChild = grown;
        lastChildCapacity = capacity;
    }
    lastChild[depth] = nullptr;
    return XP_OK;
}

int XMLParser::onBeginElement(const char *prefix, size_t prefixLength, const char *name, size_t nameLength)
{
    const DTD::NameEntry *entry = lookUp(prefix, prefixLength, name, nameLength);
    if (!entry || entry->element == DTD::None)
        return ST_UNKNOWN_ELEMENT;
    uint8_t type = entry->element;
    if (document->nameSpace == DTD::NS_SVG_ONLY_DOCUMENT && !(DTD::aElementNamespaces[type] & DTD::NS_SVG_ONLY_DOCUMENT))
        return ST_UNKNOWN_ELEMENT;
    /* A document has one root: a second top-level element is malformed. */
    if (current == document && document->firstChild)
        return ST_SYNTAX;
    if (++elementCount > MaxDocumentElements) {
        errorText = ParseLimits::text(ST_TOO_MANY_ELEMENTS);
        return ST_TOO_MANY_ELEMENTS;
    }
    XMLElement *element;
    int status = document->createElement(type, &element);
    if (status != XP_OK)
        return status;
    /* Linked after the last child so far: appending costs nothing. */
    element->parent = current;
    if (lastChild[depth])
        lastChild[depth]->nextSibling = element;
    else
        current->firstChild = element;
    lastChild[depth] = element;
    ++depth;
    status = pushOpenElement();
    current = element;
    releasePending();
    return status;
}

void XMLParser::releasePending()
{
    for (uint32_t i = 0; i < pendingCount; ++i)
        current->deleteValue(&pendingPairs[i], &pendingValues[i]);
    pendingCount = 0;
}

void XMLParser::fillRequiredDefaults()
{
    for (const uint8_t *r = DTD::requiredAttributes(current->type); *r != DTD::None; ++r) {
        pendingPairs[pendingCount].opcode = *r;
        XMLElement::setDefaultValue(&pendingPairs[pendingCount], &pendingValues[pendingCount]);
        ++pendingCount;
    }
}

int XMLParser::addPending(uint32_t opcode, uint32_t kind, XMLAttrData value)
{
    for (uint32_t i = 0; i < pendingCount; ++i) {
        if (pendingPairs[i].opcode == opcode) {
            /* The last occurrence wins. */
            current->deleteValue(&pendingPairs[i], &pendingValues[i]);
            pendingPairs[i].kind = (uint8_t)kind;
            pendingValues[i] = value;
            return XP_OK;
        }
    }
    pendingPairs[pendingCount].opcode = (uint8_t)opcode;
    pendingPairs[pendingCount].kind = (uint8_t)kind;
    pendingValues[pendingCount] = value;
    ++pendingCount;
    return XP_OK;
}

int XMLParser::storeAttribute(uint32_t opcode, const char *value, size_t valueLength)
{
    if (pendingCount == 0)
        fillRequiredDefaults();
    XMLAttribute pair = {(uint8_t)opcode, 0};
    XMLAttrData parsed = 0;
    XMLElement::setDefaultValue(&pair, &parsed);
    valueElement = current;
    valueOpcode = opcode;
    int status = current->parseValue(document, value, valueLength, &parsed, &pair);
    valueElement = nullptr;
    if (status == ST_DECLINED) {
        /* It holds its default until the end of the document. */
        current->deleteValue(&pair, &parsed);
        status = postponeValue(current, opcode, value, valueLength);
        if (status != XP_OK)
            return status;
    } else if (status == XS_NO_MEMORY) {
        /* A limit of the key table is no allocation failure: it is
         * reported in its own words. */
        status = ParseLimits::ofValueFailure(document->idMap, valueLength);
        if (status != XP_NO_MEMORY)
            errorText = ParseLimits::text(status);
        return status;
    } else if (status != XS_OK) {
        /* A value that does not parse is dropped; a required attribute
         * keeps its default. */
        current->deleteValue(&pair, &parsed);
        return XP_OK;
    }
    return addPending(opcode, pair.kind, parsed);
}

/* The declarations "name: value" of a style attribute, each as if it were an
 * attribute at this place: a presentation attribute after the style attribute
 * overrides it, one before it is overridden. */
int XMLParser::applyStyle(const char *text, size_t length)
{
    const char *end = text + length;
    for (const char *p = text; p < end;) {
        const char *stop = (const char *)memchr(p, ';', (size_t)(end - p));
        if (!stop)
            stop = end;
        const char *colon = (const char *)memchr(p, ':', (size_t)(stop - p));
        if (colon) {
            const char *name = p;
            const char *nameEnd = colon;
            while (name < nameEnd && isSpace(*name))
                ++name;
            while (nameEnd > name && isSpace(nameEnd[-1]))
                --nameEnd;
            const char *value = colon + 1;
            const char *valueEnd = stop;
            while (value < valueEnd && isSpace(*value))
                ++value;
            while (valueEnd > value && isSpace(valueEnd[-1]))
                --valueEnd;
            const DTD::NameEntry *entry = DTD::mapKeyword(name, (size_t)(nameEnd - name));
            if (entry && entry->attribute != DTD::None && entry->attribute != ATTR_style && value < valueEnd) {
                int status = storeAttribute(entry->attribute, value, (size_t)(valueEnd - value));
                if (status != XP_OK)
                    return status;
            }
        }
        p = stop < end ? stop + 1 : end;
    }
    return XP_OK;
}

int XMLParser::onAttribute(const char *prefix, size_t prefixLength, const char *name, size_t nameLength,
                           const char *value, size_t valueLength)
{
    const DTD::NameEntry *entry = lookUp(prefix, prefixLength, name, nameLength);
    if (!entry || entry->attribute == DTD::None)
        return ST_UNKNOWN_ATTRIBUTE;
    /* Leading then trailing spaces go, but a non-empty value keeps one
     * character. */
    while (valueLength > 1 && *value == ' ') {
        ++value;
        --valueLength;
    }
    while (valueLength > 1 && value[valueLength - 1] == ' ')
        --valueLength;
    if (entry->attribute == ATTR_style)
        return applyStyle(value, valueLength);
    return storeAttribute(entry->attribute, value, valueLength);
}

int XMLParser::onEndAttributes()
{
    if (pendingCount == 0)
        fillRequiredDefaults();
    if (pendingCount == 0)
        return XP_OK;
    uint32_t count = pendingCount;
    pendingCount = 0; /* the element owns the values from here on */
    return current->adoptAttributes(pendingPairs, pendingValues, count) == XML_ATTR_OK ? XP_OK : XP_NO_MEMORY;
}

int XMLParser::onCharacterData(const char *text, size_t length, int)
{
    if (current == document || current->type >= DTD::ElementCount ||
        !(DTD::aElementFlags[current->type] & DTD::EF_KEEPS_TEXT))
        return XP_OK;
    XMLElement *data;
    int status = document->createElement(ELEM_textData, &data);
    if (status != XP_OK)
        return status;
    data->parent = current;
    if (lastChild[depth])
        lastChild[depth]->nextSibling = data;
    else
        current->firstChild = data;
    lastChild[depth] = data;
    lastTextEnd = text + length;
    XMLAttribute pair = {ATTR_PCDATA, 0};
    XMLAttrData value = 0;
    XMLElement::setDefaultValue(&pair, &value);
    status = data->parseValue(document, text, length, &value, &pair);
    if (status == XS_NO_MEMORY)
        return XP_NO_MEMORY;
    if (status != XS_OK)
        return XP_OK;
    XMLAttribute single[1] = {pair};
    return data->adoptAttributes(single, &value, 1) == XML_ATTR_OK ? XP_OK : XP_NO_MEMORY;
}

/* Closes the current element: the document post-processes it and its parent
 * becomes current. */
static int closeCurrent(XMLParser *parser)
{
    XMLElement *element = parser->current;
    --parser->depth;
    parser->current = element->parent;
    parser->document->postProcessElement(element);
    return XP_OK;
}

int XMLParser::onEndElement(const char *prefix, size_t prefixLength, const char *name, size_t nameLength)
{
    if (current == document)
        return ST_SYNTAX;
    /* The usual end tag names the element it closes: its name is compared
     * with that element's own, without a lookup. */
    if (!prefix && current->type < DTD::ElementCount) {
        const DTD::NameEntry &own = DTD::aNames[current->type];
        if (own.element == current->type && own.length == nameLength && memcmp(own.name, name, nameLength) == 0)
            return closeCurrent(this);
    }
    const DTD::NameEntry *entry = lookUp(prefix, prefixLength, name, nameLength);
    if (!entry || entry->element == DTD::None)
        return ST_UNKNOWN_ELEMENT;
    if (entry->element != current->type)
        return ST_SYNTAX;
    return closeCurrent(this);
}

int XMLParser::onEndElement()
{
    if (current == document)
        return ST_SYNTAX;
    return closeCurrent(this);
}

int XMLParser::postponeValue(XMLElement *element, uint32_t opcode, const char *text, size_t length)
{
    if (postponedCount == postponedCapacity) {
        uint32_t capacity = postponedCapacity ? postponedCapacity * 2 : 16;
        XMLPostponedValue *grown =
            (XMLPostponedValue *)Graphics2D::mmRealloc(postponed, capacity * sizeof(XMLPostponedValue));
        if (!grown)
            return XP_NO_MEMORY;
        postponed = grown;
        postponedCapacity = capacity;
    }
    char *copy = (char *)Graphics2D::mmAlloc(length + 1);
    if (!copy)
        return XP_NO_MEMORY;
    memcpy(copy, text, length);
    copy[length] = 0;
    postponed[postponedCount++] = {element, copy, length, (uint8_t)opcode};
    return XP_OK;
}

int XMLParser::processPostponedAttributes()
{
    int status = XP_OK;
    document->immediateLoad = 1;
    for (uint32_t i = 0; i < postponedCount && status == XP_OK; ++i) {
        XMLPostponedValue &kept = postponed[i];
        XMLAttribute *pair = kept.element->getAttributePair(kept.opcode);
        if (!pair)
            continue;
        XMLAttrData *value = &kept.element->attributes[pair - kept.element->getAttributePairs()];
        valueElement = kept.element;
        valueOpcode = kept.opcode;
        if (kept.element->parseValue(document, kept.text, kept.length, value, pair) == XS_NO_MEMORY)
            status = XP_NO_MEMORY;
        valueElement = nullptr;
    }
    document->immediateLoad = 0;
    return status;
}

int XMLParser::onEndDocument(bool withPostponed)
{
    int status = withPostponed ? processPostponedAttributes() : XP_OK;
    for (uint32_t i = 0; i < postponedCount; ++i)
        Graphics2D::mmFree(postponed[i].text);
    postponedCount = 0;
    document->initializeAnimations(withPostponed, true);
    return status == XP_NO_MEMORY ? 1 : 0;
}

} // namespace XML
} // namespace TIRN
