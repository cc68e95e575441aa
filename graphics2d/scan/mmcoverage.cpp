/* MMCoverageLine. Areas are products of heights and widths truncated to 8.24
 * by right shifts: a band of height h and width w, both 16.16, covers
 * h x w >> 8 of a pixel in 8.24, and the trapezoid right of an edge piece is
 * formed from twice its mean width, hence >> 9; with the height already in
 * 8.24 (an edge crossing several columns) it is >> 17. Products are 64-bit. */
#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/scan/mmsweep.h"

#include "graphics2d/memory/mmalloc.h"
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
    holding = false;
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
    holding = false;
}

void MMCoverageLine::BeginGathered(int32_t gatheredLeft, int32_t left, int32_t right)
{
    origin = gatheredLeft - 1;
    paintLeft = left;
    paintRight = right;
    spanMin = Empty;
    spanMax = -1;
    replayable = false;
    holding = false;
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

/* Moves a run's gathering to column index, adding what it gathered in its
 * last column there first (as addSubSpan would have, with its mark). */
inline void MMCoverageLine::gatherIn(GatheredColumn &g, int32_t index)
{
    if (index == g.index)
        return;
    flushGathered(g);
    g = GatheredColumn{ index, 0, 0 };
}

inline void MMCoverageLine::flushGathered(const GatheredColumn &g)
{
    if (g.index < 0)
        return;
    cells[g.index] += g.cells;
    cover[g.index] += g.cover;
    mark(g.index);
    widen(g.index, g.index);
}

/* The amounts are those addSubSpan adds sample by sample; they are summed as
 * unsigned numbers, so gathering them per column first changes no bit. Out
 * of line: inside the converter's loop its sums would not keep to registers. */
void MMCoverageLine::addSubSpanRun(MMFixed xl, MMFixed xr, MMFixed leftStep, MMFixed rightStep, int samples,
                                   int shift, MMFixed low, MMFixed high)
{
    /* The ends move along straight lines: when both lie within [low, high]
     * at the first sample and the last, they do at every one between, and
     * no sum wraps. */
    const int64_t lastLeft = (int64_t)xl + (int64_t)leftStep * (samples - 1);
    const int64_t lastRight = (int64_t)xr + (int64_t)rightStep * (samples - 1);
    const bool within = std::min<int64_t>(std::min(xl, xr), std::min(lastLeft, lastRight)) >= low &&
                        std::max<int64_t>(std::max(xl, xr), std::max(lastLeft, lastRight)) <= high;
    if (within && addInEndColumns(xl, xr, (MMFixed)lastLeft, (MMFixed)lastRight, leftStep, rightStep, samples, shift))
        return;
    settleHeld();
    GatheredColumn leftEnd{}, rightEnd{};
    if (within)
        gatherSamples<false>(xl, xr, leftStep, rightStep, samples, shift, low, high, leftEnd, rightEnd);
    else
        gatherSamples<true>(xl, xr, leftStep, rightStep, samples, shift, low, high, leftEnd, rightEnd);
    flushGathered(leftEnd);
    flushGathered(rightEnd);
}

/* addSubSpanRun within the bounds, when every sample's left end lies in
 * one column and its right end in a later one, as on the steep sides of a
 * shape: each end column then gets the sum of its samples' partial areas,
 * added up without finding columns sample by sample. Answers false, having
 * added nothing, for any other run. */
inline bool MMCoverageLine::addInEndColumns(MMFixed xl, MMFixed xr, MMFixed lastLeft, MMFixed lastRight,
                                            MMFixed leftStep, MMFixed rightStep, int samples, int shift)
{
    const int32_t base = origin * Column;
    const int32_t pl = (xl - base) >> 16;
    const int32_t pr = (xr - base) >> 16;
    if (pl >= pr || ((lastLeft - base) >> 16) != pl || ((lastRight - base) >> 16) != pr)
        return false;
    /* The ends move along straight lines, so the columns of the first and
     * the last sample hold every one between, and each sample's span has
     * width (left column before right). */
    uint32_t leftFraction = (uint32_t)(xl - base) & 0xFFFF, rightFraction = (uint32_t)(xr - base) & 0xFFFF;
    MMCover24 leftArea = 0, rightArea = 0;
    for (int s = 0; s < samples; ++s, leftFraction += (uint32_t)leftStep, rightFraction += (uint32_t)rightStep) {
        leftArea += (MMCover24)((Column - (int32_t)(leftFraction & 0xFFFF)) >> shift);
        rightArea += (MMCover24)((int32_t)(rightFraction & 0xFFFF) >> shift);
    }
    const MMCover24 covered = (MM_COVER24_ONE >> shift) * (MMCover24)samples;
    holdOrAdd(pl, pr, (leftArea << To24) - covered, covered, rightArea << To24);
    return true;
}

/* The amounts of a run's two end columns, left before right, covered being
 * the left one's cover (the right one's is its negative): held while the row
 * holds nothing else or only a pair in the same columns, else added to the
 * accumulators. Held sums wrap as the accumulators' do, so holding changes
 * no bit of the row. */
inline void MMCoverageLine::holdOrAdd(int32_t left, int32_t right, MMCover24 leftCells, MMCover24 covered,
                                      MMCover24 rightCells)
{
    if (holding) {
        if (held.left == left && held.right == right) {
            held.leftCells += leftCells;
            held.rightCells += rightCells;
            held.cover += covered;
            return;
        }
        writeHeld();
    } else if (spanMin == Empty) {
        holding = true;
        held = HeldPair{ left, right, leftCells, rightCells, covered };
        return;
    }
    cells[left] += leftCells;
    cover[left] += covered;
    cells[right] += rightCells;
    cover[right] -= covered;
    mark(left);
    mark(right);
    widen(left, right);
}

void MMCoverageLine::writeHeld()
{
    holding = false;
    cells[held.left] += held.leftCells;
    cover[held.left] += held.cover;
    cells[held.right] += held.rightCells;
    cover[held.right] -= held.cover;
    mark(held.left);
    mark(held.right);
    widen(held.left, held.right);
}

/* addSubSpanRun's samples, their ends brought within [low, high] first
 * when Bring is set, gathered in leftEnd and rightEnd. */
template <bool Bring>
inline void MMCoverageLine::gatherSamples(MMFixed xl, MMFixed xr, MMFixed leftStep, MMFixed rightStep, int samples,
                                          int shift, MMFixed low, MMFixed high, GatheredColumn &leftEnd,
                                          GatheredColumn &rightEnd)
{
    const int32_t base = origin * Column;
    const MMCover24 sample = MM_COVER24_ONE >> shift;
    uint32_t left = (uint32_t)xl, right = (uint32_t)xr;
    for (int s = 0; s < samples; ++s, left += (uint32_t)leftStep, right += (uint32_t)rightStep) {
        const int32_t a = (Bring ? std::min(std::max((MMFixed)left, low), high) : (MMFixed)left) - base;
        const int32_t b = (Bring ? std::min(std::max((MMFixed)right, low), high) : (MMFixed)right) - base;
        if (a >= b)
            continue;
        const int32_t pl = a >> 16;
        const int32_t pr = b >> 16;
        gatherIn(leftEnd, pl);
        if (pl == pr) {
            leftEnd.cells += (MMCover24)((b - a) >> shift) << To24;
            continue;
        }
        leftEnd.cells += ((MMCover24)((Column - (a & 0xFFFF)) >> shift) << To24) - sample;
        leftEnd.cover += sample;
        gatherIn(rightEnd, pr);
        rightEnd.cells += (MMCover24)((b & 0xFFFF) >> shift) << To24;
        rightEnd.cover -= sample;
    }
}

void MMCoverageLine::addEdgeArea(MMFixed top, MMFixed bottom, MMFixed height, int32_t sign)
{
    settleHeld();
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

/* Sweep, without a solid fill, of a row that holds only a held pair: apart
 * from sweepBatches, whose set-up such a row of three spans at most does
 * not need. */
void MMCoverageLine::sweepHeld(int32_t y, const MMSpanSink &sink, int32_t paintEnd)
{
    holding = false;
    replaySpans = 0;
    replayable = true;
    sweep::SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink,
                           nullptr, nullptr };
    sweep::sweepPairRow<sweep::SpanOut::Batch, sweep::HandOnly>(out, isHeldWithin(out.paintRight), held);
    endSweep(out.count, out.batches <= 1);
}

void MMCoverageLine::sweepBatches(int32_t y, const MMSpanSink &sink, int32_t paintEnd)
{
    replaySpans = 0;
    replayable = true;
    if (isEmpty())
        return;
    sweep::SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink,
                           nullptr, nullptr };
    sweep::sweepRow<sweep::SpanOut::Batch, sweep::HandOnly>(out, isWithin(out.paintRight), cells, cover, marks,
                                                             spanMin >> 5, spanMax >> 5);
    endSweep(out.count, out.batches <= 1);
}

} // namespace Graphics2D
} // namespace TIRN
