/* XMLElement: the tree operations.
 *
 * An untrusted insertion runs every check before it changes anything, so a
 * refused insertion leaves both the new child and the tree as they were and
 * can never make a cycle. Trusted insertions (the parser, callers that have
 * checked) skip the checks. */
#include "svg/namespaces/core/model/xmlelement.h"

#include "svg/namespaces/core/model/documentlink.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/worksteps.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

namespace TIRN {
namespace XML {

namespace {

/* The link that points at child among parent's children (the first-child
 * field or a sibling's next field), or null when child is not there. A null
 * child finds the link past the last child. */
XMLElement **linkTo(XMLElement *parent, const XMLElement *child)
{
    XMLElement **link = &parent->firstChild;
    while (*link != child) {
        if (!*link)
            return nullptr;
        WORKSTEP(siblings);
        link = &(*link)->nextSibling;
    }
    return link;
}

} // namespace

/* Runs every check of an untrusted insertion, then detaches the new child. */
int XMLElement::prepareInsertion(XMLElement *newChild, XMLElement *refChild)
{
    /* The new child may not be this element or any of its ancestors, nor a
     * document. */
    if (newChild->isDocument() || isAnAncestor(newChild))
        return ST_HIERARCHY;
    if (isDocument() && firstChild && firstChild != newChild)
        return ST_HIERARCHY;
    if (newChild->ownerDocument != ownerDocument)
        return ST_WRONG_DOCUMENT;
    if (refChild && (refChild == newChild || refChild->parent != this || !linkTo(this, refChild)))
        return ST_NOT_FOUND;
    /* A child that claims a parent which does not hold it, or siblings
     * without a parent, could not be detached cleanly. */
    if (newChild->parent ? !linkTo(newChild->parent, newChild) : newChild->nextSibling != nullptr)
        return ST_HIERARCHY;
    /* Every check passed: only now is the child detached. */
    if (newChild->parent)
        newChild->parent->removeChild(newChild);
    return XML_TREE_OK;
}

void XMLElement::linkBefore(XMLElement *newChild, XMLElement *before)
{
    XMLElement **link = linkTo(this, before);
    newChild->nextSibling = before;
    newChild->parent = this;
    *link = newChild;
}

int XMLElement::insertBefore(XMLElement *newChild, XMLElement *refChild, bool trusted)
{
    if (!newChild)
        return ST_MISSING_ARGUMENT;
    if (!trusted) {
        int status = prepareInsertion(newChild, refChild);
        if (status != XML_TREE_OK)
            return status;
    } else if (refChild && !linkTo(this, refChild)) {
        return ST_NOT_FOUND;
    }
    linkBefore(newChild, refChild);
    return XML_TREE_OK;
}

int XMLElement::insertAfter(XMLElement *newChild, XMLElement *refChild, bool trusted)
{
    if (!newChild || !refChild)
        return ST_MISSING_ARGUMENT;
    if (!trusted) {
        int status = prepareInsertion(newChild, refChild);
        if (status != XML_TREE_OK)
            return status;
    } else if (!firstChild) {
        linkBefore(newChild, nullptr);
        return XML_TREE_OK;
    } else if (refChild->parent != this) {
        return ST_NOT_FOUND;
    }
    /* The link is the reference's own: no walk along the siblings, so that a
     * caller appending many children after the last one it added (the list
     * widget's instances) costs one step each. */
    newChild->nextSibling = refChild->nextSibling;
    newChild->parent = this;
    refChild->nextSibling = newChild;
    return XML_TREE_OK;
}

int XMLElement::removeChild(XMLElement *child)
{
    if (!child)
        return XML_TREE_OK;
    XMLElement **link = firstChild ? linkTo(this, child) : nullptr;
    if (!link)
        return ST_NOT_FOUND;
    *link = child->nextSibling;
    child->parent = nullptr;
    child->nextSibling = nullptr;
    return XML_TREE_OK;
}

unsigned XMLElement::getChildCount() const
{
    unsigned n = 0;
    for (const XMLElement *c = firstChild; c; c = c->nextSibling)
        ++n;
    return n;
}

bool XMLElement::isAChild(const XMLElement *element) const
{
    for (const XMLElement *c = firstChild; c; c = c->nextSibling) {
        if (c == element)
            return true;
    }
    return false;
}

bool XMLElement::isAnAncestor(const XMLElement *element) const
{
    for (const XMLElement *e = this; e && !e->isDocument(); e = e->parent) {
        if (e == element)
            return true;
    }
    return false;
}

/* The array sits in a stack block of 32-bit words, which are only 4-byte
 * aligned; it starts at the first 8-byte boundary after one word, and that
 * word (just before the array) holds how many words the array was moved
 * in, so that the block can be found again. */
int XMLElement::getAncestors(XMLElement ***out, unsigned *count) const
{
    *out = nullptr;
    *count = 0;
    unsigned n = 0;
    for (const XMLElement *e = this; e && !e->isDocument(); e = e->parent)
        ++n;
    if (n == 0)
        return 0;
    uint32_t words = 2 * n + 2;
    Graphics2D::MMContext2D *context = graphicsContextOf(this);
    uint32_t *block = (uint32_t *)(context ? context->stack.Alloc(words) : Graphics2D::mmAlloc(words * 4));
    if (!block)
        return 1;
    uint32_t shift = ((uintptr_t)(block + 1) % 8 == 0) ? 1 : 2;
    block[shift - 1] = shift;
    XMLElement **array = (XMLElement **)(block + shift);
    unsigned i = 0;
    for (const XMLElement *e = this; e && !e->isDocument(); e = e->parent)
        array[i++] = const_cast<XMLElement *>(e);
    *out = array;
    *count = n;
    return 0;
}

void XMLElement::releaseAncestors(XMLElement **ancestors) const
{
    if (!ancestors)
        return;
    uint32_t *words = (uint32_t *)ancestors;
    uint32_t *block = words - words[-1];
    Graphics2D::MMContext2D *context = graphicsContextOf(this);
    if (context)
        context->stack.DeAlloc(block);
    else
        Graphics2D::mmFree(block);
}

/* Iterative, so that a deep tree cannot exhaust the call stack: always take
 * the first child of the deepest element reached, destroy it once it has no
 * children left, and go on with its next sibling or back up. */
void XMLElement::destroySubtree()
{
    XMLElement *e = firstChild;
    firstChild = nullptr;
    while (e) {
        if (e->firstChild) {
            e = e->firstChild;
            continue;
        }
        XMLElement *next = e->nextSibling;
        XMLElement *up = e->parent;
        if (up && up != this)
            up->firstChild = next;
        MMS::Element::destroy(e);
        e = next ? next : (up != this ? up : nullptr);
    }
}

} // namespace XML
} // namespace TIRN
