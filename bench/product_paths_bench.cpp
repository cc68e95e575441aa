// The paths a person waits on, in the real player as a person drives it, beside a Qt
// Widgets app and a QtQuick app (software scene graph) doing the same thing, at
// 240x320 on the offscreen platform. Each key is a QKeyEvent (press and release)
// at the window's focus (the player's canvas, the peer's focused widget or its
// QQuickView); a frame ends when the window's paint, with the copy of its pixels to
// the window system, has returned. Names: <path>/<figure>/<engine>.
//   paths    focus    Down (and Up, in turn) in the main menu's list
//            view     select on the main menu's first entry: the view "Messages"
//                     (a QStackedWidget's page, a QtQuick Loader's page) is shown;
//                     going back is not timed
//            popup    the secondary soft key: the main menu's options (QMenu::popup,
//                     a QtQuick Loader's menu); closing it is not timed
//   figures  afterkey the key event to the end of the last paint it leads to, the
//                     frame tick run at once after the key and after each paint
//                     (the tick's wait left out); for the peers, their posted
//                     update requests run at once
//            wait     the key posted to the window to the end of the same paint,
//                     the event loop and the player's frame timer (15 a second)
//                     running as they do; a frame is shown when 100 ms pass
//                     without another paint, that quiet time left out
//   engines  ours, qwidgets, qtquick
// start/first_frame/<engine>: the program started as a process of its own (this
// binary with --child: the player built as above, the main menu its first view; the
// peers' apps) to the end of its first frame; its counters rss_start_kb and
// rss_200_kb are the resident size then, and after 200 view switches (each an open
// through the keys and a return).
// The peers' update requests are not throttled (QT_QPA_UPDATE_IDLE_TIME=0): a
// QtQuick frame otherwise waits 5 ms for the platform's update timer.
// The report ends with ratios ours/qwidgets and ours/qtquick per path and figure, and
// the player's afterkey figure as a share of the peers': focus against Qt Widgets'
// wait, view and popup against QtQuick's afterkey and wait.
#include "player_screen.h"
#include "ratio_reporter.h"

#include "core/datasourcemanager.h"
#include "player/document/tag.h"
#include "player/player.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/viewtag.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <ext/stdio_filebuf.h>
#include <map>
#include <ostream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kMaxFrames = 6;  // paints after which a changing screen counts as shown
constexpr int kQuietMs = 100;  // no paint for this long: the frame shown was the last
constexpr int kDeadlineMs = 3000;
constexpr int kSwitches = 200;

// Notes the end of every frame: each window's update request and exposure run inside
// the filter, and when a paint happened during them (a widget's paint event or a
// QtQuick frame), its end is stamped.
class FrameStamp : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint) {
            mPainted = true;
            return false;
        }
        if ((type != QEvent::UpdateRequest && type != QEvent::Expose) || mInside)
            return false;
        mInside = true;
        mPainted = false;
        object->event(event);
        mInside = false;
        if (mPainted)
            frameEnded();
        return true;
    }
    // A QtQuick window's frame.
    void swapped()
    {
        if (mInside)
            mPainted = true;
        else
            frameEnded();
    }

    int frames = 0;
    Clock::time_point last;
    // The end of the process's first frame.
    Clock::time_point first;
    bool anyFrame = false;

private:
    void frameEnded()
    {
        last = Clock::now();
        ++frames;
        if (!anyFrame)
            first = last;
        anyFrame = true;
    }

    bool mInside = false;
    bool mPainted = false;
};

FrameStamp *gStamp = nullptr;

// Installed as the application object is made, whoever makes it (the player makes
// its own).
void installStamp()
{
    gStamp = new FrameStamp;
    QCoreApplication::instance()->installEventFilter(gStamp);
}
Q_COREAPP_STARTUP_FUNCTION(installStamp)

void sendKey(QObject *target, int key, bool post)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (post)
            QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier));
        else {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }
}

