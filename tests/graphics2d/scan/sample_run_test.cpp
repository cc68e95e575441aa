// A run of sub-scanline samples added at once (addSubSpanRun, which gathers
// the samples of each end column before writing it) against the same
// samples added one by one with addSubSpan, each end first brought within
// the bounds as the scan converter does: the accumulators, the marks and the
// touched range must match bit for bit. Runs lie inside the bounds or reach
// past them (only at their last sample, too), have samples whose ends meet or
// cross (nothing added), ends that stay in one column or cross many (both
// ends each in a column of its own for the whole run is summed without
// finding columns), and steps whose 32-bit sums wrap.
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
