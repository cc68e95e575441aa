// The view frame measured side by side with what it stands for, in the same binary
// and run:
//   View show: an href to the end of the first painted frame (Player::view: the
//   document read into tags, admitted, its scripts run, its window chosen, shown in
//   "layer0" with its frame, status bar and title bound; then the canvas paints the
//   whole screen), for the demo's views "Messages" and "Contacts" (each opened from
//   the main menu and left again, untimed) and a generated view of 100 tags (labels
//   with literal and expression attributes, each of which asks the style sheets for
//   its "file"), against Qt Widgets: a QStackedWidget switching to a prepared page
//   of 100 QLabels, to the end of its first paint.
//   Status-bar update: event 1201 whose "handle" changes the view's title, to the
//   end of the repaint of the rectangle the frame tick scheduled, against the
//   engine's full redraw of the screen.
// The names end in the engine: ".../ours", ".../qstacked", ".../fullredraw"; the
// report prints the ratios. The share of style-sheet lookups in a view's show comes
// from a profile of the show alone (see the report of the work that added this).
#include "player_bench_support.h"
#include "player_screen.h"
#include "ratio_reporter.h"

#include "core/memnode.h"
#include "core/veskuri.h"
#include "player/dispatch/statusbareventdata.h"
#include "player/dispatch/zplayerevent.h"
#include "player/player.h"
#include "player/document/tag.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/viewtag.h"
#include "zscript/scripting.h"
#include "core/datasourcemanager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace {

constexpr int kTags = 100;

// A view of kTags tags: the view, then labels with literal and expression texts.
QByteArray generatedView()
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<view id=\"Generated\" flow=\"bench\" public=\"true\" inHistory=\"false\" label=\"Generated\">\n";
    for (int i = 1; i < kTags; ++i) {
        const QByteArray n = QByteArray::number(i);
        doc += i % 2 ? "  <label id=\"l" + n + "\" class=\"row\" text=\"$'Item ' + " + n + "\"/>\n"
                     : "  <label id=\"h" + n + "\" align=\"left\">Hint " + n + "</label>\n";
    }
    return doc + "</view>\n";
}

PlayerScreen &bench()
{
    static PlayerScreen instance({{QStringLiteral("Generated.xml"), generatedView()}});
    return instance;
}

// The canvas draws the whole screen into its buffer now (what the first frame after
// a show does; the copy to the display is left out on both sides of the status-bar
// pair).
void paintScreen()
{
    if (SVGCanvas *canvas = MainWidget::gpCanvas)
        canvas->paintRect(QRect(0, 0, 240, 320));
}

void showAndPaint(benchmark::State &state, const char *uri, bool leave)
{
    Player *player = bench().player();
    for (auto _ : state) {
        state.PauseTiming();
        PlayerScreen::atMainMenu(player);
        PlayerScreen::drawingWindow();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        VeskUri target(QString::fromLatin1(uri));
        if (!player->view(target, false)) {
            state.SkipWithError("the view did not open");
            break;
        }
        paintScreen();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (leave)
            player->back();
        PlayerScreen::settle();
    }
}

void BM_ViewShow_Messages_Ours(benchmark::State &state)
{
    showAndPaint(state, "local://vesk/flows/mainmenu/Messages.xml", true);
}
BENCHMARK(BM_ViewShow_Messages_Ours)->Name("ViewShow/messages/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ViewShow_Contacts_Ours(benchmark::State &state)
{
    showAndPaint(state, "local://vesk/flows/mainmenu/Contacts.xml", true);
}
BENCHMARK(BM_ViewShow_Contacts_Ours)->Name("ViewShow/contacts/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ViewShow_Generated_Ours(benchmark::State &state)
{
    // Not kept in the history: the next one retires it, as the player does.
    showAndPaint(state, "local://vesk/Generated.xml", false);
}
BENCHMARK(BM_ViewShow_Generated_Ours)->Name("ViewShow/generated/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

// Two prepared pages of 100 labels in a shown 240x320 window.
struct StackedPages
{
    StackedPages()
    {
        window.resize(240, 320);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(stack);
        for (int page = 0; page < 2; ++page) {
            auto *content = new QWidget;
            auto *rows = new QVBoxLayout(content);
            for (int i = 0; i < kTags; ++i)
                rows->addWidget(new QLabel(QStringLiteral("Item %1").arg(i)));
            stack->addWidget(content);
        }
        window.show();
        QCoreApplication::processEvents();
    }
    QWidget window;
    QStackedWidget *stack = new QStackedWidget;
};

// Made on first use; deleted before the player and its application object go.
StackedPages *gPages = nullptr;

void BM_ViewShow_QStacked(benchmark::State &state)
{
    bench();
    if (!gPages)
        gPages = new StackedPages;
    StackedPages &pages = *gPages;
    int page = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        page ^= 1;
        pages.stack->setCurrentIndex(page);
        pages.stack->repaint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ViewShow_QStacked)->Name("ViewShow/messages/qstacked")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewShow_QStacked)->Name("ViewShow/contacts/qstacked")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewShow_QStacked)->Name("ViewShow/generated/qstacked")->UseManualTime()->Unit(benchmark::kMicrosecond);

// The status node whose "handle" the window calls for event 1201: it renames the
// current view, and the shared status bar binds the new title.
class TitleNode : public MemNode
{
public:
    TitleNode() : MemNode(QStringLiteral("title")) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        return name == QLatin1String("handle") ? VARIANT_TYPE_METHOD : MemNode::getSupportedTypes(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name != QLatin1String("handle") || argc < 2)
            return MemNode::callNative(name, argc, argv);
        MainWidget *top = MainWidget::topInstance();
        if (ViewTag *view = top ? top->getView() : nullptr) {
            view->setAttribute(QStringLiteral("label"), QStringLiteral("Inbox %1").arg(argv[1].toString()));
            if (ViewTag::gpStatusBar)
                ViewTag::gpStatusBar->refresh();
        }
        return VARIANT_INVALID;
    }
};

void BM_StatusBar_TitleUpdate(benchmark::State &state)
{
    bench();
    MainWidget *top = MainWidget::topInstance();
    SVGCanvas *canvas = MainWidget::gpCanvas;
    if (!top || !canvas || !ViewTag::gpStatusBar) {
        state.SkipWithError("no framed view with a status bar");
        return;
    }
    PlayerScreen::drawingWindow();
    paintScreen();
    canvas->takeUpdates();
    auto *node = new TitleNode;
    node->ref();
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        StatusBarEvent event(new StatusBarEventData(1201, ++value, QString(), node));
        QCoreApplication::sendEvent(top, &event);
        // The frame tick finds the changed text and schedules its rectangle.
        top->slotTimeUpdate();
        for (const QRect &rect : canvas->takeUpdates())
            canvas->paintRect(rect);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    node->deref();
}
BENCHMARK(BM_StatusBar_TitleUpdate)->Name("StatusBar/title/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StatusBar_FullRedraw(benchmark::State &state)
{
    bench();
    PlayerScreen::drawingWindow();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        paintScreen();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_StatusBar_FullRedraw)->Name("StatusBar/title/fullredraw")->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bench();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qstacked"}, {"ours", "fullredraw"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete gPages;
    gPages = nullptr;
    DataSourceManager::clean();
    Player::destroyPlayer();
    ResourceManager::stopLoader();
    return 0;
}
