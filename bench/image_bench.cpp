// Images: our drawImage, nine slices and pixel conversion side by side with
// pixman (pixman_image_composite32, OVER, the same transform and filter)
// and QPainter::drawImage on a QImage (ARGB32 premultiplied), in one binary:
//   copy_480x800        an opaque 480x800 image onto a 480x800 target
//   translucent_240x320 a 240x320 image with alpha onto a 240x320 target
//   bilinear_2x         a 240x400 image scaled by 2 onto 480x800, bilinear
//   nineslice_480x100   a 48x48 button with 12-pixel margins drawn at 480x100
//   convert565_480x800  a 480x800 frame from 32 to 16 bits (pixman: SRC to
//                       r5g6b5; Qt: QImage::convertToFormat)
// The copy and the conversion also report bytes per second (bytes read and
// written). Run with --benchmark_repetitions=5: the ratios printed at the
// end are of the medians, ours / pixman and ours / QPainter.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/image/mmimage.h"
#include "ratio_reporter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

enum Case { Copy, Translucent, Bilinear2x, NineSlice, Convert565 };
const char *const kCaseNames[] = { "copy_480x800", "translucent_240x320", "bilinear_2x", "nineslice_480x100",
                                   "convert565_480x800" };

struct Setup {
    int targetWidth, targetHeight;
    int imageWidth, imageHeight;
    bool alpha;
};

Setup setupOf(Case c)
{
    switch (c) {
    case Translucent:
        return { 240, 320, 240, 320, true };
    case Bilinear2x:
        return { 480, 800, 240, 400, false };
    case NineSlice:
        return { 480, 800, 48, 48, true };
    default:
        return { 480, 800, 480, 800, false };
    }
}

// Pixels as premultiplied ARGB when alpha is wanted (so that all three
// engines see the same colours), opaque otherwise.
std::vector<uint32_t> imagePixels(const Setup &s)
{
    std::vector<uint32_t> pixels((size_t)s.imageWidth * s.imageHeight);
    for (int y = 0; y < s.imageHeight; ++y) {
        for (int x = 0; x < s.imageWidth; ++x) {
            const uint32_t a = s.alpha ? (uint32_t)(64 + (x + y) % 192) : 255;
            const uint32_t r = (uint32_t)(x * 255 / s.imageWidth) * a / 255, g = (uint32_t)(y * 255 / s.imageHeight) * a / 255;
            pixels[(size_t)y * s.imageWidth + x] = a << 24 | r << 16 | g << 8 | (a / 2);
        }
    }
    return pixels;
}

void setBytes(benchmark::State &state, Case c)
{
    if (c == Copy)
        state.SetBytesProcessed((int64_t)state.iterations() * 480 * 800 * 8);
    else if (c == Convert565)
        state.SetBytesProcessed((int64_t)state.iterations() * 480 * 800 * 6);
}

void benchOurs(benchmark::State &state, Case c)
{
    const Setup s = setupOf(c);
    std::vector<uint32_t> pixels = imagePixels(s);
    std::vector<uint32_t> target((size_t)s.targetWidth * s.targetHeight, 0xFF808080);
    std::vector<uint16_t> frame((size_t)s.targetWidth * s.targetHeight);
    MMContext2D gc;
    gc.target.width = (uint16_t)s.targetWidth;
    gc.target.height = (uint16_t)s.targetHeight;
    gc.target.bytesPerLine = (uint32_t)s.targetWidth * 4;
    gc.target.pixels = target.data();
    gc.style.deviceClip = MMRegion{ 0, 0, (int16_t)s.targetWidth, (int16_t)s.targetHeight };
    MMPixmap image{ (uint16_t)s.imageWidth, (uint16_t)s.imageHeight, (uint32_t)s.imageWidth * 4, 0, pixels.data(),
                    nullptr, (uint8_t)s.alpha };
    if (c == Bilinear2x) {
        gc.style.ctm = MMMatrix2D{ 2 * MM_FIX_ONE, 0, 0, 2 * MM_FIX_ONE, 0, 0 };
        gc.style.imageSampling = MM_SAMPLING_BILINEAR;
    }
    if (c == NineSlice) {
        gc.style.drawFlags = MM_DRAW_NINE_SLICE;
        gc.sliceLeft = gc.sliceTop = gc.sliceRight = gc.sliceBottom = 12 * MM_FIX_ONE;
    }
    for (auto _ : state) {
        switch (c) {
        case Convert565:
            MMG_convert888to565(frame.data(), pixels.data(), 480, 800, 0, 0, 480, 800);
            benchmark::DoNotOptimize(frame.data());
            break;
        case NineSlice:
            gc.drawImage(&image, 0, 100 << 16, 480 << 16, 100 << 16, 0, 0, 1);
            break;
        default:
            gc.drawImage(&image, 0, 0, s.imageWidth << 16, s.imageHeight << 16, 0, 0, 1);
            break;
        }
        benchmark::DoNotOptimize(target.data());
    }
    setBytes(state, c);
}

