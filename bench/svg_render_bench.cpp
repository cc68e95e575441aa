// The render walk: a skin-like document (about 300 elements: groups with
// transforms, rounded rectangles, gradients, paths) drawn whole at 240x320
// and 480x800, parsed and drawn, and one changed rectangle redrawn through
// the dirty region; Qt SVG's QSvgRenderer into a QImage beside it.
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "graphics2d/context/mmcontext.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <string.h>
#include <string>
#include <vector>

namespace {

// Rows of list items with a rounded, gradient-filled background, an icon
// path and two bars, under a title bar: 30 rows of 9 elements and more.
std::string skinDocument(int width, int height)
{
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
                    std::to_string(height) + "' viewBox='0 0 240 320'>"
                    "<defs><linearGradient id='bar' x1='0' y1='0' x2='0' y2='1'>"
                    "<stop offset='0' stop-color='#3a6ea5'/><stop offset='1' stop-color='#1d3b5a'/></linearGradient>"
                    "<radialGradient id='glow' cx='0.5' cy='0.5' r='0.5'>"
                    "<stop offset='0' stop-color='#ffffff' stop-opacity='0.8'/><stop offset='1' stop-color='#88aadd'/>"
                    "</radialGradient></defs>"
                    "<rect width='240' height='320' fill='#102030'/>"
                    "<rect id='title' x='0' y='0' width='240' height='24' fill='url(#bar)'/>";
    for (int i = 0; i < 30; i++) {
        const std::string y = std::to_string(28 + i * 10);
        s += "<g transform='translate(4 " + y + ") scale(1 0.3)'>"
             "<rect id='row" + std::to_string(i) + "' width='232' height='30' rx='6' fill='url(#glow)' stroke='#224466'/>"
             "<path d='M6 4 L22 4 L22 26 L6 26 Z M10 8 C14 2 18 2 18 12 Z' fill='#ffcc33' stroke='#996600'/>"
             "<circle cx='210' cy='15' r='8' fill='#44aa44'/>"
             "<rect x='30' y='6' width='140' height='6' fill='#dddddd'/>"
             "<rect x='30' y='18' width='90' height='6' fill='#999999'/>"
             "<line x1='30' y1='28' x2='200' y2='28' stroke='#335577' stroke-width='1'/>"
             "<polygon points='180,5 190,15 180,25' fill='#ffffff'/>"
             "</g>";
    }
    return s + "</svg>";
}

struct OurScene {
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer{};

    OurScene(int width, int height) : pixels((size_t)width * height)
    {
        context.target.width = (uint16_t)width;
        context.target.height = (uint16_t)height;
        context.target.bytesPerLine = (uint32_t)width * 4;
        context.target.pixels = pixels.data();
        context.target.hasAlpha = 1;
        context.target.fillColour = 0;
        context.style.deviceClip = {0, 0, (int16_t)width, (int16_t)height};
        context.style.viewportMatrix.translate(-0x8000, -0x8000);
        player = MMG_createPlayer(&context);
    }
    ~OurScene()
    {
        renderer.deinitialize();
        MMG_destroyPlayer(player);
    }
    bool load(const std::string &text)
    {
        renderer.deinitialize();
        memset(&renderer, 0, sizeof renderer);
        MMGDocumentInfo info;
        return MMG_createDocument(player, "file:///bench.svg", (const uint8_t *)text.data(), text.size(), 1, &info) == 0 &&
               renderer.initialize(player->document, &context) == 0;
    }
    void draw(bool all)
    {
        bool drawn = false;
        renderer.redraw(all, &drawn);
    }
};

void BM_RenderOurs(benchmark::State &state)
{
    const int w = (int)state.range(0), h = (int)state.range(1);
    OurScene scene(w, h);
    if (!scene.load(skinDocument(w, h))) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state)
        scene.draw(true);
}
BENCHMARK(BM_RenderOurs)->Args({240, 320})->Args({480, 800})->Unit(benchmark::kMicrosecond);

void BM_RenderQtSvg(benchmark::State &state)
{
    const int w = (int)state.range(0), h = (int)state.range(1);
    QSvgRenderer renderer(QByteArray::fromStdString(skinDocument(w, h)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
    }
}
BENCHMARK(BM_RenderQtSvg)->Args({240, 320})->Args({480, 800})->Unit(benchmark::kMicrosecond);

void BM_ParseAndRenderOurs(benchmark::State &state)
{
    const int w = (int)state.range(0), h = (int)state.range(1);
    const std::string text = skinDocument(w, h);
    OurScene scene(w, h);
    for (auto _ : state) {
        scene.load(text);
        scene.draw(true);
    }
}
BENCHMARK(BM_ParseAndRenderOurs)->Args({240, 320})->Args({480, 800})->Unit(benchmark::kMicrosecond);

void BM_ParseAndRenderQtSvg(benchmark::State &state)
{
    const int w = (int)state.range(0), h = (int)state.range(1);
    const QByteArray text = QByteArray::fromStdString(skinDocument(w, h));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QSvgRenderer renderer(text);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
    }
}
BENCHMARK(BM_ParseAndRenderQtSvg)->Args({240, 320})->Args({480, 800})->Unit(benchmark::kMicrosecond);

// One row's background changes colour each time: only its box is redrawn.
void BM_DirtyRedrawOneRectangle(benchmark::State &state)
{
    OurScene scene(480, 800);
    if (!scene.load(skinDocument(480, 800))) {
        state.SkipWithError("load failed");
        return;
    }
    scene.draw(true);
    TIRN::XML::XMLIdmapEntry *entry = scene.player->document->idMap.getObject("row12");
    TIRN::XML::XMLElement *row = entry ? (TIRN::XML::XMLElement *)entry->object : nullptr;
    if (!row) {
        state.SkipWithError("no row");
        return;
    }
    uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        colour ^= 0x00FF00FFu;
        row->setAttribute(TIRN::MMS::DTDNumbers::ATTR_fill, TIRN::XML::VK_PAINT, TIRN::XML::wordData(colour));
        scene.draw(false);
    }
}
BENCHMARK(BM_DirtyRedrawOneRectangle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
