/* Curve flattening for drawing: a cubic Bezier curve into straight pieces.
 *
 * In:  the curve's four points (any 16.16 values), a flatness tolerance, and
 *      where the points go: a start slot, a stride in slots per point (1, or
 *      -1 when the stroker writes one side of an outline backwards) and the
 *      room, in points, that is left there.
 * Out: the points after p0 up to and including p3; never more than the room.
 *
 * The curve is split in halves by de Casteljau's construction, depth first,
 * left half first, with the right halves on a bounded stack. A piece is flat
 * when the distances of its midpoint's neighbours to the chord, measured as
 * cross products in 24.8, sum to no more than the tolerance; the tolerance is
 * derived from the drawing matrix so that flatness is the same in device
 * space whatever the zoom (mmFlatnessTolerance). A piece is also taken as flat
 * when splitting it would fill the stack, when it lies deep in the
 * subdivision, or when the points still owed (this one and every pending
 * half) would use up the room: the curve then gets coarser, but the walk goes
 * on to the end, so the curve always ends at p3, and it never writes past the
 * caller's block. All intermediate sums and products are 64-bit, so huge
 * coordinates flatten coarsely instead of overflowing; where 32 bits suffice
 * they give the same points as 32-bit arithmetic would. */
#ifndef GRAPHICS2D_MMFLATTEN_H
#define GRAPHICS2D_MMFLATTEN_H

#include "graphics2d/math/mmmatrix.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* The drawing flattener's stack of pending right halves: a split that would
 * leave this many pending is not made, and the piece counts as flat. */
const int MM_FLATTEN_MAX_PENDING = 10;

/* Room, in points, of the block that drawing gives each flattened curve. */
const uint32_t MM_FLATTEN_CURVE_ROOM = 1000;

/* The tolerance for drawing through matrix m: with det = |ad - bc| and
 * half = det / 2 (16.16), 0x7FFFFFFF when half is 0, else 0xFFFFFFFF / half
 * (0x20000 for the identity). det is formed in 64 bits, so zooms beyond the
 * 16.16 range give a small tolerance instead of a wrapped one. */
uint32_t mmFlatnessTolerance(const MMMatrix2D &m);

/* True when the cubic p[0..3] is flat within tolerance (see above). */
bool mmCubicIsFlat(const MMPoint2D p[4], uint32_t tolerance);

/* Splits the cubic p at t = 1/2 into left and right (each four points; left
 * may be p itself); every midpoint is the sum of its two points halved toward
 * zero. */
void mmSplitCubic(const MMPoint2D p[4], MMPoint2D left[4], MMPoint2D right[4]);

/* Flattens the cubic p into out (see above); answers the number of points
 * written, which is 0 only when room is 0. */
uint32_t mmFlattenCubic(MMPoint2D *out, int32_t stride, uint32_t room, const MMPoint2D p[4], uint32_t tolerance);

/* A quadratic raised to the cubic with the same curve: controls
 * (p0 + 2q) / 3 and (p2 + 2q) / 3, a third being 21845 in 16.16. */
void mmRaiseQuadratic(const MMPoint2D &p0, const MMPoint2D &q, const MMPoint2D &p2, MMPoint2D cubic[4]);

} // namespace Graphics2D
} // namespace TIRN

#endif
