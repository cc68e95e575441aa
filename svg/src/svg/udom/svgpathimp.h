/* Path objects: an open path that grows as scripts append segments. The five
 * command constants are the character codes of the path letters M, L, C, Q
 * and Z. */
#ifndef SVG_UDOM_SVGPATHIMP_H
#define SVG_UDOM_SVGPATHIMP_H

#include "svg/udom/bindingobject.h"
#include "svg/udom/svgtypes.h"

class SVGPathImp : public UDom::BindingObject {
public:
    enum Commands { MOVE_TO = 77, LINE_TO = 76, CURVE_TO = 67, QUAD_TO = 81, CLOSE = 90 };

    /* Takes over path (new'd); null is allowed and raises 15 on use. */
    explicit SVGPathImp(SVGPath *path) : mPath(path) {}
    ~SVGPathImp() override;

    /* A new empty path as the factories make it. */
    static SVGPath *newPath();

    const KJS::ClassInfo *classInfo() const override;

    SVGPath *path() const { return mPath; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    SVGPath *mPath;
};

#endif
