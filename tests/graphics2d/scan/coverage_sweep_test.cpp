// The coverage line's sweep against a plain model of it: random rows of
// sub-scanline spans and exact-area bands, dense (whole words of marked
// columns) and sparse, at random widths, origins, painted ranges and cut-off
// ends. The model reads the accumulators before the sweep and walks every
// column: running cover, cells, rounding to 16.16, clipping and merging of
// equal neighbours. The sweep must hand on exactly the model's spans, with
// the wide vector switch off and on, and leave the line zero.
#include "raster_support.h"

#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmsolidfill.h"
#include "graphics2d/paint/mmvectors.h"
#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/status/mmstatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

// Puts the wide switch back as it was, however the test ends.
struct WideSwitchKept {
    bool before = mmSetWideVectors(false);
    ~WideSwitchKept() { mmSetWideVectors(before); }
};

// The switch's settings to try: narrow, and wide where there is AVX2.
std::vector<bool> formsHere()
{
    std::vector<bool> forms = { false };
    if (mmWideVectorsAvailable())
        forms.push_back(true);
    return forms;
}

struct Sunk {
    int32_t y;
    MMSpan span;
};

bool operator==(const Sunk &a, const Sunk &b)
{
    return a.y == b.y && a.span.x == b.span.x && a.span.length == b.span.length && a.span.coverage == b.span.coverage;
}

void collect(void *target, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
{
    auto *out = static_cast<std::vector<Sunk> *>(target);
    for (int32_t r = 0; r < rows; ++r)
        for (uint32_t i = 0; i < count; ++i)
            out->push_back(Sunk{ y + r, spans[i] });
}

// An 8.24 sum as 16.16 coverage: 0 up to nothing, a whole pixel from one
// pixel up, else rounded.
int32_t modelCoverage(uint32_t sum)
{
    const int32_t net = (int32_t)sum;
    if (net <= 0)
        return 0;
    if (net >= (1 << 24))
        return 0x10000;
    return (net + 0x80) >> 8;
}

// The spans of the line as it stands, column by column over all of it.
std::vector<Sunk> modelSpans(const MMCoverageLine &line, int32_t y, int32_t paintEnd)
{
    const int32_t right = std::min(line.paintRight, paintEnd);
    std::vector<Sunk> spans;
    uint32_t running = 0;
    for (uint32_t i = 0; i < line.capacity; ++i) {
        running += line.cover[i];
        const int32_t coverage = modelCoverage(line.cells[i] + running);
        const int32_t x = (int32_t)i + line.origin;
        if (coverage == 0 || x < line.paintLeft || x >= right)
            continue;
        if (!spans.empty() && spans.back().span.x + spans.back().span.length == x &&
            spans.back().span.coverage == coverage)
            ++spans.back().span.length;
        else
            spans.push_back(Sunk{ y, MMSpan{ x, 1, coverage } });
    }
    return spans;
}

bool hasDenseWord(const MMCoverageLine &line)
{
    for (uint32_t w = 0; w < line.capacity / 32; ++w)
        if (line.marks[w] == ~0u)
            return true;
    return false;
}

// Whether the touched columns lie within the range handed on, so that the
// sweep need not clip the row's spans.
bool touchedInsidePainted(const MMCoverageLine &line, int32_t paintEnd)
{
    return !line.isEmpty() && line.spanMin + line.origin >= line.paintLeft &&
           line.spanMax + 1 + line.origin <= std::min(line.paintRight, paintEnd);
}

struct RowShape {
    int32_t gatheredLeft;
    int32_t width;
    int32_t paintLeft;
    int32_t paintRight;
    int32_t paintEnd;
};

// Fills the line with a random row: sub-spans at random sample weights and
// exact bands, some edges running across many columns (whole marked words),
// all within one pixel of the gathered range.
void fillRandomRow(MMCoverageLine &line, const RowShape &shape, std::mt19937 &rng)
{
    const MMFixed low = (shape.gatheredLeft - 1) * 0x10000;
    const MMFixed span = (shape.width + 2) * 0x10000 - 1;
    auto anyX = [&]() { return low + (MMFixed)(rng() % (uint32_t)span); };
    auto near = [&](MMFixed x, uint32_t reach) {
        const MMFixed moved = x + (MMFixed)(rng() % (2 * reach + 1)) - (MMFixed)reach;
        return std::min(std::max(moved, low), low + span);
    };
    const bool dense = rng() % 2 == 0;
    const int pieces = 1 + (int)(rng() % (dense ? 6 : 30));
    for (int p = 0; p < pieces; ++p) {
        switch (rng() % 3) {
        case 0: {
            MMFixed a = anyX(), b = near(a, rng() % 2 ? 0x30000 : (uint32_t)span);
            if (a > b)
                std::swap(a, b);
            line.addSubSpan(a, b, (int)(rng() % 2 ? 0 : 2 + 2 * (rng() % 3)));
            break;
        }
        default: {
            // A band whose edges cross few columns, or (dense) many: a
            // near-horizontal edge marks every column it crosses.
            const uint32_t reach = dense ? (uint32_t)span : 0x28000;
            MMFixed lt = anyX(), lb = near(lt, reach), rt = anyX(), rb = near(rt, reach);
            if (lt > rt)
                std::swap(lt, rt);
            if (lb > rb)
                std::swap(lb, rb);
            line.SmoothEdges(lt, lb, rt, rb, 1 + (MMFixed)(rng() % 0x10000));
            break;
        }
        }
    }
}

RowShape randomShape(std::mt19937 &rng, int32_t capacityWidth)
{
    RowShape s;
    s.width = 1 + (int32_t)(rng() % (uint32_t)capacityWidth);
    s.gatheredLeft = (int32_t)(rng() % 200) - 100;
    s.paintLeft = s.gatheredLeft + (rng() % 3 ? 0 : (int32_t)(rng() % (uint32_t)s.width));
    s.paintRight = s.gatheredLeft + s.width - (rng() % 3 ? 0 : (int32_t)(rng() % (uint32_t)(s.width)));
    if (s.paintRight <= s.paintLeft)
        s.paintRight = s.paintLeft + 1;
    s.paintEnd = rng() % 3 ? INT32_MAX : s.paintLeft + (int32_t)(rng() % (uint32_t)(s.width + 1));
    return s;
}

} // namespace

