// A long run: 1,000 seconds of a document with 100 animations sampled at 15
// frames a second, each frame applied to its targets and taken back as a
// redraw does. What the engine holds must not grow: live allocations, the
// event-time log and the listener lists are the same at the end as after
// the first ten seconds. (How fast a tick is belongs to the benchmarks.)
#include "animated_document.h"
#include "load_support.h"
#include "test_allocator.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <vector>

using TIRN::MMS::Element;
using TIRN::XML::XMLElement;
using namespace vesktest;

namespace {

struct Footprint {
    size_t liveBlocks;
    uint32_t queued;
    size_t listenerItems;
    bool operator==(const Footprint &o) const
    {
        return liveBlocks == o.liveBlocks && queued == o.queued && listenerItems == o.listenerItems;
    }
};

TEST(LongRun, AThousandSecondsOfAHundredAnimationsHoldNoMore)
{
    TestAllocator allocator;
    Loader loader;
    ASSERT_EQ(loader.load(animatedDocument(100)), 0) << loader.info.message;
    TIRN::MMS::Document *doc = loader.doc();
    std::vector<XMLElement *> targets;
    for (int g = 0; g <= 25; ++g) {
        for (const char *prefix : {"g", "r"}) {
            XMLElement *e = loader.byId((prefix + std::to_string(g)).c_str());
            if (e)
                targets.push_back(e);
        }
    }
    ASSERT_EQ(targets.size(), 52u);
    auto footprint = [&]() {
        size_t items = 0;
        for (XMLElement *e : targets) {
            Element::EventItemList *list = Element::listOf(e);
            items += list ? list->items.count : 0;
        }
        return Footprint{allocator.liveBlocks(), doc->eventQueueCount, items};
    };
    Footprint early = {};
    const uint32_t frame = 1000 / 15;
    for (uint32_t t = 0; t <= 1000 * 1000; t += frame) {
        doc->sampleAnimations(t, 0);
        for (XMLElement *e : targets)
            Element::executeAnimations(e, 1);
        for (auto it = targets.rbegin(); it != targets.rend(); ++it)
            Element::executeAnimations(*it, 0);
        if (t / frame == 10 * 15)
            early = footprint();
    }
    EXPECT_TRUE(footprint() == early) << "live blocks " << early.liveBlocks << " then " << footprint().liveBlocks
                                      << ", queued " << early.queued << " then " << footprint().queued
                                      << ", listener items " << early.listenerItems << " then "
                                      << footprint().listenerItems;
    EXPECT_EQ(doc->eventQueueCount, 0u) << "ends and repeats are told again by a replay, never logged";
}

} // namespace
