// Paths and styles from untrusted bytes drawn into a small target: random
// commands and points (any 32-bit coordinates), fill and clip rules, clip
// polygons, every anti-aliasing value, device clips reaching anywhere, bounds
// mode and huge or degenerate matrices; besides the path, the same points as
// a raw polygon, an elliptical rectangle, an arc, and a walk along the path.
//
// Input: a header of style bytes, then records of one command byte and the
// points that command takes (8 bytes each), until the input ends. Checks,
// besides "no memory error, no hang":
//   - nothing is written outside the device clip within the target: the
//     target sits inside a larger buffer whose border must stay untouched,
//     and pixels of the target outside the clip keep their colour;
//   - the coverage line is empty again after every operation.
#include "graphics2d/path/mmanimpath.h"
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kMaxSide = 40;
const int kBorder = 3;
const uint32_t kBackground = 0x5A5A5A5A;
const uint32_t kMaxClipPoints = 24;

class Reader : public FuzzReader
{
public:
    using FuzzReader::FuzzReader;
    // Small values near the target most of the time, anything else sometimes.
    MMFixed coordinate() { return mixedFixed(-12 * 65536, 64 * 65536, 48 * 64, 1024, -4 * 65536); }
    MMPoint2D point()
    {
        const MMFixed x = coordinate();
        return MMPoint2D{ x, coordinate() };
    }
};

MMMatrix2D matrixFrom(Reader &in)
{
    switch (in.byte() % 4) {
    case 0:
        return MMMatrix2D::identity();
    case 1: {
        const MMFixed s = (MMFixed)in.word();
        return MMMatrix2D{ s, 0, 0, s, in.coordinate(), in.coordinate() };
    }
    case 2: {
        MMMatrix2D m = MMMatrix2D::identity();
        m.rotate((MMFixed)in.word());
        m.scale((MMFixed)(in.word() % 0x400000), (MMFixed)(in.word() % 0x400000));
        return m;
    }
    default:
        return MMMatrix2D{ (MMFixed)in.word(), (MMFixed)in.word(), (MMFixed)in.word(),
                           (MMFixed)in.word(), (MMFixed)in.word(), (MMFixed)in.word() };
    }
}

// Each End appends a close per earlier subpath, so a path ended after every
// command would grow with the square of the input: a few Ends are honoured.
const int kMaxEnds = 4;

void readPath(Reader &in, MMPath &path, std::vector<MMPoint2D> &all)
{
    int ends = 0;
    while (!in.done()) {
        const uint8_t command = in.byte();
        const int order = (int)(command % 7) - 3; /* -3 (invalid) to 3 */
        switch (order) {
        case -3:
            if (ends++ < kMaxEnds)
                path.End();
            break;
        case -1:
            path.Close();
            break;
        case 0: {
            const MMPoint2D p = in.point();
            all.push_back(p);
            path.MoveTo(p);
            break;
        }
        default: {
            const uint32_t stored = order < 1 ? 1 : (uint32_t)order;
            const uint32_t segments = order < 1 ? 1 : 1 + (command >> 5) % 3;
            std::vector<MMPoint2D> points;
            for (uint32_t i = 0; i < stored * segments; ++i)
                points.push_back(in.point());
            all.insert(all.end(), points.begin(), points.end());
            path.BezierTo(order, points.data(), segments);
            break;
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in(data, size);
    const int width = 1 + in.byte() % kMaxSide;
    const int height = 1 + in.byte() % kMaxSide;
    const int stride = width + 2 * kBorder;
    std::vector<uint32_t> buffer((size_t)stride * (height + 2 * kBorder), kBackground);

    MMContext2D gc;
    gc.target.width = (uint16_t)width;
    gc.target.height = (uint16_t)height;
    gc.target.bytesPerLine = (uint32_t)stride * 4;
    gc.target.pixels = buffer.data() + kBorder * stride + kBorder;
    const uint8_t flags = in.byte();
    gc.style.deviceClip = (flags & 1) ? MMRegion{ (int16_t)in.word(), (int16_t)in.word(), (int16_t)in.word(),
                                                  (int16_t)in.word() }
                                      : MMRegion{ 0, 0, (int16_t)width, (int16_t)height };
    gc.style.fillRule = in.byte();
    gc.style.clipRule = in.byte();
    gc.style.antiAliasing = in.byte();
    if (gc.style.antiAliasing > 8 && gc.style.antiAliasing < 0xF0)
        gc.style.antiAliasing %= 9;
    gc.style.fillPaint.colour = in.word();
    gc.style.fillPaint.opacity = (flags & 2) ? (MMFixed)in.word() : MM_FIX_ONE;
    gc.accumulateBBox = (flags >> 2) & 1;
    gc.boundsOnly = (flags >> 3) & 1;
    gc.style.drawFlags = (flags & 0x10) ? MM_DRAW_BOUNDS : 0;
    gc.style.ctm = matrixFrom(in);
    std::vector<MMPoint2D> clip;
    if (flags & 0x20) {
        const uint32_t n = in.byte() % kMaxClipPoints;
        for (uint32_t i = 0; i < n; ++i)
            clip.push_back(in.point());
        gc.style.clipPolygon = clip.data();
        gc.style.clipPointCount = n;
    }
    const MMPoint2D centre = in.point();
    const MMFixed rx = in.coordinate(), ry = in.coordinate();
    const MMFixed halfWidth = in.coordinate(), halfHeight = in.coordinate();
    const MMFixed startAngle = (MMFixed)in.word(), endAngle = (MMFixed)in.word();

    MMPath path(0, 0);
    std::vector<MMPoint2D> all;
    readPath(in, path, all);

    gc.drawPath(&path);
    fuzzCheck(gc.coverage.isEmpty());
    MMPath ended(path);
    ended.End();
    gc.drawPath(&ended);
    gc.paint = gc.style.fillPaint;
    if (!all.empty())
        gc.rasterPolygon(all.data(), (uint32_t)all.size());
    gc.drawEllipticalRect(centre.x, centre.y, halfWidth, halfHeight, rx, ry);
    gc.drawCircularArc(centre, rx, startAngle, endAngle, flags & 0x40, flags & 0x80);
    fuzzCheck(gc.coverage.isEmpty());
    fuzzCheck(gc.stack.used == 0);

    MMAnimPath walk(&ended);
    std::vector<MMFixed> keys(walk.getPathKeyPointCount());
    MMFixed total = 0;
    walk.getPathPos(rx, keys.data(), &total);
    for (uint32_t i = 0; i < 8; ++i)
        ended.getSegmentParam(ended.getNumberOfSegments() - i, (int)i - 1);

    // Nothing outside the clip, nothing in the border.
    const MMRegion clipRect = gc.style.deviceClip;
    for (int y = -kBorder; y < height + kBorder; ++y) {
        for (int x = -kBorder; x < width + kBorder; ++x) {
            const bool painted = x >= 0 && y >= 0 && x < width && y < height && x >= clipRect.x1 &&
                                 x < clipRect.x2 && y >= clipRect.y1 && y < clipRect.y2;
            if (!painted)
                fuzzCheck(buffer[(size_t)(y + kBorder) * stride + x + kBorder] == kBackground);
        }
    }
    return 0;
}
