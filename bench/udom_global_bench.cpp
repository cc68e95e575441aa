// The global object's services, measured beside their nearest peers.
//   BM_Timers/<N>/<engine>: N script timers firing on one tick, each listener
//     reading one property of its event, per firing ("ours": the document's
//     clock sampled as the frame tick samples it); beside a QTimer per
//     listener calling the same script function from the Qt event loop ("qtimer").
//   BM_Utf8Decode/1MB/<engine>, BM_Utf8Encode/1MB/<engine>: "binaryToString" and
//     "stringToBinary" with "UTF-8" on 1 MB, called from a script ("ours"),
//     beside QString::fromUtf8 / toUtf8 ("qt") and glibc's iconv ("iconv").
// The ratios print after the report.
#include "ratio_reporter.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>
#include <kjs/list.h>
#include <kjs/protect.h>

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char kDocument[] = "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny' width='10' "
                         "height='10'><script>var g = document.global; var v; var heard = 0;"
                         "function listener(evt) { v = evt.type; ++heard; }</script></svg>";

// A player without a graphics context over the document above.
class Skin
{
public:
    Skin() : mPlayer(MMG_createPlayer(nullptr))
    {
        MMGDocumentInfo info;
        MMG_createDocument(mPlayer, "file:///bench/global.svg", (const uint8_t *)kDocument, sizeof kDocument - 1, 1,
                           &info);
    }
    ~Skin() { MMG_destroyPlayer(mPlayer); }
    TIRN::MMS::Document *doc() const { return MMG_getDocument(mPlayer); }
    JsEngine *engine() const { return doc()->scriptEngine; }
    KJS::JSValue *global(const char *name) const
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = engine()->mInterpreter;
        return interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier(name));
    }
    void put(const char *name, KJS::JSValue *value) const
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = engine()->mInterpreter;
        interpreter->globalObject()->put(interpreter->globalExec(), KJS::Identifier(name), value);
    }
    bool run(const std::string &text) const
    {
        std::u16string units(text.begin(), text.end());
        TIRN::XML::JsErrorInfo_ error;
        KJS::JSValue *value = nullptr;
        const int status = engine()->addScriptToContext(reinterpret_cast<const uint16_t *>(units.data()),
                                                        (int)units.size(), 0, "bench", &value, &error);
        free(error.message);
        free(error.sourceName);
        return status == JsEngine::SCRIPT_OK;
    }

private:
    MMGPlayer *mPlayer;
};

