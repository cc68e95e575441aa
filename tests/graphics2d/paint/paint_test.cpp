// The strip painters, driven with spans of chosen coverage: the blend rule's
// worked values, gradients, image patterns in every sampling, XOR, picking
// and the glyph map, and the faults the painters guard against (stops that
// are missing or out of order, singular matrices, reads outside an image).
#include "graphics2d/cache/mmglyphbitmap.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmvectors.h"
#include "raster_support.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

MMRenderStyle solid(uint32_t colour, MMFixed opacity = MM_FIX_ONE)
{
    MMRenderStyle p{};
    p.kind = MM_PAINT_SOLID;
    p.colour = colour;
    p.opacity = opacity;
    return p;
}

MMRenderStyle linear(const std::vector<uint32_t> &colours, const std::vector<MMFixed> &offsets, double x0,
                     double dtdx, bool stopAlpha = false)
{
    MMRenderStyle p{};
    p.kind = MM_PAINT_LINEAR_GRADIENT;
    p.linear.stops = MMGradientStops{ (uint32_t)colours.size(), colours.data(), offsets.data(), stopAlpha };
    p.linear.x0 = fx(x0);
    p.linear.dtdx = fx(dtdx);
    p.opacity = MM_FIX_ONE;
    return p;
}

MMRenderStyle radial(const std::vector<uint32_t> &colours, const std::vector<MMFixed> &offsets, double cx, double cy,
                     double radius)
{
    MMRenderStyle p{};
    p.kind = MM_PAINT_RADIAL_GRADIENT;
    p.radial.stops = MMGradientStops{ (uint32_t)colours.size(), colours.data(), offsets.data(), 0 };
    p.radial.m0 = p.radial.m3 = fx(1 / radius);
    p.radial.cx = fx(cx);
    p.radial.cy = fx(cy);
    p.opacity = MM_FIX_ONE;
    return p;
}

MMRenderStyle pattern(std::vector<uint32_t> &pixels, int width, int height, bool alpha, MMMatrix2D matrix)
{
    MMRenderStyle p{};
    p.kind = MM_PAINT_IMAGE_PATTERN;
    p.pattern.matrix = matrix;
    p.pattern.image.width = (uint16_t)width;
    p.pattern.image.height = (uint16_t)height;
    p.pattern.image.bytesPerLine = (uint32_t)width * 4;
    p.pattern.image.pixels = pixels.data();
    p.pattern.image.hasAlpha = alpha ? 1 : 0;
    p.opacity = MM_FIX_ONE;
    return p;
}

// Paints one span of coverage on row y of the canvas with the paint.
void paintSpan(Canvas &canvas, const MMRenderStyle &paint, int x, int y, int length, int32_t coverage,
               uint8_t sampling = MM_SAMPLING_BILINEAR)
{
    MMContext2D &gc = canvas.gc;
    gc.paint = paint;
    gc.style.imageSampling = sampling;
    gc.row = y;
    gc.rowPixels = const_cast<uint32_t *>(canvas.pixels().data()) + (size_t)y * canvas.width();
    const MMSpan span{ x, length, coverage };
    switch (paint.kind) {
    case MM_PAINT_SOLID:
        gc.drawSolidStrip(&span, 1, 1);
        break;
    case MM_PAINT_SOLID_XOR:
        gc.drawSolidXORStrip(&span, 1, 1);
        break;
    case MM_PAINT_LINEAR_GRADIENT:
        gc.drawLinearGradientStrip(&span, 1, 1);
        break;
    case MM_PAINT_RADIAL_GRADIENT:
        gc.drawRadialGradientStrip(&span, 1, 1);
        break;
    case MM_PAINT_IMAGE_PATTERN:
        if (sampling == MM_SAMPLING_NEAREST)
            gc.drawPatternStrip(&span, 1, 1);
        else if (sampling == MM_SAMPLING_BICUBIC)
            gc.drawBiCubPatternStrip(&span, 1, 1);
        else
            gc.drawBiLinPatternStrip(&span, 1, 1);
        break;
    default:
        break;
    }
}

