// The gradient painters against per-pixel arithmetic: the radial one
// against the arithmetic it replaced, kept here as the reference, the
// linear one against its channels stepped column by column from where t
// enters each interval, worked out here on its own. Every pixel of a table
// of gradients (stops opaque and translucent, with and without stop alpha, hard steps, more
// stops than the painters' colour table keeps, pads on both sides,
// transformed and stretched geometry, small and large parameter ranges,
// opacities) under every kind of coverage must come out the same, bit for
// bit, over a background of random pixels.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmvectors.h"
#include "graphics2d/status/mmstatus.h"
#include "raster_support.h"

#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::fx;

namespace {

namespace reference {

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
    uint32_t firstColour() const { return padColour(0); }
    uint32_t lastColour() const { return padColour(mStops.count - 1); }
    /* With stop alpha a pad's alpha is in its coverage and its colour
     * blends opaque (the alpha counts once). */
    uint32_t padColour(uint32_t stop) const
    {
        return mStops.useStopAlpha ? mStops.colours[stop] | 0xFF000000u : mStops.colours[stop];
    }

    /* The last stop's colour over dst with the coverage. */
    uint32_t lastOver(uint32_t dst, int32_t coverage) const { return padOver(mStops.count - 1, dst, coverage); }

    /* The colour at t of a whole pixel without stop alpha (opaqueAt). */
    uint32_t colourAt(MMFixed t)
    {
        if (t <= mFirst)
            return padColour(0);
        if (t >= mLast)
            return padColour(mStops.count - 1);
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
            const int32_t alpha = mLowAlpha + (int32_t)(((mHighAlpha - mLowAlpha) * w) >> 32); /* truncated */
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
        int32_t c = (coverage * mFactor) >> 8;
        if (mStops.useStopAlpha)
            c = (c * mmAlphaWeight(mStops.colours[stop])) >> 8;
        return mmBlend(padColour(stop), dst, c);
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


/* One row of a linear gradient by the stepped arithmetic, pixel by pixel:
 * t from the row's first column on, dt/dx per column; between the stops,
 * on entering an interval (the first time, or when t left the one it was
 * in) u = fixDiv(t - lo, hi - lo) and each channel (16.16) starts at
 * c + fixMul(u, change) and grows by fixMul(fixDiv(dt/dx, hi - lo), change)
 * per column; the stop alpha weights go the same way in 8.8, are scaled by
 * the opacity (>> 8 twice) and give c = alpha x (coverage >> 8). */
void linearRow(const MMRenderStyle &paint, int32_t y, uint32_t *pixels, const MMSpan *spans, uint32_t count)
{
    const MMLinearGradient &g = paint.linear;
    const MMGradientStops &s = g.stops;
    const int32_t factor = paint.opacity <= 0 ? 0 : (paint.opacity >= MM_FIX_ONE ? 256 : paint.opacity >> 8);
    auto weightOf = [](uint32_t colour, int32_t above) {
        const int32_t a = (int32_t)(colour >> 24);
        return a > above ? a + 1 : a;
    };
    auto byteOf = [](int32_t v) {
        const int32_t b = (int32_t)(((int64_t)v + 0x8000) >> 16);
        return (uint32_t)(b < 0 ? 0 : (b > 255 ? 255 : b));
    };
    int64_t t = (int64_t)fixMul(g.dtdy, fixSub(y * MM_FIX_ONE, g.y0)) +
                fixMul(g.dtdx, fixSub(spans[0].x * MM_FIX_ONE, g.x0));
    bool inside = false;
    MMFixed lo = 0, hi = 0;
    int32_t value[4] = {}, step[4] = {};
    for (uint32_t i = 0; i < count; ++i) {
        const MMSpan &span = spans[i];
        /* Across a gap t and the channels step on without a new look at
         * the interval. */
        const int32_t gap = i ? span.x - (spans[i - 1].x + spans[i - 1].length) : 0;
        t += (int64_t)g.dtdx * gap;
        for (int ch = 0; inside && ch < 4; ++ch)
            value[ch] = (int32_t)((uint32_t)value[ch] + (uint32_t)gap * (uint32_t)step[ch]);
        for (int32_t k = 0; k < span.length; ++k, t += g.dtdx) {
            uint32_t &pixel = pixels[span.x + k];
            const MMFixed tt = clampToFixed(t);
            if (tt <= s.offsets[0] || tt >= s.offsets[s.count - 1]) {
                const uint32_t stop = tt <= s.offsets[0] ? 0 : s.count - 1;
                int32_t c = (span.coverage * factor) >> 8;
                uint32_t colour = s.colours[stop];
                if (s.useStopAlpha) {
                    c = (c * weightOf(colour, 0x7F)) >> 8;
                    colour |= 0xFF000000u;
                }
                pixel = mmBlend(colour, pixel, c);
                inside = false;
                continue;
            }
            if (!inside || !(tt > lo && tt <= hi)) {
                uint32_t j = 0;
                while (!(s.offsets[j] < tt && tt <= s.offsets[j + 1]))
                    ++j;
                lo = s.offsets[j];
                hi = s.offsets[j + 1];
                const MMFixed u = fixDiv(tt - lo, hi - lo), per = fixDiv(g.dtdx, hi - lo);
                for (int ch = 0; ch < 3; ++ch) {
                    const int shift = 16 - 8 * ch;
                    const int32_t from = (int32_t)((s.colours[j] >> shift) & 0xFF);
                    const int32_t change = ((int32_t)((s.colours[j + 1] >> shift) & 0xFF) - from) * 65536;
                    value[ch] = (from << 16) + fixMul(u, change);
                    step[ch] = fixMul(per, change);
                }
                const int32_t from = weightOf(s.colours[j], 0x7E);
                const int32_t change = (weightOf(s.colours[j + 1], 0x7E) - from) * 256;
                value[3] = (from << 8) + fixMul(u, change);
                step[3] = fixMul(per, change);
                inside = true;
            }
            const uint32_t colour = 0xFF000000u | byteOf(value[0]) << 16 | byteOf(value[1]) << 8 | byteOf(value[2]);
            int32_t alpha = (int32_t)(((int64_t)value[3] * factor) >> 8) >> 8;
            alpha = alpha < 0 ? 0 : alpha;
            const int32_t c = s.useStopAlpha ? alpha * (span.coverage >> 8) : (span.coverage * factor) >> 8;
            pixel = mmBlend(colour, pixel, c);
            for (int ch = 0; ch < 4; ++ch)
                value[ch] = (int32_t)((uint32_t)value[ch] + (uint32_t)step[ch]);
        }
    }
}

/* One row of the radial painter as it was. */
void radialRow(const MMRenderStyle &paint, int32_t y, uint32_t *pixels, const MMSpan *spans, uint32_t count)
{
    const MMRadialGradient &g = paint.radial;
    GradientShader shader(g.stops, paint.opacity);
    const bool singular = (int64_t)g.m0 * g.m3 == (int64_t)g.m1 * g.m2;
    const MMFixed outer = g.stops.offsets[g.stops.count - 1];
    for (uint32_t i = 0; i < count; ++i) {
        const MMSpan &span = spans[i];
        uint32_t *pixel = pixels + span.x;
        int32_t from = INT32_MIN, to = INT32_MAX;
        if (singular || !columnsInside(g, y, outer, &from, &to)) {
            padRun(shader, pixel, span.length, span.coverage);
            continue;
        }
        const int32_t end = span.x + span.length;
        const int32_t first = from > span.x ? (from < end ? from : end) : span.x;
        const int32_t last = to < end ? (to >= first ? to + 1 : first) : end;
        padRun(shader, pixel, first - span.x, span.coverage);
        padRun(shader, pixels + last, end - last, span.coverage);
        const int64_t dy = (int64_t)y * MM_FIX_ONE - g.cy;
        const int64_t dx = (int64_t)first * MM_FIX_ONE - g.cx;
        float gx = (float)gradientCoordinate(dx, g.m0, dy, g.m2);
        float gy = (float)gradientCoordinate(dx, g.m1, dy, g.m3);
        const float sx = (float)g.m0, sy = (float)g.m1;
        if (shader.opaqueAt(span.coverage) && !shader.useStopAlpha()) {
            for (int32_t x = first; x < last; ++x, gx += sx, gy += sy)
                pixels[x] = shader.colourAt(lengthOf(gx, gy));
            continue;
        }
        for (int32_t x = first; x < last; ++x, gx += sx, gy += sy)
            pixels[x] = shader.over(lengthOf(gx, gy), pixels[x], span.coverage);
    }
}

} // namespace reference

struct Stops {
    const char *name;
    std::vector<uint32_t> colours;
    std::vector<double> offsets;
    bool stopAlpha;
};

// Many stops of changing colour and alpha.
Stops manyStops()
{
    Stops s{ "many", {}, {}, true };
    for (int i = 0; i < 40; ++i) {
        s.colours.push_back((uint32_t)(0x40 + i * 5) << 24 | (uint32_t)(i * 37 % 256) << 16 |
                            (uint32_t)(255 - i * 6) << 8 | (uint32_t)(i * 91 % 256));
        s.offsets.push_back(0.02 + i * 0.024);
    }
    return s;
}

std::vector<Stops> stopTable()
{
    return {
        { "black-white", { 0xFF000000, 0xFFFFFFFF }, { 0, 1 }, false },
        { "four-colours", { 0xFFE02020, 0xFFF0E040, 0xFF20A040, 0xFF2040E0 }, { 0.1, 0.4, 0.7, 0.9 }, false },
        { "translucent", { 0xCCFFFFFF, 0xFF88AADD }, { 0, 1 }, true },
        { "translucent-no-flag", { 0x80FF0000, 0x200000FF }, { 0.2, 0.8 }, false },
        { "alpha-edges", { 0x7F102030, 0x80F0E0D0, 0x00FFFFFF, 0xFF000000 }, { 0, 0.3, 0.6, 1 }, true },
        { "hard-step", { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x800000FF }, { 0.25, 0.5, 0.5, 0.75 }, true },
        { "narrow", { 0xFF000000, 0xFFFFFFFF }, { 0.5, 0.5 + 3.0 / 65536 }, false },
        /* No parameter between the stops: a pixel at their offset takes the first. */
        { "one-offset", { 0x80FF0000, 0xFF0000FF }, { 0.5, 0.5 }, true },
        manyStops(),
        /* Last, as other tests take stop lists by their place. */
        { "translucent-last", { 0xFF204060, 0x40C0A080 }, { 0, 1 }, true },
    };
}

struct Geometry {
    const char *name;
    int kind;        // MM_PAINT_LINEAR_GRADIENT or MM_PAINT_RADIAL_GRADIENT
    double scale;    // of the offsets, as stretched gradients have them
    double p[6];     // linear: x0, y0, dt/dx, dt/dy; radial: m0..m3, cx, cy
};

// Radial m0..m3: the inverse of a rotation by angle and scaling by (rx, ry).
Geometry ellipse(const char *name, double rx, double ry, double angle, double cx, double cy, double scale)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return { name, MM_PAINT_RADIAL_GRADIENT, scale, { c / rx, -s / ry, s / rx, c / ry, cx, cy } };
}

std::vector<Geometry> geometryTable()
{
    return {
        { "linear-ramp", MM_PAINT_LINEAR_GRADIENT, 1, { 10, 0, 1.0 / 64, 0 } },
        { "linear-ramp-hits-last", MM_PAINT_LINEAR_GRADIENT, 1, { 0, 0, 1.0 / 64, 0 } },
        { "linear-rotated", MM_PAINT_LINEAR_GRADIENT, 1, { -10, 5, 0.013, -0.007 } },
        { "linear-backwards", MM_PAINT_LINEAR_GRADIENT, 1, { 150, 0, -1.0 / 90, 0.002 } },
        { "linear-vertical", MM_PAINT_LINEAR_GRADIENT, 1, { 0, -4, 0, 1.0 / 30 } },
        { "linear-steep", MM_PAINT_LINEAR_GRADIENT, 1, { 60, 0, 0.21, 0.05 } },
        { "linear-stretched", MM_PAINT_LINEAR_GRADIENT, 300, { 0, 0, 1.7, 0.3 } },
        { "linear-flat", MM_PAINT_LINEAR_GRADIENT, 1, { 0, 0, 0, 0 } },
        ellipse("radial-circle", 40, 40, 0, 80, 12, 1),
        ellipse("radial-ellipse", 90, 14, 0.5, 60.5, 10.25, 1),
        ellipse("radial-large", 700, 500, -0.2, 900, -300, 1),
        ellipse("radial-small", 3, 5, 1.1, 20, 8, 1),
        ellipse("radial-stretched", 70, 70, 0, 90, 30, 70),
        /* Steps per column near 2^24 and beyond it, where a float stepped
         * column by column starts to round (row 12 passes the centre). */
        ellipse("radial-dot", 0.01, 0.012, 0, 100, 12, 1),
        ellipse("radial-speck", 0.003, 0.003, 0, 100, 12, 1),
        /* Offsets far out, so that a row's coordinates leave 2^24 within
         * the last stop's circle: stepped floats round there, and only
         * rows that stay within it may work them out column by column. */
        ellipse("radial-far-reach", 0.37, 0.41, 0.3, 250, 12, 1000),
        /* Column 31 of row 10 lies exactly on the circle of offset 1, a
         * pad, in the last lane of whole vectors of columns inside (the
         * centre column 15 is the first stop's pad). */
        ellipse("radial-on-last-offset", 16, 16, 0, 15, 10, 1),
        { "radial-singular", MM_PAINT_RADIAL_GRADIENT, 1, { 0.5, 0.5, 0.5, 0.5, 10, 10 } },
    };
}

const int kWidth = 640;
const int kRows = 24;

// Spans of every kind of coverage, across the pads and batch boundaries.
const MMSpan kSpans[] = {
    { 0, 3, 0x10000 },   { 3, 1, 0x7F },     { 4, 70, 0x10000 }, { 74, 2, 0xFF56 },
    { 76, 65, 0x8000 },  { 141, 1, 0xFF55 }, { 142, 5, 0x80 },   { 147, 40, 0xC3A1 },
    { 187, 13, 0x10000 },
};

/* Spans with gaps, narrow and wide, and spans longer than the painters
 * gather at once. */
const MMSpan kGappedSpans[] = {
    { 2, 1, 0x4000 },    { 4, 2, 0x10000 },  { 9, 300, 0xFF80 }, { 309, 1, 0x200 },
    { 330, 3, 0x10000 }, { 333, 1, 0x9000 }, { 350, 280, 0x10000 }, { 631, 1, 0xFFFF },
    { 639, 1, 0x7000 },
};

/* Long spans of one coverage, which the linear painter blends in one
 * pass, starting and ending at every alignment of a vector, each between
 * edge pixels (one interior partly covered). */
std::vector<MMSpan> alignedSpans()
{
    std::vector<MMSpan> spans;
    int32_t x = 1;
    for (int32_t a = 0; a < 8; ++a) {
        spans.push_back({ x, 1, 0x9000 });
        spans.push_back({ x + 1, 64 + a, a == 3 ? 0xC000 : 0x10000 });
        spans.push_back({ x + 65 + a, 1, 0x3000 });
        x += 66 + a + a % 3;
    }
    return spans;
}

/* Short spans of every length from 1 to 17, gathered each on its own (far
 * apart) or with the one before it (a narrow gap), so that the gathered
 * runs end at every place in a vector of eight and beyond one. */
std::vector<MMSpan> shortSpans()
{
    std::vector<MMSpan> spans;
    int32_t x = 1;
    for (int32_t n = 1; n <= 17; ++n) {
        spans.push_back({ x, n, n % 4 == 0 ? 0x10000 : 0xF00 * n });
        x += n + (n % 2 ? 20 : 3);
    }
    return spans;
}

/* Lone pixels, as a shape's edges hand them over, all along the row (so
 * at every parameter of a gradient across it): each far from the next,
 * gathered and blended on its own, under coverages from a sliver to whole,
 * with now and then a long span between two of them. */
std::vector<MMSpan> lonePixels()
{
    std::vector<MMSpan> spans;
    int32_t x = 0;
    for (int32_t k = 0; x < kWidth - 1; ++k) {
        spans.push_back({ x, 1, k % 5 == 4 ? 0x10000 : 0x1234 + 0x3100 * (k % 5) });
        x += 17 + k % 4;
        if (k % 7 == 6 && x + 150 < kWidth - 1) {
            spans.push_back({ x, 130, 0x10000 });
            x += 130 + 17;
        }
    }
    return spans;
}

/* Long spans, whole or partly covered, beginning at every column of a
 * vector of eight and of lengths that leave every number of columns over,
 * with gaps narrow enough that the columns on either side of one share a
 * chunk: runs inside one interval meet a stop's circle or a pad at every
 * place in a vector. */
std::vector<MMSpan> longSpans()
{
    std::vector<MMSpan> spans;
    int32_t x = 8;
    for (int32_t a = 0; a < 8; ++a) {
        const int32_t length = 64 + (a * 3) % 8;
        spans.push_back({ x, length, a % 3 == 1 ? 0x6A00 + a : 0x10000 });
        x += length + 1;
        while (x % 8 != (a + 1) % 8)
            ++x;
    }
    return spans;
}

struct Scene {
    std::vector<uint32_t> colours;
    std::vector<MMFixed> offsets;
    MMRenderStyle paint{};
};

void makeScene(Scene &scene, const Stops &stops, const Geometry &geometry, MMFixed opacity)
{
    scene.colours = stops.colours;
    scene.offsets.clear();
    for (double o : stops.offsets)
        scene.offsets.push_back(fx(o * geometry.scale));
    MMRenderStyle &p = scene.paint;
    p = MMRenderStyle{};
    p.kind = geometry.kind;
    p.opacity = opacity;
    const MMGradientStops s{ (uint32_t)scene.colours.size(), scene.colours.data(), scene.offsets.data(),
                             (uint8_t)(stops.stopAlpha ? 1 : 0) };
    if (geometry.kind == MM_PAINT_LINEAR_GRADIENT) {
        p.linear = MMLinearGradient{ s, fx(geometry.p[0]), fx(geometry.p[1]), fx(geometry.p[2] * geometry.scale),
                                     fx(geometry.p[3] * geometry.scale) };
    } else {
        p.radial = MMRadialGradient{ s, fx(geometry.p[0]), fx(geometry.p[1]), fx(geometry.p[2]),
                                     fx(geometry.p[3]), fx(geometry.p[4]), fx(geometry.p[5]) };
    }
}

std::vector<uint32_t> randomPixels(uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint32_t> pixels((size_t)kWidth * kRows);
    for (uint32_t &p : pixels)
        p = rng();
    return pixels;
}

// Paints the scene with the painter in calls of one, two and three rows,
// and the same with the reference row by row; answers the first pixel that
// differs as "x,y ours ref", or "".
std::string compare(const MMRenderStyle &paint, uint32_t seed, const MMSpan *spans = kSpans,
                    uint32_t count = sizeof kSpans / sizeof kSpans[0])
{
    std::vector<uint32_t> ours = randomPixels(seed), expected = ours;
    MMContext2D gc;
    gc.target.width = kWidth;
    gc.target.height = kRows;
    gc.target.bytesPerLine = kWidth * 4;
    gc.target.pixels = ours.data();
    gc.paint = paint;
    for (int y = 0, rows = 1; y < kRows; y += rows, rows = rows % 3 + 1) {
        if (y + rows > kRows)
            rows = kRows - y;
        gc.row = y;
        gc.rowPixels = ours.data() + (size_t)y * kWidth;
        if (paint.kind == MM_PAINT_LINEAR_GRADIENT)
            gc.drawLinearGradientStrip(spans, count, rows);
        else
            gc.drawRadialGradientStrip(spans, count, rows);
    }
    for (int y = 0; y < kRows; ++y) {
        uint32_t *row = expected.data() + (size_t)y * kWidth;
        if (paint.kind == MM_PAINT_LINEAR_GRADIENT)
            reference::linearRow(paint, y, row, spans, count);
        else
            reference::radialRow(paint, y, row, spans, count);
    }
    for (int i = 0; i < kWidth * kRows; ++i) {
        if (ours[i] != expected[i]) {
            char text[64];
            snprintf(text, sizeof text, "%d,%d %08X %08X", i % kWidth, i / kWidth, ours[i], expected[i]);
            return text;
        }
    }
    return "";
}

// Runs check(wide) with the pixel loops' wide vector forms (where the
// processor has them) and with their SSE2 forms, then gives the switch back
// as it was, whatever check asserted.
template <typename Check>
void inEachVectorForm(Check &&check)
{
    const bool wideBefore = mmWideVectors();
    for (bool wide : { true, false }) {
        if (wide && !mmWideVectorsAvailable())
            continue;
        mmSetWideVectors(wide);
        check(wide);
    }
    mmSetWideVectors(wideBefore);
}

// Calls check(scene, name) for every stop list on every geometry at each of
// the opacities, name saying which.
template <typename Check>
void forEveryScene(std::initializer_list<MMFixed> opacities, Check &&check)
{
    for (const Stops &stops : stopTable()) {
        for (const Geometry &geometry : geometryTable()) {
            for (MMFixed opacity : opacities) {
                Scene scene;
                makeScene(scene, stops, geometry, opacity);
                check(scene, std::string(stops.name) + " on " + geometry.name + " at opacity " +
                                 std::to_string(opacity));
            }
        }
    }
}

} // namespace

