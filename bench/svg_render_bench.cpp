// Whole frames of the SVG engine beside three other SVG renderers: two
// skin-like documents (bench/fixtures: about 300 elements of rounded
// rectangles, gradients, paths and transformed groups, at 240x320 and
// 480x800), a skin of 24 gradients without text (skin-gradients.svg, made
// by bench/make-gradient-skin.py) at both sizes, and ten reference-suite files at their reference size, each
// rendered alone (parsed once) and parsed and rendered, by
//   ours     the engine's render walk into a premultiplied ARGB pixmap,
//   librsvg  rsvg_handle_render_document on a cairo image surface,
//   qt       QSvgRenderer into a QImage,
//   resvg    @resvg/resvg-js timed by bench/resvg_frame.js under node
//            (scripts/bench installs it under bench/node_modules).
// And the point of dirty regions: one changed rectangle of the 480x800
// skin redrawn through the dirty region (dirty) against a full redraw
// (full). Ratios ours/theirs and dirty/full print at the end (medians with
// --benchmark_repetitions).
// glib's headers come before Qt's, whose signals macro they would trip on.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "ratio_reporter.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

struct Document {
    std::string name; // the case name
    std::string path;
    int width;
    int height;
    QByteArray bytes;
};

std::vector<Document> &documents()
{
    static std::vector<Document> all;
    return all;
}

// The reference-suite files: shapes, strokes, gradients and structure.
const char *const SuiteFiles[] = {
    "paint-servers/linearGradient/many-stops",
    "paint-servers/radialGradient/gradientTransform-and-transform",
    "painting/fill-opacity/with-linearGradient",
    "painting/stroke-dasharray/on-a-circle",
    "painting/stroke-linejoin/miter-clip",
    "painting/stroke-linecap/open-path-with-round",
    "shapes/path/M-C-S",
    "shapes/polygon/simple-case",
    "structure/svg/preserveAspectRatio=xMidYMid-slice",
    "structure/transform/nested-transforms-2",
};

void addDocument(const std::string &name, const std::string &path, int width, int height)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot read %s\n", path.c_str());
        return;
    }
    documents().push_back(Document{name, path, width, height, file.readAll()});
}

void loadDocuments()
{
    addDocument("skin-240x320", VESK_BENCH_FIXTURES "/skin-240x320.svg", 240, 320);
    addDocument("skin-480x800", VESK_BENCH_FIXTURES "/skin-480x800.svg", 480, 800);
    /* A skin not tuned for the engine, without text: 24 gradients over 300
     * elements (bench/make-gradient-skin.py). */
    addDocument("gradients-240x320", VESK_BENCH_FIXTURES "/skin-gradients.svg", 240, 320);
    addDocument("gradients-480x800", VESK_BENCH_FIXTURES "/skin-gradients.svg", 480, 800);
#ifdef VESK_REFSUITE_DIR
    for (const char *file : SuiteFiles) {
        const std::string base = std::string(VESK_REFSUITE_DIR) + "/svg/" + file;
        const QSize size = QImageReader(QString::fromStdString(base + ".png")).size();
        if (size.isValid())
            addDocument(std::string("suite:") + file, base + ".svg", size.width(), size.height());
    }
#endif
}

// ---- ours ----

struct OurScene {
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer{};
    bool ready = false;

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
        if (ready)
            renderer.deinitialize();
        MMG_destroyPlayer(player);
    }
    bool load(const Document &d)
    {
        if (ready)
            renderer.deinitialize();
        memset(&renderer, 0, sizeof renderer);
        MMGDocumentInfo info;
        ready = MMG_createDocument(player, ("file://" + d.path).c_str(), (const uint8_t *)d.bytes.data(),
                                   (size_t)d.bytes.size(), 1, &info) == 0 &&
                renderer.initialize(player->document, &context) == 0;
        return ready;
    }
    bool draw(bool all)
    {
        bool drawn = false;
        return renderer.redraw(all, &drawn) == 0;
    }
};

void renderOurs(benchmark::State &state, const Document *d, bool parse)
{
    OurScene scene(d->width, d->height);
    if (!scene.load(*d) || !scene.draw(true)) {
        state.SkipWithError("the engine refused the document");
        return;
    }
    for (auto _ : state) {
        if (parse)
            scene.load(*d);
        scene.draw(true);
    }
}

// ---- librsvg ----

