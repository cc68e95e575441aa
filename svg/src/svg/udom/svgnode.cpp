/* The wrapper's life and the node operations. */
#include "svg/udom/svgnode.h"

#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/dtd/namespace.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/wstring.h"
#include "svg/namespaces/core/text/text.h"

#include <stdio.h>
#include <string.h>

using namespace TIRN::XML;
using namespace TIRN::MMS::DTDNumbers;
using TIRN::MMS::Document;
using TIRN::MMS::DTD;
using TIRN::MMS::Element;
using TIRN::MMS::Font;

SVGNode::CreateFunction SVGNode::mpfnCreateElement = nullptr;
SVGNode::CreateFunction SVGNode::mpfnCreateDocument = nullptr;

SVGNode::SVGNode(XMLElement *element) : mElement(element), mCloneCounter(0), mRefCount(1) {}

SVGNode::~SVGNode()
{
    if (mElement && mElement->wrapper == this)
        mElement->wrapper = nullptr;
}

SVGNode *SVGNode::addRef(XMLElement *element)
{
    if (!element)
        return nullptr;
    if (element->wrapper) {
        ++element->wrapper->mRefCount;
        return element->wrapper;
    }
    SVGNode *node;
    if (element->isDocument())
        node = mpfnCreateDocument ? mpfnCreateDocument(element) : new SVGDocument(element);
    else
        node = mpfnCreateElement ? mpfnCreateElement(element) : new SVGElement(element);
    element->wrapper = node;
    return node;
}

SVGNode *SVGNode::share(SVGNode *node)
{
    if (node)
        ++node->mRefCount;
    return node;
}

void SVGNode::deleteRef(SVGNode *node)
{
    if (!node || node->mRefCount == 0)
        return;
    if (--node->mRefCount == 0)
        delete node;
}

const char *SVGNode::namespaceURI() const
{
    if (!mElement)
        return nullptr;
    if (mElement->isDocument())
        return Namespace::getNamespace(DTD::NS_SVG);
    const uint8_t bits = mElement->type < DTD::ElementCount ? DTD::aElementNamespaces[mElement->type] : 0;
    const char *uri = Namespace::getNamespace(bits & ~DTD::NS_FIXES_DOCUMENT);
    return uri && *uri ? uri : Namespace::getNamespace(DTD::NS_SVG);
}

const char *SVGNode::localName() const
{
    if (!mElement || mElement->isDocument())
        return nullptr;
    return DTD::elementName(mElement->type);
}

namespace {

XMLIdmapEntry *ownIdEntry(const XMLElement *e)
{
    const XMLAttribute *pair = e ? e->getAttributePair(ATTR_id) : nullptr;
    if (!pair || pair->kind != VK_KEY_INDEX || !e->ownerDocument)
        return nullptr;
    XMLIdmapEntry *entry = e->ownerDocument->idMap.getEntry(valueWord(*e->getAttribute(ATTR_id)));
    if (!entry || entry->kind != XMLIdmapEntry::ELEMENT || entry->object != e)
        return nullptr;
    return entry;
}

} // namespace

const char *SVGNode::getId() const
{
    const XMLIdmapEntry *entry = ownIdEntry(mElement);
    return entry ? (const char *)entry->key : nullptr;
}

void SVGNode::setId(const char *id)
{
    if (!mElement || !id || !*id)
        return;
    const XMLAttribute *pair = mElement->getAttributePair(ATTR_id);
    if (!pair || pair->kind != VK_KEY_INDEX)
        return;
    /* The new key goes through the table, so that lookups by the new text
     * find the element and the old entry is left unbound. */
    Document *document = mElement->ownerDocument;
    const uint32_t index = document->idMap.addId(id, 0);
    XMLIdmapEntry *entry = document->idMap.getEntry(index);
    if (!entry || (entry->kind == XMLIdmapEntry::ELEMENT && entry->object && entry->object != mElement))
        return; /* out of memory, or the text names another element */
    XMLIdmapEntry *old = ownIdEntry(mElement);
    if (old) {
        old->kind = XMLIdmapEntry::UNBOUND;
        old->object = nullptr;
    }
    *mElement->getAttribute(ATTR_id) = wordData(index);
    document->idMap.bind(index, mElement, XMLIdmapEntry::ELEMENT);
}

SVGNode *SVGNode::appendChild(SVGNode *node, unsigned int &error)
{
    return insertBefore(node, nullptr, error);
}

SVGNode *SVGNode::insertBefore(SVGNode *node, SVGNode *reference, unsigned int &error)
{
    error = 0;
    if (!mElement || !node || !node->mElement)
        return nullptr;
    XMLElement *before = reference ? reference->mElement : nullptr;
    if (reference && !before)
        return nullptr;
    /* A glyph moved out of one font and into another changes both. */
    const XMLElement *formerParent = node->mElement->parent;
    mElement->insertBefore(node->mElement, before, true);
    Font::fontChanged(formerParent);
    Font::fontChanged(mElement);
    return node;
}

SVGNode *SVGNode::insertAfter(SVGNode *node, SVGNode *reference, unsigned int &error)
{
    error = 0;
    if (!mElement || !node || !node->mElement || !reference || !reference->mElement ||
        reference->mElement->parent != mElement || reference->mElement == node->mElement)
        return nullptr;
    XMLElement *formerParent = node->mElement->parent;
    if (formerParent)
        formerParent->removeChild(node->mElement);
    if (mElement->insertAfter(node->mElement, reference->mElement, true) != 0)
        return nullptr;
    Font::fontChanged(formerParent);
    Font::fontChanged(mElement);
    return node;
}

