/* Shapes checked against the rasteriser's work blocks before drawing. */
#include "svg/namespaces/core/render/shapefits.h"

#include "svg/namespaces/core/dtd/dtd.h"

#include "graphics2d/path/mmflatten.h"
#include "graphics2d/stroke/mmworkfits.h"

#include <stdio.h>

namespace TIRN {
namespace MMS {

bool shapeFitsDrawing(const XML::XMLElement *e, const Graphics2D::MMContext2D &c, const Graphics2D::MMPath *path,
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
    const bool strokeFits = !stroke || (points <= enough && Graphics2D::mmStrokeFits(points, c.style.lineJoin));
    if (fillFits && strokeFits)
        return true;
    const char *name = DTD::elementName(e->type);
    fprintf(stderr, "SVG: a %s %s of %s%llu points is too large to draw and is left out\n", name ? name : "shape",
            fillFits ? "stroke" : "fill", points > enough ? "more than " : "",
            (unsigned long long)(points > enough ? enough : points));
    return false;
}

} // namespace MMS
} // namespace TIRN
