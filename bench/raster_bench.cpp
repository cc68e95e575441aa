// Filling shapes into 32-bit pixmaps: our rasteriser side by side with
// cairo's image surface (default anti-aliasing) and FreeType's anti-aliasing
// rasteriser, in one binary, on the same shapes and targets.
//
// Shapes: a full-screen rectangle, 1,000 small triangles (each its own fill,
// as a document's elements are), circles of radius 4 to 200 (four cubics,
// flattened by each engine itself), and a 50-point star polygon ({50/23},
// self-intersecting) under the non-zero and the even-odd rule. Targets:
// 240x320 and 480x800, ARGB, an opaque colour onto a grey background.
//
// Ours runs in the default mode (four sub-scanlines, "ours") and in exact
// area mode ("ours_exact"). FreeType's outlines are built once; its spans are
// blended into the target by a span function using the same blend rule as
// ours. Every engine includes its path setup per fill (cairo builds its path
// each time, as a program drawing a scene does; ours draws a prebuilt MMPath,
// FreeType a prebuilt outline).
//
// The figures to read are the ratios printed at the end, per shape and
// target: ours / cairo and ours / FreeType (below 1 means ours is faster).
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const uint32_t kBackground = 0xFF808080;
const uint32_t kColour = 0xFF3366CC;

struct Size {
    int width;
    int height;
};

const Size kSizes[] = { { 240, 320 }, { 480, 800 } };

// A shape as contours of commands in pixel coordinates, where pixel (i, j)
// covers [i, i + 1) x [j, j + 1) as in cairo and FreeType.
struct Segment {
    enum Kind { Move, Line, Cubic } kind;
    double p[6];
};
typedef std::vector<Segment> Contour;

struct Shape {
    std::string name;
    std::vector<std::vector<Contour>> fills; // one or more fills, each of contours
    bool evenOdd = false;
};

Contour polygonContour(const std::vector<std::pair<double, double>> &points)
{
    Contour c;
    c.push_back(Segment{ Segment::Move, { points[0].first, points[0].second } });
    for (size_t i = 1; i < points.size(); ++i)
        c.push_back(Segment{ Segment::Line, { points[i].first, points[i].second } });
    return c;
}

Contour circleContour(double cx, double cy, double r)
{
    const double k = 0.5522847498 * r;
    Contour c;
    c.push_back(Segment{ Segment::Move, { cx + r, cy } });
    c.push_back(Segment{ Segment::Cubic, { cx + r, cy + k, cx + k, cy + r, cx, cy + r } });
    c.push_back(Segment{ Segment::Cubic, { cx - k, cy + r, cx - r, cy + k, cx - r, cy } });
    c.push_back(Segment{ Segment::Cubic, { cx - r, cy - k, cx - k, cy - r, cx, cy - r } });
    c.push_back(Segment{ Segment::Cubic, { cx + k, cy - r, cx + r, cy - k, cx + r, cy } });
    return c;
}

std::vector<Shape> shapesFor(const Size &size)
{
    std::vector<Shape> shapes;
    const double w = size.width, h = size.height;
    shapes.push_back(Shape{ "rectangle", { { polygonContour({ { 0, 0 }, { w, 0 }, { w, h }, { 0, h } }) } } });

    Shape triangles{ "triangles_1000", {} };
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> x(0, w - 12), y(0, h - 12), d(2, 10);
    for (int i = 0; i < 1000; ++i) {
        const double x0 = x(rng), y0 = y(rng);
        triangles.fills.push_back({ polygonContour({ { x0, y0 }, { x0 + d(rng), y0 + d(rng) / 3 }, { x0 + d(rng) / 2, y0 + d(rng) } }) });
    }
    shapes.push_back(triangles);

    for (double r : { 4.0, 20.0, 100.0, 200.0 })
        shapes.push_back(Shape{ "circle_r" + std::to_string((int)r), { { circleContour(w / 2 + 0.3, h / 2 + 0.2, r) } } });

    std::vector<std::pair<double, double>> star;
    const double radius = std::min(w, h) * 0.45;
    for (int i = 0; i < 50; ++i) {
        const double a = 2 * M_PI * i * 23 / 50 + 0.01;
        star.push_back({ w / 2 + radius * std::cos(a), h / 2 + radius * std::sin(a) });
    }
    shapes.push_back(Shape{ "star50_nonzero", { { polygonContour(star) } }, false });
    shapes.push_back(Shape{ "star50_evenodd", { { polygonContour(star) } }, true });
    return shapes;
}

