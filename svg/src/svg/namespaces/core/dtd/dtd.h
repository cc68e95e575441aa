/* DTD: the engine's document type as constant tables.
 *
 * The engine never reads a DTD file: every element is identified by its type
 * (a byte, 0 to 88; 254 for the document node), every attribute by its opcode
 * (0 to 215) and every enumerated keyword by its code (0 to 114). The parser
 * maps names to these numbers with mapKeyword, the element model stores values
 * under opcodes, and the engine chooses behaviour by type number through the
 * tables below. 0xFF means "no element / attribute / keyword" everywhere and
 * ends every list. The numbers themselves are named in dtdnumbers.h. */
#ifndef SVG_CORE_DTD_DTD_H
#define SVG_CORE_DTD_DTD_H

#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {

struct DTD {
    enum {
        ElementCount = 89,
        AttributeCount = 216,
        KeywordCount = 115,
        /* Distinct names over the three name tables. */
        NameCount = 410,
        /* Longer names are never looked up. */
        MaxNameLength = 25,
        None = 0xFF,
        DocumentType = 254
    };

    /* Element property bits (aElementFlags). */
    enum ElementFlag {
        EF_PART_OF_PARENT = 0x01, /* drawn as part of its parent (textData, tspan, zind:fx) */
        EF_RENDERED = 0x02,
        EF_DRAWS = 0x04,
        EF_TRANSFORMABLE = 0x08,
        EF_KEEPS_TEXT = 0x10,
        EF_TIMED = 0x20,
        EF_PAINT_SERVER = 0x40,
        EF_FONT_OR_ANIMATION = 0x80
    };

    /* Namespace bits of elements and attributes, and of a document's
     * namespace word. */
    enum NamespaceBit {
        NS_SVG_ONLY_DOCUMENT = 0x01, /* allowed while the document word is exactly 0x01 */
        NS_XHTML = 0x04,
        NS_SVG = 0x10,
        NS_FIXES_DOCUMENT = 0x80 /* creating it first fixes the document's word */
    };

    /* Bits of an attribute's data type word (aDataTypes): the syntaxes the
     * value may take. The top four bits give a list's separator. */
    enum DataType {
        DT_ANIMATABLE = 0x1,
        DT_POLYMORPHIC = 0x2, /* the element decides: Element::resolvePolymorphicAttribute */
        DT_ID = 0x8,
        DT_ID_REFERENCE = 0x10,
        DT_INTEGER = 0x20,
        DT_NUMBER = 0x40,
        DT_NUMBER_LIST = 0x80,
        DT_NON_NEGATIVE = 0x100,
        DT_ENUMERATION = 0x200,
        DT_STYLE = 0x400,
        DT_STRING = 0x800,
        DT_STRING_LIST = 0x1000,
        DT_NARROW_STRING = 0x4000, /* strings stored as 8-bit characters */
        DT_IRI = 0x10000,
        DT_PAINT = 0x20000,
        DT_CLOCK = 0x40000,
        DT_TRANSFORM = 0x80000,
        DT_PATH = 0x100000,
        DT_EVENT_NAME = 0x200000,
        DT_BEGIN_END = 0x400000,
        DT_ANIMATION_VALUE = 0x800000,
        DT_KEY_FRAMES = 0x1000000,
        DT_ATTRIBUTE_NAME = 0x2000000,
        DT_ASPECT_RATIO = 0x4000000,
        DT_SWITCH_CONDITION = 0x8000000,
        DT_SEPARATOR_WHITE = 0x10000000, /* on an IRI: postpone to the end of the document */
        DT_SEPARATOR_COMMA = 0x20000000,
        DT_SEPARATOR_COMMA_OR_WHITE = 0x40000000,
        DT_SEPARATOR_SEMICOLON = 0x80000000u
    };

    /* Attribute flags (aAttributeFlags): the viewport measure a percentage of
     * the attribute refers to. */
    enum AttributeFlag {
        AF_VERSION = 0x02,
        AF_HORIZONTAL_COORDINATE = 0x04,
        AF_VERTICAL_COORDINATE = 0x08,
        AF_HORIZONTAL_LENGTH = 0x10,
        AF_VERTICAL_LENGTH = 0x20
    };

