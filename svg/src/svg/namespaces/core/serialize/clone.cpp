/* Copying an element or a subtree, with suffixed ids. */
#include "svg/namespaces/core/serialize/copying.h"
#include "svg/namespaces/core/model/element.h"

#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/style/classmap.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace XML;
using namespace DTDNumbers;
using Graphics2D::mmAlloc;
using Graphics2D::mmFree;

namespace {

/* The element a key-table index names, when its entry is an element entry. */
XMLElement *elementOfKey(const Document *document, uint32_t index)
{
    const XMLIdmapEntry *entry = document->idMap.getEntry(index);
    if (!entry || entry->kind != XMLIdmapEntry::ELEMENT)
        return nullptr;
    return (XMLElement *)entry->object;
}

/* Whether a key reference should follow the copy: it names an element
 * inside the subtree being copied (whose copy will take the suffixed key). */
bool namesCopiedElement(const Document *document, uint32_t index, const XMLElement *cloneRoot)
{
    const XMLElement *target = elementOfKey(document, index);
    return target && cloneRoot && target->isAnAncestor(cloneRoot);
}

void suffixEventTimes(Document *document, XMLBeginEndList *list, const char *suffix, size_t suffixLength,
                      const XMLElement *cloneRoot)
{
    for (uint32_t i = 0; i < list->eventTimeCount; ++i) {
        uint32_t *index = &list->eventTimes[i].elementIndex;
        if (namesCopiedElement(document, *index, cloneRoot))
            Element::addSuffixToId(document, index, suffix, suffixLength);
    }
}

/* The copy of one pair's value for the element copy; *copied is false when
 * memory ran out for an owning value. */
XMLAttrData copyPairValue(Document *document, const XMLElement *source, const XMLAttribute &pair, XMLAttrData value,
                          const char *suffix, size_t suffixLength, const XMLElement *cloneRoot, bool *copied)
{
    *copied = true;
    if (pair.kind == VK_KEY_INDEX) {
        uint32_t index = valueWord(value);
        if (pair.opcode == ATTR_id) {
            /* Past the end of the id table the suffixed key cannot be made.
             * The copy then has no id: with its source's, binding the copy
             * would take the id from the source, and the copy's going would
             * leave it naming nothing. */
            const uint32_t source = index;
            Element::addSuffixToId(document, &index, suffix, suffixLength);
            if (suffixLength > 0 && index == source)
                index = XMLIdmap::NoIndex;
        } else if (pair.opcode != ATTR_fill && pair.opcode != ATTR_stroke &&
                 namesCopiedElement(document, index, cloneRoot))
            Element::addSuffixToId(document, &index, suffix, suffixLength);
        return wordData(index);
    }
    /* Only a string's width depends on the data type, which may take a
     * look at the element to resolve. */
    const uint32_t dataType = pair.kind == VK_STRING ? source->dataTypeOf(pair.opcode) : 0;
    XMLAttrData copy = Element::copyAttribute(pair.kind, value, dataType);
    if (value && valueKindOwnsStorage(pair.kind) && !copy) {
        *copied = false;
        return 0;
    }
    if (pair.kind == VK_BEGIN_END && copy)
        suffixEventTimes(document, valuePointer<XMLBeginEndList>(copy), suffix, suffixLength, cloneRoot);
    return copy;
}

/* Gives the copy the source's pairs in their order with copied values. The
 * pairs are gathered on the stack: a block's opcodes are unique, so it never
 * holds more pairs than there are attributes, and a list's rows are copied
 * element after element without a passing allocation each. */
bool copyAttributes(Document *document, const XMLElement *source, XMLElement *copy, const char *suffix,
                    size_t suffixLength, const XMLElement *cloneRoot)
{
    const unsigned count = source->getAttributeCount();
    if (count == 0)
        return true;
    if (count > DTD::AttributeCount)
        return false;
    XMLAttribute pairs[DTD::AttributeCount];
    XMLAttrData values[DTD::AttributeCount];
    const XMLAttribute *sourcePairs = source->getAttributePairs();
    for (unsigned i = 0; i < count; ++i) {
        pairs[i] = sourcePairs[i];
        bool copied = true;
        values[i] = copyPairValue(document, source, pairs[i], source->attributes[i], suffix, suffixLength, cloneRoot,
                                  &copied);
        if (!copied) /* the copy lacks that value: it keeps the default */
            XMLElement::setDefaultValue(&pairs[i], &values[i]);
    }
    if (!copy->attributes)
        return copy->adoptAttributes(pairs, values, count) == XML_ATTR_OK;
    /* setAttribute owns what it is given; after a failure the values not yet
     * given are released here. */
    int status = XML_ATTR_OK;
    unsigned i = 0;
    for (; i < count && status == XML_ATTR_OK; ++i)
        status = copy->setAttribute(pairs[i].opcode, pairs[i].kind, values[i]);
    for (; i < count; ++i)
        releaseValue(pairs[i].kind, values[i]);
    return status == XML_ATTR_OK;
}

/* The copy's id names the copy; a class item gets the copy as member. */
void bindCopy(XMLElement *copy)
{
    const unsigned count = copy->getAttributeCount();
    const XMLAttribute *pairs = copy->getAttributePairs();
    for (unsigned i = 0; i < count; ++i) {
        if (pairs[i].opcode == ATTR_id && pairs[i].kind == VK_KEY_INDEX && copy->ownerDocument) {
            copy->ownerDocument->idMap.bind(valueWord(copy->attributes[i]), copy, XMLIdmapEntry::ELEMENT);
        } else if (pairs[i].opcode == ATTR_class && pairs[i].kind == VK_NUMBER && copy->attributes[i]) {
            /* The source's class values are copied with the block already:
             * the copy only joins the class. */
            XMLClassMapItem *item = valuePointer<XMLClassMapItem>(copy->attributes[i]);
            if (!item->hasElement(copy))
                item->members.push(&copy);
        }
    }
}

/* A timed copy gets its animation state, set up at the next animation
 * set-up of the document. */
void animateCopy(Document *document, XMLElement *copy)
{
    if (copy->type >= DTD::ElementCount || !(DTD::aElementFlags[copy->type] & DTD::EF_TIMED) ||
        (copy->flags & XMLElement::F_ANIMATION_OFF))
        return;
    BaseAnimation *animation = BaseAnimation::create(copy);
    if (!animation)
        return;
    AnimationEntry entry = {AnimationEntry::ANIMATION, animation};
    if ((copy->flags & XMLElement::F_ANIMATION_OFF) || document->addAnimation(entry) != 0)
        BaseAnimation::destroy(animation);
}

XMLElement *cloneOne(XMLElement *element, const char *suffix, size_t suffixLength, const XMLElement *cloneRoot)
{
    Document *document = element->ownerDocument;
    if (!document || element->isDocument())
        return nullptr;
    XMLElement *copy = nullptr;
    if (document->createElement(element->type, &copy) != 0 || !copy)
        return nullptr;
    if (!copyAttributes(document, element, copy, suffix, suffixLength, cloneRoot)) {
        Element::destroy(copy);
        return nullptr;
    }
    bindCopy(copy);
    animateCopy(document, copy);
    return copy;
}

} // namespace

