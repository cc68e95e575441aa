/* The gradient painters: linear and radial, padded beyond their first and
 * last stops.
 *
 * In:  the paint's stops (offsets ascending: rasterPolygon makes them so),
 *      its geometry and opacity, and the spans of finished rows.
 * Out: each covered pixel blended with the gradient's colour at its centre.
 *
 * A pixel's parameter t picks its colour: up to the first offset the first
 * stop, from the last offset on the last stop, both blended with the
 * coverage scaled by the opacity and, with the stop-alpha flag, by the
 * stop's alpha (the colour then opaque, so that the alpha counts once). In between, the interval
 * o[i] < t <= o[i + 1] gives t's fraction w of it and each channel is
 * lo + (hi - lo) w rounded, the pixel opaque; with the stop-alpha flag the
 * stops' alpha weights are mixed by w as well and scale the coverage. The
 * interval is searched from the one used last, so that the walk along a row
 * rarely searches; its reciprocal is worked out once when the interval
 * changes, so no pixel divides.
 *
 * Linear: t = (x - x0) dt/dx + (y - y0) dt/dy at a row's first column
 * grows by dt/dx per column, and between the stops the channels are not
 * looked up but stepped in 16.16 from where t entered the interval
 * (LinearSteps), as the system's gradients have always been drawn.
 * Radial: t is the length of the gradient-space vector of the pixel, which
 * grows by (m0, m1) per column; the columns where a row lies wholly outside
 * the last stop's circle are found from the row's nearest approach to the
 * centre and painted as one run of the last colour without any root. A
 * radial gradient without extent (a singular matrix) paints the last
 * colour; a linear one without change of t along either axis has t = 0
 * everywhere and paints the colour there.
 *
 * A row's spans are gathered together, in chunks across the small gaps
 * between them: each column's coverage, colour and stop alpha (or which
 * pad it lies in) first (a linear gradient's by runs of pad pixels and
 * runs within one interval), then the blend weights and the blend, eight
 * pixels at a time where the processor has AVX2, else four. The edges of
 * a shape come as many spans of a pixel or two, and so share one set-up.
 * A radial gradient's pixels are worked out four at a time while their
 * parameters stay inside one interval, in doubles that hold every value of
 * the 16.16 arithmetic exactly (GradientInterval::coloursOfRun); where the
 * processor has AVX2 and its fused multiply-add (mmvectors.h) eight at a
 * time, four doubles to an instruction, pads, stops' circles and a chunk's
 * last few included, with the lengths worked out in the same loop
 * (coloursOfWide), and each level read from its double's bits
 * (WideInterval). That is cheaper than looking the colours up in a table of
 * the gradient's colours (filled cell by cell, and then only for gradients
 * large on the screen), so there is none.
 *
 * What a gradient needs worked out before its pixels (its pads and weights,
 * the interval it is in with its reciprocal and steps, a radial gradient's
 * reach) is worked out at a shape's first call and kept on the context for
 * the shape's other calls (ShapeSetUp, mmgradientsetup.h). A radial
 * gradient's long spans whose pixels all take their colour outright are
 * not gathered and blended: their colours are worked out into the pixels. */
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmgradientsetup.h"
#include "graphics2d/paint/mmpaintrows.h"
#include "graphics2d/paint/mmsteppedrun.h"
#include "graphics2d/paint/mmvectors.h"

