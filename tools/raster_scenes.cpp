// vesk-raster-scenes: draws a fixed set of scenes with the rasteriser into PNG
// files, so that a person can look at what it paints.
//
//   vesk-raster-scenes [DIRECTORY]
//
// Every scene (shapes, curves, fill rules, clips, a zoomed curve, strokes
// with every cap and join, dashes, gradients, XOR and image patterns in every
// sampling, images copied, scaled, rotated, rounded and in nine slices; text
// in many sizes, weights, slants, decorations and anchors, wrapped paragraphs
// and right-to-left lines) is drawn in
// each anti-aliasing mode (none, 4 and 16 sub-scanlines, exact area) into
// DIRECTORY (default: the working directory) as <scene>-<mode>.png, and again
// enlarged eight times without smoothing as <scene>-<mode>-x8.png to show the
// edge pixels. It prints the files it writes and answers 1 when one cannot be
// written. Text uses the font under PYM_RES_FONT_PATH, by default Debian's
// DejaVu fonts (/usr/share/fonts/truetype/dejavu).
#include "text_scenes.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kWidth = 160;
const int kHeight = 120;
const int kMagnification = 8;

MMFixed fx(double v)
{
    return (MMFixed)std::lround(v * 65536.0);
}

MMPoint2D pt(double x, double y)
{
    return MMPoint2D{ fx(x), fx(y) };
}

void polygon(MMPath &path, const std::vector<MMPoint2D> &points)
{
    path.MoveTo(points[0]);
    path.BezierTo(MM_PATH_LINE, points.data() + 1, (uint32_t)points.size() - 1);
    path.Close();
}

void fill(MMContext2D &gc, uint32_t colour, const std::function<void(MMPath &)> &build)
{
    MMPath path(0, 0);
    build(path);
    path.End();
    if (gc.style.fillPaint.kind == MM_PAINT_SOLID && colour)
        gc.style.fillPaint.colour = colour;
    gc.drawPath(&path);
}

