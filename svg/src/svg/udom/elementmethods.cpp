/* The element methods of element objects: the node operations, the
 * serialisation, attributes by namespace, listeners, boxes and the screen
 * matrix, and the control of animation elements. Each runs its checks in
 * order; the first that fails raises its code and the result is undefined.
 *
 * The engine's tree edits check nothing: the DOM checks come first, and a
 * child that has a parent is unlinked from it before it is linked again, so
 * that an element never stands under two parents. */
#include "svg/udom/bindingclasses.h"
#include "svg/udom/domchecks.h"
#include "svg/udom/domexception.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/jseventlistener.h"
#include "svg/udom/looseelements.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgmatriximp.h"
#include "svg/udom/svgrectimp.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"

#include <kjs/ExecState.h>
#include <kjs/list.h>

#include <stdio.h>
#include <stdlib.h>

using namespace UDom;

namespace {

bool isOneOf(KJS::JSValue *value, const char *a, const char *b, const char *c = nullptr)
{
    return hasClass(value, a) || hasClass(value, b) || (c && hasClass(value, c));
}

/* this as an "Element" or "SVGSVGElement" object with a live element. */
SVGElement *elementLike(KJS::JSObject *thisObject)
{
    if (!isOneOf(thisObject, ElementClassName, SVGSVGElementClassName))
        return nullptr;
    return static_cast<ElementImp *>(thisObject)->element();
}

/* The live element of an object of one of the node operations' target
 * classes (the root element for the document object), or null. */
SVGElement *targetElement(KJS::JSObject *thisObject, bool documentToo)
{
    if (!isOneOf(thisObject, ElementClassName, SVGSVGElementClassName,
                 documentToo ? DocumentClassName : nullptr))
        return nullptr;
    return static_cast<ElementImp *>(thisObject)->element();
}

/* An argument that is an "Element" object with a live element, or null. */
ElementImp *elementArgument(KJS::JSValue *value)
{
    if (!hasClass(value, ElementClassName))
        return nullptr;
    ElementImp *imp = static_cast<ElementImp *>(KJS::JSValue::getObject(value));
    return imp->element() ? imp : nullptr;
}

bool present(const KJS::List &args, int index)
{
    return index < args.size() && !KJS::JSValue::isUndefinedOrNull(args[index]);
}

/* A new element object over node, with a reference of its own: the engine's
 * edits answer the node they were given without one. */
KJS::JSValue *wrapAgain(SVGNode *node)
{
    return node ? ElementImp::wrap(SVGNode::addRef(node->element())) : KJS::jsNull();
}

/* The status of a node operation: reported, then 15. */
KJS::JSValue *failedEdit(unsigned int status, KJS::ExecState *exec)
{
    isError(status, exec);
    return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
}

/* Unlinks child from the parent it has, so that linking it again moves it. */
void unlinkFromParent(SVGNode *child)
{
    TIRN::XML::XMLElement *parent = child->element()->parent;
    if (!parent)
        return;
    SVGNode *parentNode = SVGNode::addRef(parent);
    unsigned int status = 0;
    parentNode->removeChild(child, status);
    SVGNode::deleteRef(parentNode);
}

/* Whether element is its document's root element, which scripts cannot move
 * (the document would keep a root it no longer holds). */
bool isRootElement(const SVGNode *node)
{
    const TIRN::XML::XMLElement *element = node->element();
    return element->parent && element->parent == static_cast<const TIRN::XML::XMLElement *>(element->ownerDocument);
}

/* The seconds of an offset as milliseconds: the 16.16 value's whole part
 * times 1000 plus its fraction times 1000/65536, rounded down. */
int32_t offsetMilliseconds(KJS::ExecState *exec, KJS::JSValue *seconds)
{
    const int32_t fixed = valueToFixed(exec, seconds);
    const int64_t whole = (int64_t)(fixed >> 16) * 1000;
    return (int32_t)(whole + ((((int64_t)fixed & 0xFFFF) * 125) >> 13));
}

KJS::JSValue *animationControl(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args, bool begin,
                               bool withOffset)
{
    SVGElement *self = elementLike(thisObject);
    if (args.size() != (withOffset ? 1 : 0) || !self ||
        (withOffset && (!present(args, 0) || !KJS::JSValue::isNumber(args[0]))))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const int32_t offset = withOffset ? offsetMilliseconds(exec, args[0]) : 0;
    if (begin)
        self->beginElementAt(offset);
    else
        self->endElementAt(offset);
    return KJS::jsUndefined();
}

/* add/removeEventListenerNS: the checks, the texts, and the registration or
 * removal through a script listener over the argument. */
KJS::JSValue *listenerCall(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args, bool add)
{
    if (args.size() != 4)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* Capture is not supported; the call goes on and ends with 15 below. */
    if (KJS::JSValue::isBoolean(args[3]) && KJS::JSValue::toBoolean(args[3], exec))
        reportError(SVG_NOT_SUPPORTED_ERR, exec);
    SVGElement *self = elementLike(thisObject);
    KJS::JSValue *ns = args[0];
    if (!self || !(KJS::JSValue::isString(ns) || KJS::JSValue::isNull(ns)) || !KJS::JSValue::isString(args[1]) ||
        !KJS::JSValue::isObject(args[2]))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *namespaceURI = valueToAscii(exec, ns);
    char *type = valueToAscii(exec, args[1]);
    const bool useCapture = KJS::JSValue::toBoolean(args[3], exec);
    unsigned int status = 0;
    JsEventListener *listener = new JsEventListener(exec->dynamicInterpreter(), args[2]);
    if (add) {
        self->addEventListenerNS(namespaceURI, type, listener, useCapture, status, true);
    } else {
        self->removeEventListenerNS(namespaceURI, type, listener, useCapture, status);
        delete listener;
    }
    delete[] namespaceURI;
    delete[] type;
    if (status)
        return failedEdit(status, exec);
    return KJS::jsUndefined();
}

} // namespace

