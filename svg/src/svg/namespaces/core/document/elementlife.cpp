/* Element: creation in a document and destruction, with what the document
 * and the features above it forget of an element that goes (the features'
 * share through the table of document/elementrows.h). */
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/document/elementrows.h"
#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/worksteps.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/memory/mmvector.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLAttribute;
using XML::XMLElement;

int Element::initialize(uint8_t t, Document *d)
{
    uint8_t bits = t < DTD::ElementCount ? DTD::aElementNamespaces[t] : 0;
    if ((bits & DTD::NS_FIXES_DOCUMENT) && !d->firstChild)
        d->nameSpace = (uint8_t)(bits & ~DTD::NS_FIXES_DOCUMENT);
    initializeHeader(t, d, d->nameSpace);
    if (!(bits & d->nameSpace))
        return ST_UNKNOWN_ELEMENT;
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
    /* Subtrees that go together cleared these lists for all their elements
     * at once. Text data has no id and holds no element: no animation,
     * discard or ev:listener names it, and a text changed on every item of a
     * long list walks none of the lists. */
    if ((element->flags & XMLElement::F_GOING) || element->type == ELEM_textData)
        return;
    removeFromList(&d->discardList, element);
    aElementRows.forgetAnimations(d, element);
    if (element->type == ELEM_ev_listener) {
        for (uint16_t i = d->animations.count; i-- > 0;) {
            WORKSTEP(animationEntries);
            AnimationEntry *entry = (AnimationEntry *)d->animations.at(i);
            if (entry->kind == AnimationEntry::EV_LISTENER && entry->pointer == element)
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
        aElementRows.releaseBuffer(d, element);
        d->outlines.forget(element);
        if (element->type == ELEM_foreignObject && d->host.foreignObjectDestroy)
            d->host.foreignObjectDestroy(d->host.foreignObjectUserData, element);
        if (element->type != ELEM_textData && d->liveElements > 0)
            --d->liveElements;
    }
    if (element->type == ELEM_handler || element->type == ELEM_ev_listener)
        releaseHandlerListener(element);
    if (element->type < DTD::ElementCount && aElementRows.row[element->type].release)
        aElementRows.row[element->type].release(element, inDocument ? d : nullptr);
    if (element->wrapper)
        ScriptHooks::active.detachWrapper(element);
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

/* Marks every element of a detached subtree as going; false when the
 * subtree is not one destroyTrees may take with the others. */
static bool markGoing(XMLElement *root, const Document *d)
{
    if (!root || root->parent || root->ownerDocument != d || (XMLElement *)d == root)
        return false;
    for (const XMLElement *e = root; e; e = e->nextWithin(root))
        const_cast<XMLElement *>(e)->flags |= XMLElement::F_GOING;
    return true;
}

/* Takes the going elements out of a document list of element pointers. */
static void dropGoing(Graphics2D::MMVector *list)
{
    uint16_t kept = 0;
    for (uint16_t i = 0; i < list->count; ++i) {
        XMLElement *element = *(XMLElement **)list->at(i);
        if (!(element->flags & XMLElement::F_GOING))
            *(XMLElement **)list->at(kept++) = element;
    }
    list->count = kept;
}

void Element::destroyTrees(XMLElement *const *roots, size_t count)
{
    Document *d = nullptr;
    for (size_t i = 0; i < count && !d; ++i)
        if (roots[i] && !roots[i]->parent)
            d = roots[i]->ownerDocument;
    bool *batched = d ? (bool *)Graphics2D::mmAlloc(count ? count : 1) : nullptr;
    /* Without a document, or without memory for the marks, each goes alone. */
    if (!batched || d->destroying) {
        Graphics2D::mmFree(batched);
        for (size_t i = 0; i < count; ++i)
            destroy(roots[i]);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        batched[i] = markGoing(roots[i], d);
    dropGoing(&d->discardList);
    aElementRows.forgetGoingAnimations(d);
    for (size_t i = 0; i < count; ++i)
        if (!batched[i])
            destroy(roots[i]);
    for (size_t i = 0; i < count; ++i)
        if (batched[i])
            destroy(roots[i]);
    Graphics2D::mmFree(batched);
}

} // namespace MMS
} // namespace TIRN
