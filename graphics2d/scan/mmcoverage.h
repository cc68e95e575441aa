/* MMCoverageLine: the coverage of the pixel row being scan converted.
 *
 * In:  sub-scanline spans (addSubSpan) or, in exact mode, bands between two
 *      edges over one step (SmoothEdges), in pixel space: 16.16 x where
 *      column c covers [c, c + 1), i.e. device x + 0.5.
 * Out: the finished row as spans (MMSpan, coverage 16.16) handed to a
 *      painter by Sweep, or painted by Sweep itself for a solid fill
 *      (mmsolidfill.h).
 *
 * Each column has two accumulators, as the cells of an exact-area rasteriser
 * do: `cover` the change of the running coverage from that column on (what
 * every column right of an edge gets), `cells` what the column gets besides
 * (the partial areas of the columns an edge crosses, less the change of cover
 * an edge makes in a column it covers only in part). A span or band so costs
 * the columns its edges cross, not its width, and Sweep turns a run of
 * untouched columns into one span. A bitmap marks the touched columns; Sweep
 * visits only those and leaves both accumulators and the bitmap zero.
 * It keeps the last row's spans, so that rows known to be alike can be
 * painted again without being gathered (Replay).
 *
 * Most rows of a filled shape are a run of samples between two steep sides,
 * each staying in one column: the first such run of an empty row may be held
 * apart (`held`), runs in the same two columns add to it, and the sweep
 * makes the row's spans from it without the accumulators or the bitmap.
 * Anything else added to the row writes the held pair in first.
 *
 * Columns are indexed from `origin`, one column left of the gathered range,
 * and the line holds two more on the right: the scan converter keeps every
 * edge within one pixel of the gathered range (mmguard.h), so no index falls
 * outside. Only the painted range, within it, is handed on. Coverage is clamped to 0..MM_COVERAGE_FULL when spans are made.
 *
 * The accumulators are 8.24 (MMCover24): a row cut into many thin bands (a
 * polygon with hundreds of vertices in one pixel row) truncates each band's
 * area, and at 24 fraction bits those losses stay far below what a 16.16 span
 * can show. Sums wrap as unsigned numbers on purpose, so a pixel crossed by
 * many edges cannot overflow on the way; only the net value, a few pixels at
 * most, is read as signed.
 *
 * The storage is one block from mmAlloc, grown by Reserve and kept between
 * operations, so drawing allocates nothing once the line has reached the
 * width of its target. */
#ifndef GRAPHICS2D_MMCOVERAGE_H
#define GRAPHICS2D_MMCOVERAGE_H

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/scan/mmspan.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* Coverage accumulators in 8.24: MM_COVER24_ONE is one whole pixel. */
typedef uint32_t MMCover24;
const MMCover24 MM_COVER24_ONE = 1u << 24;

/* An accumulated 8.24 value as 16.16 coverage, rounded, clamped to
 * 0..MM_COVERAGE_FULL. */
inline int32_t mmCoverageOf(MMCover24 v)
{
    const int32_t net = (int32_t)v;
    if (net <= 0)
        return 0;
    return net >= (int32_t)MM_COVER24_ONE ? MM_COVERAGE_FULL : (net + 0x80) >> 8;
}

struct MMCoverageLine {
    /* Spans gathered before they are handed on in one call. */
    static constexpr uint32_t SpanBatch = 128;
    /* Columns beyond the painted range: one guard column on the left, one on
     * the right and the cover entry after it, rounded up. */
    static constexpr uint32_t GuardColumns = 4;
    /* spanMin of a line that holds nothing. */
    static constexpr int32_t Empty = 0x7FFF;
    /* One column in 16.16, and the shift from 16.16 to 8.24. */
    static constexpr int32_t Column = 0x10000;
    static constexpr int To24 = 8;

    MMCover24 *cells;
    MMCover24 *cover;
    uint32_t *marks;
    uint32_t capacity; /* columns of cells and cover */
    int32_t origin;    /* device column of index 0 */
    int32_t paintLeft; /* device columns painted: [paintLeft, paintRight) */
    int32_t paintRight;
    int32_t spanMin; /* touched indices; Empty when none */
    int32_t spanMax;
    uint32_t replaySpans; /* spans of the last row, still in spans */
    bool replayable;      /* the last row went out in one batch (or none) */
    /* The amounts of a row's two end columns, left before right, held back
     * while holding; the accumulators then hold nothing. */
    struct HeldPair {
        int32_t left;
        int32_t right;
        MMCover24 leftCells;
        MMCover24 rightCells;
        MMCover24 cover; /* the left column's; the right one's is its negative */
    };
    bool holding;
    HeldPair held;
    MMSpan spans[SpanBatch];

