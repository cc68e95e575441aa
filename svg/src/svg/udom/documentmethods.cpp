/* The methods of the document object (element lookup and creation) and of the
 * root object (value factories, the clock and the focus). A document method
 * needs a "Document" this with a document, a root method an "SVGSVGElement"
 * this with one; anything else raises 15. Root methods never raise for their
 * arguments, except setFocus and moveFocus. */
#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/looseelements.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgmatriximp.h"
#include "svg/udom/svgpathimp.h"
#include "svg/udom/svgrectimp.h"
#include "svg/udom/svgrgbcolorimp.h"

#include <kjs/list.h>

using namespace UDom;

namespace {

SVGDocument *documentOf(KJS::JSObject *thisObject, const char *className)
{
    if (!hasClass(thisObject, className))
        return nullptr;
    return static_cast<DocumentImp *>(thisObject)->document();
}

SVGDocument *rootDocument(KJS::JSObject *thisObject)
{
    return documentOf(thisObject, SVGSVGElementClassName);
}

bool allNumbers(const KJS::List &args)
{
    for (int i = 0; i < args.size(); ++i)
        if (!KJS::JSValue::isNumber(args[i]))
            return false;
    return true;
}

} // namespace

KJS::JSValue *DocumentImp_getElementById::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &args)
{
    SVGDocument *document = documentOf(thisObject, DocumentClassName);
    if (!document || args.size() != 1 || !KJS::JSValue::isString(args[0]))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *id = valueToAscii(exec, args[0]);
    SVGElement *element = document->getElementById(id);
    delete[] id;
    return ElementImp::wrap(element);
}

KJS::JSValue *DocumentImp_createElementNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                          const KJS::List &args)
{
    SVGDocument *document = documentOf(thisObject, DocumentClassName);
    if (!document || args.size() != 2)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    char *namespaceURI = KJS::JSValue::isUndefinedOrNull(args[0]) ? nullptr : valueToAscii(exec, args[0]);
    char *name = KJS::JSValue::isUndefinedOrNull(args[1]) ? nullptr : valueToAscii(exec, args[1]);
    unsigned int status = 0;
    SVGElement *element = name ? document->createElementNS(namespaceURI, name, status) : nullptr;
    delete[] namespaceURI;
    delete[] name;
    if (status) {
        SVGNode::deleteRef(element);
        return reportErrorAndReturn(status, exec);
    }
    keepLooseElement(element);
    return ElementImp::wrap(element);
}

KJS::JSValue *SVGSVGElementImp_createSVGMatrixComponents::callAsFunction(KJS::ExecState *exec,
                                                                        KJS::JSObject *thisObject,
                                                                        const KJS::List &args)
{
    if (!rootDocument(thisObject))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    int32_t words[6] = {0, 0, 0, 0, 0, 0};
    /* Six arguments read in order up to the first that is no number. */
    if (args.size() == 6)
        for (int i = 0; i < 6 && KJS::JSValue::isNumber(args[i]); ++i)
            words[i] = valueToFixed(exec, args[i]);
    SVGMatrix *matrix = new SVGMatrix();
    matrix->a = words[0];
    matrix->b = words[1];
    matrix->c = words[2];
    matrix->d = words[3];
    matrix->e = words[4];
    matrix->f = words[5];
    return new SVGMatrixImp(matrix);
}

KJS::JSValue *SVGSVGElementImp_createSVGRect::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                             const KJS::List &)
{
    if (!rootDocument(thisObject))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    return new SVGRectImp(new SVGRect());
}

KJS::JSValue *SVGSVGElementImp_createSVGPath::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                             const KJS::List &)
{
    if (!rootDocument(thisObject))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    return new SVGPathImp(SVGPathImp::newPath());
}

KJS::JSValue *SVGSVGElementImp_createSVGRGBColor::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                                 const KJS::List &args)
{
    if (!rootDocument(thisObject))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGRGBColor *color = new SVGRGBColor();
    color->red = color->green = color->blue = 0;
    if (args.size() == 3 && allNumbers(args)) {
        color->red = KJS::JSValue::toUInt32(args[0], exec);
        color->green = KJS::JSValue::toUInt32(args[1], exec);
        color->blue = KJS::JSValue::toUInt32(args[2], exec);
    }
    return new SVGRGBColorImp(color);
}

KJS::JSValue *SVGSVGElementImp_getCurrentTime::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                              const KJS::List &)
{
    SVGDocument *document = rootDocument(thisObject);
    if (!document)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    return numberValue((double)document->currentTime());
}

KJS::JSValue *SVGSVGElementImp_setCurrentTime::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                              const KJS::List &args)
{
    SVGDocument *document = rootDocument(thisObject);
    if (!document)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (args.size() == 1 && KJS::JSValue::isNumber(args[0]))
        document->setCurrentTime(KJS::JSValue::toUInt32(args[0], exec));
    return KJS::jsUndefined();
}

KJS::JSValue *SVGSVGElementImp_setFocus::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                        const KJS::List &args)
{
    SVGDocument *document = rootDocument(thisObject);
    if (!document)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (args.size() != 1 || KJS::JSValue::isNull(args[0]))
        return KJS::jsUndefined();
    KJS::JSValue *target = args[0];
    const bool elementObject = hasClass(target, ElementClassName) || hasClass(target, DocumentClassName) ||
                               hasClass(target, SVGSVGElementClassName);
    SVGElement *element = elementObject ? static_cast<ElementImp *>(KJS::JSValue::getObject(target))->element()
                                        : nullptr;
    if (!element)
        return reportErrorAndReturn(INVALID_STATE_ERR, exec);
    unsigned int status = 0;
    document->setFocus(element, status);
    if (status)
        return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
    return KJS::jsUndefined();
}

KJS::JSValue *SVGSVGElementImp_getCurrentFocusedObject::callAsFunction(KJS::ExecState *exec,
                                                                      KJS::JSObject *thisObject, const KJS::List &)
{
    SVGDocument *document = rootDocument(thisObject);
    if (!document)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    return ElementImp::wrap(document->getCurrentFocusedObject());
}

KJS::JSValue *SVGSVGElementImp_moveFocus::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &args)
{
    SVGDocument *document = rootDocument(thisObject);
    if (!document)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (args.size() != 1 || !KJS::JSValue::isNumber(args[0]))
        return KJS::jsUndefined();
    const uint32_t action = (uint32_t)KJS::JSValue::toInt32(args[0], exec);
    if (action > SVGDocument::NAV_UP_LEFT)
        return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
    unsigned int status = 0;
    document->moveFocus((int)action, status, true);
    if (status)
        return reportErrorAndReturn(INVALID_STATE_ERR, exec);
    return KJS::jsUndefined();
}
