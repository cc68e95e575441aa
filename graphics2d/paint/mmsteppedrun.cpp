#include "graphics2d/paint/mmsteppedrun.h"
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmvectors.h"

#include <algorithm>
#include <string.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace TIRN {
namespace Graphics2D {

namespace {

/* A 16.16 channel rounded to its byte, held to 0 .. 255. */
inline uint32_t byteOf(MMFixed v)
{
    const int32_t rounded = (int32_t)(((int64_t)v + 0x8000) >> 16);
    return rounded < 0 ? 0u : (rounded > 255 ? 255u : (uint32_t)rounded);
}

/* The weight every pixel of a run blends by without stop alpha. */
inline uint32_t coverageWeight(const MMRunWeight &weight)
{
    return mmBlendWeightOf((weight.coverage * weight.factor) >> 8);
}

/* Out of line: the runs the vector forms may not take are rare, and inlined
 * into mmBlendSteppedRun it would cost every run its registers. */
__attribute__((noinline)) void blendSteppedOneByOne(const MMSteppedColours &colours, const MMRunWeight &weight,
                                                    uint32_t *pixel, int32_t n)
{
    uint32_t value[4];
    for (int c = 0; c < 4; ++c)
        value[c] = (uint32_t)colours.value[c];
    const uint32_t plain = coverageWeight(weight);
    const int32_t coverage = weight.coverage >> 8;
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t colour =
            0xFF000000u | byteOf((MMFixed)value[0]) << 16 | byteOf((MMFixed)value[1]) << 8 | byteOf((MMFixed)value[2]);
        uint32_t a = plain;
        if (weight.stopAlpha) {
            const int32_t alpha = (int32_t)(((int64_t)(MMFixed)value[3] * weight.factor) >> 8) >> 8;
            /* Held, so that an alpha far out of range (steps that wrap)
             * gives the whole weight, not an overflow. */
            const int64_t c = (int64_t)(alpha < 0 ? 0 : alpha) * coverage;
            a = mmBlendWeightOf(c > MM_BLEND_OPAQUE ? MM_BLEND_OPAQUE : (int32_t)c);
        }
        if (a)
            pixel[k] = mmBlendWeighted(colour, pixel[k], a);
        for (int c = 0; c < 4; ++c)
            value[c] += (uint32_t)colours.step[c];
    }
}

/* Whether the vector forms may take the run: no colour channel leaves what
 * rounds to 0 .. 255 over its n columns (a channel moves one way), so no
 * byte needs holding, and with stop alpha the alpha weight stays within
 * 2^22 either way, so its product with the opacity factor fits 32 bits. */
bool steppedInRange(const MMSteppedColours &colours, bool stopAlpha, int32_t n)
{
    for (int c = 0; c < 4; ++c) {
        if (c == 3 && !stopAlpha)
            break;
        const int64_t from = colours.value[c], to = from + (int64_t)colours.step[c] * (n - 1);
        const int64_t low = c < 3 ? -0x8000 : -((int64_t)1 << 22) + 1;
        const int64_t high = c < 3 ? 0xFF7FFF : ((int64_t)1 << 22) - 1;
        if (std::min(from, to) < low || std::max(from, to) > high)
            return false;
    }
    return true;
}

/* Unsigned lanes of four and eight, for the stepped channels (the pixel
 * types may alias, which template arguments do not keep). */
typedef uint32_t Words4 __attribute__((vector_size(16)));
#if defined(__x86_64__) || defined(__i386__)
typedef uint32_t Words8 __attribute__((vector_size(32)));
#endif

/* The colours, weights and blend of the vector forms, for Lanes lanes: the
 * channels of lane k start k steps on (with the rounding's half added), and
 * move on by Lanes steps per vector. Made for each kind of weight: with
 * stop alpha or not, and with it whether the opacity factor is the whole
 * 256 (no product then), so that the loops test neither. */
template <typename Ints, typename Pixels, bool StopAlpha, bool Whole>
struct SteppedVectors {
    static constexpr int Lanes = (int)(sizeof(Pixels) / sizeof(uint32_t));

    Pixels channel[3];
    Pixels alphaValue;
    Pixels channelStep[3];
    Pixels alphaStep;
    int32_t coverage;
    int32_t factor;
    Ints plain;