// Every stop list on every geometry at full, almost full, half and no
// opacity paints exactly what the per-pixel arithmetic paints, with the
// pixel loops' wide vector forms (where the processor has them) and with
// their SSE2 forms, on the same inputs.
TEST(GradientPainters, SameAsPerPixelArithmetic)
{
    const std::vector<MMSpan> aligned = alignedSpans();
    const std::vector<MMSpan> shortOnes = shortSpans();
    const std::vector<MMSpan> longOnes = longSpans();
    const std::vector<MMSpan> lone = lonePixels();
    inEachVectorForm([&](bool wide) {
        uint32_t seed = 1;
        const char *form = wide ? " (wide)" : "";
        forEveryScene({ MM_FIX_ONE, 0xFF00, 0x8000, 0 }, [&](const Scene &scene, const std::string &name) {
            EXPECT_EQ(compare(scene.paint, seed++), "") << name << form;
            EXPECT_EQ(compare(scene.paint, seed++, kGappedSpans, sizeof kGappedSpans / sizeof kGappedSpans[0]), "")
                << name << " with gaps" << form;
            EXPECT_EQ(compare(scene.paint, seed++, aligned.data(), (uint32_t)aligned.size()), "")
                << name << " aligned" << form;
            EXPECT_EQ(compare(scene.paint, seed++, shortOnes.data(), (uint32_t)shortOnes.size()), "")
                << name << " short spans" << form;
            EXPECT_EQ(compare(scene.paint, seed++, longOnes.data(), (uint32_t)longOnes.size()), "")
                << name << " long spans" << form;
            EXPECT_EQ(compare(scene.paint, seed++, lone.data(), (uint32_t)lone.size()), "")
                << name << " lone pixels" << form;
        });
    });
}

