#include "svg/udom/bindingclasses.h"

namespace UDom {

const char ElementClassName[] = "Element";
const char DocumentClassName[] = "Document";
const char SVGSVGElementClassName[] = "SVGSVGElement";
const char EventClassName[] = "Event";
const char MouseEventClassName[] = "MouseEvent";
const char KeyEventClassName[] = "KeyEvent";
const char TimerClassName[] = "Timer";
const char SVGGlobalClassName[] = "SVGGlobal";
const char SVGRectClassName[] = "SVGRect";
const char SVGPointClassName[] = "SVGPoint";
const char SVGMatrixClassName[] = "SVGMatrix";
const char SVGPathClassName[] = "SVGPath";
const char SVGRGBColorClassName[] = "SVGRGBColor";
const char ConnectionEventClassName[] = "ConnectionEvent";
const char AsyncURLStatusClassName[] = "AsyncURLStatus";
const char ConnectionClassName[] = "Connection";

} // namespace UDom

using namespace UDom;

const KJS::ClassInfo elementImpClassInfo = {ElementClassName, nullptr, nullptr, nullptr};

namespace UDom {

const KJS::ClassInfo documentImpClassInfo = {DocumentClassName, &elementImpClassInfo, nullptr, nullptr};
const KJS::ClassInfo svgSVGElementImpClassInfo = {SVGSVGElementClassName, &elementImpClassInfo, nullptr, nullptr};
const KJS::ClassInfo eventImpClassInfo = {EventClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo mouseEventImpClassInfo = {MouseEventClassName, &eventImpClassInfo, nullptr, nullptr};
const KJS::ClassInfo keyEventImpClassInfo = {KeyEventClassName, &eventImpClassInfo, nullptr, nullptr};
const KJS::ClassInfo timerImpClassInfo = {TimerClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo svgGlobalImpClassInfo = {SVGGlobalClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo svgRectImpClassInfo = {SVGRectClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo svgPointImpClassInfo = {SVGPointClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo svgMatrixImpClassInfo = {SVGMatrixClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo svgPathImpClassInfo = {SVGPathClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo svgRGBColorImpClassInfo = {SVGRGBColorClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo connectionEventImpClassInfo = {ConnectionEventClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo asyncURLStatusImpClassInfo = {AsyncURLStatusClassName, nullptr, nullptr, nullptr};
const KJS::ClassInfo connectionImpClassInfo = {ConnectionClassName, nullptr, nullptr, nullptr};

bool hasClass(KJS::JSValue *value, const char *className)
{
    if (!value || !KJS::JSValue::isObject(value))
        return false;
    const KJS::ClassInfo *info = KJS::JSValue::getObject(value)->classInfo();
    return info && info->className == className;
}

} // namespace UDom