    /* Room for a painted range of width columns (plus the guard columns), all
     * zero. Answers MM_OK or MM_NO_MEMORY (the line then keeps what it had). */
    int Reserve(uint32_t width);

    /* Frees the storage. */
    void Release();

    /* Starts a polygon painted over device columns [left, right), for which
     * Reserve(right - left) has succeeded. */
    void Begin(int32_t left, int32_t right) { BeginGathered(left, left, right); }
    /* Starts a polygon gathered from device column gatheredLeft on, of
     * which columns [left, right) are handed on; Reserve must have
     * succeeded for the gathered width. */
    void BeginGathered(int32_t gatheredLeft, int32_t left, int32_t right);

    bool isEmpty() const { return spanMin == Empty && !holding; }

    /* Writes a held pair into the accumulators, marked, as if it had never
     * been held. */
    void settleHeld()
    {
        if (holding)
            writeHeld();
    }

    /* One sub-scanline of a span from xl to xr, each sample worth a pixel
     * >> shift: columns strictly inside get the whole sample and the two end
     * columns their covered part. Without anti-aliasing (shift 0) a column
     * gets the whole sample when its centre lies in the span, else nothing. */
    void addSubSpan(MMFixed xl, MMFixed xr, int shift)
    {
        settleHeld();
        addSubSpanUnheld(xl, xr, shift);
    }
    /* addSubSpan on a line that holds no pair (after settleHeld), for the
     * converter's loops, which settle once for all their spans. */
    void addSubSpanUnheld(MMFixed xl, MMFixed xr, int shift);

    /* addSubSpan (shift 1 to 8) for each of samples sub-scanlines whose
     * ends move along straight lines: sample s spans from xl + s x leftStep
     * to xr + s x rightStep (sums wrapping as 32-bit numbers), each end
     * brought within [low, high] first. An end column gathers the samples
     * that fall in it before it is written and marked once. */
    void addSubSpanRun(MMFixed xl, MMFixed xr, MMFixed leftStep, MMFixed rightStep, int samples, int shift, MMFixed low,
                       MMFixed high);

    /* The exact area of the band of the given height (16.16 rows, at most one
     * row) between a left edge running from leftTop to leftBottom and a right
     * edge from rightTop to rightBottom; the left edge must not lie right of
     * the right one. */
    void SmoothEdges(MMFixed leftTop, MMFixed leftBottom, MMFixed rightTop, MMFixed rightBottom, MMFixed height);

    /* sign x the area, column by column, that lies right of one straight edge
     * from top to bottom within a band of the given height. */
    void addEdgeArea(MMFixed top, MMFixed bottom, MMFixed height, int32_t sign);

    /* Hands the gathered row to sink as device row y and clears the line; an
     * empty line hands nothing on and leaves nothing to replay. Columns from
     * paintEnd on (device columns) are cleared without being handed on.
     * A sink with a solid fill gets the row painted, not handed on; without
     * keepForReplay (the row will not be replayed) its spans are then not
     * kept either, and canReplay answers false. */
    void Sweep(int32_t y, const MMSpanSink &sink, int32_t paintEnd = INT32_MAX, bool keepForReplay = true);

    /* Whether Replay can repeat the last row swept. */
    bool canReplay() const { return replayable; }

    /* Hands the spans of the last row swept to sink again, for the given
     * number of rows from y; for rows whose coverage is known to equal the
     * last one's. */
    void Replay(int32_t y, int32_t rows, const MMSpanSink &sink);

private:
    /* Sweep for a sink without a solid fill and with one, each for a row
     * of the accumulators and for one that holds only a held pair. */
    void sweepBatches(int32_t y, const MMSpanSink &sink, int32_t paintEnd);
    void sweepSolid(int32_t y, const MMSpanSink &sink, int32_t paintEnd, bool keepForReplay);
    void sweepHeld(int32_t y, const MMSpanSink &sink, int32_t paintEnd);
    void sweepHeldSolid(int32_t y, const MMSpanSink &sink, int32_t paintEnd, bool keepForReplay);
    bool isHeldWithin(int32_t paintEnd) const;
    void writeHeld();
    void holdOrAdd(int32_t left, int32_t right, MMCover24 leftCells, MMCover24 covered, MMCover24 rightCells);
    bool isWithin(int32_t paintEnd) const;
    void endSweep(uint32_t kept, bool canReplayKept);
    void mark(int32_t index);
    /* The amounts a run of samples has gathered for one column (index -1:
     * none yet). */
    struct GatheredColumn {
        int32_t index = -1;
        MMCover24 cells = 0;
        MMCover24 cover = 0;
    };
    void gatherIn(GatheredColumn &g, int32_t index);
    void flushGathered(const GatheredColumn &g);
    bool addInEndColumns(MMFixed xl, MMFixed xr, MMFixed lastLeft, MMFixed lastRight, MMFixed leftStep,
                         MMFixed rightStep, int samples, int shift);
    template <bool Bring>
    void gatherSamples(MMFixed xl, MMFixed xr, MMFixed leftStep, MMFixed rightStep, int samples, int shift,
                       MMFixed low, MMFixed high, GatheredColumn &leftEnd, GatheredColumn &rightEnd);
    void widen(int32_t first, int32_t last);
    void touchRange(int32_t first, int32_t last);
};

