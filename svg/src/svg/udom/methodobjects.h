/* The method objects of the micro-DOM.
 *
 * Every script method is one object of a class of its own, made once for
 * the whole process: a property read of a method name answers the identical
 * object in every document. The collector keeps every cell on its heap, so
 * they are made together under the interpreter lock before the first
 * interpreter uses them, and protected from collection once. They hold no
 * state: a call finds everything in its receiver and arguments. */
#ifndef SVG_UDOM_METHODOBJECTS_H
#define SVG_UDOM_METHODOBJECTS_H

#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

namespace UDom {

class MethodObject : public KJS::JSObject {
public:
    KJS_COLLECTED_CELL
    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
};

} // namespace UDom

/* The methods in their fixed order: class, script name, and where the body
 * lives (HERE: answers undefined until its owner's object is built; OWN: in
 * the owner's file). */
#define UDOM_METHOD_TABLE(X)                                                                                 \
    X(ElementMethod_appendChild, "appendChild", OWN)                                                          \
    X(ElementMethod_insertBefore, "insertBefore", OWN)                                                        \
    X(ElementMethod_removeChild, "removeChild", OWN)                                                          \
    X(ElementMethod_cloneNode, "cloneNode", OWN)                                                              \
    X(ElementMethod_getAttributeNS, "getAttributeNS", OWN)                                                    \
    X(ElementMethod_setAttributeNS, "setAttributeNS", OWN)                                                    \
    X(ElementMethod_addEventListenerNS, "addEventListenerNS", OWN)                                            \
    X(ElementMethod_removeEventListenerNS, "removeEventListenerNS", OWN)                                      \
    X(ElementMethod_getTrait, "getTrait", OWN)                                                                \
    X(ElementMethod_getTraitNS, "getTraitNS", OWN)                                                            \
    X(ElementMethod_getFloatTrait, "getFloatTrait", OWN)                                                      \
    X(ElementMethod_getMatrixTrait, "getMatrixTrait", OWN)                                                    \
    X(ElementMethod_getRectTrait, "getRectTrait", OWN)                                                        \
    X(ElementMethod_getPathTrait, "getPathTrait", OWN)                                                        \
    X(ElementMethod_getRGBColorTrait, "getRGBColorTrait", OWN)                                                \
    X(ElementMethod_getPresentationTrait, "getPresentationTrait", OWN)                                        \
    X(ElementMethod_getPresentationTraitNS, "getPresentationTraitNS", OWN)                                    \
    X(ElementMethod_getFloatPresentationTrait, "getFloatPresentationTrait", OWN)                              \
    X(ElementMethod_getMatrixPresentationTrait, "getMatrixPresentationTrait", OWN)                            \
    X(ElementMethod_getRectPresentationTrait, "getRectPresentationTrait", OWN)                                \
    X(ElementMethod_getPathPresentationTrait, "getPathPresentationTrait", OWN)                                \
    X(ElementMethod_getRGBColorPresentationTrait, "getRGBColorPresentationTrait", OWN)                        \
    X(ElementMethod_setTrait, "setTrait", OWN)                                                                \
    X(ElementMethod_setTraitNS, "setTraitNS", OWN)                                                            \
    X(ElementMethod_setFloatTrait, "setFloatTrait", OWN)                                                      \
    X(ElementMethod_setMatrixTrait, "setMatrixTrait", OWN)                                                    \
    X(ElementMethod_setRectTrait, "setRectTrait", OWN)                                                        \
    X(ElementMethod_setPathTrait, "setPathTrait", OWN)                                                        \
    X(ElementMethod_setRGBColorTrait, "setRGBColorTrait", OWN)                                                \
    X(ElementMethod_beginElement, "beginElement", OWN)                                                        \
    X(ElementMethod_beginElementAt, "beginElementAt", OWN)                                                    \
    X(ElementMethod_endElement, "endElement", OWN)                                                            \
    X(ElementMethod_endElementAt, "endElementAt", OWN)                                                        \
    X(ElementMethod_getBBox, "getBBox", OWN)                                                                  \
    X(ElementMethod_getScreenBBox, "getScreenBBox", OWN)                                                      \
    X(ElementMethod_getScreenCTM, "getScreenCTM", OWN)                                                        \
    X(ElementMethod_toString, "toString", OWN)                                                                \
    X(DocumentImp_getElementById, "getElementById", OWN)                                                      \
    X(DocumentImp_createElementNS, "createElementNS", OWN)                                                    \
    X(TimerImp_start, "start", OWN)                                                                            \
    X(TimerImp_stop, "stop", OWN)                                                                              \
    X(TimerImp_timer_addEventListenerNS, "addEventListenerNS", OWN)                                            \
    X(TimerImp_timer_removeEventListenerNS, "removeEventListenerNS", OWN)                                      \
    X(SVGGlobalImp_createTimer, "createTimer", OWN)                                                            \
    X(SVGGlobalImp_createConnection, "createConnection", OWN)                                                  \
    X(SVGGlobalImp_binaryToString, "binaryToString", OWN)                                                      \
    X(SVGGlobalImp_stringToBinary, "stringToBinary", OWN)                                                      \
    X(SVGMatrixImp_getComponent, "getComponent", OWN)                                                          \
    X(SVGMatrixImp_mMultiply, "mMultiply", OWN)                                                                \
    X(SVGMatrixImp_inverse, "inverse", OWN)                                                                    \
    X(SVGMatrixImp_mTranslate, "mTranslate", OWN)                                                              \
    X(SVGMatrixImp_mScale, "mScale", OWN)                                                                      \
    X(SVGMatrixImp_mRotate, "mRotate", OWN)                                                                    \
    X(SVGPathImp_getSegment, "getSegment", OWN)                                                                \
    X(SVGPathImp_getSegmentParam, "getSegmentParam", OWN)                                                      \
    X(SVGPathImp_moveTo, "moveTo", OWN)                                                                        \
    X(SVGPathImp_lineTo, "lineTo", OWN)                                                                        \
    X(SVGPathImp_quadTo, "quadTo", OWN)                                                                        \
    X(SVGPathImp_curveTo, "curveTo", OWN)                                                                      \
    X(SVGPathImp_close, "close", OWN)                                                                          \
    X(ConnectionImp_connect, "connect", OWN)                                                                   \
    X(ConnectionImp_send, "send", OWN)                                                                         \
    X(ConnectionImp_connection_close, "close", OWN)                                                            \
    X(SVGSVGElementImp_createSVGMatrixComponents, "createSVGMatrixComponents", OWN)                           \
    X(SVGSVGElementImp_createSVGRect, "createSVGRect", OWN)                                                   \
    X(SVGSVGElementImp_createSVGPath, "createSVGPath", OWN)                                                   \
    X(SVGSVGElementImp_createSVGRGBColor, "createSVGRGBColor", OWN)                                           \
    X(SVGSVGElementImp_getCurrentTime, "getCurrentTime", OWN)                                                 \
    X(SVGSVGElementImp_setCurrentTime, "setCurrentTime", OWN)                                                 \
    X(SVGSVGElementImp_setFocus, "setFocus", OWN)                                                             \
    X(SVGSVGElementImp_getCurrentFocusedObject, "getCurrentFocusedObject", OWN)                               \
    X(SVGSVGElementImp_moveFocus, "moveFocus", OWN)

#define UDOM_DECLARE_METHOD_CLASS(cls, name, where)                                                          \
    class cls : public UDom::MethodObject {                                                                    \
    public:                                                                                                    \
        KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,                         \
                                     const KJS::List &args) override;                                          \
    };
UDOM_METHOD_TABLE(UDOM_DECLARE_METHOD_CLASS)
#undef UDOM_DECLARE_METHOD_CLASS

namespace UDom {

enum MethodId {
#define UDOM_METHOD_ID(cls, name, where) cls##_id,
    UDOM_METHOD_TABLE(UDOM_METHOD_ID)
#undef UDOM_METHOD_ID
        MethodCount
};

/* Makes and protects every method object once; the caller holds the
 * interpreter lock. Later calls do nothing. */
void initMethodObjects();

/* The one object of a method (made on first need). */
KJS::JSObject *methodObject(MethodId id);

/* The class name and the script name of a method, as the table lists them. */
const char *methodClassName(MethodId id);
const char *methodScriptName(MethodId id);

/* The method object among first .. last (table order) whose script name is
 * name, or null: how an object's read answers its method names. */
KJS::JSObject *findMethod(const KJS::Identifier &name, MethodId first, MethodId last);

} // namespace UDom

#endif
