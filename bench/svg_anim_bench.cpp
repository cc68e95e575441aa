// Animation ticks: the document clock sampling 10, 100 and 1,000 animations
// (additive transform chains, colour cycles, motion along a 50-segment
// path, number animations chained by their ends) and the redraw of what
// they changed, one 15 fps frame (66 ms of document time) per tick; beside
// it one full render of the same document. The ratios printed are tick /
// render; the counter "of_budget" is the tick's share of the 66 ms frame.
#include "animated_document.h"
#include "ratio_reporter.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <benchmark/benchmark.h>

#include <string.h>
#include <string>
#include <vector>

namespace {

const uint32_t FrameMs = 66;

struct AnimatedScene {
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer{};
    bool ready = false;

    explicit AnimatedScene(int animations) : pixels(240 * 320)
    {
        context.target.width = 240;
        context.target.height = 320;
        context.target.bytesPerLine = 240 * 4;
        context.target.pixels = pixels.data();
        context.target.hasAlpha = 1;
        context.style.deviceClip = {0, 0, 240, 320};
        context.style.viewportMatrix.translate(-0x8000, -0x8000);
        player = MMG_createPlayer(&context);
        const std::string text = vesktest::animatedDocument(animations);
        MMGDocumentInfo info;
        ready = player &&
                MMG_createDocument(player, "file:///bench.svg", (const uint8_t *)text.data(), text.size(), 1, &info) ==
                    0 &&
                renderer.initialize(player->document, &context) == 0;
    }
    ~AnimatedScene()
    {
        renderer.deinitialize();
        MMG_destroyPlayer(player);
    }
    void draw(bool all)
    {
        bool drawn = false;
        renderer.redraw(all, &drawn);
    }
};

void tick(benchmark::State &state, int animations)
{
    AnimatedScene scene(animations);
    if (!scene.ready) {
        state.SkipWithError("load failed");
        return;
    }
    scene.draw(true);
    uint32_t t = 0;
    for (auto _ : state) {
        t += FrameMs;
        scene.player->document->sampleAnimations(t, 0);
        scene.draw(false);
    }
    state.counters["of_budget"] = benchmark::Counter((double)state.iterations() * FrameMs / 1000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void render(benchmark::State &state, int animations)
{
    AnimatedScene scene(animations);
    if (!scene.ready) {
        state.SkipWithError("load failed");
        return;
    }
    scene.player->document->sampleAnimations(1000, 0);
    for (auto _ : state)
        scene.draw(true);
}

} // namespace

int main(int argc, char **argv)
{
    for (int n : {10, 100, 1000}) {
        const std::string name = "BM_AnimationTick/" + std::to_string(n);
        benchmark::RegisterBenchmark((name + "/tick").c_str(), tick, n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/render").c_str(), render, n)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("median", {{"tick", "render"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