#include <algorithm>
#include <math.h>
#include <new>
#include <type_traits>
#include <stdlib.h>
#include <string.h>
#ifdef __SSE__
#include <xmmintrin.h>
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace TIRN {
namespace Graphics2D {

namespace {

inline MMFixed clampToFixed(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : (MMFixed)v);
}

/* fixMul(a, whole) for a whole number in 16.16 (a colour channel's change
 * between two stops): fixMul's partial products with the fraction bits are
 * then 0, and what is left is a times the whole part, wrapped as fixMul
 * wraps. The same bits in one multiplication. */
inline MMFixed fixMulWhole(MMFixed a, MMFixed whole)
{
    return (MMFixed)((uint32_t)a * (uint32_t)(whole >> 16));
}

/* The interval i with o[i] < t <= o[i + 1], for t strictly between the
 * first and the last offset, searched up and down from interval from. */
inline uint32_t intervalOf(const MMGradientStops &stops, uint32_t from, MMFixed t)
{
    const MMFixed *o = stops.offsets;
    uint32_t i = from;
    while (i + 2 < stops.count && t > o[i + 1])
        ++i;
    while (i > 0 && t <= o[i])
        --i;
    return i;
}

/* Whether every lane of a comparison's outcome is true. */
inline bool allOf(MMSigned4 mask)
{
#ifdef __SSE2__
    return _mm_movemask_ps(_mm_castsi128_ps((__m128i)mask)) == 15;
#else
    return mask[0] & mask[1] & mask[2] & mask[3];
#endif
}

/* The first lane of a comparison's outcome that is false (one is). */
inline int32_t firstFalse(MMSigned4 mask)
{
#ifdef __SSE2__
    return __builtin_ctz(~_mm_movemask_ps(_mm_castsi128_ps((__m128i)mask)) & 15);
#else
    return mask[0] ? (mask[1] ? (mask[2] ? 3 : 2) : 1) : 0;
#endif
}

/* Two doubles, and the 64-bit integers of the same size that their
 * comparisons give. */
typedef double MMDoubles2 __attribute__((vector_size(16)));
typedef int64_t MMLongs2 __attribute__((vector_size(16)));
typedef int32_t MMInts2 __attribute__((vector_size(8)));

/* The whole part of two non-negative doubles below 2^52: rounded to the
 * nearest whole by adding and taking away 2^52, then one less where that
 * rounded up. Exact, and without the rounding instructions SSE2 lacks. */
inline MMDoubles2 floorOfNonNegative(MMDoubles2 x)
{
    const MMDoubles2 big = {4503599627370496.0, 4503599627370496.0};
    const MMDoubles2 one = {1.0, 1.0};
    const MMDoubles2 nearest = (x + big) - big;
    return nearest - (MMDoubles2)((MMLongs2)(nearest > x) & (MMLongs2)one);
}

/* floor(change x w + bias) of two fractions w (32 fraction bits, at most
 * 2^32) for a change of at most 256 either way scaled by 2^-32, and a bias
 * in the same scale, as 32-bit integers. Every value on the way is a whole
 * number below 2^42 scaled by a power of two, so the doubles hold each
 * exactly; the bias holds the sum above 0, where conversion's truncation
 * is the floor. */
inline MMInts2 scaledFloor(MMDoubles2 change, MMDoubles2 w, MMDoubles2 bias)
{
    return __builtin_convertvector(change * w + bias, MMInts2);
}

/* Two pairs of integers as four. */
inline MMSigned4 joined(MMInts2 low, MMInts2 high)
{
    return (MMSigned4){low[0], low[1], high[0], high[1]};
}

/* One interval o[i] < t <= o[i + 1] of a gradient, ready to give the
 * colours of the parameters inside it. Between two stops each channel is
 * lo + (hi - lo) x w, w the parameter's fraction of the interval in 32
 * fraction bits (from the interval's reciprocal, no division per pixel),
 * rounded to the nearest level. A painter keeps a copy in locals while t
 * stays inside, so that the colours it stores cannot be taken for it. */
struct GradientInterval {
    MMFixed low = 0;
    MMFixed high = 0; /* empty until an interval is entered */
    int64_t inverse = 0;
    uint32_t lowColour = 0;
    uint32_t highColour = 0;
    int32_t lowAlpha = 0;
    int32_t highAlpha = 0;
    /* What coloursOfRun works from, made once for the interval (ready()):
     * low, and the inverse x 2^-8 (exact); each channel's change hi - lo
     * x 2^-32 (red, green, blue, then the alpha weight's; exact) and its
     * base, lo less the bias that keeps a falling channel's sum above 0. */
    double lowD = 0;
    double inverseD = 0;
    double changes[4] = {};
    int32_t bases[4] = {};
    /* What the wide form (WideInterval) works from besides, made with the
     * rest: each channel's start lo + 1/2 (the alpha weight's lo) lifted by
     * 2^20, and the shift and bound of its test of lying inside and below
     * the gradient's last offset. */
    double liftedStarts[4] = {};
    int32_t belowLastShift = 0;
    int32_t belowLastBound = INT32_MIN; /* none inside while empty */

    bool contains(MMFixed t) const { return t > low && t <= high; }

    /* Makes what coloursOfRun and the wide form work from, after the
     * fields above them are set, for the gradient's last offset last. */
    void ready(MMFixed last)
    {
        lowD = (double)low;
        inverseD = (double)inverse * 0x1p-8;
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const int32_t lo = (int32_t)((lowColour >> shift) & 0xFF), hi = (int32_t)((highColour >> shift) & 0xFF);
            changes[c] = (double)(hi - lo) * 0x1p-32;
            bases[c] = lo - 255;
        }
        changes[3] = (double)(highAlpha - lowAlpha) * 0x1p-32;
        bases[3] = lowAlpha - 256;
        readyWide(last);
    }

    /* The wide form's starts and test (liftedStarts, belowLast*). Each
     * channel is the floor of (hi - lo) w + lo + 1/2 (w scaled by 2^-32),
     * the alpha weight's without the half, the sum lifted by 2^20:
     * (hi - lo) w is exact, and so is the sum, which lies between the two
     * stops' levels (at least 0) above 2^20 and below 2^21, where a
     * double's last 32 bits are its fraction. Its floor, the value
     * scaledFloor takes with its bias and base, is then read from the
     * double's high half: the same bits, without a conversion. The test
     * low < t <= top, top the highest parameter inside and below last, is
     * one comparison of t + shift, where shift takes low + 1 to INT32_MIN:
     * the wrapped sum orders those parameters below bound and all others
     * from it on. */
    void readyWide(MMFixed last)
    {
        const double lift = 0x1p20;
        for (int c = 0; c < 3; ++c)
            liftedStarts[c] = (double)bases[c] + 255.5 + lift;
        liftedStarts[3] = (double)(bases[3] + 256) + lift;
        const MMFixed top = std::min(high, last - 1);
        belowLastShift = (int32_t)(0x80000000u - (uint32_t)low - 1u);
        belowLastBound = (int32_t)((uint32_t)top + (uint32_t)belowLastShift + 1u);
    }

    /* The colour at t inside, and with stop alpha its alpha under the
     * opacity factor (0 to 256, a factor of coverage >> 8), else 0: one
     * lane of coloursOfRun, worked out the same way (see there why each
     * step is exact); a non-negative double truncated is its floor. */
    uint32_t colourAt(MMFixed t, bool stopAlpha, int32_t factor, int32_t *alpha) const
    {
        const double w = (double)(int64_t)(((double)t - lowD) * inverseD);
        uint32_t colour = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
            colour |= (uint32_t)((int32_t)(changes[c] * w + 255.5) + bases[c]) << (16 - 8 * c);
        *alpha = 0;
        if (stopAlpha) {
            const int32_t a = (int32_t)(changes[3] * w + 256) + bases[3]; /* truncated */
            *alpha = (a * factor) >> 8;
        }
        return colour;
    }

    /* Whether four parameters all lie inside and below last. */
    bool allInside(MMSigned4 t, MMFixed last) const { return allOf((t > low) & (t <= high) & (t < last)); }

    /* colourAt of the parameters from ts on, four at a time, and with stop
     * alpha their alphas under the opacity factor; answers how many it
     * gave. WhileInside: up to the first four of the n that are not all
     * inside and below last; else all n, which lie inside (n a multiple
     * of 4). The test rides along with the colours, so that a run inside
     * is read once. The same bits as colourAt,
     * worked out in doubles two at a time: t - low and the interval's
     * inverse are whole numbers whose product stays within 2^40 (t - low
     * is at most high - low), so w is never held to 2^32 here, and each
     * channel's (hi - lo) w + 2^31 is below 2^41 either way (worked out
     * scaled by 2^-32, which changes no bit). */
    template <bool WhileInside>
    int32_t coloursOfRun(const MMFixed *ts, int32_t n, MMFixed last, bool stopAlpha, int32_t factor,
                         uint32_t *colours, int32_t *alphas) const
    {
        const MMDoubles2 lowD2 = {lowD, lowD};
        const MMDoubles2 inverseD2 = {inverseD, inverseD};
        /* 255 keeps a falling channel's sum above 0 (taken away again by
         * the bases), 1/2 rounds it to the nearest level. */
        const MMDoubles2 bias = {255.5, 255.5};
        const MMDoubles2 alphaBias = {256, 256};
        MMDoubles2 changes2[3];
        MMSigned4 bases4[3];
        for (int c = 0; c < 3; ++c) {
            changes2[c] = (MMDoubles2){changes[c], changes[c]};
            bases4[c] = (MMSigned4){bases[c], bases[c], bases[c], bases[c]};
        }
        const MMDoubles2 alphaChange = {changes[3], changes[3]};
        const MMSigned4 alphaBase = {bases[3], bases[3], bases[3], bases[3]};
        int32_t k = 0;
        for (; k + 4 <= n; k += 4) {
            MMSigned4 t;
            memcpy(&t, ts + k, sizeof t);
            if (WhileInside && !allInside(t, last))
                break;
            /* inverse x 2^-8 is exact, and so is its product with t - low */
            const MMDoubles2 w0 = floorOfNonNegative(((MMDoubles2){(double)t[0], (double)t[1]} - lowD2) * inverseD2);
            const MMDoubles2 w1 = floorOfNonNegative(((MMDoubles2){(double)t[2], (double)t[3]} - lowD2) * inverseD2);
            MMSigned4 level[3];
            for (int c = 0; c < 3; ++c)
                level[c] = joined(scaledFloor(changes2[c], w0, bias), scaledFloor(changes2[c], w1, bias)) + bases4[c];
            const MMPixels4 colour = 0xFF000000u | (MMPixels4)(level[0] << 16 | level[1] << 8 | level[2]);
            memcpy(colours + k, &colour, sizeof colour);
            if (stopAlpha) {
                const MMSigned4 a =
                    joined(scaledFloor(alphaChange, w0, alphaBias), scaledFloor(alphaChange, w1, alphaBias)) + alphaBase;
                const MMSigned4 alpha = factor == 256 ? a : (a * factor) >> 8;
                memcpy(alphas + k, &alpha, sizeof alpha);
            }
        }
        return k;
    }
};

#if defined(__x86_64__) || defined(__i386__)
/* GradientInterval::coloursOfRun's values for processors with AVX2 and
 * its fused multiply-add: the same exact sums on wider vectors, so the same
 * bits, the floor of w in one rounding instruction and each level's floor
 * read from its double's bits, exact as well. The doubles go four to a
 * vector; the levels they give are put together eight to one. */
typedef double MMDoubles4 __attribute__((vector_size(32)));

/* w of four parameters: (t - low) x the inverse, floored (the parameters
 * widened in one conversion, which the compiler's generic one splits). */
__attribute__((target("avx2,fma"), always_inline)) inline MMDoubles4 wideFractions(MMSigned4 t, const MMDoubles4 &low,
                                                                                 const MMDoubles4 &inverse)
{
    return _mm256_floor_pd(((MMDoubles4)_mm256_cvtepi32_pd((__m128i)t) - low) * inverse);
}

/* a x b + c where a x b is exact: in one fused instruction, whose single
 * rounding of the sum is then the rounding of the sum alone. */
__attribute__((target("avx2,fma"), always_inline)) inline MMDoubles4 exactProductPlus(const MMDoubles4 &a,
                                                                                    const MMDoubles4 &b,
                                                                                    const MMDoubles4 &c)
{
    return (MMDoubles4)_mm256_fmadd_pd((__m256d)a, (__m256d)b, (__m256d)c);
}

/* The high halves of two fours of doubles as eight integers, in the order
 * of the lanes: for doubles in [2^20, 2^21) whose last 32 bits are their
 * fraction, 0x41300000 plus the whole part above 2^20. The fours hold the
 * lanes 0, 1, 4, 5 and 2, 3, 6, 7 (splitOrder), which one shuffle puts
 * back in order. */
__attribute__((target("avx2,fma"), always_inline)) inline MMSigned8 wholeParts(const MMDoubles4 &a, const MMDoubles4 &b)
{
    return (MMSigned8)_mm256_shuffle_ps((__m256)a, (__m256)b, _MM_SHUFFLE(3, 1, 3, 1));
}

/* Eight integers with the lanes 0, 1, 4, 5 in the low half and 2, 3, 6, 7
 * in the high one: the order wholeParts undoes. */
__attribute__((target("avx2,fma"), always_inline)) inline MMSigned8 splitOrder(const MMSigned8 &t)
{
    return (MMSigned8)_mm256_permute4x64_epi64((__m256i)t, _MM_SHUFFLE(3, 1, 2, 0));
}

/* An interval's colour arithmetic on vectors of eight parameters, for
 * processors with AVX2: GradientInterval::coloursOfRun's values on wider
 * vectors, so the same bits, with what they work from broadcast once for
 * the interval. */
struct WideInterval {
    MMDoubles4 low;
    MMDoubles4 inverse;
    MMDoubles4 changes[3];
    MMDoubles4 starts[3];
    MMDoubles4 alphaChange;
    MMDoubles4 alphaStart;
    MMSigned8 lowI;
    MMSigned8 highI;
    /* GradientInterval::belowLastShift and belowLastBound. */
    MMSigned8 shift;
    MMSigned8 bound;

    __attribute__((target("avx2,fma"))) explicit WideInterval(const GradientInterval &at)
    {
        low = (MMDoubles4){at.lowD, at.lowD, at.lowD, at.lowD};
        inverse = (MMDoubles4){at.inverseD, at.inverseD, at.inverseD, at.inverseD};
        for (int c = 0; c < 3; ++c) {
            const double change = at.changes[c], start = at.liftedStarts[c];
            changes[c] = (MMDoubles4){change, change, change, change};
            starts[c] = (MMDoubles4){start, start, start, start};
        }
        const double change = at.changes[3], start = at.liftedStarts[3];
        alphaChange = (MMDoubles4){change, change, change, change};
        alphaStart = (MMDoubles4){start, start, start, start};
        lowI = (MMSigned8){at.low, at.low, at.low, at.low, at.low, at.low, at.low, at.low};
        highI = (MMSigned8){at.high, at.high, at.high, at.high, at.high, at.high, at.high, at.high};
        const int32_t by = at.belowLastShift, upTo = at.belowLastBound;
        shift = (MMSigned8){by, by, by, by, by, by, by, by};
        bound = (MMSigned8){upTo, upTo, upTo, upTo, upTo, upTo, upTo, upTo};
    }

    /* The lanes whose parameter lies in the interval (t <= high as not
     * t > high: one comparison fewer). */
    __attribute__((target("avx2,fma"), always_inline)) MMSigned8 holds(const MMSigned8 &t) const
    {
        return (t > lowI) & ~(t > highI);
    }
    /* The lanes whose parameter lies in the interval and below the last
     * offset, in one comparison. */
    __attribute__((target("avx2,fma"), always_inline)) MMSigned8 holdsBelowLast(const MMSigned8 &t) const
    {
        return (MMSigned8)_mm256_cmpgt_epi32((__m256i)bound, _mm256_add_epi32((__m256i)t, (__m256i)shift));
    }

    /* One channel's levels (above 0x41300000) of the fractions w0 and w1
     * (splitOrder's halves), in the order of the lanes. */
    __attribute__((target("avx2,fma"), always_inline)) static MMSigned8 levelsOf(const MMDoubles4 &change,
                                                                               const MMDoubles4 &start,
                                                                               const MMDoubles4 &w0,
                                                                               const MMDoubles4 &w1)
    {
        return wholeParts(exactProductPlus(change, w0, start), exactProductPlus(change, w1, start));
    }

    /* The colours of eight parameters inside, and with stop alpha their
     * alphas under the opacity factor. */
    template <bool StopAlpha>
    __attribute__((target("avx2,fma"), always_inline)) void coloursOf(const MMSigned8 &t, int32_t factor,
                                                                      MMPixels8 &colour, MMSigned8 &alpha) const
    {
        const MMSigned8 split = splitOrder(t);
        const MMDoubles4 w0 = wideFractions((MMSigned4)_mm256_castsi256_si128((__m256i)split), low, inverse);
        const MMDoubles4 w1 = wideFractions((MMSigned4)_mm256_extracti128_si256((__m256i)split, 1), low, inverse);
        MMSigned8 level[3];
        for (int c = 0; c < 3; ++c)
            level[c] = levelsOf(changes[c], starts[c], w0, w1);
        /* The high bits above a level shift out of red and under the
         * opaque alpha of green; blue's are masked off. */
        colour = 0xFF000000u | (MMPixels8)(level[0] << 16 | level[1] << 8 | (level[2] & 0xFF));
        if (StopAlpha) {
            const MMSigned8 a = levelsOf(alphaChange, alphaStart, w0, w1) & 0x1FF;
            alpha = factor == 256 ? a : (a * factor) >> 8;
        }
    }
};

#endif

/* The alphas of pad pixels, which blend by the pad stop's weight. */
const int32_t kFirstPad = -1;
const int32_t kLastPad = -2;

/* How a pixel's coverage and alpha give its blend weight: without stop
 * alpha every pixel blends by coverage x factor >> 8, pads included; with
 * it a pixel between the stops by alpha x (coverage >> 8), a pad pixel by
 * (coverage x factor >> 8) x the pad stop's alpha weight >> 8. */
struct WeightRule {
    bool stopAlpha;
    int32_t factor;
    int32_t firstAlpha;
    int32_t lastAlpha;
};

/* The colour of a gradient at a parameter, over a destination pixel. */
class GradientShader
{
public:
    GradientShader(const MMGradientStops &stops, MMFixed opacity)
        : mStops(stops), mFactor(mmOpacityFactor(opacity)), mFirst(stops.offsets[0]),
          mLast(stops.offsets[stops.count - 1]), mFirstColour(padColour(0)),
          mLastColour(padColour(stops.count - 1)), mFirstAlpha(padAlpha(0)), mLastAlpha(padAlpha(stops.count - 1))
    {
    }

    MMFixed first() const { return mFirst; }
    MMFixed last() const { return mLast; }
    /* Whether a whole pixel gets the colour outright. */
    bool opaqueAt(int32_t coverage) const { return mFactor == 256 && coverage >= MM_BLEND_OPAQUE; }
    bool useStopAlpha() const { return mStops.useStopAlpha != 0; }
    uint32_t firstColour() const { return mFirstColour; }
    uint32_t lastColour() const { return mLastColour; }

    /* The colour a pad pixel blends. With stop alpha the stop's alpha goes
     * into the coverage (padWeight) and the colour blends opaque, as
     * between the stops. Mend: blending the stop's own alpha byte as well
     * applied the alpha twice to the target's alpha byte, so a translucent
     * pad came out too faint wherever that byte is composited later (an
     * off-screen group, a transparent target). */
    uint32_t padColour(uint32_t stop) const
    {
        const uint32_t colour = mStops.colours[stop];
        return mStops.useStopAlpha ? colour | 0xFF000000u : colour;
    }

    /* The blend weights of the first and the last stop's pads, from the
     * span's coverage. */
    uint32_t firstPadWeight(int32_t coverage) const { return padWeight(mFirstAlpha, coverage); }
    uint32_t lastPadWeight(int32_t coverage) const { return padWeight(mLastAlpha, coverage); }
    int32_t factor() const { return mFactor; }
    WeightRule weightRule() const { return WeightRule{ useStopAlpha(), mFactor, mFirstAlpha, mLastAlpha }; }
    const MMGradientStops &stops() const { return mStops; }

    /* Makes the interval o[i] < t <= o[i + 1] current; t lies strictly
     * between the first and the last offset. */
    void enterAt(MMFixed t)
    {
        if (!mAt.contains(t))
            enter(t);
    }
    const GradientInterval &interval() const { return mAt; }
    MMFixed high() const { return mAt.high; }

private:
    void enter(MMFixed t)
    {
        const uint32_t i = intervalOf(mStops, mInterval, t);
        mInterval = i;
        mAt.low = mStops.offsets[i];
        mAt.high = mStops.offsets[i + 1];
        /* (t - low) <= (high - low), so the product stays below 2^40. */
        mAt.inverse = ((int64_t)1 << 40) / (int64_t)((uint64_t)(uint32_t)(mAt.high - mAt.low));
        mAt.lowColour = mStops.colours[i];
        mAt.highColour = mStops.colours[i + 1];
        /* Within an interval a stop's alpha counts one more from 0x7F. */
        mAt.lowAlpha = (int32_t)(mAt.lowColour >> 24) + ((mAt.lowColour >> 24) > 0x7E);
        mAt.highAlpha = (int32_t)(mAt.highColour >> 24) + ((mAt.highColour >> 24) > 0x7E);
        mAt.ready(mLast);
    }

    /* The weight (out of 256) a pad stop's alpha gives its coverage with
     * stop alpha; none without. */
    int32_t padAlpha(uint32_t stop) const { return mStops.useStopAlpha ? mmAlphaWeight(mStops.colours[stop]) : -1; }
    /* The coverage with which a pad stop blends, from the span's coverage,
     * as a blend weight. */
    uint32_t padWeight(int32_t alpha, int32_t coverage) const
    {
        int32_t c = (coverage * mFactor) >> 8;
        if (alpha >= 0)
            c = (c * alpha) >> 8;
        return mmBlendWeightOf(c);
    }

    const MMGradientStops &mStops;
    const int32_t mFactor;
    const MMFixed mFirst;
    const MMFixed mLast;
    const uint32_t mFirstColour;
    const uint32_t mLastColour;
    const int32_t mFirstAlpha;
    const int32_t mLastAlpha;
    uint32_t mInterval = 0;
    GradientInterval mAt;
};

/* A stretch of one row gathered before it is blended: each pixel's
 * coverage (0 where no span covers it), gradient parameter, colour and,
 * with stop alpha, its alpha under the opacity factor, or which pad it
 * lies in. A row's spans are gathered together, so that the work of
 * setting up a gradient and a blend is paid once per stretch, not once
 * for each span of an edge's few pixels. */
const int32_t kChunk = 256;
/* Gaps between spans up to this many pixels are gathered with the spans
 * around them (coverage 0, so their pixels stay). */
const int32_t kMaxGap = 16;
/* The columns past a chunk's end that its fills may write: they write
 * whole vectors of eight, beyond the columns they mean, into columns that
 * are written again before anything reads them. */
const int32_t kSlack = 16;
struct RowChunk {
    int32_t coverage[kChunk + kSlack];
    MMFixed ts[kChunk];
    uint32_t colours[kChunk + kSlack];
    int32_t alphas[kChunk + kSlack];
};

/* Sets n values from to (1 <= n <= kChunk - (to's column)) in whole
 * vectors of eight, so perhaps up to seven more: most runs are an edge's
 * pixel or two, and take one store. */
template <typename Int>
inline void fillEights(Int *to, int32_t n, Int value)
{
    /* As two vectors of four: the compiler builds a vector of eight for
     * code without AVX2 through memory, and counts its stores out ahead
     * of the loop, which costs more than the one store most runs take. */
    typedef Int Four __attribute__((vector_size(16), may_alias, aligned(4)));
    const Four v = {value, value, value, value};
    int32_t k = 0;
    do {
        *reinterpret_cast<Four *>(to + k) = v;
        *reinterpret_cast<Four *>(to + k + 4) = v;
        k += 8;
    } while (k < n);
}

inline int32_t weightOf(const WeightRule &rule, int32_t coverage, int32_t alpha)
{
    const int32_t c = (coverage * rule.factor) >> 8;
    if (!rule.stopAlpha)
        return (int32_t)mmBlendWeightOf(c);
    if (alpha >= 0)
        return (int32_t)mmBlendWeightOf(alpha * (coverage >> 8));
    return (int32_t)mmBlendWeightOf((c * (alpha == kFirstPad ? rule.firstAlpha : rule.lastAlpha)) >> 8);
}

/* weightOf for a vector of pixels from c = coverage x factor >> 8 (every
 * value on the way is from 0 to 2^24); anyPad tells whether any alpha is a
 * pad's mark, and alpha is read only with stop alpha. Vectors go by
 * reference (mmBlendWeightsOf says why). */
template <typename Ints>
__attribute__((always_inline)) inline void weightsOfScaled(bool stopAlpha, int32_t firstAlpha, int32_t lastAlpha,
                                                           const Ints &c, const Ints &coverage, const Ints &alpha,
                                                           bool anyPad, Ints &weights)
{
    if (!stopAlpha) {
        mmBlendWeightsOf(c, weights);
        return;
    }
    Ints between, first, last;
    mmBlendWeightsOf((Ints)(alpha * (coverage >> 8)), between);
    if (!anyPad) {
        weights = between;
        return;
    }
    mmBlendWeightsOf((Ints)((c * firstAlpha) >> 8), first);
    mmBlendWeightsOf((Ints)((c * lastAlpha) >> 8), last);
    const Ints isBetween = alpha >= 0, isFirst = alpha == kFirstPad;
    weights = (isBetween & between) | (~isBetween & ((isFirst & first) | (~isFirst & last)));
}

/* weightOf for a vector of pixels. */
template <typename Ints>
__attribute__((always_inline)) inline void weightsOf(const WeightRule &rule, const Ints &coverage, const Ints &alpha,
                                                     bool anyPad, Ints &weights)
{
    weightsOfScaled(rule.stopAlpha, rule.firstAlpha, rule.lastAlpha, (Ints)((coverage * rule.factor) >> 8), coverage,
                    alpha, anyPad, weights);
}

/* A weight rule known in part where the code is made: whether it takes
 * stop alpha, and whether its opacity factor is the whole 256 (under which
 * coverage x factor >> 8 is the coverage, which is at most 2^16). The rest
 * is read once into locals, so that the pixels stored cannot be taken for
 * it. */
template <bool StopAlpha, bool Whole>
struct FixedRule {
    explicit FixedRule(const WeightRule &rule)
        : factor(rule.factor), firstAlpha(rule.firstAlpha), lastAlpha(rule.lastAlpha)
    {
    }

    /* weightsOf under this rule. */
    template <typename Ints>
    __attribute__((always_inline)) void weightsOf(const Ints &coverage, const Ints &alpha, bool anyPad,
                                                  Ints &weights) const
    {
        weightsOfScaled(StopAlpha, firstAlpha, lastAlpha, Whole ? coverage : (Ints)((coverage * factor) >> 8),
                        coverage, alpha, anyPad, weights);
    }

    const int32_t factor;
    const int32_t firstAlpha;
    const int32_t lastAlpha;
};

template <typename Ints, typename Pixels, typename Lanes>
__attribute__((always_inline)) inline void blendVector(const Ints &weights, const uint32_t *colours, uint32_t *pixel)
{
    Pixels src, dst;
    memcpy(&src, colours, sizeof src);
    memcpy(&dst, pixel, sizeof dst);
    mmBlendPixels<Ints, Pixels, Lanes>(weights, src, dst);
    memcpy(pixel, &dst, sizeof dst);
}

#if defined(__x86_64__) || defined(__i386__)
/* blendChunk eight pixels at a time, for processors with AVX2: the same
 * lanes twice as wide, so the same bits. The last few (a chunk of an edge's
 * pixel or two is all last few) go in one masked vector: the chunk's slack
 * gives the lanes beyond n something to read, taken as no coverage, and the
 * pixels beyond n are neither read nor written. They go first, so that the
 * constants they share with the whole vectors are set up once (the pixels
 * are each their own, so the order gives the same bits). Made for each
 * kind of rule (FixedRule): without stop alpha no alpha is read. */
template <bool StopAlpha, bool Whole>
__attribute__((target("avx2"))) void blendChunkWideAs(const WeightRule &weightRule, uint32_t *pixel,
                                                      const RowChunk &chunk, int32_t n)
{
    const FixedRule<StopAlpha, Whole> rule(weightRule);
    /* A weight is at most 256, so it is 256 exactly when it has this bit:
     * one test tells a vector all at 256. */
    const __m256i whole = _mm256_set1_epi32(256);
    const int32_t full = n & ~7;
    if (full < n) {
        const int32_t i = full;
        const MMSigned8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
        const MMSigned8 live = lane < n - i;
        MMSigned8 coverage, alpha = {}, weights;
        memcpy(&coverage, chunk.coverage + i, sizeof coverage);
        coverage &= live;
        if (StopAlpha) {
            memcpy(&alpha, chunk.alphas + i, sizeof alpha);
            alpha &= live;
        }
        rule.weightsOf(coverage, alpha, StopAlpha && _mm256_movemask_ps((__m256)alpha) != 0, weights);
        if (!_mm256_testz_si256((__m256i)weights, (__m256i)weights)) {
            MMPixels8 src,
                dst = (MMPixels8)_mm256_maskload_epi32(reinterpret_cast<const int *>(pixel + i), (__m256i)live);
            memcpy(&src, chunk.colours + i, sizeof src);
            mmBlendPixels<MMSigned8, MMPixels8, MMLanes16>(weights, src, dst);
            _mm256_maskstore_epi32(reinterpret_cast<int *>(pixel + i), (__m256i)live, (__m256i)dst);
        }
    }
    for (int32_t i = 0; i < full; i += 8) {
        MMSigned8 coverage, alpha = {}, weights;
        memcpy(&coverage, chunk.coverage + i, sizeof coverage);
        if (StopAlpha)
            memcpy(&alpha, chunk.alphas + i, sizeof alpha);
        rule.weightsOf(coverage, alpha, StopAlpha && _mm256_movemask_ps((__m256)alpha) != 0, weights);
        if (_mm256_testz_si256((__m256i)weights, (__m256i)weights))
            continue;
        if (_mm256_testc_si256((__m256i)weights, whole))
            memcpy(pixel + i, chunk.colours + i, 8 * sizeof(uint32_t));
        else
            blendVector<MMSigned8, MMPixels8, MMLanes16>(weights, chunk.colours + i, pixel + i);
    }
}

/* blendChunkWideAs for the rule's kind. */
void blendChunkWide(const WeightRule &rule, uint32_t *pixel, const RowChunk &chunk, int32_t n)
{
    if (rule.stopAlpha) {
        if (rule.factor == 256)
            blendChunkWideAs<true, true>(rule, pixel, chunk, n);
        else
            blendChunkWideAs<true, false>(rule, pixel, chunk, n);
    } else if (rule.factor == 256) {
        blendChunkWideAs<false, true>(rule, pixel, chunk, n);
    } else {
        blendChunkWideAs<false, false>(rule, pixel, chunk, n);
    }
}
#endif

/* blendChunk of columns i to n - 1 one by one (the form every vector form
 * gives the same bits as). */
inline void blendOneByOne(const WeightRule &rule, uint32_t *pixel, const RowChunk &chunk, int32_t i, int32_t n)
{
    for (; i < n; ++i) {
        const int32_t weight = weightOf(rule, chunk.coverage[i], rule.stopAlpha ? chunk.alphas[i] : 0);
        if (weight)
            pixel[i] = mmBlendWeighted(chunk.colours[i], pixel[i], (uint32_t)weight);
    }
}

/* blendChunk four at a time, the last few one by one. */
void blendChunkNarrow(const WeightRule &rule, uint32_t *pixel, const RowChunk &chunk, int32_t n)
{
    /* A chunk holds at most kChunk columns (saying so lets the compiler
     * see the loops stay inside it). */
    n = std::min(n, kChunk);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        MMSigned4 coverage, alpha, weights;
        memcpy(&coverage, chunk.coverage + i, sizeof coverage);
        memcpy(&alpha, chunk.alphas + i, sizeof alpha);
        weightsOf(rule, coverage, alpha, !allOf(alpha >= 0), weights);
        if (allOf(weights == 0))
            continue;
        if (allOf(weights == 256))
            memcpy(pixel + i, chunk.colours + i, 4 * sizeof(uint32_t));
        else
            blendVector<MMSigned4, MMPixels4, MMLanes8>(weights, chunk.colours + i, pixel + i);
    }
    blendOneByOne(rule, pixel, chunk, i, n);
}

