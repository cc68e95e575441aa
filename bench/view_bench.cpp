// Views and hardware keys measured side by side with what they are built on, in the
// same binary and run:
//   opening a view of 200 tags from its file until it is shown (Player::view: the
//   document read into tags, admitted to the flow, its view context made, its
//   scripts, handlers and style sheets set up, shown in its window; nothing is drawn)
//   against a bare SAX1 parse of the same file with libxml2 (empty callbacks);
//   one key that no widget consumed and that none of the four contexts answers
//   (Player::handleHardKeys: the key's name, then executeContextMethod asking the
//   system events, the view context, the flow context and the default events)
//   against one call of a plain script function from native code.
// The views leave the history as the next one opens (inHistory="false"), so every
// iteration also retires the view before it, as the player does when it navigates.
// Compare the pairs (ours / theirs) by time per iteration.
//
// Also: the resident size of the process before, at the peak of and after a burst of
// a million posted events, each under a name of its own, that one script posts and
// the event loop then runs (counters in MiB; one iteration).
#include "player_bench_support.h"

#include "player/player.h"

#include "core/datasourcemanager.h"
#include "core/veskuri.h"
#include "ui/core/resourcemanager.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

#include <benchmark/benchmark.h>

#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>
#include <kjs/object.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

constexpr int kViewTags = 200;

// A view as the phone's documents write them: labels with literal and expression
// attributes and text, buttons with a select handler, an init and a show handler.
// Exactly kViewTags tags (the view, its children and their handlers and evals).
QByteArray makeView()
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<view id=\"bench\" flow=\"bench\" inHistory=\"false\" label=\"Bench\">\n"
                     "  <handler event=\"init\"><eval expr=\"view.opened = true\"/></handler>\n"
                     "  <handler event=\"show\"><eval expr=\"view.shown = true\"/></handler>\n";
    int tags = 5;
    for (int i = 0; tags + 5 <= kViewTags; ++i) {
        const QByteArray n = QByteArray::number(i);
        doc += "  <label id=\"l" + n + "\" class=\"row\" text=\"$'Item ' + " + n + "\">Item " + n +
               "</label>\n"
               "  <label id=\"h" + n + "\" align=\"left\">Hint</label>\n"
               "  <button id=\"b" + n + "\" label=\"Open\">\n"
               "    <handler event=\"select\"><eval expr=\"view.picked = " + n + "\"/></handler>\n"
               "  </button>\n";
        tags += 5;
    }
    while (tags < kViewTags) {
        doc += "  <label id=\"pad" + QByteArray::number(tags) + "\"/>\n";
        ++tags;
    }
    doc += "</view>\n";
    return doc;
}

void tearDownPlayer()
{
    DataSourceManager::clean();
    Player::destroyPlayer();
    ResourceManager::stopLoader();
}

// A document root in a temporary directory that becomes the working directory (the
// player reads "config.ini" there), and the one player of the process.
class BenchPlayer
{
public:
    BenchPlayer()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform warns on every raise of a window; a display does not.
        qputenv("QT_LOGGING_RULES", "default.warning=false");
        const QString root = mDir.path();
        writeBenchFile(root + "/config.ini", "[docroot]\nvesk = .\nstyle = skins\n[player]\npreload =\n");
        writeBenchFile(root + "/skins/default/default.css", "label { align: right }\n");
        writeBenchFile(root + "/defaultEvents.js", "defaultEvents.other = function() {};\n");
        writeBenchFile(root + "/systemEvents.js", "systemEvents.other = function() {};\n");
        writeBenchFile(root + "/bench.xml", makeView());
        mViewPath = QFile::encodeName(root + "/bench.xml");
        QDir::setCurrent(root);
        mPlayer = Player::getPlayer();
        std::atexit(tearDownPlayer);
    }

    Player *player() const { return mPlayer; }
    const QByteArray &viewPath() const { return mViewPath; }

private:
    QTemporaryDir mDir;
    QByteArray mViewPath;
    Player *mPlayer = nullptr;
};

BenchPlayer &bench()
{
    static BenchPlayer instance;
    return instance;
}

bool openBenchView(Player *player)
{
    VeskUri uri(QStringLiteral("local://vesk/bench.xml"));
    return player->view(uri, false);
}

void BM_View_OpenUntilShown(benchmark::State &state)
{
    Player *player = bench().player();
    for (auto _ : state) {
        if (!openBenchView(player)) {
            state.SkipWithError("the view did not open");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kViewTags);
}
BENCHMARK(BM_View_OpenUntilShown)->Unit(benchmark::kMicrosecond);

void BM_View_Libxml2Sax1SameFile(benchmark::State &state)
{
    runLibxml2Sax1EmptyCallbacks(state, bench().viewPath(), kViewTags);
}
BENCHMARK(BM_View_Libxml2Sax1SameFile)->Unit(benchmark::kMicrosecond);

// The next-track key: named, not part of the garbage-collection sequence, and
// answered by none of the contexts (each of which has a script object).
constexpr int kUnansweredKey = 0x104c;

void BM_HardKey_NoContextAnswers(benchmark::State &state)
{
    Player *player = bench().player();
    if (!player->getView() && !openBenchView(player)) {
        state.SkipWithError("the view did not open");
        return;
    }
    variant result;
    Scripting *scripting = Scripting::getScripting();
    scripting->unloadScript(scripting->loadAndEvalScript(
        QStringLiteral("view.other = function() {}; flow.other = function() {};"), -1, result,
        QString(), 0));
    for (auto _ : state)
        player->handleHardKeys(kUnansweredKey);
}
BENCHMARK(BM_HardKey_NoContextAnswers);

void BM_HardKey_PlainScriptFunctionCall(benchmark::State &state)
{
    bench();
    Scripting *scripting = Scripting::getScripting();
    variant result;
    scripting->unloadScript(scripting->loadAndEvalScript(
        QStringLiteral("function plainKey() {}"), -1, result, QString(), 0));
    KJS::Interpreter *interpreter = scripting->getContext()->mInterpreter;
    KJS::JSLock lock;
    KJS::ExecState *exec = interpreter->globalExec();
    KJS::JSObject *global = interpreter->globalObject();
    KJS::JSObject *function =
        KJS::JSValue::getObject(global->get(exec, KJS::Identifier("plainKey")));
    if (!function) {
        state.SkipWithError("no script function");
        return;
    }
    const KJS::List noArguments;
    for (auto _ : state)
        benchmark::DoNotOptimize(function->call(exec, global, noArguments));
}
BENCHMARK(BM_HardKey_PlainScriptFunctionCall);

// The resident size of the process, in MiB.
double residentMiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

constexpr int kBurstEvents = 1000000;

void BM_PostedEvents_MillionBurstResidentSize(benchmark::State &state)
{
    Player *player = bench().player();
    Scripting *scripting = Scripting::getScripting();
    for (auto _ : state) {
        const double before = residentMiB();
        variant result;
        scripting->unloadScript(scripting->loadAndEvalScript(
            QStringLiteral("(function() { for (var i = 0; i < %1; ++i) player.postEvent('e' + i); })();")
                .arg(kBurstEvents), -1,
            result, QString(), 0));
        const double peak = residentMiB();
        if (player->postedEventCount() != kBurstEvents) {
            state.SkipWithError("the events were not all posted");
            break;
        }
        while (player->postedEventCount() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.counters["rss_before_MiB"] = before;
        state.counters["rss_peak_MiB"] = peak;
        state.counters["rss_after_MiB"] = residentMiB();
    }
}
BENCHMARK(BM_PostedEvents_MillionBurstResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
