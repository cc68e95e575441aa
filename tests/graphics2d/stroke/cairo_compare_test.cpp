// Strokes, dashes, gradients and bilinear image patterns side by side with
// cairo's image surface: opaque colours over an opaque background, the same
// geometry given to cairo half a pixel to the right and down (cairo's pixel
// centres lie at half coordinates, ours at whole ones). No more than 1% of
// the pixels may differ by more than 32 in a channel.
//
// Differences left out on purpose: miter joins stay well inside both miter
// criteria (ours compares the inner corner's distance behind the vertex
// with hw x miterLimit, cairo the SVG ratio); arcs of round caps and joins
// are flattened by each engine to its own tolerance; image patterns are
// drawn over rectangles away from the target's last row.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"
#include "raster_support.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

const int kWidth = 120;
const int kHeight = 100;
const uint32_t kBackground = 0xFF404850;

struct Images {
    Canvas ours{ kWidth, kHeight, kBackground };
    std::vector<uint32_t> theirs = std::vector<uint32_t>((size_t)kWidth * kHeight, kBackground);
    cairo_surface_t *surface;
    cairo_t *cr;

    Images()
    {
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(theirs.data()),
                                                      CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
        cr = cairo_create(surface);
        ours.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
    }
    ~Images()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    // Share of pixels differing by more than 32 in some channel; all of
    // them when ours painted almost nothing (nothing would be compared).
    double differing()
    {
        cairo_surface_flush(surface);
        if (ours.changedPixels() < (int)theirs.size() / 20)
            return 1.0;
        int off = 0;
        for (size_t i = 0; i < theirs.size(); ++i) {
            const uint32_t a = ours.pixels()[i], b = theirs[i];
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 32) {
                    ++off;
                    break;
                }
            }
        }
        return (double)off / theirs.size();
    }
};

const double kCairoShift = 0.5;

void cairoPolyline(cairo_t *cr, const std::vector<std::pair<double, double>> &points, bool closed)
{
    cairo_move_to(cr, points[0].first + kCairoShift, points[0].second + kCairoShift);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].first + kCairoShift, points[i].second + kCairoShift);
    if (closed)
        cairo_close_path(cr);
}

MMPath ourPolyline(const std::vector<std::pair<double, double>> &points, bool closed)
{
    MMPath path(0, 0);
    path.MoveTo(pt(points[0].first, points[0].second));
    for (size_t i = 1; i < points.size(); ++i) {
        const MMPoint2D p = pt(points[i].first, points[i].second);
        path.BezierTo(MM_PATH_LINE, &p, 1);
    }
    if (closed)
        path.Close();
    path.End();
    return path;
}

void setColour(cairo_t *cr, uint32_t colour)
{
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
}

// A zigzag of moderate angles (miters about 1.3 times the width, far from
// both limits) and a closed pentagon, in the given style.
void strokeScene(Images &images, uint8_t cap, uint8_t join, const std::vector<double> &dashes, double offset)
{
    const std::vector<std::pair<double, double>> zigzag = { { 10, 20 }, { 40, 60 }, { 70, 15 }, { 100, 55 } };
    std::vector<std::pair<double, double>> pentagon;
    for (int i = 0; i < 5; ++i)
        pentagon.push_back({ 60 + 22 * std::cos(i * 2 * M_PI / 5 + 0.3), 75 + 18 * std::sin(i * 2 * M_PI / 5 + 0.3) });
    const uint32_t colour = 0xFFF0C020;
    const double width = 7;

    MMStyle &style = images.ours.gc.style;
    style.fillPaint.kind = MM_PAINT_NONE;
    style.strokePaint.kind = MM_PAINT_SOLID;
    style.strokePaint.colour = colour;
    style.strokePaint.opacity = MM_FIX_ONE;
    style.halfStrokeWidth = fx(width / 2);
    style.lineCap = cap;
    style.lineJoin = join;
    style.miterLimit = fx(10);
    std::vector<MMFixed> ourDashes;
    for (double d : dashes)
        ourDashes.push_back(fx(d));
    style.dashArray = ourDashes.empty() ? nullptr : ourDashes.data();
    style.dashCount = (uint16_t)ourDashes.size();
    style.dashOffset = fx(offset);
    MMPath open = ourPolyline(zigzag, false), closed = ourPolyline(pentagon, true);
    images.ours.gc.drawPath(&open);
    images.ours.gc.drawPath(&closed);

    cairo_t *cr = images.cr;
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, cap == MM_CAP_BUTT ? CAIRO_LINE_CAP_BUTT : cap == MM_CAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                                                              : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, join == MM_JOIN_MITER ? CAIRO_LINE_JOIN_MITER : join == MM_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                                                   : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, 10);
    cairo_set_dash(cr, dashes.data(), (int)dashes.size(), offset);
    cairoPolyline(cr, zigzag, false);
    cairo_stroke(cr);
    cairoPolyline(cr, pentagon, true);
    cairo_stroke(cr);
}

} // namespace