/* Blends the chunk's n colours into the pixels by the weights their
 * coverage and alpha give, eight or four at a time: a vector of pixels all
 * at weight 256 takes the colours (what the blend gives), one all at 0
 * stays. The form is chosen in line, so that a chunk costs one call. */
inline void blendChunk(const WeightRule &rule, uint32_t *pixel, const RowChunk &chunk, int32_t n)
{
    /* A chunk of an edge's lone pixel costs less without vectors. */
    if (n == 1) {
        blendOneByOne(rule, pixel, chunk, 0, n);
        return;
    }
#if defined(__x86_64__) || defined(__i386__)
    if (mmWideVectors()) {
        blendChunkWide(rule, pixel, chunk, n);
        return;
    }
#endif
    blendChunkNarrow(rule, pixel, chunk, n);
}

#if defined(__x86_64__) || defined(__i386__)
/* The colours (and with stop alpha the alphas or pad marks) of eight
 * parameters that neither all lie inside the current interval and below
 * the last offset nor only leave it for the last stop's pad, stored for the
 * live lanes: the pads' lanes take their stop's colour and mark, the others
 * are worked out interval by interval (a vector at a stop's circle spans
 * two), each interval entered at the first lane still open; the lanes
 * closed take a parameter inside, so that every value stays in range. */
