// The rasteriser's foundations measured side by side with what a program would
// otherwise use: 16.16 multiply, divide, square root, sine and arctangent
// against the double-precision operators and libm, and the glyph cache's Get
// and Add against a std::unordered_map with a std::list for recency under the
// same byte budget. Each pair runs over the same inputs; the figure to read is
// the ratio ours / theirs of the two times.
#include "graphics2d/cache/mmcache.h"
#include "graphics2d/math/mmfixed.h"
#include "graphics2d/math/mmtrig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const size_t kOperands = 4096;

// Operands in 16.16 of moderate size (up to +-256.0), and the same as doubles.
struct Operands {
    std::vector<MMFixed> fixed;
    std::vector<double> real;

    explicit Operands(uint32_t seed, MMFixed low, MMFixed high)
    {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<MMFixed> value(low, high);
        for (size_t i = 0; i < kOperands; ++i) {
            MMFixed v = value(rng);
            if (v == 0)
                v = 1;
            fixed.push_back(v);
            real.push_back(v / 65536.0);
        }
    }
};

const Operands &factors()
{
    static const Operands operands(1, -0x1000000, 0x1000000);
    return operands;
}

const Operands &positives()
{
    static const Operands operands(2, 1, 0x7FFFFFFF);
    return operands;
}

const Operands &angles()
{
    static const Operands operands(3, 0, MM_DEG_360);
    return operands;
}

// Runs op over consecutive operand pairs, keeping every result alive.
template <typename T, typename Op>
void overPairs(benchmark::State &state, const std::vector<T> &values, Op op)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(values[i], values[(i + 1) & (kOperands - 1)]));
        i = (i + 1) & (kOperands - 1);
    }
}

template <typename T, typename Op>
void overValues(benchmark::State &state, const std::vector<T> &values, Op op)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(values[i]));
        i = (i + 1) & (kOperands - 1);
    }
}

void fixMulOurs(benchmark::State &state)
{
    overPairs(state, factors().fixed, [](MMFixed a, MMFixed b) { return fixMul(a, b); });
}

void fixMulDouble(benchmark::State &state)
{
    overPairs(state, factors().real, [](double a, double b) { return a * b; });
}

void fixDivOurs(benchmark::State &state)
{
    overPairs(state, factors().fixed, [](MMFixed a, MMFixed b) { return fixDiv(a, b); });
}

void fixDivDouble(benchmark::State &state)
{
    overPairs(state, factors().real, [](double a, double b) { return a / b; });
}

void fixSqrtOurs(benchmark::State &state)
{
    overValues(state, positives().fixed, [](MMFixed x) { return fixSqrt((uint32_t)x); });
}

void fixSqrtLibm(benchmark::State &state)
{
    overValues(state, positives().real, [](double x) { return std::sqrt(x); });
}

void fixSinOurs(benchmark::State &state)
{
    overValues(state, angles().fixed, [](MMFixed angle) { return fixSin(angle); });
}

void fixSinLibm(benchmark::State &state)
{
    static const std::vector<double> radians = [] {
        std::vector<double> r;
        for (double degrees : angles().real)
            r.push_back(degrees * M_PI / 180.0);
        return r;
    }();
    overValues(state, radians, [](double x) { return std::sin(x); });
}

void fixATanOurs(benchmark::State &state)
{
    overPairs(state, factors().fixed, [](MMFixed x, MMFixed y) { return fixATan(x, y); });
}

void fixATanLibm(benchmark::State &state)
{
    overPairs(state, factors().real, [](double x, double y) { return std::atan2(y, x); });
}

// --- Glyph cache ---------------------------------------------------------

struct GlyphKey {
    uint32_t words[MM_GLYPH_KEY_NIBBLES / 8];
    bool operator==(const GlyphKey &other) const { return std::memcmp(words, other.words, sizeof(words)) == 0; }
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey &key) const
    {
        return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char *>(key.words), sizeof(key.words)));
    }
};

// Glyph keys as text drawing makes them (style word, size, rotation, the ctm's
// four terms, character): a few styles at one size, and the character code last.
std::vector<GlyphKey> glyphKeys(size_t count, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<GlyphKey> keys;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t style = (uint32_t)(i % 3);
        keys.push_back(GlyphKey { { 0x1000 + style, 0x000C0000, 0, MM_FIX_ONE, 0, style * 0x111, MM_FIX_ONE,
                                    0x20 + (uint32_t)(i / 3) } });
    }
    std::shuffle(keys.begin(), keys.end(), rng);
    return keys;
}

// The outside equivalent: a hash map to nodes of a recency list, evicting from
// the list's tail under the same byte budget.
class MapLruCache
{
public:
    MapLruCache(uint32_t budget, uint32_t largestItem) : mBudget(budget), mLargestItem(largestItem) {}

    void *get(const GlyphKey &key)
    {
        const auto found = mIndex.find(key);
        if (found == mIndex.end())
            return nullptr;
        mRecency.splice(mRecency.begin(), mRecency, found->second);
        return found->second->data.get();
    }