KJS::JSValue *ElementMethod_cloneNode::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                      const KJS::List &args)
{
    if (args.size() != 1)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* A deep flag that is no boolean is refused, and the copy made all the
     * same, by its truth value. */
    if (!KJS::JSValue::isBoolean(args[0]))
        reportError(SVG_NOT_SUPPORTED_ERR, exec);
    SVGElement *self = targetElement(thisObject, true);
    if (!self)
        return reportErrorAndReturn(INVALID_STATE_ERR, exec);
    unsigned int status = 0;
    SVGNode *copy = self->cloneNode(KJS::JSValue::toBoolean(args[0], exec), status);
    if (status) {
        SVGNode::deleteRef(copy);
        return failedEdit(status, exec);
    }
    keepLooseElement(copy);
    return ElementImp::wrap(copy);
}

KJS::JSValue *ElementMethod_appendChild::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                        const KJS::List &args)
{
    if (args.size() != 1)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGElement *self = targetElement(thisObject, true);
    ElementImp *child = elementArgument(args[0]);
    if (!self || !child)
        return reportErrorAndReturn(INVALID_STATE_ERR, exec);
    KJS::JSObject *childObject = KJS::JSValue::getObject(args[0]);
    /* Mend: the root element stays where it is (an element object can stand
     * for it through parentNode). */
    if (isHierarchyRequestError(thisObject, childObject) || isRootElement(child->element()))
        return reportErrorAndReturn(HIERARCHY_REQUEST_ERR, exec);
    if (isWrongDocumentError(thisObject, childObject))
        return reportErrorAndReturn(WRONG_DOCUMENT_ERR, exec);
    SVGNode *parent = self;
    if (hasClass(thisObject, DocumentClassName))
        parent = static_cast<DocumentImp *>(thisObject)->document();
    unlinkFromParent(child->element());
    unsigned int status = 0;
    SVGNode *linked = parent->appendChild(child->element(), status);
    if (status)
        return failedEdit(status, exec);
    return wrapAgain(linked);
}

KJS::JSValue *ElementMethod_insertBefore::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &args)
{
    if (args.size() != 2)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGElement *self = targetElement(thisObject, true);
    ElementImp *child = elementArgument(args[0]);
    if (!self || !child)
        return reportErrorAndReturn(INVALID_STATE_ERR, exec);
    KJS::JSObject *childObject = KJS::JSValue::getObject(args[0]);
    if (isHierarchyRequestError(thisObject, childObject) || isRootElement(child->element()))
        return reportErrorAndReturn(HIERARCHY_REQUEST_ERR, exec);
    if (isWrongDocumentError(thisObject, childObject))
        return reportErrorAndReturn(WRONG_DOCUMENT_ERR, exec);
    /* A reference that is no element object (null included) is not found;
     * nor is one that is no child of the target, whatever its class. */
    KJS::JSObject *reference = KJS::JSValue::getObject(args[1]);
    if (!isOneOf(args[1], ElementClassName, SVGSVGElementClassName) || isNotFoundError(thisObject, reference) ||
        !self->isAChild(static_cast<ElementImp *>(reference)->element()))
        return reportErrorAndReturn(NOT_FOUND_ERR, exec);
    SVGElement *before = static_cast<ElementImp *>(reference)->element();
    /* Before itself: it stays where it is. */
    if (before == child->element())
        return wrapAgain(before);
    unlinkFromParent(child->element());
    unsigned int status = 0;
    SVGNode *linked = self->insertBefore(child->element(), before, status);
    if (status)
        return failedEdit(status, exec);
    return wrapAgain(linked);
}

