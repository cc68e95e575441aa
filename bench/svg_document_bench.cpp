// Loading a skin-like SVG document of about 100 KB (about 2,000 elements and
// 300 ids: groups of rects, paths, texts with text, images, gradients and a
// few handlers) into the engine's tree, plain and gzip-compressed, measured
// against libxml2's SAX parse and expat with empty callbacks and against
// QSvgRenderer::load of the same bytes; and the engine's gzip unpacking alone
// against zlib's uncompress into a preallocated buffer.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/parser/gzipreader.h"

#include "graphics2d/memory/mmalloc.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <QByteArray>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <zlib.h>

#include <stdio.h>
#include <string>
#include <vector>

namespace {

/* The skin: each block a group with an id, a gradient, a background rect,
 * a path, a text with its text, an image and, every tenth block, a
 * handler. */
const std::string &skin()
{
    static const std::string text = [] {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                        "width=\"240\" height=\"320\" viewBox=\"0 0 240 320\">\n<title>Skin</title>\n";
        char block[1024];
        for (int i = 0; i < 300; ++i) {
            snprintf(block, sizeof block,
                     "<g id=\"item%d\" transform=\"translate(0,%d)\">\n"
                     "  <linearGradient id=\"grad%d\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
                     "stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\"#3366cc\"/></linearGradient>\n"
                     "  <rect x=\"2\" y=\"1\" width=\"236\" height=\"30\" rx=\"4\" fill=\"url(#grad%d)\" "
                     "stroke=\"#224488\" stroke-width=\"1\"/>\n"
                     "  <path d=\"M10 8 L20 8 L20 22 L10 22 Z M12 10 L18 10\" fill=\"none\" stroke=\"black\"/>\n"
                     "  <text x=\"30\" y=\"20\" font-size=\"12\" fill=\"#000000\">Item number %d</text>\n"
                     "%s</g>\n",
                     i, i * 32, i, i, i,
                     i % 10 == 0 ? "  <handler ev:event=\"click\">select(evt)</handler>\n" : "");
            s += block;
        }
        s += "</svg>\n";
        return s;
    }();
    return text;
}

std::vector<uint8_t> gzipped(const std::string &bytes)
{
    z_stream stream = {};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = (Bytef *)bytes.data();
    stream.avail_in = (uInt)bytes.size();
    stream.next_out = out.data();
    stream.avail_out = (uInt)out.size();
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void loadIntoEngine(benchmark::State &state, const uint8_t *bytes, size_t length)
{
    MMGPlayer *player = MMG_createPlayer(nullptr);
    MMGDocumentInfo info;
    for (auto _ : state) {
        int status = MMG_createDocument(player, "file:///skins/skin.svg", bytes, length, 1, &info);
        if (status != 0)
            state.SkipWithError(info.message);
        benchmark::DoNotOptimize(player->document);
    }
    MMG_destroyPlayer(player);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)skin().size());
}

void BM_Load_Engine_Plain(benchmark::State &state)
{
    loadIntoEngine(state, (const uint8_t *)skin().data(), skin().size());
}
BENCHMARK(BM_Load_Engine_Plain);

/* The bytes of one of the demo's skins, empty when it cannot be read. */
std::string demoSkin(const char *path)
{
    std::string text;
    if (FILE *file = fopen(path, "rb")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        fclose(file);
    }
    return text;
}

void loadDemoSkin(benchmark::State &state, const std::string &text)
{
    if (text.empty()) {
        state.SkipWithError("the skin could not be read");
        return;
    }
    loadIntoEngine(state, (const uint8_t *)text.data(), text.size());
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}

/* The demo's list skin: small, with a script, so that the document's script
 * engine (made with the document, destroyed with the one before it) and the
 * script's run are most of its load. */
void BM_Load_Engine_ListSkin(benchmark::State &state)
{
    static const std::string listSkin = demoSkin(VESK_CONTENT_DIR "/skins/default/list/list.svg");
    loadDemoSkin(state, listSkin);
}
BENCHMARK(BM_Load_Engine_ListSkin);

/* The options popup's skin: no script, a style sheet and a row template with
 * its animations, so that the XML, the values and the animations' set-up are
 * the whole load. */
void BM_Load_Engine_PopupSkin(benchmark::State &state)
{
    static const std::string popupSkin = demoSkin(VESK_CONTENT_DIR "/skins/default/menu/popup.svg");
    loadDemoSkin(state, popupSkin);
}
BENCHMARK(BM_Load_Engine_PopupSkin);

