/* Keeping polygons near the clip rectangle before scan conversion.
 *
 * In:  a closed device-space polygon (any 32-bit coordinates, as huge
 *      matrices produce) and a guard box: the clip rectangle grown by a pixel.
 * Out: the polygon projected onto the box, each point clamped into it, with
 *      a point added wherever an edge crosses one of the box's four lines.
 *
 * Between two added points an edge lies wholly on one side of every line, so
 * clamping its ends is the exact projection of that piece. The projection
 * moves no point across the inside of the box, so the winding number of every
 * point inside the box is kept: what lies left of the box becomes vertical
 * edges on its left side, which still cover everything to their right, and
 * what lies above or below becomes horizontal edges, which cover nothing. The
 * box is a pixel wider than the clip, so the pixels painted are unchanged,
 * and afterwards every coordinate difference fits in 32 bits, which is what
 * the scan converter's arithmetic needs.
 *
 * Of three points in a row on one side of the box the middle one is dropped:
 * a walk along a line and back covers nothing, so the winding numbers stay,
 * and a long curve zoomed far outside the target collapses into a few edges
 * along the box instead of thousands of edges the converter would have to
 * carry down every row. */
#ifndef GRAPHICS2D_MMGUARD_H
#define GRAPHICS2D_MMGUARD_H

#include "graphics2d/math/mmpoint.h"
#include "graphics2d/math/mmregion.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* The guard box (inclusive, device 16.16): the clip rectangle of device
 * pixels grown by one pixel on every side. */
MMFixedRegion mmGuardBox(const MMRegion &clip);

/* True when every point lies in the box (nothing to clamp). */
bool mmPolygonInside(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box);

/* The most points mmClampPolygon writes: count plus the crossings. */
uint64_t mmClampedPointCount(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box);

/* Writes the projected polygon to out (room for mmClampedPointCount points)
 * and answers the number of its points. */
uint32_t mmClampPolygon(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box, MMPoint2D *out);

} // namespace Graphics2D
} // namespace TIRN

#endif
