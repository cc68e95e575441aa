// The script engine of SVG documents. The ratios print after the report:
//   BM_Create/50/<engine>: JsEngine::create and destruction for 50 documents
//     (ours) against 50 bare KJS interpreters made and let go (kjs); the
//     counter "bytes_each" is the heap one engine (or interpreter) holds.
//   BM_Dispatch/evt.type/<engine>: a listener whose function reads evt.type,
//     run through JsEventListener::handleEvent with the engine's event
//     (ours), against calling the same function from C++ with a plain object
//     whose "type" is "click" (kjs); items are events.
//   BM_Read/<name>/<engine>: a script reading a property 10^6 times: the
//     element methods "appendChild" (first name tested) and "endElementAt"
//     (last), and "parentNode" (a new object each read), on an element
//     object (ours), against a plain object's property in the same
//     interpreter (kjs) and a QJSEngine script reading a QObject property
//     (qjs).
//   BM_Frame/setAttributeNS/<engine>: 100 setAttributeNS calls from a script
//     (ours) against a QJSEngine script setting 100 QObject properties (qjs);
//     the counter "frame_share" is ours as a share of a 66 ms frame.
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

#include <QCoreApplication>
#include <QJSEngine>
#include <QObject>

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

// A document whose script reaches one rect as "r", and runs loops.
struct DomDocument : ScriptDocument {
    std::string run(const std::string &text)
    {
        std::u16string units(text.begin(), text.end());
        KJS::JSValue *value = nullptr;
        TIRN::XML::JsErrorInfo_ error;
        const int status = engine->addScriptToContext(reinterpret_cast<const uint16_t *>(units.data()),
                                                      (int)units.size(), 0, "bench", &value, &error);
        std::string message = error.message ? error.message : "";
        free(error.message);
        free(error.sourceName);
        return status == 0 ? "" : message;
    }
};

const int kReads = 1000000;

void readInScript(benchmark::State &state, const char *read)
{
    DomDocument document;
    document.run("var r = document.documentElement.lastElementChild; var plain = { x: 1 };");
    const std::string loop = std::string("var v; for (var i = 0; i < ") + std::to_string(kReads) +
                             "; ++i) v = " + read + ";";
    for (auto _ : state) {
        const std::string failed = document.run(loop);
        if (!failed.empty())
            state.SkipWithError(failed.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}

class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int x READ x WRITE setX)
public:
    int x() const { return mX; }
    void setX(int x) { mX = x; }

private:
    int mX = 1;
};

void readInQJSEngine(benchmark::State &state)
{
    QJSEngine engine;
    Holder holder;
    engine.globalObject().setProperty("holder", engine.newQObject(&holder));
    const QString loop = QStringLiteral("var v; for (var i = 0; i < %1; ++i) v = holder.x;").arg(kReads);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.evaluate(loop));
    engine.globalObject().deleteProperty("holder");
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_ReadAppendChild(benchmark::State &state)
{
    readInScript(state, "r.appendChild");
}
void BM_ReadEndElementAt(benchmark::State &state)
{
    readInScript(state, "r.endElementAt");
}
void BM_ReadParentNode(benchmark::State &state)
{
    readInScript(state, "r.parentNode");
}
void BM_ReadPlain(benchmark::State &state)
{
    readInScript(state, "plain.x");
}
BENCHMARK(BM_ReadAppendChild)->Name("BM_Read/appendChild/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEndElementAt)->Name("BM_Read/endElementAt/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadParentNode)->Name("BM_Read/parentNode/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Name("BM_Read/appendChild/kjs")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Name("BM_Read/endElementAt/kjs")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Name("BM_Read/parentNode/kjs")->Unit(benchmark::kMillisecond);
BENCHMARK(readInQJSEngine)->Name("BM_Read/appendChild/qjs")->Unit(benchmark::kMillisecond);
BENCHMARK(readInQJSEngine)->Name("BM_Read/endElementAt/qjs")->Unit(benchmark::kMillisecond);
BENCHMARK(readInQJSEngine)->Name("BM_Read/parentNode/qjs")->Unit(benchmark::kMillisecond);

const double kFrameMs = 66.0;

void BM_FrameOurs(benchmark::State &state)
{
    DomDocument document;
    document.run("var r = document.documentElement.lastElementChild;"
                 "function frame() { for (var i = 0; i < 100; ++i) r.setAttributeNS('http://www.w3.org/2000/svg', 'width', '' + (i + 1)); }");
    for (auto _ : state) {
        const std::string failed = document.run("frame()");
        if (!failed.empty())
            state.SkipWithError(failed.c_str());
    }
    /* Seconds per frame over the frame's 0.066 s. */
    state.counters["frame_share"] = benchmark::Counter(
        kFrameMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameQjs(benchmark::State &state)
{
    QJSEngine engine;
    Holder holder;
    engine.globalObject().setProperty("holder", engine.newQObject(&holder));
    QJSValue frame = engine.evaluate("(function() { for (var i = 0; i < 100; ++i) holder.x = i + 1; })");
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.call());
    engine.globalObject().deleteProperty("holder");
}
BENCHMARK(BM_FrameOurs)->Name("BM_Frame/setAttributeNS/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameQjs)->Name("BM_Frame/setAttributeNS/qjs")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "kjs"}, {"ours", "qjs"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#include "svg_script_bench.moc"
