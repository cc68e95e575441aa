/* Vector helpers on 16.16 points. The length avoids the sum of squares, which
 * overflows for components above about 0xB504 (1.4): it scales the smaller
 * component by the larger, so only sqrt(1 + t^2) with t <= 1 is ever taken. */
#include "graphics2d/math/mmpoint.h"

namespace TIRN {
namespace Graphics2D {

namespace {

const uint32_t kOne230 = 0x40000000; /* 1.0 in 2.30 */

/* The length as an unsigned number, which holds every length of 32-bit
 * components (at most sqrt(2) x 2^31). */
uint32_t unsignedLength(const MMPoint2D *p)
{
    const uint32_t ax = fixMagnitude(p->x);
    const uint32_t ay = fixMagnitude(p->y);
    if (ax == 0 && ay == 0)
        return 0;
    const uint32_t large = ax > ay ? ax : ay;
    const uint32_t small = ax > ay ? ay : ax;
    const uint32_t ratio = ufixMulDiv(kOne230, small, large);      /* s / l, 2.30 */
    const uint32_t ratioSquared = ufixMulSHR(ratio, ratio, 14);      /* 2.30 */
    const uint32_t sumOfSquares = ratioSquared + kOne230;           /* 1 + t^2, 2.30 */
    const uint32_t root = MMISqrt((uint64_t)sumOfSquares << 32, nullptr); /* 1.31 */
    const uint32_t rounded = (root >> 1) + (root & 1);              /* 2.30 */
    return ufixMulSHR(large, rounded, 14);
}

MMFixed withSignOf(MMFixed sign, uint32_t magnitude)
{
    return sign < 0 ? (MMFixed)(0u - magnitude) : (MMFixed)magnitude;
}

} // namespace

MMFixed v2dDot(const MMPoint2D *p, const MMPoint2D *q)
{
    return fixAdd(fixMul(p->x, q->x), fixMul(p->y, q->y));
}

MMFixed v2dCross(const MMPoint2D *p, const MMPoint2D *q)
{
    return fixSub(fixMul(p->x, q->y), fixMul(p->y, q->x));
}

MMFixed v2dNorm(const MMPoint2D *p)
{
    return (MMFixed)unsignedLength(p);
}

MMFixed v2dQDNorm(MMPoint2D p)
{
    const uint32_t ax = fixMagnitude(p.x);
    const uint32_t ay = fixMagnitude(p.y);
    const uint32_t large = ax > ay ? ax : ay;
    const uint32_t small = ax > ay ? ay : ax;
    uint32_t estimate = ufixMul(large, 0xFBC0) + ufixMul(small, 0x6E40);
    if ((uint64_t)large < 16 * (uint64_t)small)
        estimate -= ufixMul(large, 0xA00);
    return (MMFixed)estimate;
}

void v2dNormalize(MMPoint2D *p)
{
    /* Divides by the unsigned length, so that a vector longer than 32767.0
     * keeps its direction instead of dividing by a wrapped, negative length. */
    const uint32_t length = unsignedLength(p);
    if (length == 0) {
        p->x = 0;
        p->y = 0;
        return;
    }
    p->x = withSignOf(p->x, ufixDiv(fixMagnitude(p->x), length));
    p->y = withSignOf(p->y, ufixDiv(fixMagnitude(p->y), length));
}

bool v2dGetIntercept(MMIntersect *rec)
{
    const MMFixed divisor = fixNeg(rec->cross);
    if (divisor >= -511 && divisor <= 511)
        return false;
    const MMPoint2D &d1 = rec->direction;
    const MMPoint2D &d2 = rec->otherDirection;
    const MMFixed dx = fixSub(rec->origin.x, rec->otherOrigin.x);
    const MMFixed dy = fixSub(rec->otherOrigin.y, rec->origin.y);
    /* origin + t x d1 = otherOrigin + s x d2, by Cramer's rule. */
    const MMFixed t = fixAdd(fixMulDiv(d2.y, dx, divisor), fixMulDiv(d2.x, dy, divisor));
    const MMFixed s = fixAdd(fixMulDiv(d1.y, dx, divisor), fixMulDiv(d1.x, dy, divisor));
    rec->param = fixNeg(t);
    if (rec->hit) {
        rec->hit->x = fixAdd(rec->origin.x, fixMul(d1.x, t));
        rec->hit->y = fixAdd(rec->origin.y, fixMul(d1.y, t));
    }
    return s >= 0 && s <= rec->forwardReach && t >= fixNeg(rec->backReach) && t <= 0;
}

} // namespace Graphics2D
} // namespace TIRN