template <bool StopAlpha>
__attribute__((target("avx2,fma"), noinline)) void mixedEight(GradientShader &shader, WideInterval &at,
                                                              const MMSigned8 &t, const MMSigned8 &live,
                                                              uint32_t *colours, int32_t *alphas)
{
    const MMFixed first = shader.first(), last = shader.last();
    const MMSigned8 firstI = {first, first, first, first, first, first, first, first};
    const MMSigned8 lastI = {last, last, last, last, last, last, last, last};
    const MMSigned8 before = ~(t > firstI), after = ~(lastI > t);
    const uint32_t firstColour = shader.firstColour(), lastColour = shader.lastColour();
    MMPixels8 colour = (MMPixels8)((before & (int32_t)firstColour) | (after & (int32_t)lastColour));
    MMSigned8 alpha = (before & kFirstPad) | (after & kLastPad);
    MMSigned8 open = live & ~(before | after);
    for (int mask; (mask = _mm256_movemask_ps((__m256)open)) != 0;) {
        const MMFixed at0 = t[__builtin_ctz(mask)];
        if (!shader.interval().contains(at0)) {
            shader.enterAt(at0);
            at = WideInterval(shader.interval());
        }
        const MMSigned8 in = open & at.holds(t);
        MMPixels8 computed;
        MMSigned8 computedAlpha;
        at.coloursOf<StopAlpha>((in & t) | (~in & at.highI), shader.factor(), computed, computedAlpha);
        colour = ((MMPixels8)in & computed) | (~(MMPixels8)in & colour);
        if (StopAlpha)
            alpha = (in & computedAlpha) | (~in & alpha);
        open &= ~in;
    }
    _mm256_maskstore_epi32(reinterpret_cast<int *>(colours), (__m256i)live, (__m256i)colour);
    if (StopAlpha)
        _mm256_maskstore_epi32(alphas, (__m256i)live, (__m256i)alpha);
}

/* Stores the colours (and with stop alpha the alphas) of eight pixels:
 * Whole, all of them; else the live lanes'. */
template <bool StopAlpha, bool Whole>
__attribute__((target("avx2,fma"), always_inline)) inline void storeEight(const MMPixels8 &colour,
                                                                          const MMSigned8 &alpha,
                                                                          const MMSigned8 &live, uint32_t *colours,
                                                                          int32_t *alphas)
{
    if (Whole) {
        memcpy(colours, &colour, sizeof colour);
        if (StopAlpha)
            memcpy(alphas, &alpha, sizeof alpha);
    } else {
        _mm256_maskstore_epi32(reinterpret_cast<int *>(colours), (__m256i)live, (__m256i)colour);
        if (StopAlpha)
            _mm256_maskstore_epi32(alphas, (__m256i)live, (__m256i)alpha);
    }
}

/* The colours (and alphas, under the opacity factor) of eight parameters t
 * of which the live lanes count (Whole: all), stored: all inside the
 * current interval and below the last offset at once, and so where the
 * others lie in the last stop's pad (the rim of a shape as large as the
 * gradient); any other by mixedEight. */
template <bool StopAlpha, bool Whole>
__attribute__((target("avx2,fma"), always_inline)) inline void colourEight(GradientShader &shader, WideInterval &at,
                                                                           const MMSigned8 &lastI, int32_t factor,
                                                                           const MMSigned8 &t, const MMSigned8 &live,
                                                                           uint32_t *colours, int32_t *alphas)
{
    const MMSigned8 in = Whole ? at.holdsBelowLast(t) : at.holdsBelowLast(t) | ~live;
    MMPixels8 colour;
    MMSigned8 alpha;
    if (_mm256_movemask_ps((__m256)in) == 0xFF) {
        at.coloursOf<StopAlpha>(t, factor, colour, alpha);
        storeEight<StopAlpha, Whole>(colour, alpha, live, colours, alphas);
        return;
    }
    /* The lanes past the last offset (which lies above the first). */
    const MMSigned8 pad = ~(lastI > t);
    if (_mm256_movemask_ps((__m256)(in | pad)) != 0xFF) {
        mixedEight<StopAlpha>(shader, at, t, live, colours, alphas);
        return;
    }
    at.coloursOf<StopAlpha>((~pad & t) | (pad & at.highI), factor, colour, alpha);
    colour = (MMPixels8)((~pad & (MMSigned8)colour) | (pad & (int32_t)shader.lastColour()));
    alpha = (~pad & alpha) | (pad & kLastPad);
    storeEight<StopAlpha, Whole>(colour, alpha, live, colours, alphas);
}

/* The parameters a wide colour loop reads: n of them from memory, eight at
 * a time, the last few by a masked load (nothing beyond n is read). */
struct StoredParameters {
    const MMFixed *ts;

    __attribute__((target("avx2,fma"), always_inline)) MMSigned8 next(int32_t k) const
    {
        MMSigned8 t;
        memcpy(&t, ts + k, sizeof t);
        return t;
    }
    __attribute__((target("avx2,fma"), always_inline)) MMSigned8 last(int32_t k, const MMSigned8 &live) const
    {
        return (MMSigned8)_mm256_maskload_epi32(ts + k, (__m256i)live);
    }
};

/* The parameters of the points (x + k sx, y + k sy), k from 0, that
 * steppedExactly admits, eight at a time: lengthOf's single-precision
 * operations on vectors of eight, so the same bits. The colour loop works
 * them out in step with the colours, so that they go through no memory.
 * The points' coordinates are whole numbers within 2^24 either way, which
 * floats hold: stepping them in floats lands on each exactly, and their
 * lengths stay below 2^25, far from where lengthOf clamps. The last
 * vector's lanes beyond n are worked out too, and not used. */
struct SteppedParameters {
    __m256 xs;
    __m256 ys;
    __m256 xStep;
    __m256 yStep;

    __attribute__((target("avx2,fma"), always_inline)) SteppedParameters(int32_t x, int32_t y, int32_t sx, int32_t sy)
    {
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i x8 = _mm256_add_epi32(_mm256_set1_epi32(x), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sx)));
        const __m256i y8 = _mm256_add_epi32(_mm256_set1_epi32(y), _mm256_mullo_epi32(lane, _mm256_set1_epi32(sy)));
        xs = _mm256_cvtepi32_ps(x8);
        ys = _mm256_cvtepi32_ps(y8);
        xStep = _mm256_set1_ps((float)(8 * sx));
        yStep = _mm256_set1_ps((float)(8 * sy));
    }
    __attribute__((target("avx2,fma"), always_inline)) MMSigned8 next(int32_t)
    {
        const __m256 root = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(xs, xs), _mm256_mul_ps(ys, ys)));
        xs = _mm256_add_ps(xs, xStep);
        ys = _mm256_add_ps(ys, yStep);
        return (MMSigned8)_mm256_cvttps_epi32(root);
    }
    __attribute__((target("avx2,fma"), always_inline)) MMSigned8 last(int32_t k, const MMSigned8 &live)
    {
        return next(k) & live;
    }
};

/* The colours (and alphas) of n pixels of a radial gradient from their
 * parameters, as coloursOf gives them, eight at a time for processors with
 * AVX2 (colourEight), for a gradient whose last offset lies above its first
 * (so that no parameter is in both pads). The last few go in one masked
 * vector, which writes nothing beyond n; its lanes beyond n take a
 * parameter inside. */
template <bool StopAlpha, typename Parameters>
__attribute__((target("avx2,fma"), always_inline)) inline void coloursOfWide(GradientShader &shader, Parameters &ts,
                                                                             uint32_t *colours, int32_t *alphas,
                                                                             int32_t n)
{
    const MMFixed last = shader.last();
    const MMSigned8 lastI = {last, last, last, last, last, last, last, last};
    const MMSigned8 all = ~(MMSigned8){};
    /* Read once: the colours and alphas stored may be taken for it. */
    const int32_t factor = shader.factor();
    WideInterval at(shader.interval());
    int32_t k = 0;
    for (; k + 8 <= n; k += 8)
        colourEight<StopAlpha, true>(shader, at, lastI, factor, ts.next(k), all, colours + k, alphas + k);
    if (k < n) {
        const MMSigned8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
        const MMSigned8 live = lane < n - k;
        const MMSigned8 t = ts.last(k, live) | (~live & at.highI);
        colourEight<StopAlpha, false>(shader, at, lastI, factor, t, live, colours + k, alphas + k);
    }
}

/* coloursOfWide of parameters in memory. */
template <bool StopAlpha>
__attribute__((target("avx2,fma"))) void coloursOfStoredWide(GradientShader &shader, const MMFixed *ts,
                                                             uint32_t *colours, int32_t *alphas, int32_t n)
{
    StoredParameters parameters{ ts };
    coloursOfWide<StopAlpha>(shader, parameters, colours, alphas, n);
}

/* coloursOfWide of the lengths of stepped points (SteppedParameters). */
template <bool StopAlpha>
__attribute__((target("avx2,fma"))) void coloursOfSteppedWide(GradientShader &shader, int32_t x, int32_t y, int32_t sx,
                                                              int32_t sy, uint32_t *colours, int32_t *alphas, int32_t n)
{
    SteppedParameters parameters(x, y, sx, sy);
    coloursOfWide<StopAlpha>(shader, parameters, colours, alphas, n);
}
#endif

/* The colours of n pixels of a radial gradient from their parameters, and
 * with stop alpha (StopAlpha) their alphas under the opacity factor: pad
 * pixels take the pad stop's colour and mark (kFirstPad, kLastPad), the
 * pixels between are worked out, four at a time while they stay in one
 * interval. */
template <bool StopAlpha>
void coloursOf(GradientShader &shader, const MMFixed *ts, uint32_t *colours, int32_t *alphas, int32_t n)
{
    const MMFixed first = shader.first(), last = shader.last();
    const uint32_t firstColour = shader.firstColour(), lastColour = shader.lastColour();
    const int32_t factor = shader.factor();
    GradientInterval at = shader.interval();
    /* The colours of parameters inside interval at, four at a time: with
     * WhileInside while they stay inside (answering how many), else all
     * run of them. */
    auto colours4 = [&](auto whileInside, const GradientInterval &at, const MMFixed *ts, int32_t run,
                        uint32_t *colours, int32_t *alphas) -> int32_t {
        constexpr bool WhileInside = decltype(whileInside)::value;
        return at.template coloursOfRun<WhileInside>(ts, run, last, StopAlpha, factor, colours, alphas);
    };
    for (int32_t k = 0; k < n;) {
        /* The run of parameters inside the current interval, four at a
         * time; its first four are looked at here, so that a group at a
         * stop's circle or a pad costs no call. */
        MMSigned4 head;
        if (n - k >= 4 && (memcpy(&head, ts + k, sizeof head), at.allInside(head, last))) {
            k += colours4(std::true_type(), at, ts + k, n - k, colours + k, alphas + k);
            continue;
        }
        /* Four pixels at once where each is a pad's or lies in one
         * interval (a shape's rim crossing a stop's circle), else four (or
         * the last few) one by one. */
        const int32_t end = n - k < 4 ? n : k + 4;
        if (end == k + 4) {
            MMSigned4 t;
            memcpy(&t, ts + k, sizeof t);
            /* Stops all at one offset make a pixel at that offset both
             * pads': it takes the first stop, as one by one below. */
            const MMSigned4 before = t <= first, after = ~before & (t >= last), pad = before | after;
            MMSigned4 computed = {}, alpha = {};
            if (!allOf(pad)) {
                const int32_t between = firstFalse(pad);
                if (!at.contains(t[between])) {
                    shader.enterAt(t[between]);
                    at = shader.interval();
                }
                if (!allOf(pad | ((t > at.low) & (t <= at.high))))
                    goto oneByOne;
                /* The pads' lanes take a parameter inside, and then their
                 * pad's colour. */
                const MMSigned4 inside = (pad & at.high) | (~pad & t);
                colours4(std::false_type(), at, (const MMFixed *)&inside, 4, (uint32_t *)&computed,
                         (int32_t *)&alpha);
            }
            const MMSigned4 colour = (before & (int32_t)firstColour) | (after & (int32_t)lastColour) | (~pad & computed);
            const MMSigned4 mark = (before & kFirstPad) | (after & kLastPad) | (~pad & alpha);
            memcpy(colours + k, &colour, sizeof colour);
            memcpy(alphas + k, &mark, sizeof mark);
            k += 4;
            continue;
        }
    oneByOne:
        for (; k < end; ++k) {
            const MMFixed t = ts[k];
            if (t <= first) {
                colours[k] = firstColour;
                alphas[k] = kFirstPad;
            } else if (t >= last) {
                colours[k] = lastColour;
                alphas[k] = kLastPad;
            } else {
                if (!at.contains(t)) {
                    shader.enterAt(t);
                    at = shader.interval();
                }
                colours[k] = at.colourAt(t, StopAlpha, factor, &alphas[k]);
            }
        }
    }
}

/* Whether a radial gradient's colours take the wide form. Stops all at one
 * offset leave no parameter between them, which the wide form is not made
 * for: those keep the four-at-a-time form. */
inline bool wideColours(const GradientShader &shader)
{
    return mmWideVectors() && shader.first() < shader.last();
}

void coloursOf(GradientShader &shader, const MMFixed *ts, uint32_t *colours, int32_t *alphas, int32_t n)
{
#if defined(__x86_64__) || defined(__i386__)
    if (wideColours(shader)) {
        if (shader.useStopAlpha())
            coloursOfStoredWide<true>(shader, ts, colours, alphas, n);
        else
            coloursOfStoredWide<false>(shader, ts, colours, alphas, n);
        return;
    }
#endif
    if (shader.useStopAlpha())
        coloursOf<true>(shader, ts, colours, alphas, n);
    else
        coloursOf<false>(shader, ts, colours, alphas, n);
}

