/* The gradient painters: linear and radial, padded beyond their first and
 * last stops.
 *
 * In:  the paint's stops (offsets ascending: rasterPolygon makes them so),
 *      its geometry and opacity, and the spans of finished rows.
 * Out: each covered pixel blended with the gradient's colour at its centre.
 *
 * A pixel's parameter t picks its colour: up to the first offset the first
 * stop, from the last offset on the last stop, both blended unchanged (alpha
 * byte included) with the coverage scaled by the opacity and, with the
 * stop-alpha flag, by the stop's alpha. In between, the interval
 * o[i] < t <= o[i + 1] gives t's fraction w of it and each channel is
 * lo + (hi - lo) w rounded, the pixel opaque; with the stop-alpha flag the
 * stops' alpha weights are mixed by w as well and scale the coverage. The
 * interval is searched from the one used last, so that the walk along a row
 * rarely searches; its reciprocal is worked out once when the interval
 * changes, so no pixel divides.
 *
 * Linear: t = (x - x0) dt/dx + (y - y0) dt/dy grows by dt/dx per column;
 * whole pixels are painted in runs: the pads filled, the channels of each
 * interval stepped by a constant.
 * Radial: t is the length of the gradient-space vector of the pixel, which
 * grows by (m0, m1) per column; the columns where a row lies wholly outside
 * the last stop's circle are found from the row's nearest approach to the
 * centre and painted as one run of the last colour without any root. A
 * gradient without extent (a singular matrix, or no change of t along
 * either axis) paints the last colour. */
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmpaintrows.h"

#include <math.h>

namespace TIRN {
namespace Graphics2D {

namespace {

inline MMFixed clampToFixed(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : (MMFixed)v);
}

/* The colour of a gradient at a parameter, over a destination pixel.
 * Between two stops each channel is lo + (hi - lo) x w, w the parameter's
 * fraction of the interval in 32 fraction bits (from the interval's
 * reciprocal, no division per pixel), rounded to the nearest level. */
class GradientShader
{
public:
    GradientShader(const MMGradientStops &stops, MMFixed opacity)
        : mStops(stops), mFactor(mmOpacityFactor(opacity)), mFirst(stops.offsets[0]),
          mLast(stops.offsets[stops.count - 1])
    {
    }

    MMFixed first() const { return mFirst; }
    MMFixed last() const { return mLast; }
    /* Whether a whole pixel gets the colour outright. */
    bool opaqueAt(int32_t coverage) const { return mFactor == 256 && coverage >= MM_BLEND_OPAQUE; }
    bool useStopAlpha() const { return mStops.useStopAlpha != 0; }
    uint32_t firstColour() const { return mStops.colours[0]; }
    uint32_t lastColour() const { return mStops.colours[mStops.count - 1]; }

    /* The last stop's colour over dst with the coverage. */
    uint32_t lastOver(uint32_t dst, int32_t coverage) const { return padOver(mStops.count - 1, dst, coverage); }

    /* The colour at t of a whole pixel without stop alpha (opaqueAt). */
    uint32_t colourAt(MMFixed t)
    {
        if (t <= mFirst)
            return mStops.colours[0];
        if (t >= mLast)
            return mStops.colours[mStops.count - 1];
        enterAt(t);
        const int64_t w = fractionAt(t);
        return 0xFF000000u | channel(16, w) << 16 | channel(8, w) << 8 | channel(0, w);
    }

    uint32_t over(MMFixed t, uint32_t dst, int32_t coverage)
    {
        if (t <= mFirst)
            return padOver(0, dst, coverage);
        if (t >= mLast)
            return padOver(mStops.count - 1, dst, coverage);
        enterAt(t);
        const int64_t w = fractionAt(t);
        const uint32_t colour = 0xFF000000u | channel(16, w) << 16 | channel(8, w) << 8 | channel(0, w);
        int32_t c;
        if (mStops.useStopAlpha) {
            const int32_t alpha = mLowAlpha + (int32_t)(((mHighAlpha - mLowAlpha) * w + ((int64_t)1 << 31)) >> 32);
            c = ((alpha * mFactor) >> 8) * (coverage >> 8);
        } else {
            c = (coverage * mFactor) >> 8;
        }
        return mmBlend(colour, dst, c);
    }

