/* Colour objects: three 32-bit components read as signed numbers (a
 * component holding 4294967295 reads -1). Writes stay on the object as plain
 * properties that reads never show: the three names always read the value. */
#ifndef SVG_UDOM_SVGRGBCOLORIMP_H
#define SVG_UDOM_SVGRGBCOLORIMP_H

#include "svg/udom/bindingobject.h"
#include "svg/udom/svgtypes.h"

class SVGRGBColorImp : public UDom::BindingObject {
public:
    /* Takes over color (new'd). */
    explicit SVGRGBColorImp(SVGRGBColor *color) : mColor(color) {}
    ~SVGRGBColorImp() override;

    const KJS::ClassInfo *classInfo() const override;

    SVGRGBColor *color() const { return mColor; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    SVGRGBColor *mColor;
};

#endif