// Every form hands on the model's spans, row after row on one line, and
// leaves the accumulators and marks zero for the next row.
TEST(CoverageSweep, EveryFormHandsOnTheModelsSpans)
{
    const int32_t capacityWidth = 700;
    const WideSwitchKept kept;
    for (bool wide : formsHere()) {
        mmSetWideVectors(wide);
        MMCoverageLine line{};
        ASSERT_EQ(line.Reserve(capacityWidth), MM_OK);
        std::mt19937 rng(7);
        int denseRows = 0;
        int rowsInsidePainted = 0;
        for (int row = 0; row < 3000; ++row) {
            const RowShape shape = randomShape(rng, capacityWidth);
            line.BeginGathered(shape.gatheredLeft, shape.paintLeft, shape.paintRight);
            fillRandomRow(line, shape, rng);
            denseRows += hasDenseWord(line);
            rowsInsidePainted += touchedInsidePainted(line, shape.paintEnd);
            const std::vector<Sunk> expected = modelSpans(line, row, shape.paintEnd);
            std::vector<Sunk> ours;
            line.Sweep(row, MMSpanSink{ collect, &ours }, shape.paintEnd);
            ASSERT_TRUE(ours == expected) << "wide " << wide << ", row " << row << ": " << ours.size() << " spans, "
                                          << expected.size() << " expected";
            ASSERT_TRUE(vesktest::coverageLineIsClean(line)) << "wide " << wide << ", row " << row;
        }
        EXPECT_GT(denseRows, 300) << "wide " << wide;
        EXPECT_GT(rowsInsidePainted, 100) << "wide " << wide;
        line.Release();
    }
}

