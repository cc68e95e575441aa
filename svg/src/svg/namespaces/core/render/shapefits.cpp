/* Shapes checked against the rasteriser's work blocks before drawing. */
#include "svg/namespaces/core/render/shapefits.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/stroke/mmworkfits.h"

#include <stdio.h>

namespace TIRN {
namespace MMS {

namespace {

/* The work of the polyline or polygon of list; its points are read into a
 * block of the context's stack only when the stroke's outline must be
 * counted. */
Graphics2D::MMDrawWork listDrawWork(const XML::XMLElement *e, Graphics2D::MMContext2D &c,
                                    const XML::XMLNumberList *list)
{
    const uint32_t n = list->count / 2;
    const Graphics2D::MMDrawWork most = Graphics2D::mmPointsDrawWork(c, nullptr, n, false);
    if (most.strokeFits || !most.fillFits)
        return most;
    Graphics2D::MMPoint2D *points = static_cast<Graphics2D::MMPoint2D *>(c.stack.Alloc(n * 2));
    if (!points)
        return Graphics2D::MMDrawWork{n, false, false, false};
    for (uint32_t i = 0; i < n; i++)
        points[i] = {numberOf(list->numbers[2 * i]), numberOf(list->numbers[2 * i + 1])};
    const Graphics2D::MMDrawWork work = Graphics2D::mmPointsDrawWork(c, points, n, e->type == DTDNumbers::ELEM_polygon);
    c.stack.DeAlloc(points);
    return work;
}

} // namespace

bool workFitsDrawing(const char *name, const Graphics2D::MMDrawWork &work)
{
    if (work.fillFits && work.strokeFits)
        return true;
    fprintf(stderr, "SVG: a %s %s of %s%llu points is too large to draw and is left out\n", name,
            work.fillFits ? "stroke" : "fill", work.more ? "more than " : "", (unsigned long long)work.points);
    return false;
}

bool shapeFitsDrawing(const XML::XMLElement *e, Graphics2D::MMContext2D &c, const Graphics2D::MMPath *path,
                      const XML::XMLNumberList *list)
{
    if (!path && !list)
        return true;
    const char *name = DTD::elementName(e->type);
    return workFitsDrawing(name ? name : "shape", path ? Graphics2D::mmPathDrawWork(c, *path) : listDrawWork(e, c, list));
}

} // namespace MMS
} // namespace TIRN
