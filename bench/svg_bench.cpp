// The SVG engine's lookups side by side with the standard library and a
// gperf perfect hash: the name table (DTD::mapKeyword over every name) and
// the key table (XMLIdmap: adding 300 ids, then looking each up).
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/xmlidmap.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#ifdef VESK_HAVE_GPERF_PEER
#include "svg_names_peer.h"
#endif

using TIRN::MMS::DTD;
using TIRN::XML::XMLIdmap;

namespace {

struct Name {
    const char *text;
    size_t length;
};

// Every name, in an order unrelated to the table's.
const std::vector<Name> &allNames()
{
    static const std::vector<Name> names = [] {
        std::vector<Name> out;
        for (unsigned i = 0; i < DTD::NameCount; ++i) {
            unsigned j = (i * 211) % DTD::NameCount;
            out.push_back({DTD::aNames[j].name, DTD::aNames[j].length});
        }
        return out;
    }();
    return names;
}

void BM_NameLookup_MapKeyword(benchmark::State &state)
{
    const std::vector<Name> &names = allNames();
    for (auto _ : state) {
        for (const Name &n : names)
            benchmark::DoNotOptimize(DTD::mapKeyword(n.text, n.length));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_NameLookup_MapKeyword);

// A caller holding (pointer, length) builds a std::string per lookup.
void BM_NameLookup_UnorderedMapString(benchmark::State &state)
{
    std::unordered_map<std::string, const DTD::NameEntry *> map;
    for (unsigned i = 0; i < DTD::NameCount; ++i)
        map.emplace(DTD::aNames[i].name, &DTD::aNames[i]);
    const std::vector<Name> &names = allNames();
    for (auto _ : state) {
        for (const Name &n : names)
            benchmark::DoNotOptimize(map.find(std::string(n.text, n.length)));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_NameLookup_UnorderedMapString);

// The same without a string per lookup: keys are views of the table's names.
void BM_NameLookup_UnorderedMapView(benchmark::State &state)
{
    std::unordered_map<std::string_view, const DTD::NameEntry *> map;
    for (unsigned i = 0; i < DTD::NameCount; ++i)
        map.emplace(std::string_view(DTD::aNames[i].name, DTD::aNames[i].length), &DTD::aNames[i]);
    const std::vector<Name> &names = allNames();
    for (auto _ : state) {
        for (const Name &n : names)
            benchmark::DoNotOptimize(map.find(std::string_view(n.text, n.length)));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_NameLookup_UnorderedMapView);

#ifdef VESK_HAVE_GPERF_PEER
void BM_NameLookup_Gperf(benchmark::State &state)
{
    const std::vector<Name> &names = allNames();
    for (auto _ : state) {
        for (const Name &n : names)
            benchmark::DoNotOptimize(SvgNamesPeer::find(n.text, n.length));
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_NameLookup_Gperf);
#endif

// 300 ids as a skin document has them.
const std::vector<std::string> &ids()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        char key[32];
        for (int i = 0; i < 300; ++i) {
            snprintf(key, sizeof key, "item_%d_label", i * 7);
            out.push_back(key);
        }
        return out;
    }();
    return keys;
}

void BM_IdMapAddThenLookup_XMLIdmap(benchmark::State &state)
{
    const std::vector<std::string> &keys = ids();
    for (auto _ : state) {
        XMLIdmap map;
        map.initialize(false);
        for (const std::string &k : keys)
            benchmark::DoNotOptimize(map.addId(k.c_str(), (uint32_t)k.size()));
        for (const std::string &k : keys)
            benchmark::DoNotOptimize(map.getObject(k.c_str()));
        map.deinitialize();
    }
    state.SetItemsProcessed(state.iterations() * keys.size() * 2);
}
BENCHMARK(BM_IdMapAddThenLookup_XMLIdmap);

// The same work with a map from key to index: the index vector the engine
// keeps beside it is left out, so the peer does less.
void BM_IdMapAddThenLookup_UnorderedMap(benchmark::State &state)
{
    const std::vector<std::string> &keys = ids();
    for (auto _ : state) {
        std::unordered_map<std::string, uint32_t> map;
        for (const std::string &k : keys)
            benchmark::DoNotOptimize(map.emplace(k, (uint32_t)map.size()));
        for (const std::string &k : keys)
            benchmark::DoNotOptimize(map.find(k));
    }
    state.SetItemsProcessed(state.iterations() * keys.size() * 2);
}
BENCHMARK(BM_IdMapAddThenLookup_UnorderedMap);

void BM_IdMapLookup_XMLIdmap(benchmark::State &state)
{
    const std::vector<std::string> &keys = ids();
    XMLIdmap map;
    map.initialize(false);
    for (const std::string &k : keys)
        map.addId(k.c_str(), 0);
    for (auto _ : state) {
        for (const std::string &k : keys)
            benchmark::DoNotOptimize(map.getObject(k.c_str()));
    }
    map.deinitialize();
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(BM_IdMapLookup_XMLIdmap);

void BM_IdMapLookup_UnorderedMap(benchmark::State &state)
{
    const std::vector<std::string> &keys = ids();
    std::unordered_map<std::string, uint32_t> map;
    for (const std::string &k : keys)
        map.emplace(k, (uint32_t)map.size());
    for (auto _ : state) {
        for (const std::string &k : keys)
            benchmark::DoNotOptimize(map.find(k));
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(BM_IdMapLookup_UnorderedMap);

} // namespace
BENCHMARK_MAIN();
