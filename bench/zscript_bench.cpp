// The script bridge measured side by side with the engine's own plain objects,
// in the same interpreter and the same loop:
//   reading a property of a native node through its wrapper (test.x) against
//   reading a property of a plain script object;
//   calling a native method with three arguments against calling a plain
//   script function with three arguments;
//   `new Node()` with three property writes against `{}` with three writes.
// Each benchmark iteration runs one script call that loops kLoop times, so the
// cost of entering the interpreter is shared out; items are the loop's steps.
// Compare the pairs (ours / the engine's) by their time per item.
#include "core/memnode.h"
#include "zscript/scripting.h"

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

BENCHMARK(BM_Read_NodeProperty);
BENCHMARK(BM_Read_PlainObjectProperty);
BENCHMARK(BM_Call_NativeMethod3);
BENCHMARK(BM_Call_PlainFunction3);
BENCHMARK(BM_Make_NodeWith3Writes);
BENCHMARK(BM_Make_PlainObjectWith3Writes);

} // namespace

BENCHMARK_MAIN();