    /* The default value word meaning "no key-table entry". */
    static constexpr uint32_t NoKeyIndex = 0xBFFFFFFFu;

    /* One entry of the name table: a name and what it names in each of the
     * three numberings (0xFF where it is not of that kind). */
    struct NameEntry {
        const char *name;
        uint8_t length;
        uint8_t element;
        uint8_t attribute;
        uint8_t keyword;
    };

    /* The entry of the name of the given length (exact, case-sensitive), or
     * null; names of length 0 or above MaxNameLength are never found. */
    static const NameEntry *mapKeyword(const char *name, size_t length);

    /* Whether a keyword may begin with the byte: every keyword of the table
     * begins with a small letter, so that a number, a colour or a reference
     * is told from a keyword without a lookup. */
    static bool keywordMayBeginWith(char c) { return c >= 'a' && c <= 'z'; }

    /* The name table itself, NameCount entries: elements first, then the
     * attributes and keywords not named before. */
    static const NameEntry *const aNames;

    /* Names by number; the numbers are the positions. */
    static const char *const aElementToString[ElementCount];
    static const char *const aAttributeToString[AttributeCount];
    static const char *const aEnumerationToString[KeywordCount];

    /* The name of a number, or null when the number is out of range (a word
     * that is not a code, such as 0xFF or 0x10000, names nothing). */
    static const char *elementName(uint32_t type);
    static const char *attributeName(uint32_t opcode);
    static const char *keywordName(uint32_t code);

    /* Element tables, by element type. */
    static const uint8_t aElementFlags[ElementCount];
    static const uint8_t aElementNamespaces[ElementCount];
    /* Pointer-sized words a record of the type holds after the plain element
     * record (the record variant). */
    static const uint8_t aElementExtraWords[ElementCount];
    /* Each type's list, ended by None; types with equal lists share one.
     * The valid attributes are built from attribute groups (attributegroups.h). */
    static const uint8_t *const aElementRequiredAttributes[ElementCount];
    static const uint8_t *const aElementParents[ElementCount];

    /* The list of a type (ended by 0xFF); the empty list for a type out of
     * range, the document's type included. */
    static const uint8_t *validAttributes(uint32_t type);
    static const uint8_t *requiredAttributes(uint32_t type);
    static const uint8_t *allowedParents(uint32_t type);
    /* Position of opcode in the type's required list, or -1. */
    static int requiredIndex(uint32_t type, uint32_t opcode);
    static unsigned requiredCount(uint32_t type);

    /* Attribute tables, by opcode. */
    static const uint8_t aAttributeNamespaces[AttributeCount];
    static const uint32_t aDataTypes[AttributeCount];
    static const uint8_t aDefaultValueTypes[AttributeCount];
    static const uint32_t aDefaultValues[AttributeCount];
    static const uint8_t aAttributeFlags[AttributeCount];

    /* Whether a string value of the attribute is stored as 8-bit characters
     * rather than UTF-16: its data type (as the element resolved it) has the
     * narrow-string bit, or it is an event name. Every reader, comparer,
     * copier, writer and freer of string values asks this one question. */
    static bool isNarrowString(uint32_t dataType);

    /* Conditional processing: what requiredFeatures, requiredFonts,
     * requiredFormats and requiredExtensions are matched against. */
    enum { FeatureCount = 50, FontCount = 1, FormatCount = 3, ExtensionCount = 2 };
    static const char *const aSupportedFeatures[FeatureCount];
    static const char *const aSupportedFonts[FontCount];
    static const char *const aSupportedFormats[FormatCount];
    static const char *const aSupportedExtensions[ExtensionCount];
};

/* The CSS initial values of the inherited properties. */
struct INIT_VALUE {
    struct Entry {
        uint8_t opcode;
        const char *text;
    };
    enum { Count = 27 };
    static const Entry initValueArr[Count];

    /* The initial-value text of an opcode, or null when it has none. */
    static const char *getInitialValue(uint32_t opcode);
};

} // namespace MMS
} // namespace TIRN

#endif