    /* Makes the interval o[i] < t <= o[i + 1] current; t lies strictly
     * between the first and the last offset. */
    void enterAt(MMFixed t)
    {
        if (!(t > mLow && t <= mHigh))
            enter(t);
    }
    MMFixed low() const { return mLow; }
    MMFixed high() const { return mHigh; }

    /* t's fraction of the current interval, 32 fraction bits. */
    int64_t fractionAt(MMFixed t) const
    {
        int64_t w = ((int64_t)((uint64_t)(uint32_t)(t - mLow)) * mInverse) >> 8;
        return w > ((int64_t)1 << 32) ? ((int64_t)1 << 32) : w;
    }

    /* A channel (by its shift) at fraction w, and its change per unit of
     * fraction, in 32 fraction bits. */
    uint32_t channel(int shift, int64_t w) const
    {
        const int64_t lo = (mLowColour >> shift) & 0xFF, hi = (mHighColour >> shift) & 0xFF;
        return (uint32_t)(lo + (((hi - lo) * w + ((int64_t)1 << 31)) >> 32));
    }
    int64_t channelRange(int shift) const
    {
        return (int64_t)((mHighColour >> shift) & 0xFF) - (int64_t)((mLowColour >> shift) & 0xFF);
    }
    /* The fraction of the interval that dt covers, 32 fraction bits. */
    int64_t fractionOf(int64_t dt) const
    {
        return (int64_t)(((__int128)dt * mInverse) >> 8);
    }

private:
    uint32_t padOver(uint32_t stop, uint32_t dst, int32_t coverage) const
    {
        const uint32_t colour = mStops.colours[stop];
        int32_t c = (coverage * mFactor) >> 8;
        if (mStops.useStopAlpha)
            c = (c * mmAlphaWeight(colour)) >> 8;
        return mmBlend(colour, dst, c);
    }

    void enter(MMFixed t)
    {
        const MMFixed *o = mStops.offsets;
        uint32_t i = mInterval;
        while (i + 2 < mStops.count && t > o[i + 1])
            ++i;
        while (i > 0 && t <= o[i])
            --i;
        mInterval = i;
        mLow = o[i];
        mHigh = o[i + 1];
        /* (t - low) <= (high - low), so the product stays below 2^40. */
        mInverse = ((int64_t)1 << 40) / (int64_t)((uint64_t)(uint32_t)(mHigh - mLow));
        mLowColour = mStops.colours[i];
        mHighColour = mStops.colours[i + 1];
        /* Within an interval a stop's alpha counts one more from 0x7F. */
        mLowAlpha = (int32_t)(mLowColour >> 24) + ((mLowColour >> 24) > 0x7E);
        mHighAlpha = (int32_t)(mHighColour >> 24) + ((mHighColour >> 24) > 0x7E);
    }