// Nothing a painter works out for one call may be taken for the next:
// stops rewritten in place, a changed opacity or stop-alpha flag, and
// another gradient painted in between must each be seen.
TEST(GradientPainters, ChangedStopsAreSeen)
{
    const std::vector<Stops> stops = stopTable();
    const std::vector<Geometry> geometries = geometryTable();
    Scene scene;
    makeScene(scene, stops[2], geometries[1], MM_FIX_ONE);
    EXPECT_EQ(compare(scene.paint, 7), "");
    scene.colours[0] = 0x4000FF00;
    EXPECT_EQ(compare(scene.paint, 8), "") << "colour rewritten";
    scene.offsets[1] = fx(0.6);
    EXPECT_EQ(compare(scene.paint, 9), "") << "offset rewritten";
    scene.paint.opacity = 0x6000;
    EXPECT_EQ(compare(scene.paint, 10), "") << "opacity";
    scene.paint.linear.stops.useStopAlpha = 0;
    EXPECT_EQ(compare(scene.paint, 11), "") << "flag";
    Scene other;
    makeScene(other, stops[1], geometries[8], MM_FIX_ONE);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(compare(other.paint, 12 + round), "") << "other " << round;
        EXPECT_EQ(compare(scene.paint, 20 + round), "") << "back " << round;
    }
    // More gradients in turn than are kept, twice round, each with a
    // stretched or plain geometry; then the first rewritten once more.
    std::vector<Scene> turns(stops.size() - 1);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < turns.size(); ++i) {
            makeScene(turns[i], stops[i], geometries[(i * 5 + (size_t)round) % geometries.size()], MM_FIX_ONE);
            EXPECT_EQ(compare(turns[i].paint, 30 + (uint32_t)i), "") << stops[i].name << " round " << round;
        }
    }
    turns[0].colours[1] = 0xFF00FF00;
    EXPECT_EQ(compare(turns[0].paint, 40), "") << "rewritten after the turns";
}

