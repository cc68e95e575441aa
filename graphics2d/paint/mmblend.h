/* The blend rule shared by every painter: a source colour over a destination
 * pixel with a coverage, all four bytes of 0xAARRGGBB alike (the target's
 * alpha byte blends like a colour channel).
 *
 * Coverage c is 16.16 (0x10000 a whole pixel). From 0xFF56 up the result is
 * the source; otherwise a = (c + 0x7F) >> 8 (0 to 255) and every channel
 * becomes a x s + (256 - a) x d over 256, each of the two products truncated
 * on its own. Two channels are blended at a time in the 0x00FF00FF lanes of
 * a 32-bit word. */
#ifndef GRAPHICS2D_MMBLEND_H
#define GRAPHICS2D_MMBLEND_H

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* Coverage from which a painter writes the source unchanged. */
const int32_t MM_BLEND_OPAQUE = 0xFF56;

/* The blend weight (0 to 255) of a coverage below MM_BLEND_OPAQUE. */
inline uint32_t mmBlendWeight(int32_t coverage)
{
    return (uint32_t)(coverage + 0x7F) >> 8;
}

/* src over dst with weight a (0 to 256) out of 256. */
inline uint32_t mmBlendWeighted(uint32_t src, uint32_t dst, uint32_t a)
{
    const uint32_t lanes = 0x00FF00FF;
    const uint32_t rest = 256 - a;
    const uint32_t low = (((a * (src & lanes)) >> 8) & lanes) + (((rest * (dst & lanes)) >> 8) & lanes);
    const uint32_t high =
        (((a * ((src >> 8) & lanes)) >> 8) & lanes) + (((rest * ((dst >> 8) & lanes)) >> 8) & lanes);
    return low + (high << 8);
}

/* The weight (0 to 256) that mmBlend gives a coverage or fraction c: 256
 * from MM_BLEND_OPAQUE up, so that mmBlendWeighted with it equals mmBlend. */
inline uint32_t mmBlendWeightOf(int32_t c)
{
    return c >= MM_BLEND_OPAQUE ? 256u : (c <= 0 ? 0u : mmBlendWeight(c));
}

/* src over dst with coverage c (16.16). */
inline uint32_t mmBlend(uint32_t src, uint32_t dst, int32_t c)
{
    if (c >= MM_BLEND_OPAQUE)
        return src;
    const uint32_t a = mmBlendWeight(c < 0 ? 0 : c);
    return a ? mmBlendWeighted(src, dst, a) : dst;
}

/* Four pixels in one vector register, and the same bytes as eight 16-bit
 * lanes: a pixel's 0x00FF00FF parts are two lanes each, and a weight of at
 * most 256 times a channel of at most 255 fits a lane, so the lanes give
 * what mmBlendWeighted gives, bit for bit. may_alias lets them overlay
 * pixel memory. */
typedef uint32_t MMPixels4 __attribute__((vector_size(16), may_alias));
typedef uint16_t MMLanes8 __attribute__((vector_size(16), may_alias));

/* src over dst with weights a (0 to 256, one per pixel) out of 256. */
inline MMPixels4 mmBlendWeighted4(MMPixels4 src, MMPixels4 dst, MMPixels4 a)
{
    const uint32_t lanes = 0x00FF00FF;
    const MMPixels4 rest = 256 - a;
    const MMLanes8 wa = (MMLanes8)(a | a << 16), wr = (MMLanes8)(rest | rest << 16);
    const MMLanes8 low = ((wa * (MMLanes8)(src & lanes)) >> 8) + ((wr * (MMLanes8)(dst & lanes)) >> 8);
    const MMLanes8 high = ((wa * (MMLanes8)((src >> 8) & lanes)) >> 8) + ((wr * (MMLanes8)((dst >> 8) & lanes)) >> 8);
    return (MMPixels4)low + ((MMPixels4)high << 8);
}

