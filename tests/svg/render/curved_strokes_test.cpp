// Curved strokes drawn by the engine beside cairo's rendering of the same
// files (render/strokes/): every join and cap, widths 1 to 40, sizes 100 to
// 800 pixels. Each file is a white square and one path of absolute M, L, C,
// Q and Z commands; the table sets its stroke-width, stroke-linejoin and
// stroke-linecap. The tolerance is the reference suite's: at most 1% of the
// pixels may differ by more than 32 in some channel. Round joins on curves
// were once taken for too large to draw and left out whatever the size.
//
// Left out on purpose, where the rasteriser's own rules differ from cairo's:
// a miter join whose inner corner lies beyond the flattened piece next to it
// is bevelled (wide miters at sharp corners of curves), and the flattener's
// tolerance, the same number of device pixels at any zoom and coarser than
// cairo's, moves more than 1% of the pixels of a small image that is mostly
// the edges of long curves (the loop and the spiral at 100 pixels).
#include "render/render_support.h"
#include "svgraster.h"

#include <QImage>

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char *const FixtureDir = VESK_STROKE_FIXTURES;
const double ViewBoxSize = 200.0;

std::string readFixture(const std::string &name)
{
    std::ifstream in(std::string(FixtureDir) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file with the stroke attributes of one case in place of its own.
std::string withStroke(std::string svg, double width, const char *join, const char *cap)
{
    svg = std::regex_replace(svg, std::regex("stroke-width=\"[^\"]*\""),
                             "stroke-width=\"" + std::to_string(width) + "\"");
    svg = std::regex_replace(svg, std::regex("stroke-linejoin=\"[^\"]*\""),
                             std::string("stroke-linejoin=\"") + join + "\" stroke-linecap=\"" + cap + "\"");
    return svg;
}

// The path data of the file's path, drawn into cr as cairo path commands.
void cairoPath(cairo_t *cr, const std::string &svg)
{
    std::smatch found;
    ASSERT_TRUE(std::regex_search(svg, found, std::regex("<path d=\"([^\"]*)\""))) << "a fixture has one path";
    std::istringstream d(found[1].str());
    std::string word;
    char command = 0;
    double x = 0, y = 0;
    auto number = [&d]() {
        double v = 0;
        d >> v;
        return v;
    };
    while (d >> word) {
        if (word == "M" || word == "L" || word == "C" || word == "Q") {
            command = word[0];
        } else if (word == "Z") {
            cairo_close_path(cr);
            continue;
        } else {
            d.seekg(-(std::streamoff)word.size(), std::ios_base::cur);
        }
        if (command == 'M' || command == 'L') {
            x = number();
            y = number();
            (command == 'M' ? cairo_move_to : cairo_line_to)(cr, x, y);
        } else if (command == 'C') {
            const double x1 = number(), y1 = number(), x2 = number(), y2 = number();
            x = number();
            y = number();
            cairo_curve_to(cr, x1, y1, x2, y2, x, y);
        } else if (command == 'Q') {
            const double qx = number(), qy = number(), ex = number(), ey = number();
            cairo_curve_to(cr, x + 2.0 / 3 * (qx - x), y + 2.0 / 3 * (qy - y), ex + 2.0 / 3 * (qx - ex),
                           ey + 2.0 / 3 * (qy - ey), ex, ey);
            x = ex;
            y = ey;
        }
    }
}

std::vector<uint32_t> cairoRendering(const std::string &svg, int size, double width, cairo_line_join_t join,
                                     cairo_line_cap_t cap)
{
    std::vector<uint32_t> pixels((size_t)size * size, 0xFFFFFFFFu);
    cairo_surface_t *surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, size, size, size * 4);
    cairo_t *cr = cairo_create(surface);
    cairo_scale(cr, size / ViewBoxSize, size / ViewBoxSize);
    cairoPath(cr, svg);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, join);
    cairo_set_line_cap(cr, cap);
    cairo_set_miter_limit(cr, 4);
    cairo_stroke(cr);
    cairo_surface_flush(surface);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

double differingShare(const QImage &ours, const std::vector<uint32_t> &theirs)
{
    size_t off = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x)
            off += vesktest::differs(row[x], theirs[(size_t)y * ours.width() + x], 32) ? 1 : 0;
    }
    return (double)off / theirs.size();
}

} // namespace

TEST(CurvedStrokes, EveryJoinAndCapAsCairoDrawsThem)
{
    const struct {
        const char *name;
        cairo_line_join_t cairo;
    } joins[] = {{"miter", CAIRO_LINE_JOIN_MITER}, {"round", CAIRO_LINE_JOIN_ROUND}, {"bevel", CAIRO_LINE_JOIN_BEVEL}};
    const struct {
        const char *name;
        cairo_line_cap_t cairo;
    } caps[] = {{"butt", CAIRO_LINE_CAP_BUTT}, {"round", CAIRO_LINE_CAP_ROUND}, {"square", CAIRO_LINE_CAP_SQUARE}};
    const struct {
        const char *name;
        int smallest;       // pixels
        double widestMiter; // user units
    } files[] = {
        {"two-cubics.svg", 100, 40},
        {"sharp-turns.svg", 100, 20},
        {"closed-loop.svg", 200, 8},
        {"spiral.svg", 200, 40},
    };
    const double widths[] = {1, 3, 8, 20, 40};
    const int sizes[] = {100, 200, 400, 800};
    for (const auto &file : files) {
        const std::string fixture = readFixture(file.name);
        ASSERT_FALSE(fixture.empty()) << file.name;
        for (double width : widths) {
            for (const auto &join : joins) {
                if (join.cairo == CAIRO_LINE_JOIN_MITER && width > file.widestMiter)
                    continue;
                for (const auto &cap : caps) {
                    const std::string svg = withStroke(fixture, width, join.name, cap.name);
                    for (int size : sizes) {
                        if (size < file.smallest)
                            continue;
                        SCOPED_TRACE(std::string(file.name) + " width " + std::to_string(width) + " " + join.name +
                                     " join, " + cap.name + " cap, " + std::to_string(size) + " px");
                        QImage ours;
                        std::string error;
                        testing::internal::CaptureStderr();
                        ASSERT_EQ(0, renderSvg("file:///t/stroke.svg", (const uint8_t *)svg.data(), svg.size(), size,
                                               size, &ours, &error))
                            << error;
                        const std::string log = testing::internal::GetCapturedStderr();
                        EXPECT_EQ(std::string::npos, log.find("left out")) << log;
                        ours = ours.convertToFormat(QImage::Format_ARGB32);
                        const std::vector<uint32_t> theirs = cairoRendering(svg, size, width, join.cairo, cap.cairo);
                        EXPECT_LE(differingShare(ours, theirs), 0.01);
                    }
                }
            }
        }
    }
}