// Puts the wide switch back as it was, however the test ends.
struct WideSwitchKept {
    bool before = mmSetWideVectors(false);
    ~WideSwitchKept() { mmSetWideVectors(before); }
};

MMMatrix2D translation(double x, double y)
{
    return MMMatrix2D{ MM_FIX_ONE, 0, 0, MM_FIX_ONE, fx(x), fx(y) };
}

} // namespace

// The worked values of the painters, one pixel each over a known target.
TEST(Painters, WorkedValues)
{
    std::vector<uint32_t> oneStopColour = { 0xFF336699 };
    std::vector<MMFixed> oneStopOffset = { fx(0.4) };
    std::vector<uint32_t> twoColours = { 0xFFFF0000, 0xFF0000FF };
    std::vector<MMFixed> fromZero = { 0, MM_FIX_ONE };
    std::vector<uint32_t> translucent = { 0x00FFFFFF, 0x00000000, 0x80FFFFFF, 0xFF000000 };
    std::vector<uint32_t> clearGrey = { 0x00336699, 0x00336699, 0x00336699, 0x00336699 };

    struct Case {
        const char *what;
        MMRenderStyle paint;
        int x, y;
        int32_t coverage;
        uint32_t dst;
        uint32_t expected;
        uint8_t sampling;
    };
    const Case cases[] = {
        { "white over black at half coverage", solid(0xFFFFFFFF), 3, 3, 0x8000, 0xFF000000, 0xFE7F7F7F, 0 },
        { "coverage 0xFF56 writes the colour", solid(0x80123456), 3, 3, 0xFF56, 0xFF000000, 0x80123456, 0 },
        { "coverage 0x7F leaves the pixel", solid(0xFFFFFFFF), 3, 3, 0x7F, 0xFF000000, 0xFF000000, 0 },
        { "one-stop linear gradient", linear(oneStopColour, oneStopOffset, 0, 0.1), 9, 3, 0x10000, 0xFF000000,
          0xFF336699, 0 },
        { "one-stop radial gradient", radial(oneStopColour, oneStopOffset, 8, 8, 4), 2, 9, 0x10000, 0xFF000000,
          0xFF336699, 0 },
        { "radial centre takes the first stop", radial(twoColours, fromZero, 8, 8, 6), 8, 8, 0x10000, 0xFF000000,
          0xFFFF0000, 0 },
        { "radial beyond the circle takes the last stop", radial(twoColours, fromZero, 8, 8, 6), 15, 15, 0x10000,
          0xFF000000, 0xFF0000FF, 0 },
        { "linear halfway mixes the stops, rounded", linear(twoColours, fromZero, 0, 1.0 / 8), 4, 0, 0x10000,
          0xFF000000, 0xFF800080, 0 },
        { "the same at half coverage", linear(twoColours, fromZero, 0, 1.0 / 8), 4, 0, 0x8000, 0xFF000000,
          mmBlend(0xFF800080, 0xFF000000, 0x8000), 0 },
        { "bicubic ignores the image's alpha", pattern(clearGrey, 2, 2, true, MMMatrix2D::identity()), 0, 0,
          0x10000, 0xFF00FF00, 0xFF336699, MM_SAMPLING_BICUBIC },
        { "nearest honours the image's alpha", pattern(translucent, 2, 2, true, MMMatrix2D::identity()), 0, 0,
          0x10000, 0xFF00FF00, 0xFF00FF00, MM_SAMPLING_NEAREST },
        { "nearest without the alpha flag copies", pattern(translucent, 2, 2, false, MMMatrix2D::identity()), 1, 1,
          0x10000, 0xFF00FF00, 0xFF000000, MM_SAMPLING_NEAREST },
    };
    for (const Case &c : cases) {
        Canvas canvas(16, 16, c.dst);
        paintSpan(canvas, c.paint, c.x, c.y, 1, c.coverage, c.sampling);
        EXPECT_EQ(canvas.at(c.x, c.y), c.expected) << c.what << std::hex << " got " << canvas.at(c.x, c.y);
    }
}