/* Blends the last stop's colour into n pixels: one weight for all. */
inline void padRun(const GradientShader &shader, uint32_t *pixel, int32_t n, int32_t coverage)
{
    mmBlendColourRun(shader.lastColour(), shader.lastPadWeight(coverage), pixel, n, mmRunForm());
}

/* The length of (x, y), clamped to the 16.16 range. */
inline MMFixed lengthOf(float x, float y)
{
    const float root = sqrtf(x * x + y * y);
    return root >= 2147483520.0f ? INT32_MAX : (MMFixed)root;
}

/* lengthOf of n points, four at a time where the machine has vectors of
 * four floats: the same single-precision operations, each exactly rounded,
 * so the same bits. */
void lengthsOf(const float *xs, const float *ys, MMFixed *lengths, int32_t n)
{
    int32_t k = 0;
#ifdef __SSE__
    for (; k + 4 <= n; k += 4) {
        const __m128 x = _mm_loadu_ps(xs + k), y = _mm_loadu_ps(ys + k);
        const __m128 root = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)));
        const __m128i whole = _mm_cvttps_epi32(root);
        const __m128i huge = _mm_castps_si128(_mm_cmpge_ps(root, _mm_set1_ps(2147483520.0f)));
        const __m128i clamped = _mm_or_si128(_mm_andnot_si128(huge, whole), _mm_and_si128(huge, _mm_set1_epi32(INT32_MAX)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lengths + k), clamped);
    }
#endif
    for (; k < n; ++k)
        lengths[k] = lengthOf(xs[k], ys[k]);
}

/* Whether the n points from + k step (k from 0 to n - 1), from the
 * gradient coordinate of a span's first column and its step per column,
 * stay whole numbers within 2^24 either way. Floats hold those exactly, so
 * stepping a float column by column adds without rounding and lands on
 * from + k step: the points may be worked out from k instead, with the
 * same bits. */
inline bool steppedExactly(int64_t from, int32_t step, int32_t n)
{
    const int64_t to = from + (int64_t)step * (n > 0 ? n - 1 : 0);
    /* v within 2^24 either way: v + 2^24 from 0 to 2^25, one comparison. */
    const uint64_t exact = (uint64_t)1 << 24;
    return (uint64_t)from + exact <= 2 * exact && (uint64_t)to + exact <= 2 * exact &&
           (uint64_t)(int64_t)step + exact <= 2 * exact;
}

/* lengthOf of the n points (x + k sx, y + k sy), k from 0, which
 * steppedExactly admits: four at a time where the machine has SSE2, else
 * one by one, the points made from their column, so no float is carried
 * from column to column. Where the processor has AVX2 the colour loop works
 * them out itself (SteppedParameters). */
void steppedLengths(int32_t x, int32_t y, int32_t sx, int32_t sy, MMFixed *lengths, int32_t n)
{
    int32_t k = 0;
#ifdef __SSE2__
    __m128i xs = _mm_setr_epi32(x, x + sx, x + 2 * sx, x + 3 * sx);
    __m128i ys = _mm_setr_epi32(y, y + sy, y + 2 * sy, y + 3 * sy);
    const __m128i xStep = _mm_set1_epi32(4 * sx), yStep = _mm_set1_epi32(4 * sy);
    const __m128 huge = _mm_set1_ps(2147483520.0f);
    const __m128i most = _mm_set1_epi32(INT32_MAX);
    for (; k + 4 <= n; k += 4) {
        const __m128 fx = _mm_cvtepi32_ps(xs), fy = _mm_cvtepi32_ps(ys);
        const __m128 root = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(fx, fx), _mm_mul_ps(fy, fy)));
        const __m128i whole = _mm_cvttps_epi32(root);
        const __m128i beyond = _mm_castps_si128(_mm_cmpge_ps(root, huge));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(lengths + k),
                         _mm_or_si128(_mm_andnot_si128(beyond, whole), _mm_and_si128(beyond, most)));
        xs = _mm_add_epi32(xs, xStep);
        ys = _mm_add_epi32(ys, yStep);
    }
#endif
    for (; k < n; ++k)
        lengths[k] = lengthOf((float)(x + k * sx), (float)(y + k * sy));
}

/* The colours (and alphas) of the n points (x + k sx, y + k sy), k from 0,
 * that steppedExactly admits, from their lengths: both worked out together,
 * eight at a time, where the wide form is taken; else the lengths into ts
 * first. */
inline void steppedColours(GradientShader &shader, int32_t x, int32_t y, int32_t sx, int32_t sy, MMFixed *ts,
                           uint32_t *colours, int32_t *alphas, int32_t n)
{
#if defined(__x86_64__) || defined(__i386__)
    if (wideColours(shader)) {
        if (shader.useStopAlpha())
            coloursOfSteppedWide<true>(shader, x, y, sx, sy, colours, alphas, n);
        else
            coloursOfSteppedWide<false>(shader, x, y, sx, sy, colours, alphas, n);
        return;
    }
#endif
    steppedLengths(x, y, sx, sy, ts, n);
    coloursOf(shader, ts, colours, alphas, n);
}

/* (dx a + dy b) >> 16 held to +-2^48: far beyond any length that still
 * counts, and room for the per-column steps of a whole row. */
inline int64_t gradientCoordinate(int64_t dx, MMFixed a, int64_t dy, MMFixed b)
{
    /* Distances within 2^30 (any on the screen) keep the sum within 2^62
     * and the result within the limit: 64 bits give the same value. */
    const uint64_t near = (uint64_t)1 << 30;
    if ((uint64_t)dx + near <= 2 * near && (uint64_t)dy + near <= 2 * near)
        return (dx * a + dy * b) >> 16;
    const __int128 v = ((__int128)dx * a + (__int128)dy * b) >> 16;
    const int64_t limit = (int64_t)1 << 48;
    return v > limit ? limit : (v < -limit ? -limit : (int64_t)v);
}

/* floor(v) for v within 1e9 either way: v truncated toward 0, one less
 * where that rounded up (the library's floor is a call without SSE4.1). */
inline int32_t floorWithin(double v)
{
    const int32_t whole = (int32_t)v;
    return whole - (v < (double)whole);
}

/* The columns [*from, *to] of each row y within which the row may come
 * inside the circle t = radius; false when it stays outside. One column
 * of margin on either side keeps the rounding of the root on the safe
 * side: columns outside are surely outside. What does not depend on the
 * row is worked out once, and the roots are scaled by a reciprocal, not
 * divided: a row pays a square root, no division (its rounding is a
 * vanishing part of the margin). */
class ColumnsInside
{
public:
    ColumnsInside() = default;
    ColumnsInside(const MMRadialGradient &g, MMFixed radius)
    {
        const double m0 = g.m0 / 65536.0, m1 = g.m1 / 65536.0, m2 = g.m2 / 65536.0, m3 = g.m3 / 65536.0;
        mCx = g.cx / 65536.0;
        mCy = g.cy / 65536.0;
        const double r = radius / 65536.0;
        mRadiusSquared = r * r;
        /* |(dx m0 + dy m2, dx m1 + dy m3)|^2 = r^2, a quadratic in dx. */
        mQa = m0 * m0 + m1 * m1;
        mCross = m0 * m2 + m1 * m3;
        mDown = m2 * m2 + m3 * m3;
        mHalfOverQa = mQa > 0 ? 0.5 / mQa : 0;
    }

    bool operator()(int32_t y, int32_t *from, int32_t *to) const
    {
        if (mQa <= 0)
            return true;
        const double dy = y - mCy;
        const double qb = 2 * dy * mCross;
        const double qc = dy * dy * mDown - mRadiusSquared;
        const double discriminant = qb * qb - 4 * mQa * qc;
        if (discriminant < 0)
            return false;
        const double root = sqrt(discriminant);
        const double left = mCx + (-qb - root) * mHalfOverQa - 1;
        const double right = mCx + (-qb + root) * mHalfOverQa + 1;
        *from = left < -1e9 ? INT32_MIN : (left > 1e9 ? INT32_MAX : floorWithin(left));
        *to = right > 1e9 ? INT32_MAX : (right < -1e9 ? INT32_MIN : -floorWithin(-right));
        return true;
    }

private:
    double mCx = 0;
    double mCy = 0;
    double mRadiusSquared = 0;
    double mQa = 0;
    double mCross = 0;
    double mDown = 0;
    double mHalfOverQa = 0;
};

#if defined(__x86_64__) || defined(__i386__)
/* The colours of n columns of a linear gradient stepped from colours, and
 * with alphas their stop alphas under the opacity factor, eight columns to
 * a vector, for a chunk of a row: the last vector goes whole, so up to
 * seven columns beyond n are written, into the chunk's slack or columns
 * written again before they are read. Each lane steps from the first
 * column as the columns one by one do (the sums wrap alike), a channel is
 * held to what rounds to 0 .. 255 before it is rounded, and an alpha is
 * held at 0: the same bits as LinearSteps::fillRun and alphas. The alphas'
 * products stay within 32 bits (the caller sees to it); without StopAlpha
 * there are none. */
template <bool StopAlpha>
__attribute__((target("avx2"))) void gatherSteppedWide(const MMSteppedColours &colours, int32_t factor,
                                                       uint32_t *to, int32_t *alphas, int32_t n)
{
    const MMSigned8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    MMSigned8 value[4], step8[4];
    for (int c = 0; c < 4; ++c) {
        const uint32_t from = (uint32_t)colours.value[c], step = (uint32_t)colours.step[c];
        value[c] = (MMSigned8)((MMPixels8){from, from, from, from, from, from, from, from} +
                               (MMPixels8)lane * step);
        const int32_t step8Lanes = (int32_t)(8 * step);
        step8[c] = (MMSigned8){step8Lanes, step8Lanes, step8Lanes, step8Lanes,
                               step8Lanes, step8Lanes, step8Lanes, step8Lanes};
    }
    const __m256i least = _mm256_set1_epi32(-0x8000), most = _mm256_set1_epi32(0xFF7FFF);
    const __m256i half = _mm256_set1_epi32(0x8000);
    for (int32_t k = 0; k < n; k += 8) {
        __m256i level[3];
        for (int c = 0; c < 3; ++c)
            level[c] = _mm256_srli_epi32(
                _mm256_add_epi32(_mm256_min_epi32(_mm256_max_epi32((__m256i)value[c], least), most), half), 16);
        const MMPixels8 colour = 0xFF000000u | (MMPixels8)level[0] << 16 | (MMPixels8)level[1] << 8 |
                                 (MMPixels8)level[2];
        memcpy(to + k, &colour, sizeof colour);
        if (StopAlpha) {
            const MMSigned8 v = value[3];
            /* The columns beyond n may leave the range: their products wrap. */
            const MMSigned8 alpha =
                factor == 256 ? v >> 8 : ((MMSigned8)((MMPixels8)v * (uint32_t)factor) >> 8) >> 8;
            const MMSigned8 held = (MMSigned8)_mm256_max_epi32((__m256i)alpha, _mm256_setzero_si256());
            memcpy(alphas + k, &held, sizeof held);
        }
        for (int c = 0; c < 4; ++c)
            value[c] = (MMSigned8)((MMPixels8)value[c] + (MMPixels8)step8[c]);
    }
}
#endif

/* The colours of a linear gradient between its stops, column by column:
 * on entering the interval o[i] < t <= o[i + 1] (at a row's first column
 * inside it, or when t leaves the interval it was in) u = fixDiv(t - o[i],
 * o[i + 1] - o[i]) and each channel starts, in 16.16, at
 * c[i] + fixMul(u, c[i + 1] - c[i]) and grows per column by
 * fixMul(fixDiv(dt/dx, o[i + 1] - o[i]), c[i + 1] - c[i]); the stop alpha
 * (weights A' with A' = A + 1 from 0x7F) goes the same way in 8.8. A
 * channel is rounded to its byte (held to 0 .. 255 against the steps'
 * truncation). The steps last for a whole shape: what depends on the
 * interval alone (its changes and steps per column) is kept for the next
 * row that enters it, which works out only where it starts. */
class LinearSteps
{
    /* Runs from this length on are written eight at a time where the
     * processor has AVX2. */
    static const int32_t kWideRun = 8;

public:
    LinearSteps(const MMGradientStops &stops, MMFixed dtdx, int32_t factor)
        : mStops(stops), mDtdx(dtdx), mFactor(factor)
    {
    }

    /* A new row: its first column inside an interval enters it afresh. */
    void startRow()
    {
        mInside = false;
        mColumn = 0;
    }
    /* t left the intervals for a pad. */
    void leave() { mInside = false; }
    int32_t column() const { return mColumn; }

