// Strokes and paints from untrusted bytes: a polyline (any 32-bit points)
// stroked with random widths from nothing to huge, every join and cap, any
// miter limit, dash arrays and offsets (zero, negative, huge), and painted
// with a random paint: solid, XOR, linear and radial gradients with stop
// lists that may be empty, equal or descending, or an image pattern of a
// random size, palette and alpha flag with any matrix (singular ones too)
// in every sampling. The path is also filled with the paint, and drawn as
// an elliptical rectangle and an arc.
//
// Checks, besides "no memory error, no hang": nothing is written outside
// the target (its border in a larger buffer stays untouched), the coverage
// line is empty and the scratch stack free after every operation.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/scan/mmscan.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kSide = 32;

// Bytes and words, with values near the target mostly, anything sometimes.
class Reader : public FuzzReader
{
public:
    using FuzzReader::FuzzReader;
    MMFixed value()
    {
        const uint8_t kind = byte();
        const uint32_t raw = word();
        switch (kind % 4) {
        case 0:
            return (MMFixed)raw;
        case 1:
            return (MMFixed)(raw % (uint32_t)(64 * 65536)) - 16 * 65536;
        default:
            return (MMFixed)(raw % (uint32_t)(40 * 256)) * 256;
        }
    }
    MMPoint2D point()
    {
        const MMFixed x = value();
        return MMPoint2D{ x, value() };
    }
};

struct PaintData {
    std::vector<uint32_t> colours;
    std::vector<MMFixed> offsets;
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> palette;
};

MMRenderStyle paintFrom(Reader &in, PaintData &data)
{
    MMRenderStyle p{};
    p.kind = in.byte() % 9;
    p.opacity = (in.byte() & 1) ? MM_FIX_ONE : (MMFixed)in.word();
    if (p.kind == MM_PAINT_SOLID || p.kind == MM_PAINT_SOLID_XOR) {
        p.colour = in.word();
    } else if (p.kind == MM_PAINT_LINEAR_GRADIENT || p.kind == MM_PAINT_RADIAL_GRADIENT) {
        const uint32_t n = in.byte() % 6;
        for (uint32_t i = 0; i < n; ++i) {
            data.colours.push_back(in.word());
            data.offsets.push_back(in.value());
        }
        const MMGradientStops stops{ n, data.colours.data(), data.offsets.data(), (uint8_t)(in.byte() & 1) };
        if (p.kind == MM_PAINT_LINEAR_GRADIENT)
            p.linear = MMLinearGradient{ stops, in.value(), in.value(), in.value(), in.value() };
        else
            p.radial = MMRadialGradient{ stops, in.value(), in.value(), in.value(), in.value(), in.value(), in.value() };
    } else if (p.kind == MM_PAINT_IMAGE_PATTERN) {
        const uint16_t w = in.byte() % 9, h = in.byte() % 9;
        const bool palette = in.byte() & 1;
        const uint32_t stride = (uint32_t)w * (palette ? 1 : 4) + in.byte() % 8;
        data.pixels.assign((stride * h + 3) / 4 + 1, 0);
        for (uint32_t &pixel : data.pixels)
            pixel = in.word();
        if (palette)
            data.palette.assign(256, in.word());
        p.pattern.matrix = MMMatrix2D{ in.value(), in.value(), in.value(), in.value(), in.value(), in.value() };
        p.pattern.image = MMPixmap{ w, h, stride, 0, data.pixels.data(), palette ? data.palette.data() : nullptr,
                                    (uint8_t)(in.byte() & 1) };
    } else if (p.kind == MM_PAINT_GLYPH_MAP) {
        p.kind = MM_PAINT_PICKING;
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in(data, size);
    MMContext2D gc;
    BorderedTarget target(gc, kSide, kSide);
    gc.style.deviceClip = MMRegion{ 0, 0, kSide, kSide };
    const uint8_t flags = in.byte();
    gc.style.antiAliasing = (flags & 1) ? MM_ANTIALIAS_EXACT : 2;
    gc.style.fillRule = (flags >> 1) & 1;
    gc.style.nonScalingStroke = (flags >> 2) & 1;
    gc.style.dashBoxMerge = (flags >> 3) & 1;
    gc.style.imageSampling = in.byte() % 3;
    gc.style.halfStrokeWidth = in.value();
    gc.style.lineJoin = in.byte() % 3;
    gc.style.lineCap = in.byte() % 3;
    gc.style.miterLimit = in.value();
    std::vector<MMFixed> dashes(in.byte() % 7);
    for (MMFixed &d : dashes)
        d = (in.byte() & 1) ? in.value() : (MMFixed)(in.byte() % 8) * 0x8000;
    gc.style.dashArray = dashes.empty() ? nullptr : dashes.data();
    gc.style.dashCount = (uint16_t)dashes.size();
    gc.style.dashOffset = in.value();
    if (flags & 0x10) {
        const MMFixed s = in.value();
        gc.style.ctm = MMMatrix2D{ s, in.value(), in.value(), s, in.value(), in.value() };
    }
    PaintData strokeData, fillData;
    gc.style.strokePaint = paintFrom(in, strokeData);
    gc.style.fillPaint = paintFrom(in, fillData);
    gc.pickX = in.byte() % kSide;
    gc.pickY = in.byte() % kSide;

    std::vector<MMPoint2D> points;
    while (!in.done() && points.size() < 200)
        points.push_back(in.point());
    if (!points.empty()) {
        MMPath path(0, 0);
        path.MoveTo(points[0]);
        if (points.size() > 1)
            path.BezierTo((flags & 0x20) ? MM_PATH_LINE : MM_PATH_CUBIC, points.data() + 1,
                          (flags & 0x20) ? (uint32_t)points.size() - 1 : (uint32_t)(points.size() - 1) / 3);
        if (flags & 0x40)
            path.Close();
        path.End();
        gc.drawPath(&path);
        fuzzCheck(gc.coverage.isEmpty());
        fuzzCheck(gc.stack.used == 0);
    }
    const MMPoint2D centre = points.empty() ? MMPoint2D{ 0, 0 } : points[0];
    gc.drawEllipticalRect(centre.x, centre.y, gc.style.miterLimit, gc.style.dashOffset, gc.style.halfStrokeWidth,
                          gc.style.halfStrokeWidth);
    gc.drawCircularArc(centre, gc.style.dashOffset, gc.style.miterLimit, gc.style.halfStrokeWidth, flags & 0x80,
                       flags & 0x40);
    fuzzCheck(gc.coverage.isEmpty());
    fuzzCheck(gc.stack.used == 0);
    target.checkBorder();
    return 0;
}