struct Target {
    explicit Target(const Size &s) : size(s), pixels((size_t)s.width * s.height, kBackground) {}
    Size size;
    std::vector<uint32_t> pixels;
};

// ---- ours -------------------------------------------------------------------

MMPoint2D device(double x, double y)
{
    // Our pixel centres lie at integer coordinates: half a pixel to the left.
    return MMPoint2D{ (MMFixed)std::lround((x - 0.5) * 65536), (MMFixed)std::lround((y - 0.5) * 65536) };
}

std::unique_ptr<MMPath> ourPath(const std::vector<Contour> &contours)
{
    std::unique_ptr<MMPath> path(new MMPath(0, 0));
    for (const Contour &c : contours) {
        for (const Segment &s : c) {
            if (s.kind == Segment::Move) {
                path->MoveTo(device(s.p[0], s.p[1]));
            } else if (s.kind == Segment::Line) {
                const MMPoint2D p = device(s.p[0], s.p[1]);
                path->BezierTo(MM_PATH_LINE, &p, 1);
            } else {
                const MMPoint2D p[3] = { device(s.p[0], s.p[1]), device(s.p[2], s.p[3]), device(s.p[4], s.p[5]) };
                path->BezierTo(MM_PATH_CUBIC, p, 1);
            }
        }
        path->Close();
    }
    path->End();
    return path;
}

void benchOurs(benchmark::State &state, const Size size, const Shape shape, uint8_t antiAliasing)
{
    Target target(size);
    MMContext2D gc;
    gc.target.width = (uint16_t)size.width;
    gc.target.height = (uint16_t)size.height;
    gc.target.bytesPerLine = (uint32_t)size.width * 4;
    gc.target.pixels = target.pixels.data();
    gc.style.deviceClip = MMRegion{ 0, 0, (int16_t)size.width, (int16_t)size.height };
    gc.style.fillPaint.colour = kColour;
    gc.style.fillRule = shape.evenOdd ? MM_FILL_EVENODD : MM_FILL_NONZERO;
    gc.style.antiAliasing = antiAliasing;
    std::vector<std::unique_ptr<MMPath>> paths;
    for (const std::vector<Contour> &fill : shape.fills)
        paths.push_back(ourPath(fill));
    for (auto _ : state) {
        for (const std::unique_ptr<MMPath> &path : paths)
            gc.drawPath(path.get());
        benchmark::DoNotOptimize(target.pixels.data());
    }
    if (gc.errors)
        state.SkipWithError("drawing failed");
}

// ---- cairo --------------------------------------------------------------------

