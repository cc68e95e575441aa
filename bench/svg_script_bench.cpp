// The script engine of SVG documents. The ratios print after the report:
//   BM_Create/50/<engine>: JsEngine::create and destruction for 50 documents
//     (ours) against 50 bare KJS interpreters made and let go (kjs); the
//     counter "bytes_each" is the heap one engine (or interpreter) holds.
//   BM_Dispatch/evt.type/<engine>: a listener whose function reads evt.type,
//     run through JsEventListener::handleEvent with the engine's event
//     (ours), against calling the same function from C++ with a plain object
//     whose "type" is "click" (kjs); items are events.
#include "ratio_reporter.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/jseventlistener.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/collector.h>
#include <kjs/interpreter.h>
#include <kjs/list.h>
#include <kjs/object.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

namespace {

const int kDocuments = 50;

const char kDocument[] = "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny'>"
                         "<script>function listen(evt) { return evt.type; }</script><rect width='1' height='1'/>"
                         "</svg>";

// Fifty loaded documents without scripts of their own running yet: each
// engine of BM_Create is made over one of them.
struct Documents {
    Documents()
    {
        const char plain[] = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>";
        for (int i = 0; i < kDocuments; ++i) {
            MMGPlayer *player = MMG_createPlayer(nullptr);
            MMGDocumentInfo info;
            MMG_createDocument(player, "file:///bench/doc.svg", (const uint8_t *)plain, sizeof plain - 1, 1, &info);
            players.push_back(player);
        }
    }
    ~Documents()
    {
        for (MMGPlayer *player : players)
            MMG_destroyPlayer(player);
    }
    std::vector<MMGPlayer *> players;
};

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_CreateOurs(benchmark::State &state)
{
    Documents documents;
    JsEngine *engines[kDocuments];
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        for (int i = 0; i < kDocuments; ++i)
            engines[i] = JsEngine::create(MMG_getDocument(documents.players[i]));
        bytes = heapInUse() - before;
        for (JsEngine *engine : engines)
            delete engine;
    }
    state.counters["bytes_each"] = (double)bytes / kDocuments;
    state.SetItemsProcessed(state.iterations() * kDocuments);
}

void BM_CreateKjs(benchmark::State &state)
{
    KJS::Interpreter *interpreters[kDocuments];
    size_t bytes = 0;
    for (auto _ : state) {
        KJS::JSLock lock;
        const size_t before = heapInUse();
        for (KJS::Interpreter *&interpreter : interpreters) {
            interpreter = new KJS::Interpreter();
            interpreter->ref();
        }
        bytes = heapInUse() - before;
        for (KJS::Interpreter *interpreter : interpreters) {
            KJS::Collector::collect();
            interpreter->deref();
        }
    }
    state.counters["bytes_each"] = (double)bytes / kDocuments;
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_CreateOurs)->Name("BM_Create/50/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateKjs)->Name("BM_Create/50/kjs")->Unit(benchmark::kMillisecond);

// One document whose script defines listen(evt).
struct ScriptDocument {
    ScriptDocument() : player(MMG_createPlayer(nullptr))
    {
        MMGDocumentInfo info;
        MMG_createDocument(player, "file:///bench/listen.svg", (const uint8_t *)kDocument, sizeof kDocument - 1, 1,
                           &info);
        engine = MMG_getDocument(player)->scriptEngine;
        KJS::JSLock lock;
        listen = engine->mInterpreter->globalObject()->get(engine->mInterpreter->globalExec(),
                                                           KJS::Identifier("listen"));
    }
    ~ScriptDocument() { MMG_destroyPlayer(player); }
    MMGPlayer *player;
    JsEngine *engine;
    KJS::JSValue *listen;
};

void BM_DispatchOurs(benchmark::State &state)
{
    ScriptDocument document;
    JsEventListener listener(document.engine->mInterpreter, document.listen);
    TIRN::MMS::Event event;
    event.clear();
    event.code = TIRN::MMS::Event::CLICK;
    for (auto _ : state)
        listener.handleEvent(&event);
    state.SetItemsProcessed(state.iterations());
}

void BM_DispatchKjs(benchmark::State &state)
{
    ScriptDocument document;
    KJS::Interpreter *interpreter = document.engine->mInterpreter;
    KJS::JSLock lock;
    KJS::ExecState *exec = interpreter->globalExec();
    KJS::JSObject *function = KJS::JSValue::toObject(document.listen, exec);
    for (auto _ : state) {
        KJS::JSObject *plain = new KJS::JSObject();
        plain->put(exec, KJS::Identifier("type"), KJS::jsString("click"));
        KJS::List args;
        args.append(plain);
        benchmark::DoNotOptimize(function->call(exec, interpreter->globalObject(), args));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchOurs)->Name("BM_Dispatch/evt.type/ours");
BENCHMARK(BM_DispatchKjs)->Name("BM_Dispatch/evt.type/kjs");

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "kjs"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
