/* Affine matrix operations in 16.16. The inverse is computed entry by entry as
 * the reciprocal of a reduced determinant (a' = 1 / (a - b c / d) and so on),
 * which keeps every partial quotient inside 32 bits where the plain
 * determinant a d - b c would overflow. */
#include "graphics2d/math/mmmatrix.h"

#include "graphics2d/status/mmstatus.h"
#include "graphics2d/math/mmtrig.h"

namespace TIRN {
namespace Graphics2D {

namespace {

/* The angle brought into 0..360 degrees with the sign of the remainder fixed
 * up; 0 and 360 both mean "no turn". */
MMFixed reduceAngle(MMFixed angle)
{
    MMFixed reduced = angle % MM_DEG_360;
    if (angle < 0)
        reduced += MM_DEG_360;
    return reduced;
}

bool isFullTurn(MMFixed reduced)
{
    return reduced == 0 || reduced == MM_DEG_360;
}

/* Within one degree of 90 degrees, where the tangent no longer fits. */
bool isNearRightAngle(MMFixed reduced)
{
    const MMFixed distance = reduced - MM_DEG_90;
    return distance >= -MM_FIX_ONE && distance <= MM_FIX_ONE;
}

/* The cosine and sine of an angle, for the members that turn or skew. */
struct Turn {
    MMFixed reduced;
    MMFixed cs;
    MMFixed sn;
};

/* False for a multiple of 360 degrees, which leaves a matrix as it is. */
bool turnOf(MMFixed angle, Turn &turn)
{
    turn.reduced = reduceAngle(angle);
    if (isFullTurn(turn.reduced))
        return false;
    turn.cs = fixCos(turn.reduced);
    turn.sn = fixSin(turn.reduced);
    return true;
}

/* x + y x sn / cs, the skew of one entry. */
MMFixed skewed(MMFixed x, MMFixed y, const Turn &turn)
{
    return fixAdd(x, fixMulDiv(y, turn.sn, turn.cs));
}

/* The two rows of the matrix: x' = a x + c y + e and y' = b x + d y + f. */
typedef MMFixed MMMatrix2D::*Entry;
const Entry kRowX[3] = { &MMMatrix2D::a, &MMMatrix2D::c, &MMMatrix2D::e };
const Entry kRowY[3] = { &MMMatrix2D::b, &MMMatrix2D::d, &MMMatrix2D::f };

/* A skew: each entry of the row `to` gains the entry of the row `from` in its
 * column times the tangent. Near a right angle, where the tangent no longer
 * fits, the column `saturated` (0 for a and b, 1 for c and d) is set to the
 * largest value first. */
void skew(MMMatrix2D &m, MMFixed angle, const Entry (&to)[3], const Entry (&from)[3], int saturated)
{
    Turn turn;
    if (!turnOf(angle, turn))
        return;
    if (isNearRightAngle(turn.reduced)) {
        m.*kRowX[saturated] = 0x7FFFFFFF;
        m.*kRowY[saturated] = 0x7FFFFFFF;
    }
    for (int i = 0; i < 3; ++i)
        m.*to[i] = skewed(m.*to[i], m.*from[i], turn);
}

/* 1 / x in 16.16 as 0xFFFFFFFF / |x| (so 1 / 1.0 is 0xFFFF); 0 for 0. */
MMFixed reciprocal(MMFixed x)
{
    if (x == 0)
        return 0;
    const uint32_t magnitude = (0xFFFFFFFFu / fixMagnitude(x)) & 0x7FFFFFFF;
    return x < 0 ? -(MMFixed)magnitude : (MMFixed)magnitude;
}

int log2Of(MMFixed v)
{
    return MMLog2(fixMagnitude(v));
}

/* 1 / (x - p q / r): 0 when r is 0 or p q / r would not fit in 32 bits. */
MMFixed invertedEntry(MMFixed x, MMFixed p, MMFixed q, MMFixed r)
{
    if (r == 0 || log2Of(p) + log2Of(q) - log2Of(r) > 31)
        return 0;
    return reciprocal(fixSub(x, fixMulDiv(p, q, r)));
}

/* A row of two products plus a constant: fixMul(p, x) + fixMul(q, y) + k. */
MMFixed combine(MMFixed p, MMFixed x, MMFixed q, MMFixed y, MMFixed k)
{
    return fixAdd(fixAdd(fixMul(p, x), fixMul(q, y)), k);
}

} // namespace

MMMatrix2D MMMatrix2D::identity()
{
    return MMMatrix2D { MM_FIX_ONE, 0, 0, MM_FIX_ONE, 0, 0 };
}

bool MMMatrix2D::operator==(const MMMatrix2D &m) const
{
    return a == m.a && b == m.b && c == m.c && d == m.d && e == m.e && f == m.f;
}

void MMMatrix2D::mul(const MMMatrix2D &m1, const MMMatrix2D &m2)
{
    /* Most second operands only move (an unzoomed, unpanned viewport, the
     * view of an untransformed group): their products by one and by zero
     * give the other entry back exactly, so only the offsets add. */
    if (m2.a == MM_FIX_ONE && m2.b == 0 && m2.c == 0 && m2.d == MM_FIX_ONE) {
        const MMMatrix2D moved = {m1.a, m1.b, m1.c, m1.d, fixAdd(m1.e, m2.e), fixAdd(m1.f, m2.f)};
        *this = moved;
        return;
    }
    /* Built in a temporary, so that this may be one of the operands. */
    const MMMatrix2D product = {
        combine(m2.a, m1.a, m2.c, m1.b, 0),
        combine(m2.b, m1.a, m2.d, m1.b, 0),
        combine(m2.a, m1.c, m2.c, m1.d, 0),
        combine(m2.b, m1.c, m2.d, m1.d, 0),
        combine(m2.a, m1.e, m2.c, m1.f, m2.e),
        combine(m2.b, m1.e, m2.d, m1.f, m2.f),
    };
    *this = product;
}

MMMatrix2D &MMMatrix2D::operator*=(const MMMatrix2D &m)
{
    mul(*this, m);
    return *this;
}

void MMMatrix2D::translate(MMFixed tx, MMFixed ty)
{
    e = fixAdd(e, tx);
    f = fixAdd(f, ty);
}

void MMMatrix2D::scale(MMFixed sx, MMFixed sy)
{
    a = fixMul(sx, a);
    c = fixMul(sx, c);
    e = fixMul(sx, e);
    b = fixMul(sy, b);
    d = fixMul(sy, d);
    f = fixMul(sy, f);
}

void MMMatrix2D::rotate(MMFixed angle)
{
    Turn turn;
    if (!turnOf(angle, turn))
        return;
    const MMFixed cs = turn.cs;
    const MMFixed sn = turn.sn;
    const MMMatrix2D old = *this;
    a = fixSub(fixMul(cs, old.a), fixMul(sn, old.b));
    c = fixSub(fixMul(cs, old.c), fixMul(sn, old.d));
    e = fixSub(fixMul(cs, old.e), fixMul(sn, old.f));
    b = fixAdd(fixMul(sn, old.a), fixMul(cs, old.b));
    d = fixAdd(fixMul(sn, old.c), fixMul(cs, old.d));
    f = fixAdd(fixMul(sn, old.e), fixMul(cs, old.f));
}

void MMMatrix2D::rotateCenter(MMFixed angle, MMFixed cx, MMFixed cy)
{
    Turn turn;
    if (!turnOf(angle, turn))
        return;
    const MMFixed cs = turn.cs;
    const MMFixed sn = turn.sn;
    /* Translate the centre to the origin, rotate, translate back. */
    const MMMatrix2D rotation = {
        cs, sn, fixNeg(sn), cs,
        fixAdd(fixSub(cx, fixMul(cx, cs)), fixMul(cy, sn)),
        fixSub(fixSub(cy, fixMul(cx, sn)), fixMul(cy, cs)),
    };
    *this *= rotation;
}

void MMMatrix2D::skewX(MMFixed angle)
{
    skew(*this, angle, kRowX, kRowY, 1);
}

void MMMatrix2D::skewY(MMFixed angle)
{
    skew(*this, angle, kRowY, kRowX, 0);
}

void MMMatrix2D::transform(const MMPoint2D *src, MMPoint2D *dst, uint16_t n) const
{
    /* A matrix that only moves adds its offsets: its products by one and
     * by zero give the coordinates back exactly. */
    if (a == MM_FIX_ONE && b == 0 && c == 0 && d == MM_FIX_ONE) {
        for (uint16_t i = 0; i < n; ++i) {
            const MMPoint2D moved = {fixAdd(src[i].x, e), fixAdd(src[i].y, f)};
            dst[i] = moved;
        }
        return;
    }
    for (uint16_t i = 0; i < n; ++i) {
        const MMFixed x = src[i].x;
        const MMFixed y = src[i].y;
        dst[i].x = combine(a, x, c, y, e);
        dst[i].y = combine(b, x, d, y, f);
    }
}

void MMMatrix2D::invert()
{
    const MMMatrix2D old = *this;
    a = invertedEntry(old.a, old.b, old.c, old.d);
    b = invertedEntry(old.c, old.a, old.d, old.b);
    c = invertedEntry(old.b, old.a, old.d, old.c);
    d = invertedEntry(old.d, old.b, old.c, old.a);
    e = fixAdd(fixMul(fixNeg(old.f), c), fixMul(fixNeg(old.e), a));
    f = fixAdd(fixMul(fixNeg(old.f), d), fixMul(fixNeg(old.e), b));
}

int MMMatrix2D::compose(int type, MMFixed *values, unsigned count)
{
    if (count == 0 || values == nullptr)
        return MM_BAD_TRANSFORM;
    switch (type) {
    case TRANSLATE:
        if (count > 2)
            return MM_BAD_TRANSFORM;
        if (count == 1)
            values[1] = 0;
        translate(values[0], values[1]);
        return MM_OK;
    case SCALE:
        if (count == 1)
            values[1] = values[0];
        if (count > 2 || values[0] == 0 || values[1] == 0)
            return MM_BAD_TRANSFORM;
        scale(values[0], values[1]);
        return MM_OK;
    case ROTATE:
        if (count == 2 || count > 3)
            return MM_BAD_TRANSFORM;
        if (count == 3)
            rotateCenter(values[0], values[1], values[2]);
        else
            rotate(values[0]);
        return MM_OK;
    case SKEW_X:
    case SKEW_Y:
        if (count > 1)
            return MM_BAD_TRANSFORM;
        if (type == SKEW_X)
            skewX(values[0]);
        else
            skewY(values[0]);
        return MM_OK;
    case MATRIX:
        if (count != 6)
            return MM_BAD_TRANSFORM;
        *this *= MMMatrix2D { values[0], values[1], values[2], values[3], values[4], values[5] };
        return MM_OK;
    default:
        return MM_OK;
    }
}

MMFixed MMMatrix2D::normalize()
{
    const MMFixed linear[3] = { b, c, d };
    uint32_t smallest = a != 0 ? fixMagnitude(a) : 0x7FFFFFFF;
    for (MMFixed entry : linear) {
        const uint32_t magnitude = fixMagnitude(entry);
        if (magnitude != 0 && magnitude < smallest)
            smallest = magnitude;
    }
    const MMFixed factor = (MMFixed)((0xFFFFFFFFu / smallest) & 0x7FFFFFFF);
    MMFixed *const entries[6] = { &a, &b, &c, &d, &e, &f };
    for (MMFixed *entry : entries)
        *entry = fixMul(*entry, factor);
    return factor;
}

} // namespace Graphics2D
} // namespace TIRN