void benchCairo(benchmark::State &state, const Size size, const Shape shape)
{
    Target target(size);
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char *>(target.pixels.data()), CAIRO_FORMAT_ARGB32, size.width, size.height,
        size.width * 4);
    cairo_t *cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0, 1);
    cairo_set_fill_rule(cr, shape.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    for (auto _ : state) {
        for (const std::vector<Contour> &fill : shape.fills) {
            for (const Contour &c : fill) {
                for (const Segment &s : c) {
                    if (s.kind == Segment::Move)
                        cairo_move_to(cr, s.p[0], s.p[1]);
                    else if (s.kind == Segment::Line)
                        cairo_line_to(cr, s.p[0], s.p[1]);
                    else
                        cairo_curve_to(cr, s.p[0], s.p[1], s.p[2], s.p[3], s.p[4], s.p[5]);
                }
                cairo_close_path(cr);
            }
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(target.pixels.data());
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// ---- FreeType -----------------------------------------------------------------

struct FreeTypeOutline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> contours;
    FT_Outline outline{};
};

std::unique_ptr<FreeTypeOutline> freeTypeOutline(const std::vector<Contour> &contours, bool evenOdd)
{
    std::unique_ptr<FreeTypeOutline> o(new FreeTypeOutline);
    auto add = [&o](double x, double y, char tag) {
        o->points.push_back(FT_Vector{ (FT_Pos)std::lround(x * 64), (FT_Pos)std::lround(y * 64) });
        o->tags.push_back(tag);
    };
    for (const Contour &c : contours) {
        for (const Segment &s : c) {
            if (s.kind == Segment::Cubic) {
                add(s.p[0], s.p[1], FT_CURVE_TAG_CUBIC);
                add(s.p[2], s.p[3], FT_CURVE_TAG_CUBIC);
                add(s.p[4], s.p[5], FT_CURVE_TAG_ON);
            } else {
                add(s.p[0], s.p[1], FT_CURVE_TAG_ON);
            }
        }
        // A closing cubic ends on the start point, which FreeType closes by itself.
        if (o->points.size() > 1 && o->points.back().x == o->points[o->contours.empty() ? 0 : o->contours.back() + 1].x &&
            o->points.back().y == o->points[o->contours.empty() ? 0 : o->contours.back() + 1].y) {
            o->points.pop_back();
            o->tags.pop_back();
        }
        o->contours.push_back((short)(o->points.size() - 1));
    }
    o->outline.n_contours = (short)o->contours.size();
    o->outline.n_points = (short)o->points.size();
    o->outline.points = o->points.data();
    o->outline.tags = o->tags.data();
    o->outline.contours = o->contours.data();
    o->outline.flags = evenOdd ? FT_OUTLINE_EVEN_ODD_FILL : FT_OUTLINE_NONE;
    return o;
}

struct SpanTarget {
    uint32_t *pixels;
    int width;
};

// Blends FreeType's spans with our blend rule; FreeType's rows count upwards,
// which for these shapes only mirrors the picture.
void blendSpans(int y, int count, const FT_Span *spans, void *user)
{
    SpanTarget *target = static_cast<SpanTarget *>(user);
    uint32_t *row = target->pixels + (size_t)y * target->width;
    for (int i = 0; i < count; ++i) {
        uint32_t *p = row + spans[i].x;
        const unsigned coverage = spans[i].coverage;
        if (coverage == 255) {
            std::fill_n(p, spans[i].len, kColour);
            continue;
        }
        const uint32_t weight = coverage + (coverage >> 7);
        for (int k = 0; k < spans[i].len; ++k)
            p[k] = mmBlendWeighted(kColour, p[k], weight);
    }
}

void benchFreeType(benchmark::State &state, const Size size, const Shape shape)
{
    Target target(size);
    FT_Library library;
    FT_Init_FreeType(&library);
    std::vector<std::unique_ptr<FreeTypeOutline>> outlines;
    for (const std::vector<Contour> &fill : shape.fills)
        outlines.push_back(freeTypeOutline(fill, shape.evenOdd));
    SpanTarget spanTarget{ target.pixels.data(), size.width };
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = blendSpans;
    params.user = &spanTarget;
    params.clip_box = FT_BBox{ 0, 0, size.width, size.height };
    for (auto _ : state) {
        for (const std::unique_ptr<FreeTypeOutline> &o : outlines) {
            params.source = &o->outline;
            FT_Outline_Render(library, &o->outline, &params);
        }
        benchmark::DoNotOptimize(target.pixels.data());
    }
    FT_Done_FreeType(library);
}

// ---- the ratios -------------------------------------------------------------

double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

void registerAll()
{
    for (const Size &size : kSizes) {
        const std::string sizeName = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const Shape &shape : shapesFor(size)) {
            const std::string base = "BM_Fill/" + sizeName + "/" + shape.name + "/";
            benchmark::RegisterBenchmark((base + "ours").c_str(), benchOurs, size, shape, (uint8_t)2)
                ->ComputeStatistics("min", fastest);
            benchmark::RegisterBenchmark((base + "ours_exact").c_str(), benchOurs, size, shape, MM_ANTIALIAS_EXACT)
                ->ComputeStatistics("min", fastest);
            benchmark::RegisterBenchmark((base + "cairo").c_str(), benchCairo, size, shape)->ComputeStatistics("min", fastest);
            benchmark::RegisterBenchmark((base + "freetype").c_str(), benchFreeType, size, shape)
                ->ComputeStatistics("min", fastest);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The fastest repetition: on a busy machine other work only ever adds
    // time (run with --benchmark_repetitions=5).
    RatioReporter reporter("min", { { "ours", "cairo" }, { "ours", "freetype" }, { "ours_exact", "cairo" },
                                    { "ours_exact", "freetype" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
