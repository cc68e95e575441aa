// Paints and strokes: our rasteriser side by side with cairo's image surface
// and QPainter on a QImage (ARGB32 premultiplied, antialiasing on), in one
// binary, on the same scenes and targets (240x320 and 480x800):
//   linear, radial     a full-screen gradient of four stops
//   strokes_w1, _w8    1,000 stroked segments (one polyline) with round joins
//   dashed_circle      a circle of radius 0.4 x the short side, dashed (8, 4)
//   image_bilinear     a 64x64 image scaled by 1.5 and rotated 30 degrees,
//                      sampled bilinearly, over the whole target
// Run with --benchmark_repetitions=5: the ratios printed at the end are of
// the medians, ours / cairo and ours / QPainter (below 1: ours is faster).
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "ratio_reporter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const uint32_t kBackground = 0xFF808080;
const uint32_t kStops[4] = { 0xFFE02020, 0xFFF0E040, 0xFF20A040, 0xFF2040E0 };
const double kOffsets[4] = { 0.1, 0.4, 0.7, 0.9 };

struct Size {
    int width;
    int height;
};

MMFixed fx(double v)
{
    return (MMFixed)std::lround(v * 65536.0);
}

std::vector<std::pair<double, double>> zigzag(const Size &s)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(10, s.width - 10), y(10, s.height - 10);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= 1000; ++i)
        points.push_back({ x(rng), y(rng) });
    return points;
}

