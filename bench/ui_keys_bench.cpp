// Texts of key names turned into key lists: parseKeyCodes beside the plain Qt way
// (QString::split on the separators, then one QHash<QString,int> lookup per name),
// at 1,000 and 10,000 names, so that both are seen to grow linearly. Ratios below 1
// mean parseKeyCodes is faster.
#include "ratio_reporter.h"

#include "ui/core/keys/keycodes.h"
#include "ui/core/keys/keytranslator.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// `count` names of the table and a few unknown ones, with mixed separators.
QString keyText(int count)
{
    static const char *const separators[] = {";", ", ", " ", "\t"};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1String(separators[i % 4]);
        text += i % 10 == 9 ? QStringLiteral("KEY_NOPE") : QLatin1String(kSarnKeyNames[i % kSarnKeyNameCount].name);
    }
    return text;
}

template <int Count>
void BM_ParseKeyCodes(benchmark::State &state)
{
    const QString text = keyText(Count);
    for (auto _ : state) {
        QList<int> codes;
        KeyTranslator::parseKeyCodes(text, codes);
        benchmark::DoNotOptimize(codes.size());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

template <int Count>
void BM_SplitAndHash(benchmark::State &state)
{
    const QString text = keyText(Count);
    QHash<QString, int> table;
    for (const SarnKeyName &entry : kSarnKeyNames)
        table.insert(QLatin1String(entry.name), entry.code);
    const QRegularExpression separators(QStringLiteral("[;,\\x00-\\x20]+"));
    for (auto _ : state) {
        QList<int> codes;
        for (const QString &name : text.split(separators, Qt::SkipEmptyParts)) {
            const auto found = table.constFind(name);
            if (found != table.constEnd())
                codes.append(found.value());
        }
        benchmark::DoNotOptimize(codes.size());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

} // namespace

BENCHMARK(BM_ParseKeyCodes<1000>)->Name("Keys/names1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitAndHash<1000>)->Name("Keys/names1000/qt")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseKeyCodes<10000>)->Name("Keys/names10000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitAndHash<10000>)->Name("Keys/names10000/qt")->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qt"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
