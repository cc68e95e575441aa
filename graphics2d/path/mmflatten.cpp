/* The drawing flattener. The piece test follows the midpoint m of the piece:
 * with u = m - p0, A = u x (p3 - m) and B = u x (p1 - m), all differences
 * taken in 24.8 (>> 8), the piece is flat when |A| + |B| <= tolerance. */
#include "graphics2d/path/mmflatten.h"

namespace TIRN {
namespace Graphics2D {

namespace {

/* Deeper pieces are emitted as flat whatever the test says: after this many
 * halvings even a curve across the whole 32-bit range is far below a pixel. */
const int kMaxDepth = 32;

struct CubicPiece {
    MMPoint2D p[4];
    int depth;
};

inline MMFixed halfSum(MMFixed a, MMFixed b)
{
    return (MMFixed)(((int64_t)a + b) / 2);
}

inline MMPoint2D midpoint(const MMPoint2D &a, const MMPoint2D &b)
{
    return MMPoint2D{ halfSum(a.x, b.x), halfSum(a.y, b.y) };
}

inline int64_t in24dot8(MMFixed a, MMFixed b)
{
    return ((int64_t)a - b) >> 8;
}

inline int64_t magnitude(int64_t v)
{
    return v < 0 ? -v : v;
}

/* A third of v (which may exceed 32 bits), as fixMul(v, 21845) gives it. */
MMFixed third(int64_t v)
{
    if (v >= INT32_MIN && v <= INT32_MAX)
        return fixMul((MMFixed)v, 21845);
    const int64_t scaled = (magnitude(v) * 21845) >> 16;
    return (MMFixed)(v < 0 ? -scaled : scaled);
}

/* fixMul(a, b) without the wrap: the same bits wherever fixMul's result fits
 * in 32 bits (its low-by-low product drops a bit, which the tolerance keeps). */
int64_t wideFixMul(MMFixed a, MMFixed b)
{
    const uint64_t ua = fixMagnitude(a);
    const uint64_t ub = fixMagnitude(b);
    const uint64_t lowB = ub & 0xFFFF;
    const uint64_t product = lowB * (ua >> 16) + (ub >> 16) * ua + ((lowB * ((ua & 0xFFFF) >> 1)) >> 15);
    return (a ^ b) < 0 ? -(int64_t)product : (int64_t)product;
}

/* The points of de Casteljau's construction at t = 1/2: the flatness test
 * and the split read the same ones, worked out once. */
struct CubicHalves {
    MMPoint2D a, b, c; /* the midpoints of the control polygon's sides */
    MMPoint2D ab, bc;
    MMPoint2D m; /* the curve's midpoint */
};

inline CubicHalves halvesOf(const MMPoint2D p[4])
{
    CubicHalves h;
    h.a = midpoint(p[0], p[1]);
    h.b = midpoint(p[1], p[2]);
    h.c = midpoint(p[2], p[3]);
    h.ab = midpoint(h.a, h.b);
    h.bc = midpoint(h.b, h.c);
    h.m = midpoint(h.ab, h.bc);
    return h;
}

inline bool flatAt(const MMPoint2D p[4], const MMPoint2D &m, uint32_t tolerance)
{
    const int64_t ux = in24dot8(m.x, p[0].x);
    const int64_t uy = in24dot8(m.y, p[0].y);
    const int64_t crossEnd = ux * in24dot8(p[3].y, m.y) - uy * in24dot8(p[3].x, m.x);
    const int64_t crossControl = ux * in24dot8(p[1].y, m.y) - uy * in24dot8(p[1].x, m.x);
    return magnitude(crossEnd) + magnitude(crossControl) <= (int64_t)tolerance;
}

/* left may be p itself: everything is read before anything is written. */
inline void splitAt(const MMPoint2D p[4], const CubicHalves &h, MMPoint2D left[4], MMPoint2D right[4])
{
    const MMPoint2D start = p[0];
    const MMPoint2D end = p[3];
    left[0] = start;
    left[1] = h.a;
    left[2] = h.ab;
    left[3] = h.m;
    right[0] = h.m;
    right[1] = h.bc;
    right[2] = h.c;
    right[3] = end;
}

} // namespace

uint32_t mmFlatnessTolerance(const MMMatrix2D &m)
{
    /* The determinant is the difference of the two fixMul products, taken
     * on 32-bit words as drawings have always been flattened, wherever the
     * products and the determinant have magnitudes below 2^32 (zooms below
     * 256; past 181 the difference wraps as a signed word, which makes the
     * pieces longer). From 256 on the products themselves wrap, and a zoom of
     * 256 would give a determinant of 0, every curve drawn as its chord:
     * there the exact 64-bit determinant is used. */
    const int64_t ad = wideFixMul(m.a, m.d);
    const int64_t bc = wideFixMul(m.b, m.c);
    int64_t det = magnitude(ad - bc);
    if (magnitude(ad) <= UINT32_MAX && magnitude(bc) <= UINT32_MAX && det <= UINT32_MAX) {
        const int32_t wrapped = (int32_t)((uint32_t)ad - (uint32_t)bc);
        det = wrapped < 0 ? 0u - (uint32_t)wrapped : (uint32_t)wrapped;
    }
    const int64_t half = det >> 1;
    if (half == 0)
        return 0x7FFFFFFF;
    if (half > UINT32_MAX)
        return 0;
    return (0xFFFFFFFFu / (uint32_t)half) & 0x7FFFFFFF;
}

bool mmCubicIsFlat(const MMPoint2D p[4], uint32_t tolerance)
{
    return flatAt(p, halvesOf(p).m, tolerance);
}

void mmSplitCubic(const MMPoint2D p[4], MMPoint2D left[4], MMPoint2D right[4])
{
    splitAt(p, halvesOf(p), left, right);
}

uint32_t mmFlattenCubic(MMPoint2D *out, int32_t stride, uint32_t room, const MMPoint2D p[4], uint32_t tolerance)
{
    if (room == 0)
        return 0;
    CubicPiece pending[MM_FLATTEN_MAX_PENDING];
    int pendingCount = 0;
    CubicPiece piece;
    for (int i = 0; i < 4; ++i)
        piece.p[i] = p[i];
    piece.depth = 0;
    uint32_t written = 0;
    for (;;) {
        /* Splitting adds one more point owed on top of this piece and the
         * pending halves, so it needs pendingCount + 2 points of room. */
        const bool mustStop = pendingCount + 1 >= MM_FLATTEN_MAX_PENDING || piece.depth >= kMaxDepth ||
                              room - written < (uint32_t)pendingCount + 2;
        if (!mustStop) {
            const CubicHalves halves = halvesOf(piece.p);
            if (!flatAt(piece.p, halves.m, tolerance)) {
                CubicPiece &right = pending[pendingCount++];
                splitAt(piece.p, halves, piece.p, right.p);
                right.depth = ++piece.depth;
                continue;
            }
        }
        *out = piece.p[3];
        out += stride;
        ++written;
        if (pendingCount == 0)
            return written;
        piece = pending[--pendingCount];
    }
}

void mmRaiseQuadratic(const MMPoint2D &p0, const MMPoint2D &q, const MMPoint2D &p2, MMPoint2D cubic[4])
{
    cubic[0] = p0;
    cubic[1] = MMPoint2D{ third((int64_t)p0.x + 2 * (int64_t)q.x), third((int64_t)p0.y + 2 * (int64_t)q.y) };
    cubic[2] = MMPoint2D{ third((int64_t)p2.x + 2 * (int64_t)q.x), third((int64_t)p2.y + 2 * (int64_t)q.y) };
    cubic[3] = p2;
}

} // namespace Graphics2D
} // namespace TIRN
