/* Use elements: a use shows the element its xlink:href names in its own
 * place by linking that element under itself for the walk of its subtree,
 * and putting it back when the walk leaves the use.
 *
 * While relinked, the referenced element's parent is the use and its next
 * sibling the use's former first child, so that the walk draws it with the
 * use's style and transform as if it were the use's child. Its own parent,
 * next sibling, drawn box, layout slot and changed bits (what its own place
 * still needs redrawn) are kept in a record on the use stack and given back
 * by unapply, newest first. unapplyAll puts back every
 * element still relinked, for the ways out of a walk that skip the use's
 * own undo step. */
#ifndef SVG_CORE_USE_USE_H
#define SVG_CORE_USE_USE_H

#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/walk/usestate.h"

namespace TIRN {
namespace MMS {

struct Use {
    /* Status of apply. */
    enum Status { APPLIED = 0, NO_MEMORY = 1, NOTHING_TO_SHOW = 2, OVER_LIMIT = 3 };

    /* A walk starts: uses may show up to the budget's limits again. */
    static void beginWalk(UseState *state);

    /* The element use shows: the element bound to the key-table entry its
     * xlink:href names, when that element has the use's namespace and is
     * neither the use nor one of its ancestors (a use inside what it shows
     * would show itself without end) nor inside the use. Null otherwise. */
    static XML::XMLElement *referencedElement(const XML::XMLElement *use);

    /* Links the referenced element under use and records what it had.
     * Answers APPLIED, NO_MEMORY (nothing changed), NOTHING_TO_SHOW, or
     * OVER_LIMIT when the walk's use budget refuses it (walk/usebudget.h). */
    static int apply(UseState *state, XML::XMLElement *use);
    /* Undoes the newest apply when it was use's: the referenced element
     * gets back its parent, next sibling, box, layout slot and changed bits,
     * the use its first child; the referenced element is marked for redraw
     * (the boxes inside it are now those of the use's drawing). Answers whether a record was undone. */
    static bool unapply(UseState *state, XML::XMLElement *use);
    /* Undoes every apply still on the stack, newest first. */
    static void unapplyAll(UseState *state);

    /* Marks e for redraw when it is a use that shows an element marked for
     * redraw (also through the uses inside what it shows), so that what
     * changed is redrawn where the uses show it too. Called on the elements
     * in document order: a use marked earlier counts as marked for the
     * uses after it. */
    static void markIfShowsRedrawn(XML::XMLElement *e);
};

} // namespace MMS
} // namespace TIRN

#endif