namespace {

// Fills a slanted quadrilateral over rows 0..kRows (edges of every
// coverage, rows that share their spans) with paint on gc, into a target of
// random pixels of its own; answers the target.
std::vector<uint32_t> fillShape(MMContext2D &gc, const MMRenderStyle &paint, uint32_t seed)
{
    std::vector<uint32_t> pixels = randomPixels(seed);
    gc.target.pixels = pixels.data();
    std::vector<MMPoint2D> shape = { vesktest::pt(3.3, 0.5), vesktest::pt(300.6, 2.25), vesktest::pt(520.2, 22.7),
                                     vesktest::pt(40.5, 23.5) };
    gc.paint = paint;
    gc.rasterPolygon(shape.data(), (uint32_t)shape.size());
    gc.target.pixels = nullptr;
    return pixels;
}

// The first pixel where a and b differ, as "x,y a b", or "".
std::string firstDifference(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            char text[64];
            snprintf(text, sizeof text, "%d,%d %08X %08X", (int)(i % kWidth), (int)(i / kWidth), a[i], b[i]);
            return text;
        }
    }
    return "";
}

} // namespace

// A painter works out a gradient's set-up once for a shape and keeps it on
// the context: shapes painted one after another on one context, with stops
// rewritten in place between them (the same lists), another gradient in
// between, a changed opacity or flag, must each paint what a context of
// their own paints; and a strip painted with another paint without a new
// shape (no preparation) must not take the last shape's set-up.
TEST(GradientPainters, EachShapeOnOneContextPaintsItsOwnGradient)
{
    const std::vector<Stops> stops = stopTable();
    const std::vector<Geometry> geometries = geometryTable();
    vesktest::Canvas shared(kWidth, kRows);
    auto expectOwn = [&](const MMRenderStyle &paint, uint32_t seed, const char *step) {
        vesktest::Canvas own(kWidth, kRows);
        EXPECT_EQ(firstDifference(fillShape(shared.gc, paint, seed), fillShape(own.gc, paint, seed)), "") << step;
    };
    Scene linear, radial;
    makeScene(linear, stops[4], geometries[2], MM_FIX_ONE);
    makeScene(radial, stops[5], geometries[9], MM_FIX_ONE);
    expectOwn(linear.paint, 50, "linear");
    linear.colours[1] = 0xFF30C060;
    linear.colours[3] = 0xC04080C0;
    linear.offsets[2] = fx(0.45);
    expectOwn(linear.paint, 51, "linear, stops rewritten");
    expectOwn(radial.paint, 52, "radial");
    radial.colours[0] = 0x40FFFF00;
    radial.offsets[1] = fx(0.35);
    expectOwn(radial.paint, 53, "radial, stops rewritten");
    expectOwn(linear.paint, 54, "linear again");
    linear.paint.opacity = 0x9000;
    expectOwn(linear.paint, 55, "linear, opacity");
    linear.paint.linear.stops.useStopAlpha = 0;
    expectOwn(linear.paint, 56, "linear, flag");

    // Strips straight after a shape, with another paint.
    Scene other;
    makeScene(other, stops[1], geometries[8], MM_FIX_ONE);
    std::vector<uint32_t> ours = randomPixels(60), theirs = ours;
    vesktest::Canvas own(kWidth, kRows);
    for (auto pass : { std::make_pair(&shared.gc, &ours), std::make_pair(&own.gc, &theirs) }) {
        MMContext2D &gc = *pass.first;
        if (&gc == &shared.gc)
            fillShape(gc, radial.paint, 61);
        gc.target.pixels = pass.second->data();
        gc.paint = other.paint;
        gc.row = 5;
        gc.rowPixels = pass.second->data() + 5 * kWidth;
        gc.drawRadialGradientStrip(kSpans, sizeof kSpans / sizeof kSpans[0], 2);
        gc.target.pixels = nullptr;
    }
    EXPECT_EQ(firstDifference(ours, theirs), "") << "strips with another paint";
}