// A solid span of partial coverage blends each of its pixels as the blend
// rule does, in both vector forms (and one by one when short), for every
// start within a vector and every length up to a few vectors, over random
// pixels, touching none outside the span.
TEST(Painters, SolidBlendRunsInEveryForm)
{
    std::vector<bool> forms = { false };
    if (mmWideVectorsAvailable())
        forms.push_back(true);
    const WideSwitchKept kept;
    std::mt19937 rng(11);
    const uint32_t colour = 0x9C3A7FE1;
    for (bool wide : forms) {
        mmSetWideVectors(wide);
        for (int32_t coverage : { 0x80, 0x3456, 0x8000, 0xFF55 }) {
            for (MMFixed opacity : { MM_FIX_ONE, (MMFixed)0x9000 }) {
                const int32_t blended = opacity < 0xFE81 ? (coverage * (opacity >> 8)) >> 8 : coverage;
                for (int start = 0; start < 8; ++start) {
                    for (int length = 1; length <= 40; ++length) {
                        Canvas canvas(64, 1);
                        std::vector<uint32_t> &pixels = const_cast<std::vector<uint32_t> &>(canvas.pixels());
                        for (uint32_t &p : pixels)
                            p = rng();
                        std::vector<uint32_t> expected = pixels;
                        for (int k = start; k < start + length; ++k)
                            expected[k] = mmBlend(colour, expected[k], blended);
                        paintSpan(canvas, solid(colour, opacity), start, 0, length, coverage);
                        ASSERT_EQ(pixels, expected) << "wide " << wide << ", coverage " << coverage << ", opacity "
                                                    << opacity << ", start " << start << ", length " << length;
                    }
                }
            }
        }
    }
}

// XOR with full coverage twice restores the target, partial coverage too
// when painted over the same pixels twice with the blend of the first pass.
TEST(Painters, XorTwiceRestoresTheTarget)
{
    Canvas canvas(32, 32, 0xFF204060);
    canvas.gc.style.fillPaint.kind = MM_PAINT_SOLID_XOR;
    canvas.gc.style.fillPaint.colour = 0x00FFFFFF;
    const std::vector<uint32_t> before = canvas.pixels();
    canvas.fill(rectangle(3.5, 3.5, 20.5, 12.5));
    EXPECT_EQ(canvas.at(10, 8), 0xFF204060u ^ 0x00FFFFFFu);
    canvas.fill(rectangle(3.5, 3.5, 20.5, 12.5));
    EXPECT_EQ(canvas.pixels(), before);
}

// A linear gradient across a row: pads before and after, a monotone ramp
// between; opacity and stop alpha scale the coverage.
TEST(Painters, LinearGradientRamp)
{
    std::vector<uint32_t> colours = { 0xFF000000, 0xFFFFFFFF };
    std::vector<MMFixed> offsets = { fx(0.25), fx(0.75) };
    Canvas canvas(64, 4, 0xFF808080);
    paintSpan(canvas, linear(colours, offsets, 0, 1.0 / 64), 0, 0, 64, 0x10000);
    for (int x = 0; x < 64; ++x) {
        const uint32_t p = canvas.at(x, 0);
        if (x <= 16)
            EXPECT_EQ(p, 0xFF000000u) << x;
        else if (x >= 48)
            EXPECT_EQ(p, 0xFFFFFFFFu) << x;
        else
            EXPECT_NEAR((int)(p & 0xFF), (x - 16) * 255 / 32, 2) << x;
        if (x > 0) {
            EXPECT_GE(p & 0xFF, canvas.at(x - 1, 0) & 0xFF) << x;
        }
    }
    // Half opacity over grey; transparent stops with the stop-alpha flag
    // leave the target.
    MMRenderStyle half = linear(colours, offsets, 0, 1.0 / 64);
    half.opacity = 0x8000;
    paintSpan(canvas, half, 0, 1, 64, 0x10000);
    EXPECT_EQ(canvas.at(0, 1), mmBlend(0xFF000000, 0xFF808080, 0x8000));
    std::vector<uint32_t> clear = { 0x00FF0000, 0x000000FF };
    paintSpan(canvas, linear(clear, offsets, 0, 1.0 / 64, true), 0, 2, 64, 0x10000);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(canvas.at(x, 2), 0xFF808080u) << x;
}

