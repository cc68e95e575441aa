// The render walk alone, to compare the engine with itself across changes to
// the walk (run two builds one after the other, several times, and compare
// medians): a full draw of the two skin documents (bench/fixtures), a dirty
// redraw of one changed rectangle (the measuring pass and one dirty-rectangle
// walk).
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Scene {
    std::vector<uint32_t> pixels;
    std::string bytes;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer{};
    bool ready = false;

    Scene(const char *path, int width, int height) : pixels((size_t)width * height)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        context.target.width = (uint16_t)width;
        context.target.height = (uint16_t)height;
        context.target.bytesPerLine = (uint32_t)width * 4;
        context.target.pixels = pixels.data();
        context.target.hasAlpha = 1;
        context.style.deviceClip = {0, 0, (int16_t)width, (int16_t)height};
        context.style.viewportMatrix.translate(-0x8000, -0x8000);
        player = MMG_createPlayer(&context);
        MMGDocumentInfo info;
        ready = !bytes.empty() &&
                MMG_createDocument(player, (std::string("file://") + path).c_str(), (const uint8_t *)bytes.data(),
                                   bytes.size(), 1, &info) == 0 &&
                renderer.initialize(player->document, &context) == 0 && draw(true);
    }
    ~Scene()
    {
        if (ready)
            renderer.deinitialize();
        MMG_destroyPlayer(player);
    }
    bool draw(bool all)
    {
        bool drawn = false;
        return renderer.redraw(all, &drawn) == 0;
    }
};

const char *const Skins[] = {VESK_BENCH_FIXTURES "/skin-240x320.svg", VESK_BENCH_FIXTURES "/skin-480x800.svg"};
const int Sizes[][2] = {{240, 320}, {480, 800}};

void fullDraw(benchmark::State &state)
{
    const int i = (int)state.range(0);
    Scene scene(Skins[i], Sizes[i][0], Sizes[i][1]);
    if (!scene.ready) {
        state.SkipWithError("the engine refused the document");
        return;
    }
    for (auto _ : state)
        scene.draw(true);
}
BENCHMARK(fullDraw)->Name("Walk/full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void dirtyRedraw(benchmark::State &state)
{
    Scene scene(Skins[1], Sizes[1][0], Sizes[1][1]);
    TIRN::XML::XMLIdmapEntry *entry = scene.ready ? scene.player->document->idMap.getObject("row12") : nullptr;
    TIRN::XML::XMLElement *row = entry ? (TIRN::XML::XMLElement *)entry->object : nullptr;
    if (!row) {
        state.SkipWithError("no row12");
        return;
    }
    uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        colour ^= 0x00FF00FFu;
        row->setAttribute(TIRN::MMS::DTDNumbers::ATTR_fill, TIRN::XML::VK_PAINT, TIRN::XML::wordData(colour));
        scene.draw(false);
    }
}
BENCHMARK(dirtyRedraw)->Name("Walk/dirty-one-rectangle")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
