/* The coverage sweep's inner loops, shared by the sweep that hands rows on
 * in batches (mmcoverage.cpp) and the one that paints a solid fill's rows as
 * it finds their spans (paint/mmsolidsweep.cpp), which supplies the painting
 * step as PaintSpan. */
#ifndef GRAPHICS2D_MMSWEEP_H
#define GRAPHICS2D_MMSWEEP_H

#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/scan/mmgatheredrows.h"
#include "graphics2d/scan/mmspan.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
namespace sweep {

/* Where the spans of a swept row go: handed on in batches, or painted as
 * they come (a solid fill) and kept for Replay or not. */
enum class SpanOut { Batch, PaintAndKeep, Paint };

/* The spans of the row being swept, as they are gathered into the line's
 * batch. Sweep keeps this in locals, apart from the line: the compiler must
 * take every store into the accumulators as a possible change of the line's
 * own fields, and would read those again after each one. */
struct SpanWriter {
    MMSpan *spans;
    uint32_t count;
    uint32_t batches; /* batches handed on */
    int32_t lastEnd;  /* the end and coverage of the last span, when count > 0 */
    int32_t lastCoverage;
    int32_t origin;
    int32_t paintLeft;
    int32_t paintRight;
    int32_t y;
    const MMSpanSink *sink;
    const MMSolidFill *solid; /* a solid fill's, when painted as they come */
    uint32_t *row;            /* the row's first pixel then */
};

/* Hands the batch on, unless its spans have been painted already: added to
 * the sink's list of rows when it has one with room, else to paintRows. */
template <SpanOut Out>
inline void flushSpans(SpanWriter &out)
{
    if (out.count) {
        if (Out == SpanOut::Batch) {
            MMGatheredRows *gathered = out.sink->gathered;
            if (gathered && gathered->fits(out.count))
                gathered->add(out.y, out.spans, out.count);
            else
                out.sink->paintRows(out.sink->target, out.y, 1, out.spans, out.count);
        }
        ++out.batches;
    }
}

/* What sweepMarked reads and changes of its SpanWriter at every span, in
 * locals of its own: the writer's fields would be read back from memory
 * after each clear of the accumulators, as either might change the other. */
struct SpanTail {
    MMSpan *spans;
    uint32_t count;
    int32_t lastEnd;
    int32_t lastCoverage;
    int32_t origin;
    int32_t paintLeft;
    int32_t paintRight;
};

inline SpanTail tailOf(const SpanWriter &out)
{
    return SpanTail{ out.spans, out.count, out.lastEnd, out.lastCoverage, out.origin, out.paintLeft, out.paintRight };
}

inline void storeTail(SpanWriter &out, const SpanTail &tail)
{
    out.count = tail.count;
    out.lastEnd = tail.lastEnd;
    out.lastCoverage = tail.lastCoverage;
}

/* Adds columns [index, index + length) with one coverage to the batch,
 * clipped to the painted range unless the row is known to lie within it
 * (Clip false), and merged with the span before when they meet and match.
 * A solid fill paints them at once (PaintSpan::paint(out, x, length,
 * coverage)): the spans of a row do not overlap, so their order and merging
 * do not change the pixels. */
template <bool Clip, SpanOut Out, typename PaintSpan>
inline void emitSpan(SpanWriter &out, SpanTail &tail, int32_t index, int32_t length, MMCover24 value)
{
    const int32_t coverage = mmCoverageOf(value);
    if (coverage == 0)
        return;
    int32_t x = index + tail.origin;
    int32_t end = x + length;
    if (Clip) {
        if (x < tail.paintLeft)
            x = tail.paintLeft;
        if (end > tail.paintRight)
            end = tail.paintRight;
        if (x >= end)
            return;
    }
    if (Out != SpanOut::Batch) {
        PaintSpan::paint(out, x, end - x, coverage);
        if (Out == SpanOut::Paint)
            return;
    }
    if (tail.count) {
        if (tail.lastEnd == x && tail.lastCoverage == coverage) {
            tail.spans[tail.count - 1].length += end - x;
            tail.lastEnd = end;
            return;
        }
        if (tail.count == MMCoverageLine::SpanBatch) {
            storeTail(out, tail);
            flushSpans<Out>(out);
            tail.count = 0;
        }
    }
    tail.spans[tail.count++] = MMSpan{ x, end - x, coverage };
    tail.lastEnd = end;
    tail.lastCoverage = coverage;
}

/* Turns the marked columns of words firstWord to lastWord into spans: a
 * column's own coverage, and one span for the untouched columns between two
 * marked ones. Leaves the accumulators and marks it visits zero. */
template <bool Clip, SpanOut Out, typename PaintSpan>
void sweepMarked(SpanWriter &out, MMCover24 *cellAt, MMCover24 *coverAt, uint32_t *markAt, int32_t firstWord,
                 int32_t lastWord)
{
    SpanTail tail = tailOf(out);
    MMCover24 running = 0;
    int32_t runStart = 0;
    for (int32_t word = firstWord; word <= lastWord; ++word) {
        uint32_t bits = markAt[word];
        if (!bits)
            continue;
        markAt[word] = 0;
        do {
            const int32_t index = word * 32 + __builtin_ctz(bits);
            bits &= bits - 1;
            if (running && runStart < index)
                emitSpan<Clip, Out, PaintSpan>(out, tail, runStart, index - runStart, running);
            running += coverAt[index];
            coverAt[index] = 0;
            const MMCover24 own = cellAt[index] + running;
            cellAt[index] = 0;
            emitSpan<Clip, Out, PaintSpan>(out, tail, index, 1, own);
            runStart = index + 1;
        } while (bits);
    }
    storeTail(out, tail);
}

/* Sweeps the marked columns into out, clipped unless within, and hands on
 * what is left of the batch. */
template <SpanOut Out, typename PaintSpan>
void sweepRow(SpanWriter &out, bool within, MMCover24 *cells, MMCover24 *cover, uint32_t *marks, int32_t firstWord,
              int32_t lastWord)
{
    if (within)
        sweepMarked<false, Out, PaintSpan>(out, cells, cover, marks, firstWord, lastWord);
    else
        sweepMarked<true, Out, PaintSpan>(out, cells, cover, marks, firstWord, lastWord);
    flushSpans<Out>(out);
}

/* sweepMarked for a row whose only touched columns are a held pair
 * (MMCoverageLine::HeldPair): the left column, the columns between it and
 * the right one at the left one's cover, then the right column, whose cover
 * brings the running sum back to zero. */
template <bool Clip, SpanOut Out, typename PaintSpan>
__attribute__((always_inline)) inline void sweepPair(SpanWriter &out, const MMCoverageLine::HeldPair pair)
{
    SpanTail tail = tailOf(out);
    emitSpan<Clip, Out, PaintSpan>(out, tail, pair.left, 1, pair.leftCells + pair.cover);
    if (pair.cover && pair.left + 1 < pair.right)
        emitSpan<Clip, Out, PaintSpan>(out, tail, pair.left + 1, pair.right - pair.left - 1, pair.cover);
    emitSpan<Clip, Out, PaintSpan>(out, tail, pair.right, 1, pair.rightCells);
    storeTail(out, tail);
}

/* sweepRow for a held pair, in the caller: its batch starts empty, which
 * the spans' merging and the batch's limit then need not test. */
template <SpanOut Out, typename PaintSpan>
__attribute__((always_inline)) inline void sweepPairRow(SpanWriter &out, bool within,
                                                        const MMCoverageLine::HeldPair pair)
{
    if (within)
        sweepPair<false, Out, PaintSpan>(out, pair);
    else
        sweepPair<true, Out, PaintSpan>(out, pair);
    flushSpans<Out>(out);
}

/* The PaintSpan of a sweep that only hands its batches on. */
struct HandOnly {
    static void paint(const SpanWriter &, int32_t, int32_t, int32_t) {}
};

} // namespace sweep
} // namespace Graphics2D
} // namespace TIRN

#endif