// One path of one engine: where its keys go, the key, whether the result is on the
// screen, and how to leave it again (untimed).
struct Path
{
    std::function<QObject *()> target;
    std::function<int()> key;
    std::function<bool()> shown;
    std::function<void()> leave;
};

// What an engine does besides its paths: the player's frame tick run by hand (true
// when it scheduled a paint), and its timer held or let run.
struct Engine
{
    std::function<bool()> tick;
    std::function<void(bool)> runTimer;
    std::function<void()> activate;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The key sent and everything it leads to run at once; the end of the last paint.
bool runWork(const Engine &engine, const Path &path, double &elapsed, int &frames)
{
    gStamp->frames = 0;
    const Clock::time_point start = Clock::now();
    sendKey(path.target(), path.key(), false);
    const Clock::time_point deadline = start + std::chrono::milliseconds(kDeadlineMs);
    for (;;) {
        const int before = gStamp->frames;
        QCoreApplication::processEvents();
        if (engine.tick && engine.tick())
            continue;
        const bool shown = path.shown();
        if (shown && gStamp->frames > 0 && (gStamp->frames == before || gStamp->frames >= kMaxFrames))
            break;
        if (Clock::now() > deadline)
            return false;
    }
    elapsed = seconds(gStamp->last - start);
    frames = gStamp->frames;
    return true;
}

// The key posted and the event loop left to run; the end of the last paint before a
// quiet time.
bool runWait(const Path &path, double &elapsed, int &frames)
{
    QTimer wake; // the loop looks at the clock at least this often
    wake.start(5);
    // A person's key comes at any moment of the frame tick's period.
    static unsigned seed = 12345;
    seed = seed * 1103515245u + 12345u;
    const Clock::time_point keyAt = Clock::now() + std::chrono::milliseconds((seed >> 16) % 67);
    while (Clock::now() < keyAt)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    gStamp->frames = 0;
    const Clock::time_point start = Clock::now();
    sendKey(path.target(), path.key(), true);
    const Clock::time_point deadline = start + std::chrono::milliseconds(kDeadlineMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const Clock::time_point now = Clock::now();
        if (gStamp->frames > 0 && path.shown() &&
            (now - gStamp->last > std::chrono::milliseconds(kQuietMs) || gStamp->frames >= kMaxFrames))
            break;
        if (now > deadline)
            return false;
    }
    elapsed = seconds(gStamp->last - start);
    frames = gStamp->frames;
    return true;
}

// Runs what is pending until nothing paints any more (untimed).
void drain(const Engine &engine)
{
    for (int i = 0; i < 20; ++i) {
        const int before = gStamp->frames;
        QCoreApplication::processEvents();
        const bool scheduled = engine.tick && engine.tick();
        QCoreApplication::processEvents();
        if (!scheduled && gStamp->frames == before)
            return;
    }
}

void measure(benchmark::State &state, const Engine &engine, const Path &path, bool wait)
{
    int frames = 0;
    for (auto _ : state) {
        engine.activate();
        engine.runTimer(false);
        drain(engine);
        if (wait)
            engine.runTimer(true);
        double elapsed = 0;
        if (!(wait ? runWait(path, elapsed, frames) : runWork(engine, path, elapsed, frames))) {
            state.SkipWithError("the screen did not show the key's result");
            break;
        }
        state.SetIterationTime(elapsed);
        engine.runTimer(false);
        path.leave();
        drain(engine);
    }
    state.counters["frames"] = frames;
}

// ---- the player ----

PlayerScreen *gPlayer = nullptr;

Player *player() { return gPlayer->player(); }

QString viewId()
{
    Tag *view = player()->getView();
    return view ? view->getId() : QString();
}

MenuImplTag *optionsPopup()
{
    MainWidget *top = MainWidget::topInstance();
    ViewTag *view = top ? top->getView() : nullptr;
    MenuImplTag *softkeys = view ? view->getSoftkeys() : nullptr;
    return softkeys ? softkeys->getPopup() : nullptr;
}

const Engine &playerEngine()
{
    static const Engine engine{
        [] {
            SVGCanvas *canvas = MainWidget::gpCanvas;
            canvas->takeUpdates();
            MainWidget::topInstance()->slotTimeUpdate();
            return !canvas->takeUpdates().isEmpty();
        },
        [](bool run) { MainWidget::topInstance()->suspendTimer(!run); },
        [] {
            PlayerScreen::drawingWindow();
            PlayerScreen::atMainMenu(player());
        }};
    return engine;
}

// The focus moves down, then up, in turn, so that it stays on the first entries.
int gFocusMoves = 0;
int focusKey() { return (gFocusMoves++ & 1) ? Qt::Key_Up : Qt::Key_Down; }
// After a run the focus is back on the entry it started from.
void restoreFocus(QObject *target)
{
    if (gFocusMoves & 1)
        sendKey(target, focusKey(), false);
}

QObject *playerCanvas() { return MainWidget::gpCanvas; }

Path playerPath(const std::string &name)
{
    const auto always = [] { return true; };
    const auto nothing = [] {};
    if (name == "focus")
        return {playerCanvas, focusKey, always, nothing};
    if (name == "view")
        return {playerCanvas, [] { return int(Qt::Key_Return); },
                [] { return viewId() == QLatin1String("Messages"); },
                [] {
                    player()->back();
                    PlayerScreen::settle();
                    PlayerScreen::atMainMenu(player());
                }};
    return {playerCanvas, [] { return int(Qt::Key_F11); }, [] { return optionsPopup() != nullptr; },
            [] {
                if (MenuImplTag *popup = optionsPopup())
                    popup->hide();
                QCoreApplication::processEvents();
                MenuReaper::flush();
            }};
}

// ---- Qt Widgets ----

const char *const kEntries[] = {"Messages", "Contacts", "Colour", "Skin", "Tools", "Camera"};

// The main menu's list in a stack whose second page is a view of messages, and its
// options in a QMenu with a submenu, as the main menu declares them.
struct WidgetsApp : QObject
{
    WidgetsApp()
    {
        window.resize(kWidth, kHeight);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack);
        for (const char *entry : kEntries)
            list->addItem(QString::fromLatin1(entry));
        list->setCurrentRow(0);
        stack->addWidget(list);
        auto *page = new QWidget;
        auto *rows = new QVBoxLayout(page);
        rows->addWidget(new QLabel(QStringLiteral("Messages")));
        auto *messages = new QListWidget;
        for (int i = 0; i < 8; ++i)
            messages->addItem(QStringLiteral("Message %1\nFrom someone").arg(i));
        rows->addWidget(messages);
        stack->addWidget(page);
        menu.addAction(QStringLiteral("About"));
        menu.addAction(QStringLiteral("Shortcuts"));
        QMenu *sort = menu.addMenu(QStringLiteral("Sort by"));
        sort->addAction(QStringLiteral("Name"));
        sort->addAction(QStringLiteral("Recent"));
        menu.addAction(QStringLiteral("Applications"));
        QObject::connect(list, &QListWidget::activated, stack, [this] { stack->setCurrentIndex(1); });
        list->installEventFilter(this);
        window.show();
        list->setFocus();
    }
    // The soft key opens the options under the list.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F11) {
            menu.popup(window.mapToGlobal(QPoint(0, kHeight / 2)));
            return true;
        }
        return false;
    }
    void back()
    {
        stack->setCurrentIndex(0);
        list->setFocus();
    }

    QWidget window;
    QStackedWidget *stack = new QStackedWidget;
    QListWidget *list = new QListWidget;
    QMenu menu;
};

