// The menus beside Qt's QMenu. Ratios below 1 mean ours is faster; a frame is 66 ms.
//   Refresh/softkeys/ours    the soft-key bar's refresh (a new model, its two
//                            entries found from the sixth tag of a focus chain up to
//                            the view, and the binding of their labels)
//   Refresh/options/ours     a new options model over the same chain, whose entries
//                            are 50 made from a data node, and the popup's binding
//   Refresh/*/qmenu          a QMenu emptied and filled again with 50 QActions
//   Popup/options/ours       the secondary soft key's release on the bar in the
//                            first window to the frame that shows the options popup
//                            (the frame tick and the canvas's repaint of what it
//                            scheduled); closing it is not timed
//   Popup/options/qmenu      QMenu::popup of 50 actions to its first paint event
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "player/document/playerlink.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/menuwidget.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/menutag.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "core/memnode.h"
#include "core/veskuri.h"
#include "svg/namespaces/core/events/event.h"
#include "zscript/scripting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr unsigned long kRsk = 0x103A;
constexpr int kDepth = 6;
constexpr int kEntries = 50;

// The view context under which the menus' "data" expressions run.
class BenchLink : public PlayerLink
{
public:
    BenchLink()
    {
        mContext = variant(new MemNode(QStringLiteral("vc")));
        mContext.nodeValue()->setNativeProperty(QStringLiteral("viewUri"),
                                               variant(QStringLiteral("local://vesk/bench/menus.xml")));
    }
    Node *currentViewContext() override { return mContext.nodeValue(); }

private:
    variant mContext;
};

void evalScript(const QString &text)
{
    variant result;
    Scripting *scripting = Scripting::getScripting();
    scripting->unloadScript(scripting->loadAndEvalScript(text, -1, result, QStringLiteral("bench"), 1));
}

Tag *element(const char *name, std::initializer_list<std::pair<const char *, const char *>> attributes = {})
{
    Tag *tag = QLatin1String(name) == QLatin1String("menu") || QLatin1String(name) == QLatin1String("menuItem")
                   ? MenuTag::createTag()
                   : static_cast<Tag *>(new UITag);
    tag->setName(QString::fromLatin1(name));
    for (const auto &attribute : attributes)
        tag->setAttribute(QString::fromLatin1(attribute.first), QString::fromLatin1(attribute.second));
    return tag;
}

// A view whose menu declares the soft keys and an options entry of 50 entries made
// from data, with a chain of six tags below it; the innermost has the focus. The
// view lives in the first window, its soft-key bar in the layer "layer1".
struct MenuScreen
{
    MenuScreen()
    {
        PlayerLink::install(&link);
        evalScript(QStringLiteral("var entries = new Node(); for (var i = 0; i < %1; ++i) {"
                                  " var e = new Node(); e.label = 'Entry ' + i; entries.append(e); }")
                       .arg(kEntries));
        view = new ViewTag;
        view->setName(QStringLiteral("view"));
        view->setDocumentUri(VeskUri(QStringLiteral("local://vesk/bench/menus.xml")));
        Tag *menu = element("menu", {{"files", "menu/softkeys.svg; menu/popup.svg; menu/submenu.svg"},
                                     {"fields", "label=0;ev:more=2"}});
        menu->addChild(element("menuItem", {{"group", "primary"}, {"label", "Open"}}));
        menu->addChild(element("menu", {{"group", "secondary"}, {"label", "Options"}, {"data", "$entries"}}));
        view->addChild(menu);
        Tag *parent = view;
        for (int i = 0; i < kDepth; ++i) {
            Tag *link = element("label", {{"label", "link"}});
            parent->addChild(link);
            parent = link;
        }
        focused = static_cast<UITag *>(parent);
        view->prepareToRun();
        view->setFocus(focused);
        softkeys = new MenuImplTag(view, MenuImplTag::LEVEL_SOFTKEYS);
        view->setSoftkeys(softkeys);
        bar = softkeys->getWidget();
        MainWidget::topInstance()->setLayerWidget("layer1", bar, 0);
        frame();
    }
    ~MenuScreen()
    {
        MainWidget::topInstance()->setLayerWidget("layer1", nullptr, 0);
        view->setSoftkeys(nullptr);
        delete softkeys;
        MenuReaper::flush();
        Tag::discard(view);
        while (MainWidget::topInstance())
            MainWidget::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        MenuReaper::flush();
        PlayerLink::install(nullptr);
    }
    static void frame() { widgetbench::paintFrame(); }
    static void key(SVGWidget *widget, unsigned long code, bool down)
    {
        widgetbench::sendKey(widget, down ? TIRN::MMS::Event::KEYDOWN : TIRN::MMS::Event::KEYUP, code);
    }

