// The system data sources measured side by side with what they are built on, in the
// same binary and run:
//   the text of a translation node with two arguments (I18NTranslationNode::toString:
//   the catalog lookup and the one-pass filling of the markers) against
//   QCoreApplication::translate plus two QString::arg on the same texts;
//   a script reading statusbar.systeminfo (the data source's root found as a global,
//   then a native property through the node's wrapper) against the same loop
//   reading a property of a plain script object, in the same interpreter.
//   a script reading statusbar.systeminfo.battery.capacity against the same three
//   levels of plain script objects;
//   a platform signal (the battery's capacity) carried to the status node's script
//   "handle" (posted to zPlayer, passed to the main widget, called there), once and
//   in bursts of 10,000, against posting and delivering a bare QEvent carrying an
//   int to the same main widget (its time per signal is the latency of one update);
//   a storm of 10,000 network signals (one recorded random sequence) through the
//   network node's slots to posted status-bar updates, against posting 10,000 bare
//   QEvents to the same receiver, zPlayer (the floor); "posted" counts the updates
//   per signal (a value posts only when it changes).
// Each script iteration runs one call that loops kLoop times; items are the loop's
// steps. Compare the pairs (ours / theirs) by time per item.
#include "player_bench_support.h"

#include "datasources/i18n/i18ntranslationnode.h"
#include "platform/catalog/catalogtranslator.h"

#include "player/player.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "datasources/statusbar/systeminfonode.h"
#include "phonemsgreceiver.h"
#include "ui/core/mainwidget.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/veskuri.h"
#include "ui/core/resourcemanager.h"
#include "zscript/scripting.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include <unistd.h>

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
        writeBenchFile(root + "/statusbar.xml", "<view id=\"statusbar\" inHistory=\"false\"/>\n");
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
            this.plainStatus = {systeminfo: {battery: {capacity: 80}}};
            this.readBattery = function(n) { var s; for (var i = 0; i < n; ++i) s = statusbar.systeminfo.battery.capacity; return typeof s == 'number'; };
            this.readPlainChain = function(n) { var s; for (var i = 0; i < n; ++i) s = plainStatus.systeminfo.battery.capacity; return typeof s == 'number'; };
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

void BM_Script_ReadBatteryCapacity(benchmark::State &state)
{
    runLoop(state, "readBattery");
}
BENCHMARK(BM_Script_ReadBatteryCapacity)->Unit(benchmark::kMillisecond);

void BM_Script_ReadPlainThreeLevels(benchmark::State &state)
{
    runLoop(state, "readPlainChain");
}
BENCHMARK(BM_Script_ReadPlainThreeLevels)->Unit(benchmark::kMillisecond);

// The main widget of a view shown for the status-bar pairs, with a "handle" on the
// battery node that counts its calls. Null when no view could be shown.
MainWidget *statusBarWindow()
{
    static MainWidget *window = [] {
        bench();
        Player *player = Player::getPlayer();
        VeskUri uri(QStringLiteral("local://vesk/statusbar.xml"));
        if (!player->view(uri, false))
            return static_cast<MainWidget *>(nullptr);
        variant result;
        Scripting *s = Scripting::getScripting();
        s->unloadScript(s->loadAndEvalScript(QStringLiteral(
            "this.handled = 0;"
            "statusbar.systeminfo.battery.handle = function (type, value, icon) { ++handled; };"), -1, result,
            QStringLiteral("bench"), 0));
        QCoreApplication::processEvents();
        return player->getMainWidget();
    }();
    return window;
}