TEST(CairoComparison, StrokesWithEveryCapAndJoin)
{
    for (uint8_t cap : { MM_CAP_BUTT, MM_CAP_SQUARE, MM_CAP_ROUND }) {
        for (uint8_t join : { MM_JOIN_MITER, MM_JOIN_BEVEL, MM_JOIN_ROUND }) {
            Images images;
            strokeScene(images, cap, join, {}, 0);
            EXPECT_LE(images.differing(), 0.01) << "cap " << (int)cap << " join " << (int)join;
        }
    }
}

TEST(CairoComparison, Dashes)
{
    const std::vector<std::vector<double>> arrays = { { 10, 5 }, { 12, 4, 3, 4 }, { 9, 3, 5 } };
    for (const auto &dashes : arrays) {
        for (double offset : { 0.0, 4.0, -7.0 }) {
            for (uint8_t cap : { MM_CAP_BUTT, MM_CAP_ROUND }) {
                Images images;
                strokeScene(images, cap, MM_JOIN_BEVEL, dashes, offset);
                EXPECT_LE(images.differing(), 0.01) << dashes.size() << " entries, offset " << offset << " cap "
                                                    << (int)cap;
            }
        }
    }
}

namespace {

void fillRectangle(Images &images, double x1, double y1, double x2, double y2)
{
    std::vector<MMPoint2D> r = rectangle(x1, y1, x2, y2);
    images.ours.fill(r);
    cairo_rectangle(images.cr, x1 + kCairoShift, y1 + kCairoShift, x2 - x1, y2 - y1);
    cairo_fill(images.cr);
}

} // namespace

TEST(CairoComparison, PadGradients)
{
    const std::vector<uint32_t> colours = { 0xFFE02020, 0xFF20E040, 0xFF2040E0, 0xFFF0F0F0 };
    const std::vector<MMFixed> offsets = { fx(0.1), fx(0.4), fx(0.7), fx(0.9) };
    const double x0 = 20, y0 = 15, x1 = 95, y1 = 70;
    {
        Images images;
        MMRenderStyle &paint = images.ours.gc.style.fillPaint;
        paint.kind = MM_PAINT_LINEAR_GRADIENT;
        paint.linear.stops = MMGradientStops{ 4, colours.data(), offsets.data(), 0 };
        const double l2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
        paint.linear.x0 = fx(x0);
        paint.linear.y0 = fx(y0);
        paint.linear.dtdx = fx((x1 - x0) / l2);
        paint.linear.dtdy = fx((y1 - y0) / l2);
        cairo_pattern_t *p = cairo_pattern_create_linear(x0 + kCairoShift, y0 + kCairoShift, x1 + kCairoShift,
                                                         y1 + kCairoShift);
        for (size_t i = 0; i < colours.size(); ++i)
            cairo_pattern_add_color_stop_rgb(p, offsets[i] / 65536.0, ((colours[i] >> 16) & 0xFF) / 255.0,
                                             ((colours[i] >> 8) & 0xFF) / 255.0, (colours[i] & 0xFF) / 255.0);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(images.cr, p);
        fillRectangle(images, 3.3, 2.6, 115.2, 96.7);
        cairo_pattern_destroy(p);
        EXPECT_LE(images.differing(), 0.01);
    }
    {
        Images images;
        const double cx = 55.3, cy = 48.7, radius = 40;
        MMRenderStyle &paint = images.ours.gc.style.fillPaint;
        paint.kind = MM_PAINT_RADIAL_GRADIENT;
        paint.radial.stops = MMGradientStops{ 4, colours.data(), offsets.data(), 0 };
        // An ellipse: 40 across, 20 down.
        paint.radial.m0 = fx(1 / radius);
        paint.radial.m3 = fx(2 / radius);
        paint.radial.cx = fx(cx);
        paint.radial.cy = fx(cy);
        cairo_pattern_t *p = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
        for (size_t i = 0; i < colours.size(); ++i)
            cairo_pattern_add_color_stop_rgb(p, offsets[i] / 65536.0, ((colours[i] >> 16) & 0xFF) / 255.0,
                                             ((colours[i] >> 8) & 0xFF) / 255.0, (colours[i] & 0xFF) / 255.0);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_matrix_t m;
        cairo_matrix_init(&m, 1, 0, 0, 2, -(cx + kCairoShift), -2 * (cy + kCairoShift));
        cairo_pattern_set_matrix(p, &m);
        cairo_set_source(images.cr, p);
        fillRectangle(images, 0.5, 1.5, 118.5, 97.5);
        cairo_pattern_destroy(p);
        EXPECT_LE(images.differing(), 0.01);
    }
}