    const MMGradientStops &mStops;
    const int32_t mFactor;
    const MMFixed mFirst;
    const MMFixed mLast;
    uint32_t mInterval = 0;
    MMFixed mLow = 0;
    MMFixed mHigh = 0; /* empty until the first interval is entered */
    int64_t mInverse = 0;
    uint32_t mLowColour = 0;
    uint32_t mHighColour = 0;
    int32_t mLowAlpha = 0;
    int32_t mHighAlpha = 0;
};

/* How many of n pixels from parameter t on, t stepping by dt, keep
 * t <= limit (given t <= limit), or t >= limit (given t >= limit). */
int32_t pixelsUpTo(int64_t t, int64_t dt, int32_t n, int64_t limit)
{
    if (dt <= 0)
        return n;
    const int64_t k = (limit - t) / dt + 1;
    return k < n ? (int32_t)k : n;
}

int32_t pixelsDownTo(int64_t t, int64_t dt, int32_t n, int64_t limit)
{
    if (dt >= 0)
        return n;
    const int64_t k = (t - limit) / -dt + 1;
    return k < n ? (int32_t)k : n;
}

/* A run of whole pixels of a linear gradient, t stepping by dt: the pads
 * are filled, each interval's channels grow by a constant step. */
void linearRun(GradientShader &shader, uint32_t *pixel, int32_t n, int64_t t, int64_t dt)
{
    while (n > 0) {
        const MMFixed tt = clampToFixed(t);
        int32_t run;
        if (tt <= shader.first() || tt >= shader.last()) {
            const bool before = tt <= shader.first();
            run = before ? pixelsUpTo(t, dt, n, shader.first()) : pixelsDownTo(t, dt, n, shader.last());
            const uint32_t colour = before ? shader.firstColour() : shader.lastColour();
            for (int32_t k = 0; k < run; ++k)
                pixel[k] = colour;
        } else {
            shader.enterAt(tt);
            run = dt > 0 ? pixelsUpTo(t, dt, n, shader.high()) : pixelsDownTo(t, dt, n, (int64_t)shader.low() + 1);
            /* Channels in 8.24, rounded; a run is at most a row long, so
             * the steps' truncation stays far below a level. */
            const int64_t w = shader.fractionAt(tt), dw = shader.fractionOf(dt);
            const uint32_t half = 1u << 23;
            uint32_t r = (shader.channel(16, 0) << 24) + (uint32_t)((shader.channelRange(16) * w) >> 8) + half;
            uint32_t g = (shader.channel(8, 0) << 24) + (uint32_t)((shader.channelRange(8) * w) >> 8) + half;
            uint32_t b = (shader.channel(0, 0) << 24) + (uint32_t)((shader.channelRange(0) * w) >> 8) + half;
            const uint32_t dr = (uint32_t)((shader.channelRange(16) * dw) >> 8);
            const uint32_t dg = (uint32_t)((shader.channelRange(8) * dw) >> 8);
            const uint32_t db = (uint32_t)((shader.channelRange(0) * dw) >> 8);
            for (int32_t k = 0; k < run; ++k, r += dr, g += dg, b += db)
                pixel[k] = 0xFF000000u | (r >> 24) << 16 | (g >> 24) << 8 | (b >> 24);
        }
        pixel += run;
        n -= run;
        t += dt * run;
    }
}

/* Fills n pixels with the last stop's colour over them. */
inline void padRun(const GradientShader &shader, uint32_t *pixel, int32_t n, int32_t coverage)
{
    for (int32_t k = 0; k < n; ++k)
        pixel[k] = shader.lastOver(pixel[k], coverage);
}

/* The length of (x, y), clamped to the 16.16 range. */
inline MMFixed lengthOf(float x, float y)
{
    const float root = sqrtf(x * x + y * y);
    return root >= 2147483520.0f ? INT32_MAX : (MMFixed)root;
}

/* (dx a + dy b) >> 16 held to +-2^48: far beyond any length that still
 * counts, and room for the per-column steps of a whole row. */
inline int64_t gradientCoordinate(int64_t dx, MMFixed a, int64_t dy, MMFixed b)
{
    const __int128 v = ((__int128)dx * a + (__int128)dy * b) >> 16;
    const int64_t limit = (int64_t)1 << 48;
    return v > limit ? limit : (v < -limit ? -limit : (int64_t)v);
}

/* The columns [*from, *to] of row y within which the row may come inside
 * the circle t = radius; false when it stays outside. One column of margin
 * on either side keeps the rounding of the root on the safe side: columns
 * outside are surely outside. */
bool columnsInside(const MMRadialGradient &g, int32_t y, MMFixed radius, int32_t *from, int32_t *to)
{
    const double m0 = g.m0 / 65536.0, m1 = g.m1 / 65536.0, m2 = g.m2 / 65536.0, m3 = g.m3 / 65536.0;
    const double dy = y - g.cy / 65536.0;
    const double r = radius / 65536.0;
    /* |(dx m0 + dy m2, dx m1 + dy m3)|^2 = r^2, a quadratic in dx. */
    const double qa = m0 * m0 + m1 * m1;
    const double qb = 2 * dy * (m0 * m2 + m1 * m3);
    const double qc = dy * dy * (m2 * m2 + m3 * m3) - r * r;
    if (qa <= 0)
        return true;
    const double discriminant = qb * qb - 4 * qa * qc;
    if (discriminant < 0)
        return false;
    const double root = sqrt(discriminant);
    const double cx = g.cx / 65536.0;
    const double left = cx + (-qb - root) / (2 * qa) - 1;
    const double right = cx + (-qb + root) / (2 * qa) + 1;
    *from = left < -1e9 ? INT32_MIN : (left > 1e9 ? INT32_MAX : (int32_t)floor(left));
    *to = right > 1e9 ? INT32_MAX : (right < -1e9 ? INT32_MIN : (int32_t)ceil(right));
    return true;
}

} // namespace

void MMContext2D::drawLinearGradientStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const MMLinearGradient &g = paint.linear;
    GradientShader shader(g.stops, paint.opacity);
    const bool singular = g.dtdx == 0 && g.dtdy == 0;
    mmForEachSpan(*this, spans, count, rows, [&](int32_t y, uint32_t *pixels, const MMSpan &span) {
        if (singular) {
            padRun(shader, pixels + span.x, span.length, span.coverage);
            return;
        }
        int64_t t = (int64_t)fixMul(g.dtdy, fixSub(y * MM_FIX_ONE, g.y0)) +
                    fixMul(g.dtdx, fixSub(span.x * MM_FIX_ONE, g.x0));
        uint32_t *pixel = pixels + span.x;
        if (shader.opaqueAt(span.coverage) && !shader.useStopAlpha()) {
            linearRun(shader, pixel, span.length, t, g.dtdx);
            return;
        }
        for (int32_t k = 0; k < span.length; ++k, t += g.dtdx)
            pixel[k] = shader.over(clampToFixed(t), pixel[k], span.coverage);
    });
    advanceRows(rows);
}