    void *add(const void *data, const GlyphKey &key, uint32_t size)
    {
        if (size > mLargestItem)
            return nullptr;
        const auto found = mIndex.find(key);
        if (found != mIndex.end())
            return found->second->data.get();
        while (!mRecency.empty() && mUsed + size > mBudget) {
            mUsed -= mRecency.back().size;
            mIndex.erase(mRecency.back().key);
            mRecency.pop_back();
        }
        mRecency.push_front(Entry { key, size, std::unique_ptr<uint8_t[]>(new uint8_t[size]) });
        if (data)
            std::memcpy(mRecency.front().data.get(), data, size);
        mIndex.emplace(key, mRecency.begin());
        mUsed += size;
        return mRecency.front().data.get();
    }

private:
    struct Entry {
        GlyphKey key;
        uint32_t size;
        std::unique_ptr<uint8_t[]> data;
    };
    uint32_t mBudget;
    uint32_t mLargestItem;
    uint32_t mUsed = 0;
    std::list<Entry> mRecency;
    std::unordered_map<GlyphKey, std::list<Entry>::iterator, GlyphKeyHash> mIndex;
};

// A glyph bitmap record of 9 x 9 pixels: 28 bytes of header and 9 rows of
// three words.
const uint32_t kGlyphBytes = 28 + 9 * 3 * 4;
const uint8_t kGlyphData[kGlyphBytes] = {};

// Hits: the glyphs of a screen of text, all held, looked up in random order.
const size_t kScreenGlyphs = 200;

std::vector<size_t> lookupOrder()
{
    std::mt19937 rng(5);
    std::vector<size_t> order(kOperands);
    for (size_t &index : order)
        index = rng() % kScreenGlyphs;
    return order;
}

void glyphGetOurs(benchmark::State &state)
{
    const std::vector<GlyphKey> keys = glyphKeys(kScreenGlyphs, 4);
    const std::vector<size_t> order = lookupOrder();
    MMGlyphCache cache;
    cache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM);
    for (const GlyphKey &key : keys)
        cache.Add(kGlyphData, &key, kGlyphBytes);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Get(&keys[order[i]]));
        i = (i + 1) & (kOperands - 1);
    }
    cache.Destroy();
}

void glyphGetMap(benchmark::State &state)
{
    const std::vector<GlyphKey> keys = glyphKeys(kScreenGlyphs, 4);
    const std::vector<size_t> order = lookupOrder();
    MapLruCache cache(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM);
    for (const GlyphKey &key : keys)
        cache.add(kGlyphData, key, kGlyphBytes);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.get(keys[order[i]]));
        i = (i + 1) & (kOperands - 1);
    }
}

// Misses: a stream of glyphs that never repeats within the budget, so that
// every Add evicts the least recently used entry and inserts a new one.
const size_t kStreamGlyphs = 3 * 1024;

void glyphAddOurs(benchmark::State &state)
{
    const std::vector<GlyphKey> keys = glyphKeys(kStreamGlyphs, 6);
    MMGlyphCache cache;
    cache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Add(kGlyphData, &keys[i], kGlyphBytes));
        i = (i + 1) % kStreamGlyphs;
    }
    cache.Destroy();
}

void glyphAddMap(benchmark::State &state)
{
    const std::vector<GlyphKey> keys = glyphKeys(kStreamGlyphs, 6);
    MapLruCache cache(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.add(kGlyphData, keys[i], kGlyphBytes));
        i = (i + 1) % kStreamGlyphs;
    }
}

} // namespace

BENCHMARK(fixMulOurs)->Name("graphics2d/fixMul/ours");
BENCHMARK(fixMulDouble)->Name("graphics2d/fixMul/double");
BENCHMARK(fixDivOurs)->Name("graphics2d/fixDiv/ours");
BENCHMARK(fixDivDouble)->Name("graphics2d/fixDiv/double");
BENCHMARK(fixSqrtOurs)->Name("graphics2d/fixSqrt/ours");
BENCHMARK(fixSqrtLibm)->Name("graphics2d/fixSqrt/libm");
BENCHMARK(fixSinOurs)->Name("graphics2d/fixSin/ours");
BENCHMARK(fixSinLibm)->Name("graphics2d/fixSin/libm");
BENCHMARK(fixATanOurs)->Name("graphics2d/fixATan/ours");
BENCHMARK(fixATanLibm)->Name("graphics2d/fixATan/libm");
BENCHMARK(glyphGetOurs)->Name("graphics2d/glyphCacheGet/ours");
BENCHMARK(glyphGetMap)->Name("graphics2d/glyphCacheGet/unordered_map+lru");
BENCHMARK(glyphAddOurs)->Name("graphics2d/glyphCacheAdd/ours");
BENCHMARK(glyphAddMap)->Name("graphics2d/glyphCacheAdd/unordered_map+lru");

BENCHMARK_MAIN();