// Gradients that cannot be painted as given: no stops paints nothing,
// descending offsets are made monotone, equal offsets make a hard step, a
// singular radial matrix paints the last stop.
TEST(Painters, GradientFaults)
{
    std::vector<uint32_t> colours = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF };
    {
        Canvas canvas(16, 16);
        canvas.gc.style.fillPaint = linear({}, {}, 0, 0.1);
        canvas.gc.style.fillPaint.linear.stops.count = 0;
        canvas.fill(rectangle(0, 0, 15, 15));
        EXPECT_EQ(canvas.changedPixels(), 0);
    }
    {
        // 0, 0.8, 0.5 becomes 0, 0.8, 0.8: from t = 0.8 on the last colour.
        std::vector<MMFixed> descending = { 0, fx(0.8), fx(0.5) };
        Canvas canvas(16, 4);
        canvas.gc.style.fillPaint = linear(colours, descending, 0, 1.0 / 10);
        canvas.fill(rectangle(-0.5, -0.5, 15.5, 3.5));
        EXPECT_EQ(canvas.at(0, 1), 0xFFFF0000u);
        EXPECT_EQ(canvas.at(9, 1), 0xFF0000FFu);
        EXPECT_EQ(canvas.at(8, 1), 0xFF0000FFu);
        EXPECT_NE(canvas.at(4, 1) & 0x0000FF00u, 0u);
    }
    {
        std::vector<MMFixed> step = { 0, fx(0.5), fx(0.5) };
        Canvas canvas(16, 4);
        paintSpan(canvas, linear(colours, step, 0, 1.0 / 10), 0, 0, 16, 0x10000);
        EXPECT_EQ(canvas.at(5, 0), 0xFF0000FFu);
        EXPECT_EQ(canvas.at(4, 0) & 0xFF, 0u);
        EXPECT_GT(canvas.at(4, 0) & 0xFF00, 0xC000u);
    }
    {
        std::vector<MMFixed> offsets = { 0, fx(0.5), MM_FIX_ONE };
        MMRenderStyle singular = radial(colours, offsets, 8, 8, 4);
        singular.radial.m0 = singular.radial.m1 = fx(0.5);
        singular.radial.m2 = singular.radial.m3 = fx(0.5);
        Canvas canvas(16, 16);
        canvas.gc.style.fillPaint = singular;
        canvas.fill(rectangle(-0.5, -0.5, 15.5, 15.5));
        EXPECT_EQ(canvas.at(8, 8), 0xFF0000FFu);
        EXPECT_EQ(canvas.at(0, 15), 0xFF0000FFu);
        // A linear gradient along neither axis has t = 0 everywhere: the
        // colour there, here the first stop's.
        Canvas flat(16, 16);
        flat.gc.style.fillPaint = linear(colours, offsets, 4, 0);
        flat.fill(rectangle(-0.5, -0.5, 15.5, 15.5));
        EXPECT_EQ(flat.at(0, 0), 0xFFFF0000u);
        EXPECT_EQ(flat.at(15, 15), 0xFFFF0000u);
        std::vector<MMFixed> later = { fx(-0.5), fx(-0.25), MM_FIX_ONE };
        Canvas between(16, 16);
        between.gc.style.fillPaint = linear(colours, later, 4, 0);
        between.fill(rectangle(-0.5, -0.5, 15.5, 15.5));
        EXPECT_EQ(between.at(7, 3), between.at(0, 15));
        EXPECT_EQ(between.at(7, 3), 0xFF00CC33u) << std::hex << between.at(7, 3);
    }
}

// A radial gradient is symmetric about its centre and grows with the
// distance; the pad runs outside the circle agree with the pixels inside.
TEST(Painters, RadialGradientRings)
{
    std::vector<uint32_t> colours = { 0xFF000000, 0xFFFFFFFF };
    std::vector<MMFixed> offsets = { 0, MM_FIX_ONE };
    Canvas canvas(41, 41, 0xFF808080);
    canvas.gc.style.fillPaint = radial(colours, offsets, 20, 20, 15);
    canvas.fill(rectangle(-0.5, -0.5, 40.5, 40.5));
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            const double d = std::hypot(x - 20.0, y - 20.0);
            const int expected = d >= 15 ? 255 : (int)(d / 15 * 255);
            ASSERT_NEAR((int)(canvas.at(x, y) & 0xFF), expected, 2) << x << "," << y;
            ASSERT_EQ(canvas.at(x, y), canvas.at(40 - x, 40 - y)) << x << "," << y;
        }
    }
}

