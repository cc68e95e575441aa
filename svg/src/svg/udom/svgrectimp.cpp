#include "svg/udom/svgrectimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/scriptvalues.h"

using TIRN::Graphics2D::MMFixed;
using namespace UDom;

namespace UDom {

/* 15 without a value, the component's number, else 9. */
KJS::JSValue *ComponentValueImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!hasValue())
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const MMFixed *value = component(name);
    if (!value)
        return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
    return fixedValue(*value);
}

/* 15 without a value, 9 for anything but a number, a component replaced,
 * another name ignored. */
void ComponentValueImp::put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int)
{
    if (!hasValue()) {
        reportError(SVG_INVALID_ACCESS_ERR, exec);
        return;
    }
    if (!KJS::JSValue::isNumber(value)) {
        reportError(SVG_NOT_SUPPORTED_ERR, exec);
        return;
    }
    if (MMFixed *target = component(name))
        *target = valueToFixed(exec, value);
}

} // namespace UDom

SVGRectImp::~SVGRectImp()
{
    delete mRect;
}

const KJS::ClassInfo *SVGRectImp::classInfo() const
{
    return &svgRectImpClassInfo;
}

MMFixed *SVGRectImp::component(const KJS::Identifier &name) const
{
    if (!mRect)
        return nullptr;
    if (name == "x")
        return &mRect->x;
    if (name == "y")
        return &mRect->y;
    if (name == "width")
        return &mRect->width;
    if (name == "height")
        return &mRect->height;
    return nullptr;
}

SVGPointImp::~SVGPointImp()
{
    delete mPoint;
}

const KJS::ClassInfo *SVGPointImp::classInfo() const
{
    return &svgPointImpClassInfo;
}

MMFixed *SVGPointImp::component(const KJS::Identifier &name) const
{
    if (!mPoint)
        return nullptr;
    if (name == "x")
        return &mPoint->x;
    if (name == "y")
        return &mPoint->y;
    return nullptr;
}

