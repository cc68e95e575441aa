// Text from untrusted bytes: any UTF-16 units (ASCII mostly), font sizes
// from nothing to huge and negative, weights and slants, any ctm (singular
// ones too), per-character x, y and rotate lists, decorations, backgrounds,
// anchors, dashes, solid, XOR, none or picking fills, strokes, a clip
// polygon, bounds mode and boundsOnly, drawn with drawText and
// drawWrappedText and measured with getTextBBox, getGlyphSize and
// getTextSize. One context serves every input, so that its glyph cache
// fills up and evicts.
//
// Checks, besides "no memory error, no hang": nothing is written outside the
// target (its border in a larger buffer stays untouched), the coverage line
// is empty and the scratch stack free after every operation.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/scan/mmscan.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kSide = 40;

class Reader : public FuzzReader
{
public:
    using FuzzReader::FuzzReader;
    // Mostly within 32 pixels of the target's corner in steps of 1/64,
    // anything a quarter of the time.
    MMFixed value()
    {
        const uint8_t kind = byte();
        if (kind < 64)
            return (MMFixed)word();
        return (MMFixed)(int8_t)byte() * 0x4000 + (MMFixed)(kind & 0x3F) * 0x400;
    }
    MMFixed size()
    {
        const uint8_t kind = byte();
        return kind < 200 ? (MMFixed)(kind % 40) * 0x8000 + 0x10000 : value();
    }
    MMWChar character()
    {
        const uint8_t kind = byte();
        if (kind < 160)
            return (MMWChar)(0x20 + kind % 0x60);
        if (kind < 200)
            return (MMWChar)"\t\n\r \xA0"[kind % 5];
        const uint16_t unit = (uint16_t)(byte() << 8 | byte());
        return unit ? unit : ' ';
    }
};

std::vector<MMWChar> textFrom(Reader &in)
{
    std::vector<MMWChar> text;
    const size_t count = in.byte() % 24;
    for (size_t i = 0; i < count && !in.done(); ++i)
        text.push_back(in.character());
    text.push_back(0);
    return text;
}

MMContext2D &context()
{
    static MMContext2D *gc = [] {
        setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
        return new MMContext2D;
    }();
    return *gc;
}

void settled(MMContext2D &gc)
{
    fuzzCheck(gc.coverage.isEmpty());
    fuzzCheck(gc.stack.used == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MMContext2D &gc = context();
    Reader in(data, size);
    BorderedTarget target(gc, kSide, kSide);
    const MMStyle defaults = gc.style;
    gc.style.deviceClip = MMRegion{ 0, 0, kSide, kSide };
    gc.style.fontSize = in.size();
    gc.style.fontStyle = in.byte();
    gc.style.textDecoration = in.byte() % 5;
    gc.style.textAnchor = in.byte() % 4;
    gc.style.textBackground = in.byte() & 1;
    gc.style.textBackgroundColour = in.word();
    gc.style.antiAliasing = in.byte() & 1 ? MM_ANTIALIAS_EXACT : in.byte() % 4;
    const uint8_t paints = in.byte();
    gc.style.fillPaint.kind = (const int32_t[]){ MM_PAINT_SOLID, MM_PAINT_SOLID, MM_PAINT_NONE, MM_PAINT_SOLID_XOR,
                                                 MM_PAINT_PICKING }[paints % 5];
    gc.style.fillPaint.colour = in.word();
    gc.style.fillPaint.opacity = paints & 0x08 ? (MMFixed)in.word() : MM_FIX_ONE;
    if (paints & 0x10) {
        gc.style.strokePaint.kind = MM_PAINT_SOLID;
        gc.style.strokePaint.colour = in.word();
        gc.style.halfStrokeWidth = in.value() & 0x3FFFF;
    }
    MMFixed dashes[2] = { in.value(), in.value() };
    if (paints & 0x20) {
        gc.style.dashArray = dashes;
        gc.style.dashCount = 2;
    }
    if (paints & 0x40) {
        const MMFixed x = in.value(), y = in.value();
        gc.style.ctm = MMMatrix2D{ in.value(), in.value(), in.value(), in.value(), x, y };
    }
    MMPoint2D clip[3] = { { in.value(), in.value() }, { in.value(), in.value() }, { in.value(), in.value() } };
    if (paints & 0x80) {
        gc.style.clipPolygon = clip;
        gc.style.clipPointCount = 3;
    }
    const uint8_t lists = in.byte();
    MMFixed xs[3] = { in.value(), in.value(), in.value() };
    MMFixed ys[3] = { in.value(), in.value(), in.value() };
    MMFixed turns[3] = { in.value(), in.value(), in.value() };
    gc.style.xList = xs;
    gc.style.xCount = lists % 4;
    gc.style.yList = ys;
    gc.style.yCount = lists / 4 % 4;
    gc.style.rotateList = turns;
    gc.style.rotateCount = lists / 16 % 4;
    gc.style.drawFlags = lists & 0x40 ? MM_DRAW_BOUNDS : 0;
    gc.boundsOnly = lists >> 7;
    gc.style.viewport = MMViewportRect{ in.value(), in.value(), in.value(), in.value() };

    const std::vector<MMWChar> first = textFrom(in), second = textFrom(in);
    const MMWChar *lines[2] = { first.data(), second.data() };
    gc.drawText(lines, 2, in.value(), in.value());
    settled(gc);
    gc.penX = in.value();
    gc.penY = in.value();
    gc.drawWrappedText(second.data());
    settled(gc);
    MMFixedRegion box;
    gc.getTextBBox(first.data(), in.value(), in.value(), &box);
    MMFixed width, height;
    gc.getGlyphSize(in.character(), &width, &height);
    std::vector<MMWChar> sized = textFrom(in);
    gc.getTextSize(sized.data(), (uint32_t)sized.size() - 1, &width, &height);
    settled(gc);
    target.checkBorder();

    gc.style = defaults;
    gc.boundsOnly = 0;
    gc.errors = 0;
    gc.target = MMPixmap{};
    return 0;
}
