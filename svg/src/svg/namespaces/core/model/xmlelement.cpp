/* XMLElement: the record's header and its attribute block. */
#include "svg/namespaces/core/model/xmlelement.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/documentlink.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/wstring.h"
#include "svg/namespaces/core/model/xmlidmap.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"

#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TIRN {
namespace XML {

using Graphics2D::mmAlloc;
using Graphics2D::mmFree;
using MMS::DTD;
using namespace MMS::DTDNumbers;

const XMLBox XMLElement::EmptyBox = {32767, 32767, -32767, -32767};
const XMLAttribute XMLElement::NoAttributeOpcodes[1] = {{DTD::None, 0}};

namespace {

/* Bytes before the value words of a block of count pairs: the pairs, the
 * 0xFF terminator and the 16-bit distance, rounded up so that the
 * pointer-sized value words are aligned. */
size_t pairArea(unsigned count)
{
    return (2 * count + 3 + sizeof(XMLAttrData) - 1) & ~(sizeof(XMLAttrData) - 1);
}

/* A new block with room for count pairs; its pairs are left for the caller
 * and the terminator and distance are written. Answers the first value word,
 * or null when memory runs out. */
XMLAttrData *allocateBlock(unsigned count)
{
    size_t area = pairArea(count);
    char *block = (char *)mmAlloc(area + count * sizeof(XMLAttrData));
    if (!block)
        return nullptr;
    /* The terminator, and terminators on to the distance: a search that
     * reads the pairs a row at a time reads only written bytes. */
    memset(block + 2 * count, DTD::None, area - sizeof(uint16_t) - 2 * count);
    uint16_t distance = (uint16_t)area;
    memcpy(block + area - sizeof(distance), &distance, sizeof(distance));
    return (XMLAttrData *)(block + area);
}

void freeBlock(XMLAttrData *values)
{
    if (values)
        mmFree(XMLElement::pairsOfBlock(values));
}

struct SummaryBits {
    uint8_t ofOpcode[DTD::AttributeCount];
};

constexpr SummaryBits summaryBits()
{
    SummaryBits bits{};
    bits.ofOpcode[ATTR_z_order] = 0x01;
    bits.ofOpcode[ATTR_class] = 0x02;
    bits.ofOpcode[ATTR_zind_buffer] = 0x04;
    bits.ofOpcode[ATTR_requiredExtensions] = 0x08;
    bits.ofOpcode[ATTR_requiredFeatures] = 0x10;
    bits.ofOpcode[ATTR_requiredFonts] = 0x20;
    bits.ofOpcode[ATTR_requiredFormats] = 0x40;
    bits.ofOpcode[ATTR_systemLanguage] = 0x80;
    return bits;
}

constexpr SummaryBits aSummary = summaryBits();

/* The summary byte sits just before the distance (see SummaryByteOffset). */
uint8_t &summaryOfBlock(XMLAttrData *values)
{
    return *((uint8_t *)values - XMLElement::SummaryByteOffset);
}

void summariseBlock(XMLAttrData *values, unsigned count)
{
    const XMLAttribute *pairs = XMLElement::pairsOfBlock(values);
    uint8_t summary = 0;
    for (unsigned i = 0; i < count; ++i)
        summary |= XMLElement::aSummaryBits[pairs[i].opcode];
    summaryOfBlock(values) = summary;
}

/* Rewrites the terminator of a block whose count went down. */
void terminateBlock(XMLAttrData *values, unsigned count)
{
    XMLElement::pairsOfBlock(values)[count].opcode = DTD::None;
}

/* The pair of opcode among the pairs of a block, or null when the
 * terminator comes first. */
#if defined(__SSE2__)
/* Eight pairs a step: the pair area is whole 8-byte words, and a block of
 * one or more pairs holds at least 16 bytes from its first pair on, so a
 * step that reaches the terminator never reads past the block (a block
 * without pairs answers from its first). */
XMLAttribute *findPair(XMLAttribute *pairs, uint8_t opcode)
{
    if (pairs[0].opcode == opcode)
        return pairs;
    if (pairs[0].opcode == DTD::None)
        return nullptr;
    const __m128i opcodeBytes = _mm_set1_epi16(0x00FF);
    const __m128i wanted = _mm_set1_epi16(opcode);
    const __m128i end = _mm_set1_epi16(DTD::None);
    for (unsigned at = 0;; at += 8) {
        const __m128i row = _mm_and_si128(_mm_loadu_si128((const __m128i *)(const void *)(pairs + at)), opcodeBytes);
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(row, wanted), _mm_cmpeq_epi16(row, end)));
        if (hits) {
            XMLAttribute *pair = pairs + at + (__builtin_ctz((unsigned)hits) >> 1);
            return pair->opcode == opcode ? pair : nullptr;
        }
    }
}
#else
XMLAttribute *findPair(XMLAttribute *pairs, uint8_t opcode)
{
    for (unsigned i = 0; pairs[i].opcode != DTD::None; ++i) {
        if (pairs[i].opcode == opcode)
            return &pairs[i];
    }
    return nullptr;
}
#endif

