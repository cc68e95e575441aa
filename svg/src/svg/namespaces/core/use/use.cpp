/* Relinking the element a use shows under the use, and putting it back. */
#include "svg/namespaces/core/use/use.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/references/references.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;
using XML::XMLIdmapEntry;

namespace {

/* The element a reference into another document names: the key is
 * "document#fragment"; the document part's entry holds the referenced
 * document once the host delivered it. */
XMLElement *elementInSubDocument(const Document *document, const XMLIdmapEntry *entry)
{
    if (!entry->key || document->idMap.wideKeys)
        return nullptr;
    const char *key = (const char *)entry->key;
    const char *hash = strchr(key, '#');
    if (!hash || hash == key || !hash[1])
        return nullptr;
    char part[1024];
    const size_t length = (size_t)(hash - key);
    if (length >= sizeof part)
        return nullptr;
    memcpy(part, key, length);
    part[length] = 0;
    const XMLIdmapEntry *documentEntry = document->idMap.getObject(part);
    if (!documentEntry || documentEntry->kind != XMLIdmapEntry::DOCUMENT || !documentEntry->object)
        return nullptr;
    const Document *other = ((const SubDocument *)documentEntry->object)->document;
    if (!other || !Document::isLive(other) || other->idMap.wideKeys)
        return nullptr;
    const XMLIdmapEntry *found = other->idMap.getObject(hash + 1);
    return found && found->kind == XMLIdmapEntry::ELEMENT ? (XMLElement *)found->object : nullptr;
}

/* How deep uses that show uses are followed. */
const int MaxUseNesting = 16;

bool showsRedrawn(const XMLElement *use, int nesting);

/* The element after e in document order within root's subtree, or null. */
XMLElement *nextInSubtree(const XMLElement *e, const XMLElement *root)
{
    if (e->firstChild)
        return e->firstChild;
    while (e != root && !e->nextSibling)
        e = e->parent;
    return e == root ? nullptr : e->nextSibling;
}

/* Whether an element of the subtree is marked for redraw or is a use that
 * shows one. */
bool subtreeRedrawn(const XMLElement *root, int nesting)
{
    for (const XMLElement *e = root; e; e = nextInSubtree(e, root)) {
        if ((e->flags & XMLElement::F_REDRAW) || (e->type == ELEM_use && showsRedrawn(e, nesting)))
            return true;
    }
    return false;
}

bool showsRedrawn(const XMLElement *use, int nesting)
{
    if (nesting >= MaxUseNesting)
        return false;
    const XMLElement *r = Use::referencedElement(use);
    return r && subtreeRedrawn(r, nesting + 1);
}

void relink(XMLElement *element, XMLElement *parent, XMLElement *nextSibling)
{
    element->parent = parent;
    element->nextSibling = nextSibling;
}

} // namespace

int UseState::initialize()
{
    outermost = nullptr;
    budget.reset();
    return stack.initialize(sizeof(UseRecord), 4, 4) != 0 ? 1 : 0;
}

void UseState::deinitialize()
{
    Use::unapplyAll(this);
    stack.deinitialize();
}

XMLElement *Use::referencedElement(const XMLElement *use)
{
    const XML::XMLAttribute *pair = use->getAttributePair(ATTR_xlink_href);
    const Document *document = use->ownerDocument;
    if (!pair || pair->kind != XML::VK_KEY_INDEX || !document)
        return nullptr;
    const XMLIdmapEntry *entry = document->idMap.getEntry(XML::valueWord(*use->getAttribute(ATTR_xlink_href)));
    if (!entry)
        return nullptr;
    XMLElement *r = entry->kind == XMLIdmapEntry::ELEMENT ? (XMLElement *)entry->object
                                                          : elementInSubDocument(document, entry);
    if (!r || r->isDocument() || r->nameSpace != use->nameSpace)
        return nullptr;
    /* The element is the use itself or encloses it (also through uses
     * applied around it, which are its ancestors while they are applied):
     * it would show itself without end. Or it lies inside the use: taking
     * it out of its place there would loop the use's children. */
    if (use->isAnAncestor(r) || r->isAnAncestor(use))
        return nullptr;
    return r;
}

/* Whether r holds, among its children as they are linked, an element that
 * an applied use has taken out of its place: walking r would follow that
 * element into the use and climb back out elsewhere. The shallowest such
 * element has its own place inside r, so its record tells. */
static bool holdsRelinked(const UseState *state, const XMLElement *r)
{
    for (uint16_t i = 0; i < state->stack.count; i++) {
        const UseRecord *record = (const UseRecord *)state->stack.at(i);
        if (record->referenced == r || (record->parent && record->parent->isAnAncestor(r)))
            return true;
    }
    return false;
}

void Use::beginWalk(UseState *state)
{
    state->budget.reset();
}

int Use::apply(UseState *state, XMLElement *use)
{
    /* The depth is checked first: finding what a deeply nested use shows
     * costs as much as the depth. */
    const unsigned depth = state->stack.count;
    XMLElement *r = nullptr;
    if (depth < MaxUseDepth) {
        r = referencedElement(use);
        if (!r || holdsRelinked(state, r))
            return NOTHING_TO_SHOW;
    }
    if (!state->budget.admit(r, depth))
        return OVER_LIMIT;
    UseRecord record = {use, r, r->parent, r->nextSibling, r->drawnBox, r->layout,
                        (uint16_t)(r->flags & XMLElement::F_CHANGE_BITS)};
    if (state->stack.push(&record) != 0)
        return NO_MEMORY;
    relink(r, use, use->firstChild);
    use->firstChild = r;
    r->drawnBox = XMLElement::EmptyBox;
    /* The slot of a layout around the use is the use's, not the element's
     * own place. */
    r->layout = 0xFFFF;
    if (!state->outermost)
        state->outermost = use;
    return APPLIED;
}

bool Use::unapply(UseState *state, XMLElement *use)
{
    if (!state->stack.count)
        return false;
    UseRecord *top = (UseRecord *)state->stack.at((uint16_t)(state->stack.count - 1));
    if (top->use != use)
        return false;
    UseRecord record;
    state->stack.pop(&record);
    XMLElement *r = record.referenced;
    use->firstChild = r->nextSibling;
    relink(r, record.parent, record.nextSibling);
    r->drawnBox = record.drawnBox;
    r->layout = record.layout;
    /* The boxes inside r are now those of the use's drawing: r is redrawn
     * whole in its own place, and its own box, given back, says where. */
    r->flags = (uint16_t)((r->flags & ~XMLElement::F_CHANGE_BITS) | record.changedBits | XMLElement::F_REDRAW);
    if (state->outermost == use)
        state->outermost = nullptr;
    return true;
}

void Use::unapplyAll(UseState *state)
{
    while (state->stack.count) {
        UseRecord *top = (UseRecord *)state->stack.at((uint16_t)(state->stack.count - 1));
        unapply(state, top->use);
    }
    state->outermost = nullptr;
}

void Use::markIfShowsRedrawn(XMLElement *e)
{
    if (e->type == ELEM_use && !(e->flags & XMLElement::F_REDRAW) && showsRedrawn(e, 0))
        e->flags |= XMLElement::F_REDRAW;
}

} // namespace MMS
} // namespace TIRN
