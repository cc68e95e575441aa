/* MMMatrix2D: the 2-D affine transform of the rasteriser and the SVG engine.
 *
 * Six 16.16 numbers a, b, c, d, e, f; a point (x, y) maps to
 * (a x + c y + e, b x + d y + f). Every composing member applies the new
 * transform after the existing one (multiplies on the left), so an SVG
 * transform list is fed last entry first. A plain value: copied by value and
 * embedded in its owners; initialise it with MMMatrix2D::identity() or a
 * brace list. Products are fixMul with the operands in the order the comments
 * give, which matters to the last bit. */
#ifndef GRAPHICS2D_MMMATRIX_H
#define GRAPHICS2D_MMMATRIX_H

#include "graphics2d/math/mmpoint.h"

namespace TIRN {
namespace Graphics2D {

struct MMMatrix2D {
    /* Kind of one transform-list entry given to compose. */
    enum TransformTypes {
        TRANSLATE = 0,
        SCALE = 1,
        ROTATE = 2,
        SKEW_X = 3,
        SKEW_Y = 4,
        MATRIX = 5
    };

    MMFixed a;
    MMFixed b;
    MMFixed c;
    MMFixed d;
    MMFixed e;
    MMFixed f;

    static MMMatrix2D identity();

    /* Entry by entry, to the last bit. */
    bool operator==(const MMMatrix2D &m) const;
    bool operator!=(const MMMatrix2D &m) const { return !(*this == m); }

    /* this = m x this: this transform first, then m. m may be this. */
    MMMatrix2D &operator*=(const MMMatrix2D &m);

    /* this = m2 x m1: m1 first, then m2. Either may be this. */
    void mul(const MMMatrix2D &m1, const MMMatrix2D &m2);

    void translate(MMFixed tx, MMFixed ty);
    void scale(MMFixed sx, MMFixed sy);

    /* Angles in 16.16 degrees, any value; positive turns x toward y. A
     * multiple of 360 degrees leaves the matrix unchanged. */
    void rotate(MMFixed angle);
    void rotateCenter(MMFixed angle, MMFixed cx, MMFixed cy);

    /* Skews near 90 and 270 degrees are degenerate (the tangent leaves the
     * 16.16 range); the entries they produce are not meaningful. */
    void skewX(MMFixed angle);
    void skewY(MMFixed angle);

    /* Maps n points from src to dst; src and dst may be the same array. */
    void transform(const MMPoint2D *src, MMPoint2D *dst, uint16_t n) const;

    /* Replaces the matrix by its inverse. Entries whose partial quotient would
     * leave 32 bits or whose divisor is 0 become 0, so a singular matrix
     * inverts to one with zero entries instead of failing. */
    void invert();

    /* Applies one transform-list entry of the given TransformTypes kind:
     * translate (1 or 2 values), scale (1 or 2, non-zero), rotate (1, or 3 with
     * the centre), skewX or skewY (1), matrix (6). For translate and scale a
     * single value is completed in the caller's array, so values must have
     * room for two. Answers MM_OK (also for an unknown kind, which changes
     * nothing) or MM_BAD_TRANSFORM for a wrong number of values, a zero scale
     * factor or null values; the matrix is then unchanged. */
    int compose(int type, MMFixed *values, unsigned count);

    /* Scales all six entries so that the smallest non-zero magnitude among a,
     * b, c, d becomes about 1.0; answers the factor (2 when all four are 0). */
    MMFixed normalize();
};

} // namespace Graphics2D
} // namespace TIRN

#endif