namespace {

// Paints each entry of a row list on its own with the strip painter, one
// call a row, as the painters were handed rows before they were gathered.
void paintEachAlone(MMContext2D &gc, const MMSpan *spans, const MMSpanRow *entries, uint32_t entryCount)
{
    for (uint32_t e = 0; e < entryCount; ++e) {
        gc.row = entries[e].y;
        gc.rowPixels = static_cast<uint32_t *>(gc.target.pixels) + (size_t)entries[e].y * gc.target.width;
        if (gc.paint.kind == MM_PAINT_LINEAR_GRADIENT)
            gc.drawLinearGradientStrip(spans + entries[e].first, entries[e].count, 1);
        else
            gc.drawRadialGradientStrip(spans + entries[e].first, entries[e].count, 1);
    }
}

// A row list over the rows 0..kRows, each row with spans of its own from
// the span sets in turn; every fifth row comes as two entries, its spans
// split between them, as a row of many spans arrives in two calls.
void rowList(const std::vector<std::vector<MMSpan>> &sets, uint32_t turn, std::vector<MMSpan> &spans,
             std::vector<MMSpanRow> &entries)
{
    for (int32_t y = 0; y < kRows; ++y) {
        const std::vector<MMSpan> &set = sets[(y + turn) % sets.size()];
        const uint32_t first = (uint32_t)spans.size(), count = (uint32_t)set.size();
        spans.insert(spans.end(), set.begin(), set.end());
        if (y % 5 == 2 && count > 1) {
            entries.push_back({ y, first, count / 2 });
            entries.push_back({ y, first + count / 2, count - count / 2 });
        } else {
            entries.push_back({ y, first, count });
        }
    }
}

// Paints the list in calls of 1, 7, 2 and 32 entries in turn and the same
// entries each alone; answers the first pixel that differs, or "".
std::string compareRowList(const MMRenderStyle &paint, uint32_t seed, const std::vector<std::vector<MMSpan>> &sets)
{
    std::vector<MMSpan> spans;
    std::vector<MMSpanRow> entries;
    rowList(sets, seed, spans, entries);
    std::vector<uint32_t> ours = randomPixels(seed), alone = ours;
    for (auto pass : { &ours, &alone }) {
        MMContext2D gc;
        gc.target.width = kWidth;
        gc.target.height = kRows;
        gc.target.bytesPerLine = kWidth * 4;
        gc.target.pixels = pass->data();
        gc.paint = paint;
        if (pass == &alone) {
            paintEachAlone(gc, spans.data(), entries.data(), (uint32_t)entries.size());
        } else {
            const uint32_t calls[] = { 1, 7, 2, 32 };
            for (uint32_t e = 0, k = 0; e < entries.size(); e += calls[k], k = (k + 1) % 4) {
                const uint32_t n = std::min(calls[k], (uint32_t)entries.size() - e);
                if (paint.kind == MM_PAINT_LINEAR_GRADIENT)
                    gc.drawLinearGradientRows(spans.data(), entries.data() + e, n);
                else
                    gc.drawRadialGradientRows(spans.data(), entries.data() + e, n);
            }
        }
        gc.target.pixels = nullptr;
    }
    return firstDifference(ours, alone);
}

} // namespace

