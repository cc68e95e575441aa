/* MMCoverageLine. Areas are products of heights and widths truncated to 8.24
 * by right shifts: a band of height h and width w, both 16.16, covers
 * h x w >> 8 of a pixel in 8.24, and the trapezoid right of an edge piece is
 * formed from twice its mean width, hence >> 9; with the height already in
 * 8.24 (an edge crossing several columns) it is >> 17. Products are 64-bit. */
#include "graphics2d/scan/mmcoverage.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/paint/mmsolidfill.h"
#include "graphics2d/status/mmstatus.h"

#include <algorithm>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const int32_t kColumn = MMCoverageLine::Column;
const int kTo24 = MMCoverageLine::To24;

inline uint32_t markWords(uint32_t columns)
{
    return (columns + 31) / 32;
}

} // namespace

int MMCoverageLine::Reserve(uint32_t width)
{
    const uint64_t wanted = (((uint64_t)width + GuardColumns) + 31) & ~(uint64_t)31;
    if (cells && wanted <= capacity)
        return MM_OK;
    const uint64_t bytes = wanted * 2 * sizeof(MMCover24) + markWords((uint32_t)wanted) * sizeof(uint32_t);
    if (wanted > UINT32_MAX || bytes > SIZE_MAX)
        return MM_NO_MEMORY;
    void *block = mmAlloc((size_t)bytes);
    if (!block)
        return MM_NO_MEMORY;
    memset(block, 0, (size_t)bytes);
    Release();
    cells = static_cast<MMCover24 *>(block);
    cover = cells + wanted;
    marks = reinterpret_cast<uint32_t *>(cover + wanted);
    capacity = (uint32_t)wanted;
    spanMin = Empty;
    spanMax = -1;
    replayable = false;
    return MM_OK;
}

void MMCoverageLine::Release()
{
    mmFree(cells);
    cells = nullptr;
    cover = nullptr;
    marks = nullptr;
    capacity = 0;
    spanMin = Empty;
    spanMax = -1;
}

void MMCoverageLine::BeginGathered(int32_t gatheredLeft, int32_t left, int32_t right)
{
    origin = gatheredLeft - 1;
    paintLeft = left;
    paintRight = right;
    spanMin = Empty;
    spanMax = -1;
    replayable = false;
}

/* Marks columns first to last, a word of the bitmap at a time. */
inline void MMCoverageLine::touchRange(int32_t first, int32_t last)
{
    const int32_t firstWord = first >> 5;
    const int32_t lastWord = last >> 5;
    const uint32_t fromFirst = ~0u << (first & 31);
    const uint32_t toLast = ~0u >> (31 - (last & 31));
    if (firstWord == lastWord) {
        marks[firstWord] |= fromFirst & toLast;
    } else {
        marks[firstWord] |= fromFirst;
        for (int32_t word = firstWord + 1; word < lastWord; ++word)
            marks[word] = ~0u;
        marks[lastWord] |= toLast;
    }
    if (first < spanMin)
        spanMin = first;
    if (last > spanMax)
        spanMax = last;
}

void MMCoverageLine::addEdgeArea(MMFixed top, MMFixed bottom, MMFixed height, int32_t sign)
{
    const int32_t base = origin * kColumn;
    int32_t a = top - base;
    int32_t b = bottom - base;
    if (a > b) {
        const int32_t t = a;
        a = b;
        b = t;
    }
    const int32_t first = a >> 16;
    const int32_t last = b >> 16;
    if (first == last) {
        const int64_t twiceWidth = 2 * (int64_t)(first + 1) * kColumn - a - b;
        cells[first] += (MMCover24)(sign * (((int64_t)height * twiceWidth) >> (kTo24 + 1)));
    } else {
        /* The edge's piece in column c spans the rows between the heights at
         * which it crosses the column's left and right boundaries; the column
         * gets the trapezoid right of that piece plus the full width of every
         * row the edge spends left of it. */
        const int64_t w = (int64_t)b - a;
        const int64_t fullHeight = (int64_t)height << kTo24; /* 8.24 rows */
        /* The height at the right boundary X of column c is
         * fullHeight (X - a) / w, stepped from column to column as a
         * quotient and a remainder. */
        const int64_t firstNumerator = fullHeight * ((int64_t)(first + 1) * kColumn - a);
        const int64_t stepNumerator = fullHeight * kColumn;
        int64_t boundary = firstNumerator / w;
        int64_t remainder = firstNumerator % w;
        const int64_t boundaryStep = stepNumerator / w;
        const int64_t remainderStep = stepNumerator % w;
        int64_t heightBefore = 0;
        for (int32_t c = first; c <= last; ++c) {
            const int64_t heightAfter = c < last ? boundary : fullHeight;
            const int64_t left = c == first ? a : (int64_t)c * kColumn;
            const int64_t right = c == last ? b : (int64_t)(c + 1) * kColumn;
            const int64_t twiceWidth = 2 * (int64_t)(c + 1) * kColumn - left - right;
            const int64_t area = ((heightAfter - heightBefore) * twiceWidth) >> 17;
            cells[c] += (MMCover24)(sign * (heightBefore + area));
            heightBefore = heightAfter;
            boundary += boundaryStep;
            remainder += remainderStep;
            if (remainder >= w) {
                ++boundary;
                remainder -= w;
            }
        }
    }
    /* The columns right of the edge get the band's full height; its last
     * column has had its part above. */
    const MMCover24 coverChange = (MMCover24)(sign * ((int64_t)height << kTo24));
    cells[last] -= coverChange;
    cover[last] += coverChange;
    touchRange(first, last);
}

