// The cost of a log line that is dropped (level 8, the entry traces) against the cheapest
// thing a caller could do instead: call an empty function that the compiler may not
// inline or remove.
#include "core/aplogprintf.h"

#include <benchmark/benchmark.h>

namespace {

__attribute__((noinline)) void emptyFunction(const char *name, int value)
{
    // An empty asm keeps the call from being proven pure and dropped.
    asm volatile("" : : "r"(name), "r"(value));
}

// Baseline: one call of an empty function with the arguments a log line would pass.
void BM_EmptyNonInlinedCall(benchmark::State &state)
{
    int value = 42;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        emptyFunction("Handler::execute", value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyNonInlinedCall);

// The usual form: a constant level-8 line through the macro.
void BM_DroppedLogConstantLevel(benchmark::State &state)
{
    int value = 42;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        VLOG(8, "value %d in %s\n", value, "Handler::execute");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DroppedLogConstantLevel);

// An entry trace, the commonest level-8 line.
void BM_DroppedEntryTrace(benchmark::State &state)
{
    int value = 42;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        VLOG_ENTRY("Handler::execute");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DroppedEntryTrace);

// A level only known at run time: the inline comparison is all that remains.
void BM_DroppedLogRuntimeLevel(benchmark::State &state)
{
    int level = 8;
    int value = 42;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(value);
        VLOG(level, "value %d in %s\n", value, "Handler::execute");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DroppedLogRuntimeLevel);

// aplogPrintf called directly: an out-of-line call that returns after its level test.
void BM_DroppedAplogPrintfCall(benchmark::State &state)
{
    int level = 8;
    int value = 42;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(value);
        aplogPrintf(level, "value %d in %s\n", value, "Handler::execute");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DroppedAplogPrintfCall);

} // namespace