void MMContext2D::drawRadialGradientStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const MMRadialGradient &g = paint.radial;
    GradientShader shader(g.stops, paint.opacity);
    const bool singular = (int64_t)g.m0 * g.m3 == (int64_t)g.m1 * g.m2;
    const MMFixed outer = g.stops.offsets[g.stops.count - 1];
    mmForEachSpan(*this, spans, count, rows, [&](int32_t y, uint32_t *pixels, const MMSpan &span) {
        uint32_t *pixel = pixels + span.x;
        int32_t from = INT32_MIN, to = INT32_MAX;
        if (singular || !columnsInside(g, y, outer, &from, &to)) {
            padRun(shader, pixel, span.length, span.coverage);
            return;
        }
        const int32_t end = span.x + span.length;
        const int32_t first = from > span.x ? (from < end ? from : end) : span.x;
        const int32_t last = to < end ? (to >= first ? to + 1 : first) : end;
        padRun(shader, pixel, first - span.x, span.coverage);
        padRun(shader, pixels + last, end - last, span.coverage);
        const int64_t dy = (int64_t)y * MM_FIX_ONE - g.cy;
        const int64_t dx = (int64_t)first * MM_FIX_ONE - g.cx;
        /* Single precision is ample: along a row of 16384 steps a
         * parameter of 1.0 (65536) drifts by well under 1/256. */
        float gx = (float)gradientCoordinate(dx, g.m0, dy, g.m2);
        float gy = (float)gradientCoordinate(dx, g.m1, dy, g.m3);
        const float sx = (float)g.m0, sy = (float)g.m1;
        if (shader.opaqueAt(span.coverage) && !shader.useStopAlpha()) {
            for (int32_t x = first; x < last; ++x, gx += sx, gy += sy)
                pixels[x] = shader.colourAt(lengthOf(gx, gy));
            return;
        }
        for (int32_t x = first; x < last; ++x, gx += sx, gy += sy)
            pixels[x] = shader.over(lengthOf(gx, gy), pixels[x], span.coverage);
    });
    advanceRows(rows);
}

} // namespace Graphics2D
} // namespace TIRN
