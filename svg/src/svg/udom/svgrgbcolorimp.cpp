#include "svg/udom/svgrgbcolorimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/scriptvalues.h"

using namespace UDom;

SVGRGBColorImp::~SVGRGBColorImp()
{
    delete mColor;
}

const KJS::ClassInfo *SVGRGBColorImp::classInfo() const
{
    return &svgRGBColorImpClassInfo;
}

KJS::JSValue *SVGRGBColorImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mColor)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "red")
        return numberValue((int32_t)mColor->red);
    if (name == "green")
        return numberValue((int32_t)mColor->green);
    if (name == "blue")
        return numberValue((int32_t)mColor->blue);
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}
