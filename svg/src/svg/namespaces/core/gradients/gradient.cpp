/* Linear and radial gradients: geometry from the element, mapping to device
 * space, and the degenerate forms painted solid. */
#include "svg/namespaces/core/gradients/gradient.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/stylevalues.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::fixMul;
using Graphics2D::MMFixed;
using Graphics2D::MMFixedRegion;
using Graphics2D::MMMatrix2D;
using Graphics2D::MMPoint2D;
using Graphics2D::MMRenderStyle;

namespace {

using Graphics2D::MM_FIX_ONE;

/* A coordinate of the gradient: its percentage of the viewport's extent
 * (plus the viewport's origin for positions), its number, or fallback when
 * it is absent or not a number. */
MMFixed coordinate(const XML::XMLElement *g, uint32_t opcode, MMFixed fallback, MMFixed origin, MMFixed extent)
{
    const XML::XMLAttribute *pair = g->getAttributePair(opcode);
    if (!pair || pair->kind != XML::VK_NUMBER)
        return fallback;
    const XML::XMLAttrData value = *g->valueOfPair(pair);
    if (isPercentage(value))
        return Graphics2D::fixAdd(origin, percentOf(value, extent));
    return styleNumber(value);
}

/* gradientUnits, or its default (objectBoundingBox) for an element without
 * an attribute block. */
bool usesBoundingBox(const XML::XMLElement *g)
{
    XML::XMLAttribute pair = {ATTR_gradientUnits, XML::VK_UNDEFINED};
    XML::XMLAttrData value = 0;
    if (const XML::XMLAttribute *own = g->getAttributePair(ATTR_gradientUnits)) {
        pair = *own;
        value = *g->valueOfPair(own);
    } else {
        XML::XMLElement::setDefaultValue(&pair, &value);
    }
    return pair.kind == XML::VK_KEYWORD && XML::valueWord(value) == KW_objectBoundingBox;
}

const MMMatrix2D *gradientTransformOf(const XML::XMLElement *g)
{
    const XML::XMLAttribute *pair = g->getAttributePair(ATTR_gradientTransform);
    if (!pair || pair->kind != XML::VK_MATRIX)
        return nullptr;
    return XML::valuePointer<const MMMatrix2D>(*g->valueOfPair(pair));
}

/* The viewport percentages refer to: the unit square for objectBoundingBox. */
SVGViewport percentageViewport(const StyleContext *context, bool boundingBox)
{
    if (boundingBox)
        return SVGViewport{0, 0, MM_FIX_ONE, MM_FIX_ONE};
    return context->engine->workingViewport;
}

/* Starts the geometry of g: its units and transform. Answers the viewport
 * its percentages refer to. */
SVGViewport beginGeometry(const StyleContext *context, const XML::XMLElement *g, GradientGeometry *geometry)
{
    *geometry = GradientGeometry{};
    geometry->objectBoundingBox = usesBoundingBox(g);
    geometry->transform = gradientTransformOf(g);
    return percentageViewport(context, geometry->objectBoundingBox);
}

bool isSingular(const MMMatrix2D &m)
{
    return (int64_t)m.a * m.d - (int64_t)m.b * m.c == 0;
}

/* Builds the stops and decides between the gradient kind and a solid paint:
 * a paint without two stops is whatever buildStopList made it. */
int finishGradient(StyleContext *context, XML::XMLElement *g, MMRenderStyle *paint, MMFixed length, bool degenerate,
                   int32_t kind)
{
    const int status = buildStopList(context, g, paint, length);
    if (status != GRADIENT_OK)
        return status;
    if (degenerate) {
        paintLastStop(context->gc, paint);
        return GRADIENT_SOLID;
    }
    paint->kind = kind;
    return GRADIENT_OK;
}

} // namespace

AnimatedForTheDuration::AnimatedForTheDuration(XML::XMLElement *e)
    : mElement(e && (e->flags & XML::XMLElement::F_ANIMATED) ? e : nullptr)
{
    if (mElement)
        Element::executeAnimations(mElement, 1);
}

AnimatedForTheDuration::~AnimatedForTheDuration()
{
    if (mElement)
        Element::executeAnimations(mElement, 0);
}

int getGradientMatrix(StyleContext *context, MMMatrix2D *out, const MMFixedRegion *box,
                      const MMMatrix2D *gradientTransform, bool objectBoundingBox)
{
    const Graphics2D::MMStyle &style = context->gc->style;
    if (!objectBoundingBox) {
        *out = style.ctm;
    } else {
        /* The element's own box is measured by the caller; without one there
         * is nothing to map into. */
        if (!box || box->x1 == box->x2 || box->y1 == box->y2)
            return GRADIENT_SOLID;
        *out = MMMatrix2D{Graphics2D::fixSub(box->x2, box->x1), 0, 0, Graphics2D::fixSub(box->y2, box->y1), box->x1,
                          box->y1};
        *out *= style.viewMatrix;
        *out *= style.viewportMatrix;
    }
    if (gradientTransform)
        out->mul(*gradientTransform, *out);
    return GRADIENT_OK;
}