// A 16 x 12 image of soft colour ramps, scaled by 3.5 and rotated 30
// degrees, and scaled by 2.5 alone (rows kept: a path of its own), sampled
// bilinearly. Ours maps a device pixel's own coordinates
// through the matrix and interpolates between pixels at whole image
// coordinates; cairo samples at pixel centres and interpolates between
// pixel centres: the matrices given to each differ by those half pixels.
TEST(CairoComparison, BilinearImagePattern)
{
    const int w = 16, h = 12;
    std::vector<uint32_t> image((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image[(size_t)y * w + x] = 0xFF000000u | (uint32_t)(x * 16) << 16 | (uint32_t)(y * 20) << 8 |
                                       (uint32_t)((x + y) % 4 * 60);
    for (const auto &placement : { std::make_pair(3.5, 30.0), std::make_pair(2.5, 0.0) }) {
        SCOPED_TRACE(placement.second);
        const double scale = placement.first, angle = placement.second * M_PI / 180, ex = placement.second ? 50 : 8, ey = 5;
        // Image to device: rotate and scale, then translate; device to image is
        // its inverse.
        const double a = scale * std::cos(angle), b = scale * std::sin(angle), c = -b, d = a;
        const double det = a * d - b * c;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        const double ie = -(ia * ex + ic * ey), iff = -(ib * ex + id * ey);

        Images images;
        MMRenderStyle &paint = images.ours.gc.style.fillPaint;
        paint.kind = MM_PAINT_IMAGE_PATTERN;
        paint.opacity = MM_FIX_ONE;
        paint.pattern.matrix = MMMatrix2D{ fx(ia), fx(ib), fx(ic), fx(id), fx(ie), fx(iff) };
        paint.pattern.image = MMPixmap{ (uint16_t)w, (uint16_t)h, (uint32_t)w * 4, 0, image.data(), nullptr, 0 };
        images.ours.gc.style.imageSampling = MM_SAMPLING_BILINEAR;

        cairo_surface_t *source = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(image.data()),
                                                                      CAIRO_FORMAT_RGB24, w, h, w * 4);
        cairo_pattern_t *p = cairo_pattern_create_for_surface(source);
        // cairo device to image: P(X) = M(X - 0.5) + 0.5, M ours.
        cairo_matrix_t m;
        cairo_matrix_init(&m, ia, ib, ic, id, ie - 0.5 * (ia + ic) + 0.5, iff - 0.5 * (ib + id) + 0.5);
        cairo_pattern_set_matrix(p, &m);
        cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(images.cr, p);
        fillRectangle(images, 2.5, 2.5, 116.5, 95.5);
        cairo_pattern_destroy(p);
        cairo_surface_destroy(source);
        EXPECT_LE(images.differing(), 0.01);
    }
}