// Image patterns: an unscaled image copies one to one; a placement that
// reaches outside the image on either side clamps to its edge pixels
// (nearest and bilinear alike) instead of reading beyond it; palette images
// go through their palette.
TEST(Painters, ImagePatternsStayInsideTheImage)
{
    std::vector<uint32_t> image(4 * 3);
    for (int i = 0; i < 12; ++i)
        image[i] = 0xFF000000u | (uint32_t)(i * 0x101010);
    for (uint8_t sampling : { MM_SAMPLING_NEAREST, MM_SAMPLING_BILINEAR, MM_SAMPLING_BICUBIC }) {
        SCOPED_TRACE(sampling);
        Canvas canvas(16, 8, 0xFF0000FF);
        // The image's pixel (0, 0) at device pixel (5, 2).
        MMMatrix2D toImage = translation(-5, -2);
        paintSpan(canvas, pattern(image, 4, 3, false, toImage), 5, 3, 4, 0x10000, sampling);
        if (sampling != MM_SAMPLING_BICUBIC) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(canvas.at(5 + x, 3), image[4 + x]) << x;
        }
        // The span runs far past the image on both sides and below it.
        paintSpan(canvas, pattern(image, 4, 3, false, toImage), 0, 7, 16, 0x10000, sampling);
        paintSpan(canvas, pattern(image, 4, 3, false, translation(3, -2)), 0, 0, 16, 0x10000, sampling);
        if (sampling == MM_SAMPLING_NEAREST) {
            EXPECT_EQ(canvas.at(0, 7), image[8]);
            EXPECT_EQ(canvas.at(15, 7), image[11]);
            EXPECT_EQ(canvas.at(15, 0), image[3]);
        }
    }
    std::vector<uint8_t> indices = { 0, 1, 2, 1 };
    std::vector<uint32_t> palette(256, 0xFF000000);
    palette[1] = 0xFFFF0000;
    palette[2] = 0xFF00FF00;
    MMRenderStyle p{};
    p.kind = MM_PAINT_IMAGE_PATTERN;
    p.opacity = MM_FIX_ONE;
    p.pattern.matrix = MMMatrix2D::identity();
    p.pattern.image = MMPixmap{ 2, 2, 2, 0, indices.data(), palette.data(), 0 };
    Canvas canvas(4, 4, 0xFF0000FF);
    paintSpan(canvas, p, 0, 1, 2, 0x10000, MM_SAMPLING_NEAREST);
    EXPECT_EQ(canvas.at(0, 1), 0xFF00FF00u);
    EXPECT_EQ(canvas.at(1, 1), 0xFFFF0000u);
}

// Degenerate image patterns paint nothing and never read: no pixels, a size
// of zero, rows shorter than the width. A singular matrix samples one pixel.
TEST(Painters, DegenerateImagePatterns)
{
    std::vector<uint32_t> image = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF };
    const MMPixmap bad[] = {
        { 2, 2, 8, 0, nullptr, nullptr, 0 },
        { 0, 2, 8, 0, image.data(), nullptr, 0 },
        { 2, 0, 8, 0, image.data(), nullptr, 0 },
        { 2, 2, 4, 0, image.data(), nullptr, 0 },
    };
    for (const MMPixmap &pixmap : bad) {
        Canvas canvas(8, 8);
        canvas.gc.style.fillPaint.kind = MM_PAINT_IMAGE_PATTERN;
        canvas.gc.style.fillPaint.pattern.matrix = MMMatrix2D::identity();
        canvas.gc.style.fillPaint.pattern.image = pixmap;
        canvas.fill(rectangle(0, 0, 6, 6));
        EXPECT_EQ(canvas.changedPixels(), 0);
    }
    Canvas canvas(8, 8);
    canvas.gc.style.fillPaint = pattern(image, 2, 2, false, MMMatrix2D{ 0, 0, 0, 0, fx(1.5), fx(0.5) });
    canvas.gc.style.imageSampling = MM_SAMPLING_NEAREST;
    canvas.fill(rectangle(-0.5, -0.5, 7.5, 7.5));
    EXPECT_EQ(canvas.at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(canvas.at(7, 7), 0xFF00FF00u);
}

