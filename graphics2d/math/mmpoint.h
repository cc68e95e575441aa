/* 2-D vectors of 16.16 numbers: products, lengths, normalisation and the
 * intersection of two lines (used by the stroker's joins). */
#ifndef GRAPHICS2D_MMPOINT_H
#define GRAPHICS2D_MMPOINT_H

#include "graphics2d/math/mmfixed.h"

namespace TIRN {
namespace Graphics2D {

struct MMPoint2D {
    MMFixed x;
    MMFixed y;
};

/* The work record of v2dGetIntercept: a first line through origin along
 * direction and a second through otherOrigin along otherDirection. */
struct MMIntersect {
    MMPoint2D origin;
    MMPoint2D direction;
    /* How far (in units of direction) the hit may lie behind origin. */
    MMFixed backReach;
    /* direction x otherDirection, computed by the caller (v2dCross). */
    MMFixed cross;
    /* Receives the intersection point; may be null. */
    MMPoint2D *hit;
    MMPoint2D otherOrigin;
    MMPoint2D otherDirection;
    /* How far (in units of otherDirection) the hit may lie ahead of otherOrigin. */
    MMFixed forwardReach;
    /* Output: the negated parameter of the hit along the first line. */
    MMFixed param;
};

/* fixMul(p.x, q.x) + fixMul(p.y, q.y). */
MMFixed v2dDot(const MMPoint2D *p, const MMPoint2D *q);

/* fixMul(p.x, q.y) - fixMul(p.y, q.x). */
MMFixed v2dCross(const MMPoint2D *p, const MMPoint2D *q);

/* The length of p, exact to rounding, with no intermediate overflow for any
 * 32-bit components; only a length that does not fit in 32 bits wraps. */
MMFixed v2dNorm(const MMPoint2D *p);

/* A quick length estimate from the larger and smaller component (within a few
 * per cent). */
MMFixed v2dQDNorm(MMPoint2D p);

/* Scales p in place to length 1.0; the zero vector stays (0, 0). */
void v2dNormalize(MMPoint2D *p);

/* Intersects the two lines of rec. Lines whose cross product lies within
 * +-511 raw count as parallel: false, and nothing is written. Otherwise writes
 * param and *hit, and answers whether the hit lies no further than backReach
 * behind origin and no further than forwardReach ahead of otherOrigin. */
bool v2dGetIntercept(MMIntersect *rec);

} // namespace Graphics2D
} // namespace TIRN

#endif
