// The engine's event delivery and script timers measured against the plainest
// way to make the same calls: a std::vector of std::function per element (or
// per timer) called in order.
//
// KeyDispatch: a keydown bubbles from the innermost of 20 nested elements to
// the root; every element holds 50 keydown listeners, so one dispatch makes
// 1000 listener calls. The reference calls the same 1000 std::functions level
// by level, checking the same stop flag between calls.
//
// TimerMinute: 100 repeating timers (intervals 50 to 1040 ms) ticked by a
// 15 frames-per-second clock for a simulated minute (900 ticks). The
// reference keeps, per timer, its interval, last firing time and one
// std::function, and makes the same catch-up firings.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/timers/timer.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

using TIRN::MMS::Document;
using TIRN::MMS::Element;
using TIRN::MMS::Event;
using TIRN::MMS::Timer;
using TIRN::XML::XMLElement;
using namespace TIRN::MMS::DTDNumbers;

namespace {

const int kLevels = 20;
const int kListenersPerLevel = 50;
const int kTimers = 100;
const uint32_t kFrameMs = 1000 / 15;
const uint32_t kMinuteMs = 60000;

class CountingListener : public TIRN::XML::EventListener {
public:
    explicit CountingListener(uint64_t *calls) : mCalls(calls) {}
    void handleEvent(Event *) override { ++*mCalls; }
    uint64_t *mCalls;
};

Event keydown()
{
    Event event;
    event.clear();
    event.code = Event::KEYDOWN;
    return event;
}

// A document holding a chain of kLevels nested g elements, each with
// kListenersPerLevel keydown listeners owned by its list.
struct ListenerChain {
    Document *document = Document::create();
    XMLElement *innermost = nullptr;
    uint64_t calls = 0;

    ListenerChain()
    {
        XMLElement *parent = document;
        for (int level = 0; level < kLevels; ++level) {
            XMLElement *element = nullptr;
            document->createElement(level == 0 ? ELEM_svg : ELEM_g, &element);
            parent->insertBefore(element, nullptr, true);
            for (int i = 0; i < kListenersPerLevel; ++i)
                Element::addEventListener(element, Event::KEYDOWN, new CountingListener(&calls), nullptr, 0, 1);
            parent = innermost = element;
        }
    }
    ~ListenerChain() { Document::destroy(document); }
};

void BM_KeyDispatch_Engine(benchmark::State &state)
{
    ListenerChain chain;
    for (auto _ : state) {
        Event event = keydown();
        Element::dispatchEvent(chain.innermost, &event, true);
    }
    benchmark::DoNotOptimize(chain.calls);
    state.SetItemsProcessed(state.iterations() * kLevels * kListenersPerLevel);
}
BENCHMARK(BM_KeyDispatch_Engine);

void BM_KeyDispatch_StdFunction(benchmark::State &state)
{
    uint64_t calls = 0;
    std::vector<std::vector<std::function<void(Event *)>>> levels(kLevels);
    for (auto &level : levels)
        for (int i = 0; i < kListenersPerLevel; ++i)
            level.push_back([&calls](Event *) { ++calls; });
    for (auto _ : state) {
        Event event = keydown();
        for (auto level = levels.rbegin(); level != levels.rend() && !event.deliveryEnded(); ++level)
            for (auto &listener : *level) {
                if (event.deliveryEnded())
                    break;
                listener(&event);
            }
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kLevels * kListenersPerLevel);
}
BENCHMARK(BM_KeyDispatch_StdFunction);

uint32_t intervalOf(int timer)
{
    return 50 + (uint32_t)timer * 10;
}

void BM_TimerMinute_Engine(benchmark::State &state)
{
    Document *document = Document::create();
    XMLElement *root = nullptr;
    document->createElement(ELEM_svg, &root);
    document->insertBefore(root, nullptr, true);
    uint64_t calls = 0;
    std::vector<std::unique_ptr<Timer>> timers;
    for (int i = 0; i < kTimers; ++i) {
        timers.emplace_back(new Timer(document));
        timers.back()->mRepeatInterval = intervalOf(i);
        timers.back()->addEventListener(Event::TIMER, new CountingListener(&calls), nullptr, 0);
    }
    for (auto _ : state) {
        for (auto &timer : timers) {
            timer->stop();
            timer->start();
        }
        for (uint32_t t = 0; t <= kMinuteMs; t += kFrameMs)
            for (auto &timer : timers)
                timer->executeTimer(t);
    }
    benchmark::DoNotOptimize(calls);
    state.counters["firings"] = benchmark::Counter((double)calls, benchmark::Counter::kAvgIterations);
    timers.clear();
    Document::destroy(document);
}
BENCHMARK(BM_TimerMinute_Engine)->Unit(benchmark::kMicrosecond);

void BM_TimerMinute_StdFunction(benchmark::State &state)
{
    struct PlainTimer {
        uint32_t interval;
        uint32_t last;
        bool fired;
        std::function<void(uint32_t)> listener;
    };
    uint64_t calls = 0;
    std::vector<PlainTimer> timers;
    for (int i = 0; i < kTimers; ++i)
        timers.push_back({intervalOf(i), 0, false, [&calls](uint32_t) { ++calls; }});
    for (auto _ : state) {
        for (auto &timer : timers)
            timer.fired = false;
        for (uint32_t t = 0; t <= kMinuteMs; t += kFrameMs)
            for (auto &timer : timers) {
                if (!timer.fired) {
                    timer.fired = true;
                    timer.last = t;
                    timer.listener(t);
                    continue;
                }
                for (uint32_t n = (t - timer.last) / timer.interval; n > 0; --n) {
                    timer.last += timer.interval;
                    timer.listener(t);
                }
            }
    }
    benchmark::DoNotOptimize(calls);
    state.counters["firings"] = benchmark::Counter((double)calls, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimerMinute_StdFunction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
