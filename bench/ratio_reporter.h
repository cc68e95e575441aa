#pragma once
// A console reporter that prints, after the usual report, the ratios of the
// times of engines measured side by side: benchmarks named
// <prefix>/<case...>/<engine> are grouped by case, and each requested pair
// (a, b) prints time(a) / time(b), below 1 when a is faster. With
// repetitions the times are those of the named aggregate ("median",
// "min"), else those of the single runs, and each ratio carries the spread
// of its two engines' repetitions: +-x% is the larger half range (max - min)
// / 2 of the two, as a share of its median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(std::string aggregate, std::vector<std::pair<std::string, std::string>> pairs)
        : mAggregate(std::move(aggregate)), mPairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = benchmarkName(run);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == mAggregate)
                mAggregates[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration) {
                mTimes[name] = run.GetAdjustedRealTime();
                mRepetitions[name].push_back(run.GetAdjustedRealTime());
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &entry : mAggregates)
            mTimes[entry.first] = entry.second;
        std::map<std::string, std::map<std::string, double>> byCase; // case -> engine -> time
        for (const auto &entry : mTimes) {
            const size_t last = entry.first.rfind('/');
            byCase[entry.first.substr(0, last)][entry.first.substr(last + 1)] = entry.second;
        }
        std::printf("\n%-40s", "case");
        for (const auto &pair : mPairs)
            std::printf(" %20s", (pair.first + "/" + pair.second).c_str());
        std::printf("\n");
        for (const auto &c : byCase) {
            std::printf("%-40s", c.first.c_str());
            for (const auto &pair : mPairs) {
                const auto x = c.second.find(pair.first), y = c.second.find(pair.second);
                const double ratio =
                    x == c.second.end() || y == c.second.end() || y->second == 0 ? NAN : x->second / y->second;
                const double spread = std::max(spreadOf(c.first + "/" + pair.first, x == c.second.end() ? 0 : x->second),
                                               spreadOf(c.first + "/" + pair.second, y == c.second.end() ? 0 : y->second));
                if (spread > 0)
                    std::printf(" %12.2f +-%4.1f%%", ratio, spread * 100);
                else
                    std::printf(" %20.2f", ratio);
            }
            std::printf("\n");
        }
    }

protected:
    /* The benchmark's name without the suffixes that Google Benchmark adds. */
    static std::string benchmarkName(const Run &run)
    {
        std::string name = run.run_name.str();
        /* Benchmarks timed by hand or by the wall clock carry a suffix of their own. */
        for (const std::string suffix : {"/manual_time", "/real_time"})
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.resize(name.size() - suffix.size());
        /* ... and so do those of a fixed number of iterations. */
        const size_t iterations = name.rfind("/iterations:");
        if (iterations != std::string::npos && name.find('/', iterations + 1) == std::string::npos)
            name.resize(iterations);
        return name;
    }
    /* After Finalize: each benchmark's time (its aggregate's, with repetitions). */
    const std::map<std::string, double> &times() const { return mTimes; }

private:
    /* Half the range of a benchmark's repetitions, as a share of time; 0
     * without repetitions. */
    double spreadOf(const std::string &name, double time) const
    {
        const auto found = mRepetitions.find(name);
        if (found == mRepetitions.end() || found->second.size() < 2 || time <= 0)
            return 0;
        const auto range = std::minmax_element(found->second.begin(), found->second.end());
        return (*range.second - *range.first) / 2 / time;
    }

    std::string mAggregate;
    std::vector<std::pair<std::string, std::string>> mPairs;
    std::map<std::string, double> mTimes;
    std::map<std::string, double> mAggregates;
    std::map<std::string, std::vector<double>> mRepetitions;
};