void MMCoverageLine::SmoothEdges(MMFixed leftTop, MMFixed leftBottom, MMFixed rightTop, MMFixed rightBottom,
                                 MMFixed height)
{
    if (height <= 0)
        return;
    addEdgeArea(leftTop, leftBottom, height, 1);
    addEdgeArea(rightTop, rightBottom, height, -1);
}

void MMCoverageLine::Replay(int32_t y, int32_t rows, const MMSpanSink &sink)
{
    if (replayable && replaySpans && rows > 0)
        sink.paintRows(sink.target, y, rows, spans, replaySpans);
}

namespace {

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

/* Hands the batch on, unless its spans have been painted already. */
template <SpanOut Out>
inline void flushSpans(SpanWriter &out)
{
    if (out.count) {
        if (Out == SpanOut::Batch)
            out.sink->paintRows(out.sink->target, out.y, 1, out.spans, out.count);
        ++out.batches;
    }
}

/* Adds columns [index, index + length) with one coverage to the batch,
 * clipped to the painted range unless the row is known to lie within it
 * (Clip false), and merged with the span before when they meet and match.
 * A solid fill paints them at once: the spans of a row do not overlap, so
 * their order and merging do not change the pixels. */
template <bool Clip, SpanOut Out>
inline void emitSpan(SpanWriter &out, int32_t index, int32_t length, MMCover24 value)
{
    const int32_t coverage = mmCoverageOf(value);
    if (coverage == 0)
        return;
    int32_t x = index + out.origin;
    int32_t end = x + length;
    if (Clip) {
        if (x < out.paintLeft)
            x = out.paintLeft;
        if (end > out.paintRight)
            end = out.paintRight;
        if (x >= end)
            return;
    }
    if (Out != SpanOut::Batch) {
        mmPaintSolidSpan(*out.solid, out.row, x, end - x, coverage);
        if (Out == SpanOut::Paint)
            return;
    }
    if (out.count) {
        if (out.lastEnd == x && out.lastCoverage == coverage) {
            out.spans[out.count - 1].length += end - x;
            out.lastEnd = end;
            return;
        }
        if (out.count == MMCoverageLine::SpanBatch) {
            flushSpans<Out>(out);
            out.count = 0;
        }
    }
    out.spans[out.count++] = MMSpan{ x, end - x, coverage };
    out.lastEnd = end;
    out.lastCoverage = coverage;
}

/* Turns the marked columns of words firstWord to lastWord into spans: a
 * column's own coverage, and one span for the untouched columns between two
 * marked ones. Leaves the accumulators and marks it visits zero. */
template <bool Clip, SpanOut Out>
void sweepMarked(SpanWriter &out, MMCover24 *cellAt, MMCover24 *coverAt, uint32_t *markAt, int32_t firstWord,
                 int32_t lastWord)
{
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
                emitSpan<Clip, Out>(out, runStart, index - runStart, running);
            running += coverAt[index];
            coverAt[index] = 0;
            const MMCover24 own = cellAt[index] + running;
            cellAt[index] = 0;
            emitSpan<Clip, Out>(out, index, 1, own);
            runStart = index + 1;
        } while (bits);
    }
}

/* Sweeps the marked columns into out, clipped unless within, and hands on
 * what is left of the batch. */
template <SpanOut Out>
void sweepRow(SpanWriter &out, bool within, MMCover24 *cells, MMCover24 *cover, uint32_t *marks, int32_t firstWord,
              int32_t lastWord)
{
    if (within)
        sweepMarked<false, Out>(out, cells, cover, marks, firstWord, lastWord);
    else
        sweepMarked<true, Out>(out, cells, cover, marks, firstWord, lastWord);
    flushSpans<Out>(out);
}

} // namespace

/* Every span lies within the touched columns: a row inside the painted
 * range, as most rows of a shape are, needs no clipping. */
inline bool MMCoverageLine::isWithin(int32_t paintEnd) const
{
    return spanMin + origin >= paintLeft && spanMax + 1 + origin <= paintEnd;
}

inline void MMCoverageLine::endSweep(uint32_t kept, bool canReplayKept)
{
    replaySpans = kept;
    replayable = canReplayKept;
    spanMin = Empty;
    spanMax = -1;
}

void MMCoverageLine::sweepBatches(int32_t y, const MMSpanSink &sink, int32_t paintEnd)
{
    replaySpans = 0;
    replayable = true;
    if (isEmpty())
        return;
    SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink, nullptr, nullptr };
    sweepRow<SpanOut::Batch>(out, isWithin(out.paintRight), cells, cover, marks, spanMin >> 5, spanMax >> 5);
    endSweep(out.count, out.batches <= 1);
}

/* Apart from sweepBatches, whose registers it would take if the two were
 * one function. */
void MMCoverageLine::sweepSolid(int32_t y, const MMSpanSink &sink, int32_t paintEnd, bool keepForReplay)
{
    replaySpans = 0;
    replayable = keepForReplay;
    if (isEmpty())
        return;
    SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink, sink.solid,
                    mmSolidFillRow(*sink.solid, y) };
    const bool within = isWithin(out.paintRight);
    if (keepForReplay)
        sweepRow<SpanOut::PaintAndKeep>(out, within, cells, cover, marks, spanMin >> 5, spanMax >> 5);
    else
        sweepRow<SpanOut::Paint>(out, within, cells, cover, marks, spanMin >> 5, spanMax >> 5);
    endSweep(out.count, keepForReplay && out.batches <= 1);
}

} // namespace Graphics2D
} // namespace TIRN
