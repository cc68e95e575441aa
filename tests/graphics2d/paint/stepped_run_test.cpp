// The one-pass blend of stepped colours and of one colour: every form (one
// pixel at a time, four, eight where the processor has AVX2) against the
// per-pixel arithmetic worked out here on its own, bit for bit, for runs
// that start and end at every alignment, over random pixels, touching no
// pixel outside the run.
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmsteppedrun.h"
#include "graphics2d/paint/mmvectors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

// Pixel k of a stepped run over dst: each channel k steps on (wrapping in
// 32 bits), rounded to its byte and held to 0 .. 255; the stop alpha weight
// under the opacity, held at 0, times coverage >> 8 gives the blend weight,
// else coverage x factor >> 8 does.
uint32_t steppedPixel(const MMSteppedColours &c, const MMRunWeight &w, int32_t k, uint32_t dst)
{
    int32_t v[4];
    for (int ch = 0; ch < 4; ++ch)
        v[ch] = (int32_t)((uint32_t)c.value[ch] + (uint32_t)k * (uint32_t)c.step[ch]);
    auto byteOf = [](int32_t x) {
        const int64_t b = ((int64_t)x + 0x8000) >> 16;
        return (uint32_t)(b < 0 ? 0 : (b > 255 ? 255 : b));
    };
    const uint32_t colour = 0xFF000000u | byteOf(v[0]) << 16 | byteOf(v[1]) << 8 | byteOf(v[2]);
    int64_t weight;
    if (w.stopAlpha) {
        int64_t alpha = (((int64_t)v[3] * w.factor) >> 8) >> 8;
        alpha = alpha < 0 ? 0 : alpha;
        weight = alpha * (w.coverage >> 8);
    } else {
        weight = (w.coverage * w.factor) >> 8;
    }
    return mmBlend(colour, dst, weight > 0x10000 ? 0x10000 : (int32_t)weight);
}

struct SteppedCase {
    const char *name;
    MMSteppedColours colours;
};

std::vector<SteppedCase> steppedTable()
{
    return {
        { "rising", { { 0x100000, 0x20000, 0xF00000, 0x8000 }, { 0x1234, 0x777, -0x2345, 0x91 } } },
        { "flat", { { 0x7F8000, 0, 0xFF0000, 0x10000 }, { 0, 0, 0, 0 } } },
        { "half-levels", { { 0x7F7FFF, 0x8000, 0x807FFF, 0x7FFF }, { 1, -1, 0x10000, -0x100 } } },
        // The channels run out of 0 .. 255 and the alpha below 0: held.
        { "held", { { 0xFE0000, 0x30000, 0x800000, 0x400 }, { 0x4000, -0x3000, 0x55555, -0x80 } } },
        // The alpha weight beyond 2^22: the vector forms may not take it.
        { "wide-alpha", { { 0x400000, 0x400000, 0x400000, 0x3FFF00 }, { 0x100, 0x100, 0x100, 0x40 } } },
        // Steps that wrap in 32 bits, as the painter's do.
        { "wrapping", { { 0x7FFFF000, 0x100000, 0x100000, 0x7FFFFF00 }, { 0x7FFFFFFF, 0x100, 0x100, 0x7FFFFFFF } } },
    };
}

std::vector<MMRunWeight> weightTable()
{
    return {
        { true, 256, 0x10000 }, { true, 256, 0xFF56 }, { true, 0xC0, 0x10000 }, { true, 256, 0x8000 },
        { true, 0, 0x10000 },   { false, 0xC0, 0x10000 }, { false, 256, 0x7F3A }, { false, 256, 0x10000 },
    };
}

std::vector<MMRunForm> formsHere()
{
    std::vector<MMRunForm> forms = { MMRunForm::OneByOne, MMRunForm::Fours };
    if (mmWideVectorsAvailable())
        forms.push_back(MMRunForm::Eights);
    return forms;
}

const char *nameOf(MMRunForm form)
{
    return form == MMRunForm::OneByOne ? "one by one" : (form == MMRunForm::Fours ? "fours" : "eights");
}

const int kRoom = 64;
const int kMargin = 8;

