#include "svg/udom/elementimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgglobalimp.h"

#include <stdio.h>

using namespace UDom;

ElementImp::~ElementImp()
{
    SVGNode::deleteRef(mNode);
}

const KJS::ClassInfo *ElementImp::classInfo() const
{
    return &elementImpClassInfo;
}

SVGElement *ElementImp::element() const
{
    return mNode && mNode->element() ? static_cast<SVGElement *>(mNode) : nullptr;
}

KJS::JSValue *ElementImp::wrap(SVGNode *node)
{
    if (!node)
        return KJS::jsNull();
    return new ElementImp(node);
}

namespace {

/* A script string of a node's 8-bit text, or null when there is none. */
KJS::JSValue *textOrNull(const char *text)
{
    return text ? asciiValue(text) : KJS::jsNull();
}

/* A script string of the element's UTF-16 text, or null. */
KJS::JSValue *unitsOrNull(const uint16_t *units)
{
    if (!units)
        return KJS::jsNull();
    int length = 0;
    while (units[length])
        ++length;
    return KJS::jsString(KJS::UString(reinterpret_cast<const KJS::UChar *>(units), length));
}

} // namespace

KJS::JSValue *ElementImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    SVGElement *self = element();
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* The node operations first: scripts read them most. */
    if (KJS::JSObject *method = findMethod(name, ElementMethod_appendChild_id, ElementMethod_cloneNode_id))
        return method;
    if (name == "namespaceURI")
        return textOrNull(self->namespaceURI());
    if (name == "localName")
        return textOrNull(self->localName());
    if (name == "parentNode")
        return wrap(self->parentNode());
    if (name == "ownerDocument") {
        SVGNode *document = self->ownerDocument();
        if (!document)
            return KJS::jsNull();
        return new DocumentImp(static_cast<SVGDocument *>(document)->documentElement(), document);
    }
    if (name == "textContent")
        return unitsOrNull(self->getTextContent());
    if (name == "firstElementChild")
        return wrap(self->firstElementChild());
    if (name == "lastElementChild")
        return wrap(self->lastElementChild());
    if (name == "nextElementSibling")
        return wrap(self->nextElementSibling());
    if (name == "previousElementSibling")
        return wrap(self->previousElementSibling());
    if (name == "id")
        return textOrNull(self->getId());
    if (KJS::JSObject *method = findMethod(name, ElementMethod_getAttributeNS_id, ElementMethod_toString_id))
        return method;
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

void ElementImp::put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int)
{
    SVGElement *self = element();
    if (!self) {
        reportError(SVG_INVALID_ACCESS_ERR, exec);
        return;
    }
    if (!KJS::JSValue::isString(value) || (name != "textContent" && name != "id")) {
        reportError(SVG_NOT_SUPPORTED_ERR, exec);
        return;
    }
    /* The engine copies both texts: the binding's arrays go after the call. */
    if (name == "textContent") {
        uint16_t *units = v2ws(exec, value);
        self->setTextContent(units);
        delete[] units;
    } else {
        char *id = valueToAscii(exec, value);
        self->setId(id);
        delete[] id;
    }
}

DocumentImp::DocumentImp(SVGNode *root, SVGNode *document) : ElementImp(root), mDocument(document) {}

DocumentImp::~DocumentImp()
{
    SVGNode::deleteRef(mDocument);
}

const KJS::ClassInfo *DocumentImp::classInfo() const
{
    return &documentImpClassInfo;
}

SVGDocument *DocumentImp::document() const
{
    return mDocument && mDocument->element() ? static_cast<SVGDocument *>(mDocument) : nullptr;
}

/* The document's root element's object: a new one per read, with a
 * reference of its own on each node. */
KJS::JSValue *DocumentImp::rootObject() const
{
    SVGDocument *self = document();
    if (!self)
        return KJS::jsNull();
    return new SVGSVGElementImp(self->documentElement(), SVGNode::addRef(self->element()));
}

KJS::JSValue *DocumentImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!document() || !element())
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "documentElement")
        return rootObject();
    if (name == "global")
        return SVGGlobalImp::wrap(this, document()->getGlobal());
    if (KJS::JSObject *method = findMethod(name, DocumentImp_getElementById_id, DocumentImp_createElementNS_id))
        return method;
    return ElementImp::read(exec, name);
}

const KJS::ClassInfo *SVGSVGElementImp::classInfo() const
{
    return &svgSVGElementImpClassInfo;
}

namespace {

/* The focus directions, 1 to 11 in this order. */
const char *const kNavigationNames[] = {"NAV_AUTO",      "NAV_NEXT",       "NAV_PREV",   "NAV_UP",
                                        "NAV_UP_RIGHT",  "NAV_RIGHT",      "NAV_DOWN_RIGHT", "NAV_DOWN",
                                        "NAV_DOWN_LEFT", "NAV_LEFT",       "NAV_UP_LEFT"};

} // namespace

KJS::JSValue *SVGSVGElementImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    printf("SVGSVGElementImp::get()\n");
    if (!element())
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    for (int i = 0; i < (int)(sizeof kNavigationNames / sizeof *kNavigationNames); ++i)
        if (name == kNavigationNames[i])
            return numberValue(SVGDocument::NAV_AUTO + i);
    if (KJS::JSObject *method =
            findMethod(name, SVGSVGElementImp_createSVGMatrixComponents_id, SVGSVGElementImp_moveFocus_id))
        return method;
    return ElementImp::read(exec, name);
}

void SVGSVGElementImp::put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int)
{
    if (!document()) {
        reportError(SVG_INVALID_ACCESS_ERR, exec);
        return;
    }
    /* The view's scale and rotation belong to the host: a number is taken
     * without effect. Element properties are not written through the root. */
    if ((name == "currentScale" || name == "currentRotate") && KJS::JSValue::isNumber(value))
        return;
    reportError(SVG_NOT_SUPPORTED_ERR, exec);
}