/* Signed lanes: their comparisons are single instructions everywhere. */
typedef int32_t MMSigned4 __attribute__((vector_size(16)));

/* mmBlendWeightOf for four coverages from 0 to 2^31 - 1. */
inline MMPixels4 mmBlendWeightOf4(MMPixels4 c)
{
    const MMPixels4 opaque = (MMPixels4)((MMSigned4)c > MM_BLEND_OPAQUE - 1);
    return (opaque & 256u) | (~opaque & ((c + 0x7F) >> 8));
}

/* The alpha weights (mmAlphaWeight) of four colours. */
inline MMPixels4 mmAlphaWeight4(MMPixels4 colours)
{
    const MMPixels4 alpha = colours >> 24;
    return alpha - (MMPixels4)((MMSigned4)alpha > 0x7F);
}

/* mmBlendWeightOf of a vector of values from 0 to 2^24 (Ints: signed
 * lanes of four or eight). Vectors go by reference: a function that is not
 * compiled for AVX2 may not take or give 32-byte vectors by value. */
template <typename Ints>
__attribute__((always_inline)) inline void mmBlendWeightsOf(const Ints &c, Ints &weights)
{
    const Ints opaque = c > MM_BLEND_OPAQUE - 1;
    weights = (opaque & 256) | (~opaque & ((c + 0x7F) >> 8));
}

/* src over the pixels of one vector with weights (0 to 256) out of 256,
 * with the same bits as mmBlendWeighted one at a time: Pixels and Lanes
 * are the pixels of one vector and its bytes as 16-bit lanes, in which a
 * weight times a channel fits. */
template <typename Ints, typename Pixels, typename Lanes>
__attribute__((always_inline)) inline void mmBlendPixels(const Ints &weights, const Pixels &src, Pixels &dst)
{
    const uint32_t lanes = 0x00FF00FF;
    /* Each weight in both halves of its pixel, and 256 less it as
     * 0x01000100 less that (no half borrows, a weight being at most 256). */
    const Pixels a = (Pixels)weights, twice = a | a << 16;
    const Lanes wa = (Lanes)twice, wr = (Lanes)(0x01000100u - twice);
    const Lanes low = ((wa * (Lanes)(src & lanes)) >> 8) + ((wr * (Lanes)(dst & lanes)) >> 8);
    /* The odd channels: a lane shifted by 8 is its high byte, and a
     * product's high byte kept in place is the product >> 8 moved back up
     * (each product is below 2^16, and the two kept bytes sum to at most
     * 255, as the blended channel is). */
    const uint32_t kept = 0xFF00FF00;
    const Pixels high = ((Pixels)(wa * ((Lanes)src >> 8)) & kept) + ((Pixels)(wr * ((Lanes)dst >> 8)) & kept);
    dst = (Pixels)low + high;
}

#if defined(__x86_64__) || defined(__i386__)
/* Eight pixels, their bytes as sixteen 16-bit lanes, and eight signed
 * integers, for the AVX2 forms of the pixel loops. */
typedef uint32_t MMPixels8 __attribute__((vector_size(32), may_alias));
typedef uint16_t MMLanes16 __attribute__((vector_size(32), may_alias));
typedef int32_t MMSigned8 __attribute__((vector_size(32)));
#endif

/* An opacity (16.16) as a factor of coverage out of 256: coverage x factor
 * >> 8. Opacities from 1.0 up count as 1.0, negative ones as 0. */
inline int32_t mmOpacityFactor(int32_t opacity)
{
    return opacity <= 0 ? 0 : (opacity >= 0x10000 ? 256 : opacity >> 8);
}

/* The alpha byte of a colour as a weight out of 256: above 0x7F it counts
 * one more, so that 0xFF is the whole 256. */
inline int32_t mmAlphaWeight(uint32_t colour)
{
    const int32_t alpha = (int32_t)(colour >> 24);
    return alpha > 0x7F ? alpha + 1 : alpha;
}

} // namespace Graphics2D
} // namespace TIRN

#endif