template <int count> void BM_TimersOurs(benchmark::State &state)
{
    Skin skin;
    skin.run("for (var i = 0; i < " + std::to_string(count) +
             "; ++i) { var x = g.createTimer(0, 1); x.addEventListenerNS(null, 'timer', listener, false); x.start(); }");
    TIRN::MMS::Document *document = skin.doc();
    uint32_t now = 1;
    document->sampleAnimations(now, 0);
    for (auto _ : state) {
        ++now;
        document->sampleAnimations(now, 0);
    }
    const double heard = KJS::JSValue::toNumber(skin.global("heard"), skin.engine()->mInterpreter->globalExec());
    if (heard != double(count) * double(state.iterations() + 1))
        state.SkipWithError("a timer did not fire on every sample");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_firing"] =
        benchmark::Counter((double)count * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <int count> void BM_TimersQt(benchmark::State &state)
{
    Skin skin;
    KJS::JSObject *function = KJS::JSValue::getObject(skin.global("listener"));
    KJS::Interpreter *interpreter = skin.engine()->mInterpreter;
    KJS::JSObject *event;
    {
        KJS::JSLock lock;
        KJS::ExecState *exec = interpreter->globalExec();
        event = new KJS::JSObject();
        event->put(exec, KJS::Identifier("type"), KJS::jsString("timer"));
        KJS::gcProtect(event);
    }
    int fired = 0;
    std::vector<std::unique_ptr<QTimer>> timers;
    for (int i = 0; i < count; ++i) {
        timers.emplace_back(new QTimer());
        timers.back()->setSingleShot(true);
        timers.back()->setInterval(0);
        QObject::connect(timers.back().get(), &QTimer::timeout, [&] {
            KJS::JSLock lock;
            KJS::ExecState *exec = interpreter->globalExec();
            KJS::List args;
            args.append(event);
            function->call(exec, interpreter->globalObject(), args);
            ++fired;
        });
    }
    for (auto _ : state) {
        fired = 0;
        for (auto &timer : timers)
            timer->start();
        while (fired < count)
            QCoreApplication::processEvents();
    }
    {
        KJS::JSLock lock;
        KJS::gcUnprotect(event);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_firing"] =
        benchmark::Counter((double)count * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(BM_TimersOurs, 1)->Name("BM_Timers/1/ours");
BENCHMARK_TEMPLATE(BM_TimersQt, 1)->Name("BM_Timers/1/qtimer");
BENCHMARK_TEMPLATE(BM_TimersOurs, 10)->Name("BM_Timers/10/ours");
BENCHMARK_TEMPLATE(BM_TimersQt, 10)->Name("BM_Timers/10/qtimer");
BENCHMARK_TEMPLATE(BM_TimersOurs, 100)->Name("BM_Timers/100/ours");
BENCHMARK_TEMPLATE(BM_TimersQt, 100)->Name("BM_Timers/100/qtimer");

const size_t kMegabyte = 1 << 20;

// 1 MB of UTF-8: ASCII, two- and three-byte sequences mixed.
std::string utf8Text()
{
    const std::string piece = "Status: caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 12:00; ";
    std::string text;
    while (text.size() + piece.size() <= kMegabyte)
        text += piece;
    return text;
}

KJS::UString bytesAsString(const std::string &bytes)
{
    std::vector<KJS::UChar> units;
    for (char byte : bytes)
        units.push_back(KJS::UChar((unsigned short)(uint8_t)byte));
    return KJS::UString(units.data(), (int)units.size());
}

void scriptConversion(benchmark::State &state, const char *code, bool decode)
{
    Skin skin;
    const std::string bytes = utf8Text();
    const QString text = QString::fromUtf8(bytes.data(), (int)bytes.size());
    {
        KJS::JSLock lock;
        skin.put("input", decode ? KJS::jsString(bytesAsString(bytes))
                                 : KJS::jsString(KJS::UString(reinterpret_cast<const KJS::UChar *>(text.utf16()),
                                                              text.size())));
    }
    const std::string loop = std::string("var r = ") + code + "; r.length";
    for (auto _ : state)
        if (!skin.run(loop))
            state.SkipWithError("the script failed");
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

void BM_DecodeOurs(benchmark::State &state)
{
    scriptConversion(state, "g.binaryToString(input, 'UTF-8')", true);
}
void BM_EncodeOurs(benchmark::State &state)
{
    scriptConversion(state, "g.stringToBinary(input, 'UTF-8')", false);
}

void BM_DecodeQt(benchmark::State &state)
{
    const std::string bytes = utf8Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromUtf8(bytes.data(), (int)bytes.size()));
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
void BM_EncodeQt(benchmark::State &state)
{
    const std::string bytes = utf8Text();
    const QString text = QString::fromUtf8(bytes.data(), (int)bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toUtf8());
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

void iconvLoop(benchmark::State &state, const char *to, const char *from, const std::string &input, size_t outSize)
{
    iconv_t converter = iconv_open(to, from);
    std::vector<char> out(outSize);
    for (auto _ : state) {
        char *in = const_cast<char *>(input.data());
        size_t inLeft = input.size();
        char *at = out.data();
        size_t outLeft = out.size();
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &in, &inLeft, &at, &outLeft) == (size_t)-1)
            state.SkipWithError("iconv failed");
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(converter);
}

void BM_DecodeIconv(benchmark::State &state)
{
    const std::string bytes = utf8Text();
    iconvLoop(state, "UTF-16LE", "UTF-8", bytes, bytes.size() * 2 + 16);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
void BM_EncodeIconv(benchmark::State &state)
{
    const std::string bytes = utf8Text();
    const QString text = QString::fromUtf8(bytes.data(), (int)bytes.size());
    const std::string units(reinterpret_cast<const char *>(text.utf16()), (size_t)text.size() * 2);
    iconvLoop(state, "UTF-8", "UTF-16LE", units, bytes.size() + 16);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

BENCHMARK(BM_DecodeOurs)->Name("BM_Utf8Decode/1MB/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeQt)->Name("BM_Utf8Decode/1MB/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIconv)->Name("BM_Utf8Decode/1MB/iconv")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeOurs)->Name("BM_Utf8Encode/1MB/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeQt)->Name("BM_Utf8Encode/1MB/qt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeIconv)->Name("BM_Utf8Encode/1MB/iconv")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qtimer"}, {"ours", "qt"}, {"ours", "iconv"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
