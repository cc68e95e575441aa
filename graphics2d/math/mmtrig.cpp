/* Table-driven sine and cosine, and arctangent by CORDIC vectoring. */
#include "graphics2d/math/mmtrig.h"

namespace TIRN {
namespace Graphics2D {

namespace {

/* One straight line per 5-degree segment of 0..90 degrees: slope in 8.24 per
 * degree, intercept in 8.24; row i covers 5i to 5i + 5 degrees. */
struct SineSegment {
    MMFixed slope;
    MMFixed intercept;
};

const SineSegment kSineTable[18] = {
    { 292446, 357 },      { 290220, 12174 },    { 285786, 57203 },    { 279176, 157017 },
    { 270442, 332354 },   { 259650, 602795 },   { 246881, 986452 },   { 232234, 1499681 },
    { 215819, 2156808 },  { 197761, 2969881 },  { 178199, 3948451 },  { 157280, 5099375 },
    { 135165, 6426662 },  { 112020, 7931339 },  { 88024, 9611359 },   { 63357, 11461549 },
    { 38208, 13473588 },  { 12768, 15636030 },
};

/* round(atan(2^-i) in degrees x 65536), i = 0..21. */
const MMFixed kATanTable[22] = {
    0x2D0000, 0x1A90A7, 0xE0947, 0x72001, 0x3938B, 0x1CA38, 0xE52A, 0x7297,
    0x394C,   0x1CA6,   0xE53,   0x729,   0x395,   0x1CA,   0xE5,   0x73,
    0x39,     0x1D,     0xE,     0x7,     0x4,     0x2,
};

const MMFixed kOneFifth = 13107; /* 0x3333: degrees to 5-degree segments */

/* Angles outside 0..360 degrees would index outside the table. Values inside
 * the range, 360 included, are left exactly as they are. */
MMFixed reduceAngle(MMFixed angle)
{
    if (angle >= 0 && angle <= MM_DEG_360)
        return angle;
    angle %= MM_DEG_360;
    return angle < 0 ? angle + MM_DEG_360 : angle;
}

/* The table sine of an angle of 0 to 90 degrees (exactly 5.0 degrees still
 * falls in segment 0, as fixMul rounds 5 x 0x3333 down). */
MMFixed firstQuadrantSine(MMFixed angle)
{
    const int16_t segment = (int16_t)(fixMul(angle, kOneFifth) >> 16);
    assert(segment >= 0 && segment < 18);
    const SineSegment &line = kSineTable[segment];
    return (fixMul(line.slope, angle) + line.intercept) >> 8;
}

} // namespace

MMFixed fixSin(MMFixed angle)
{
    angle = reduceAngle(angle);
    bool negative = false;
    if (angle > MM_DEG_180) {
        angle -= MM_DEG_180;
        negative = true;
    }
    if (angle > MM_DEG_90)
        angle = MM_DEG_180 - angle;
    const MMFixed sine = firstQuadrantSine(angle);
    return negative ? -sine : sine;
}

MMFixed fixCos(MMFixed angle)
{
    angle = reduceAngle(angle);
    if (angle > MM_DEG_180)
        angle = MM_DEG_360 - angle;
    if (angle > MM_DEG_90)
        return -firstQuadrantSine(angle - MM_DEG_90);
    return firstQuadrantSine(MM_DEG_90 - angle);
}

MMFixed fixATan(MMFixed x, MMFixed y)
{
    if (y == 0)
        return x < 0 ? MM_DEG_180 : 0;
    /* 64-bit coordinates: the rotations grow the vector by about 1.65, which
     * would wrap 32 bits for lengths above about 19900.0, and negating
     * INT32_MIN would too. Where 32 bits suffice the results are the same. */
    int64_t vx = x;
    int64_t vy = y;
    MMFixed angle = 0;
    if (vx < 0) {
        vx = -vx;
        vy = -vy;
        angle = MM_DEG_180;
    }
    if (vx >= 0x40000000 || vy >= 0x40000000 || vy <= -0x40000000) {
        vx >>= 2;
        vy >>= 2;
    }
    /* Each step turns the vector toward the x axis by atan(2^-i): clockwise
     * while y >= 0, anticlockwise while y < 0. The direction is applied as a
     * conditional negation rather than a branch, which the unpredictable sign
     * of y would make slow. */
    for (int i = 0; i < 22; ++i) {
        const int64_t below = vy >> 63; /* -1 when y < 0, else 0 */
        const int64_t dx = ((vy >> i) ^ below) - below;
        const int64_t dy = ((vx >> i) ^ below) - below;
        vx += dx;
        vy -= dy;
        angle += (kATanTable[i] ^ (MMFixed)below) - (MMFixed)below;
    }
    return angle < 0 ? angle + MM_DEG_360 : angle;
}

} // namespace Graphics2D
} // namespace TIRN