    /* Moves on to column `column` of the row (the columns between step on
     * as if painted). */
    void skipTo(int32_t column)
    {
        const uint32_t gap = (uint32_t)(column - mColumn);
        if (mInside && gap) {
            for (int c = 0; c < 4; ++c)
                mValue[c] = (MMFixed)((uint32_t)mValue[c] + gap * (uint32_t)mStep[c]);
        }
        mColumn = column;
    }
    /* The colours of n columns from t, which lies in the current interval
     * after colourAt(t), written opaque. */
    void fillRun(uint32_t *pixel, int32_t n)
    {
        MMFixed r = mValue[0], g = mValue[1], b = mValue[2];
        /* A run of a few pixels (most are an edge's one) is cheaper held
         * pixel by pixel than tested whole; within the range both give
         * the same bytes. A long one goes eight at a time where the
         * processor has AVX2. */
        if (n >= kWideRun && mmWideVectors()) {
            mmWriteSteppedRun(stepped(), pixel, n, MMRunForm::Eights);
            skipTo(mColumn + n);
            return;
        }
        if (n >= 4 && inByteRange(n)) {
            /* No channel leaves 0 .. 255 within the run: no clamping. */
            uint32_t rr = (uint32_t)r + 0x8000, gg = (uint32_t)g + 0x8000, bb = (uint32_t)b + 0x8000;
            const uint32_t dr = (uint32_t)mStep[0], dg = (uint32_t)mStep[1], db = (uint32_t)mStep[2];
            /* Four columns at a time, each lane k steps ahead: the sums
             * wrap as the one-by-one steps do, so the same bits. */
            const MMPixels4 lane = {0, 1, 2, 3};
            MMPixels4 r4 = rr + lane * dr, g4 = gg + lane * dg, b4 = bb + lane * db;
            const uint32_t dr4 = 4 * dr, dg4 = 4 * dg, db4 = 4 * db;
            int32_t k = 0;
            for (; k + 4 <= n; k += 4, r4 += dr4, g4 += dg4, b4 += db4) {
                const MMPixels4 colour = 0xFF000000u | (r4 >> 16) << 16 | (g4 >> 16) << 8 | (b4 >> 16);
                memcpy(pixel + k, &colour, sizeof colour);
            }
            rr += (uint32_t)k * dr;
            gg += (uint32_t)k * dg;
            bb += (uint32_t)k * db;
            for (; k < n; ++k, rr += dr, gg += dg, bb += db)
                pixel[k] = 0xFF000000u | (rr >> 16) << 16 | (gg >> 16) << 8 | (bb >> 16);
            skipTo(mColumn + n);
            return;
        }
        for (int32_t k = 0; k < n; ++k) {
            pixel[k] = 0xFF000000u | byteOf(r) << 16 | byteOf(g) << 8 | byteOf(b);
            r = (MMFixed)((uint32_t)r + (uint32_t)mStep[0]);
            g = (MMFixed)((uint32_t)g + (uint32_t)mStep[1]);
            b = (MMFixed)((uint32_t)b + (uint32_t)mStep[2]);
        }
        skipTo(mColumn + n);
    }
    /* The stop alphas under the opacity of the next n columns, held at 0
     * (as colourAt's alpha gives them, column by column); the columns are
     * not stepped on. */
    void alphas(int32_t *alphas, int32_t n) const
    {
        uint32_t value = (uint32_t)mValue[3];
        const uint32_t step = (uint32_t)mStep[3];
        int32_t k = 0;
        /* Four at a time while the products stay within 32 bits (the
         * values lie within 2^22 either way): value x 256 >> 8 is value,
         * so at full opacity there is no product. */
        if (n >= 4 && alphasInRange(n)) {
            const MMPixels4 lane = {0, 1, 2, 3};
            MMSigned4 v = (MMSigned4)(value + lane * step);
            const int32_t step4 = (int32_t)(4 * step);
            for (; k + 4 <= n; k += 4, v += step4) {
                const MMSigned4 alpha = mFactor == 256 ? v >> 8 : ((v * mFactor) >> 8) >> 8;
                const MMSigned4 held = alpha & (alpha >= 0);
                memcpy(alphas + k, &held, sizeof held);
            }
            value += (uint32_t)k * step;
        }
        if (mFactor == 256) {
            for (; k < n; ++k, value += step) {
                const int32_t alpha = (MMFixed)value >> 8;
                alphas[k] = alpha < 0 ? 0 : alpha;
            }
            return;
        }
        for (; k < n; ++k, value += step) {
            const int32_t alpha = (int32_t)(((int64_t)(MMFixed)value * mFactor) >> 8) >> 8;
            alphas[k] = alpha < 0 ? 0 : alpha;
        }
    }
    /* alphas (with stop alpha) and fillRun of the next n columns in one
     * go for a chunk with slack (colours and alphas may take up to seven
     * columns beyond n): eight at a time where the processor has AVX2. */
    void gatherRun(uint32_t *colours, int32_t *alphas, int32_t n, bool stopAlpha)
    {
#if defined(__x86_64__) || defined(__i386__)
        if (mmWideVectors() && (!stopAlpha || mFactor == 256 || alphasInRange(n))) {
            if (stopAlpha)
                gatherSteppedWide<true>(stepped(), mFactor, colours, alphas, n);
            else
                gatherSteppedWide<false>(stepped(), mFactor, colours, alphas, n);
            skipTo(mColumn + n);
            return;
        }
#endif
        if (stopAlpha)
            this->alphas(alphas, n);
        fillRun(colours, n);
    }
    /* gatherRun of one column, without vectors: a channel held to 0 .. 255
     * after rounding is the vector form's held before it, and an alpha
     * worked out in 64 bits is its product where that fits 32 bits. */
    void gatherOne(uint32_t *colour, int32_t *alpha, bool stopAlpha)
    {
        *colour = 0xFF000000u | byteOf(mValue[0]) << 16 | byteOf(mValue[1]) << 8 | byteOf(mValue[2]);
        if (stopAlpha) {
            const int32_t a = (int32_t)(((int64_t)mValue[3] * mFactor) >> 8) >> 8;
            *alpha = a < 0 ? 0 : a;
        }
        next();
    }
    /* Makes the interval that holds t (strictly between the first and the
     * last offset) the current one, its channels at t. */
    void enterAt(MMFixed t)
    {
        if (!mInside || !(t > mLow && t <= mHigh))
            enter(t);
    }
    MMFixed low() const { return mLow; }
    MMFixed high() const { return mHigh; }
    /* The channels at the current column and their steps. */
    MMSteppedColours stepped() const
    {
        MMSteppedColours colours;
        memcpy(colours.value, mValue, sizeof mValue);
        memcpy(colours.step, mStep, sizeof mStep);
        return colours;
    }

    /* One column on. */
    void next()
    {
        if (mInside) {
            for (int c = 0; c < 4; ++c)
                mValue[c] = (MMFixed)((uint32_t)mValue[c] + (uint32_t)mStep[c]);
        }
        ++mColumn;
    }

    /* The colour at t strictly between the first and the last offset, and
     * with stop alpha its alpha under the opacity (0 to 256, a factor of
     * coverage >> 8). */
    uint32_t colourAt(MMFixed t, int32_t *alpha)
    {
        enterAt(t);
        *alpha = (int32_t)(((int64_t)mValue[3] * mFactor) >> 8) >> 8;
        if (*alpha < 0)
            *alpha = 0;
        return 0xFF000000u | byteOf(mValue[0]) << 16 | byteOf(mValue[1]) << 8 | byteOf(mValue[2]);
    }

private:
    /* Whether the alpha weight stays within 2^22 either way over the next
     * n columns, so that its product with the opacity factor fits 32 bits
     * (the steps wrap in 32 bits as they do one by one). */
    bool alphasInRange(int32_t n) const
    {
        const int64_t from = mValue[3], to = from + (int64_t)mStep[3] * (n - 1);
        const int64_t limit = (int64_t)1 << 22;
        return std::min(from, to) > -limit && std::max(from, to) < limit;
    }

    /* Whether every colour channel stays within what rounds to 0 .. 255
     * over the next n columns (a channel moves one way). */
    bool inByteRange(int32_t n) const
    {
        for (int c = 0; c < 3; ++c) {
            const int64_t from = mValue[c], to = from + (int64_t)mStep[c] * (n - 1);
            if (std::min(from, to) < -0x8000 || std::max(from, to) > 0xFF7FFF)
                return false;
        }
        return true;
    }

    static uint32_t byteOf(MMFixed v)
    {
        const int32_t rounded = (int32_t)(((int64_t)v + 0x8000) >> 16);
        return rounded < 0 ? 0u : (rounded > 255 ? 255u : (uint32_t)rounded);
    }
    static int32_t alphaWeight(uint32_t colour)
    {
        const int32_t a = (int32_t)(colour >> 24);
        return a > 0x7E ? a + 1 : a;
    }

    /* Makes interval i the one whose changes and steps are kept. */
    void setInterval(uint32_t i)
    {
        mInterval = i;
        mLow = mStops.offsets[i];
        mHigh = mStops.offsets[i + 1];
        mRange = fixSub(mHigh, mLow);
        const MMFixed perColumn = fixDiv(mDtdx, mRange);
        const uint32_t lo = mStops.colours[i], hi = mStops.colours[i + 1];
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const int32_t from = (int32_t)((lo >> shift) & 0xFF), to = (int32_t)((hi >> shift) & 0xFF);
            mFrom[c] = from * MM_FIX_ONE;
            mChange[c] = (to - from) * MM_FIX_ONE;
        }
        const int32_t fromAlpha = alphaWeight(lo), toAlpha = alphaWeight(hi);
        mFrom[3] = fromAlpha * 256;
        mChange[3] = (toAlpha - fromAlpha) * 256;
        for (int c = 0; c < 3; ++c)
            mStep[c] = fixMulWhole(perColumn, mChange[c]);
        mStep[3] = fixMul(perColumn, mChange[3]);
        mIntervalSet = true;
    }

    void enter(MMFixed t)
    {
        const uint32_t i = intervalOf(mStops, mInterval, t);
        if (!mIntervalSet || i != mInterval)
            setInterval(i);
        const MMFixed u = fixDiv(fixSub(t, mLow), mRange);
        for (int c = 0; c < 3; ++c)
            mValue[c] = fixAdd(mFrom[c], fixMulWhole(u, mChange[c]));
        mValue[3] = fixAdd(mFrom[3], fixMul(u, mChange[3]));
        mInside = true;
    }

    const MMGradientStops &mStops;
    const MMFixed mDtdx;
    const int32_t mFactor;
    /* The interval whose changes and steps are kept (once mIntervalSet). */
    bool mIntervalSet = false;
    uint32_t mInterval = 0;
    MMFixed mLow = 0;
    MMFixed mHigh = 0;
    MMFixed mRange = 0;
    MMFixed mFrom[4] = {};   /* its first stop's channels in 16.16, alpha weight in 8.8 */
    MMFixed mChange[4] = {}; /* to its second stop, the same way */
    MMFixed mStep[4] = {};   /* per column */
    bool mInside = false;
    int32_t mColumn = 0;
    MMFixed mValue[4] = {}; /* red, green, blue in 16.16; alpha weight in 8.8 */
};

/* How many of n pixels from parameter t on, t stepping by dt, keep
 * t <= limit (given t <= limit), or t >= limit (given t >= limit). Most
 * runs are a span's pixel or two that all stay: the last one's parameter
 * tells so without a division (n is at most a row, dt at most 2^31, so
 * the product stays far inside 64 bits). */
int32_t pixelsUpTo(int64_t t, int64_t dt, int32_t n, int64_t limit)
{
    if (dt <= 0 || t + dt * (n - 1) <= limit)
        return n;
    const int64_t k = (limit - t) / dt + 1;
    return k < n ? (int32_t)k : n;
}

int32_t pixelsDownTo(int64_t t, int64_t dt, int32_t n, int64_t limit)
{
    if (dt >= 0 || t + dt * (n - 1) >= limit)
        return n;
    const int64_t k = (t - limit) / -dt + 1;
    return k < n ? (int32_t)k : n;
}

/* Walks n pixels of a linear gradient from parameter t on, in runs:
 * pad(before, k, run) for run pixels from the k-th in a pad (before the
 * first offset, or from the last on), between(k, run) for run pixels within
 * the interval the steps are in (entered at the run's first pixel), which
 * moves the steps on past them. With upToLast those runs end before t
 * reaches the last offset. */
