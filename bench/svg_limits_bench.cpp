// Hostile documents, timed: SVG font lookups through the font's index beside
// the scans they replace (the same lookups: the glyph of each of 150
// characters, 50 of them two-character glyphs, and the kerning of each pair,
// in a font of 10000 glyphs and 10000 kerning pairs), 100 characters drawn with a font of 100000 glyphs
// and 100000 kerning pairs, and drawings that reach the use limits (30
// levels of two uses each; chains of uses of growing length). The documents
// are made here by the same rules each time. And the pre-draw check of the
// shapes against the rasteriser's work blocks beside the skin frame it
// guards: the 480x800 skin fixture with eight curved strokes of round joins
// drawn whole, and the check of every path of it stroked with round joins
// (the most one frame can check; a shape whose outlines the cache keeps is
// not checked again).
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/fonts/svgtext.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/render/shapefits.h"
#include "svg/namespaces/core/style/geometry.h"

#include "graphics2d/context/mmcontext.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

using TIRN::Graphics2D::MMSVGFont;
using TIRN::Graphics2D::MMWChar;
using TIRN::MMS::SVGFontText;
using TIRN::MMS::SVGGlyphData;

const char *const Head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                         "width='240' height='320' viewBox='0 0 240 320'>";

// UTF-8 of a character of the CJK block.
std::string cjk(unsigned i)
{
    const unsigned c = 0x4E00 + i;
    char out[4] = {(char)(0xE0 | (c >> 12)), (char)(0x80 | ((c >> 6) & 0x3F)), (char)(0x80 | (c & 0x3F)), 0};
    return out;
}

// glyphs glyphs of two characters each (i / 320 and i % 320 of the block),
// pairs hkerns between glyphs spread over the font, then the letters a to z
// and a kerning range, and a text of 100 letters.
std::string bigFont(unsigned glyphs, unsigned pairs)
{
    std::string s = std::string(Head) + "<defs><font horiz-adv-x='500'><font-face font-family='Big' units-per-em='1000'/>"
                                        "<missing-glyph horiz-adv-x='300'/>";
    for (unsigned i = 0; i < glyphs; ++i)
        s += "<glyph unicode='" + cjk(i / 320) + cjk(i % 320) + "' d='M0 0h" + std::to_string(100 + i % 300) +
             "v700z'/>";
    for (unsigned i = 0; i < pairs; ++i) {
        const unsigned a = (i * 7919u) % glyphs, b = (i * 104729u + 13u) % glyphs;
        s += "<hkern u1='" + cjk(a / 320) + cjk(a % 320) + "' u2='" + cjk(b / 320) + cjk(b % 320) + "' k='" +
             std::to_string(i % 90) + "'/>";
    }
    /* Last in the font: the letters the drawn text is made of, kerned. */
    for (char c = 'a'; c <= 'z'; ++c)
        s += std::string("<glyph unicode='") + c + "' d='M0 0h400v700h-400z'/>";
    s += "<hkern u1='U+61-7A' u2='e,o' k='40'/></font></defs><text x='4' y='40' font-family='Big' font-size='8'>";
    for (unsigned i = 0; i < 100; ++i)
        s += (char)('a' + (i * 7) % 26);
    return s + "</text></svg>";
}

std::string doublingUses(int levels)
{
    std::string s = std::string(Head) + "<defs><g id='l0'><rect width='1' height='1' fill='green'/></g>";
    for (int i = 1; i <= levels; ++i)
        s += "<g id='l" + std::to_string(i) + "'><use xlink:href='#l" + std::to_string(i - 1) + "'/><use xlink:href='#l" +
             std::to_string(i - 1) + "' x='1'/></g>";
    return s + "</defs><use xlink:href='#l" + std::to_string(levels) + "'/></svg>";
}

std::string chainOfUses(int length)
{
    std::string s = std::string(Head) + "<defs>";
    for (int i = 0; i < length; ++i)
        s += "<use id='c" + std::to_string(i) + "' xlink:href='#c" + std::to_string(i + 1) + "'/>";
    return s + "<rect id='c" + std::to_string(length) + "' width='9' height='9'/></defs><use xlink:href='#c0'/></svg>";
}