// Picking sets the hit flag only when the shape covers the pick pixel, and
// writes nothing.
TEST(Painters, PickingTestsThePickPixel)
{
    for (const auto &c : std::vector<std::pair<std::pair<int, int>, bool>>{
             { { 5, 5 }, true }, { { 2, 5 }, false }, { { 5, 12 }, false }, { { 9, 9 }, true } }) {
        Canvas canvas(16, 16);
        canvas.gc.style.fillPaint.kind = MM_PAINT_PICKING;
        canvas.gc.pickX = (uint16_t)c.first.first;
        canvas.gc.pickY = (uint16_t)c.first.second;
        canvas.fill(rectangle(3.5, 3.5, 9.5, 9.5));
        EXPECT_EQ(canvas.gc.pickHit, c.second ? 1 : 0) << c.first.first << "," << c.first.second;
        EXPECT_EQ(canvas.changedPixels(), 0);
    }
}

// A glyph map renders into a bitmap of the glyph cache: its origin is the
// top left pixel of the outline, each row records its first and last column
// and the coverage, and the target stays untouched.
TEST(Painters, GlyphMapFillsACachedBitmap)
{
    Canvas canvas(32, 32);
    MMContext2D &gc = canvas.gc;
    for (size_t i = 0; i < sizeof gc.style.glyphKey; ++i)
        gc.style.glyphKey[i] = (uint8_t)(i * 7);
    gc.paint.kind = MM_PAINT_GLYPH_MAP;
    std::vector<MMPoint2D> square = rectangle(10.5, 20.5, 14.5, 23.5);
    gc.rasterPolygon(square.data(), (uint32_t)square.size());
    MMGlyphBitmap *map = gc.paint.glyphMap;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(gc.glyphCache.Get(gc.style.glyphKey), map);
    EXPECT_EQ(map->originX, 11);
    EXPECT_EQ(map->originY, 21);
    ASSERT_GE(map->height, 3u);
    ASSERT_GE(map->width, 6u);
    for (uint32_t r = 0; r < 3; ++r) {
        const int32_t *row = map->rows + r * map->width;
        EXPECT_EQ(row[0], 0);
        EXPECT_EQ(row[1], 3);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(row[MM_GLYPH_ROW_HEADER + x], 0x10000) << r << "," << x;
    }
    EXPECT_EQ(canvas.changedPixels(), 0);
}

// The image painters blend several pixels at a time: every pixel still gets
// exactly the blend rule's result with its own alpha, whatever the run's
// length, coverage and opacity.
TEST(Painters, RunsOfImagePixelsFollowTheBlendRule)
{
    std::mt19937 rng(107);
    std::vector<uint32_t> image(24 * 2);
    for (uint32_t &p : image)
        p = rng();
    image[3] = 0xFF123456;
    image[4] = 0x00ABCDEF;
    image[5] = 0x80FFFFFF;
    image[6] = 0x7F000000;
    for (int32_t coverage : { 0x10000, 0xFF56, 0x8000, 0x7F, 0x1234 }) {
        for (MMFixed opacity : { MM_FIX_ONE, 0xFF00, 0x8000, 0x100 }) {
            for (bool alpha : { false, true }) {
                std::vector<uint32_t> target(24);
                for (uint32_t &p : target)
                    p = rng();
                Canvas canvas(24, 2, 0);
                std::copy(target.begin(), target.end(), const_cast<uint32_t *>(canvas.pixels().data()));
                MMRenderStyle p = pattern(image, 24, 2, alpha, MMMatrix2D::identity());
                p.opacity = opacity;
                paintSpan(canvas, p, 1, 0, 22, coverage, MM_SAMPLING_NEAREST);
                const int32_t factor = opacity >= 0xFF00 ? 256 : opacity >> 8;
                for (int x = 1; x < 23; ++x) {
                    int32_t c = (coverage * factor) >> 8;
                    if (alpha)
                        c = (c * mmAlphaWeight(image[x])) >> 8;
                    // The sample's alpha is in c: its colour blends opaque.
                    const uint32_t colour = alpha ? image[x] | 0xFF000000u : image[x];
                    ASSERT_EQ(canvas.at(x, 0), mmBlend(colour, target[x], c))
                        << x << " coverage " << coverage << " opacity " << opacity << " alpha " << alpha;
                }
                EXPECT_EQ(canvas.at(0, 0), target[0]);
                EXPECT_EQ(canvas.at(23, 0), target[23]);
            }
        }
    }
}

