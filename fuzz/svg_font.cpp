// Arbitrary bytes as an SVG document that defines its own fonts: the
// document is loaded and drawn by the render walk (styles pick fonts by
// family), then every font it registered measures and draws a few lines
// (ligature and kerning candidates, white space, and the input's last bytes
// as characters) upright, slanted with rotation, per-character positions and
// a stroke, and in bounds mode; the layout's advance helper and the Unicode
// range matcher see the same characters.
//
// Checks, besides "no memory error, no hang": nothing is written outside the
// target, and the scratch stack is free after every line.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/fonts/svgtext.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "fuzz_support.h"
#include "svg_fuzz_host.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace TIRN::Graphics2D;
using TIRN::MMS::SVGFontText;

namespace {

const int kSide = 48;

std::vector<MMWChar> wide(const char *text)
{
    std::vector<MMWChar> out(text, text + strlen(text));
    out.push_back(0);
    return out;
}

// The input's last bytes, one character each (zeros become spaces).
std::vector<MMWChar> tailOf(const uint8_t *data, size_t size)
{
    const size_t count = size < 24 ? size : 24;
    std::vector<MMWChar> out;
    for (size_t i = size - count; i < size; ++i)
        out.push_back(data[i] ? (MMWChar)data[i] : (MMWChar)' ');
    out.push_back(0);
    return out;
}

void drawLines(MMContext2D &gc, const std::vector<std::vector<MMWChar>> &texts)
{
    std::vector<const MMWChar *> lines;
    for (const std::vector<MMWChar> &text : texts)
        lines.push_back(text.data());
    SVGFontText::drawSVGText(&gc, lines.data(), (uint32_t)lines.size(), 2 * 0x10000, 30 * 0x10000);
    fuzzCheck(gc.stack.used == 0);
    for (const MMWChar *line : lines) {
        MMFixed x = 0, y = 0;
        SVGFontText::renderSVGText(&gc, line, &x, &y, gc.style.xCount, gc.style.yCount, false, 0);
        fuzzCheck(gc.stack.used == 0);
    }
}

void useFont(MMContext2D &gc, MMSVGFont *font, const std::vector<MMWChar> &tail)
{
    const std::vector<std::vector<MMWChar>> texts = {wide("ffi ff AVA To"), wide("  a\tb\r\nc  "), tail};
    MMStyle saved = gc.style;
    gc.style.svgFont = font;
    gc.style.fontSize = 16 * 0x10000;
    gc.style.fillPaint.kind = MM_PAINT_SOLID;
    gc.style.fillPaint.colour = 0xFF000000u;
    gc.style.fillPaint.opacity = 0x10000;
    gc.style.strokePaint.kind = MM_PAINT_NONE;
    gc.style.ctm = MMMatrix2D::identity();
    drawLines(gc, texts);

    MMFixed xs[3] = {1 * 0x10000, 20 * 0x10000, -5 * 0x10000}, ys[2] = {40 * 0x10000, 10 * 0x10000};
    MMFixed angles[2] = {30 * 0x10000, -90 * 0x10000};
    gc.style.xList = xs;
    gc.style.xCount = 3;
    gc.style.yList = ys;
    gc.style.yCount = 2;
    gc.style.rotateList = angles;
    gc.style.rotateCount = 2;
    gc.style.fontStyle = 1 << 4;
    gc.style.textAnchor = 1;
    gc.style.preserveSpace = 1;
    gc.style.strokePaint.kind = MM_PAINT_SOLID;
    gc.style.strokePaint.colour = 0xFF0000FFu;
    gc.style.strokePaint.opacity = 0x10000;
    gc.style.halfStrokeWidth = 0x8000;
    drawLines(gc, texts);

    gc.style.xCount = gc.style.yCount = 1;
    gc.style.textAnchor = 2;
    gc.style.drawFlags |= MM_DRAW_BOUNDS;
    drawLines(gc, texts);
    gc.style = saved;

    MMStyle style = gc.style;
    style.svgFont = font;
    style.fontSize = 12 * 0x10000;
    for (const MMWChar *c = tail.data(); *c; ++c) {
        TIRN::MMS::svgGlyphWidthHelper(&style, *c);
        SVGFontText::matchUnicodeRange(tail.data(), (uint32_t)(c - tail.data()), *c);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    MMContext2D gc;
    BorderedTarget target(gc, kSide, kSide);
    gc.style.deviceClip = {0, 0, kSide, kSide};
    MMGPlayer *player = MMG_createPlayer(&gc);
    if (!player)
        return 0;
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/fonts.svg", data, size, 1, &info) == 0 && player->document) {
        TIRN::MMS::Document *document = player->document;
        TIRN::MMS::Renderer renderer;
        memset(&renderer, 0, sizeof renderer);
        if (renderer.initialize(document, &gc) == 0) {
            bool drawn = false;
            renderer.redraw(true, &drawn);
        }
        renderer.deinitialize();
        const std::vector<MMWChar> tail = tailOf(data, size);
        for (uint32_t i = 0; i < document->fontTable.getCount(); ++i) {
            TIRN::XML::XMLIdmapEntry *entry = document->fontTable.getEntry(i);
            if (entry->kind == TIRN::MMS::FontEntryKind && entry->extra)
                useFont(gc, static_cast<MMSVGFont *>(entry->extra), tail);
        }
    }
    MMG_destroyPlayer(player);
    target.checkBorder();
    return 0;
}
