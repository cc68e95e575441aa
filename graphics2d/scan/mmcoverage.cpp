/* MMCoverageLine. Areas are products of heights and widths truncated to 8.24
 * by right shifts: a band of height h and width w, both 16.16, covers
 * h x w >> 8 of a pixel in 8.24, and the trapezoid right of an edge piece is
 * formed from twice its mean width, hence >> 9; with the height already in
 * 8.24 (an edge crossing several columns) it is >> 17. Products are 64-bit. */
#include "graphics2d/scan/mmcoverage.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/paint/mmvectors.h"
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
    denseWords = false;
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
    denseWords = false;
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
        denseWords |= lastWord - firstWord > 1;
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
};

inline void flushSpans(SpanWriter &out)
{
    if (out.count) {
        out.sink->paintRows(out.sink->target, out.y, 1, out.spans, out.count);
        ++out.batches;
    }
}

/* Adds columns [index, index + length) with one coverage (16.16) to the
 * batch, clipped to the painted range and merged with the span before when
 * they meet and match. */
inline void emitCoverage(SpanWriter &out, int32_t index, int32_t length, int32_t coverage)
{
    if (coverage == 0)
        return;
    int32_t x = index + out.origin;
    int32_t end = x + length;
    if (x < out.paintLeft)
        x = out.paintLeft;
    if (end > out.paintRight)
        end = out.paintRight;
    if (x >= end)
        return;
    if (out.count) {
        if (out.lastEnd == x && out.lastCoverage == coverage) {
            out.spans[out.count - 1].length += end - x;
            out.lastEnd = end;
            return;
        }
        if (out.count == MMCoverageLine::SpanBatch) {
            flushSpans(out);
            out.count = 0;
        }
    }
    out.spans[out.count++] = MMSpan{ x, end - x, coverage };
    out.lastEnd = end;
    out.lastCoverage = coverage;
}

/* The same for an accumulated 8.24 value. */
inline void emitSpan(SpanWriter &out, int32_t index, int32_t length, MMCover24 value)
{
    emitCoverage(out, index, length, mmCoverageOf(value));
}

/* A word of the bitmap with every column marked: its columns are worked out
 * a vector at a time (coveragesOfWord), then handed on. Near-horizontal
 * edges in exact mode mark whole stretches of columns. */
const uint32_t kDenseWord = ~0u;
const int32_t kWordColumns = 32;

/* Hands on the coverages of a dense word's columns from index on, one span
 * per run of equal ones: what one span per column, merged, gives. */
__attribute__((always_inline)) inline void emitWord(SpanWriter &out, int32_t index, const int32_t *coverage)
{
    int32_t from = 0;
    while (from < kWordColumns) {
        const int32_t value = coverage[from];
        int32_t to = from + 1;
        while (to < kWordColumns && coverage[to] == value)
            ++to;
        emitCoverage(out, index + from, to - from, value);
        from = to;
    }
}

/* Unsigned and signed lanes of four and eight columns. */
typedef uint32_t Columns4 __attribute__((vector_size(16)));
typedef int32_t Signed4 __attribute__((vector_size(16)));
#if defined(__x86_64__) || defined(__i386__)
typedef uint32_t Columns8 __attribute__((vector_size(32)));
typedef int32_t Signed8 __attribute__((vector_size(32)));
#endif

/* Each lane plus all the lanes before it, as the running cover adds up
 * column by column (wrapping alike). */
template <typename Columns>
__attribute__((always_inline)) inline void prefixSum(Columns &v)
{
    const Columns zero = {};
    if constexpr (sizeof(Columns) == 16) {
        v += __builtin_shufflevector(zero, v, 3, 4, 5, 6);
        v += __builtin_shufflevector(zero, v, 2, 3, 4, 5);
    } else {
        v += __builtin_shufflevector(zero, v, 7, 8, 9, 10, 11, 12, 13, 14);
        v += __builtin_shufflevector(zero, v, 6, 7, 8, 9, 10, 11, 12, 13);
        v += __builtin_shufflevector(zero, v, 4, 5, 6, 7, 8, 9, 10, 11);
    }
}

/* The 16.16 coverages of the 32 columns of a dense word from cells and
 * cover on, a vector of Columns at a time: the running cover adds up within
 * the vector and carries over to the next, each column adds its cells, and
 * mmCoverageOf is taken lane by lane (held first at one pixel, so that the
 * rounding cannot overflow). Clears the accumulators; answers the running
 * cover after the word (by value, so that Sweep keeps it in a register). */