/* The options popup's rows as its menu makes them: the row template copied
 * once per entry with the entry's suffix (ids, values and the row's
 * animations, set up), then the copies destroyed. Each copied animation value
 * prints the engine's note on standard output, as it does in the player. */
void BM_Clone_PopupRows(benchmark::State &state)
{
    static const std::string popupSkin = demoSkin(VESK_CONTENT_DIR "/skins/default/menu/popup.svg");
    MMGPlayer *player = MMG_createPlayer(nullptr);
    MMGDocumentInfo info;
    if (popupSkin.empty() ||
        MMG_createDocument(player, "file:///skins/popup.svg", (const uint8_t *)popupSkin.data(), popupSkin.size(), 1,
                           &info) != 0) {
        state.SkipWithError("the popup skin could not be loaded");
        MMG_destroyPlayer(player);
        return;
    }
    const TIRN::XML::XMLIdmapEntry *entry = player->document->idMap.getObject("item");
    TIRN::XML::XMLElement *item = entry ? (TIRN::XML::XMLElement *)entry->object : nullptr;
    const int rows = 8;
    TIRN::XML::XMLElement *copies[rows];
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) {
            char suffix[8];
            int length = snprintf(suffix, sizeof suffix, ".%d", i);
            copies[i] = MMG_cloneElement(item, suffix, (size_t)length);
        }
        MMG_destroyTrees(copies, rows);
    }
    fflush(stdout);
    MMG_destroyPlayer(player);
    state.SetItemsProcessed((int64_t)state.iterations() * rows);
}
BENCHMARK(BM_Clone_PopupRows);

void BM_Load_Engine_Gzip(benchmark::State &state)
{
    std::vector<uint8_t> packed = gzipped(skin());
    loadIntoEngine(state, packed.data(), packed.size());
}
BENCHMARK(BM_Load_Engine_Gzip);

void BM_Load_Libxml2Sax(benchmark::State &state)
{
    xmlSAXHandler handler = {};
    handler.startElement = [](void *, const xmlChar *, const xmlChar **) {};
    handler.endElement = [](void *, const xmlChar *) {};
    handler.characters = [](void *, const xmlChar *, int) {};
    for (auto _ : state) {
        int status = xmlSAXUserParseMemory(&handler, nullptr, skin().data(), (int)skin().size());
        if (status != 0)
            state.SkipWithError("libxml2 refused the skin");
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)skin().size());
}
BENCHMARK(BM_Load_Libxml2Sax);

void BM_Load_Expat(benchmark::State &state)
{
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, [](void *, const XML_Char *, const XML_Char **) {}, [](void *, const XML_Char *) {});
        XML_SetCharacterDataHandler(parser, [](void *, const XML_Char *, int) {});
        if (XML_Parse(parser, skin().data(), (int)skin().size(), 1) != XML_STATUS_OK)
            state.SkipWithError("expat refused the skin");
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)skin().size());
}
BENCHMARK(BM_Load_Expat);

void BM_Load_QSvgRenderer(benchmark::State &state)
{
    QByteArray bytes(skin().data(), (int)skin().size());
    for (auto _ : state) {
        QSvgRenderer renderer;
        if (!renderer.load(bytes))
            state.SkipWithError("QSvgRenderer refused the skin");
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)skin().size());
}
BENCHMARK(BM_Load_QSvgRenderer);

void BM_Gunzip_Engine(benchmark::State &state)
{
    std::vector<uint8_t> packed = gzipped(skin());
    for (auto _ : state) {
        uint8_t *out;
        size_t length;
        TIRN::XML::GzipReader::unpack(packed.data(), packed.size(), &out, &length);
        benchmark::DoNotOptimize(out);
        TIRN::Graphics2D::mmFree(out);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)skin().size());
}
BENCHMARK(BM_Gunzip_Engine);

void BM_Gunzip_ZlibUncompress(benchmark::State &state)
{
    std::vector<uint8_t> packed(compressBound(skin().size()));
    uLongf packedLength = packed.size();
    compress2(packed.data(), &packedLength, (const Bytef *)skin().data(), skin().size(), 9);
    std::vector<uint8_t> out(skin().size());
    for (auto _ : state) {
        uLongf length = out.size();
        if (uncompress(out.data(), &length, packed.data(), packedLength) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)skin().size());
}
BENCHMARK(BM_Gunzip_ZlibUncompress);

} // namespace

int main(int argc, char **argv)
{
    /* QSvgRenderer wants an application object; no window is shown. */
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
