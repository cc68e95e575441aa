/* XMLElement: the one plain record of every engine node, the document
 * included.
 *
 * Elements are linked into a tree by parent, first-child and next-sibling
 * pointers and carry a compact block of typed attribute values addressed by
 * attribute opcode (DTD). There are no virtual functions: behaviour is chosen
 * by the type byte.
 *
 * The attribute block is one allocation holding the {opcode, kind} pairs, a
 * 0xFF terminator, padding, the distance in bytes from the first pair to the
 * first value word, and then one value word per pair in the same order. The
 * element points at the first value word and finds the pairs by stepping back
 * by the distance. Value words are pointer-sized here (several kinds hold a
 * pointer), so the pair area is rounded up to 8 bytes and the distance takes
 * the two bytes just before the values (216 pairs would not fit a byte's
 * distance). The first pairs are always the type's required attributes in
 * their required order; the others follow in the order they were first set. */
#ifndef SVG_CORE_MODEL_XMLELEMENT_H
#define SVG_CORE_MODEL_XMLELEMENT_H

#include "svg/namespaces/core/status/enginestatus.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/flagbits.h"
#include "svg/namespaces/core/model/xmlattribute.h"

#include <stddef.h>
#include <stdint.h>
#include <string.h>

class SVGNode;

namespace TIRN {
namespace Graphics2D {
struct MMVector;
}
namespace MMS {
struct Document;
}

namespace XML {

struct XMLEventName;
struct XMLParseContext;

/* Status codes of the tree operations. */
enum XMLTreeStatus {
    XML_TREE_OK = 0 /* else ST_MISSING_ARGUMENT, ST_HIERARCHY, ST_WRONG_DOCUMENT or ST_NOT_FOUND */
};

/* Status codes of setAttribute. */
enum XMLAttributeStatus {
    XML_ATTR_OK = 0,
    XML_ATTR_NO_MEMORY = 1 /* else ST_UNKNOWN_ATTRIBUTE */
};

/* A device rectangle of signed 16-bit values. */
struct XMLBox {
    int16_t x1;
    int16_t y1;
    int16_t x2;
    int16_t y2;
};

struct XMLElement {
    /* Bits of the flag word, every one by name. 0x0002 to 0x0080 are the
     * type's DTD flags (DTD::ElementFlag), copied when the element is made. */
    enum Flag {
        F_CHANGED = 0x0001,
        F_RENDERED = MMS::DTD::EF_RENDERED,
        F_DRAWS = MMS::DTD::EF_DRAWS, /* draws itself whole: its children are not walked */
        F_TRANSFORMABLE = MMS::DTD::EF_TRANSFORMABLE,
        F_KEEPS_TEXT = MMS::DTD::EF_KEEPS_TEXT,
        F_TIMED = MMS::DTD::EF_TIMED,
        F_PAINT_SERVER = MMS::DTD::EF_PAINT_SERVER,
        F_FONT_OR_ANIMATION = MMS::DTD::EF_FONT_OR_ANIMATION,
        F_REDRAW = 0x0100,
        F_ANIMATED = 0x0200,
        F_EVENT_TARGET = 0x0400,
        /* In subtrees that go together (Element::destroyTrees): the
         * document's lists were cleared of it in one pass for them all. */
        F_GOING = 0x0800,
        F_ANIMATION_OFF = 0x1000,
        F_PROXY = 0x4000,
        /* The change marks: what a walk clears and the z-order queue keeps. */
        F_CHANGE_BITS = F_CHANGED | F_REDRAW
    };

    /* The box of an element never drawn. */
    static const XMLBox EmptyBox;
    /* The pair list of an element without a block: only the terminator. */
    static const XMLAttribute NoAttributeOpcodes[1];

    /* The event-name table and the lookup of a name in it
     * (events/eventnames.h). */
    static const XMLEventName aEvents[32];
    static uint32_t readEventName(const char *name, size_t length);

    XMLElement *parent;      /* null when detached, and for the document */
    XMLElement *firstChild;
    XMLElement *nextSibling;
    MMS::Document *ownerDocument; /* the document's own field points to itself */
    SVGNode *wrapper;        /* the object-DOM face, null until made; owned */
    XMLAttrData *attributes; /* the first value word of the block, or null */
    uint16_t flags;
    uint8_t nameSpace;       /* the document's namespace word at creation */
    uint8_t type;            /* element type, or DTD::DocumentType */
    uint8_t activity;        /* timed elements: non-zero while active */
    uint16_t layout;         /* box layout's field, 0xFFFF at creation */
    XMLBox drawnBox;         /* last drawn device box */
    Graphics2D::MMVector *listeners; /* listener list, null when none */