    __attribute__((always_inline)) SteppedVectors(const MMSteppedColours &colours, const MMRunWeight &weight)
    {
        Pixels lane;
        for (int k = 0; k < Lanes; ++k)
            lane[k] = (uint32_t)k;
        for (int c = 0; c < 3; ++c) {
            channel[c] = (uint32_t)colours.value[c] + 0x8000u + lane * (uint32_t)colours.step[c];
            channelStep[c] = (Pixels){} + (uint32_t)Lanes * (uint32_t)colours.step[c];
        }
        alphaValue = (uint32_t)colours.value[3] + lane * (uint32_t)colours.step[3];
        alphaStep = (Pixels){} + (uint32_t)Lanes * (uint32_t)colours.step[3];
        coverage = weight.coverage >> 8;
        factor = weight.factor;
        plain = (Ints){} + (int32_t)coverageWeight(weight);
    }

    /* The next vector's colours and weights; the channels move on. */
    template <typename Colours>
    __attribute__((always_inline)) void next(Colours &colours, Ints &weights)
    {
        colours = (Colours)(0xFF000000u | (channel[0] >> 16) << 16 | (channel[1] >> 16) << 8 | (channel[2] >> 16));
        if (StopAlpha) {
            /* value x 256 >> 8 is value: at full opacity no product. */
            const Ints scaled = Whole ? (Ints)alphaValue : (Ints)(alphaValue * (uint32_t)factor) >> 8;
            const Ints alpha = scaled >> 8;
            const Ints held = alpha & (alpha >= 0);
            mmBlendWeightsOf((Ints)((Pixels)held * (uint32_t)coverage), weights);
        } else {
            weights = plain;
        }
        for (int c = 0; c < 3; ++c)
            channel[c] += channelStep[c];
        alphaValue += alphaStep;
    }
};

/* The opaque colour of a run's k-th column, one by one. */
inline uint32_t steppedColour(const MMSteppedColours &colours, int32_t k)
{
    uint32_t colour = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        colour |= byteOf((MMFixed)((uint32_t)colours.value[c] + (uint32_t)k * (uint32_t)colours.step[c])) << (16 - 8 * c);
    return colour;
}

void writeSteppedOneByOne(const MMSteppedColours &colours, uint32_t *pixel, int32_t n)
{
    for (int32_t k = 0; k < n; ++k)
        pixel[k] = steppedColour(colours, k);
}

void blendColourOneByOne(uint32_t colour, uint32_t weight, uint32_t *pixel, int32_t n)
{
    if (weight == 256) {
        for (int32_t k = 0; k < n; ++k)
            pixel[k] = colour;
    } else if (weight) {
        for (int32_t k = 0; k < n; ++k)
            pixel[k] = mmBlendWeighted(colour, pixel[k], weight);
    }
}

/* The vectors of four pixels (SSE2 or the compiler's generic vectors): the
 * last few pixels of a run, fewer than four, go one by one from the lanes
 * of a last vector, out of line, so that the loops keep no room for its
 * lanes on the stack. */
struct FourLanes {
    typedef MMSigned4 Ints;
    typedef MMPixels4 Pixels;
    typedef MMLanes8 Lanes;
    typedef Words4 Words;
    static constexpr int32_t Width = 4;

    static __attribute__((noinline)) void blendTail(Ints weights, Pixels src, uint32_t *pixel, int32_t n)
    {
        for (int32_t k = 0; k < n; ++k)
            pixel[k] = mmBlendWeighted(src[k], pixel[k], (uint32_t)weights[k]);
    }

    static __attribute__((noinline)) void writeTail(Pixels colours, uint32_t *pixel, int32_t n)
    {
        for (int32_t k = 0; k < n; ++k)
            pixel[k] = colours[k];
    }
};

#if defined(__x86_64__) || defined(__i386__)
/* The lanes of a vector of eight below n: the last few of a run go in one
 * masked vector, whose pixels beyond n are neither read nor written. */
__attribute__((target("avx2"), always_inline)) inline MMSigned8 liveLanes(int32_t n)
{
    const MMSigned8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    return lane < n;
}

/* The vectors of eight pixels (AVX2): the last few pixels of a run go in
 * one masked vector. Vectors go by reference (see mmBlendWeightsOf). */
struct EightLanes {
    typedef MMSigned8 Ints;
    typedef MMPixels8 Pixels;
    typedef MMLanes16 Lanes;
    typedef Words8 Words;
    static constexpr int32_t Width = 8;

