#include "svg/udom/svgmatriximp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"

using TIRN::Graphics2D::MMFixed;
using namespace UDom;

SVGMatrixImp::~SVGMatrixImp()
{
    delete mMatrix;
}

const KJS::ClassInfo *SVGMatrixImp::classInfo() const
{
    return &svgMatrixImpClassInfo;
}

KJS::JSValue *SVGMatrixImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mMatrix)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (KJS::JSObject *method = findMethod(name, SVGMatrixImp_getComponent_id, SVGMatrixImp_mRotate_id))
        return method;
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

namespace {

/* The receiver's matrix when it is a matrix object with its value. */
SVGMatrix *matrixOf(KJS::JSObject *object)
{
    SVGMatrixImp *imp = receiverOf<SVGMatrixImp>(object, svgMatrixImpClassInfo);
    return imp ? imp->matrix() : nullptr;
}

/* Whether the first count arguments are numbers; extra ones are ignored. */
bool numbers(const KJS::List &args, int count)
{
    for (int i = 0; i < count; ++i)
        if (!KJS::JSValue::isNumber(args.at(i)))
            return false;
    return true;
}

} // namespace

KJS::JSValue *SVGMatrixImp_getComponent::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                        const KJS::List &args)
{
    SVGMatrix *matrix = matrixOf(thisObject);
    if (!matrix || !numbers(args, 1))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const uint32_t index = KJS::JSValue::toUInt32(args.at(0), exec);
    const MMFixed components[6] = {matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f};
    if (index > 5)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    return fixedValue(components[index]);
}

KJS::JSValue *SVGMatrixImp_mMultiply::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                     const KJS::List &args)
{
    SVGMatrix *matrix = matrixOf(thisObject);
    KJS::JSValue *argument = args.at(0);
    SVGMatrix *other = KJS::JSValue::isObject(argument) ? matrixOf(KJS::JSValue::getObject(argument)) : nullptr;
    if (!matrix || !other)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    SVGMatrix *product = new SVGMatrix(*matrix);
    product->mul(*matrix, *other);
    return new SVGMatrixImp(product);
}

KJS::JSValue *SVGMatrixImp_inverse::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                   const KJS::List &)
{
    SVGMatrix *matrix = matrixOf(thisObject);
    if (!matrix)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    /* A singular matrix raises nothing: it becomes what the inversion gives. */
    matrix->invert();
    return thisObject;
}

KJS::JSValue *SVGMatrixImp_mTranslate::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                      const KJS::List &args)
{
    SVGMatrix *matrix = matrixOf(thisObject);
    if (!matrix || !numbers(args, 2))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    matrix->translate(valueToFixed(exec, args.at(0)), valueToFixed(exec, args.at(1)));
    return thisObject;
}

KJS::JSValue *SVGMatrixImp_mScale::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                  const KJS::List &args)
{
    SVGMatrix *matrix = matrixOf(thisObject);
    if (!matrix || !numbers(args, 1))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const MMFixed s = valueToFixed(exec, args.at(0));
    matrix->scale(s, s);
    return thisObject;
}

KJS::JSValue *SVGMatrixImp_mRotate::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                   const KJS::List &args)
{
    SVGMatrix *matrix = matrixOf(thisObject);
    if (!matrix || !numbers(args, 1))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    matrix->rotate(valueToFixed(exec, args.at(0)));
    return thisObject;
}
