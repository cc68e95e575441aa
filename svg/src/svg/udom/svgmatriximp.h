/* Matrix objects: the only owner of one matrix. The methods that change the
 * matrix in place answer the same object; mMultiply answers a new one. */
#ifndef SVG_UDOM_SVGMATRIXIMP_H
#define SVG_UDOM_SVGMATRIXIMP_H

#include "svg/udom/bindingobject.h"
#include "svg/udom/svgtypes.h"

class SVGMatrixImp : public UDom::BindingObject {
public:
    /* Takes over matrix (new'd); null is allowed and raises 15 on use. */
    explicit SVGMatrixImp(SVGMatrix *matrix) : mMatrix(matrix) {}
    ~SVGMatrixImp() override;

    const KJS::ClassInfo *classInfo() const override;

    SVGMatrix *matrix() const { return mMatrix; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    SVGMatrix *mMatrix;
};

#endif