void star(MMPath &path, double cx, double cy, double r, int points, int step)
{
    std::vector<MMPoint2D> corners;
    for (int i = 0; i < points; ++i) {
        const double a = -M_PI / 2 + 2 * M_PI * i * step / points;
        corners.push_back(pt(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    polygon(path, corners);
}

// Rectangles on and off the pixel grid, thin slivers, triangles, a rounded
// rectangle, an ellipse, a pie and a chord, with opacity.
void shapes(MMContext2D &gc)
{
    fill(gc, 0xFF2060C0, [](MMPath &p) { polygon(p, { pt(10, 10), pt(40, 10), pt(40, 40), pt(10, 40) }); });
    fill(gc, 0xFF2060C0, [](MMPath &p) { polygon(p, { pt(45.5, 10.5), pt(75.5, 10.5), pt(75.5, 40.5), pt(45.5, 40.5) }); });
    fill(gc, 0xFF2060C0, [](MMPath &p) { polygon(p, { pt(80.3, 10.7), pt(110.6, 10.7), pt(110.6, 40.2), pt(80.3, 40.2) }); });
    for (int i = 0; i < 8; ++i) {
        const double w = 0.1 + 0.15 * i;
        fill(gc, 0xFF000000, [i, w](MMPath &p) {
            polygon(p, { pt(118 + 5 * i, 8), pt(118 + 5 * i + w, 8), pt(118 + 5 * i + w, 44), pt(118 + 5 * i, 44) });
        });
    }
    fill(gc, 0xFFC03020, [](MMPath &p) { polygon(p, { pt(12, 112), pt(30, 52), pt(48, 110) }); });
    fill(gc, 0xFFC03020, [](MMPath &p) { polygon(p, { pt(52, 60), pt(150, 56), pt(54, 64) }); });
    gc.style.fillPaint.colour = 0xFF30A040;
    gc.drawEllipticalRect(fx(80), fx(90), fx(22), fx(16), fx(8), fx(6));
    gc.style.fillPaint.opacity = 0x9000;
    gc.style.fillPaint.colour = 0xFFE0A000;
    gc.drawEllipticalRect(fx(95), fx(95), fx(14), fx(20), fx(14), fx(20));
    gc.style.fillPaint.opacity = MM_FIX_ONE;
    gc.style.fillPaint.colour = 0xFF8030A0;
    gc.drawCircularArc(pt(132, 92), fx(18), fx(20), fx(290), true, true);
    gc.style.fillPaint.colour = 0xFFFFFFFF;
    gc.drawCircularArc(pt(132, 92), fx(10), fx(200), fx(340), false, false);
}

// Cubic and quadratic curves, a circle of four cubics, an S-curve, and small
// circles down to a pixel.
void curves(MMContext2D &gc)
{
    fill(gc, 0xFF1050A0, [](MMPath &p) {
        p.MoveTo(pt(10, 60));
        const MMPoint2D c[6] = { pt(10, 5), pt(70, 5), pt(70, 60), pt(70, 110), pt(130, 110), pt(130, 60) };
        p.BezierTo(MM_PATH_CUBIC, c, 2);
        const MMPoint2D q[2] = { pt(70, 30), pt(10, 60) };
        p.BezierTo(MM_PATH_QUADRATIC, q, 1);
    });
    for (int i = 0; i < 6; ++i) {
        const double r = 0.5 + i * 1.5;
        const double k = 0.5522847498 * r;
        const double cx = 140, cy = 10 + i * 18;
        fill(gc, 0xFFD04010, [=](MMPath &p) {
            p.MoveTo(pt(cx + r, cy));
            const MMPoint2D c[12] = { pt(cx + r, cy + k), pt(cx + k, cy + r), pt(cx, cy + r),
                                      pt(cx - k, cy + r), pt(cx - r, cy + k), pt(cx - r, cy),
                                      pt(cx - r, cy - k), pt(cx - k, cy - r), pt(cx, cy - r),
                                      pt(cx + k, cy - r), pt(cx + r, cy - k), pt(cx + r, cy) };
            p.BezierTo(MM_PATH_CUBIC, c, 4);
        });
    }
}

// The same self-intersecting star and overlapping squares under the non-zero
// rule (left) and the even-odd rule (right).
void fillRules(MMContext2D &gc)
{
    for (uint8_t rule : { (uint8_t)MM_FILL_NONZERO, (uint8_t)MM_FILL_EVENODD }) {
        const double dx = rule == MM_FILL_NONZERO ? 0 : 80;
        gc.style.fillRule = rule;
        fill(gc, 0xFF204080, [dx](MMPath &p) { star(p, 40 + dx, 40, 34, 7, 3); });
        fill(gc, 0xFF806020, [dx](MMPath &p) {
            polygon(p, { pt(8 + dx, 78), pt(48 + dx, 78), pt(48 + dx, 112), pt(8 + dx, 112) });
            polygon(p, { pt(30 + dx, 88), pt(72 + dx, 88), pt(72 + dx, 116), pt(30 + dx, 116) });
        });
    }
    gc.style.fillRule = MM_FILL_NONZERO;
}

// A clip polygon (a star, even-odd on the left, non-zero on the right) and a
// device clip rectangle cutting a filled shape.
void clips(MMContext2D &gc)
{
    MMPath clipStar(0, 0);
    for (uint8_t rule : { (uint8_t)MM_FILL_EVENODD, (uint8_t)MM_FILL_NONZERO }) {
        const double dx = rule == MM_FILL_EVENODD ? 0 : 80;
        std::vector<MMPoint2D> clip;
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + 2 * M_PI * i * 2 / 5;
            clip.push_back(pt(40 + dx + 36 * std::cos(a), 50 + 36 * std::sin(a)));
        }
        gc.style.clipPolygon = clip.data();
        gc.style.clipPointCount = (uint32_t)clip.size();
        gc.style.clipRule = rule;
        fill(gc, 0xFF008080, [dx](MMPath &p) { polygon(p, { pt(4 + dx, 20), pt(76 + dx, 8), pt(70 + dx, 90), pt(10 + dx, 80) }); });
        gc.style.clipPolygon = nullptr;
    }
    gc.style.deviceClip = MMRegion{ 20, 96, 140, 114 };
    fill(gc, 0xFFA00060, [](MMPath &p) { star(p, 80, 100, 40, 9, 4); });
    gc.style.deviceClip = MMRegion{ 0, 0, (int16_t)kWidth, (int16_t)kHeight };
}

// A quarter circle seen through a zoom of 40: the curve stays smooth.
void zoom(MMContext2D &gc)
{
    gc.style.ctm = MMMatrix2D{ fx(40), 0, 0, fx(40), fx(-10), fx(-10) };
    fill(gc, 0xFF304090, [](MMPath &p) {
        const double k = 0.5522847498 * 3;
        p.MoveTo(pt(0, 0));
        const MMPoint2D corner = pt(3, 0);
        p.BezierTo(MM_PATH_LINE, &corner, 1);
        const MMPoint2D c[3] = { pt(3, k), pt(k, 3), pt(0, 3) };
        p.BezierTo(MM_PATH_CUBIC, c, 1);
    });
    gc.style.ctm = MMMatrix2D::identity();
}

// Every cap (rows) with every join (columns) on a zigzag, and a closed
// triangle per join; strokes in blue with a thin black centre line.
void strokes(MMContext2D &gc)
{
    gc.style.fillPaint.kind = MM_PAINT_NONE;
    gc.style.strokePaint.kind = MM_PAINT_SOLID;
    gc.style.strokePaint.opacity = MM_FIX_ONE;
    for (int cap = 0; cap < 3; ++cap) {
        for (int join = 0; join < 3; ++join) {
            const double x = 8 + join * 52, y = 10 + cap * 30;
            MMPath path(0, 0);
            path.MoveTo(pt(x, y + 16));
            const MMPoint2D rest[3] = { pt(x + 14, y), pt(x + 28, y + 16), pt(x + 40, y + 2) };
            path.BezierTo(MM_PATH_LINE, rest, 3);
            path.End();
            gc.style.lineCap = (uint8_t)cap;
            gc.style.lineJoin = (uint8_t)join;
            gc.style.halfStrokeWidth = fx(3.5);
            gc.style.strokePaint.colour = 0xFF3070C0;
            gc.drawPath(&path);
            gc.style.halfStrokeWidth = fx(0.3);
            gc.style.strokePaint.colour = 0xFF000000;
            gc.drawPath(&path);
        }
    }
    gc.style.halfStrokeWidth = fx(2.5);
    gc.style.strokePaint.colour = 0xFFC04020;
    for (int join = 0; join < 3; ++join) {
        gc.style.lineJoin = (uint8_t)join;
        fill(gc, 0, [join](MMPath &p) { polygon(p, { pt(14 + join * 52, 112), pt(34 + join * 52, 96), pt(48 + join * 52, 114) }); });
    }
    gc.style.strokePaint.kind = MM_PAINT_NONE;
    gc.style.fillPaint.kind = MM_PAINT_SOLID;
}

// Dash arrays (even, odd, with offsets) on lines, a dashed circle with round
// caps and a dashed rounded rectangle.
void dashes(MMContext2D &gc)
{
    gc.style.fillPaint.kind = MM_PAINT_NONE;
    gc.style.strokePaint.kind = MM_PAINT_SOLID;
    gc.style.strokePaint.opacity = MM_FIX_ONE;
    gc.style.strokePaint.colour = 0xFF205080;
    gc.style.halfStrokeWidth = fx(2);
    std::vector<MMFixed> arrays[3] = { { fx(10), fx(5) }, { fx(12), fx(4), fx(3) }, { fx(2), fx(3) } };
    for (int i = 0; i < 6; ++i) {
        std::vector<MMFixed> &dash = arrays[i % 3];
        gc.style.dashArray = dash.data();
        gc.style.dashCount = (uint16_t)dash.size();
        gc.style.dashOffset = fx(i < 3 ? 0 : -7);
        gc.style.lineCap = (uint8_t)(i % 3);
        fill(gc, 0, [i](MMPath &p) {
            p.MoveTo(pt(8, 10 + i * 8));
            const MMPoint2D end = pt(150, 10 + i * 8);
            p.BezierTo(MM_PATH_LINE, &end, 1);
        });
    }
    std::vector<MMFixed> round = { fx(6), fx(6) };
    gc.style.dashArray = round.data();
    gc.style.dashCount = 2;
    gc.style.dashOffset = 0;
    gc.style.lineCap = MM_CAP_ROUND;
    gc.style.strokePaint.colour = 0xFFC03060;
    gc.drawEllipticalRect(fx(40), fx(90), fx(22), fx(22), fx(22), fx(22));
    gc.style.lineCap = MM_CAP_BUTT;
    gc.style.lineJoin = MM_JOIN_MITER;
    gc.drawEllipticalRect(fx(110), fx(90), fx(36), fx(20), fx(8), fx(8));
    gc.style.dashArray = nullptr;
    gc.style.dashCount = 0;
    gc.style.strokePaint.kind = MM_PAINT_NONE;
    gc.style.fillPaint.kind = MM_PAINT_SOLID;
}

// Linear and radial gradients (pad beyond the stops, stop alpha), XOR, and
// images in nearest, bilinear and bicubic sampling, scaled and rotated.
void paints(MMContext2D &gc)
{
    static const uint32_t colours[] = { 0xFFE02020, 0xFFF0E040, 0xFF20A040, 0xFF2040E0 };
    static const MMFixed offsets[] = { fx(0.15), fx(0.4), fx(0.6), fx(0.85) };
    static const uint32_t fading[] = { 0xFF000000, 0x00000000 };
    static const MMFixed ends[] = { 0, MM_FIX_ONE };
    MMRenderStyle &paint = gc.style.fillPaint;
    paint = MMRenderStyle{};
    paint.opacity = MM_FIX_ONE;
    paint.kind = MM_PAINT_LINEAR_GRADIENT;
    paint.linear.stops = MMGradientStops{ 4, colours, offsets, 0 };
    paint.linear.x0 = fx(5);
    paint.linear.dtdx = fx(1.0 / 70);
    paint.linear.dtdy = fx(0.3 / 70);
    fill(gc, 0, [](MMPath &p) { polygon(p, { pt(5, 5), pt(75, 5), pt(75, 35), pt(5, 35) }); });
    paint.linear.stops = MMGradientStops{ 2, fading, ends, 1 };
    paint.linear.x0 = fx(5);
    paint.linear.dtdx = fx(1.0 / 70);
    paint.linear.dtdy = 0;
    fill(gc, 0, [](MMPath &p) { polygon(p, { pt(5, 40), pt(75, 40), pt(75, 52), pt(5, 52) }); });
    paint.kind = MM_PAINT_RADIAL_GRADIENT;
    paint.radial.stops = MMGradientStops{ 4, colours, offsets, 0 };
    paint.radial.m0 = fx(1.0 / 30);
    paint.radial.m1 = 0;
    paint.radial.m2 = fx(0.3 / 30);
    paint.radial.m3 = fx(1.5 / 30);
    paint.radial.cx = fx(120);
    paint.radial.cy = fx(28);
    gc.drawEllipticalRect(fx(120), fx(28), fx(36), fx(24), fx(6), fx(6));
    paint = MMRenderStyle{};
    paint.kind = MM_PAINT_SOLID_XOR;
    paint.colour = 0x00FFFFFF;
    paint.opacity = MM_FIX_ONE;
    gc.drawEllipticalRect(fx(100), fx(28), fx(12), fx(12), fx(12), fx(12));
    static uint32_t image[8 * 8];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image[y * 8 + x] = ((x + y) & 1) ? 0xFFF0F0F0 : (0xFF000000u | (uint32_t)(x * 32) << 16 | (uint32_t)(y * 32));
    for (int sampling = 0; sampling < 3; ++sampling) {
        const double ox = 8 + sampling * 52, oy = 62;
        MMMatrix2D toDevice = MMMatrix2D::identity();
        toDevice.scale(fx(4.5), fx(4.5));
        toDevice.rotate(fx(15));
        toDevice.translate(fx(ox + 8), fx(oy));
        MMMatrix2D toImage = toDevice;
        toImage.invert();
        paint = MMRenderStyle{};
        paint.kind = MM_PAINT_IMAGE_PATTERN;
        paint.opacity = MM_FIX_ONE;
        paint.pattern.matrix = toImage;
        paint.pattern.image = MMPixmap{ 8, 8, 32, 0, image, nullptr, 0 };
        gc.style.imageSampling = (uint8_t)sampling;
        fill(gc, 0, [ox, oy](MMPath &p) { polygon(p, { pt(ox, oy), pt(ox + 44, oy), pt(ox + 44, oy + 52), pt(ox, oy + 52) }); });
    }
    paint = MMRenderStyle{};
    paint.kind = MM_PAINT_SOLID;
    paint.opacity = MM_FIX_ONE;
    gc.style.imageSampling = MM_SAMPLING_BILINEAR;
}

// Images: copied at a whole pixel, at half opacity, scaled, rotated,
// rounded, a palette image, and a nine-slice button stretched two ways.
void images(MMContext2D &gc)
{
    static uint32_t picture[16 * 16];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture[y * 16 + x] = (x == 0 || y == 0 || x == 15 || y == 15)
                                      ? 0xFF202020
                                      : 0xFF000000u | (uint32_t)(x * 16) << 16 | (uint32_t)(y * 16) << 8 | 0x80;
    MMPixmap image{ 16, 16, 64, 0, picture, nullptr, 0 };
    const MMMatrix2D identity = MMMatrix2D::identity();
    gc.drawImage(&image, fx(6), fx(6), fx(16), fx(16), 0, 0, 1);
    gc.style.opacity = 0x8000;
    gc.drawImage(&image, fx(28), fx(6), fx(16), fx(16), 0, 0, 1);
    gc.style.opacity = MM_FIX_ONE;
    gc.style.ctm = MMMatrix2D{ fx(2.5), 0, 0, fx(2.5), fx(50), fx(4) };
    gc.drawImage(&image, 0, 0, fx(16), fx(16), 0, 0, 1);
    gc.style.ctm = identity;
    gc.style.ctm.rotate(fx(25));
    gc.style.ctm.scale(fx(1.6), fx(1.6));
    gc.style.ctm.translate(fx(115), fx(2));
    gc.drawImage(&image, 0, 0, fx(16), fx(16), 0, 0, 1);
    gc.style.ctm = MMMatrix2D{ fx(2), 0, 0, fx(2), fx(6), fx(50) };
    gc.drawImage(&image, 0, 0, fx(16), fx(16), fx(8), fx(8), 1);
    gc.drawImage(&image, fx(18), 0, fx(16), fx(16), fx(4), fx(4), 1);
    gc.style.ctm = identity;
    static uint8_t indices[8 * 8];
    static uint32_t palette[256];
    for (int i = 0; i < 64; ++i)
        indices[i] = (uint8_t)((i % 8 + i / 8) % 4);
    palette[0] = 0xFFC02020;
    palette[1] = 0xFF20C020;
    palette[2] = 0xFF2020C0;
    palette[3] = 0xFFE0E0E0;
    MMPixmap indexed{ 8, 8, 8, 0, indices, palette, 0 };
    gc.drawImage(&indexed, fx(80), fx(52), fx(8), fx(8), 0, 0, 1);
    gc.style.drawFlags = MM_DRAW_NINE_SLICE;
    gc.sliceLeft = gc.sliceTop = gc.sliceRight = gc.sliceBottom = fx(4);
    gc.drawImage(&image, fx(96), fx(50), fx(58), fx(20), 0, 0, 1);
    gc.drawImage(&image, fx(96), fx(76), fx(24), fx(40), 0, 0, 1);
    gc.style.drawFlags = 0;
}

struct Scene {
    const char *name;
    void (*draw)(MMContext2D &);
    int width = kWidth;
    int height = kHeight;
};

struct Mode {
    const char *name;
    uint8_t antiAliasing;
};

bool writeScene(const QDir &directory, const Scene &scene, const Mode &mode)
{
    const int kWidth = scene.width, kHeight = scene.height;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(0xFFF4F4F0);
    MMContext2D gc;
    gc.target.width = kWidth;
    gc.target.height = kHeight;
    gc.target.bytesPerLine = (uint32_t)image.bytesPerLine();
    gc.target.pixels = image.bits();
    gc.style.deviceClip = MMRegion{ 0, 0, (int16_t)kWidth, (int16_t)kHeight };
    gc.style.antiAliasing = mode.antiAliasing;
    scene.draw(gc);
    if (gc.errors)
        std::fprintf(stderr, "%s (%s): drawing ran out of memory\n", scene.name, mode.name);
    const QString base = QStringLiteral("%1-%2").arg(QLatin1String(scene.name), QLatin1String(mode.name));
    const QString plain = directory.filePath(base + QStringLiteral(".png"));
    const QString enlarged = directory.filePath(base + QStringLiteral("-x8.png"));
    const QImage magnified = image.scaled(kWidth * kMagnification, kHeight * kMagnification);
    if (!image.save(plain) || !magnified.save(enlarged)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(plain));
        return false;
    }
    std::printf("%s\n%s\n", qPrintable(plain), qPrintable(enlarged));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    const QDir directory(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!directory.exists() && !QDir().mkpath(directory.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }
    const Scene scenes[] = { { "shapes", shapes }, { "curves", curves }, { "fill-rules", fillRules },
                             { "clips", clips },   { "zoom", zoom },     { "strokes", strokes },
                             { "dashes", dashes }, { "paints", paints },   { "images", images },
                             { "text-sizes", drawTextSizes, 480, 420 },
                             { "text-styles", drawTextStyles, 480, 300 },
                             { "text-paragraphs", drawTextParagraphs, 480, 240 } };
    const Mode modes[] = { { "aliased", 0 }, { "aa4", 2 }, { "aa16", 4 }, { "exact", MM_ANTIALIAS_EXACT } };
    bool ok = true;
    for (const Scene &scene : scenes) {
        for (const Mode &mode : modes)
            ok = writeScene(directory, scene, mode) && ok;
    }
    return ok ? 0 : 1;
}