// The window prints a line for every event it receives: those lines go nowhere
// while a pair runs, for both sides alike.
class QuietStdout
{
public:
    QuietStdout() : mSaved(dup(1))
    {
        std::fflush(stdout);
        if (FILE *null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            std::fclose(null);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(mSaved, 1);
        close(mSaved);
    }

private:
    int mSaved;
};

// Delivers what was posted: the updates to zPlayer, then what it passed on.
void deliverStatusBarUpdates(MainWidget *window)
{
    QCoreApplication::sendPostedEvents(zPlayer, StatusBarEventType);
    QCoreApplication::sendPostedEvents(window, StatusBarEventType);
}

void runSignalsToHandle(benchmark::State &state, int count)
{
    MainWidget *window = statusBarWindow();
    if (!window) {
        state.SkipWithError("no view shown");
        return;
    }
    PHONE_AsyncMsgReceiver *receiver = SystemInfoNode::phoneMsgReceiver();
    Scripting *s = Scripting::getScripting();
    void *handledScript = s->loadScript(QStringLiteral("handled"), QStringLiteral("bench"), 0);
    variant before;
    s->evalScript(handledScript, before);
    // Kept between runs, so that every signal changes the capacity.
    static UINT8 capacity = 0;
    {
        QuietStdout quiet;
        // Whatever else waits in the queue would be walked past on every delivery.
        QCoreApplication::processEvents();
        for (auto _ : state) {
            for (int i = 0; i < count; ++i)
                emit receiver->signalBatteryCapacity(capacity = UINT8(capacity == 50 ? 51 : 50));
            deliverStatusBarUpdates(window);
        }
    }
    variant after;
    s->evalScript(handledScript, after);
    s->unloadScript(handledScript);
    if (after.intValue() - before.intValue() != int(state.iterations()) * count)
        state.SkipWithError("not every update reached handle");
    state.SetItemsProcessed(state.iterations() * count);
}

// A bare event carrying an int.
class IntEvent : public QEvent
{
public:
    static constexpr int kType = QEvent::User + 701;
    explicit IntEvent(int value) : QEvent(QEvent::Type(kType)), mValue(value) {}
    int mValue;
};

void runBareEvents(benchmark::State &state, int events)
{
    MainWidget *window = statusBarWindow();
    if (!window) {
        state.SkipWithError("no view shown");
        return;
    }
    {
        QuietStdout quiet;
        QCoreApplication::processEvents();
        for (auto _ : state) {
            for (int i = 0; i < events; ++i)
                QCoreApplication::postEvent(window, new IntEvent(i));
            QCoreApplication::sendPostedEvents(window, IntEvent::kType);
        }
    }
    state.SetItemsProcessed(state.iterations() * events);
}

constexpr int kStormSignals = 10000;

// Counts the status-bar updates waiting for zPlayer and drops them undelivered.
int countAndDropUpdates()
{
    class Counter : public QObject
    {
    public:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Type(StatusBarEventType))
                return false;
            ++count;
            return true;
        }
        int count = 0;
    } counter;
    zPlayer->installEventFilter(&counter);
    QCoreApplication::sendPostedEvents(zPlayer, StatusBarEventType);
    zPlayer->removeEventFilter(&counter);
    return counter.count;
}

void BM_StatusBar_SignalToHandle(benchmark::State &state)
{
    runSignalsToHandle(state, int(state.range(0)));
}
BENCHMARK(BM_StatusBar_SignalToHandle)->Arg(1)->Arg(10000);

void BM_StatusBar_BareIntEvent(benchmark::State &state)
{
    runBareEvents(state, int(state.range(0)));
}
BENCHMARK(BM_StatusBar_BareIntEvent)->Arg(1)->Arg(10000);

// The network signals with an argument each, in a random order fixed by its seed.
std::vector<std::pair<QString, int>> networkStorm()
{
    const char *const names[] = {
        "signalSimCardStatus", "signalSetRFModResult", "signalSignalQuality", "signalWifiSignalBar",
        "signalWifiCampStatus", "signalWifiConnectionInProgress", "signalRoamingState",
        "signalCSDCallStatChanged", "signalVoiceCallStatChanged", "signalGprsService", "signalGprsActivated",
        "signalGprsAttached", "signalEgprsService", "signalEgprsTrans", "signalOpenGprsResult",
        "signalCloseGprsResult", "signalMATypeChanged"};
    std::mt19937 random(20261213);
    std::vector<std::pair<QString, int>> storm;
    for (int i = 0; i < kStormSignals; ++i) {
        const char *name = names[random() % (sizeof names / sizeof names[0])];
        // Mostly a ready SIM: other statuses blank the indicators.
        int argument = int(random() % 6);
        if (QLatin1String(name) == QLatin1String("signalSimCardStatus"))
            argument = random() % 4 == 0 ? 1 : 3;
        storm.emplace_back(QString::fromLatin1(name), argument);
    }
    return storm;
}

void BM_StatusBar_NetworkSignalStorm(benchmark::State &state)
{
    bench();
    // The process's network node, made with the "statusbar" root.
    DataSourceManager::getDataSource(QStringLiteral("statusbar"))->getRootNode(QString());
    PHONE_AsyncMsgReceiver *receiver = SystemInfoNode::phoneMsgReceiver();
    static const std::vector<std::pair<QString, int>> storm = networkStorm();
    QCoreApplication::processEvents();
    int posted = 0;
    {
        QuietStdout quiet; // the level-7 lines of each update
        for (auto _ : state) {
            for (const auto &signal : storm)
                receiver->emitByName(signal.first, signal.second);
            state.PauseTiming();
            posted += countAndDropUpdates();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kStormSignals);
    state.counters["posted"] = double(posted) / double(state.iterations() * kStormSignals);
}
BENCHMARK(BM_StatusBar_NetworkSignalStorm)->Unit(benchmark::kMillisecond);

void BM_StatusBar_BareEventStorm(benchmark::State &state)
{
    bench();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < kStormSignals; ++i)
            QCoreApplication::postEvent(zPlayer, new IntEvent(i));
        state.PauseTiming();
        QCoreApplication::removePostedEvents(zPlayer, IntEvent::kType);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStormSignals);
}
BENCHMARK(BM_StatusBar_BareEventStorm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
