/* The image-pattern painters: nearest, bilinear and bicubic sampling.
 *
 * In:  the paint's matrix (device to image pixels) and image (32-bit pixels,
 *      or bytes through a 256-entry palette), its opacity and alpha flag,
 *      and the spans of finished rows.
 * Out: each covered pixel blended with the image sampled there.
 *
 * Samples outside the image repeat its edge pixels (clamp). The coverage is
 * scaled by the opacity and, when the alpha flag is set, by the sample's
 * alpha, the sample then blending opaque; bicubic sampling ignores the
 * image's alpha and writes opaque colours. Image coordinates are carried in 64 bits and step by the
 * matrix's a and b per column, so no matrix or placement can wrap them, and
 * every read is clamped into the image, or made only after the whole
 * neighbourhood or span was checked to lie inside it. Colours are blended
 * four pixels at a time where a run allows it, with the same bits as one
 * at a time. rasterPolygon gives these painters only images with pixels, a
 * size and rows long enough for their width. */
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmpaintrows.h"
#include "graphics2d/paint/mmvectors.h"

#include <string.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace TIRN {
namespace Graphics2D {

namespace {

/* From this opacity up a row copied one to one (nearest sampling, an
 * unscaled translation) counts as opaque; every other row takes the
 * opacity as it is. */
const MMFixed kOpaqueImage = 0xFF00;

/* Whether every lane of a comparison's mask is set. */
inline bool allLanes(MMSigned4 mask)
{
#if defined(__x86_64__) || defined(__i386__)
    return _mm_movemask_epi8((__m128i)mask) == 0xFFFF;
#else
    return (mask[0] & mask[1] & mask[2] & mask[3]) == -1;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
/* Eight pixels, their bytes as sixteen 16-bit lanes, and eight signed
 * integers, for AVX2. */
typedef uint32_t Pixels8 __attribute__((vector_size(32), may_alias));
typedef uint16_t Lanes8x2 __attribute__((vector_size(32), may_alias));
typedef int32_t Signed8 __attribute__((vector_size(32)));
#endif

/* src over dst with the weights (0 to 256, one per pixel) out of 256, as
 * mmBlendWeighted gives them one at a time: Pixels and Lanes are one
 * vector's pixels and its bytes as 16-bit lanes, in which a weight times a
 * channel fits. Vectors go by reference: a function not compiled for AVX2
 * may not take or give 32-byte vectors by value. */
template <typename Pixels, typename Lanes>
__attribute__((always_inline)) inline void blendWeightedVector(const Pixels &src, const Pixels &weights, uint32_t *pixel)
{
    const uint32_t lanes = 0x00FF00FF;
    Pixels dst;
    memcpy(&dst, pixel, sizeof dst);
    const Pixels rest = 256 - weights;
    const Lanes wa = (Lanes)(weights | weights << 16), wr = (Lanes)(rest | rest << 16);
    const Lanes low = ((wa * (Lanes)(src & lanes)) >> 8) + ((wr * (Lanes)(dst & lanes)) >> 8);
    const Lanes high = ((wa * (Lanes)((src >> 8) & lanes)) >> 8) + ((wr * (Lanes)((dst >> 8) & lanes)) >> 8);
    dst = (Pixels)low + ((Pixels)high << 8);
    memcpy(pixel, &dst, sizeof dst);
}

class ImageSource
{
public:
    ImageSource(const MMImagePattern &pattern, MMFixed opacity)
        : mPixels(static_cast<const uint8_t *>(pattern.image.pixels)), mPalette(pattern.image.palette),
          mBytesPerLine(pattern.image.bytesPerLine), mWidth(pattern.image.width), mHeight(pattern.image.height),
          mUseAlpha(pattern.image.hasAlpha != 0), mFactor(mmOpacityFactor(opacity))
    {
    }

    /* The same image at full opacity. */
    ImageSource atFullOpacity() const
    {
        ImageSource full(*this);
        full.mFactor = 256;
        return full;
    }

    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }
    bool opaque() const { return !mUseAlpha && mFactor == 256; }

    /* Row y of a 32-bit image (inside it); null for a palette image. */
    const uint32_t *directRow(int32_t y) const
    {
        return mPalette ? nullptr : reinterpret_cast<const uint32_t *>(mPixels + (size_t)y * mBytesPerLine);
    }

    /* The pixel at (x, y), which must lie inside the image. */
    uint32_t pixel(int32_t x, int32_t y) const
    {
        const uint8_t *line = mPixels + (size_t)y * mBytesPerLine;
        if (mPalette)
            return mPalette[line[x]];
        return reinterpret_cast<const uint32_t *>(line)[x];
    }

    /* The pixels at (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1), all
     * inside the image. */
    void square(int32_t x, int32_t y, uint32_t *p00, uint32_t *p10, uint32_t *p01, uint32_t *p11) const
    {
        const uint8_t *line = mPixels + (size_t)y * mBytesPerLine;
        if (mPalette) {
            *p00 = mPalette[line[x]];
            *p10 = mPalette[line[x + 1]];
            *p01 = mPalette[line[mBytesPerLine + x]];
            *p11 = mPalette[line[mBytesPerLine + x + 1]];
            return;
        }
        const uint32_t *top = reinterpret_cast<const uint32_t *>(line) + x;
        const uint32_t *bottom = reinterpret_cast<const uint32_t *>(line + mBytesPerLine) + x;
        *p00 = top[0];
        *p10 = top[1];
        *p01 = bottom[0];
        *p11 = bottom[1];
    }

    /* The pixel nearest to (x, y) inside the image. */
    uint32_t clamped(int64_t x, int64_t y) const { return pixel(clampX(x), clampY(y)); }
    int32_t clampX(int64_t x) const { return x < 0 ? 0 : (x >= mWidth ? mWidth - 1 : (int32_t)x); }
    int32_t clampY(int64_t y) const { return y < 0 ? 0 : (y >= mHeight ? mHeight - 1 : (int32_t)y); }

    /* sample over dst with the coverage, the opacity and (with the alpha
     * flag) the sample's alpha. Mend: with the alpha in the coverage the
     * sample blends opaque; blending its alpha byte as well applied the
     * alpha twice to the target's alpha byte, so a translucent picture
     * came out too faint wherever that byte is composited later (an
     * off-screen group, a transparent target). */
    uint32_t over(uint32_t sample, uint32_t dst, int32_t coverage) const
    {
        int32_t c = (coverage * mFactor) >> 8;
        if (mUseAlpha) {
            c = (c * mmAlphaWeight(sample)) >> 8;
            sample |= 0xFF000000u;
        }
        return mmBlendWeighted(sample, dst, mmBlendWeightOf(c));
    }

    /* Four samples over four pixels with one coverage. Pixels all at weight
     * 0 stay and pixels all at 256 take the sample: what the blend gives
     * them, without it. */
    void overFour(MMPixels4 samples, uint32_t *pixels, int32_t coverage) const
    {
        const uint32_t c = (uint32_t)((coverage * mFactor) >> 8);
        MMPixels4 weight;
        if (c == MM_COVERAGE_FULL && mUseAlpha)
            weight = mmAlphaWeight4(samples); /* what the general form gives, without products */
        else
            weight = mmBlendWeightOf4(mUseAlpha ? (c * mmAlphaWeight4(samples)) >> 8 : MMPixels4{ c, c, c, c });
        if (allLanes((MMSigned4)(weight == 0u)))
            return;
        if (mUseAlpha)
            samples |= 0xFF000000u; /* the alpha is in the weight (see over) */
        if (allLanes((MMSigned4)(weight == 256u)))
            memcpy(pixels, &samples, sizeof samples);
        else
            blendWeightedVector<MMPixels4, MMLanes8>(samples, weight, pixels);
    }

#if defined(__x86_64__) || defined(__i386__)
    /* overFour eight at a time, for processors with AVX2: the same lanes
     * twice as wide, so the same bits. Answers how many it blended (a
     * multiple of eight). */
    __attribute__((target("avx2"))) int32_t overRunWide(const uint32_t *samples, uint32_t *pixels, int32_t n,
                                                        int32_t coverage) const
    {
        const uint32_t c = (uint32_t)((coverage * mFactor) >> 8);
        const bool alphaOnly = c == MM_COVERAGE_FULL && mUseAlpha;
        const Pixels8 cs = Pixels8{} + c;
        int32_t k = 0;
        for (; k + 8 <= n; k += 8) {
            Pixels8 s;
            memcpy(&s, samples + k, sizeof s);
            Pixels8 weight;
            if (alphaOnly || mUseAlpha) {
                const Pixels8 alpha = s >> 24;
                const Pixels8 alphaWeight = alpha - (Pixels8)((Signed8)alpha > 0x7F);
                weight = alphaOnly ? alphaWeight : (c * alphaWeight) >> 8;
            } else {
                weight = cs;
            }
            if (!alphaOnly) {
                const Pixels8 opaque = (Pixels8)((Signed8)weight > MM_BLEND_OPAQUE - 1);
                weight = (opaque & 256u) | (~opaque & ((weight + 0x7F) >> 8));
            }
            if (_mm256_testz_si256((__m256i)weight, (__m256i)weight))
                continue;
            if (mUseAlpha)
                s |= 0xFF000000u;
            if (_mm256_movemask_epi8((__m256i)(weight == 256u)) == -1)
                memcpy(pixels + k, &s, sizeof s);
            else
                blendWeightedVector<Pixels8, Lanes8x2>(s, weight, pixels + k);
        }
        return k;
    }
#endif

    /* n samples over n pixels with one coverage, eight or four at a time. */
    void overRun(const uint32_t *samples, uint32_t *pixels, int32_t n, int32_t coverage) const
    {
        int32_t k = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (n >= 8 && mmWideVectors())
            k = overRunWide(samples, pixels, n, coverage);
#endif
        for (; k + 4 <= n; k += 4) {
            MMPixels4 s;
            memcpy(&s, samples + k, sizeof s);
            overFour(s, pixels + k, coverage);
        }
        for (; k < n; ++k)
            pixels[k] = over(samples[k], pixels[k], coverage);
    }

    /* sample over dst with the coverage and the opacity only. */
    uint32_t opaqueOver(uint32_t sample, uint32_t dst, int32_t coverage) const
    {
        return mmBlend(sample, dst, (coverage * mFactor) >> 8);
    }

private:
    const uint8_t *mPixels;
    const uint32_t *mPalette;
    const size_t mBytesPerLine;
    const int32_t mWidth;
    const int32_t mHeight;
    const bool mUseAlpha;
    int32_t mFactor;
};

/* Image coordinates (16.16 in 64 bits) of a device point given in 16.16. */
struct ImagePoint {
    int64_t u;
    int64_t v;
};

inline int64_t clamp48(__int128 v)
{
    const int64_t limit = (int64_t)1 << 48;
    return v > limit ? limit : (v < -limit ? -limit : (int64_t)v);
}

inline ImagePoint imagePoint(const MMMatrix2D &m, int64_t x, int64_t y)
{
    return ImagePoint{ clamp48((((__int128)m.a * x + (__int128)m.c * y) >> 16) + m.e),
                       clamp48((((__int128)m.b * x + (__int128)m.d * y) >> 16) + m.f) };
}

inline int64_t wholePart(int64_t v)
{
    return v >> 16;
}

inline int32_t fractionOf(int64_t v)
{
    return (int32_t)(v & 0xFFFF);
}

/* The B-spline weights of the offsets -1, 0, 1 and 2 for a fraction f. */
void cubicWeights(MMFixed f, MMFixed w[4])
{
    const MMFixed sixth = 0x2AAA, twoThirds = 0xAAAA;
    const MMFixed g = MM_FIX_ONE - f;
    const MMFixed f2 = fixMul(f, f), f3 = fixMul(f2, f);
    const MMFixed g2 = fixMul(g, g), g3 = fixMul(g2, g);
    w[0] = fixMul(g3, sixth);
    w[1] = (f3 >> 1) - f2 + twoThirds;
    w[2] = (g3 >> 1) - g2 + twoThirds;
    w[3] = fixMul(f3, sixth);
}

inline uint32_t channelOf(int64_t sum)
{
    const int64_t v = (sum + 0x8000) >> 16;
    return v < 0 ? 0 : (v > 255 ? 255 : (uint32_t)v);
}

/* Replaces every covered pixel by shade(image point of its corner, pixel,
 * coverage); the point steps by the matrix's a and b along a row. */
template <typename Shade>
void forEachCorner(const MMContext2D &gc, const MMMatrix2D &m, const MMSpan *spans, uint32_t count, int32_t rows,
                   Shade &&shade)
{
    mmForEachSpan(gc, spans, count, rows, [&](int32_t y, uint32_t *pixels, const MMSpan &span) {
        ImagePoint p = imagePoint(m, (int64_t)span.x * MM_FIX_ONE, (int64_t)y * MM_FIX_ONE);
        uint32_t *pixel = pixels + span.x;
        for (int32_t k = 0; k < span.length; ++k, p.u += m.a, p.v += m.b)
            pixel[k] = shade(p, pixel[k], span.coverage);
    });
}

} // namespace

/* The sample of a column is the pixel under its centre. A row stepping one
 * image pixel per column (an unscaled translation) whose whole span lies
 * inside the image is read by a running index; there an opacity from
 * kOpaqueImage up counts as whole. Mend: that copy uses the samples' alpha
 * only with the alpha flag, as every other row does; taking the alpha of
 * an image without it would make pixels that hold no alpha translucent. */
void MMContext2D::drawPatternStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const MMImagePattern &pattern = paint.pattern;
    const MMMatrix2D &m = pattern.matrix;
    const ImageSource general(pattern, paint.opacity);
    const ImageSource copied = paint.opacity >= kOpaqueImage ? general.atFullOpacity() : general;
    const bool unitStep = (m.a == MM_FIX_ONE || m.a == 0xFFFF) && m.b == 0;
    mmForEachSpan(*this, spans, count, rows, [&](int32_t y, uint32_t *pixels, const MMSpan &span) {
        ImagePoint p = imagePoint(m, (int64_t)span.x * MM_FIX_ONE + MM_FIX_HALF, (int64_t)y * MM_FIX_ONE + MM_FIX_HALF);
        uint32_t *pixel = pixels + span.x;
        const int64_t firstX = wholePart(p.u), imageY = wholePart(p.v);
        if (unitStep && imageY >= 0 && imageY < general.height() && firstX >= 0 &&
            firstX + span.length <= general.width()) {
            const ImageSource &image = copied;
            const int32_t iy = (int32_t)imageY, ix = (int32_t)firstX;
            const uint32_t *direct = image.directRow(iy);
            if (direct && image.opaque() && span.coverage >= MM_BLEND_OPAQUE) {
                memcpy(pixel, direct + ix, (size_t)span.length * 4);
            } else if (direct) {
                image.overRun(direct + ix, pixel, span.length, span.coverage);
            } else {
                for (int32_t k = 0; k < span.length; ++k)
                    pixel[k] = image.over(image.pixel(ix + k, iy), pixel[k], span.coverage);
            }
            return;
        }
        for (int32_t k = 0; k < span.length; ++k, p.u += m.a, p.v += m.b)
            pixel[k] = general.over(general.clamped(wholePart(p.u), wholePart(p.v)), pixel[k], span.coverage);
    });
    advanceRows(rows);
}