template <typename Pad, typename Between>
void walkLinear(const GradientShader &shader, LinearSteps &steps, int32_t n, int64_t t, MMFixed dt, bool upToLast,
                Pad &&pad, Between &&between)
{
    /* Read once: the runs' stores may be taken for them. */
    const MMFixed first = shader.first(), last = shader.last();
    for (int32_t k = 0; k < n;) {
        const MMFixed tt = clampToFixed(t);
        int32_t run;
        if (tt <= first || tt >= last) {
            const bool before = tt <= first;
            run = before ? pixelsUpTo(t, dt, n - k, first) : pixelsDownTo(t, dt, n - k, last);
            pad(before, k, run);
            steps.leave();
            steps.skipTo(steps.column() + run);
        } else {
            int32_t alpha;
            steps.colourAt(tt, &alpha);
            const int64_t upTo = upToLast ? std::min<int64_t>(steps.high(), (int64_t)last - 1) : steps.high();
            run = dt > 0 ? pixelsUpTo(t, dt, n - k, upTo) : pixelsDownTo(t, dt, n - k, (int64_t)steps.low() + 1);
            between(k, run);
        }
        k += run;
        t += (int64_t)dt * run;
    }
}

/* n whole pixels of a linear gradient at full opacity without stop alpha,
 * from parameter t on: the pads filled, each interval's columns stepped in
 * one run. */
void opaqueLinearRun(const GradientShader &shader, LinearSteps &steps, uint32_t *pixel, int32_t n, int64_t t,
                     MMFixed dt)
{
    walkLinear(
        shader, steps, n, t, dt, false,
        [&](bool before, int32_t k, int32_t run) {
            const uint32_t colour = before ? shader.firstColour() : shader.lastColour();
            for (int32_t i = 0; i < run; ++i)
                pixel[k + i] = colour;
        },
        [&](int32_t k, int32_t run) { steps.fillRun(pixel + k, run); });
}

/* n pixels of a linear gradient of one coverage from parameter t on,
 * blended straight into the pixels in one pass: a run of pad pixels with
 * its stop's colour and weight, a run within one interval with its stepped
 * colours and their weights (mmBlendSteppedRun), each the same as the
 * chunk's blend gives. Interval runs end before t reaches the last offset,
 * which pads. */
void blendLinearRun(const GradientShader &shader, LinearSteps &steps, uint32_t *pixel, int32_t n, int32_t coverage,
                    int64_t t, MMFixed dt)
{
    const MMRunWeight weight{ shader.useStopAlpha(), shader.factor(), coverage };
    const MMRunForm form = mmRunForm();
    walkLinear(
        shader, steps, n, t, dt, true,
        [&](bool before, int32_t k, int32_t run) {
            mmBlendColourRun(before ? shader.firstColour() : shader.lastColour(),
                             before ? shader.firstPadWeight(coverage) : shader.lastPadWeight(coverage), pixel + k,
                             run, form);
        },
        [&](int32_t k, int32_t run) {
            mmBlendSteppedRun(steps.stepped(), weight, pixel + k, run, form);
            steps.skipTo(steps.column() + run);
        });
}

/* Runs of up to this many columns (an edge's pixel or two) are gathered
 * column by column: setting up the vectors of a run costs more. */
const int32_t kFewGathered = 2;

/* The colours of n pixels of a linear gradient from parameter t on, and
 * with stop alpha their alphas under the opacity: a run of pad pixels
 * takes the stop's colour and mark, and a run within one interval its
 * stepped colours, each the same as worked out pixel by pixel. Interval
 * runs end before t reaches the last offset, which pads. Kept out of the
 * strip painter's loop, which it would crowd (fewer instructions so). */
__attribute__((noinline)) void gatherLinear(const GradientShader &shader, LinearSteps &steps, int64_t t, MMFixed dt,
                                            uint32_t *colours, int32_t *alphas, int32_t n)
{
    /* Most runs (an edge's pixel, a row's stretch between its pads) lie
     * inside one interval: when both ends do, so do the pixels between,
     * and the run is taken in one go without the walk; a pixel or two
     * (kFewGathered) without setting up vectors. */
    {
        const int64_t end = t + (int64_t)dt * (n - 1);
        if (std::min(t, end) > shader.first() && std::max(t, end) < shader.last()) {
            steps.enterAt((MMFixed)t);
            if (end > steps.low() && end <= steps.high()) {
                if (n <= kFewGathered) {
                    for (int32_t k = 0; k < n; ++k)
                        steps.gatherOne(colours + k, alphas + k, shader.useStopAlpha());
                } else {
                    steps.gatherRun(colours, alphas, n, shader.useStopAlpha());
                }
                return;
            }
        }
    }
    walkLinear(
        shader, steps, n, t, dt, true,
        [&](bool before, int32_t k, int32_t run) {
            fillEights(colours + k, run, before ? shader.firstColour() : shader.lastColour());
            fillEights(alphas + k, run, before ? kFirstPad : kLastPad);
        },
        [&](int32_t k, int32_t run) { steps.gatherRun(colours + k, alphas + k, run, shader.useStopAlpha()); });
}

/* Gathers a row's spans into a chunk, left to right, and hands each full
 * chunk on (flush(x, n): the chunk holds columns x to x + n - 1). The
 * coverage of each column is set, 0 in gaps, which also get colour 0 and
 * alpha 0; the painter gives the spans' columns their colours. */
class ChunkWriter
{
public:
    explicit ChunkWriter(RowChunk &chunk) : mChunk(chunk) {}

    /* Adds the n columns from x, all of one coverage, calling flush for
     * each chunk they complete. */
    template <typename Flush>
    void add(int32_t x, int32_t n, int32_t coverage, Flush &&flush)
    {
        /* Most spans (an edge's pixels) follow the last without a gap and
         * leave room in the chunk. */
        if (mCount && x == mX + mCount && n < kChunk - mCount) {
            fillEights(mChunk.coverage + mCount, n, coverage);
            mCount += n;
            return;
        }
        while (n > 0) {
            if (mCount) {
                const int32_t gap = x - (mX + mCount);
                if (gap > kMaxGap || mCount + gap >= kChunk) {
                    flush(mX, mCount);
                    mCount = 0;
                } else if (gap) {
                    fillEights(mChunk.coverage + mCount, gap, 0);
                    fillEights(mChunk.colours + mCount, gap, 0u);
                    fillEights(mChunk.alphas + mCount, gap, 0);
                    mCount += gap;
                }
            }
            if (!mCount)
                mX = x;
            const int32_t take = n < kChunk - mCount ? n : kChunk - mCount;
            fillEights(mChunk.coverage + mCount, take, coverage);
            mCount += take;
            x += take;
            n -= take;
            if (mCount == kChunk) {
                flush(mX, mCount);
                mCount = 0;
            }
        }
    }

    /* The column of the chunk's first pixel (while it holds any). */
    int32_t origin() const { return mX; }

    /* Hands on what is gathered. */
    template <typename Flush>
    void finish(Flush &&flush)
    {
        if (mCount)
            flush(mX, mCount);
        mCount = 0;
    }

private:
    RowChunk &mChunk;
    int32_t mX = 0;
    int32_t mCount = 0;
};

/* The rows of one painter call: entries of a row list, each painted on
 * `repeat` rows from its own on (a strip call's one entry on its rows, or
 * a gathered list's entries on one row each); firstPixels is the first
 * pixel of row firstY. */
struct PainterRows {
    const MMSpan *spans;
    const MMSpanRow *entries;
    uint32_t entryCount;
    int32_t repeat;
    uint32_t *firstPixels;
    int32_t firstY;
    uint32_t bytesPerLine;
};

inline uint32_t *pixelsOfRow(const PainterRows &rows, int32_t y)
{
    return reinterpret_cast<uint32_t *>(reinterpret_cast<uint8_t *>(rows.firstPixels) +
                                        (ptrdiff_t)(y - rows.firstY) * (ptrdiff_t)rows.bytesPerLine);
}

/* What a strip painter keeps while it walks its rows: the chunk it gathers
 * into and the row it blends the chunk into; prepare(chunk, x, n) works
 * out what the gathering left to the whole chunk before it is blended. */
template <typename Prepare>
struct ChunkedRows {
    ChunkedRows(const GradientShader &shader, Prepare &&prepareChunk)
        : rule(shader.weightRule()), prepare(prepareChunk)
    {
    }

    /* Calls paintRow(y, spans, count, rowPixels) for each of the rows (none
     * without spans), blending what it gathered after each. */
    template <typename PaintRow>
    void forEachRow(const PainterRows &rows, PaintRow &&paintRow)
    {
        for (uint32_t e = 0; e < rows.entryCount; ++e) {
            const MMSpanRow entry = rows.entries[e];
            if (!entry.count)
                continue;
            pixels = pixelsOfRow(rows, entry.y);
            for (int32_t r = 0; r < rows.repeat; ++r, pixels = mmNextRow(pixels, rows.bytesPerLine)) {
                paintRow(entry.y + r, rows.spans + entry.first, entry.count, pixels);
                finish();
            }
        }
    }

    /* Blends what is gathered. */
    void finish()
    {
        writer.finish([this](int32_t x, int32_t n) { flush(x, n); });
    }

    /* Gathers a span. */
    void add(const MMSpan &span)
    {
        writer.add(span.x, span.length, span.coverage, [this](int32_t x, int32_t n) { flush(x, n); });
    }

    void flush(int32_t x, int32_t n)
    {
        prepare(chunk, x, n);
        blendChunk(rule, pixels + x, chunk, n);
    }

    const WeightRule rule;
    uint32_t *pixels = nullptr;
    Prepare prepare;
    RowChunk chunk;
    ChunkWriter writer{ chunk };
};

/* The row's columns painted with the radial gradient's exact coordinates:
 * [inFrom, inTo) lie inside the last stop's circle, the column inFrom at
 * gradient coordinates (x0, y0); the others are the last stop's pad. */
struct RadialRow {
    int32_t inFrom;
    int32_t inTo;
    int64_t x0;
    int64_t y0;
};

/* The colours (and alphas) of n columns (at most kChunk) from column x of
 * a radial gradient's row, their parameters worked out into ts; colours
 * may be the chunk's or the pixels themselves. */
__attribute__((always_inline)) inline void radialColours(GradientShader &shader, const MMRadialGradient &g,
                                                         const RadialRow &row, MMFixed *ts, uint32_t *colours,
                                                         int32_t *alphas, int32_t x, int32_t n)
{
    const int32_t lo = std::min(std::max(row.inFrom - x, 0), n), hi = std::max(std::min(row.inTo - x, n), lo);
    /* Read once: the colours stored may be taken for it. */
    const uint32_t lastColour = shader.lastColour();
    for (int32_t i = 0; i < lo; ++i) {
        colours[i] = lastColour;
        alphas[i] = kLastPad;
    }
    for (int32_t i = hi; i < n; ++i) {
        colours[i] = lastColour;
        alphas[i] = kLastPad;
    }
    if (lo < hi) {
        const int32_t at = x + lo - row.inFrom;
        steppedColours(shader, (int32_t)row.x0 + at * g.m0, (int32_t)row.y0 + at * g.m1, g.m0, g.m1, ts + lo,
                       colours + lo, alphas + lo, hi - lo);
    }
}

void radialColours(GradientShader &shader, const MMRadialGradient &g, const RadialRow &row, RowChunk &chunk,
                   int32_t x, int32_t n)
{
    radialColours(shader, g, row, chunk.ts, chunk.colours, chunk.alphas, x, n);
}

/* Spans from this length on are painted straight, not gathered: a radial
 * gradient's that take their colours outright. Shorter ones cost less
 * gathered with the edges beside them. */
const int32_t kStraightRun = 64;
/* The same for a linear gradient's spans of one coverage, the interiors of
 * shapes, whether their pixels take their colours outright
 * (opaqueLinearRun) or are blended (blendLinearRun): one shorter than this
 * costs less gathered with the edge pixels on either side of it (one chunk,
 * one walk; the chunk's blend copies the colours of pixels at the whole
 * weight) than painted on its own between two chunks of an edge's pixel or
 * two. */
const int32_t kStraightLinearRun = 128;

/* A span every pixel of which takes its colour outright (the gradient
 * without stop alpha at full opacity, the span whole): the colours are
 * worked out into the pixels, with no blend, which would give them
 * unchanged. */
void radialSpanStraight(GradientShader &shader, const MMRadialGradient &g, const RadialRow &row, RowChunk &chunk,
                        uint32_t *pixels, const MMSpan &span)
{
    for (int32_t x = span.x, end = span.x + span.length; x < end; x += kChunk) {
        const int32_t n = std::min(end - x, kChunk);
        radialColours(shader, g, row, chunk.ts, pixels + x, chunk.alphas, x, n);
    }
}

/* One span of a radial gradient's row whose coordinates a float may not
 * hold exactly: stepped in floats from its first column inside the last
 * stop's circle [from, to]. */