bool sameWideString(const uint16_t *a, const uint16_t *b)
{
    return wstringEqual(a, b);
}

} // namespace

const uint8_t *const XMLElement::aSummaryBits = aSummary.ofOpcode;

void XMLElement::initializeHeader(uint8_t elementType, MMS::Document *document, uint8_t documentNamespace)
{
    type = elementType;
    ownerDocument = document;
    nameSpace = documentNamespace;
    flags = elementType < DTD::ElementCount ? (uint16_t)(DTD::aElementFlags[elementType] & ~DTD::EF_PART_OF_PARENT) : 0;
    layout = 0xFFFF;
    drawnBox = EmptyBox;
}

unsigned XMLElement::getAttributeCount() const
{
    const XMLAttribute *pairs = getAttributePairs();
    unsigned n = 0;
    while (pairs[n].opcode != DTD::None)
        ++n;
    return n;
}

XMLAttribute *XMLElement::findPairInBlock(uint8_t opcode) const
{
    return findPair(pairsOfBlock(attributes), opcode);
}

XMLAttrData *XMLElement::getAttribute(uint32_t opcode) const
{
    XMLAttribute *pair = getAttributePair(opcode);
    return pair ? valueOfPair(pair) : nullptr;
}

uint32_t XMLElement::dataTypeOf(uint32_t opcode) const
{
    if (opcode >= DTD::AttributeCount)
        return 0;
    return static_cast<const MMS::Element *>(this)->resolvePolymorphicAttribute(opcode);
}

void XMLElement::setDefaultValue(XMLAttribute *pair, XMLAttrData *value)
{
    uint32_t opcode = pair->opcode;
    if (opcode >= DTD::AttributeCount) {
        pair->kind = VK_UNDEFINED;
        *value = 0;
        return;
    }
    pair->kind = DTD::aDefaultValueTypes[opcode];
    /* The owning kinds' defaults are all the word 0: no storage, a null
     * pointer. */
    *value = wordData(DTD::aDefaultValues[opcode]);
}

void XMLElement::deleteValue(XMLAttribute *pair, XMLAttrData *value)
{
    if (pair->opcode == ATTR_id && pair->kind == VK_KEY_INDEX) {
        if (XMLIdmap *ids = keyTableOf(this)) {
            XMLIdmapEntry *entry = ids->getEntry(valueWord(*value));
            if (entry) {
                entry->kind = XMLIdmapEntry::UNBOUND;
                entry->object = nullptr;
            }
        }
    } else if (pair->opcode == ATTR_class && pair->kind == VK_NUMBER) {
        /* A class item belongs to the document's class map: the element
         * only leaves the class, so that no item keeps a dead member. */
        leaveClass(this, value, pair);
    } else {
        releaseValue(pair->kind, *value);
    }
    setDefaultValue(pair, value);
}

bool XMLElement::valuesEqual(const XMLAttribute *pair, const XMLAttrData *old, uint32_t kind, XMLAttrData value) const
{
    if (pair->kind != kind)
        return false;
    XMLAttrData was = *old;
    switch (kind) {
    case VK_STRING_LIST:
    case VK_BEGIN_END:
    case VK_ANIMATION_VALUES:
        return false;
    case VK_STRING:
    case VK_NUMBER_LIST:
    case VK_MATRIX:
        if (!was || !value || was == value)
            return was == value;
        break;
    default:
        return was == value; /* paths by pointer, the rest by word */
    }
    if (kind == VK_STRING) {
        if (DTD::isNarrowString(dataTypeOf(pair->opcode)))
            return strcmp(valuePointer<const char>(was), valuePointer<const char>(value)) == 0;
        return sameWideString(valuePointer<const uint16_t>(was), valuePointer<const uint16_t>(value));
    }
    if (kind == VK_MATRIX)
        return *valuePointer<Graphics2D::MMMatrix2D>(was) == *valuePointer<Graphics2D::MMMatrix2D>(value);
    const XMLNumberList *a = valuePointer<XMLNumberList>(was);
    const XMLNumberList *b = valuePointer<XMLNumberList>(value);
    return a->count == b->count && memcmp(a->numbers, b->numbers, a->count * sizeof(a->numbers[0])) == 0;
}

void XMLElement::rebindId(XMLAttrData value)
{
    if (XMLIdmap *ids = keyTableOf(this))
        ids->bind(valueWord(value), this, XMLIdmapEntry::ELEMENT);
}

int XMLElement::setAttribute(uint32_t opcode, uint32_t kind, XMLAttrData value)
{
    if (opcode >= DTD::AttributeCount) {
        releaseValue(kind, value);
        return ST_UNKNOWN_ATTRIBUTE;
    }
    XMLAttribute *pair = getAttributePair(opcode);
    if (!pair)
        return growBlockFor(opcode, kind, value);

    XMLAttrData *slot = &attributes[pair - getAttributePairs()];
    bool changed = !valuesEqual(pair, slot, kind, value);
    /* Setting the very storage the attribute already holds must not free it
     * under the new value. */
    bool sameStorage = pair->kind == kind && *slot == value && valueKindOwnsStorage(kind);
    if (!sameStorage)
        deleteValue(pair, slot);
    pair->kind = (uint8_t)kind;
    *slot = value;
    if (changed)
        attributeMutation(true);
    else if (opcode == ATTR_id && kind == VK_KEY_INDEX)
        rebindId(value);
    return XML_ATTR_OK;
}

