/* Whether a shape fits the scratch blocks its drawing takes. Filling and
 * stroking take blocks of the context's work stack in proportion to the
 * points of the shape (a stroke with round joins about a thousand words a
 * point); a block above MMStackContext::MaxBlockWords is refused and the
 * drawing then fails with MM_ERROR_NO_MEMORY, which also ends the walk that
 * drew it. A caller that asks first can leave such a shape out alone. */
#ifndef GRAPHICS2D_MMWORKFITS_H
#define GRAPHICS2D_MMWORKFITS_H

#include "graphics2d/path/mmpath.h"

#include "graphics2d/context/mmcontext.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* The points of the outline polygon of a stroke over points points with the
 * given join, as the stroker reserves them (mmstroke.cpp). */
uint64_t mmStrokeOutlinePoints(uint64_t points, uint8_t lineJoin);

/* The points drawing path gives with curves flattened at tolerance, counted
 * as far as enough (an answer above enough means "more"). Curves are
 * flattened to count them only when their most points could pass enough. */
uint64_t mmDrawnPointCount(const MMPath &path, uint32_t tolerance, uint64_t enough);

/* The points drawing path gives with every curve flattened at tolerance. */
uint64_t mmFlattenedPointCount(const MMPath &path, uint32_t tolerance);

/* Whether the stroke outline of outline points, over a polyline of points
 * points, fits the blocks. */
bool mmStrokeOutlineFits(uint64_t points, uint64_t outline);

/* Whether filling a polygon of points points fits the work stack's blocks. */
bool mmFillFits(uint64_t points);
/* Whether stroking a polyline of points points with the join fits them,
 * whatever the points: the most the stroker could need. A stroke for which
 * this fails may still fit (MMContext2D::polylineStrokeFits counts it). */
bool mmStrokeFits(uint64_t points, uint8_t lineJoin);

/* The most points mmFillFits takes: more need not be counted. */
uint64_t mmFillPointsLimit();

/* What drawing a path or a point list with the context's style takes: its
 * drawn points (at most mmFillPointsLimit(); more when `more`), and whether
 * its fill and its stroke fit the blocks (true when not drawn). */
struct MMDrawWork {
    uint64_t points;
    bool more;
    bool fillFits;
    bool strokeFits;
};

/* The work of drawing path as drawPath draws it. The stroke is checked at
 * once against the most its points could need, then against the most its
 * flattened points can need with round joins of its width, and only then
 * from the outline the stroker would really build, subpath by subpath. */
MMDrawWork mmPathDrawWork(MMContext2D &c, const MMPath &path);
/* The same for count points filled as a polygon and stroked as a polyline
 * (closed when asked); without the points (null) the stroke is checked
 * against the most they can need only. */
MMDrawWork mmPointsDrawWork(MMContext2D &c, const MMPoint2D *points, uint32_t count, bool closed);

} // namespace Graphics2D
} // namespace TIRN

#endif