SVGNode *SVGNode::removeChild(SVGNode *node, unsigned int &error)
{
    error = 0;
    if (!mElement || !node || !node->mElement)
        return nullptr;
    mElement->removeChild(node->mElement);
    Font::fontChanged(mElement);
    return node;
}

SVGNode *SVGNode::cloneNode(bool deep, unsigned int &error)
{
    error = 0;
    if (!mElement || mElement->isDocument())
        return nullptr;
    ++mCloneCounter;
    char suffix[16]; /* any 32-bit number */
    const int length = snprintf(suffix, sizeof suffix, "%d", (int)mCloneCounter);
    /* References follow the copy into the copied subtree only: whatever
     * the clone refers to outside it stays the same element. */
    XMLElement *copy = Element::clone(mElement, suffix, (size_t)length, deep, mElement);
    if (!copy) {
        error = 0xFFFE;
        return nullptr;
    }
    return addRef(copy);
}

const uint16_t *SVGNode::getTextContent() const
{
    /* A text or text area answers the logical text of its layout: its
     * character data and its tspans' in order, as the widgets read it.
     * Without a layout (a document with no graphics context to lay out in)
     * it answers its first character data, as any element does. */
    if (mElement && (mElement->type == ELEM_text || mElement->type == ELEM_textArea)) {
        if (const uint16_t *laidOut = TIRN::MMS::Text::getLogicalBuffer(mElement))
            return laidOut;
    }
    if (!mElement || !mElement->firstChild || mElement->firstChild->type != ELEM_textData)
        return nullptr;
    const XMLAttrData *text = mElement->firstChild->getAttribute(ATTR_PCDATA);
    return text ? valuePointer<const uint16_t>(*text) : nullptr;
}

void SVGNode::setTextContent(const uint16_t *text)
{
    if (!mElement || mElement->isDocument())
        return;
    Document *document = mElement->ownerDocument;
    XMLElement *child = mElement->firstChild;
    while (child) {
        XMLElement *next = child->nextSibling;
        if (child->type == ELEM_textData || child->type == ELEM_tspan || child->type == ELEM_tbreak) {
            mElement->removeChild(child);
            Element::destroy(child);
        }
        child = next;
    }
    XMLElement *data = nullptr;
    if (text && document->createElement(ELEM_textData, &data) == 0 && data) {
        const size_t bytes = (wstringLength(text) + 1) * sizeof(uint16_t);
        uint16_t *copy = (uint16_t *)TIRN::Graphics2D::mmAlloc(bytes);
        if (copy)
            memcpy(copy, text, bytes);
        if (!copy || data->setAttribute(ATTR_PCDATA, VK_STRING, pointerData(copy)) != 0) {
            Element::destroy(data);
            data = nullptr;
        } else {
            mElement->insertBefore(data, nullptr, true);
        }
    }
    /* Redraw up to the enclosing text, whose layout is made again. */
    for (XMLElement *e = mElement; e && !e->isDocument(); e = e->parent) {
        e->flags |= XMLElement::F_REDRAW | XMLElement::F_CHANGED;
        if (e->type == ELEM_text || e->type == ELEM_textArea) {
            TIRN::MMS::Text::destroyCachedTextLayout(e);
            break;
        }
    }
}

const uint16_t *SVGNode::getPlainTextContent() const
{
    static const uint16_t empty[1] = {0};
    if (!mElement)
        return nullptr;
    const uint16_t *held = empty;
    for (const XMLElement *child = mElement->firstChild; child; child = child->nextSibling) {
        if (child->type == ELEM_tspan || child->type == ELEM_tbreak)
            return nullptr;
        if (child->type != ELEM_textData)
            continue;
        const XMLAttrData *data = child->getAttribute(ATTR_PCDATA);
        const uint16_t *units = data ? valuePointer<const uint16_t>(*data) : nullptr;
        if (held != empty || !units)
            return nullptr;
        held = units;
    }
    return held;
}

SVGNode *SVGNode::ownerDocument() const
{
    return mElement ? addRef(mElement->ownerDocument) : nullptr;
}

SVGNode *SVGNode::parentNode() const
{
    if (!mElement || !mElement->parent || mElement->parent->isDocument())
        return nullptr;
    return addRef(mElement->parent);
}

bool SVGNode::isValidParent(const SVGNode *node) const
{
    if (!mElement || !node || !node->mElement)
        return false;
    if (mElement->isDocument())
        return node->mElement->type == ELEM_svg && !mElement->firstChild;
    return static_cast<Element *>(mElement)->isValidParent(node->mElement->type);
}

bool SVGNode::isAnAncestor(const SVGNode *node) const
{
    return mElement && node && node->mElement && mElement->isAnAncestor(node->mElement);
}

bool SVGNode::isAChild(const SVGNode *node) const
{
    return mElement && node && node->mElement && mElement->isAChild(node->mElement);
}

bool SVGNode::createdFromSameDoc(const SVGNode *node) const
{
    return mElement && node && node->mElement && mElement->ownerDocument == node->mElement->ownerDocument;
}

bool isPartOfDOM(const XMLElement *element)
{
    if (!element)
        return false;
    while (element->parent && !element->parent->isDocument())
        element = element->parent;
    return element->type == ELEM_svg && element->parent;
}