// Runs paint(pixels + start, n) for every start of 0 to 7 past a vector's
// edge and every length from 0 to kRoom - 9 (every alignment of the end),
// and model(k, dst) for each pixel; answers the first difference as
// "start,n,k ours expected", or "".
template <typename Paint, typename Model>
std::string everyAlignment(uint32_t seed, Paint &&paint, Model &&model)
{
    std::mt19937 rng(seed);
    for (int start = 0; start < 8; ++start) {
        for (int n = 0; n + start + 1 < kRoom; ++n) {
            std::vector<uint32_t> ours(kRoom + 2 * kMargin);
            for (uint32_t &p : ours)
                p = rng();
            std::vector<uint32_t> expected = ours;
            uint32_t *run = expected.data() + kMargin + start;
            for (int k = 0; k < n; ++k)
                run[k] = model(k, run[k]);
            paint(ours.data() + kMargin + start, n);
            for (size_t i = 0; i < ours.size(); ++i) {
                if (ours[i] != expected[i]) {
                    char text[80];
                    snprintf(text, sizeof text, "%d,%d,%d %08X %08X", start, n, (int)i - kMargin - start, ours[i],
                             expected[i]);
                    return text;
                }
            }
        }
    }
    return "";
}

} // namespace

// Every form blends every table case under every weight as the per-pixel
// arithmetic does.
TEST(SteppedRuns, EveryFormIsThePerPixelArithmetic)
{
    uint32_t seed = 1;
    for (MMRunForm form : formsHere()) {
        for (const SteppedCase &stepped : steppedTable()) {
            for (const MMRunWeight &weight : weightTable()) {
                const std::string difference = everyAlignment(
                    seed++,
                    [&](uint32_t *pixel, int32_t n) { mmBlendSteppedRun(stepped.colours, weight, pixel, n, form); },
                    [&](int32_t k, uint32_t dst) { return steppedPixel(stepped.colours, weight, k, dst); });
                EXPECT_EQ(difference, "") << stepped.name << ", " << nameOf(form) << ", stop alpha "
                                          << weight.stopAlpha << ", factor " << weight.factor << ", coverage "
                                          << weight.coverage;
            }
        }
    }
}

// Every form writes every table case's colours as the per-pixel arithmetic
// gives them at the whole weight.
TEST(SteppedRuns, EveryFormWritesTheColoursOpaque)
{
    const MMRunWeight whole{ false, 256, 0x10000 };
    uint32_t seed = 50;
    for (MMRunForm form : formsHere()) {
        for (const SteppedCase &stepped : steppedTable()) {
            const std::string difference = everyAlignment(
                seed++, [&](uint32_t *pixel, int32_t n) { mmWriteSteppedRun(stepped.colours, pixel, n, form); },
                [&](int32_t k, uint32_t dst) { return steppedPixel(stepped.colours, whole, k, dst); });
            EXPECT_EQ(difference, "") << stepped.name << ", " << nameOf(form);
        }
    }
}

// Every form blends one colour with every weight, none to whole, as
// mmBlendWeighted does pixel by pixel.
TEST(SteppedRuns, EveryFormBlendsOneColour)
{
    uint32_t seed = 100;
    for (MMRunForm form : formsHere()) {
        for (uint32_t weight : { 0u, 1u, 0x80u, 0xFFu, 0x100u }) {
            const uint32_t colour = 0x80C04020u;
            const std::string difference = everyAlignment(
                seed++, [&](uint32_t *pixel, int32_t n) { mmBlendColourRun(colour, weight, pixel, n, form); },
                [&](int32_t, uint32_t dst) { return mmBlendWeighted(colour, dst, weight); });
            EXPECT_EQ(difference, "") << nameOf(form) << ", weight " << weight;
        }
    }
}

// The wide forms are chosen before main where the processor has them, and
// the form the machine takes follows the switch.
TEST(SteppedRuns, FormFollowsTheWideSwitch)
{
    EXPECT_EQ(mmWideVectors(), mmWideVectorsAvailable());
    const bool before = mmSetWideVectors(false);
    EXPECT_EQ(mmRunForm(), MMRunForm::Fours);
    mmSetWideVectors(true);
    EXPECT_EQ(mmRunForm(), mmWideVectorsAvailable() ? MMRunForm::Eights : MMRunForm::Fours);
    mmSetWideVectors(before);
}