    /* Fills the header of a zeroed record: type, document, namespace word,
     * flag word from the type's DTD flags (bit 0x01 left out), layout field
     * 0xFFFF and the empty drawn box. Attributes stay absent until the first
     * setAttribute. */
    void initializeHeader(uint8_t elementType, MMS::Document *document, uint8_t documentNamespace);

    /* ---- attributes ---- */

    /* The pairs, NoAttributeOpcodes without a block. Inline, as is the
     * first test of getAttributePair: a walk asks them for many attributes
     * of every element it applies. */
    XMLAttribute *getAttributePairs() const
    {
        return attributes ? pairsOfBlock(attributes) : const_cast<XMLAttribute *>(NoAttributeOpcodes);
    }
    /* Number of pairs (0 without a block). */
    unsigned getAttributeCount() const;
    /* The value word of opcode, or null. Callers read and write it in place;
     * its kind is the pair at the same position. */
    XMLAttrData *getAttribute(uint32_t opcode) const;
    /* The pair of opcode, or null. */
    XMLAttribute *getAttributePair(uint32_t opcode) const
    {
        if (opcode >= MMS::DTD::AttributeCount || !mayHoldAttribute(opcode))
            return nullptr;
        return findPairInBlock((uint8_t)opcode);
    }
    /* The pairs of the block whose first value word is values: the 16-bit
     * distance to them sits just before that word. */
    static XMLAttribute *pairsOfBlock(XMLAttrData *values)
    {
        uint16_t distance;
        memcpy(&distance, (char *)values - sizeof(distance), sizeof(distance));
        return (XMLAttribute *)((char *)values - distance);
    }
    /* Whether the block may hold opcode (below DTD::AttributeCount). The attributes a walk looks up on
     * every element it applies and most elements lack (z-order, class,
     * zind:buffer, the conditions) have a bit each in a summary byte of the
     * block, SummaryByteOffset bytes before the first value word: the pair
     * area is whole words and the pairs with the terminator fall short of
     * its distance by at least one byte, never a pair's opcode. A bit is set
     * when the attribute is stored and stays when it is removed. Other
     * attributes always may be held by a block. */
    bool mayHoldAttribute(uint32_t opcode) const
    {
        const uint8_t bit = aSummaryBits[opcode];
        return attributes && (!bit || (attributeSummary() & bit));
    }
    /* The summary byte itself (0 without a block): with aSummaryBits, a
     * test for several summarised attributes at once. */
    uint8_t attributeSummary() const { return attributes ? ((const uint8_t *)attributes)[-SummaryByteOffset] : 0; }
    static const int SummaryByteOffset = 3;
    /* Each opcode's bit in the summary byte (0: not summarised), for
     * opcodes below DTD::AttributeCount. */
    static const uint8_t *const aSummaryBits;
    /* The value word of pair, one of this element's pairs: a pair found
     * once gives its value without a second search. */
    XMLAttrData *valueOfPair(const XMLAttribute *pair) const { return &attributes[pair - getAttributePairs()]; }

    /* Stores a value; the element owns it in every case (also when refused
     * or when memory runs out, the value is released then). Answers
     * XML_ATTR_OK, ST_UNKNOWN_ATTRIBUTE above 215, XML_ATTR_NO_MEMORY (the
     * block and the old values are untouched). */
    int setAttribute(uint32_t opcode, uint32_t kind, XMLAttrData value);
    /* Removes an attribute; a required one is reset to its default instead
     * (and the element not marked). Answers 0. */
    int removeAttribute(uint32_t opcode);

    /* Writes the opcode's default kind into the pair and its default word
     * into the value (the owning kinds' defaults are null: nothing is
     * allocated). */
    static void setDefaultValue(XMLAttribute *pair, XMLAttrData *value);
    /* Releases what the value owns, then writes the default. For id the key
     * entry named becomes unbound; for class nothing is freed. */
    void deleteValue(XMLAttribute *pair, XMLAttrData *value);

    /* The data type word of opcode on this element, resolved for the
     * element when the table marks it polymorphic. */
    uint32_t dataTypeOf(uint32_t opcode) const;

    /* Marks the element changed (and to be redrawn with redraw), its
     * ancestors changed, the document mutated, and tells the host. */
    void attributeMutation(bool redraw);

    /* Gives an element without a block its block in one piece: count pairs
     * and their values, which the element then owns (the parser collects an
     * element's attributes before it makes the block). Answers XML_ATTR_OK,
     * or XML_ATTR_NO_MEMORY (the values are released then). */
    int adoptAttributes(const XMLAttribute *pairs, const XMLAttrData *values, unsigned count);

