// The script bridge measured side by side with the engine's own plain objects,
// in the same interpreter and the same loop:
//   reading a property of a native node through its wrapper (test.x) against
//   reading a property of a plain script object;
//   calling a native method with three arguments against calling a plain
//   script function with three arguments;
//   `new Node()` with three property writes against `{}` with three writes;
//   `typeof` of a global name that nothing defines, which our global object
//   looks up as a data source (a registry search and a failed module search
//   each time), against the same in an interpreter with the engine's plain
//   global object.
// One more measures the failed module search alone: a lookup of a data source
// that is neither registered nor installed.
// Each benchmark iteration runs one script call that loops kLoop times, so the
// cost of entering the interpreter is shared out; items are the loop's steps.
// Compare the pairs (ours / the engine's) by their time per item.
#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "zscript/scripting.h"

#include <kjs/JSLock.h>
#include <kjs/interpreter.h>
#include <kjs/ustring.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLoop = 1000;

// A memory node with a native three-argument method.
class BenchNode : public MemNode
{
public:
    BenchNode() : MemNode(QStringLiteral("bench")) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == QLatin1String("sum3"))
            return VARIANT_TYPE_METHOD;
        return MemNode::getSupportedTypes(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name == QLatin1String("sum3") && argc == 3)
            return variant(argv[0].intValue() + argv[1].intValue() + argv[2].intValue());
        return MemNode::callNative(name, argc, argv);
    }
};

// The script context with the node "test" (x = 7) and the loops of both sides.
Scripting *benchScripting()
{
    static Scripting *scripting = [] {
        Scripting *s = Scripting::getScripting();
        static variant node(new BenchNode);
        node.nodeValue()->setNativeProperty(QStringLiteral("x"), variant(7));
        s->getZScript()->defineGlobalProperty(s->getContext(), "test", node.nodeValue());
        variant result;
        s->unloadScript(s->loadAndEvalScript(QStringLiteral(R"(
            var plain = {x: 7};
            function plainSum3(a, b, c) { return a + b + c; }
            function readNative(n) { var s = 0; for (var i = 0; i < n; ++i) s += test.x; return s; }
            function readPlain(n) { var s = 0; for (var i = 0; i < n; ++i) s += plain.x; return s; }
            function callNative(n) { var s = 0; for (var i = 0; i < n; ++i) s += test.sum3(i, 2, 3); return s; }
            function callPlain(n) { var s = 0; for (var i = 0; i < n; ++i) s += plainSum3(i, 2, 3); return s; }
            function makeNodes(n) { var o; for (var i = 0; i < n; ++i) { o = new Node(); o.a = i; o.b = 'b'; o.c = 3; } return o; }
            function makePlain(n) { var o; for (var i = 0; i < n; ++i) { o = {}; o.a = i; o.b = 'b'; o.c = 3; } return o; }
            function typeofUndefined(n) { var s = 0; for (var i = 0; i < n; ++i) if (typeof nosuchname == 'undefined') ++s; return s; }
        )"), -1, result, QStringLiteral("bench"), 0));
        return s;
    }();
    return scripting;
}

// Runs "<function>(kLoop)" once per iteration, compiled once.
void runLoop(benchmark::State &state, const char *function)
{
    Scripting *s = benchScripting();
    void *handle = s->loadScript(QLatin1String(function) + QStringLiteral("(%1)").arg(kLoop),
                                 QStringLiteral("bench"), 0);
    variant result;
    for (auto _ : state) {
        s->evalScript(handle, result);
        benchmark::DoNotOptimize(result);
    }
    if (result.type() == VARIANT_TYPE_INVALID)
        state.SkipWithError("the script failed");
    s->unloadScript(handle);
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void BM_Read_NodeProperty(benchmark::State &state)
{
    runLoop(state, "readNative");
}
void BM_Read_PlainObjectProperty(benchmark::State &state)
{
    runLoop(state, "readPlain");
}
void BM_Call_NativeMethod3(benchmark::State &state)
{
    runLoop(state, "callNative");
}
void BM_Call_PlainFunction3(benchmark::State &state)
{
    runLoop(state, "callPlain");
}
void BM_Make_NodeWith3Writes(benchmark::State &state)
{
    runLoop(state, "makeNodes");
}
void BM_Make_PlainObjectWith3Writes(benchmark::State &state)
{
    runLoop(state, "makePlain");
}

void BM_Typeof_UndefinedGlobal(benchmark::State &state)
{
    runLoop(state, "typeofUndefined");
}

// The same loop in an interpreter of the engine's own, with its plain global object.
void BM_Typeof_UndefinedGlobalPlainEngine(benchmark::State &state)
{
    KJS::JSLock lock;
    auto *interpreter = new KJS::Interpreter;
    interpreter->ref();
    const KJS::UString source("bench");
    interpreter->evaluate(source, 0, KJS::UString(
        "function typeofUndefined(n) { var s = 0; for (var i = 0; i < n; ++i)"
        " if (typeof nosuchname == 'undefined') ++s; return s; }"));
    const KJS::UString loop(QStringLiteral("typeofUndefined(%1)").arg(kLoop).toLatin1().constData());
    for (auto _ : state) {
        KJS::Completion completion = interpreter->evaluate(source, 0, loop);
        benchmark::DoNotOptimize(completion);
    }
    interpreter->deref();
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void BM_DataSource_FailedModuleSearch(benchmark::State &state)
{
    const QString name = QStringLiteral("nosuchname");
    for (auto _ : state)
        benchmark::DoNotOptimize(DataSourceManager::getDataSource(name));
}

BENCHMARK(BM_Typeof_UndefinedGlobal);
BENCHMARK(BM_Typeof_UndefinedGlobalPlainEngine);
BENCHMARK(BM_DataSource_FailedModuleSearch);
BENCHMARK(BM_Read_NodeProperty);
BENCHMARK(BM_Read_PlainObjectProperty);
BENCHMARK(BM_Call_NativeMethod3);
BENCHMARK(BM_Call_PlainFunction3);
BENCHMARK(BM_Make_NodeWith3Writes);
BENCHMARK(BM_Make_PlainObjectWith3Writes);

} // namespace

BENCHMARK_MAIN();