template <typename Columns, typename Ints>
__attribute__((always_inline)) inline MMCover24 coveragesOfWord(MMCover24 *cells, MMCover24 *cover, MMCover24 running,
                                                                int32_t *coverage)
{
    constexpr int32_t Lanes = (int32_t)(sizeof(Columns) / sizeof(MMCover24));
    const Columns zero = {};
    const Ints one = (Ints){} + (int32_t)MM_COVER24_ONE;
    MMCover24 carry = running;
    for (int32_t k = 0; k < kWordColumns; k += Lanes) {
        Columns sum, own;
        memcpy(&sum, cover + k, sizeof sum);
        memcpy(&own, cells + k, sizeof own);
        memcpy(cover + k, &zero, sizeof zero);
        memcpy(cells + k, &zero, sizeof zero);
        prefixSum(sum);
        sum += carry;
        carry = sum[Lanes - 1];
        const Ints net = (Ints)(own + sum);
        const Ints held = net < one ? net : one;
        const Ints rounded = (held + 0x80) >> 8;
        const Ints result = rounded & (rounded > 0);
        memcpy(coverage + k, &result, sizeof result);
    }
    return carry;
}

MMCover24 coveragesOfWordFours(MMCover24 *cells, MMCover24 *cover, MMCover24 running, int32_t *coverage)
{
    return coveragesOfWord<Columns4, Signed4>(cells, cover, running, coverage);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) MMCover24 coveragesOfWordEights(MMCover24 *cells, MMCover24 *cover,
                                                                MMCover24 running, int32_t *coverage)
{
    return coveragesOfWord<Columns8, Signed8>(cells, cover, running, coverage);
}
#endif

/* The coverages of a dense word, in the form the machine takes now. */
inline MMCover24 coveragesOfDenseWord(bool wide, MMCover24 *cells, MMCover24 *cover, MMCover24 running,
                                      int32_t *coverage)
{
#if defined(__x86_64__) || defined(__i386__)
    if (wide)
        return coveragesOfWordEights(cells, cover, running, coverage);
#else
    (void)wide;
#endif
    return coveragesOfWordFours(cells, cover, running, coverage);
}

/* Hands on the columns of the marked words from column first to last, and
 * clears them; with Dense, a word with every column marked goes a vector
 * at a time (coveragesOfWord), the others column by column. */
template <bool Dense>
__attribute__((always_inline)) inline void sweepWords(SpanWriter &out, MMCover24 *cellAt, MMCover24 *coverAt,
                                                      uint32_t *markAt, int32_t first, int32_t last)
{
    const int32_t lastWord = last >> 5;
    MMCover24 running = 0;
    int32_t runStart = first;
    for (int32_t word = first >> 5; word <= lastWord; ++word) {
        uint32_t bits = markAt[word];
        if (!bits)
            continue;
        markAt[word] = 0;
        if (Dense && bits == kDenseWord) {
            const int32_t column = word * kWordColumns;
            if (running && runStart < column)
                emitSpan(out, runStart, column - runStart, running);
            int32_t coverage[kWordColumns];
            running = coveragesOfDenseWord(mmWideVectors(), cellAt + column, coverAt + column, running, coverage);
            emitWord(out, column, coverage);
            runStart = column + kWordColumns;
            continue;
        }
        do {
            const int32_t index = word * 32 + __builtin_ctz(bits);
            bits &= bits - 1;
            if (running && runStart < index)
                emitSpan(out, runStart, index - runStart, running);
            running += coverAt[index];
            coverAt[index] = 0;
            const MMCover24 own = cellAt[index] + running;
            cellAt[index] = 0;
            emitSpan(out, index, 1, own);
            runStart = index + 1;
        } while (bits);
    }
}

} // namespace

/* A row with dense words is swept out of line, so that the sweep of the
 * other rows keeps its registers. */
__attribute__((noinline)) void MMCoverageLine::SweepDense(int32_t y, const MMSpanSink &sink, int32_t paintEnd)
{
    denseWords = false;
    SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink };
    sweepWords<true>(out, cells, cover, marks, spanMin, spanMax);
    flushSpans(out);
    replaySpans = out.count;
    replayable = out.batches <= 1;
    spanMin = Empty;
    spanMax = -1;
}

void MMCoverageLine::Sweep(int32_t y, const MMSpanSink &sink, int32_t paintEnd)
{
    replaySpans = 0;
    replayable = true;
    if (isEmpty())
        return;
    if (__builtin_expect(denseWords, 0)) {
        SweepDense(y, sink, paintEnd);
        return;
    }
    SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink };
    sweepWords<false>(out, cells, cover, marks, spanMin, spanMax);
    flushSpans(out);
    replaySpans = out.count;
    replayable = out.batches <= 1;
    spanMin = Empty;
    spanMax = -1;
}

} // namespace Graphics2D
} // namespace TIRN