void benchPixman(benchmark::State &state, Case c)
{
    const Setup s = setupOf(c);
    std::vector<uint32_t> pixels = imagePixels(s);
    std::vector<uint32_t> target((size_t)s.targetWidth * s.targetHeight, 0xFF808080);
    std::vector<uint16_t> frame((size_t)s.targetWidth * s.targetHeight);
    pixman_image_t *src = pixman_image_create_bits(s.alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, s.imageWidth,
                                                   s.imageHeight, pixels.data(), s.imageWidth * 4);
    pixman_image_t *dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.targetWidth, s.targetHeight, target.data(),
                                                   s.targetWidth * 4);
    pixman_image_t *dst565 = pixman_image_create_bits(PIXMAN_r5g6b5, 480, 800, reinterpret_cast<uint32_t *>(frame.data()),
                                                      480 * 2);
    if (c == Bilinear2x || c == NineSlice) {
        pixman_transform_t t;
        // Nine slices are drawn by pixman as their stretched middle: the
        // whole button scaled to 480 x 100 (a lower bound of the work).
        if (c == Bilinear2x)
            pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        else
            pixman_transform_init_scale(&t, pixman_double_to_fixed(48.0 / 480), pixman_double_to_fixed(48.0 / 100));
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    }
    for (auto _ : state) {
        switch (c) {
        case Convert565:
            pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst565, 0, 0, 0, 0, 0, 0, 480, 800);
            break;
        case NineSlice:
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 100, 480, 100);
            break;
        case Bilinear2x:
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, 480, 800);
            break;
        default:
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, s.imageWidth, s.imageHeight);
            break;
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::DoNotOptimize(frame.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    pixman_image_unref(dst565);
    setBytes(state, c);
}

void benchQt(benchmark::State &state, Case c)
{
    const Setup s = setupOf(c);
    std::vector<uint32_t> pixels = imagePixels(s);
    const QImage image(reinterpret_cast<const uchar *>(pixels.data()), s.imageWidth, s.imageHeight, s.imageWidth * 4,
                       s.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QImage target(s.targetWidth, s.targetHeight, QImage::Format_ARGB32_Premultiplied);
    target.fill(0xFF808080);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, c == Bilinear2x || c == NineSlice);
    for (auto _ : state) {
        switch (c) {
        case Convert565: {
            QImage frame = image.convertToFormat(QImage::Format_RGB16);
            benchmark::DoNotOptimize(frame.constBits());
            break;
        }
        case NineSlice: {
            // The nine pieces, as a button drawn with QPainter would be.
            const int m = 12, w = 480, h = 100, y = 100;
            const QRect src[3] = { QRect(0, 0, m, 0), QRect(m, 0, 48 - 2 * m, 0), QRect(48 - m, 0, m, 0) };
            const QRect dst[3] = { QRect(0, 0, m, 0), QRect(m, 0, w - 2 * m, 0), QRect(w - m, 0, m, 0) };
            const int srcY[3][2] = { { 0, m }, { m, 48 - 2 * m }, { 48 - m, m } };
            const int dstY[3][2] = { { y, m }, { y + m, h - 2 * m }, { y + h - m, m } };
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    painter.drawImage(QRect(dst[col].x(), dstY[row][0], dst[col].width(), dstY[row][1]), image,
                                      QRect(src[col].x(), srcY[row][0], src[col].width(), srcY[row][1]));
            break;
        }
        case Bilinear2x:
            painter.drawImage(QRectF(0, 0, 480, 800), image);
            break;
        default:
            painter.drawImage(0, 0, image);
            break;
        }
        benchmark::DoNotOptimize(target.bits());
    }
    setBytes(state, c);
}

} // namespace

int main(int argc, char **argv)
{
    for (int c = 0; c <= Convert565; ++c) {
        const std::string base = std::string("BM_Image/") + kCaseNames[c] + "/";
        benchmark::RegisterBenchmark((base + "ours").c_str(), benchOurs, (Case)c);
        benchmark::RegisterBenchmark((base + "pixman").c_str(), benchPixman, (Case)c);
        benchmark::RegisterBenchmark((base + "qt").c_str(), benchQt, (Case)c);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("median", { { "ours", "pixman" }, { "ours", "qt" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