/* Every span lies within the touched columns: a row inside the painted
 * range, as most rows of a shape are, needs no clipping. */
inline bool MMCoverageLine::isWithin(int32_t paintEnd) const
{
    return spanMin + origin >= paintLeft && spanMax + 1 + origin <= paintEnd;
}

/* isWithin for a row that holds only a held pair. */
inline bool MMCoverageLine::isHeldWithin(int32_t paintEnd) const
{
    return held.left + origin >= paintLeft && held.right + 1 + origin <= paintEnd;
}

inline void MMCoverageLine::endSweep(uint32_t kept, bool canReplayKept)
{
    replaySpans = kept;
    replayable = canReplayKept;
    spanMin = Empty;
    spanMax = -1;
}

inline void MMCoverageLine::Sweep(int32_t y, const MMSpanSink &sink, int32_t paintEnd, bool keepForReplay)
{
    if (sink.solid) {
        if (holding)
            sweepHeldSolid(y, sink, paintEnd, keepForReplay);
        else
            sweepSolid(y, sink, paintEnd, keepForReplay);
    } else if (holding) {
        sweepHeld(y, sink, paintEnd);
    } else {
        sweepBatches(y, sink, paintEnd);
    }
}

/* The accumulation of sub-scanline spans is the converter's innermost step,
 * hence inline. The columns of one span are marked one by one but widen the
 * touched range once: its first column lies left of all the others. */
inline void MMCoverageLine::mark(int32_t index)
{
    marks[index >> 5] |= 1u << (index & 31);
}

inline void MMCoverageLine::widen(int32_t first, int32_t last)
{
    if (first < spanMin)
        spanMin = first;
    if (last > spanMax)
        spanMax = last;
}

inline void MMCoverageLine::addSubSpanUnheld(MMFixed xl, MMFixed xr, int shift)
{
    if (xl >= xr)
        return;
    const int32_t base = origin * Column;
    xl -= base;
    xr -= base;
    const MMCover24 sample = MM_COVER24_ONE >> shift;
    if (shift == 0) {
        /* The columns whose centre c + 0.5 lies in [xl, xr). The partial
         * amounts of anti-aliased sampling, taken whole, would paint only the
         * columns strictly between the span's end columns: nothing at all
         * for a bar one pixel wide on pixel boundaries, and the end columns
         * of any span never, however much of them it covers. */
        const int32_t first = (xl - MM_FIX_HALF + 0xFFFF) >> 16;
        const int32_t end = (xr - MM_FIX_HALF + 0xFFFF) >> 16;
        if (first < end) {
            cover[first] += sample;
            cover[end] -= sample;
            mark(first);
            mark(end);
            widen(first, end);
        }
        return;
    }
    /* Each sample adds 16.16 amounts truncated by >> shift, as drawings have
     * always been made; in 8.24 they are whole multiples of 256, so the
     * rounding of mmCoverageOf leaves their sum exact. */
    const int32_t pl = xl >> 16;
    const int32_t pr = xr >> 16;
    if (pl == pr) {
        cells[pl] += (MMCover24)((xr - xl) >> shift) << To24;
        mark(pl);
        widen(pl, pl);
        return;
    }
    /* The cover change is made in column pl itself, which gets of the
     * sample only the part right of xl: no mark for the column after it. */
    cells[pl] += ((MMCover24)((Column - (xl & 0xFFFF)) >> shift) << To24) - sample;
    cells[pr] += (MMCover24)((xr & 0xFFFF) >> shift) << To24;
    cover[pl] += sample;
    cover[pr] -= sample;
    mark(pl);
    mark(pr);
    widen(pl, pr);
}

} // namespace Graphics2D
} // namespace TIRN

#endif
