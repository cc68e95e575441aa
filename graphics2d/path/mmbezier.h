/* MMBezier2 and MMBezier3: the flatteners of motion paths (MMAnimPath) and the
 * rest of the curve toolkit.
 *
 * Each holds the piece being examined and a stack of pending right halves.
 * Flatten writes the points after p0 up to the end point with a fixed
 * tolerance (cubics: the drawing test at 0x20000, which is the tolerance of
 * the identity matrix; quadratics: |cross| < 0xA0000 of the midpoint's two
 * chords in 24.8), never more points than the room it is given; a full stack
 * or a room about to run out makes pieces flat. Plain values with no
 * resources: Init, then use. */
#ifndef GRAPHICS2D_MMBEZIER_H
#define GRAPHICS2D_MMBEZIER_H

#include "graphics2d/math/mmpoint.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMBezier3 {
    static constexpr int MaxPending = 33;

    MMPoint2D piece[4];
    MMPoint2D pending[MaxPending][4];
    int pendingCount;

    void Init(const MMPoint2D &p0, const MMPoint2D &p1, const MMPoint2D &p2, const MMPoint2D &p3);

    /* Writes at most room points (the points after p0, ending with p3) and
     * answers their number, 0 only when room is 0. */
    uint32_t Flatten(MMPoint2D *out, uint32_t room);
};

struct MMBezier2 {
    static constexpr int MaxPending = 33;

    MMPoint2D piece[3];
    MMPoint2D pending[MaxPending][3];
    int pendingCount;

    void Init(const MMPoint2D &p0, const MMPoint2D &p1, const MMPoint2D &p2);

    /* As MMBezier3::Flatten, for the quadratic. */
    uint32_t Flatten(MMPoint2D *out, uint32_t room);

    /* The parameter t (16.16, 0 to 1.0) at which the curve's y is smallest. */
    MMFixed GetMinY() const;

    /* The point of the current piece at parameter t (16.16, 0 to 1.0). */
    void Eval(MMFixed t, MMPoint2D *out) const;

    /* The incremental form for a scan converter: advances over flat pieces
     * until one starts at or below yLimit (y >= yLimit), writes that start and
     * answers 1; when the curve ends first, writes the end point and answers
     * 0 (the curve is then used up). */
    int Flatten(MMFixed yLimit, MMPoint2D *out);

    /* Halves the current piece toward its parameter t (16.16, 0 to 1.0)
     * until the piece holding t is flat; the halves after it stay pending,
     * the halves before it are dropped. Writes the start of that piece. */
    void PreScan(MMFixed t, MMPoint2D *out);

private:
    bool pieceIsFlat() const;
    void splitPiece(MMPoint2D right[3]);
};

} // namespace Graphics2D
} // namespace TIRN

#endif
