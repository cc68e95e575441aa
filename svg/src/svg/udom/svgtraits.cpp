/* Typed and string access to attribute values by attribute name. */
#include "svg/udom/svgelement.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/memory/mmvector.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/dtd/namespace.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/parser/xmlparser.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/style/stylestate.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <new>
#include <stdlib.h>
#include <string.h>

using namespace TIRN::XML;
using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::mmAlloc;
using TIRN::Graphics2D::mmFree;
using TIRN::MMS::DTD;
using TIRN::MMS::Element;

namespace {

const char SvgNamespace[] = "http://www.w3.org/2000/svg";

uint32_t attributeOpcode(const char *name, size_t length)
{
    const DTD::NameEntry *entry = name ? DTD::mapKeyword(name, length) : nullptr;
    return entry && entry->attribute != DTD::None ? (uint32_t)entry->attribute : (uint32_t)DTD::None;
}

/* Whether a stored value stands for "inherit". */
bool isInherit(const XMLAttribute *pair, const XMLAttrData *value)
{
    return (pair->kind == VK_KEYWORD && valueWord(*value) == KW_inherit) ||
           (pair->kind == VK_PAINT && valueWord(*value) == PAINT_INHERIT);
}

SVGRect *rectOf(const XMLAttrData *value)
{
    const XMLNumberList *list = valuePointer<const XMLNumberList>(*value);
    if (!list || list->count != 4)
        return nullptr;
    return new (std::nothrow) SVGRect{list->numbers[0], list->numbers[1], list->numbers[2], list->numbers[3]};
}

/* A copy of a stored path without the implicit close that finishing it
 * appended. */
SVGPath *pathOf(const XMLAttrData *value)
{
    const SVGPath *stored = valuePointer<const SVGPath>(*value);
    if (!stored)
        return nullptr;
    SVGPath *copy = new (std::nothrow) SVGPath(*stored);
    if (!copy)
        return nullptr;
    if (copy->commandCount > 0 && copy->commands[copy->commandCount - 1].order == TIRN::Graphics2D::MM_PATH_IMPLICIT_CLOSE) {
        TIRN::Graphics2D::MMPathCommand &last = copy->commands[copy->commandCount - 1];
        copy->pointCount -= last.runCount;
        copy->commandCount -= 1;
    }
    return copy;
}

} // namespace

const XMLAttrData *SVGElement::findTyped(const char *name, uint32_t kind, unsigned int &error)
{
    error = SVG_NO_ERROR;
    if (!mElement)
        return nullptr;
    const uint32_t opcode = attributeOpcode(name, name ? strlen(name) : 0);
    const XMLAttrData *value = opcode == DTD::None ? nullptr : mElement->getAttribute(opcode);
    if (!value) {
        error = SVG_NOT_SUPPORTED_ERR;
        return nullptr;
    }
    const XMLAttribute *pair = mElement->getAttributePair(opcode);
    if (isInherit(pair, value)) {
        /* The nearest ancestor holding a value of the kind. */
        for (XMLElement *up = mElement->parent; up && !up->isDocument(); up = up->parent) {
            const XMLAttribute *upPair = up->getAttributePair(opcode);
            if (upPair && upPair->kind == kind && !isInherit(upPair, up->getAttribute(opcode)))
                return up->getAttribute(opcode);
        }
        error = SVG_TYPE_MISMATCH_ERR;
        return nullptr;
    }
    if (pair->kind != kind) {
        error = SVG_TYPE_MISMATCH_ERR;
        return nullptr;
    }
    return value;
}

MMFixed SVGElement::getFloatTrait(const char *name, unsigned int &error)
{
    const XMLAttrData *value = findTyped(name, VK_NUMBER, error);
    return value ? (MMFixed)((valueWord(*value) + 3) & ~0x1Fu) : 0;
}

SVGMatrix *SVGElement::getMatrixTrait(const char *name, unsigned int &error)
{
    const XMLAttrData *value = findTyped(name, VK_MATRIX, error);
    return value && *value ? new (std::nothrow) SVGMatrix(*valuePointer<const SVGMatrix>(*value)) : nullptr;
}

SVGRect *SVGElement::getRectTrait(const char *name, unsigned int &error)
{
    const XMLAttrData *value = findTyped(name, VK_NUMBER_LIST, error);
    return value ? rectOf(value) : nullptr;
}

SVGPath *SVGElement::getPathTrait(const char *name, unsigned int &error)
{
    const XMLAttrData *value = findTyped(name, VK_PATH, error);
    return value ? pathOf(value) : nullptr;
}

