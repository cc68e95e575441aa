/* Shapes checked against the rasteriser's work blocks before drawing. */
#include "svg/namespaces/core/render/shapefits.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/path/mmflatten.h"
#include "graphics2d/stroke/mmworkfits.h"

#include <stdio.h>

namespace TIRN {
namespace MMS {

namespace {

/* Whether the polyline or polygon of list strokes within the blocks, its
 * outline counted as the stroker builds it. */
bool listStrokeFits(const XML::XMLElement *e, Graphics2D::MMContext2D &c, const XML::XMLNumberList *list)
{
    const uint32_t n = list->count / 2;
    Graphics2D::MMPoint2D *points = static_cast<Graphics2D::MMPoint2D *>(c.stack.Alloc(n * 2));
    if (!points)
        return false;
    for (uint32_t i = 0; i < n; i++)
        points[i] = {numberOf(list->numbers[2 * i]), numberOf(list->numbers[2 * i + 1])};
    const bool fits =
        c.polylineStrokeFits(points, n, e->type == DTDNumbers::ELEM_polygon, c.style.dashArray && c.style.dashCount);
    c.stack.DeAlloc(points);
    return fits;
}

/* Whether the stroke fits: at once when the most its points could need
 * does (a shape of a skin, nearly always), else from the outline the
 * stroker would really build, subpath by subpath. */
bool strokeFits(const XML::XMLElement *e, Graphics2D::MMContext2D &c, const Graphics2D::MMPath *path,
                const XML::XMLNumberList *list, uint64_t points, uint64_t enough)
{
    if (points <= enough && Graphics2D::mmStrokeFits(points, c.style.lineJoin))
        return true;
    if (path)
        return c.pathStrokeFits(*path);
    return points <= enough && listStrokeFits(e, c, list);
}

} // namespace

bool shapeFitsDrawing(const XML::XMLElement *e, Graphics2D::MMContext2D &c, const Graphics2D::MMPath *path,
                      const XML::XMLNumberList *list)
{
    if (!path && !list)
        return true;
    const uint64_t enough = Graphics2D::mmFillPointsLimit();
    const uint64_t points = path ? Graphics2D::mmDrawnPointCount(*path, Graphics2D::mmFlatnessTolerance(c.style.ctm), enough)
                                 : list->count / 2;
    const bool fill = c.style.fillPaint.kind != Graphics2D::MM_PAINT_NONE;
    const bool stroke = c.style.strokePaint.kind != Graphics2D::MM_PAINT_NONE && c.style.halfStrokeWidth > 0;
    const bool fillFits = !fill || (points <= enough && Graphics2D::mmFillFits(points));
    const bool strokeFit = !stroke || strokeFits(e, c, path, list, points, enough);
    if (fillFits && strokeFit)
        return true;
    const char *name = DTD::elementName(e->type);
    fprintf(stderr, "SVG: a %s %s of %s%llu points is too large to draw and is left out\n", name ? name : "shape",
            fillFits ? "stroke" : "fill", points > enough ? "more than " : "",
            (unsigned long long)(points > enough ? enough : points));
    return false;
}

} // namespace MMS
} // namespace TIRN