WidgetsApp *gWidgets = nullptr;

WidgetsApp *widgets()
{
    if (!gWidgets)
        gWidgets = new WidgetsApp;
    return gWidgets;
}

void holdPlayer()
{
    if (MainWidget *top = MainWidget::topInstance())
        top->suspendTimer(true);
}

const Engine &widgetsEngine()
{
    static const Engine engine{nullptr, [](bool) { holdPlayer(); },
                               [] { QApplication::setActiveWindow(&widgets()->window); }};
    return engine;
}

Path widgetsPath(const std::string &name)
{
    const auto list = [] { return static_cast<QObject *>(widgets()->list); };
    const auto always = [] { return true; };
    if (name == "focus")
        return {list, focusKey, always, [] {}};
    if (name == "view")
        return {list, [] { return int(Qt::Key_Return); }, [] { return widgets()->stack->currentIndex() == 1; },
                [] { widgets()->back(); }};
    return {list, [] { return int(Qt::Key_F11); }, [] { return widgets()->menu.isVisible(); },
            [] { widgets()->menu.hide(); }};
}

// ---- QtQuick ----

const char kQuickApp[] = R"(import QtQuick 2.0
FocusScope {
    id: app
    width: 240; height: 320
    focus: true
    property bool viewShown: false
    property bool menuShown: false
    ListView {
        id: list
        anchors.fill: parent
        focus: !app.viewShown
        visible: !app.viewShown
        model: ["Messages", "Contacts", "Colour", "Skin", "Tools", "Camera"]
        highlightFollowsCurrentItem: false
        // The focused row coloured at once, as the other two do (no highlight animation).
        delegate: Rectangle {
            width: 240; height: 40
            color: ListView.isCurrentItem ? "#3070c0" : "white"
            Text { anchors.fill: parent; text: modelData; font.pixelSize: 18; verticalAlignment: Text.AlignVCenter }
        }
        Keys.onReturnPressed: app.viewShown = true
        Keys.onPressed: if (event.key === Qt.Key_F11) { app.menuShown = true; event.accepted = true }
    }
    Loader {
        anchors.fill: parent
        active: app.viewShown
        sourceComponent: Rectangle {
            color: "white"
            Column {
                Text { text: "Messages"; font.pixelSize: 18 }
                Repeater {
                    model: 8
                    Text { width: 240; height: 36; text: "Message " + index + "\nFrom someone" }
                }
            }
        }
    }
    Loader {
        x: 0; y: 160; width: 160
        active: app.menuShown
        sourceComponent: Rectangle {
            width: 160; height: column.height; color: "#f0f0f0"; border.color: "gray"
            Column {
                id: column
                Repeater {
                    model: ["About", "Shortcuts", "Sort by", "Applications"]
                    Text { width: 160; height: 28; text: modelData; font.pixelSize: 16 }
                }
            }
        }
    }
}
)";