// Rows handed to a painter as a list, each row with spans of its own (some
// rows in two entries), paint exactly what each row painted in a call of
// its own paints: every stop list on every geometry, at full and half
// opacity, with the wide vector forms and without.
TEST(GradientPainters, RowListsPaintAsEachRowAlone)
{
    const std::vector<std::vector<MMSpan>> sets = {
        std::vector<MMSpan>(std::begin(kSpans), std::end(kSpans)),
        std::vector<MMSpan>(std::begin(kGappedSpans), std::end(kGappedSpans)),
        alignedSpans(),
        shortSpans(),
        longSpans(),
        lonePixels(),
        /* A held row: two edge pixels and the run between them. */
        { { 37, 1, 0x5A00 }, { 38, 51, 0x10000 }, { 89, 1, 0x2300 } },
        { { 301, 1, 0x10000 } },
    };
    inEachVectorForm([&](bool wide) {
        uint32_t seed = 100;
        forEveryScene({ MM_FIX_ONE, 0x8000 }, [&](const Scene &scene, const std::string &name) {
            EXPECT_EQ(compareRowList(scene.paint, seed++, sets), "") << name << (wide ? " (wide)" : "");
        });
    });
}

namespace {

const int kFillRows = 120;

// The spans of each row of a coverage grid: runs of one coverage.
void spansOfGrid(const vesktest::CoverageGrid &grid, std::vector<MMSpan> &spans, std::vector<MMSpanRow> &entries)
{
    for (int32_t y = 0; y < grid.height(); ++y) {
        const uint32_t first = (uint32_t)spans.size();
        for (int32_t x = 0; x < grid.width();) {
            const int32_t coverage = grid.at(x, y);
            int32_t end = x + 1;
            while (end < grid.width() && grid.at(end, y) == coverage)
                ++end;
            if (coverage)
                spans.push_back({ x, end - x, coverage });
            x = end;
        }
        if (spans.size() > first)
            entries.push_back({ y, first, (uint32_t)spans.size() - first });
    }
}

// A comb of teeth across the target: rows of many spans each, more of them
// than a gathered list holds over a few rows.
std::vector<MMPoint2D> comb(int teeth)
{
    std::vector<MMPoint2D> points = { vesktest::pt(2.5, 100.5), vesktest::pt(2.5, 60.25) };
    for (int k = 0; k < teeth; ++k) {
        const double x = 4.5 + k * 6.0;
        points.push_back(vesktest::pt(x, 60.25));
        points.push_back(vesktest::pt(x + 1.3, 4.75 + k % 7));
        points.push_back(vesktest::pt(x + 3.6, 60.25));
    }
    points.push_back(vesktest::pt(4.5 + teeth * 6.0, 60.25));
    points.push_back(vesktest::pt(4.5 + teeth * 6.0, 100.5));
    return points;
}

} // namespace