void renderLibrsvg(benchmark::State &state, const Document *d, bool parse)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d->width, d->height);
    cairo_t *cr = cairo_create(surface);
    const RsvgRectangle viewport = {0, 0, (double)d->width, (double)d->height};
    auto open = [d]() {
        return rsvg_handle_new_from_data((const guint8 *)d->bytes.data(), (gsize)d->bytes.size(), nullptr);
    };
    RsvgHandle *handle = open();
    auto frame = [&](RsvgHandle *h) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        return rsvg_handle_render_document(h, cr, &viewport, nullptr);
    };
    if (!handle || !frame(handle)) {
        state.SkipWithError("librsvg refused the document");
    } else {
        for (auto _ : state) {
            if (parse) {
                g_object_unref(handle);
                handle = open();
            }
            frame(handle);
        }
    }
    if (handle)
        g_object_unref(handle);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// ---- Qt SVG ----

void renderQt(benchmark::State &state, const Document *d, bool parse)
{
    QImage image(d->width, d->height, QImage::Format_ARGB32_Premultiplied);
    QSvgRenderer loaded(d->bytes);
    if (!loaded.isValid()) {
        state.SkipWithError("QSvgRenderer refused the document");
        return;
    }
    for (auto _ : state) {
        image.fill(0);
        QPainter painter(&image);
        if (parse) {
            QSvgRenderer renderer(d->bytes);
            renderer.render(&painter);
        } else {
            loaded.render(&painter);
        }
    }
}

// ---- resvg under node ----

// Runs the node script for count frames and answers their times (seconds),
// empty when node or the module is missing.
std::vector<double> resvgTimes(const Document *d, bool parse, int64_t count)
{
    const std::string command = "node --expose-gc " VESK_BENCH_DIR "/resvg_frame.js " + std::string(parse ? "parse" : "render") +
                                " '" + d->path + "' " + std::to_string(d->width) + " " + std::to_string(d->height) +
                                " " + std::to_string(count) + " 2>/dev/null";
    std::vector<double> times;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return times;
    double t;
    while (fscanf(pipe, "%lf", &t) == 1)
        times.push_back(t);
    pclose(pipe);
    return times;
}

void renderResvg(benchmark::State &state, const Document *d, bool parse)
{
    const std::vector<double> times = resvgTimes(d, parse, state.max_iterations);
    if ((int64_t)times.size() < (int64_t)state.max_iterations) {
        state.SkipWithError("resvg did not run (node and bench/node_modules/@resvg/resvg-js needed)");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(times[i++]);
}

// ---- dirty regions ----

// One row's background changes colour each time: only its box is redrawn
// (dirty), against drawing everything (full).
void redrawOneRectangle(benchmark::State &state, const Document *d, bool dirty)
{
    OurScene scene(d->width, d->height);
    if (!scene.load(*d) || !scene.draw(true)) {
        state.SkipWithError("the engine refused the document");
        return;
    }
    TIRN::XML::XMLIdmapEntry *entry = scene.player->document->idMap.getObject("row12");
    TIRN::XML::XMLElement *row = entry ? (TIRN::XML::XMLElement *)entry->object : nullptr;
    if (!row) {
        state.SkipWithError("no row12");
        return;
    }
    uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        colour ^= 0x00FF00FFu;
        row->setAttribute(TIRN::MMS::DTDNumbers::ATTR_fill, TIRN::XML::VK_PAINT, TIRN::XML::wordData(colour));
        scene.draw(!dirty);
    }
}

void registerAll()
{
    loadDocuments();
    typedef void (*Frame)(benchmark::State &, const Document *, bool);
    const struct {
        const char *engine;
        Frame frame;
    } engines[] = {{"ours", renderOurs}, {"librsvg", renderLibrsvg}, {"qt", renderQt}, {"resvg", renderResvg}};
    for (const Document &d : documents()) {
        for (bool parse : {false, true}) {
            for (const auto &e : engines) {
                const std::string name = std::string(parse ? "ParseRender/" : "Render/") + d.name + "/" + e.engine;
                auto *b = benchmark::RegisterBenchmark(name.c_str(), e.frame, &d, parse)->Unit(benchmark::kMicrosecond);
                if (e.frame == renderResvg)
                    b->UseManualTime();
            }
        }
        if (d.name == "skin-480x800") {
            benchmark::RegisterBenchmark("Redraw/one-rectangle-480x800/dirty", redrawOneRectangle, &d, true)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("Redraw/one-rectangle-480x800/full", redrawOneRectangle, &d, false)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "librsvg"}, {"ours", "qt"}, {"ours", "resvg"}, {"dirty", "full"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