// Dense words whose columns all match, or whose cover wraps past 32 bits on
// the way, merge and round as column by column.
TEST(CoverageSweep, DenseWordsMergeAndWrapAsColumnByColumn)
{
    const WideSwitchKept kept;
    for (bool wide : formsHere()) {
        mmSetWideVectors(wide);
        MMCoverageLine line{};
        ASSERT_EQ(line.Reserve(200), MM_OK);
        // A band across 90 whole columns: equal coverage inside, one span;
        // then the same band laid many times, its cover wrapping.
        for (int layers : { 1, 3, 300 }) {
            line.Begin(0, 200);
            for (int k = 0; k < layers; ++k)
                line.SmoothEdges(5 * 0x10000 + 0x4000, 40 * 0x10000, 95 * 0x10000, 130 * 0x10000 + 0x1234,
                                 0x10000 / layers + 1);
            const std::vector<Sunk> expected = modelSpans(line, 0, INT32_MAX);
            std::vector<Sunk> ours;
            line.Sweep(0, MMSpanSink{ collect, &ours });
            EXPECT_TRUE(ours == expected) << "wide " << wide << ", layers " << layers;
            EXPECT_TRUE(vesktest::coverageLineIsClean(line));
        }
        line.Release();
    }
}

// A sink with a solid fill has the sweep paint the row itself: every pixel
// is what the model's spans blend it to (mmBlend, under the opacity), the
// sweep hands nothing on, and the row is kept for Replay, which then hands
// on the model's spans, only when asked and when they fit one batch.
TEST(CoverageSweep, SolidFillPaintsTheModelsSpans)
{
    const int32_t capacityWidth = 700;
    const size_t leftOfZero = 200; // the gathered range starts at -100 at the least
    const uint32_t colours[] = { 0xFF3366CC, 0x80FF8040, 0x00000000 };
    const MMFixed opacities[] = { 0x10000, 0xFE81, 0xFE80, 0x9000, 0 };
    const WideSwitchKept kept;
    for (bool wide : formsHere()) {
        mmSetWideVectors(wide);
        MMCoverageLine line{};
        ASSERT_EQ(line.Reserve(capacityWidth), MM_OK);
        std::mt19937 rng(11);
        int overflowing = 0;
        for (int row = 0; row < 3000; ++row) {
            const RowShape shape = randomShape(rng, capacityWidth);
            line.BeginGathered(shape.gatheredLeft, shape.paintLeft, shape.paintRight);
            fillRandomRow(line, shape, rng);
            const std::vector<Sunk> expected = modelSpans(line, 0, shape.paintEnd);
            overflowing += expected.size() > MMCoverageLine::SpanBatch;

            const uint32_t colour = colours[row % 3];
            const MMFixed opacity = opacities[(row / 3) % 5];
            std::vector<uint32_t> pixels = vesktest::mottled(leftOfZero + 1000);
            std::vector<uint32_t> want = pixels;
            for (const Sunk &s : expected)
                for (int32_t k = 0; k < s.span.length; ++k) {
                    uint32_t &p = want[leftOfZero + s.span.x + k];
                    p = mmBlend(colour, p, vesktest::underOpacity(s.span.coverage, opacity));
                }
            const MMSolidFill fill =
                mmSolidFill(colour, opacity, pixels.data() + leftOfZero, pixels.size() * sizeof(uint32_t));
            const bool keep = rng() % 2 == 0;
            std::vector<Sunk> handedOn;
            line.Sweep(0, MMSpanSink{ collect, &handedOn, &fill }, shape.paintEnd, keep);
            ASSERT_TRUE(pixels == want) << "wide " << wide << ", row " << row;
            ASSERT_TRUE(handedOn.empty()) << "wide " << wide << ", row " << row;
            ASSERT_TRUE(vesktest::coverageLineIsClean(line)) << "wide " << wide << ", row " << row;

            ASSERT_EQ(line.canReplay(), keep && expected.size() <= MMCoverageLine::SpanBatch)
                << "wide " << wide << ", row " << row;
            line.Replay(0, 1, MMSpanSink{ collect, &handedOn, &fill });
            if (line.canReplay())
                ASSERT_TRUE(handedOn == expected) << "wide " << wide << ", row " << row;
            else
                ASSERT_TRUE(handedOn.empty()) << "wide " << wide << ", row " << row;
        }
        EXPECT_GT(overflowing, 50) << "wide " << wide;
        line.Release();
    }
}