struct QuickApp
{
    QuickApp()
    {
        view.resize(kWidth, kHeight);
        QQmlComponent component(view.engine());
        component.setData(kQuickApp, QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root) {
            std::fprintf(stderr, "the QtQuick app did not load: %s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        root->setParentItem(view.contentItem());
        QObject::connect(&view, &QQuickWindow::frameSwapped, [] { gStamp->swapped(); });
        view.show();
        root->forceActiveFocus();
    }
    bool flag(const char *name) const { return root->property(name).toBool(); }
    // Keys go to the focused item of the active window only: a popup of another
    // program took the activation.
    void activate()
    {
        view.requestActivate();
        for (int i = 0; i < 100 && !view.isActive(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        root->forceActiveFocus();
    }
    void back()
    {
        root->setProperty("viewShown", false);
        root->setProperty("menuShown", false);
        root->forceActiveFocus();
    }

    QQuickView view;
    std::unique_ptr<QQuickItem> root;
};

QuickApp *gQuick = nullptr;

QuickApp *quick()
{
    if (!gQuick)
        gQuick = new QuickApp;
    return gQuick;
}

const Engine &quickEngine()
{
    static const Engine engine{nullptr, [](bool) { holdPlayer(); },
                               [] { quick()->activate(); }};
    return engine;
}

Path quickPath(const std::string &name)
{
    const auto window = [] { return static_cast<QObject *>(&quick()->view); };
    const auto always = [] { return true; };
    if (name == "focus")
        return {window, focusKey, always, [] {}};
    if (name == "view")
        return {window, [] { return int(Qt::Key_Return); }, [] { return quick()->flag("viewShown"); },
                [] { quick()->back(); }};
    return {window, [] { return int(Qt::Key_F11); }, [] { return quick()->flag("menuShown"); },
            [] { quick()->back(); }};
}

// ---- the benchmarks of the paths ----

struct EngineEntry
{
    const char *name;
    const Engine &(*engine)();
    Path (*path)(const std::string &);
};

const EngineEntry kEngines[] = {
    {"ours", playerEngine, playerPath}, {"qwidgets", widgetsEngine, widgetsPath}, {"qtquick", quickEngine, quickPath}};

void registerPaths()
{
    for (const char *pathName : {"focus", "view", "popup"})
        for (const char *figure : {"afterkey", "wait"})
            for (const EngineEntry &entry : kEngines) {
                const std::string name = std::string(pathName) + "/" + figure + "/" + entry.name;
                const bool wait = std::strcmp(figure, "wait") == 0;
                const std::string path = pathName;
                benchmark::RegisterBenchmark(name.c_str(),
                                             [&entry, path, wait](benchmark::State &state) {
                                                 const Path p = entry.path(path);
                                                 measure(state, entry.engine(), p, wait);
                                                 if (path == "focus")
                                                     restoreFocus(p.target());
                                             })
                    ->UseManualTime()
                    ->Iterations(wait ? 15 : 40)
                    ->Unit(benchmark::kMicrosecond);
            }
}

// ---- the programs started as processes of their own ----

long residentKb()
{
    long kb = -1;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
                break;
        std::fclose(status);
    }
    return kb;
}

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The child's side: its program built and shown, the end of its first frame and the
// resident size then, then after the view switches; written to the descriptor.
int runChild(const std::string &engineName, int fd)
{
    int argc = 1;
    char name[] = "bench_product_paths";
    char *argv[] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    const EngineEntry *entry = nullptr;
    for (const EngineEntry &e : kEngines)
        if (engineName == e.name)
            entry = &e;
    if (!entry)
        return 2;
    if (engineName == "ours")
        gPlayer = new PlayerScreen;
    else {
        application.reset(new QApplication(argc, argv));
        entry->engine().activate();
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
    {
        QTimer wake;
        wake.start(5);
        while (!gStamp->anyFrame && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const long long firstFrame =
        gStamp->anyFrame ? std::chrono::duration_cast<std::chrono::nanoseconds>(gStamp->first.time_since_epoch()).count()
                         : -1;
    const long startKb = residentKb();
    const Engine &engine = entry->engine();
    const Path view = entry->path("view");
    for (int i = 0; i < kSwitches; ++i) {
        double elapsed = 0;
        int frames = 0;
        engine.runTimer(false);
        if (!runWork(engine, view, elapsed, frames))
            return 3;
        view.leave();
        drain(engine);
    }
    const long switchedKb = residentKb();
    dprintf(fd, "%lld %ld %ld\n", firstFrame, startKb, switchedKb);
    ::close(fd);
    std::fflush(stdout);
    std::_Exit(0); // the peers and the player are not torn down: only the figures count
}

std::string gSelf;

void startBenchmark(benchmark::State &state, const char *engine)
{
    long startKb = 0, switchedKb = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const std::string fdText = std::to_string(fds[1]);
        char *argv[] = {const_cast<char *>(gSelf.c_str()), const_cast<char *>("--child"),
                        const_cast<char *>(engine), const_cast<char *>(fdText.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const long long start = nowNs();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, gSelf.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        long long frameEnd = -1;
        FILE *in = fdopen(fds[0], "r");
        const bool read = spawned == 0 && in && std::fscanf(in, "%lld %ld %ld", &frameEnd, &startKb, &switchedKb) == 3;
        if (in)
            std::fclose(in);
        int status = 0;
        if (spawned == 0)
            waitpid(pid, &status, 0);
        if (!read || frameEnd < 0) {
            state.SkipWithError("the program did not show its first frame");
            break;
        }
        state.SetIterationTime((frameEnd - start) / 1e9);
    }
    state.counters["rss_start_kb"] = double(startKb);
    state.counters["rss_200_kb"] = double(switchedKb);
}

void registerStarts()
{
    for (const EngineEntry &entry : kEngines)
        benchmark::RegisterBenchmark((std::string("start/first_frame/") + entry.name).c_str(),
                                     [&entry](benchmark::State &state) { startBenchmark(state, entry.name); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
}

// The player's work as a share of a peer's figure for the same path: 1.0 or less
// means the player is done no later than the peer.
class ShareReporter : public RatioReporter
{
public:
    // The ratio tables are printed (printf) to the descriptor.
    ShareReporter(std::string aggregate, std::vector<std::pair<std::string, std::string>> pairs, int fd)
        : RatioReporter(std::move(aggregate), std::move(pairs)), mFd(fd)
    {
    }
    void Finalize() override
    {
        GetOutputStream().flush();
        std::fflush(stdout);
        const int out = dup(1);
        dup2(mFd, 1);
        RatioReporter::Finalize();
        GetOutputStream().flush();
        std::printf("\nthe player's work as a share of the peers' figures\n");
        printShare("focus/afterkey/ours", "focus/wait/qwidgets");
        printShare("view/afterkey/ours", "view/afterkey/qtquick");
        printShare("view/afterkey/ours", "view/wait/qtquick");
        printShare("popup/afterkey/ours", "popup/afterkey/qtquick");
        printShare("popup/afterkey/ours", "popup/wait/qtquick");
        std::fflush(stdout);
        dup2(out, 1);
        ::close(out);
    }

private:
    void printShare(const std::string &ours, const std::string &peer)
    {
        const auto a = times().find(ours), b = times().find(peer);
        if (a != times().end() && b != times().end() && b->second > 0)
            std::printf("%-20s / %-22s %8.2f\n", ours.c_str(), peer.c_str(), a->second / b->second);
    }
    int mFd;
};

} // namespace

int main(int argc, char **argv)
{
    const bool child = argc == 4 && std::strcmp(argv[1], "--child") == 0;
    // A child started by hand keeps the platform it is given: scripts/player-memory
    // runs the peers on the display the real player runs on.
    if (!child || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    qputenv("VESK_PLATFORM_ROOT", "platform");
    if (child)
        return runChild(argv[2], std::atoi(argv[3]));
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    gSelf = length > 0 ? std::string(self, size_t(length)) : std::string(argv[0]);
    // The player and its scripts print to standard output on every event: the report
    // goes to a copy of it, and standard output itself to /dev/null.
    std::fflush(stdout);
    const int report = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    ::close(null);
    __gnu_cxx::stdio_filebuf<char> reportBuffer(report, std::ios::out);
    std::ostream reportStream(&reportBuffer);
    gPlayer = new PlayerScreen;
    benchmark::Initialize(&argc, argv);
    registerPaths();
    registerStarts();
    ShareReporter reporter("median", {{"ours", "qwidgets"}, {"ours", "qtquick"}}, report);
    reporter.SetOutputStream(&reportStream);
    reporter.SetErrorStream(&reportStream);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reportStream.flush();
    benchmark::Shutdown();
    delete gQuick;
    delete gWidgets;
    DataSourceManager::clean();
    Player::destroyPlayer();
    ResourceManager::stopLoader();
    return 0;
}