std::vector<uint32_t> testImage()
{
    std::vector<uint32_t> image(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image[y * 64 + x] = 0xFF000000u | (uint32_t)(x * 4) << 16 | (uint32_t)(y * 4) << 8 | (uint32_t)((x ^ y) * 4);
    return image;
}

enum Case { Linear, Radial, StrokesW1, StrokesW8, DashedCircle, ImageBilinear };
const char *const kCaseNames[] = { "linear", "radial", "strokes_w1", "strokes_w8", "dashed_circle", "image_bilinear" };

// Image to device of the image case: scale 1.5, rotate 30 degrees, move to
// the middle of the target.
void imageTransform(const Size &s, double m[6])
{
    const double a = 1.5 * std::cos(M_PI / 6), b = 1.5 * std::sin(M_PI / 6);
    m[0] = a;
    m[1] = b;
    m[2] = -b;
    m[3] = a;
    m[4] = s.width / 2.0;
    m[5] = s.height / 4.0;
}

// ---- ours -------------------------------------------------------------------

void benchOurs(benchmark::State &state, Size size, Case which)
{
    std::vector<uint32_t> pixels((size_t)size.width * size.height, kBackground);
    MMContext2D gc;
    gc.target.width = (uint16_t)size.width;
    gc.target.height = (uint16_t)size.height;
    gc.target.bytesPerLine = (uint32_t)size.width * 4;
    gc.target.pixels = pixels.data();
    gc.style.deviceClip = MMRegion{ 0, 0, (int16_t)size.width, (int16_t)size.height };
    const MMFixed offsets[4] = { fx(kOffsets[0]), fx(kOffsets[1]), fx(kOffsets[2]), fx(kOffsets[3]) };
    std::vector<uint32_t> image = testImage();
    MMPath path(0, 0);
    const double w = size.width, h = size.height;
    auto rect = [&]() {
        path.MoveTo(MMPoint2D{ fx(-0.5), fx(-0.5) });
        const MMPoint2D c[3] = { { fx(w - 0.5), fx(-0.5) }, { fx(w - 0.5), fx(h - 0.5) }, { fx(-0.5), fx(h - 0.5) } };
        path.BezierTo(MM_PATH_LINE, c, 3);
        path.Close();
    };
    MMRenderStyle &fill = gc.style.fillPaint;
    MMFixed dashes[2] = { fx(8), fx(4) };
    switch (which) {
    case Linear:
        rect();
        fill.kind = MM_PAINT_LINEAR_GRADIENT;
        fill.linear = MMLinearGradient{ { 4, kStops, offsets, 0 }, 0, 0, fx(1 / (w + h)), fx(1 / (w + h)) };
        break;
    case Radial:
        rect();
        fill.kind = MM_PAINT_RADIAL_GRADIENT;
        fill.radial = MMRadialGradient{ { 4, kStops, offsets, 0 }, fx(2 / w), 0, 0, fx(2 / w), fx(w / 2), fx(h / 2) };
        break;
    case StrokesW1:
    case StrokesW8: {
        const auto points = zigzag(size);
        path.MoveTo(MMPoint2D{ fx(points[0].first - 0.5), fx(points[0].second - 0.5) });
        for (size_t i = 1; i < points.size(); ++i) {
            const MMPoint2D p{ fx(points[i].first - 0.5), fx(points[i].second - 0.5) };
            path.BezierTo(MM_PATH_LINE, &p, 1);
        }
        fill.kind = MM_PAINT_NONE;
        gc.style.strokePaint.kind = MM_PAINT_SOLID;
        gc.style.strokePaint.colour = 0xFF3366CC;
        gc.style.halfStrokeWidth = which == StrokesW1 ? fx(0.5) : fx(4);
        gc.style.lineJoin = MM_JOIN_ROUND;
        break;
    }
    case DashedCircle:
        fill.kind = MM_PAINT_NONE;
        gc.style.strokePaint.kind = MM_PAINT_SOLID;
        gc.style.strokePaint.colour = 0xFF3366CC;
        gc.style.halfStrokeWidth = fx(2);
        gc.style.dashArray = dashes;
        gc.style.dashCount = 2;
        break;
    case ImageBilinear: {
        rect();
        double m[6];
        imageTransform(size, m);
        MMMatrix2D toImage{ fx(m[0]), fx(m[1]), fx(m[2]), fx(m[3]), fx(m[4] - 0.5), fx(m[5] - 0.5) };
        toImage.invert();
        fill.kind = MM_PAINT_IMAGE_PATTERN;
        fill.pattern.matrix = toImage;
        fill.pattern.image = MMPixmap{ 64, 64, 256, 0, image.data(), nullptr, 0 };
        gc.style.imageSampling = MM_SAMPLING_BILINEAR;
        break;
    }
    }
    path.End();
    const double r = 0.4 * std::min(w, h);
    for (auto _ : state) {
        if (which == DashedCircle)
            gc.drawEllipticalRect(fx(w / 2 - 0.5), fx(h / 2 - 0.5), fx(r), fx(r), fx(r), fx(r));
        else
            gc.drawPath(&path);
        benchmark::DoNotOptimize(pixels.data());
    }
    if (gc.errors)
        state.SkipWithError("drawing failed");
}

// ---- cairo --------------------------------------------------------------------

void benchCairo(benchmark::State &state, Size size, Case which)
{
    std::vector<uint32_t> pixels((size_t)size.width * size.height, kBackground);
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char *>(pixels.data()), CAIRO_FORMAT_ARGB32, size.width, size.height, size.width * 4);
    cairo_t *cr = cairo_create(surface);
    const double w = size.width, h = size.height;
    cairo_pattern_t *pattern = nullptr;
    std::vector<uint32_t> image = testImage();
    cairo_surface_t *source = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(image.data()),
                                                                  CAIRO_FORMAT_RGB24, 64, 64, 256);
    auto stops = [](cairo_pattern_t *p) {
        for (int i = 0; i < 4; ++i)
            cairo_pattern_add_color_stop_rgb(p, kOffsets[i], ((kStops[i] >> 16) & 0xFF) / 255.0,
                                             ((kStops[i] >> 8) & 0xFF) / 255.0, (kStops[i] & 0xFF) / 255.0);
    };
    if (which == Linear) {
        pattern = cairo_pattern_create_linear(0.5, 0.5, 0.5 + (w + h) / 2, 0.5 + (w + h) / 2);
        stops(pattern);
    } else if (which == Radial) {
        pattern = cairo_pattern_create_radial(w / 2 + 0.5, h / 2 + 0.5, 0, w / 2 + 0.5, h / 2 + 0.5, w / 2);
        stops(pattern);
    } else if (which == ImageBilinear) {
        double m[6];
        imageTransform(size, m);
        pattern = cairo_pattern_create_for_surface(source);
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
        cairo_matrix_invert(&matrix);
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    if (pattern)
        cairo_set_source(cr, pattern);
    else
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    const auto points = zigzag(size);
    const double dashes[2] = { 8, 4 };
    for (auto _ : state) {
        switch (which) {
        case StrokesW1:
        case StrokesW8:
            cairo_set_line_width(cr, which == StrokesW1 ? 1 : 8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, points[0].first, points[0].second);
            for (size_t i = 1; i < points.size(); ++i)
                cairo_line_to(cr, points[i].first, points[i].second);
            cairo_stroke(cr);
            break;
        case DashedCircle:
            cairo_set_line_width(cr, 4);
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_arc(cr, w / 2, h / 2, 0.4 * std::min(w, h), 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        default:
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_fill(cr);
            break;
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(pixels.data());
    }
    if (pattern)
        cairo_pattern_destroy(pattern);
    cairo_surface_destroy(source);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// ---- QPainter -----------------------------------------------------------------

void benchQt(benchmark::State &state, Size size, Case which)
{
    QImage target(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    target.fill(kBackground);
    std::vector<uint32_t> pixels = testImage();
    const QImage image(reinterpret_cast<const uchar *>(pixels.data()), 64, 64, 256, QImage::Format_RGB32);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double w = size.width, h = size.height;
    QBrush brush(QColor(0x33, 0x66, 0xCC));
    QGradientStops stops;
    for (int i = 0; i < 4; ++i)
        stops.append({ kOffsets[i], QColor::fromRgb(kStops[i]) });
    if (which == Linear) {
        QLinearGradient g(0, 0, (w + h) / 2, (w + h) / 2);
        g.setStops(stops);
        brush = QBrush(g);
    } else if (which == Radial) {
        QRadialGradient g(w / 2, h / 2, w / 2);
        g.setStops(stops);
        brush = QBrush(g);
    } else if (which == ImageBilinear) {
        double m[6];
        imageTransform(size, m);
        brush = QBrush(image);
        brush.setTransform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5]));
    }
    QPainterPath zig;
    const auto points = zigzag(size);
    zig.moveTo(points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i)
        zig.lineTo(points[i].first, points[i].second);
    QPen pen(QColor(0x33, 0x66, 0xCC), which == StrokesW1 ? 1 : (which == StrokesW8 ? 8 : 4));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::FlatCap);
    if (which == DashedCircle)
        pen.setDashPattern({ 2, 1 }); // in units of the width: 8, 4
    const double r = 0.4 * std::min(w, h);
    for (auto _ : state) {
        switch (which) {
        case StrokesW1:
        case StrokesW8:
            painter.strokePath(zig, pen);
            break;
        case DashedCircle:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(w / 2, h / 2), r, r);
            break;
        default:
            painter.fillRect(QRectF(0, 0, w, h), brush);
            break;
        }
        benchmark::DoNotOptimize(target.bits());
    }
}

} // namespace

int main(int argc, char **argv)
{
    const Size sizes[] = { { 240, 320 }, { 480, 800 } };
    for (const Size &size : sizes) {
        for (int c = 0; c <= ImageBilinear; ++c) {
            const std::string base = std::string("BM_Paint/") + std::to_string(size.width) + "x" +
                                     std::to_string(size.height) + "/" + kCaseNames[c] + "/";
            benchmark::RegisterBenchmark((base + "ours").c_str(), benchOurs, size, (Case)c);
            benchmark::RegisterBenchmark((base + "cairo").c_str(), benchCairo, size, (Case)c);
            benchmark::RegisterBenchmark((base + "qt").c_str(), benchQt, size, (Case)c);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("median", { { "ours", "cairo" }, { "ours", "qt" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