/* The sample of a column mixes the four pixels around the image point of
 * its corner with the blend rule: each row's pair by the x fraction, then
 * the two results by the y fraction. Four columns are gathered and mixed
 * together; where the matrix keeps rows (no rotation or skew) a row's two
 * source rows and y fraction are fixed for the whole span. */
void MMContext2D::drawBiLinPatternStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const ImageSource image(paint.pattern, paint.opacity);
    const MMMatrix2D &m = paint.pattern.matrix;
    const bool opaque = image.opaque();
    const bool keepsRows = m.b == 0 && m.c == 0;
    mmForEachSpan(*this, spans, count, rows, [&](int32_t y, uint32_t *pixels, const MMSpan &span) {
        ImagePoint p = imagePoint(m, (int64_t)span.x * MM_FIX_ONE, (int64_t)y * MM_FIX_ONE);
        uint32_t *pixel = pixels + span.x;
        const int32_t rowY0 = image.clampY(wholePart(p.v)), rowY1 = image.clampY(wholePart(p.v) + 1);
        const uint32_t rowWy = mmBlendWeightOf(fractionOf(p.v));
        const uint32_t *top = keepsRows ? image.directRow(rowY0) : nullptr;
        const uint32_t *bottom = keepsRows ? image.directRow(rowY1) : nullptr;
        for (int32_t k = 0; k < span.length; k += 4) {
            const int32_t n = span.length - k < 4 ? span.length - k : 4;
            MMPixels4 p00 = {}, p10 = {}, p01 = {}, p11 = {}, wx = {}, wy = {};
            for (int32_t i = 0; i < n; ++i, p.u += m.a, p.v += m.b) {
                const int64_t ix = wholePart(p.u);
                wx[i] = mmBlendWeightOf(fractionOf(p.u));
                if (top) {
                    const int32_t x0 = image.clampX(ix), x1 = image.clampX(ix + 1);
                    p00[i] = top[x0];
                    p10[i] = top[x1];
                    p01[i] = bottom[x0];
                    p11[i] = bottom[x1];
                    wy[i] = rowWy;
                    continue;
                }
                const int64_t iy = wholePart(p.v);
                wy[i] = mmBlendWeightOf(fractionOf(p.v));
                uint32_t q00, q10, q01, q11;
                if (ix >= 0 && iy >= 0 && ix + 1 < image.width() && iy + 1 < image.height()) {
                    image.square((int32_t)ix, (int32_t)iy, &q00, &q10, &q01, &q11);
                } else {
                    const int32_t x0 = image.clampX(ix), x1 = image.clampX(ix + 1);
                    const int32_t y0 = image.clampY(iy), y1 = image.clampY(iy + 1);
                    q00 = image.pixel(x0, y0);
                    q10 = image.pixel(x1, y0);
                    q01 = image.pixel(x0, y1);
                    q11 = image.pixel(x1, y1);
                }
                p00[i] = q00;
                p10[i] = q10;
                p01[i] = q01;
                p11[i] = q11;
            }
            const MMPixels4 samples = mmBlendWeighted4(mmBlendWeighted4(p11, p01, wx), mmBlendWeighted4(p10, p00, wx), wy);
            if (n == 4) {
                if (opaque && span.coverage >= MM_BLEND_OPAQUE)
                    memcpy(pixel + k, &samples, sizeof samples);
                else
                    image.overFour(samples, pixel + k, span.coverage);
                continue;
            }
            for (int32_t i = 0; i < n; ++i)
                pixel[k + i] = opaque && span.coverage >= MM_BLEND_OPAQUE ? samples[i]
                                                                          : image.over(samples[i], pixel[k + i], span.coverage);
        }
    });
    advanceRows(rows);
}

