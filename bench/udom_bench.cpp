// The micro-DOM's geometry values. Script reads: a method of a matrix and "x"
// of a rectangle, a million times in a script, beside a property of a plain
// object in the same interpreter. Matrix operations: mMultiply, mRotate and
// inverse on the rasteriser's matrix (what the methods run) beside QTransform
// and cairo's matrix, ns per call. The ratios print after the report:
//   BM_Read/<case>/<engine>: method and rect against plain
//   BM_Matrix/<op>/<engine>: ours against qt and cairo
#include "ratio_reporter.h"
#include "udom/binding_support.h"

#include "graphics2d/math/mmmatrix.h"

#include <QTransform>

#include <benchmark/benchmark.h>
#include <cairo.h>

using TIRN::Graphics2D::MMMatrix2D;

namespace {

void readInScript(benchmark::State &state, const char *setup, const char *read)
{
    udomtest::BindingHarness harness;
    harness.run(setup);
    const std::string loop = std::string("var v; for (var i = 0; i < 1000000; ++i) v = ") + read + "; 0";
    for (auto _ : state) {
        udomtest::Outcome out = harness.run(loop);
        if (out.threw)
            state.SkipWithError(out.text.c_str());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_ReadMethod(benchmark::State &state)
{
    readInScript(state, "var m = SVGMatrix(1, 0, 0, 1, 0, 0);", "m.mRotate");
}
void BM_ReadRectX(benchmark::State &state)
{
    readInScript(state, "var r = SVGRect(1.5, 0, 1, 1);", "r.x");
}
void BM_ReadPlain(benchmark::State &state)
{
    readInScript(state, "var o = PlainObject();", "o.x");
}
BENCHMARK(BM_ReadMethod)->Name("BM_Read/method/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRectX)->Name("BM_Read/rect/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Name("BM_Read/method/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Name("BM_Read/rect/plain")->Unit(benchmark::kMillisecond);

MMMatrix2D ours()
{
    MMMatrix2D m = MMMatrix2D::identity();
    m.a = 0x12000, m.b = 0x3000, m.c = -0x2000, m.d = 0xF000, m.e = 10 << 16, m.f = -(3 << 16);
    return m;
}
const QTransform qt(1.125, 0.1875, -0.125, 0.9375, 10, -3);
const cairo_matrix_t cairoMatrix = {1.125, 0.1875, -0.125, 0.9375, 10, -3};

void BM_MultiplyOurs(benchmark::State &state)
{
    MMMatrix2D a = ours(), b = ours(), r = ours();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&a);
        r.mul(a, b);
        benchmark::DoNotOptimize(&r);
    }
}
void BM_MultiplyQt(benchmark::State &state)
{
    QTransform a = qt, b = qt, r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&a);
        r = a * b;
        benchmark::DoNotOptimize(&r);
    }
}
void BM_MultiplyCairo(benchmark::State &state)
{
    cairo_matrix_t a = cairoMatrix, b = cairoMatrix, r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&a);
        cairo_matrix_multiply(&r, &a, &b);
        benchmark::DoNotOptimize(&r);
    }
}
void BM_RotateOurs(benchmark::State &state)
{
    MMMatrix2D m = ours();
    for (auto _ : state) {
        m.rotate(30 << 16);
        benchmark::DoNotOptimize(&m);
    }
}
void BM_RotateQt(benchmark::State &state)
{
    QTransform m = qt;
    for (auto _ : state) {
        m *= QTransform().rotate(30);
        benchmark::DoNotOptimize(&m);
    }
}
void BM_RotateCairo(benchmark::State &state)
{
    cairo_matrix_t m = cairoMatrix;
    for (auto _ : state) {
        cairo_matrix_rotate(&m, 0.5235987755982988);
        benchmark::DoNotOptimize(&m);
    }
}
void BM_InvertOurs(benchmark::State &state)
{
    MMMatrix2D m = ours();
    for (auto _ : state) {
        m.invert();
        benchmark::DoNotOptimize(&m);
    }
}
void BM_InvertQt(benchmark::State &state)
{
    QTransform m = qt;
    for (auto _ : state) {
        m = m.inverted();
        benchmark::DoNotOptimize(&m);
    }
}
void BM_InvertCairo(benchmark::State &state)
{
    cairo_matrix_t m = cairoMatrix;
    for (auto _ : state) {
        cairo_matrix_invert(&m);
        benchmark::DoNotOptimize(&m);
    }
}
BENCHMARK(BM_MultiplyOurs)->Name("BM_Matrix/multiply/ours");
BENCHMARK(BM_MultiplyQt)->Name("BM_Matrix/multiply/qt");
BENCHMARK(BM_MultiplyCairo)->Name("BM_Matrix/multiply/cairo");
BENCHMARK(BM_RotateOurs)->Name("BM_Matrix/rotate/ours");
BENCHMARK(BM_RotateQt)->Name("BM_Matrix/rotate/qt");
BENCHMARK(BM_RotateCairo)->Name("BM_Matrix/rotate/cairo");
BENCHMARK(BM_InvertOurs)->Name("BM_Matrix/invert/ours");
BENCHMARK(BM_InvertQt)->Name("BM_Matrix/invert/qt");
BENCHMARK(BM_InvertCairo)->Name("BM_Matrix/invert/cairo");

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "plain"}, {"ours", "qt"}, {"ours", "cairo"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
