/* MMBezier2 and MMBezier3. Midpoints are 64-bit sums halved toward zero, as
 * in the drawing flattener, so any 16.16 input is safe. */
#include "graphics2d/path/mmbezier.h"

#include "graphics2d/path/mmflatten.h"

#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

/* The tolerance of MMBezier3: the drawing tolerance of the identity matrix. */
const uint32_t kCubicTolerance = 0x20000;
/* A quadratic piece is flat when |cross| stays below this (24.8 products). */
const int64_t kQuadraticTolerance = 0xA0000;
/* Halvings after which PreScan stops whatever the flatness test says. */
const int kMaxPreScanDepth = 32;

inline MMPoint2D midpoint(const MMPoint2D &a, const MMPoint2D &b)
{
    return MMPoint2D{ (MMFixed)(((int64_t)a.x + b.x) / 2), (MMFixed)(((int64_t)a.y + b.y) / 2) };
}

inline MMFixed lerp(MMFixed a, MMFixed b, MMFixed t)
{
    return (MMFixed)(a + ((((int64_t)b - a) * t) >> 16));
}

inline MMPoint2D lerp(const MMPoint2D &a, const MMPoint2D &b, MMFixed t)
{
    return MMPoint2D{ lerp(a.x, b.x, t), lerp(a.y, b.y, t) };
}

inline MMFixed clampParameter(MMFixed t)
{
    return t < 0 ? 0 : (t > MM_FIX_ONE ? MM_FIX_ONE : t);
}

} // namespace

void MMBezier3::Init(const MMPoint2D &p0, const MMPoint2D &p1, const MMPoint2D &p2, const MMPoint2D &p3)
{
    piece[0] = p0;
    piece[1] = p1;
    piece[2] = p2;
    piece[3] = p3;
    pendingCount = 0;
}

uint32_t MMBezier3::Flatten(MMPoint2D *out, uint32_t room)
{
    if (room == 0)
        return 0;
    uint32_t written = 0;
    for (;;) {
        const bool mustStop = pendingCount == MaxPending || room - written < (uint32_t)pendingCount + 2;
        if (!mustStop && !mmCubicIsFlat(piece, kCubicTolerance)) {
            mmSplitCubic(piece, piece, pending[pendingCount++]);
            continue;
        }
        out[written++] = piece[3];
        if (pendingCount == 0)
            return written;
        memcpy(piece, pending[--pendingCount], sizeof piece);
    }
}

void MMBezier2::Init(const MMPoint2D &p0, const MMPoint2D &p1, const MMPoint2D &p2)
{
    piece[0] = p0;
    piece[1] = p1;
    piece[2] = p2;
    pendingCount = 0;
}

bool MMBezier2::pieceIsFlat() const
{
    const MMPoint2D m = midpoint(midpoint(piece[0], piece[1]), midpoint(piece[1], piece[2]));
    const int64_t cross = (((int64_t)m.x - piece[0].x) >> 8) * (((int64_t)piece[2].y - m.y) >> 8) -
                          (((int64_t)m.y - piece[0].y) >> 8) * (((int64_t)piece[2].x - m.x) >> 8);
    return (cross < 0 ? -cross : cross) < kQuadraticTolerance;
}

/* The piece becomes its left half; the right half goes to right. */
void MMBezier2::splitPiece(MMPoint2D right[3])
{
    const MMPoint2D a = midpoint(piece[0], piece[1]);
    const MMPoint2D b = midpoint(piece[1], piece[2]);
    const MMPoint2D m = midpoint(a, b);
    right[0] = m;
    right[1] = b;
    right[2] = piece[2];
    piece[1] = a;
    piece[2] = m;
}

uint32_t MMBezier2::Flatten(MMPoint2D *out, uint32_t room)
{
    if (room == 0)
        return 0;
    uint32_t written = 0;
    for (;;) {
        const bool mustStop = pendingCount == MaxPending || room - written < (uint32_t)pendingCount + 2;
        if (!mustStop && !pieceIsFlat()) {
            splitPiece(pending[pendingCount++]);
            continue;
        }
        out[written++] = piece[2];
        if (pendingCount == 0)
            return written;
        memcpy(piece, pending[--pendingCount], sizeof piece);
    }
}

MMFixed MMBezier2::GetMinY() const
{
    /* y(t) = (1-t)^2 y0 + 2t(1-t) y1 + t^2 y2 turns where
     * t = (y0 - y1) / (y0 - 2 y1 + y2); the least y is there or at an end. */
    const int64_t y0 = piece[0].y, y1 = piece[1].y, y2 = piece[2].y;
    /* With the control point above both ends the turn lies inside and is
     * lower than either end; otherwise y is monotonic or turns downward. */
    if (y1 < y0 && y1 < y2)
        return (MMFixed)(((y0 - y1) << 16) / (y0 - 2 * y1 + y2));
    return y2 < y0 ? MM_FIX_ONE : 0;
}

void MMBezier2::Eval(MMFixed t, MMPoint2D *out) const
{
    t = clampParameter(t);
    *out = lerp(lerp(piece[0], piece[1], t), lerp(piece[1], piece[2], t), t);
}

int MMBezier2::Flatten(MMFixed yLimit, MMPoint2D *out)
{
    for (;;) {
        if (piece[0].y >= yLimit) {
            *out = piece[0];
            return 1;
        }
        if (pendingCount < MaxPending && !pieceIsFlat()) {
            splitPiece(pending[pendingCount++]);
            continue;
        }
        if (pendingCount == 0) {
            *out = piece[2];
            piece[0] = piece[1] = piece[2];
            return 0;
        }
        memcpy(piece, pending[--pendingCount], sizeof piece);
    }
}

void MMBezier2::PreScan(MMFixed t, MMPoint2D *out)
{
    t = clampParameter(t);
    MMFixed low = 0, high = MM_FIX_ONE;
    for (int depth = 0; depth < kMaxPreScanDepth && !pieceIsFlat(); ++depth) {
        const MMFixed middle = low + (high - low) / 2;
        if (t < middle && pendingCount == MaxPending)
            break; /* the right half would have nowhere to wait */
        MMPoint2D right[3];
        splitPiece(right);
        if (t < middle) {
            memcpy(pending[pendingCount++], right, sizeof right);
            high = middle;
        } else {
            memcpy(piece, right, sizeof piece);
            low = middle;
        }
    }
    *out = piece[0];
}

} // namespace Graphics2D
} // namespace TIRN
