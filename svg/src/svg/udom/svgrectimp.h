/* Rectangle and point objects: script values that own one native value.
 *
 * Reads of the components answer numbers; a write of a number to a component
 * replaces it, a number written to any other name is ignored, and a value
 * that is not a number raises 9 whatever the name. An object without its
 * value raises 15 on every read and write. Nothing makes a point object yet:
 * it exists for the classes that check their arguments. */
#ifndef SVG_UDOM_SVGRECTIMP_H
#define SVG_UDOM_SVGRECTIMP_H

#include "svg/udom/bindingobject.h"
#include "svg/udom/svgtypes.h"

#include "graphics2d/math/mmpoint.h"

namespace UDom {

/* The shared rules of objects made of named 16.16 components. */
class ComponentValueImp : public BindingObject {
public:
    using KJS::JSObject::put;
    void put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int attr = KJS::None) override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
    virtual bool hasValue() const = 0;
    /* The component of that name, or null. */
    virtual TIRN::Graphics2D::MMFixed *component(const KJS::Identifier &name) const = 0;
};

} // namespace UDom

class SVGRectImp : public UDom::ComponentValueImp {
public:
    /* Takes over rect (new'd); null is allowed and raises 15 on use. */
    explicit SVGRectImp(SVGRect *rect) : mRect(rect) {}
    ~SVGRectImp() override;

    const KJS::ClassInfo *classInfo() const override;

    SVGRect *rect() const { return mRect; }

protected:
    bool hasValue() const override { return mRect != nullptr; }
    TIRN::Graphics2D::MMFixed *component(const KJS::Identifier &name) const override;

private:
    SVGRect *mRect;
};

class SVGPointImp : public UDom::ComponentValueImp {
public:
    /* Takes over point (new'd). */
    explicit SVGPointImp(TIRN::Graphics2D::MMPoint2D *point) : mPoint(point) {}
    ~SVGPointImp() override;

    const KJS::ClassInfo *classInfo() const override;

    TIRN::Graphics2D::MMPoint2D *point() const { return mPoint; }

protected:
    bool hasValue() const override { return mPoint != nullptr; }
    TIRN::Graphics2D::MMFixed *component(const KJS::Identifier &name) const override;

private:
    TIRN::Graphics2D::MMPoint2D *mPoint;
};

#endif