    static __attribute__((target("avx2"))) inline void blendTail(const Ints &weights, const Pixels &src,
                                                                 uint32_t *pixel, int32_t n)
    {
        const MMSigned8 live = liveLanes(n);
        const Ints liveWeights = weights & live;
        Pixels dst = (Pixels)_mm256_maskload_epi32(reinterpret_cast<const int *>(pixel), (__m256i)live);
        mmBlendPixels<Ints, Pixels, Lanes>(liveWeights, src, dst);
        _mm256_maskstore_epi32(reinterpret_cast<int *>(pixel), (__m256i)live, (__m256i)dst);
    }

    static __attribute__((target("avx2"))) inline void writeTail(const Pixels &colours, uint32_t *pixel, int32_t n)
    {
        _mm256_maskstore_epi32(reinterpret_cast<int *>(pixel), (__m256i)liveLanes(n), (__m256i)colours);
    }
};
#endif

/* One colour and weight for every lane, as the source of blendVectors. */
template <typename V>
struct OneColour {
    uint32_t colour;
    uint32_t weight;

    template <typename Colours>
    __attribute__((always_inline)) void next(Colours &colours, typename V::Ints &weights) const
    {
        colours = (Colours){} + colour;
        weights = (typename V::Ints)((Colours){} + weight);
    }
};

/* Blends n pixels from pixel a vector (of V) at a time with the colours and
 * weights source.next gives, vector after vector. */
template <typename V, typename Source>
__attribute__((always_inline)) inline void blendVectors(Source &source, uint32_t *pixel, int32_t n)
{
    typedef typename V::Pixels Pixels;
    typedef typename V::Ints Ints;
    int32_t k = 0;
    for (; k + V::Width <= n; k += V::Width) {
        Pixels colour, dst;
        Ints weights;
        source.next(colour, weights);
        memcpy(&dst, pixel + k, sizeof dst);
        mmBlendPixels<Ints, Pixels, typename V::Lanes>(weights, colour, dst);
        memcpy(pixel + k, &dst, sizeof dst);
    }
    if (k == n)
        return;
    Pixels colour;
    Ints weights;
    source.next(colour, weights);
    V::blendTail(weights, colour, pixel + k, n - k);
}

/* Writes n pixels from pixel with the colours source.next gives. */
template <typename V, typename Source>
__attribute__((always_inline)) inline void writeVectors(Source &source, uint32_t *pixel, int32_t n)
{
    typedef typename V::Pixels Pixels;
    int32_t k = 0;
    for (; k + V::Width <= n; k += V::Width) {
        Pixels colour;
        typename V::Ints weights;
        source.next(colour, weights);
        memcpy(pixel + k, &colour, sizeof colour);
    }
    if (k == n)
        return;
    Pixels colour;
    typename V::Ints weights;
    source.next(colour, weights);
    V::writeTail(colour, pixel + k, n - k);
}

/* The three loops of the vector forms, each instantiated for both widths.
 * The forms of four stay out of line like those of eight, so that the
 * entry points that choose between them keep few registers. */
template <typename V, bool StopAlpha, bool Whole>
__attribute__((always_inline)) inline void blendSteppedAs(const MMSteppedColours &colours, const MMRunWeight &weight,
                                                          uint32_t *pixel, int32_t n)
{
    SteppedVectors<typename V::Ints, typename V::Words, StopAlpha, Whole> run(colours, weight);
    blendVectors<V>(run, pixel, n);
}

template <typename V>
__attribute__((always_inline)) inline void blendSteppedIn(const MMSteppedColours &colours, const MMRunWeight &weight,
                                                          uint32_t *pixel, int32_t n)
{
    if (!weight.stopAlpha)
        blendSteppedAs<V, false, false>(colours, weight, pixel, n);
    else if (weight.factor == 256)
        blendSteppedAs<V, true, true>(colours, weight, pixel, n);
    else
        blendSteppedAs<V, true, false>(colours, weight, pixel, n);
}

template <typename V>
__attribute__((always_inline)) inline void writeSteppedIn(const MMSteppedColours &colours, uint32_t *pixel, int32_t n)
{
    const MMRunWeight whole{ false, 256, 0x10000 };
    SteppedVectors<typename V::Ints, typename V::Words, false, false> run(colours, whole);
    writeVectors<V>(run, pixel, n);
}

template <typename V>
__attribute__((always_inline)) inline void blendColourIn(uint32_t colour, uint32_t weight, uint32_t *pixel, int32_t n)
{
    if (weight == 0)
        return;
    const OneColour<V> source{ colour, weight };
    /* The whole weight gives the colour itself (a pad's long opaque
     * runs): written a vector at a time, without the blend. */
    if (weight == 256)
        writeVectors<V>(source, pixel, n);
    else
        blendVectors<V>(source, pixel, n);
}

__attribute__((noinline)) void blendSteppedFours(const MMSteppedColours &colours, const MMRunWeight &weight,
                                                 uint32_t *pixel, int32_t n)
{
    blendSteppedIn<FourLanes>(colours, weight, pixel, n);
}

__attribute__((noinline)) void writeSteppedFours(const MMSteppedColours &colours, uint32_t *pixel, int32_t n)
{
    writeSteppedIn<FourLanes>(colours, pixel, n);
}

__attribute__((noinline)) void blendColourFours(uint32_t colour, uint32_t weight, uint32_t *pixel, int32_t n)
{
    blendColourIn<FourLanes>(colour, weight, pixel, n);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void blendSteppedEights(const MMSteppedColours &colours, const MMRunWeight &weight,
                                                        uint32_t *pixel, int32_t n)
{
    blendSteppedIn<EightLanes>(colours, weight, pixel, n);
}

__attribute__((target("avx2"))) void writeSteppedEights(const MMSteppedColours &colours, uint32_t *pixel, int32_t n)
{
    writeSteppedIn<EightLanes>(colours, pixel, n);
}

__attribute__((target("avx2"))) void blendColourEights(uint32_t colour, uint32_t weight, uint32_t *pixel, int32_t n)
{
    blendColourIn<EightLanes>(colour, weight, pixel, n);
}
#endif

} // namespace

void mmBlendSteppedRun(const MMSteppedColours &colours, const MMRunWeight &weight, uint32_t *pixel, int32_t n,
                       MMRunForm form)
{
    if (n <= 0)
        return;
    if (form == MMRunForm::OneByOne || !steppedInRange(colours, weight.stopAlpha, n)) {
        blendSteppedOneByOne(colours, weight, pixel, n);
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    if (form == MMRunForm::Eights && mmWideVectorsAvailable()) {
        blendSteppedEights(colours, weight, pixel, n);
        return;
    }
#endif
    blendSteppedFours(colours, weight, pixel, n);
}

void mmWriteSteppedRun(const MMSteppedColours &colours, uint32_t *pixel, int32_t n, MMRunForm form)
{
    if (n <= 0)
        return;
    if (form == MMRunForm::OneByOne || !steppedInRange(colours, false, n)) {
        writeSteppedOneByOne(colours, pixel, n);
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    if (form == MMRunForm::Eights && mmWideVectorsAvailable()) {
        writeSteppedEights(colours, pixel, n);
        return;
    }
#endif
    writeSteppedFours(colours, pixel, n);
}

void mmBlendColourRun(uint32_t colour, uint32_t weight, uint32_t *pixel, int32_t n, MMRunForm form)
{
    if (n <= 0)
        return;
    switch (form) {
    case MMRunForm::OneByOne:
        blendColourOneByOne(colour, weight, pixel, n);
        return;
    case MMRunForm::Eights:
#if defined(__x86_64__) || defined(__i386__)
        if (mmWideVectorsAvailable()) {
            blendColourEights(colour, weight, pixel, n);
            return;
        }
#endif
        break;
    case MMRunForm::Fours:
        break;
    }
    blendColourFours(colour, weight, pixel, n);
}

} // namespace Graphics2D
} // namespace TIRN