    /* ---- defaults ---- */

    /* A new value word (mmAlloc) holding the opcode's default value, and a
     * new pair {opcode, default kind}; null when memory runs out or for an
     * opcode above 215. The caller frees both with mmFree. */
    static XMLAttrData *getDefaultAttribute(uint32_t opcode);
    static XMLAttribute *getDefaultAttributeData(uint32_t opcode);

    /* ---- the tree ---- */

    int insertBefore(XMLElement *newChild, XMLElement *refChild, bool trusted);
    int insertAfter(XMLElement *newChild, XMLElement *refChild, bool trusted);
    int removeChild(XMLElement *child);
    unsigned getChildCount() const;
    bool isAChild(const XMLElement *element) const;
    /* Whether element is this element or one of its ancestors below the
     * document. */
    bool isAnAncestor(const XMLElement *element) const;
    /* The chain from this element up to, not including, the document,
     * innermost first, in a block of the document's graphics-context stack
     * (mmAlloc while the document has no context), given back with
     * releaseAncestors before any later block of that stack. Count 0 and null
     * for the document. Answers 0, or 1 when memory runs out. */
    int getAncestors(XMLElement ***out, unsigned *count) const;
    /* Gives back an array of getAncestors (null is ignored). */
    void releaseAncestors(XMLElement **ancestors) const;
    /* Destroys every descendant, each child's subtree before the child. */
    void destroySubtree();

    /* Inline: every step of a walk up the tree asks it. */
    bool isDocument() const { return type == MMS::DTD::DocumentType; }
    /* The element after this one in document order within the subtree of
     * root (which holds this one), null after the subtree's last. Inline:
     * passes over whole subtrees take one step per element. */
    const XMLElement *nextWithin(const XMLElement *root) const
    {
        if (firstChild)
            return firstChild;
        const XMLElement *e = this;
        while (e != root && !e->nextSibling)
            e = e->parent;
        return e == root ? nullptr : e->nextSibling;
    }

    /* ---- value syntax (syntax/) ---- */

    /* Reads text of length bytes as the value of pair->opcode on this
     * element: releases the value held in *value, then tries the syntaxes
     * the attribute's data type allows; the pair's kind and *value receive
     * the result, or the default when nothing fits. Answers 0, 1 (out of
     * memory), 0x70 (no syntax fits), 0xB0 (negative where forbidden) or
     * another parser status. context is the document the value is read
     * for (syntax/parsecontext.h), or null. */
    int parseValue(XMLParseContext *context, const char *text, size_t length, XMLAttrData *value, XMLAttribute *pair);
    /* Writes a value as text into buffer (zero-terminated) and its length
     * into *length. Answers 0, 1 when the buffer is too small (*length then
     * says how much is needed), 0x70 for an invalid value, 3 for animation
     * values. Paths and undefined values write an empty text. */
    int valueToString(const XMLAttribute *pair, const XMLAttrData *value, char *buffer, size_t *length, size_t bufferSize) const;

private:
    /* The pair of opcode among the block's pairs, or null (the block exists). */
    XMLAttribute *findPairInBlock(uint8_t opcode) const;
    int prepareInsertion(XMLElement *newChild, XMLElement *refChild);
    void linkBefore(XMLElement *newChild, XMLElement *before);
    int growBlockFor(uint32_t opcode, uint32_t kind, XMLAttrData value);
    bool valuesEqual(const XMLAttribute *pair, const XMLAttrData *old, uint32_t kind, XMLAttrData value) const;
    void rebindId(XMLAttrData value);
};

namespace ElementFlagCheck {
constexpr uint32_t All[] = {XMLElement::F_CHANGED,       XMLElement::F_RENDERED,      XMLElement::F_DRAWS,
                            XMLElement::F_TRANSFORMABLE, XMLElement::F_KEEPS_TEXT,    XMLElement::F_TIMED,
                            XMLElement::F_PAINT_SERVER,  XMLElement::F_FONT_OR_ANIMATION, XMLElement::F_REDRAW,
                            XMLElement::F_ANIMATED,      XMLElement::F_EVENT_TARGET,  XMLElement::F_GOING,
                            XMLElement::F_ANIMATION_OFF,
                            XMLElement::F_PROXY};
static_assert(MMS::disjointBits(All, sizeof All / sizeof *All), "two element flags share a bit");
static_assert(MMS::unionOfBits(All, sizeof All / sizeof *All) <= 0xFFFF, "the element flag word has 16 bits");
} // namespace ElementFlagCheck

} // namespace XML
} // namespace TIRN

#endif
