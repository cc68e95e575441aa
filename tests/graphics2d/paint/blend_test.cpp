// The blend of one pixel and of a vector of pixels (four lanes, and eight
// where the processor has AVX2) against the blend rule worked out here
// channel by channel: every weight from 0 to 256 with every pair of source
// and target channel values, in every byte of a pixel.
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmvectors.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <string>

using namespace TIRN::Graphics2D;

namespace {

// The rule: each byte becomes a x s >> 8 plus (256 - a) x d >> 8.
uint32_t blendModel(uint32_t src, uint32_t dst, uint32_t a)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= (((a * s) >> 8) + (((256 - a) * d) >> 8)) << shift;
    }
    return out;
}

// Pixels whose four bytes are s and d moved on by a different amount each,
// so that every byte sees every pair (s, d) as s and d go round.
uint32_t bytesOf(uint32_t v, const uint32_t (&offsets)[4])
{
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= ((v + offsets[c]) & 0xFF) << (8 * c);
    return out;
}

const uint32_t kSourceOffsets[4] = { 0, 67, 140, 201 };
const uint32_t kTargetOffsets[4] = { 0, 131, 29, 94 };

// Runs blend(weights, src, dst) on Lanes pixels at a time for every weight
// and every (s, d), the lanes taking successive d; answers the first
// difference from the model as "weight s d ours expected", or "".
template <int Lanes, typename Blend>
std::string everyWeightAndPair(Blend &&blend)
{
    for (uint32_t a = 0; a <= 256; ++a) {
        for (uint32_t s = 0; s < 256; ++s) {
            for (uint32_t d = 0; d < 256; d += Lanes) {
                uint32_t weights[Lanes], src[Lanes], dst[Lanes], ours[Lanes];
                for (int k = 0; k < Lanes; ++k) {
                    weights[k] = a;
                    src[k] = bytesOf(s, kSourceOffsets);
                    dst[k] = bytesOf(d + k, kTargetOffsets);
                    ours[k] = dst[k];
                }
                blend(weights, src, ours);
                for (int k = 0; k < Lanes; ++k) {
                    const uint32_t expected = blendModel(src[k], dst[k], a);
                    if (ours[k] != expected) {
                        char text[80];
                        snprintf(text, sizeof text, "%u %u %u %08X %08X", a, s, d + k, ours[k], expected);
                        return text;
                    }
                }
            }
        }
    }
    return "";
}

// mmBlendPixels on one vector of pixels, loaded from and stored to arrays.
template <typename Ints, typename Pixels, typename Lanes>
__attribute__((always_inline)) inline void blendVectorOf(const uint32_t *weights, const uint32_t *src, uint32_t *dst)
{
    Ints w;
    Pixels s, t;
    memcpy(&w, weights, sizeof w);
    memcpy(&s, src, sizeof s);
    memcpy(&t, dst, sizeof t);
    mmBlendPixels<Ints, Pixels, Lanes>(w, s, t);
    memcpy(dst, &t, sizeof t);
}

void blendFour(const uint32_t *weights, const uint32_t *src, uint32_t *dst)
{
    blendVectorOf<MMSigned4, MMPixels4, MMLanes8>(weights, src, dst);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void blendEight(const uint32_t *weights, const uint32_t *src, uint32_t *dst)
{
    blendVectorOf<MMSigned8, MMPixels8, MMLanes16>(weights, src, dst);
}
#endif

} // namespace

TEST(VectorBlend, EveryWeightAndPairAsTheRule)
{
    EXPECT_EQ(everyWeightAndPair<1>([](const uint32_t *weights, const uint32_t *src, uint32_t *dst) {
                  dst[0] = mmBlendWeighted(src[0], dst[0], weights[0]);
              }),
              "")
        << "one by one";
    EXPECT_EQ(everyWeightAndPair<4>(blendFour), "") << "four lanes";
#if defined(__x86_64__) || defined(__i386__)
    if (mmWideVectorsAvailable()) {
        EXPECT_EQ(everyWeightAndPair<8>(blendEight), "") << "eight lanes";
    }
#endif
}