/* The sample of a column weighs the 4 x 4 pixels from -1 to +2 around the
 * image point of its corner with the uniform cubic B-spline; it is written
 * opaque whatever the image's alpha. */
void MMContext2D::drawBiCubPatternStrip(const MMSpan *spans, uint32_t count, int32_t rows)
{
    const ImageSource image(paint.pattern, paint.opacity);
    forEachCorner(*this, paint.pattern.matrix, spans, count, rows, [&](const ImagePoint &p, uint32_t dst, int32_t c) {
        const int64_t ix = wholePart(p.u), iy = wholePart(p.v);
        MMFixed wx[4], wy[4];
        cubicWeights(fractionOf(p.u), wx);
        cubicWeights(fractionOf(p.v), wy);
        int64_t red = 0, green = 0, blue = 0;
        for (int j = 0; j < 4; ++j) {
            const int32_t sy = image.clampY(iy + j - 1);
            int64_t r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const uint32_t s = image.pixel(image.clampX(ix + i - 1), sy);
                r += (int64_t)wx[i] * ((s >> 16) & 0xFF);
                g += (int64_t)wx[i] * ((s >> 8) & 0xFF);
                b += (int64_t)wx[i] * (s & 0xFF);
            }
            red += (wy[j] * r) >> 16;
            green += (wy[j] * g) >> 16;
            blue += (wy[j] * b) >> 16;
        }
        const uint32_t colour = 0xFF000000u | channelOf(red) << 16 | channelOf(green) << 8 | channelOf(blue);
        return image.opaqueOver(colour, dst, c);
    });
    advanceRows(rows);
}

} // namespace Graphics2D
} // namespace TIRN
