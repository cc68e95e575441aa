#include "svg/udom/elementimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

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

KJS::JSValue *ElementImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    SVGElement *self = element();
    if (!self)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (KJS::JSObject *method = findMethod(name, ElementMethod_appendChild_id, ElementMethod_toString_id))
        return method;
    if (name == "parentNode")
        return wrap(self->parentNode());
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

void ElementImp::put(KJS::ExecState *exec, const KJS::Identifier &, KJS::JSValue *, int)
{
    /* No name is writable yet: everything is refused as unknown. */
    reportError(element() ? SVG_NOT_SUPPORTED_ERR : SVG_INVALID_ACCESS_ERR, exec);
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

KJS::JSValue *DocumentImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!element())
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (KJS::JSObject *method = findMethod(name, DocumentImp_getElementById_id, DocumentImp_createElementNS_id))
        return method;
    return ElementImp::read(exec, name);
}

const KJS::ClassInfo *SVGSVGElementImp::classInfo() const
{
    return &svgSVGElementImpClassInfo;
}

KJS::JSValue *SVGSVGElementImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!element())
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (KJS::JSObject *method =
            findMethod(name, SVGSVGElementImp_createSVGMatrixComponents_id, SVGSVGElementImp_moveFocus_id))
        return method;
    return ElementImp::read(exec, name);
}