int XMLElement::growBlockFor(uint32_t opcode, uint32_t kind, XMLAttrData value)
{
    bool hadBlock = attributes != nullptr;
    unsigned oldCount = getAttributeCount();
    unsigned base = hadBlock ? oldCount : DTD::requiredCount(type);
    int required = DTD::requiredIndex(type, opcode);
    unsigned count = base + 1;
    unsigned position = base;
    if (!hadBlock && required >= 0) {
        count = base; /* it takes its required place among the defaults */
        position = (unsigned)required;
    } else if (hadBlock && required >= 0 && (unsigned)required < base) {
        position = (unsigned)required;
    }

    XMLAttrData *values = allocateBlock(count);
    if (!values) {
        releaseValue(kind, value);
        return XML_ATTR_NO_MEMORY;
    }
    XMLAttribute *pairs = pairsOfBlock(values);
    if (hadBlock) {
        const XMLAttribute *oldPairs = getAttributePairs();
        for (unsigned i = 0, j = 0; i < oldCount; ++i, ++j) {
            if (j == position)
                ++j;
            pairs[j] = oldPairs[i];
            values[j] = attributes[i];
        }
        freeBlock(attributes);
    } else {
        const uint8_t *requiredList = DTD::requiredAttributes(type);
        for (unsigned i = 0; i < base; ++i) {
            pairs[i].opcode = requiredList[i];
            setDefaultValue(&pairs[i], &values[i]);
        }
    }
    pairs[position].opcode = (uint8_t)opcode;
    pairs[position].kind = (uint8_t)kind;
    values[position] = value;
    summariseBlock(values, count);
    attributes = values;
    attributeMutation(true);
    return XML_ATTR_OK;
}

int XMLElement::adoptAttributes(const XMLAttribute *pairs, const XMLAttrData *values, unsigned count)
{
    XMLAttrData *block = count && !attributes ? allocateBlock(count) : nullptr;
    if (!block) {
        for (unsigned i = 0; i < count; ++i)
            releaseValue(pairs[i].kind, values[i]);
        return count && !attributes ? XML_ATTR_NO_MEMORY : XML_ATTR_OK;
    }
    memcpy(pairsOfBlock(block), pairs, count * sizeof(XMLAttribute));
    memcpy(block, values, count * sizeof(XMLAttrData));
    summariseBlock(block, count);
    attributes = block;
    return XML_ATTR_OK;
}

int XMLElement::removeAttribute(uint32_t opcode)
{
    XMLAttribute *pair = getAttributePair(opcode);
    if (!pair)
        return 0;
    XMLAttribute *pairs = getAttributePairs();
    unsigned i = (unsigned)(pair - pairs);
    deleteValue(pair, &attributes[i]);
    if (DTD::requiredIndex(type, opcode) >= 0)
        return 0;
    unsigned count = getAttributeCount();
    for (unsigned j = i + 1; j < count; ++j) {
        pairs[j - 1] = pairs[j];
        attributes[j - 1] = attributes[j];
    }
    terminateBlock(attributes, count - 1);
    attributeMutation(true);
    return 0;
}

void XMLElement::attributeMutation(bool redraw)
{
    if (flags & DTD::EF_PAINT_SERVER) {
        /* A paint server has no area of its own: whatever uses it is
         * somewhere under the root, so the root is redrawn. */
        redrawDocumentRoot(this);
        return;
    }
    if (redraw)
        flags |= F_REDRAW;
    bool partOfParent = type < DTD::ElementCount && (DTD::aElementFlags[type] & DTD::EF_PART_OF_PARENT);
    if (partOfParent && parent) {
        parent->attributeMutation(redraw);
        flags |= F_CHANGED;
        return;
    }
    flags |= F_CHANGED;
    for (XMLElement *e = parent; e && !e->isDocument(); e = e->parent)
        e->flags |= F_CHANGED;
    reportAttributeMutation(this, redraw);
}

XMLAttrData *XMLElement::getDefaultAttribute(uint32_t opcode)
{
    if (opcode >= DTD::AttributeCount)
        return nullptr;
    XMLAttrData *value = (XMLAttrData *)mmAlloc(sizeof(XMLAttrData));
    if (value)
        *value = wordData(DTD::aDefaultValues[opcode]);
    return value;
}

XMLAttribute *XMLElement::getDefaultAttributeData(uint32_t opcode)
{
    if (opcode >= DTD::AttributeCount)
        return nullptr;
    XMLAttribute *pair = (XMLAttribute *)mmAlloc(sizeof(XMLAttribute));
    if (pair) {
        pair->opcode = (uint8_t)opcode;
        pair->kind = DTD::aDefaultValueTypes[opcode];
    }
    return pair;
}

} // namespace XML
} // namespace TIRN
