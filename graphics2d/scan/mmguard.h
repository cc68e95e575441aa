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
 * carry down every row.
 *
 * Cutting moves an edge a hair: the point where it crosses a line of the box
 * is rounded to 16.16, so the piece left inside runs on a slightly different
 * line from the one the whole edge had. Where the piece lies inside the box,
 * the clamp names the input edge it came from (lines), and the converter
 * draws it on that edge's own line (with sub-scanlines, at the x sampling the
 * whole edge from its own top gives): what lies beyond the surface is then
 * skipped rather than moved, and a shape drawn a few pixels further from the
 * surface's edge (after a pan) gives the pixels inside the same coverage
 * either way. With exact coverage that holds for cuts at the top and the
 * bottom; a cut at a side leaves a vertex in the surface's rows, where the
 * converter's bands split and their truncated areas may differ by a unit of
 * 16.16 coverage from a drawing without the cut. */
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

/* lines[i] when the edge out[i] -> out[i + 1] runs along no input edge's own
 * line (an input edge kept whole, a piece cut at a side, one projected). */
const uint32_t MM_GUARD_NO_LINE = 0xFFFFFFFFu;

/* Writes the projected polygon to out (room for mmClampedPointCount points)
 * and answers the number of its points. With lines (room for as many), each
 * edge of out starting at out[i] gets in lines[i] the index j of the input
 * edge points[j] -> points[j + 1] (the last to the first) whose own line it
 * keeps, or MM_GUARD_NO_LINE. */
uint32_t mmClampPolygon(const MMPoint2D *points, uint32_t count, const MMFixedRegion &box, MMPoint2D *out,
                        uint32_t *lines = nullptr);

} // namespace Graphics2D
} // namespace TIRN

#endif
