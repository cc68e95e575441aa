// The trait methods of element objects. The ratios print after the report:
//   BM_Float/x/<engine>: one number written and read back on one element,
//     10^6 times:
//       ours        setFloatTrait/getFloatTrait from a script of the document;
//       attributeNS setAttributeNS/getAttributeNS of the same attribute as
//                   text from the same script (the engine's parse and write,
//                   the number turned into text and back in the script);
//       libxml2     xmlSetProp/xmlGetProp on the same element of the same
//                   document read by libxml2, from C++ (a real DOM doing the
//                   text form: the number printed with "%g" and read back
//                   with strtod);
//       plain       a plain KJS object's property written and read from the
//                   same script (the floor).
//   BM_Frame/setFloatTrait/ours: 100 setFloatTrait from a script, the
//     counter "frame_share" its share of a 66 ms frame (15 frames a second).
#include "ratio_reporter.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

const char kDocument[] = "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny' width='240'"
                         " height='320'><rect id='bar' x='0' y='0' width='10' height='8' fill='#3070c0'/>"
                         "<script>var ready = true;</script></svg>";
const int kCalls = 1000000;

// The document whose scripts run the loops.
struct ScriptDocument {
    ScriptDocument() : player(MMG_createPlayer(nullptr))
    {
        MMGDocumentInfo info;
        MMG_createDocument(player, "file:///bench/traits.svg", (const uint8_t *)kDocument, sizeof kDocument - 1, 1,
                           &info);
    }
    ~ScriptDocument() { MMG_destroyPlayer(player); }
    ScriptDocument(const ScriptDocument &) = delete;
    ScriptDocument &operator=(const ScriptDocument &) = delete;

    // "" or the script's error.
    std::string run(const std::string &text)
    {
        JsEngine *engine = MMG_getDocument(player) ? MMG_getDocument(player)->scriptEngine : nullptr;
        if (!engine)
            return "no script engine";
        std::u16string units(text.begin(), text.end());
        KJS::JSValue *value = nullptr;
        TIRN::XML::JsErrorInfo_ error;
        const int status = engine->addScriptToContext(reinterpret_cast<const uint16_t *>(units.data()),
                                                      (int)units.size(), 0, "bench", &value, &error);
        std::string message = status == 0 ? "" : error.message ? error.message : "failed";
        free(error.message);
        free(error.sourceName);
        return message;
    }
    MMGPlayer *player;
};

void loopInScript(benchmark::State &state, const char *body)
{
    ScriptDocument document;
    document.run("var r = document.getElementById('bar'), plain = { x: 0 }, ns = 'http://www.w3.org/2000/svg';");
    const std::string loop =
        "var v = 0; for (var i = 0; i < " + std::to_string(kCalls) + "; ++i) { " + body + " } v";
    for (auto _ : state) {
        const std::string failed = document.run(loop);
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// The same value sequence everywhere: i mod 200 halves, 0 .. 99.5.
void BM_FloatOurs(benchmark::State &state)
{
    loopInScript(state, "r.setFloatTrait('x', (i % 200) * 0.5); v += r.getFloatTrait('x');");
}
void BM_FloatAttributeNS(benchmark::State &state)
{
    loopInScript(state, "r.setAttributeNS(ns, 'x', '' + (i % 200) * 0.5); v += +r.getAttributeNS(ns, 'x');");
}
void BM_FloatPlain(benchmark::State &state)
{
    loopInScript(state, "plain.x = (i % 200) * 0.5; v += plain.x;");
}

void BM_FloatLibxml2(benchmark::State &state)
{
    xmlDocPtr doc = xmlReadMemory(kDocument, sizeof kDocument - 1, "traits.svg", nullptr, XML_PARSE_NONET);
    xmlNodePtr bar = xmlDocGetRootElement(doc)->children;
    double v = 0;
    char text[32];
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            snprintf(text, sizeof text, "%g", (i % 200) * 0.5);
            xmlSetProp(bar, BAD_CAST "x", BAD_CAST text);
            xmlChar *read = xmlGetProp(bar, BAD_CAST "x");
            v += strtod((const char *)read, nullptr);
            xmlFree(read);
        }
        benchmark::DoNotOptimize(v);
    }
    xmlFreeDoc(doc);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_FloatOurs)->Name("BM_Float/x/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatAttributeNS)->Name("BM_Float/x/attributeNS")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatLibxml2)->Name("BM_Float/x/libxml2")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatPlain)->Name("BM_Float/x/plain")->Unit(benchmark::kMillisecond);

const double kFrameMs = 66.0;

void BM_FrameOurs(benchmark::State &state)
{
    ScriptDocument document;
    document.run("var r = document.getElementById('bar');"
                 "function frame() { for (var i = 0; i < 100; ++i) r.setFloatTrait('width', i + 1); }");
    for (auto _ : state) {
        const std::string failed = document.run("frame()");
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
    }
    /* Seconds per frame over the frame's 0.066 s. */
    state.counters["frame_share"] = benchmark::Counter(
        kFrameMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOurs)->Name("BM_Frame/setFloatTrait/ours")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "attributeNS"}, {"ours", "libxml2"}, {"ours", "plain"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
