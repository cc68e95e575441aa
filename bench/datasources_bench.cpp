// The system data sources measured side by side with what they are built on, in the
// same binary and run:
//   the text of a translation node with two arguments (I18NTranslationNode::toString:
//   the catalog lookup and the one-pass filling of the markers) against
//   QCoreApplication::translate plus two QString::arg on the same texts;
//   a script reading statusbar.systeminfo (the data source's root found as a global,
//   then a native property through the node's wrapper) against the same loop
//   reading a property of a plain script object, in the same interpreter.
// Each script iteration runs one call that loops kLoop times; items are the loop's
// steps. Compare the pairs (ours / theirs) by time per item.
#include "player_bench_support.h"

#include "datasources/i18n/i18ntranslationnode.h"
#include "platform/catalog/catalogtranslator.h"

#include "player/player.h"

#include "core/datasourcemanager.h"
#include "ui/core/resourcemanager.h"
#include "zscript/scripting.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int kLoop = 100000;

void tearDownPlayer()
{
    DataSourceManager::clean();
    Player::destroyPlayer();
    ResourceManager::stopLoader();
}

// The one player of the process, in a temporary document root, with a German catalog
// of the benchmark's text installed.
class BenchPlayer
{
public:
    BenchPlayer()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "default.warning=false");
        const QString root = mDir.path();
        writeBenchFile(root + "/config.ini", "[docroot]\nvesk = .\n[player]\npreload =\n");
        writeBenchFile(root + "/defaultEvents.js", "\n");
        writeBenchFile(root + "/systemEvents.js", "\n");
        QDir::setCurrent(root);
        Player::getPlayer();
        mCatalog.loadBytes("QObject\tpage %1 of %2\tpages\tSeite %1 von %2\n");
        QCoreApplication::installTranslator(&mCatalog);
        std::atexit(tearDownPlayer);
    }

private:
    QTemporaryDir mDir;
    CatalogTranslator mCatalog;
};

void bench()
{
    static BenchPlayer instance;
}

void BM_Translate_NodeWithTwoArguments(benchmark::State &state)
{
    bench();
    variant node(static_cast<Node *>(new I18NTranslationNode(QStringLiteral("page %1 of %2"), QStringLiteral("pages"))));
    variant args[] = {variant(3), variant(17)};
    node.nodeValue()->callNative(QStringLiteral("arg"), 2, args);
    for (auto _ : state)
        benchmark::DoNotOptimize(node.nodeValue()->toString());
    if (node.nodeValue()->toString() != QStringLiteral("Seite 3 von 17"))
        state.SkipWithError("not translated");
}
BENCHMARK(BM_Translate_NodeWithTwoArguments);

void BM_Translate_QtTranslateAndArg(benchmark::State &state)
{
    bench();
    const variant three(3);
    const variant seventeen(17);
    for (auto _ : state) {
        // The node's arguments are values, turned into text as it does.
        benchmark::DoNotOptimize(QCoreApplication::translate("QObject", "page %1 of %2", "pages")
                                     .arg(three.toString())
                                     .arg(seventeen.toString()));
    }
}
BENCHMARK(BM_Translate_QtTranslateAndArg);

// Runs "<function>(kLoop)" once per iteration, compiled once.
void runLoop(benchmark::State &state, const char *function)
{
    bench();
    Scripting *s = Scripting::getScripting();
    static bool defined = false;
    if (!defined) {
        defined = true;
        variant result;
        s->unloadScript(s->loadAndEvalScript(QStringLiteral(R"(
            this.plainRoot = {systeminfo: {}};
            this.readStatusBar = function(n) { var s; for (var i = 0; i < n; ++i) s = statusbar.systeminfo; return s != null; };
            this.readPlain = function(n) { var s; for (var i = 0; i < n; ++i) s = plainRoot.systeminfo; return s != null; };
        )"), -1, result, QStringLiteral("bench"), 0));
    }
    void *handle = s->loadScript(QLatin1String(function) + QStringLiteral("(%1)").arg(kLoop),
                                 QStringLiteral("bench"), 0);
    variant result;
    for (auto _ : state) {
        s->evalScript(handle, result);
        benchmark::DoNotOptimize(result);
    }
    if (!result.boolValue())
        state.SkipWithError("the script failed");
    s->unloadScript(handle);
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void BM_Script_ReadStatusBarSystemInfo(benchmark::State &state)
{
    runLoop(state, "readStatusBar");
}
BENCHMARK(BM_Script_ReadStatusBarSystemInfo)->Unit(benchmark::kMillisecond);

void BM_Script_ReadPlainObjectProperty(benchmark::State &state)
{
    runLoop(state, "readPlain");
}
BENCHMARK(BM_Script_ReadPlainObjectProperty)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
