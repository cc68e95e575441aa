#include "svg/udom/domchecks.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

namespace UDom {

namespace {

enum Kind { OTHER, ELEMENT, DOCUMENT };

Kind kindOf(KJS::JSObject *object)
{
    /* Mend: the root element's object is judged as the element it is, so
     * that no node operation on it links an element of another document, an
     * ancestor or a wrong type under the root, or answers for a non-child. */
    if (hasClass(object, ElementClassName) || hasClass(object, SVGSVGElementClassName))
        return ELEMENT;
    if (hasClass(object, DocumentClassName))
        return DOCUMENT;
    return OTHER;
}

/* The two sides; missing when an object or the native node a check needs
 * is gone (every check then applies). */
struct Sides {
    Kind target;
    Kind other;
    ElementImp *targetImp;
    ElementImp *otherImp;
    bool missing;
};

Sides sidesOf(KJS::JSObject *target, KJS::JSObject *other)
{
    Sides s = {OTHER, OTHER, nullptr, nullptr, !target || !other};
    if (s.missing)
        return s;
    s.target = kindOf(target);
    s.other = kindOf(other);
    if (s.target == OTHER || s.other == OTHER)
        return s;
    s.targetImp = static_cast<ElementImp *>(target);
    s.otherImp = static_cast<ElementImp *>(other);
    /* Mend: a node that died is never reached through its object; the
     * operation is refused as for a null object. */
    if (s.target == DOCUMENT)
        s.missing = !static_cast<DocumentImp *>(target)->document();
    else
        s.missing = !s.targetImp->element();
    if (s.other == ELEMENT && !s.otherImp->element())
        s.missing = true;
    return s;
}

} // namespace

bool isHierarchyRequestError(KJS::JSObject *target, KJS::JSObject *child)
{
    const Sides s = sidesOf(target, child);
    if (s.missing)
        return true;
    if (s.target == DOCUMENT)
        return static_cast<DocumentImp *>(target)->document()->documentHasChild();
    if (s.target == ELEMENT && s.other == ELEMENT)
        return !s.targetImp->element()->isValidParent(s.otherImp->element()) ||
               s.targetImp->element()->isAnAncestor(s.otherImp->element());
    return false;
}

bool isWrongDocumentError(KJS::JSObject *target, KJS::JSObject *child)
{
    const Sides s = sidesOf(target, child);
    if (s.missing)
        return true;
    if (s.target == DOCUMENT && s.other == ELEMENT)
        return !static_cast<DocumentImp *>(target)->document()->createdFromSameDoc(s.otherImp->element());
    if (s.target == ELEMENT && s.other == ELEMENT)
        return !s.targetImp->element()->createdFromSameDoc(s.otherImp->element());
    return false;
}

bool isNotFoundError(KJS::JSObject *target, KJS::JSObject *other)
{
    const Sides s = sidesOf(target, other);
    if (s.missing)
        return true;
    if (s.target != OTHER && s.other == ELEMENT) {
        /* A document without a root element has no children. */
        SVGElement *parent = s.targetImp->element();
        return !parent || !parent->isAChild(s.otherImp->element());
    }
    return false;
}

} // namespace UDom
