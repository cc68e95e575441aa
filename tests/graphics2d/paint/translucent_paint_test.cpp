// Translucent paints apply their alpha once: a padded gradient stop or an
// image sample with an alpha below 255 scales the coverage by it and blends
// its colour opaque, so that the target's alpha byte (which off-screen
// groups and transparent targets composite by) gets the alpha once.
//
// The worked pixels follow the blend rule by hand: a stop of alpha A at
// full coverage weighs A' = A (A <= 0x7F) out of 256, and each channel is
// (a x s >> 8) + ((256 - a) x d >> 8). The cairo rows draw the same
// translucent gradients over a transparent and an opaque target; over a
// transparent black target our non-premultiplied blending gives cairo's
// premultiplied bytes.
#include "graphics2d/context/mmcontext.h"
#include "raster_support.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

// A padded gradient of one translucent colour over a whole-pixel
// rectangle: every pixel lies before the first stop.
uint32_t paddedPixel(uint32_t stopColour, uint32_t background)
{
    Canvas canvas(8, 4, background);
    static uint32_t colours[2];
    static MMFixed offsets[2] = { fx(0.5), fx(1.0) };
    colours[0] = colours[1] = stopColour;
    MMRenderStyle &paint = canvas.gc.style.fillPaint;
    paint.kind = MM_PAINT_LINEAR_GRADIENT;
    paint.opacity = MM_FIX_ONE;
    paint.linear.stops = MMGradientStops{ 2, colours, offsets, 1 };
    paint.linear.x0 = fx(100);
    paint.linear.y0 = 0;
    paint.linear.dtdx = fx(1.0 / 64);
    paint.linear.dtdy = 0;
    canvas.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
    canvas.fill(rectangle(-0.5, -0.5, 7.5, 3.5));
    return canvas.at(3, 2);
}

// An image of one translucent pixel with the alpha flag, over a
// whole-pixel rectangle, with the given sampling.
uint32_t picturePixel(uint32_t sample, uint32_t background, uint8_t sampling)
{
    Canvas canvas(8, 4, background);
    static uint32_t image[4];
    for (uint32_t &p : image)
        p = sample;
    MMRenderStyle &paint = canvas.gc.style.fillPaint;
    paint.kind = MM_PAINT_IMAGE_PATTERN;
    paint.opacity = MM_FIX_ONE;
    paint.pattern.matrix = MMMatrix2D{ MM_FIX_ONE, 0, 0, MM_FIX_ONE, 0, 0 };
    paint.pattern.image = MMPixmap{ 2, 2, 8, 0, image, nullptr, 1 };
    canvas.gc.style.imageSampling = sampling;
    canvas.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
    canvas.fill(rectangle(-0.5, -0.5, 7.5, 3.5));
    return canvas.at(3, 2);
}

struct Worked {
    uint32_t colour;
    uint32_t background;
    uint32_t expected;
};

const Worked kWorked[] = {
    // alpha 50 weighs 50: 50 x 255 >> 8 = 49 over nothing
    { 0x32000000u, 0x00000000u, 0x31000000u },
    // alpha 127 weighs 127: 127 x 255 >> 8 = 126
    { 0x7F000000u, 0x00000000u, 0x7E000000u },
    // over opaque black: 49 + (206 x 255 >> 8) = 49 + 205 = 254
    { 0x32000000u, 0xFF000000u, 0xFE000000u },
    // a colour keeps its channels: 50 x 255 >> 8 = 49 of white over nothing
    { 0x32FFFFFFu, 0x00000000u, 0x31313131u },
};

} // namespace

TEST(TranslucentPaints, APaddedStopAppliesItsAlphaOnce)
{
    for (const Worked &w : kWorked) {
        SCOPED_TRACE(testing::Message() << std::hex << w.colour << " over " << w.background);
        EXPECT_EQ(w.expected, paddedPixel(w.colour, w.background));
    }
}

TEST(TranslucentPaints, AnImageSampleAppliesItsAlphaOnce)
{
    for (uint8_t sampling : { MM_SAMPLING_NEAREST, MM_SAMPLING_BILINEAR }) {
        for (const Worked &w : kWorked) {
            SCOPED_TRACE(testing::Message() << std::hex << w.colour << " over " << w.background << " sampling "
                                            << (int)sampling);
            EXPECT_EQ(w.expected, picturePixel(w.colour, w.background, sampling));
        }
    }
}

namespace {

const int kRowWidth = 96;
const int kRowHeight = 3;

// A horizontal gradient from x = 16 to x = 80 with the stops given,
// padded on both sides, over the background, by us and by cairo; answers
// how many pixels differ by more than tolerance in any of the four bytes.
int rowDifferences(const std::vector<uint32_t> &colours, const std::vector<MMFixed> &offsets,
                   uint32_t background, int tolerance)
{
    const double x0 = 16, x1 = 80;
    Canvas ours(kRowWidth, kRowHeight, background);
    MMRenderStyle &paint = ours.gc.style.fillPaint;
    paint.kind = MM_PAINT_LINEAR_GRADIENT;
    paint.opacity = MM_FIX_ONE;
    paint.linear.stops = MMGradientStops{ (uint32_t)colours.size(), colours.data(), offsets.data(), 1 };
    paint.linear.x0 = fx(x0);
    paint.linear.y0 = 0;
    paint.linear.dtdx = fx(1 / (x1 - x0));
    paint.linear.dtdy = 0;
    ours.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
    ours.fill(rectangle(-0.5, -0.5, kRowWidth - 0.5, kRowHeight - 0.5));

    std::vector<uint32_t> theirs((size_t)kRowWidth * kRowHeight, background);
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char *>(theirs.data()), CAIRO_FORMAT_ARGB32, kRowWidth, kRowHeight, kRowWidth * 4);
    cairo_t *cr = cairo_create(surface);
    // cairo's pixel centres lie at half coordinates, ours at whole ones.
    cairo_pattern_t *p = cairo_pattern_create_linear(x0 + 0.5, 0, x1 + 0.5, 0);
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t c = colours[i];
        cairo_pattern_add_color_stop_rgba(p, offsets[i] / 65536.0, ((c >> 16) & 0xFF) / 255.0,
                                          ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0);
    }
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);

    int off = 0;
    for (size_t i = 0; i < theirs.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs((int)((ours.pixels()[i] >> shift) & 0xFF) - (int)((theirs[i] >> shift) & 0xFF)) > tolerance) {
                ++off;
                break;
            }
        }
    }
    return off;
}

} // namespace

// Rows whose stops share their alpha or their colour: there cairo's
// premultiplied interpolation and ours give the same colours, so pads and
// the pixels between the stops compare alike, alpha byte included.
TEST(TranslucentPaints, GradientRowsMatchCairoOverTransparentAndOpaqueTargets)
{
    const std::vector<MMFixed> offsets = { fx(0.2), fx(0.8) };
    const std::vector<std::vector<uint32_t>> rows = {
        { 0x33000000u, 0x33000000u }, // stop-opacity 0.2 padded throughout
        { 0x80E02020u, 0x8020E040u }, // one alpha, two colours
        { 0x202040E0u, 0xC02040E0u }, // one colour, two alphas
    };
    for (uint32_t background : { 0x00000000u, 0xFF404850u, 0xFFFFFFFFu }) {
        for (const std::vector<uint32_t> &colours : rows) {
            SCOPED_TRACE(testing::Message() << std::hex << colours[0] << "-" << colours[1] << " over " << background);
            // One level for the two roundings of a channel, one for where
            // each engine puts the pixel along the gradient.
            EXPECT_EQ(0, rowDifferences(colours, offsets, background, 3));
        }
    }
}
