/* The class records of the micro-DOM's script objects, and the exact-class
 * test every property read and method call makes.
 *
 * A record carries a name and a parent only. The test compares the record's
 * name pointer with the program's own constant, so it accepts exactly one
 * class: an "SVGSVGElement" object fails a test for "Element" although its
 * record names "Element" as parent. */
#ifndef SVG_UDOM_BINDINGCLASSES_H
#define SVG_UDOM_BINDINGCLASSES_H

#include <kjs/object.h>

namespace UDom {

/* The class names, one constant each: the identity the test compares. */
extern const char ElementClassName[];
extern const char DocumentClassName[];
extern const char SVGSVGElementClassName[];
extern const char EventClassName[];
extern const char MouseEventClassName[];
extern const char KeyEventClassName[];
extern const char TimerClassName[];
extern const char SVGGlobalClassName[];
extern const char SVGRectClassName[];
extern const char SVGPointClassName[];
extern const char SVGMatrixClassName[];
extern const char SVGPathClassName[];
extern const char SVGRGBColorClassName[];
extern const char ConnectionEventClassName[];
extern const char AsyncURLStatusClassName[];
extern const char ConnectionClassName[];

extern const KJS::ClassInfo documentImpClassInfo;
extern const KJS::ClassInfo svgSVGElementImpClassInfo;
extern const KJS::ClassInfo eventImpClassInfo;
extern const KJS::ClassInfo mouseEventImpClassInfo;
extern const KJS::ClassInfo keyEventImpClassInfo;
extern const KJS::ClassInfo timerImpClassInfo;
extern const KJS::ClassInfo svgGlobalImpClassInfo;
extern const KJS::ClassInfo svgRectImpClassInfo;
extern const KJS::ClassInfo svgPointImpClassInfo;
extern const KJS::ClassInfo svgMatrixImpClassInfo;
extern const KJS::ClassInfo svgPathImpClassInfo;
extern const KJS::ClassInfo svgRGBColorImpClassInfo;
extern const KJS::ClassInfo connectionEventImpClassInfo;
extern const KJS::ClassInfo asyncURLStatusImpClassInfo;
extern const KJS::ClassInfo connectionImpClassInfo;

/* Whether value is an object whose record names exactly className (by
 * pointer). Null, undefined and non-objects fail. */
bool hasClass(KJS::JSValue *value, const char *className);

} // namespace UDom

/* The exported record of element objects ("Element", no parent). */
extern const KJS::ClassInfo elementImpClassInfo;

#endif