namespace {

struct EdgeCase {
    const char *what;
    uint8_t antiAliasing;
    double x1, y1, x2, y2;
    int lastColumn; /* the last column an image pattern paints */
    int lastRow;    /* the last row it paints */
};

} // namespace

// An image pattern leaves the shape's last partial row unpainted and, in
// sub-scanline mode, the column of each row's right end (unless it lies in
// the clip's last pixel); everything else gets the coverage a solid fill of
// the same shape gets. The coverage left out is cleared: a shape painted
// after it gets exactly what it gets alone.
TEST(Painters, ImagePatternsLeaveTheirLastPartialRowAndColumn)
{
    // Pixel space is device + 0.5: a rectangle from 2.0 to 10.3 covers
    // columns 2 (half) to 10 (0.8), from 1.0 to 6.6 rows 1 (half) to 7 (0.1).
    const EdgeCase cases[] = {
        { "sub-scanline", 2, 2.0, 1.0, 10.3, 6.6, 9, 6 },
        // One sample per row, at its top: row 7's is taken at 7.0, and the
        // row is whole (and painted) when the scan passes on to row 8.
        { "aliased", 0, 2.0, 1.0, 10.3, 6.6, 9, 7 },
        { "exact", MM_ANTIALIAS_EXACT, 2.0, 1.0, 10.3, 6.6, 10, 6 },
        { "ending on a row boundary", 2, 2.0, 1.0, 10.3, 6.5, 9, 6 },
        { "ending on a column boundary", 2, 2.0, 1.0, 9.5, 6.6, 9, 6 },
        { "right end in the clip's last pixel", 2, 2.0, 1.0, 15.3, 6.6, 15, 6 },
    };
    std::vector<uint32_t> red = { 0xFFFF0000u };
    const uint32_t background = 0xFF000000u;
    for (const EdgeCase &c : cases) {
        SCOPED_TRACE(c.what);
        Canvas solid(16, 12, background), picture(16, 12, background);
        for (Canvas *canvas : { &solid, &picture })
            canvas->gc.style.antiAliasing = c.antiAliasing;
        solid.gc.style.fillPaint.kind = MM_PAINT_SOLID;
        solid.gc.style.fillPaint.colour = red[0];
        solid.gc.style.fillPaint.opacity = MM_FIX_ONE;
        picture.gc.style.fillPaint = pattern(red, 1, 1, false, MMMatrix2D::identity());
        solid.fill(rectangle(c.x1, c.y1, c.x2, c.y2));
        picture.fill(rectangle(c.x1, c.y1, c.x2, c.y2));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                const uint32_t expected = x <= c.lastColumn && y <= c.lastRow ? solid.at(x, y) : background;
                ASSERT_EQ(picture.at(x, y), expected) << x << "," << y;
            }
        }
        // A solid bar over rows 7 to 9 afterwards: nothing of the picture's
        // cleared coverage is added to it.
        Canvas alone(16, 12, background);
        alone.gc.style.antiAliasing = c.antiAliasing;
        alone.gc.style.fillPaint = solid.gc.style.fillPaint;
        picture.gc.style.fillPaint = solid.gc.style.fillPaint;
        for (Canvas *canvas : { &alone, &picture })
            canvas->fill(rectangle(0.5, 7.2, 15.5, 9.5));
        for (int y = c.lastRow + 1; y < 10; ++y) {
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(picture.at(x, y), alone.at(x, y)) << x << "," << y;
        }
    }
}
