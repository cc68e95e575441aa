#include "svg/udom/svgpathimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMPoint2D;
using namespace UDom;

SVGPathImp::~SVGPathImp()
{
    delete mPath;
}

SVGPath *SVGPathImp::newPath()
{
    return new SVGPath(0, 6);
}

const KJS::ClassInfo *SVGPathImp::classInfo() const
{
    return &svgPathImpClassInfo;
}

KJS::JSValue *SVGPathImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mPath)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "MOVE_TO")
        return KJS::jsNumber(MOVE_TO);
    if (name == "LINE_TO")
        return KJS::jsNumber(LINE_TO);
    if (name == "CURVE_TO")
        return KJS::jsNumber(CURVE_TO);
    if (name == "QUAD_TO")
        return KJS::jsNumber(QUAD_TO);
    if (name == "CLOSE")
        return KJS::jsNumber(CLOSE);
    if (name == "numberOfSegments")
        return KJS::jsNumber(mPath->getNumberOfSegments());
    if (KJS::JSObject *method = findMethod(name, SVGPathImp_getSegment_id, SVGPathImp_close_id))
        return method;
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

namespace {

/* The receiver's path when it is a path object with its value and the call
 * has exactly count arguments, all numbers (count < 0: any arguments). */
SVGPath *pathFor(KJS::JSObject *object, const KJS::List &args, int count)
{
    SVGPathImp *imp = receiverOf<SVGPathImp>(object, svgPathImpClassInfo);
    if (!imp || !imp->path())
        return nullptr;
    if (count < 0)
        return imp->path();
    if (args.size() != count)
        return nullptr;
    for (int i = 0; i < count; ++i)
        if (!KJS::JSValue::isNumber(args.at(i)))
            return nullptr;
    return imp->path();
}

/* The arguments as count points of 16.16 words. */
void pointsOf(KJS::ExecState *exec, const KJS::List &args, MMPoint2D *points, int count)
{
    for (int i = 0; i < count; ++i) {
        points[i].x = valueToFixed(exec, args.at(2 * i));
        points[i].y = valueToFixed(exec, args.at(2 * i + 1));
    }
}

/* Appends one segment of order (1 line, 2 quadratic, 3 cubic) from the
 * call's order x 2 numbers. */
KJS::JSValue *appendSegment(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args, int order)
{
    SVGPath *path = pathFor(thisObject, args, 2 * order);
    if (!path)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    MMPoint2D points[3];
    pointsOf(exec, args, points, order);
    path->BezierTo(order, points, 1);
    return KJS::jsUndefined();
}

int commandOf(int order)
{
    switch (order) {
    case 1:
        return SVGPathImp::LINE_TO;
    case 2:
        return SVGPathImp::QUAD_TO;
    case 3:
        return SVGPathImp::CURVE_TO;
    case -1:
    case -2:
        return SVGPathImp::CLOSE;
    default:
        return SVGPathImp::MOVE_TO;
    }
}

} // namespace

KJS::JSValue *SVGPathImp_getSegment::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                    const KJS::List &args)
{
    SVGPath *path = pathFor(thisObject, args, 1);
    if (!path)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const uint32_t index = KJS::JSValue::toUInt32(args.at(0), exec);
    /* Past the end the path answers order 0, which reads as a move. */
    return KJS::jsNumber(commandOf(path->getSegment(index)));
}

KJS::JSValue *SVGPathImp_getSegmentParam::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                         const KJS::List &args)
{
    SVGPath *path = pathFor(thisObject, args, 2);
    if (!path)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    const uint32_t index = KJS::JSValue::toUInt32(args.at(0), exec);
    const uint32_t parameter = KJS::JSValue::toUInt32(args.at(1), exec);
    /* No segment has more than six coordinates. */
    const MMFixed value = parameter > 5 ? 0 : path->getSegmentParam(index, (int)parameter);
    return fixedValue(value);
}

KJS::JSValue *SVGPathImp_moveTo::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                const KJS::List &args)
{
    SVGPath *path = pathFor(thisObject, args, 2);
    if (!path)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    MMPoint2D point;
    pointsOf(exec, args, &point, 1);
    path->MoveTo(point);
    return KJS::jsUndefined();
}

KJS::JSValue *SVGPathImp_lineTo::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                const KJS::List &args)
{
    return appendSegment(exec, thisObject, args, 1);
}

KJS::JSValue *SVGPathImp_quadTo::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                const KJS::List &args)
{
    return appendSegment(exec, thisObject, args, 2);
}

KJS::JSValue *SVGPathImp_curveTo::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                 const KJS::List &args)
{
    return appendSegment(exec, thisObject, args, 3);
}

KJS::JSValue *SVGPathImp_close::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                               const KJS::List &args)
{
    SVGPath *path = pathFor(thisObject, args, -1);
    if (!path)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    path->Close();
    return KJS::jsUndefined();
}