    BenchLink link;
    ViewTag *view = nullptr;
    UITag *focused = nullptr;
    MenuImplTag *softkeys = nullptr;
    SVGWidget *bar = nullptr;
};

void fillQMenu(QMenu &menu)
{
    menu.clear();
    for (int i = 0; i < kEntries; ++i)
        menu.addAction(QStringLiteral("Entry %1").arg(i));
}

void BM_RefreshSoftkeys(benchmark::State &state)
{
    MenuScreen screen;
    for (auto _ : state) {
        screen.bar->refresh();
        // The replaced models wait for the event loop, as in the player.
        MenuReaper::flush();
    }
}

void BM_RefreshOptions(benchmark::State &state)
{
    MenuScreen screen;
    Tag *options = screen.view->findChildTag(QStringLiteral("menu"))->getChildren().at(1);
    screen.softkeys->popup(options);
    SVGWidget *popup = screen.softkeys->getPopup()->existingWidget();
    for (auto _ : state) {
        popup->refresh();
        MenuReaper::flush();
    }
    if (screen.softkeys->getPopup()->getDataModel()->getItemCount() != kEntries)
        state.SkipWithError("the options do not hold the data's entries");
}

void BM_RefreshQMenu(benchmark::State &state)
{
    QMenu menu;
    for (auto _ : state)
        fillQMenu(menu);
}

void BM_PopupOurs(benchmark::State &state)
{
    MenuScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        MenuScreen::key(screen.bar, kRsk, true);
        state.ResumeTiming();
        MenuScreen::key(screen.bar, kRsk, false);
        MenuScreen::frame();
        state.PauseTiming();
        MenuImplTag *popup = screen.softkeys->getPopup();
        if (!popup) {
            state.SkipWithError("no popup opened");
            break;
        }
        popup->hide();
        MenuScreen::frame();
        MenuReaper::flush();
        state.ResumeTiming();
    }
}

// Notes the first paint of the menu it watches.
class PaintWatch : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

void BM_PopupQMenu(benchmark::State &state)
{
    QMenu menu;
    fillQMenu(menu);
    PaintWatch watch;
    menu.installEventFilter(&watch);
    for (auto _ : state) {
        watch.painted = false;
        menu.popup(QPoint(0, 0));
        for (int i = 0; i < 1000 && !watch.painted; ++i)
            QCoreApplication::processEvents();
        state.PauseTiming();
        if (!watch.painted)
            state.SkipWithError("QMenu never painted");
        menu.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_RefreshSoftkeys)->Name("Refresh/softkeys/ours");
BENCHMARK(BM_RefreshQMenu)->Name("Refresh/softkeys/qmenu");
BENCHMARK(BM_RefreshOptions)->Name("Refresh/options/ours");
BENCHMARK(BM_RefreshQMenu)->Name("Refresh/options/qmenu");
BENCHMARK(BM_PopupOurs)->Name("Popup/options/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupQMenu)->Name("Popup/options/qmenu")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    QApplication application(argc, argv);
    GlobalContext::getContext()->initSkinPath();
    VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qmenu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