// A document loaded into a player that draws into a 240x320 buffer (or one
// of the size given).
struct Drawing {
    explicit Drawing(const std::string &svg, int width = 240, int height = 320) : pixels((size_t)width * height)
    {
        setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
        context.target.width = (uint16_t)width;
        context.target.height = (uint16_t)height;
        context.target.bytesPerLine = (uint32_t)width * 4;
        context.target.pixels = pixels.data();
        context.target.hasAlpha = 1;
        context.style.deviceClip = {0, 0, (int16_t)width, (int16_t)height};
        player = MMG_createPlayer(&context);
        MMGDocumentInfo info;
        ok = player && MMG_createDocument(player, "file:///bench/limits.svg", (const uint8_t *)svg.data(), svg.size(),
                                          1, &info) == 0;
        memset(&renderer, 0, sizeof renderer);
        ok = ok && renderer.initialize(player->document, &context) == 0;
    }
    ~Drawing()
    {
        renderer.deinitialize();
        MMG_destroyPlayer(player);
    }
    void draw()
    {
        bool drawn = false;
        renderer.redraw(true, &drawn);
    }
    const MMSVGFont *font() const
    {
        static const char16_t family[] = u"Big";
        const TIRN::XML::XMLIdmapEntry *entry = player->document->fontTable.getObject(family);
        return entry ? static_cast<const MMSVGFont *>(entry->extra) : nullptr;
    }

    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer;
    bool ok = false;
};

// A text of 50 two-character glyphs from the font's last thousand, and 50
// letters.
std::u16string textOf(unsigned glyphs)
{
    std::u16string text;
    for (unsigned i = 0; i < 50; ++i) {
        const unsigned g = glyphs - 1 - (i * 37u) % 1000;
        text += (char16_t)(0x4E00 + g / 320);
        text += (char16_t)(0x4E00 + g % 320);
    }
    for (unsigned i = 0; i < 50; ++i)
        text += (char16_t)('a' + (i * 7) % 26);
    return text;
}

// The lookups of drawing the text: each glyph, and the kerning of each pair.
template <typename Glyph, typename Kern> int64_t lookUp(const MMSVGFont *font, const std::u16string &text, Glyph glyph,
                                                       Kern kern)
{
    const MMWChar *t = reinterpret_cast<const MMWChar *>(text.c_str());
    int64_t sum = 0;
    SVGGlyphData previous = {}, missing = {};
    for (size_t i = 0; i < text.size();) {
        SVGGlyphData g = {};
        if (glyph(font, t + i, (uint32_t)(text.size() - i), &g, &missing) != SVGFontText::GlyphFound) {
            ++i;
            continue;
        }
        if (i > 0)
            sum += kern(font, previous, g);
        sum += g.advance;
        previous = g;
        i += g.count;
    }
    return sum;
}

void BM_FontLookups(benchmark::State &state)
{
    const bool indexed = state.range(0) != 0;
    const unsigned glyphs = 10000;
    Drawing d(bigFont(glyphs, glyphs));
    const MMSVGFont *font = d.font();
    if (!d.ok || !font) {
        state.SkipWithError("the font did not load");
        return;
    }
    const std::u16string text = textOf(glyphs);
    for (auto _ : state) {
        benchmark::DoNotOptimize(indexed ? lookUp(font, text, SVGFontText::getGlyphData, SVGFontText::getKernData)
                                         : lookUp(font, text, SVGFontText::getGlyphDataByScan,
                                                  SVGFontText::getKernDataByScan));
    }
    state.SetLabel(indexed ? "ours: indexed" : "peer: the scans");
}
BENCHMARK(BM_FontLookups)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BigFontDraws100Characters(benchmark::State &state)
{
    Drawing d(bigFont(100000, 100000));
    if (!d.ok) {
        state.SkipWithError("the document did not load");
        return;
    }
    d.draw(); /* the index and the text layout are made once */
    size_t inked = 0;
    for (uint32_t p : d.pixels)
        inked += p != 0;
    if (inked == 0) {
        state.SkipWithError("the text drew nothing");
        return;
    }
    state.counters["inked pixels"] = (double)inked;
    for (auto _ : state)
        d.draw();
}
BENCHMARK(BM_BigFontDraws100Characters)->Unit(benchmark::kMillisecond);

