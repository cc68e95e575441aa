/* Whether a shape fits the scratch blocks its drawing takes. Filling and
 * stroking take blocks of the context's work stack in proportion to the
 * points of the shape (a stroke with round joins about a thousand words a
 * point); a block above MMStackContext::MaxBlockWords is refused and the
 * drawing then fails with MM_ERROR_NO_MEMORY, which also ends the walk that
 * drew it. A caller that asks first can leave such a shape out alone. */
#ifndef GRAPHICS2D_MMWORKFITS_H
#define GRAPHICS2D_MMWORKFITS_H

#include "graphics2d/path/mmpath.h"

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

/* Whether filling a polygon of points points fits the work stack's blocks. */
bool mmFillFits(uint64_t points);
/* Whether stroking a polyline of points points with the join fits them,
 * whatever the points: the most the stroker could need. A stroke for which
 * this fails may still fit (MMContext2D::polylineStrokeFits counts it). */
bool mmStrokeFits(uint64_t points, uint8_t lineJoin);

/* The most points mmFillFits takes: more need not be counted. */
uint64_t mmFillPointsLimit();

} // namespace Graphics2D
} // namespace TIRN

#endif