void Element::addSuffixToId(Document *document, uint32_t *index, const char *suffix, size_t suffixLength)
{
    XMLIdmap &ids = document->idMap;
    const XMLIdmapEntry *entry = ids.getEntry(*index);
    if (!entry || !entry->key || suffixLength > 0xFFFF)
        return;
    const size_t unit = ids.wideKeys ? sizeof(uint16_t) : 1;
    const size_t keyLength = entry->keyLength;
    const size_t joinedLength = keyLength + suffixLength;
    if (joinedLength > 0xFFFF)
        return;
    /* The key table keeps its own copy of the joined key: a usual one is
     * put together on the stack, only a long one in a block of its own. */
    alignas(uint16_t) char room[256];
    const size_t bytes = (joinedLength + 1) * unit;
    char *joined = bytes <= sizeof room ? room : (char *)mmAlloc(bytes);
    if (!joined)
        return;
    memcpy(joined, entry->key, keyLength * unit);
    for (size_t i = 0; i < suffixLength; ++i) {
        if (unit == 1)
            joined[keyLength + i] = suffix[i];
        else
            ((uint16_t *)joined)[keyLength + i] = (uint8_t)suffix[i];
    }
    memset(joined + joinedLength * unit, 0, unit);
    const uint8_t oldKind = entry->kind;
    const uint32_t added = ids.addId(joined, (uint32_t)joinedLength);
    if (joined != room)
        mmFree(joined);
    XMLIdmapEntry *addedEntry = ids.getEntry(added);
    if (!addedEntry)
        return;
    if (addedEntry->kind == XMLIdmapEntry::UNBOUND && !addedEntry->object)
        addedEntry->kind = oldKind;
    *index = added;
}

XMLElement *Element::clone(XMLElement *element, const char *suffix, size_t suffixLength, bool deep,
                                  const XMLElement *cloneRoot)
{
    if (!element)
        return nullptr;
    XMLElement *top = cloneOne(element, suffix, suffixLength, cloneRoot);
    if (!top || !deep)
        return top;
    /* Document order over the source subtree without recursion; copyParent
     * is the copy of the source node's parent. */
    XMLElement *source = element->firstChild;
    XMLElement *copyParent = top;
    while (source) {
        XMLElement *copy = cloneOne(source, suffix, suffixLength, cloneRoot);
        if (copy)
            copyParent->insertBefore(copy, nullptr, true);
        if (source->firstChild && copy) {
            copyParent = copy;
            source = source->firstChild;
            continue;
        }
        while (source != element && !source->nextSibling) {
            source = source->parent;
            copyParent = copyParent->parent;
        }
        source = source == element ? nullptr : source->nextSibling;
    }
    return top;
}

} // namespace MMS
} // namespace TIRN