KJS::JSValue *ElementMethod_removeChild::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                        const KJS::List &args)
{
    if (args.size() != 1)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGElement *self = targetElement(thisObject, false);
    ElementImp *child = elementArgument(args[0]);
    if (!self || !child)
        return reportErrorAndReturn(INVALID_STATE_ERR, exec);
    if (isNotFoundError(thisObject, KJS::JSValue::getObject(args[0])))
        return reportErrorAndReturn(NOT_FOUND_ERR, exec);
    unsigned int status = 0;
    SVGNode *removed = self->removeChild(child->element(), status);
    if (status)
        return failedEdit(status, exec);
    keepLooseElement(removed);
    return wrapAgain(removed);
}

KJS::JSValue *ElementMethod_toString::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                     const KJS::List &)
{
    printf("ElementMethod_toString()\n");
    SVGElement *self = elementLike(thisObject);
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* Without memory for the text: an empty string. */
    char *text = self->toString();
    KJS::JSValue *result = asciiValue(text);
    TIRN::Graphics2D::mmFree(text);
    return result;
}

KJS::JSValue *ElementMethod_getAttributeNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                           const KJS::List &args)
{
    SVGElement *self = elementLike(thisObject);
    if (args.size() != 2 || !self || !present(args, 1))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *namespaceURI = valueToAscii(exec, args[0]);
    char *name = valueToAscii(exec, args[1]);
    unsigned int status = 0;
    char *value = self->getTraitNS(namespaceURI, name, status);
    delete[] namespaceURI;
    delete[] name;
    if (status) {
        free(value);
        return reportErrorAndReturn(status, exec);
    }
    KJS::JSValue *result = asciiValue(value);
    free(value);
    return result;
}

KJS::JSValue *ElementMethod_setAttributeNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                           const KJS::List &args)
{
    SVGElement *self = elementLike(thisObject);
    if (args.size() != 3 || !self || !present(args, 0) || !present(args, 1) || !present(args, 2))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *namespaceURI = valueToAscii(exec, args[0]);
    char *name = valueToAscii(exec, args[1]);
    char *value = valueToAscii(exec, args[2]);
    unsigned int status = 0;
    self->setTraitNS(namespaceURI, name, value, status);
    delete[] namespaceURI;
    delete[] name;
    delete[] value;
    if (status)
        return reportErrorAndReturn(status, exec);
    return KJS::jsUndefined();
}

KJS::JSValue *ElementMethod_addEventListenerNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                               const KJS::List &args)
{
    return listenerCall(exec, thisObject, args, true);
}

KJS::JSValue *ElementMethod_removeEventListenerNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                                  const KJS::List &args)
{
    return listenerCall(exec, thisObject, args, false);
}

KJS::JSValue *ElementMethod_getBBox::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                    const KJS::List &)
{
    SVGElement *self = elementLike(thisObject);
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGRect *box = self->getBBox();
    return box ? static_cast<KJS::JSValue *>(new SVGRectImp(box)) : KJS::jsNull();
}

KJS::JSValue *ElementMethod_getScreenBBox::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                          const KJS::List &)
{
    SVGElement *self = elementLike(thisObject);
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGRect *box = self->getScreenBBox();
    return box ? static_cast<KJS::JSValue *>(new SVGRectImp(box)) : KJS::jsNull();
}

KJS::JSValue *ElementMethod_getScreenCTM::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &)
{
    SVGElement *self = elementLike(thisObject);
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGMatrix *matrix = self->getScreenCTM();
    return matrix ? static_cast<KJS::JSValue *>(new SVGMatrixImp(matrix)) : KJS::jsNull();
}

KJS::JSValue *ElementMethod_beginElement::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &args)
{
    return animationControl(exec, thisObject, args, true, false);
}

KJS::JSValue *ElementMethod_beginElementAt::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                           const KJS::List &args)
{
    return animationControl(exec, thisObject, args, true, true);
}

KJS::JSValue *ElementMethod_endElement::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                       const KJS::List &args)
{
    return animationControl(exec, thisObject, args, false, false);
}

KJS::JSValue *ElementMethod_endElementAt::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &args)
{
    return animationControl(exec, thisObject, args, false, true);
}
