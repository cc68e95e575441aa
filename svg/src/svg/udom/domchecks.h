/* The DOM checks of the node operations. Each takes the would-be parent and
 * the other node's object; a null object on either side answers true. Only
 * "Document", "Element" and "SVGSVGElement" objects are judged (by exact
 * class; the root element's object as an element): any other class on either
 * side answers false. An object whose node died has no element and answers
 * true, like a null one. */
#ifndef SVG_UDOM_DOMCHECKS_H
#define SVG_UDOM_DOMCHECKS_H

namespace KJS {
class JSObject;
}

namespace UDom {

/* The document already has a root element; or the child's type may not stand
 * under the target's; or the child is the target or one of its ancestors. */
bool isHierarchyRequestError(KJS::JSObject *target, KJS::JSObject *child);

/* The child's element belongs to another document than the target's. */
bool isWrongDocumentError(KJS::JSObject *target, KJS::JSObject *child);

/* The other is not a direct child of the target's element (of the root
 * element, for a document). */
bool isNotFoundError(KJS::JSObject *target, KJS::JSObject *other);

} // namespace UDom

#endif