SVGRGBColor *SVGElement::getRGBColorTrait(const char *name, unsigned int &error)
{
    const XMLAttrData *value = findTyped(name, VK_PAINT, error);
    if (!value)
        return nullptr;
    const uint32_t word = valueWord(*value);
    return new (std::nothrow) SVGRGBColor{(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
}

/* ---- presentation traits ---- */

namespace {

/* The computed value of opcode on e; false when memory runs out. */
bool computedValue(XMLElement *e, uint32_t opcode, XMLAttrData *value, uint8_t *kind)
{
    TIRN::MMS::EngineStyle engine = TIRN::MMS::EngineStyle::initial();
    TIRN::MMS::StyleDocumentState state = {};
    TIRN::MMS::StyleContext context = {e->ownerDocument, e->ownerDocument->context, &engine, &state};
    const uint8_t opcodes[1] = {(uint8_t)opcode};
    return TIRN::MMS::getComputedValues(e, &context, opcodes, value, kind, 1) == 0;
}

} // namespace

bool SVGElement::computed(const char *name, XMLAttrData *value, uint8_t *kind, unsigned int &error)
{
    error = SVG_NO_ERROR;
    if (!mElement || mElement->isDocument())
        return false;
    const uint32_t opcode = attributeOpcode(name, name ? strlen(name) : 0);
    if (opcode == DTD::None) {
        error = SVG_NOT_SUPPORTED_ERR;
        return false;
    }
    if (!computedValue(mElement, opcode, value, kind)) {
        error = SVG_OUT_OF_MEMORY_ERR;
        return false;
    }
    return true;
}

MMFixed SVGElement::getFloatPresentationTrait(const char *name, unsigned int &error)
{
    /* A computed value that is no number (a colour, a keyword) reads 0,
     * never its bits. */
    XMLAttrData value = 0;
    uint8_t kind = 0;
    return computed(name, &value, &kind, error) && kind == VK_NUMBER ? (MMFixed)valueWord(value) : 0;
}

SVGMatrix *SVGElement::getMatrixPresentationTrait(const char *name, unsigned int &error)
{
    XMLAttrData value = 0;
    uint8_t kind = 0;
    if (!computed(name, &value, &kind, error) || kind != VK_MATRIX || !value)
        return nullptr;
    return new (std::nothrow) SVGMatrix(*valuePointer<const SVGMatrix>(value));
}

SVGRect *SVGElement::getRectPresentationTrait(const char *name, unsigned int &error)
{
    XMLAttrData value = 0;
    uint8_t kind = 0;
    return computed(name, &value, &kind, error) && kind == VK_NUMBER_LIST ? rectOf(&value) : nullptr;
}

SVGPath *SVGElement::getPathPresentationTrait(const char *name, unsigned int &error)
{
    XMLAttrData value = 0;
    uint8_t kind = 0;
    return computed(name, &value, &kind, error) && kind == VK_PATH ? pathOf(&value) : nullptr;
}

SVGRGBColor *SVGElement::getRGBColorPresentationTrait(const char *name, unsigned int &error)
{
    XMLAttrData value = 0;
    uint8_t kind = 0;
    if (!computed(name, &value, &kind, error) || kind != VK_PAINT || isPaintReference(valueWord(value)))
        return nullptr;
    const uint32_t word = valueWord(value);
    return new (std::nothrow) SVGRGBColor{(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
}

bool SVGElement::checkSettable(const char *name, uint32_t dataTypes, uint32_t *opcode, unsigned int &error)
{
    error = SVG_NO_ERROR;
    if (!mElement)
        return false;
    *opcode = attributeOpcode(name, name ? strlen(name) : 0);
    if (*opcode == DTD::None) {
        error = SVG_NOT_SUPPORTED_ERR;
        return false;
    }
    if (!(DTD::aDataTypes[*opcode] & dataTypes)) {
        error = SVG_TYPE_MISMATCH_ERR;
        return false;
    }
    return true;
}

void SVGElement::store(uint32_t opcode, uint32_t kind, XMLAttrData value, unsigned int &error)
{
    if (mElement->setAttribute(opcode, kind, value) != XML_ATTR_OK)
        error = SVG_OUT_OF_MEMORY_ERR;
    /* A glyph's text or an hkern's lists are in its font's index. */
    TIRN::MMS::Font::fontChanged(mElement);
}

void SVGElement::setFloatTrait(const char *name, MMFixed value, unsigned int &error)
{
    uint32_t opcode;
    if (!checkSettable(name, DTD::DT_INTEGER | DTD::DT_NUMBER, &opcode, error))
        return;
    if (opcode == ATTR_snapshotTime && value < 0) {
        error = SVG_INVALID_ACCESS_ERR;
        return;
    }
    store(opcode, VK_NUMBER, wordData((uint32_t)value & ~1u), error);
}

void SVGElement::setMatrixTrait(const char *name, const SVGMatrix *matrix, unsigned int &error)
{
    uint32_t opcode;
    if (!checkSettable(name, DTD::DT_TRANSFORM, &opcode, error))
        return;
    if (!matrix) {
        error = SVG_INVALID_ACCESS_ERR;
        return;
    }
    TIRN::Graphics2D::MMMatrix2D *copy = createMatrix(*matrix);
    if (!copy) {
        error = SVG_OUT_OF_MEMORY_ERR;
        return;
    }
    store(opcode, VK_MATRIX, pointerData(copy), error);
}

void SVGElement::setRectTrait(const char *name, const SVGRect *rect, unsigned int &error)
{
    uint32_t opcode;
    if (!checkSettable(name, DTD::DT_NUMBER_LIST, &opcode, error))
        return;
    if (!rect || rect->width < 0 || rect->height < 0) {
        error = SVG_INVALID_ACCESS_ERR;
        return;
    }
    XMLNumberList *list = createNumberList(4);
    if (!list) {
        error = SVG_OUT_OF_MEMORY_ERR;
        return;
    }
    list->numbers[0] = rect->x;
    list->numbers[1] = rect->y;
    list->numbers[2] = rect->width;
    list->numbers[3] = rect->height;
    store(opcode, VK_NUMBER_LIST, pointerData(list), error);
}

void SVGElement::setPathTrait(const char *name, const SVGPath *path, unsigned int &error)
{
    uint32_t opcode;
    if (!checkSettable(name, DTD::DT_PATH, &opcode, error))
        return;
    if (!path || (path->commandCount > 0 && path->commands[0].order != TIRN::Graphics2D::MM_PATH_MOVE)) {
        error = SVG_INVALID_ACCESS_ERR;
        return;
    }
    SVGPath *copy = createPath(0, 0);
    if (!copy) {
        error = SVG_OUT_OF_MEMORY_ERR;
        return;
    }
    *copy = *path;
    if (copy->pointCount != path->pointCount || copy->commandCount != path->commandCount) {
        releaseValue(VK_PATH, pointerData(copy));
        error = SVG_OUT_OF_MEMORY_ERR;
        return;
    }
    copy->End();
    store(opcode, VK_PATH, pointerData(copy), error);
}

void SVGElement::setRGBColorTrait(const char *name, const SVGRGBColor *color, unsigned int &error)
{
    uint32_t opcode;
    if (!checkSettable(name, DTD::DT_PAINT, &opcode, error))
        return;
    if (!color) {
        error = SVG_INVALID_ACCESS_ERR;
        return;
    }
    const uint32_t word = 0xFF000000u | (color->red & 0xFF) << 16 | (color->green & 0xFF) << 8 | (color->blue & 0xFF);
    store(opcode, VK_PAINT, wordData(word), error);
}

/* ---- string traits ---- */

namespace {

/* The prefix of a namespace the engine knows; empty for any other. */
const char *namespacePrefix(const char *namespaceURI)
{
    const uint8_t id = Namespace::getNamespace(namespaceURI, strlen(namespaceURI));
    return id ? Namespace::getNamespaceCommonPrefix(id) : "";
}

} // namespace

uint32_t SVGElement::opcodeOf(const char *namespaceURI, const char *name, unsigned int &error,
                              unsigned int namespaceError)
{
    if (!name)
        return DTD::None;
    if (!namespaceURI || strcmp(namespaceURI, SvgNamespace) == 0)
        return attributeOpcode(name, strlen(name));
    const char *prefix = namespacePrefix(namespaceURI);
    if (!*prefix) {
        error = namespaceError;
        return DTD::None;
    }
    /* A name too long for any attribute is no attribute of the namespace. */
    char fullName[64];
    const size_t length = TIRN::XML::XMLParser::checkNamespaceAndGetFullName(prefix, strlen(prefix), name,
                                                                             strlen(name), fullName, sizeof fullName);
    return length ? attributeOpcode(fullName, length) : (uint32_t)DTD::None;
}

char *SVGElement::getTraitNS(const char *namespaceURI, const char *name, unsigned int &error)
{
    return traitText(namespaceURI, name, false, error);
}

char *SVGElement::getPresentationTraitNS(const char *namespaceURI, const char *name, unsigned int &error)
{
    return traitText(namespaceURI, name, true, error);
}

char *SVGElement::traitText(const char *namespaceURI, const char *name, bool presentation, unsigned int &error)
{
    error = SVG_NO_ERROR;
    if (!mElement)
        return nullptr;
    const uint32_t opcode = opcodeOf(namespaceURI, name, error, SVG_NAMESPACE_ERR);
    if (error == SVG_NAMESPACE_ERR) {
        /* A namespace the engine does not know has no attributes to read:
         * no text, and no error either. */
        error = SVG_NO_ERROR;
        return nullptr;
    }
    if (opcode == DTD::None) {
        error = SVG_NOT_SUPPORTED_ERR;
        return nullptr;
    }
    /* The value, or the default; inherit takes the parent's, up to the
     * initial value of the property. */
    const XMLElement *holder = mElement;
    XMLAttribute *defaultPair = nullptr;
    XMLAttrData *defaultValue = nullptr;
    const XMLAttribute *pair = nullptr;
    const XMLAttrData *value = nullptr;
    for (;;) {
        pair = holder->getAttributePair(opcode);
        value = holder->getAttribute(opcode);
        if (!pair) {
            mmFree(defaultPair);
            mmFree(defaultValue);
            defaultPair = XMLElement::getDefaultAttributeData(opcode);
            defaultValue = XMLElement::getDefaultAttribute(opcode);
            if (!defaultPair || !defaultValue) {
                mmFree(defaultPair);
                mmFree(defaultValue);
                error = SVG_OUT_OF_MEMORY_ERR;
                return nullptr;
            }
            pair = defaultPair;
            value = defaultValue;
        }
        if (!isInherit(pair, value))
            break;
        if (!holder->parent || holder->parent->isDocument()) {
            mmFree(defaultPair);
            mmFree(defaultValue);
            const char *initial = TIRN::MMS::INIT_VALUE::getInitialValue(opcode);
            return initial ? strdup(initial) : strdup("inherit");
        }
        holder = holder->parent;
    }
    /* With presentation the value in force on the element holding it. */
    XMLAttribute computedPair = {(uint8_t)opcode, VK_UNDEFINED};
    XMLAttrData computedWord = 0;
    if (presentation && !holder->isDocument()) {
        if (!computedValue(const_cast<XMLElement *>(holder), opcode, &computedWord, &computedPair.kind)) {
            mmFree(defaultPair);
            mmFree(defaultValue);
            error = SVG_OUT_OF_MEMORY_ERR;
            return nullptr;
        }
        pair = &computedPair;
        value = &computedWord;
    }
    /* Written into a buffer of the length the writer asks for, so that long
     * lists read whole. */
    size_t size = 200;
    char *text = nullptr;
    int status = 1;
    for (int attempt = 0; attempt < 3 && status == 1; ++attempt) {
        char *bigger = (char *)realloc(text, size);
        if (!bigger) {
            status = -1;
            break;
        }
        text = bigger;
        size_t length = 0;
        status = holder->valueToString(pair, value, text, &length, size);
        if (status == 1)
            size = length + 1;
    }
    mmFree(defaultPair);
    mmFree(defaultValue);
    if (status != 0) {
        free(text);
        error = status == -1 ? SVG_OUT_OF_MEMORY_ERR : SVG_TYPE_MISMATCH_ERR;
        return nullptr;
    }
    return text;
}

void SVGElement::setTraitNS(const char *namespaceURI, const char *name, const char *value, unsigned int &error)
{
    setTraitNS(namespaceURI, name, value, error, false, nullptr, nullptr);
}

void SVGElement::setTraitNS(const char *namespaceURI, const char *name, const char *value, unsigned int &error,
                            bool record, TIRN::Graphics2D::MMVector *values, TIRN::Graphics2D::MMVector *pairs)
{
    error = SVG_NO_ERROR;
    if (!mElement)
        return;
    const uint32_t opcode = opcodeOf(namespaceURI, name, error, SVG_NAMESPACE_ERR);
    if (error != SVG_NO_ERROR)
        return;
    const Record kept = {values, pairs};
    setTraitFromOpcode(opcode, value, value ? strlen(value) : 0, error, record && values && pairs ? &kept : nullptr);
}

void SVGElement::recordValue(uint32_t opcode, const Record *record, unsigned int &error)
{
    const XMLAttribute *stored = mElement->getAttributePair(opcode);
    if (!stored)
        return;
    XMLAttrData *word = (XMLAttrData *)mmAlloc(sizeof(XMLAttrData));
    XMLAttribute *pair = (XMLAttribute *)mmAlloc(sizeof(XMLAttribute));
    const XMLAttrData value = *mElement->getAttribute(opcode);
    const XMLAttrData copy = Element::copyAttribute(stored->kind, value, mElement->dataTypeOf(opcode));
    if (!word || !pair || (value && !copy && valueKindOwnsStorage(stored->kind)) || record->values->push(&word) != 0) {
        releaseValue(stored->kind, copy);
        mmFree(word);
        mmFree(pair);
        error = SVG_OUT_OF_MEMORY_ERR;
        return;
    }
    *word = copy;
    *pair = *stored;
    if (record->pairs->push(&pair) != 0) {
        /* The two vectors stay parallel. */
        record->values->pop(nullptr);
        releaseValue(stored->kind, copy);
        mmFree(word);
        mmFree(pair);
        error = SVG_OUT_OF_MEMORY_ERR;
    }
}

namespace {

/* Trims spaces at both ends of [*begin, *end). */
void trim(const char **begin, const char **end)
{
    while (*begin < *end && (**begin == ' ' || **begin == '\t' || **begin == '\n' || **begin == '\r'))
        ++*begin;
    while (*end > *begin && ((*end)[-1] == ' ' || (*end)[-1] == '\t' || (*end)[-1] == '\n' || (*end)[-1] == '\r'))
        --*end;
}

} // namespace

void SVGElement::setTraitFromOpcode(uint32_t opcode, const char *value, size_t length, unsigned int &error,
                                    const Record *record)
{
    /* Fonts in the tree are fixed once built (the flag also marks the
     * animation elements, which are timed). */
    const uint8_t typeFlags = mElement->type < DTD::ElementCount ? DTD::aElementFlags[mElement->type] : 0;
    if (isPartOfDOM(mElement) && (typeFlags & DTD::EF_FONT_OR_ANIMATION) && !(typeFlags & DTD::EF_TIMED)) {
        error = SVG_NO_MODIFICATION_ALLOWED_ERR;
        return;
    }
    if (opcode >= DTD::AttributeCount) {
        error = SVG_NOT_SUPPORTED_ERR;
        return;
    }
    if (DTD::aAttributeFlags[opcode] & 0x02) {
        error = SVG_NO_MODIFICATION_ALLOWED_ERR;
        return;
    }
    if (!value || length == 0) {
        error = SVG_INVALID_ACCESS_ERR;
        return;
    }
    if (opcode == ATTR_style) {
        /* Each declaration is set on its own; style itself is not kept. */
        const char *p = value;
        const char *end = value + length;
        while (p < end && error == SVG_NO_ERROR) {
            const char *stop = (const char *)memchr(p, ';', (size_t)(end - p));
            if (!stop)
                stop = end;
            const char *colon = (const char *)memchr(p, ':', (size_t)(stop - p));
            const char *nameBegin = p, *nameEnd = colon ? colon : stop;
            trim(&nameBegin, &nameEnd);
            if (colon && nameEnd > nameBegin) {
                const char *valueBegin = colon + 1, *valueEnd = stop;
                trim(&valueBegin, &valueEnd);
                setTraitFromOpcode(attributeOpcode(nameBegin, (size_t)(nameEnd - nameBegin)), valueBegin,
                                   (size_t)(valueEnd - valueBegin), error, record);
            } else if (nameEnd > nameBegin) {
                error = SVG_TYPE_MISMATCH_ERR;
            }
            p = stop + 1;
        }
        return;
    }
    TIRN::MMS::Document *document = mElement->ownerDocument;
    XMLAttribute pair = {(uint8_t)opcode, VK_UNDEFINED};
    XMLAttrData parsed = 0;
    /* A picture set from a script is asked for at once, and an animation's
     * values are read at once: its target is in the tree by now. */
    const uint8_t wasImmediate = document->immediateLoad;
    if (mElement->type == ELEM_image || (typeFlags & DTD::EF_TIMED))
        document->immediateLoad = 1;
    const int status = mElement->parseValue(document, value, length, &parsed, &pair);
    document->immediateLoad = wasImmediate;
    if (status != XS_OK) {
        releaseValue(pair.kind, parsed);
        error = status == XS_NO_MEMORY ? SVG_OUT_OF_MEMORY_ERR : SVG_TYPE_MISMATCH_ERR;
        return;
    }
    store(opcode, pair.kind, parsed, error);
    if (error == SVG_NO_ERROR && pair.kind == VK_ANIMATION_VALUES)
        Element::animationValuesChanged(mElement);
    if (error == SVG_NO_ERROR && record)
        recordValue(opcode, record, error);
    if (error == SVG_NO_ERROR)
        document->documentFlags |= TIRN::MMS::Document::DF_REDRAW_ALL;
}
