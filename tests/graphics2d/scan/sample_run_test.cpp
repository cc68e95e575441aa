// A run of sub-scanline samples added at once (addSubSpanRun, which gathers
// the samples of each end column before writing it) against the same
// samples added one by one with addSubSpan, each end first brought within
// the bounds as the scan converter does: the accumulators, the marks and the
// touched range must match bit for bit. Runs lie inside the bounds or reach
// past them (only at their last sample, too), have samples whose ends meet or
// cross (nothing added), ends that stay in one column or cross many (both
// ends each in a column of its own for the whole run is summed without
// finding columns), and steps whose 32-bit sums wrap.
#include "raster_support.h"

#include "graphics2d/paint/mmsolidfill.h"
#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/status/mmstatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

struct SampleRunCase {
    MMFixed xl;
    MMFixed xr;
    MMFixed leftStep;
    MMFixed rightStep;
    int samples;
    int shift;
};

// The samples of run one by one, as the converter added them before runs
// were gathered.
void addSampleBySample(MMCoverageLine &line, const SampleRunCase &run, MMFixed low, MMFixed high)
{
    uint32_t left = (uint32_t)run.xl, right = (uint32_t)run.xr;
    for (int s = 0; s < run.samples; ++s, left += (uint32_t)run.leftStep, right += (uint32_t)run.rightStep) {
        const MMFixed l = std::min(std::max((MMFixed)left, low), high);
        const MMFixed r = std::min(std::max((MMFixed)right, low), high);
        line.addSubSpan(l, r, run.shift);
    }
}

MMFixed anyStep(std::mt19937 &rng)
{
    switch (rng() % 5) {
    case 0:
        return 0; // a vertical edge
    case 1:
        return (MMFixed)(rng() % 0x1001) - 0x800; // steep: stays in its column for a while
    case 2:
        return (MMFixed)(rng() % 0x60001) - 0x30000; // crosses columns at every sample
    case 3:
        return (MMFixed)(rng() % 0x400001) - 0x200000; // leaves the bounds within the run
    default:
        return (MMFixed)rng(); // sums that wrap
    }
}

void expectSameLine(const MMCoverageLine &run, const MMCoverageLine &bySample, int trial)
{
    ASSERT_EQ(run.spanMin, bySample.spanMin) << "trial " << trial;
    ASSERT_EQ(run.spanMax, bySample.spanMax) << "trial " << trial;
    for (uint32_t c = 0; c < run.capacity; ++c) {
        ASSERT_EQ(run.cells[c], bySample.cells[c]) << "trial " << trial << " column " << c;
        ASSERT_EQ(run.cover[c], bySample.cover[c]) << "trial " << trial << " column " << c;
    }
    for (uint32_t w = 0; w < run.capacity / 32; ++w)
        ASSERT_EQ(run.marks[w], bySample.marks[w]) << "trial " << trial << " word " << w;
}

} // namespace

TEST(SampleRun, AddsWhatItsSamplesAddOneByOne)
{
    std::mt19937 rng(127);
    int clampedRuns = 0, wrappingRuns = 0, emptySamples = 0, endColumnRuns = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const int32_t width = 1 + (int32_t)(rng() % 300);
        const int32_t gathered = (int32_t)(rng() % 200) - 100;
        MMCoverageLine run{}, bySample{};
        ASSERT_EQ(run.Reserve((uint32_t)width), MM_OK);
        ASSERT_EQ(bySample.Reserve((uint32_t)width), MM_OK);
        run.BeginGathered(gathered, gathered, gathered + width);
        bySample.BeginGathered(gathered, gathered, gathered + width);
        // The bounds lie within the gathered columns and the guard ones
        // around them, as the converter's guard box does.
        const MMFixed origin = (gathered - 1) * 0x10000;
        const MMFixed low = origin + (MMFixed)(rng() % 0x18000);
        const MMFixed high = origin + (width + 2) * 0x10000 - 1 - (MMFixed)(rng() % 0x18000);
        const int runs = 1 + (int)(rng() % 6);
        for (int k = 0; k < runs; ++k) {
            SampleRunCase r;
            r.shift = 1 + (int)(rng() % 8);
            r.samples = 1 + (int)(rng() % 16);
            const MMFixed reach = (width + 6) * 0x10000;
            r.xl = origin - 0x20000 + (MMFixed)(rng() % (uint32_t)reach);
            r.xr = rng() % 4 ? r.xl + (MMFixed)(rng() % 0x80000) : r.xl - (MMFixed)(rng() % 0x20000);
            r.leftStep = anyStep(rng);
            r.rightStep = rng() % 3 ? anyStep(rng) : r.leftStep;
            const int64_t lastLeft = (int64_t)r.xl + (int64_t)r.leftStep * (r.samples - 1);
            const int64_t lastRight = (int64_t)r.xr + (int64_t)r.rightStep * (r.samples - 1);
            clampedRuns += std::min({ (int64_t)r.xl, (int64_t)r.xr, lastLeft, lastRight }) < low ||
                           std::max({ (int64_t)r.xl, (int64_t)r.xr, lastLeft, lastRight }) > high;
            wrappingRuns += lastLeft != (int32_t)lastLeft || lastRight != (int32_t)lastRight;
            emptySamples += r.xl >= r.xr || lastLeft >= lastRight;
            const bool inside = std::min({ (int64_t)r.xl, (int64_t)r.xr, lastLeft, lastRight }) >= low &&
                                std::max({ (int64_t)r.xl, (int64_t)r.xr, lastLeft, lastRight }) <= high;
            endColumnRuns += inside && (r.xl - origin) >> 16 == (lastLeft - origin) >> 16 &&
                             (r.xr - origin) >> 16 == (lastRight - origin) >> 16 &&
                             (r.xl - origin) >> 16 < (r.xr - origin) >> 16;
            run.addSubSpanRun(r.xl, r.xr, r.leftStep, r.rightStep, r.samples, r.shift, low, high);
            addSampleBySample(bySample, r, low, high);
        }
        run.settleHeld();
        ASSERT_NO_FATAL_FAILURE(expectSameLine(run, bySample, trial));
        run.Release();
        bySample.Release();
    }
    // The cases the trials are meant to reach, each many times.
    EXPECT_GT(clampedRuns, 1000);
    EXPECT_GT(wrappingRuns, 100);
    EXPECT_GT(emptySamples, 1000);
    EXPECT_GT(endColumnRuns, 500);
}