void radialSpanStepped(GradientShader &shader, const WeightRule &rule, const MMRadialGradient &g, int32_t y,
                       int32_t from, int32_t to, uint32_t *pixels, const MMSpan &span, RowChunk &chunk)
{
    const int32_t end = span.x + span.length;
    const int32_t first = from > span.x ? (from < end ? from : end) : span.x;
    const int32_t last = to < end ? (to >= first ? to + 1 : first) : end;
    padRun(shader, pixels + span.x, first - span.x, span.coverage);
    padRun(shader, pixels + last, end - last, span.coverage);
    const int64_t dy = (int64_t)y * MM_FIX_ONE - g.cy;
    const int64_t dx = (int64_t)first * MM_FIX_ONE - g.cx;
    /* Single precision is ample: along a row of 16384 steps a parameter of
     * 1.0 (65536) drifts by well under 1/256. */
    const int64_t x0 = gradientCoordinate(dx, g.m0, dy, g.m2), y0 = gradientCoordinate(dx, g.m1, dy, g.m3);
    float gx = (float)x0, gy = (float)y0;
    const float sx = (float)g.m0, sy = (float)g.m1;
    const bool exact = last - first >= 4 && steppedExactly(x0, g.m0, last - first) &&
                       steppedExactly(y0, g.m1, last - first);
    for (int32_t x = first; x < last; x += kChunk) {
        const int32_t n = last - x < kChunk ? last - x : kChunk;
        if (exact) {
            const int32_t k = x - first;
            steppedColours(shader, (int32_t)x0 + k * g.m0, (int32_t)y0 + k * g.m1, g.m0, g.m1, chunk.ts,
                           chunk.colours, chunk.alphas, n);
        } else {
            float xs[kChunk], ys[kChunk];
            for (int32_t k = 0; k < n; ++k, gx += sx, gy += sy) {
                xs[k] = gx;
                ys[k] = gy;
            }
            lengthsOf(xs, ys, chunk.ts, n);
            coloursOf(shader, chunk.ts, chunk.colours, chunk.alphas, n);
        }
        for (int32_t k = 0; k < n; ++k)
            chunk.coverage[k] = span.coverage;
        blendChunk(rule, pixels + x, chunk, n);
    }
}

/* The stops of a gradient paint. */
inline const MMGradientStops &stopsOf(const MMRenderStyle &paint)
{
    return paint.kind == MM_PAINT_LINEAR_GRADIENT ? paint.linear.stops : paint.radial.stops;
}

inline bool sameStops(const MMGradientStops &a, const MMGradientStops &b)
{
    return a.count == b.count && a.colours == b.colours && a.offsets == b.offsets && a.useStopAlpha == b.useStopAlpha;
}

/* Whether two gradient paints are the same paint: the same kind, opacity,
 * stop lists and geometry. */
bool samePaint(const MMRenderStyle &a, const MMRenderStyle &b)
{
    if (a.kind != b.kind || a.opacity != b.opacity)
        return false;
    if (a.kind == MM_PAINT_LINEAR_GRADIENT) {
        const MMLinearGradient &p = a.linear, &q = b.linear;
        return sameStops(p.stops, q.stops) && p.x0 == q.x0 && p.y0 == q.y0 && p.dtdx == q.dtdx && p.dtdy == q.dtdy;
    }
    const MMRadialGradient &p = a.radial, &q = b.radial;
    return sameStops(p.stops, q.stops) && p.m0 == q.m0 && p.m1 == q.m1 && p.m2 == q.m2 && p.m3 == q.m3 &&
           p.cx == q.cx && p.cy == q.cy;
}

/* What a gradient painter works out once for the shape it paints, kept in
 * the context's room (mmgradientsetup.h) from the shape's first call to its
 * last: the shader with the interval it is in, a linear gradient's steps
 * with its interval's, and a radial gradient's reach. */
struct ShapeSetUp {
    explicit ShapeSetUp(const MMRenderStyle &gradient)
        : paint(gradient), shader(stopsOf(paint), paint.opacity),
          steps(stopsOf(paint), paint.kind == MM_PAINT_LINEAR_GRADIENT ? paint.linear.dtdx : 0, shader.factor())
    {
        if (paint.kind == MM_PAINT_RADIAL_GRADIENT) {
            const MMRadialGradient &g = paint.radial;
            singular = (int64_t)g.m0 * g.m3 == (int64_t)g.m1 * g.m2;
            columnsInside = ColumnsInside(g, g.stops.offsets[g.stops.count - 1]);
        }
    }

    /* The paint it was set up for; the others refer to its stops. */
    const MMRenderStyle paint;
    GradientShader shader;
    LinearSteps steps;
    bool singular = false;
    ColumnsInside columnsInside;
};

/* The set-up for the context's paint: the one in the room when it was made
 * for this paint since the shape began, else a new one. */
ShapeSetUp &shapeSetUp(MMGradientSetUp &room, const MMRenderStyle &paint)
{
    static_assert(sizeof(ShapeSetUp) <= MMGradientSetUp::Bytes, "the set-up fits the context's room");
    static_assert(alignof(ShapeSetUp) <= 16, "the room is aligned for the set-up");
    static_assert(std::is_trivially_destructible<ShapeSetUp>::value, "a set-up is dropped without a destructor");
    ShapeSetUp *setUp = std::launder(reinterpret_cast<ShapeSetUp *>(room.record));
    if (!room.ready || !samePaint(setUp->paint, paint)) {
        setUp = new (room.record) ShapeSetUp(paint);
        room.ready = 1;
    }
    return *setUp;
}

/* The linear gradient painter, on the rows of one call. */
void paintLinearRows(MMContext2D &gc, const PainterRows &rows)
{
    ShapeSetUp &setUp = shapeSetUp(gc.gradientSetUp, gc.paint);
    const MMLinearGradient &g = setUp.paint.linear;
    GradientShader &shader = setUp.shader;
    LinearSteps &steps = setUp.steps;
    /* The columns [pendingX, pendingEnd) gathered but not yet given their
     * colours, from parameter pendingT on: contiguous spans get theirs in
     * one walk, which takes the same steps as span by span (a run ends at a
     * span's end and starts again at the next as it would have gone on). A
     * complete chunk gets the pending columns it holds first. */
    int32_t pendingX = 0, pendingEnd = 0;
    int64_t pendingT = 0;
    auto colourPending = [&](RowChunk &chunk, int32_t chunkX, int32_t upTo) {
        const int32_t n = std::min(pendingEnd, upTo) - pendingX;
        if (n <= 0)
            return;
        gatherLinear(shader, steps, pendingT, g.dtdx, chunk.colours + (pendingX - chunkX),
                     chunk.alphas + (pendingX - chunkX), n);
        pendingT += (int64_t)g.dtdx * n;
        pendingX += n;
    };
    ChunkedRows strip(shader, [&](RowChunk &chunk, int32_t x, int32_t n) { colourPending(chunk, x, x + n); });
    /* Whether a whole pixel takes its colour outright, asked once: the
     * stops' flag is a byte, which the compiler reads again after every
     * store of a pixel. */
    const bool wholeTakeColour = !shader.useStopAlpha() && shader.opaqueAt(MM_BLEND_OPAQUE);
    strip.forEachRow(rows, [&](int32_t y, const MMSpan *spans, uint32_t count, uint32_t *pixels) {
        /* t of the row's first column, then dt/dx per column across the
         * row (the gaps between spans included). */
        const int32_t rowStart = spans[0].x;
        const int64_t t0 = (int64_t)fixMul(g.dtdy, fixSub(y * MM_FIX_ONE, g.y0)) +
                           fixMul(g.dtdx, fixSub(rowStart * MM_FIX_ONE, g.x0));
        steps.startRow();
        pendingX = pendingEnd = rowStart;
        for (uint32_t i = 0; i < count; ++i) {
            const MMSpan &span = spans[i];
            const bool straight = span.length >= kStraightLinearRun;
            if (straight || pendingX == pendingEnd || span.x != pendingEnd) {
                colourPending(strip.chunk, strip.writer.origin(), pendingEnd);
                steps.skipTo(span.x - rowStart);
                pendingX = pendingEnd = span.x;
                pendingT = t0 + (int64_t)g.dtdx * (span.x - rowStart);
            }
            if (straight) {
                if (wholeTakeColour && span.coverage >= MM_BLEND_OPAQUE)
                    opaqueLinearRun(shader, steps, pixels + span.x, span.length, pendingT, g.dtdx);
                else
                    blendLinearRun(shader, steps, pixels + span.x, span.length, span.coverage, pendingT, g.dtdx);
                pendingX = pendingEnd = span.x + span.length;
                continue;
            }
            pendingEnd = span.x + span.length;
            strip.add(span);
        }
        colourPending(strip.chunk, strip.writer.origin(), pendingEnd);
    });
}

/* The radial gradient painter, on the rows of one call. */
void paintRadialRows(MMContext2D &gc, const PainterRows &rows)
{
    ShapeSetUp &setUp = shapeSetUp(gc.gradientSetUp, gc.paint);
    const MMRadialGradient &g = setUp.paint.radial;
    GradientShader &shader = setUp.shader;
    const bool singular = setUp.singular;
    const ColumnsInside &columnsInside = setUp.columnsInside;
    /* The row's coordinates: a chunk's colours are worked out for all its
     * columns at once, gaps included, when it is complete. */
    RadialRow inside{};
    ChunkedRows strip(shader, [&](RowChunk &chunk, int32_t x, int32_t n) {
        radialColours(shader, g, inside, chunk, x, n);
    });
    /* Asked once, as in the linear painter. */
    const bool wholeTakeColour = !shader.useStopAlpha() && shader.opaqueAt(MM_BLEND_OPAQUE);
    strip.forEachRow(rows, [&](int32_t y, const MMSpan *spans, uint32_t count, uint32_t *pixels) {
        /* The columns inside the last stop's circle; the others pad. */
        int32_t from = INT32_MIN, to = INT32_MAX;
        if (singular || !columnsInside(y, &from, &to)) {
            for (uint32_t i = 0; i < count; ++i)
                padRun(shader, pixels + spans[i].x, spans[i].length, spans[i].coverage);
            return;
        }
        const int32_t rowEnd = spans[count - 1].x + spans[count - 1].length;
        inside = RadialRow{ std::max(spans[0].x, from), (int32_t)std::min<int64_t>(rowEnd, (int64_t)to + 1), 0, 0 };
        bool exact = true;
        if (inside.inFrom < inside.inTo) {
            const int64_t dy = (int64_t)y * MM_FIX_ONE - g.cy;
            const int64_t dx = (int64_t)inside.inFrom * MM_FIX_ONE - g.cx;
            inside.x0 = gradientCoordinate(dx, g.m0, dy, g.m2);
            inside.y0 = gradientCoordinate(dx, g.m1, dy, g.m3);
            const int32_t n = inside.inTo - inside.inFrom;
            exact = steppedExactly(inside.x0, g.m0, n) && steppedExactly(inside.y0, g.m1, n);
        }
        if (!exact) {
            for (uint32_t i = 0; i < count; ++i)
                radialSpanStepped(shader, strip.rule, g, y, from, to, pixels, spans[i], strip.chunk);
            return;
        }
        /* Every column's coordinates are whole numbers a float holds, so
         * stepping floats span by span gives what they are worked out
         * from: the row is gathered in chunks across its spans, but for
         * long ones that take their colours outright. */
        for (uint32_t i = 0; i < count; ++i) {
            if (wholeTakeColour && spans[i].length >= kStraightRun && spans[i].coverage >= MM_BLEND_OPAQUE) {
                strip.finish();
                radialSpanStraight(shader, g, inside, strip.chunk, pixels, spans[i]);
            } else {
                strip.add(spans[i]);
            }
        }
    });
}

/* A strip call's rows: one entry, on each of the rows. */
PainterRows stripRows(const MMContext2D &gc, const MMSpan *spans, const MMSpanRow &entry, int32_t rows)
{
    return PainterRows{ spans, &entry, 1, rows, gc.rowPixels, gc.row, gc.target.bytesPerLine };
}

/* A list's rows, one row an entry, placed on the target. */
PainterRows listedRows(const MMContext2D &gc, const MMSpan *spans, const MMSpanRow *entries, uint32_t entryCount)
{
    return PainterRows{ spans, entries, entryCount, 1, static_cast<uint32_t *>(gc.target.pixels), 0,
                        gc.target.bytesPerLine };
}

} // namespace

void MMContext2D::drawLinearGradientStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const MMSpanRow entry{ row, 0, count };
    paintLinearRows(*this, stripRows(*this, spans, entry, rows));
    advanceRows(rows);
}

void MMContext2D::drawRadialGradientStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const MMSpanRow entry{ row, 0, count };
    paintRadialRows(*this, stripRows(*this, spans, entry, rows));
    advanceRows(rows);
}

void MMContext2D::drawLinearGradientRows(const MMSpan *spans, const MMSpanRow *rows, uint32_t rowCount)
{
    paintLinearRows(*this, listedRows(*this, spans, rows, rowCount));
}

void MMContext2D::drawRadialGradientRows(const MMSpan *spans, const MMSpanRow *rows, uint32_t rowCount)
{
    paintRadialRows(*this, listedRows(*this, spans, rows, rowCount));
}

} // namespace Graphics2D
} // namespace TIRN
