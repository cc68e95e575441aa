/* Element: creation, destruction and the DTD questions asked of an element. */
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/layout/layoutdata.h"

#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/core/buffers/elementbuffer.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/text/text.h"
#include "svg/udom/svgnode.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/memory/mmvector.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLAttribute;
using XML::XMLElement;

size_t Element::recordSize(uint32_t type)
{
    size_t extra = type < DTD::ElementCount ? DTD::aElementExtraWords[type] : 0;
    return sizeof(Element) + extra * sizeof(void *);
}

int Element::initialize(uint8_t t, Document *d)
{
    uint8_t bits = t < DTD::ElementCount ? DTD::aElementNamespaces[t] : 0;
    if ((bits & DTD::NS_FIXES_DOCUMENT) && !d->firstChild)
        d->nameSpace = (uint8_t)(bits & ~DTD::NS_FIXES_DOCUMENT);
    initializeHeader(t, d, d->nameSpace);
    if (!(bits & d->nameSpace))
        return NamespaceRefused;
    /* Text inside XHTML is laid out and drawn as a box of its own. */
    if (t == ELEM_textData && (d->nameSpace & DTD::NS_XHTML))
        flags |= DTD::EF_RENDERED;
    if (t == ELEM_a && d->host.hyperlinkListener) {
        addEventListener(this, Event::ACTIVATE, d->host.hyperlinkListener, nullptr, 0, 0);
        addEventListener(this, Event::CLICK, d->host.hyperlinkListener, nullptr, 0, 0);
        d->documentFlags |= Document::DF_HYPERLINKS;
    }
    return 0;
}

/* Takes a pointer-sized item out of a document list, if it is there. */
static void removeFromList(Graphics2D::MMVector *list, const void *item)
{
    int at = list->indexOf(item);
    if (at >= 0)
        list->remove(list->at((uint16_t)at));
}

/* What an element's going means to its document: it holds no focus or
 * pointer, is not discarded later,
 * and its ev:listener entries leave the animation list. */
static void forgetElement(Document *d, XMLElement *element)
{
    if (d->focusedElement == element || d->hoverElement == element) {
        if (d->focusedElement == element)
            d->focusedElement = nullptr;
        if (d->hoverElement == element)
            d->hoverElement = nullptr;
        d->documentFlags |= Document::DF_FOCUS_LOST;
    }
    removeFromList(&d->discardList, element);
    forgetAnimatedElement(d, element);
    if (element->type < DTD::ElementCount && (DTD::aElementFlags[element->type] & DTD::EF_TIMED || element->type == ELEM_ev_listener)) {
        for (uint16_t i = d->animations.count; i-- > 0;) {
            AnimationEntry *entry = (AnimationEntry *)d->animations.at(i);
            if (entry->kind == AnimationEntry::ANIMATION) {
                BaseAnimation *animation = static_cast<BaseAnimation *>(entry->pointer);
                if (animation->element != element)
                    continue;
                d->forgetEventTimes(animation);
                BaseAnimation::destroy(animation);
            } else if (entry->pointer != element) {
                continue;
            }
            d->animations.remove(entry);
        }
    }
}

void Element::destroy(XMLElement *element)
{
    if (!element)
        return;
    element->destroySubtree();
    Document *d = element->ownerDocument;
    bool inDocument = d && (XMLElement *)d != element;
    if (inDocument) {
        /* Event and focus deliveries may list an element more than once
         * (nested deliveries each keep a frame of the list). */
        while (d->eventReceivers.contains(element))
            removeFromList(&d->eventReceivers, element);
        /* A later element at the same address must not find its buffer. */
        MMS::releaseBuffer(d, element);
        if (element->type == ELEM_foreignObject && d->host.foreignObjectDestroy)
            d->host.foreignObjectDestroy(d->host.foreignObjectUserData, element);
    }
    if (element->type == ELEM_handler || element->type == ELEM_ev_listener)
        releaseHandlerListener(element);
    /* Font tables may still name a font element that goes. */
    if (element->type == ELEM_font)
        Font::forgetSVGFont(element);
    if (Text::isText(element)) {
        Text::destroyCachedTextLayout(element);
        if (inDocument)
            removeFromList(&d->scrollingTexts, element);
    }
    if (element->type == ELEM_g)
        releaseLayoutSlots(element);
    /* A wrapper outlives its element while someone holds it: it only
     * loses the element, and its last reference deletes it. */
    if (element->wrapper)
        element->wrapper->detach();
    element->wrapper = nullptr;
    XMLAttribute *pairs = element->getAttributePairs();
    for (unsigned i = 0; pairs[i].opcode != DTD::None; ++i)
        element->deleteValue(&pairs[i], &element->attributes[i]);
    if (element->attributes)
        Graphics2D::mmFree(pairs);
    element->attributes = nullptr;
    if (inDocument)
        forgetElement(d, element);
    releaseListeners(element);
    if (inDocument)
        d->documentFlags |= Document::DF_TARGETS_STALE;
    Graphics2D::mmFree(element);
}

bool Element::isValidAttribute(uint32_t opcode) const
{
    if (opcode >= DTD::AttributeCount || type >= DTD::ElementCount)
        return false;
    if (!(DTD::aAttributeNamespaces[opcode] & DTD::aElementNamespaces[type]))
        return false;
    for (const uint8_t *a = DTD::validAttributes(type); *a != DTD::None; ++a) {
        if (*a == opcode)
            return true;
    }
    return false;
}

bool Element::isValidParent(uint32_t childType) const
{
    for (const uint8_t *p = DTD::allowedParents(childType); *p != DTD::None; ++p) {
        if (*p == type)
            return true;
    }
    return false;
}

static bool isAnimationElement(uint32_t type)
{
    switch (type) {
    case ELEM_animate:
    case ELEM_animateColor:
    case ELEM_animateMotion:
    case ELEM_animateTransform:
    case ELEM_set:
    case ELEM_discard:
        return true;
    default:
        return false;
    }
}

uint32_t Element::resolvePolymorphicAttribute(uint32_t opcode) const
{
    if (opcode >= DTD::AttributeCount)
        return 0;
    uint32_t dataType = DTD::aDataTypes[opcode];
    if (!(dataType & DTD::DT_POLYMORPHIC))
        return dataType;
    /* On animation elements fill is freeze or remove, not a paint. */
    if (opcode == ATTR_fill && isAnimationElement(type) && nameSpace != 0x02)
        return DTD::DT_ENUMERATION;
    if ((opcode == ATTR_rotate || opcode == ATTR_x || opcode == ATTR_y) && (type == ELEM_text || type == ELEM_textArea))
        return DTD::DT_SEPARATOR_COMMA_OR_WHITE | DTD::DT_NUMBER_LIST;
    if (opcode == ATTR_rotate && type == ELEM_animateMotion)
        return DTD::DT_ENUMERATION | DTD::DT_NUMBER;
    return dataType & ~(uint32_t)DTD::DT_POLYMORPHIC;
}

} // namespace MMS
} // namespace TIRN