namespace {

struct Swept {
    int32_t y;
    int32_t rows;
    MMSpan span;
};

bool operator==(const Swept &a, const Swept &b)
{
    return a.y == b.y && a.rows == b.rows && a.span.x == b.span.x && a.span.length == b.span.length &&
           a.span.coverage == b.span.coverage;
}

void keepSwept(void *target, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
{
    auto *out = static_cast<std::vector<Swept> *>(target);
    for (uint32_t i = 0; i < count; ++i)
        out->push_back(Swept{ y, rows, spans[i] });
}

// A run whose ends each stay in one column, left column before right: the
// two sides of a shape, as most rows of a filled shape are.
SampleRunCase steepSides(std::mt19937 &rng, MMFixed origin, int32_t leftColumn, int32_t rightColumn)
{
    SampleRunCase r;
    r.shift = 1 + (int)(rng() % 8);
    r.samples = 1 + (int)(rng() % 16);
    auto end = [&](int32_t column, MMFixed *x, MMFixed *step) {
        const int32_t span = 0xFFFF / r.samples;
        *step = (MMFixed)(rng() % (uint32_t)(2 * span + 1)) - span;
        const int32_t reach = *step * (r.samples - 1);
        const int32_t low = std::max(0, -reach), high = std::min(0xFFFF, 0xFFFF - reach);
        *x = origin + column * 0x10000 + low + (MMFixed)(rng() % (uint32_t)(high - low + 1));
    };
    end(leftColumn, &r.xl, &r.leftStep);
    end(rightColumn, &r.xr, &r.rightStep);
    return r;
}

} // namespace

// Rows of runs on one line, swept, against the same samples added one by
// one on another: the spans handed on (and painted, with a solid fill), the
// row kept for Replay, and the line left clean. Each row starts with a
// steep-sided run and goes on with runs in the same two columns, in others,
// runs that cross columns, single spans or bands, in any order, on painted
// ranges that cut the row or not.
TEST(SampleRun, RowsOfRunsSweepAsTheirSamples)
{
    const int32_t capacityWidth = 300;
    const size_t leftOfZero = 200;
    std::mt19937 rng(131);
    MMCoverageLine run{}, bySample{};
    ASSERT_EQ(run.Reserve(capacityWidth), MM_OK);
    ASSERT_EQ(bySample.Reserve(capacityWidth), MM_OK);
    int heldRows = 0, heldClippedRows = 0, sharedPairs = 0;
    for (int row = 0; row < 6000; ++row) {
        const int32_t width = 1 + (int32_t)(rng() % capacityWidth);
        const int32_t gathered = (int32_t)(rng() % 200) - 100;
        const int32_t paintLeft = gathered + (rng() % 3 ? 0 : (int32_t)(rng() % (uint32_t)width));
        const int32_t paintRight =
            std::max(paintLeft + 1, gathered + width - (rng() % 3 ? 0 : (int32_t)(rng() % (uint32_t)width)));
        const int32_t paintEnd = rng() % 4 ? INT32_MAX : paintLeft + (int32_t)(rng() % (uint32_t)(width + 1));
        for (MMCoverageLine *line : { &run, &bySample })
            line->BeginGathered(gathered, paintLeft, paintRight);
        const MMFixed origin = (gathered - 1) * 0x10000;
        const MMFixed low = origin, high = origin + (width + 2) * 0x10000 - 1;
        // The row's sides: in columns from 0 (the guard column) to width.
        auto anyPair = [&](int32_t *left, int32_t *right) {
            *left = (int32_t)(rng() % (uint32_t)width);
            *right = *left + 1 + (int32_t)(rng() % (uint32_t)(width - *left));
        };
        int32_t leftColumn, rightColumn;
        anyPair(&leftColumn, &rightColumn);
        const int pieces = 1 + (int)(rng() % 4);
        for (int k = 0; k < pieces; ++k) {
            const uint32_t kind = k == 0 ? 0 : rng() % 6;
            if (kind <= 2) {
                // Steep sides: in the row's columns, or (kind 2) any.
                int32_t left = leftColumn, right = rightColumn;
                if (kind == 2)
                    anyPair(&left, &right);
                sharedPairs += k > 0 && kind < 2 && run.holding;
                const SampleRunCase r = steepSides(rng, origin, left, right);
                run.addSubSpanRun(r.xl, r.xr, r.leftStep, r.rightStep, r.samples, r.shift, low, high);
                addSampleBySample(bySample, r, low, high);
            } else if (kind == 3) {
                // Ends that cross columns.
                SampleRunCase r{ origin + (MMFixed)(rng() % (uint32_t)(width * 0x10000)), 0, anyStep(rng), 0,
                                 1 + (int)(rng() % 16), 1 + (int)(rng() % 8) };
                r.xr = r.xl + (MMFixed)(rng() % 0x80000);
                r.rightStep = anyStep(rng);
                run.addSubSpanRun(r.xl, r.xr, r.leftStep, r.rightStep, r.samples, r.shift, low, high);
                addSampleBySample(bySample, r, low, high);
            } else if (kind == 4) {
                const MMFixed a = low + (MMFixed)(rng() % (uint32_t)(high - low));
                const MMFixed b = std::min(high, a + (MMFixed)(rng() % 0x40000));
                const int shift = (int)(rng() % 9);
                run.addSubSpan(a, b, shift);
                bySample.addSubSpan(a, b, shift);
            } else {
                const MMFixed top = low + (MMFixed)(rng() % (uint32_t)(high - low));
                const MMFixed bottom = std::min(high, top + (MMFixed)(rng() % 0x30000));
                const MMFixed right = std::min(high, bottom + (MMFixed)(rng() % 0x30000));
                const MMFixed height = 1 + (MMFixed)(rng() % 0x10000);
                for (MMCoverageLine *line : { &run, &bySample })
                    line->SmoothEdges(top, bottom, right, right, height);
            }
        }
        heldRows += run.holding;
        heldClippedRows += run.holding && (run.held.left + run.origin < paintLeft ||
                                           run.held.right + 1 + run.origin > std::min(paintRight, paintEnd));
        const bool solid = rng() % 3 == 0;
        const bool keep = rng() % 2 == 0;
        const MMSolidFill fill = mmSolidFill(0x80FF8040, rng() % 2 ? 0x10000 : 0x9000, nullptr, 0);
        std::vector<uint32_t> runPixels = vesktest::mottled(leftOfZero + 600), samplePixels = runPixels;
        std::vector<Swept> runSpans, sampleSpans;
        MMSolidFill runFill = fill, sampleFill = fill;
        runFill.pixels = reinterpret_cast<uint8_t *>(runPixels.data() + leftOfZero);
        sampleFill.pixels = reinterpret_cast<uint8_t *>(samplePixels.data() + leftOfZero);
        const MMSpanSink runSink{ keepSwept, &runSpans, solid ? &runFill : nullptr };
        const MMSpanSink sampleSink{ keepSwept, &sampleSpans, solid ? &sampleFill : nullptr };
        run.Sweep(0, runSink, paintEnd, keep);
        bySample.Sweep(0, sampleSink, paintEnd, keep);
        ASSERT_TRUE(runSpans == sampleSpans) << "row " << row << ": " << runSpans.size() << " spans, "
                                             << sampleSpans.size() << " by sample";
        ASSERT_TRUE(runPixels == samplePixels) << "row " << row;
        ASSERT_TRUE(vesktest::coverageLineIsClean(run)) << "row " << row;
        ASSERT_EQ(run.canReplay(), bySample.canReplay()) << "row " << row;
        run.Replay(3, 2, runSink);
        bySample.Replay(3, 2, sampleSink);
        ASSERT_TRUE(runSpans == sampleSpans) << "row " << row << ", replayed";
    }
    // Rows swept from a held pair, some of them cut by the painted range,
    // and runs added to a pair held in their columns.
    EXPECT_GT(heldRows, 1000);
    EXPECT_GT(heldClippedRows, 100);
    EXPECT_GT(sharedPairs, 1000);
    run.Release();
    bySample.Release();
}