int LinearGradient::apply(StyleContext *context, XML::XMLElement *g, MMRenderStyle *paint, GradientGeometry *geometry)
{
    const SVGViewport view = beginGeometry(context, g, geometry);
    const MMFixed x1 = coordinate(g, ATTR_x1, 0, view.x, view.width);
    const MMFixed y1 = coordinate(g, ATTR_y1, 0, view.y, view.height);
    const MMFixed x2 = coordinate(g, ATTR_x2, view.width, view.x, view.width);
    const MMFixed y2 = coordinate(g, ATTR_y2, 0, view.y, view.height);
    geometry->startX = x1;
    geometry->startY = y1;
    geometry->directionX = Graphics2D::fixSub(x2, x1);
    geometry->directionY = Graphics2D::fixSub(y2, y1);

    MMFixed length = MM_FIX_ONE;
    bool degenerate = geometry->directionX == 0 && geometry->directionY == 0;
    if (!geometry->objectBoundingBox && !degenerate)
        degenerate = transform(context, paint, geometry, &length, nullptr) != GRADIENT_OK;
    return finishGradient(context, g, paint, length, degenerate, Graphics2D::MM_PAINT_LINEAR_GRADIENT);
}

int LinearGradient::transform(StyleContext *context, MMRenderStyle *paint, const GradientGeometry *geometry,
                              MMFixed *length, const MMFixedRegion *box)
{
    MMMatrix2D m;
    if (getGradientMatrix(context, &m, box, geometry->transform, geometry->objectBoundingBox) != GRADIENT_OK)
        return GRADIENT_SOLID;
    /* A singular mapping squeezes the gradient to a line: nothing to divide
     * by, the caller paints the last stop. */
    if (isSingular(m))
        return GRADIENT_SOLID;
    MMMatrix2D inverse = m;
    inverse.invert();
    /* The parameter grows along the inverse transpose of the direction, so
     * that it stays 0 on the start line and L on the end line. */
    MMPoint2D unit = {
        Graphics2D::fixAdd(fixMul(inverse.a, geometry->directionX), fixMul(inverse.b, geometry->directionY)),
        Graphics2D::fixAdd(fixMul(inverse.c, geometry->directionX), fixMul(inverse.d, geometry->directionY))};
    if (!geometry->objectBoundingBox)
        Graphics2D::v2dNormalize(&unit);
    MMPoint2D ends[2] = {{geometry->startX, geometry->startY},
                         {Graphics2D::fixAdd(geometry->startX, geometry->directionX),
                          Graphics2D::fixAdd(geometry->startY, geometry->directionY)}};
    m.transform(ends, ends, 2);
    paint->linear.x0 = ends[0].x;
    paint->linear.y0 = ends[0].y;
    paint->linear.dtdx = unit.x;
    paint->linear.dtdy = unit.y;
    *length = Graphics2D::fixAdd(fixMul(unit.x, Graphics2D::fixSub(ends[1].x, ends[0].x)),
                                 fixMul(unit.y, Graphics2D::fixSub(ends[1].y, ends[0].y)));
    return *length == 0 ? GRADIENT_SOLID : GRADIENT_OK;
}

int RadialGradient::apply(StyleContext *context, XML::XMLElement *g, MMRenderStyle *paint, GradientGeometry *geometry)
{
    const SVGViewport view = beginGeometry(context, g, geometry);
    /* The defaults are 50%, resolved as every percentage of the gradient
     * is (origin plus share of the extent), so that a written "50%" and an
     * absent cx agree; in a viewport at the origin, as the root's is, this
     * is half the working viewport's width and height. */
    geometry->centreX = coordinate(g, ATTR_cx, view.x + view.width / 2, view.x, view.width);
    geometry->centreY = coordinate(g, ATTR_cy, view.y + view.height / 2, view.y, view.height);
    geometry->radius = coordinate(g, ATTR_r, view.width / 2, 0, view.width);
    paint->radial.m0 = paint->radial.m3 = MM_FIX_ONE;
    paint->radial.m1 = paint->radial.m2 = 0;
    paint->radial.cx = geometry->centreX;
    paint->radial.cy = geometry->centreY;

    MMFixed length = MM_FIX_ONE;
    bool degenerate = geometry->radius <= 0;
    if (!geometry->objectBoundingBox && !degenerate)
        degenerate = transform(context, paint, geometry, &length, nullptr) != GRADIENT_OK;
    return finishGradient(context, g, paint, length, degenerate, Graphics2D::MM_PAINT_RADIAL_GRADIENT);
}

int RadialGradient::transform(StyleContext *context, MMRenderStyle *paint, const GradientGeometry *geometry,
                              MMFixed *length, const MMFixedRegion *box)
{
    MMMatrix2D m;
    if (getGradientMatrix(context, &m, box, geometry->transform, geometry->objectBoundingBox) != GRADIENT_OK)
        return GRADIENT_SOLID;
    MMMatrix2D toGradient = m;
    if (!geometry->objectBoundingBox) {
        toGradient.a = fixMul(toGradient.a, geometry->radius);
        toGradient.b = fixMul(toGradient.b, geometry->radius);
        toGradient.c = fixMul(toGradient.c, geometry->radius);
        toGradient.d = fixMul(toGradient.d, geometry->radius);
    }
    if (isSingular(toGradient))
        return GRADIENT_SOLID;
    toGradient.invert();
    toGradient.normalize();
    MMPoint2D points[2] = {{geometry->centreX, geometry->centreY},
                           {Graphics2D::fixAdd(geometry->centreX, geometry->radius), geometry->centreY}};
    m.transform(points, points, 2);
    paint->radial.m0 = toGradient.a;
    paint->radial.m1 = toGradient.b;
    paint->radial.m2 = toGradient.c;
    paint->radial.m3 = toGradient.d;
    paint->radial.cx = points[0].x;
    paint->radial.cy = points[0].y;
    *length = Graphics2D::fixAdd(fixMul(toGradient.a, Graphics2D::fixSub(points[1].x, points[0].x)),
                                 fixMul(toGradient.c, Graphics2D::fixSub(points[1].y, points[0].y)));
    return *length == 0 ? GRADIENT_SOLID : GRADIENT_OK;
}

} // namespace MMS
} // namespace TIRN