// The 480x800 skin with eight curved strokes of round joins, width 8.
std::string skinWithCurvedStrokes()
{
    std::ifstream in(std::string(VESK_BENCH_FIXTURES) + "/skin-480x800.svg");
    std::stringstream text;
    text << in.rdbuf();
    std::string skin = text.str();
    std::string strokes;
    for (int i = 0; i < 8; ++i) {
        const std::string x = std::to_string(40 + 50 * i);
        strokes += "<path d='M" + x + " 700 C" + x + " 600 " + std::to_string(70 + 50 * i) + " 600 " + x +
                   " 650 S" + x + " 760 " + std::to_string(60 + 50 * i) +
                   " 720' fill='none' stroke='#3a6ea5' stroke-width='8' stroke-linejoin='round'/>";
    }
    return skin.replace(skin.rfind("</svg>"), 6, strokes + "</svg>");
}

void BM_SkinFrameWithCurvedStrokes(benchmark::State &state)
{
    Drawing d(skinWithCurvedStrokes(), 480, 800);
    if (!d.ok) {
        state.SkipWithError("the skin did not load");
        return;
    }
    for (auto _ : state)
        d.draw();
}
BENCHMARK(BM_SkinFrameWithCurvedStrokes)->Unit(benchmark::kMicrosecond);

void BM_StrokeChecksOfTheSkinsPaths(benchmark::State &state)
{
    Drawing d(skinWithCurvedStrokes(), 480, 800);
    std::vector<std::pair<TIRN::XML::XMLElement *, const TIRN::Graphics2D::MMPath *>> paths;
    for (TIRN::XML::XMLElement *e = d.ok ? d.player->document->firstChild : nullptr; e;) {
        TIRN::XML::XMLAttrData *value =
            e->type == TIRN::MMS::DTDNumbers::ELEM_path
                ? TIRN::MMS::attributeOf(e, TIRN::MMS::DTDNumbers::ATTR_d, TIRN::XML::VK_PATH)
                : nullptr;
        if (value && TIRN::XML::valuePointer<TIRN::Graphics2D::MMPath>(*value))
            paths.push_back({e, TIRN::XML::valuePointer<TIRN::Graphics2D::MMPath>(*value)});
        if (e->firstChild) {
            e = e->firstChild;
            continue;
        }
        while (e && !e->nextSibling)
            e = e->parent;
        e = e ? e->nextSibling : nullptr;
    }
    if (paths.size() < 8) {
        state.SkipWithError("the skin's paths were not found");
        return;
    }
    TIRN::Graphics2D::MMStyle &style = d.context.style;
    style.fillPaint.kind = TIRN::Graphics2D::MM_PAINT_NONE;
    style.strokePaint.kind = TIRN::Graphics2D::MM_PAINT_SOLID;
    style.halfStrokeWidth = 4 << 16;
    style.lineJoin = TIRN::Graphics2D::MM_JOIN_ROUND;
    style.ctm = TIRN::Graphics2D::MMMatrix2D::identity();
    int fit = 0;
    for (auto _ : state) {
        fit = 0;
        for (const auto &p : paths)
            fit += TIRN::MMS::shapeFitsDrawing(p.first, d.context, p.second, nullptr) ? 1 : 0;
        benchmark::DoNotOptimize(fit);
    }
    state.counters["paths"] = (double)paths.size();
    state.counters["fit"] = (double)fit;
}
BENCHMARK(BM_StrokeChecksOfTheSkinsPaths)->Unit(benchmark::kMicrosecond);

void BM_DoublingUsesReachTheLimit(benchmark::State &state)
{
    Drawing d(doublingUses(30));
    for (auto _ : state)
        d.draw();
}
BENCHMARK(BM_DoublingUsesReachTheLimit)->Unit(benchmark::kMillisecond);

void BM_ChainOfUses(benchmark::State &state)
{
    Drawing d(chainOfUses((int)state.range(0)));
    for (auto _ : state)
        d.draw();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChainOfUses)->RangeMultiplier(4)->Range(250, 64000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