// A gradient fill hands its rows to the painter gathered in lists: over many
// rows (steep sides, one run between them), on rows repeated (a rectangle's
// straight sides), over rows of many spans (a comb), and for fills one
// after another with other paints, the pixels are those of the fill's
// spans, found by the scan converter alone, painted a row at a time.
TEST(GradientPainters, FilledShapesPaintAsTheirRowsOneByOne)
{
    const std::vector<Stops> stops = stopTable();
    const std::vector<Geometry> geometries = geometryTable();
    const std::vector<std::vector<MMPoint2D>> shapes = {
        { vesktest::pt(20.3, 1.5), vesktest::pt(260.6, 9.25), vesktest::pt(520.2, 117.7), vesktest::pt(140.5, 110.5) },
        vesktest::rectangle(10.25, 3.5, 600.75, 115.25),
        comb(100),
        { vesktest::pt(320, 0.5), vesktest::pt(630.5, 60), vesktest::pt(320, 119.5), vesktest::pt(9.5, 60) },
    };
    const std::pair<size_t, size_t> paints[] = { { 1, 2 }, { 5, 9 }, { 8, 5 }, { 2, 15 }, { 4, 0 }, { 9, 12 } };
    inEachVectorForm([&](bool wide) {
        vesktest::Canvas filled(kWidth, kFillRows);
        std::vector<uint32_t> expected = filled.pixels();
        MMContext2D alone;
        alone.target = filled.gc.target;
        alone.target.pixels = expected.data();
        uint32_t turn = 0;
        for (const std::vector<MMPoint2D> &shape : shapes) {
            for (const auto &p : paints) {
                Scene scene;
                makeScene(scene, stops[p.first], geometries[p.second], (turn++ % 3) ? MM_FIX_ONE : 0xA000);
                filled.gc.style.fillPaint = scene.paint;
                filled.fill(shape);
                vesktest::CoverageGrid grid(kWidth, kFillRows);
                ASSERT_EQ(grid.convert(shape, filled.gc.style.antiAliasing), MM_OK);
                std::vector<MMSpan> spans;
                std::vector<MMSpanRow> entries;
                spansOfGrid(grid, spans, entries);
                alone.paint = scene.paint;
                alone.gradientSetUp.ready = 0;
                paintEachAlone(alone, spans.data(), entries.data(), (uint32_t)entries.size());
                std::vector<uint32_t> ours = filled.pixels();
                ASSERT_EQ(firstDifference(ours, expected), "")
                    << "shape " << (turn - 1) / 6 << ", " << stops[p.first].name << " on " << geometries[p.second].name
                    << (wide ? " (wide)" : "");
            }
        }
    });
}
