// The primary soft key's options popup of a note view whose text editor has the
// focus, with and without the editor's "Text Entry" submenu, beside Qt's QMenu.
// Ratios below 1 mean the first is faster. The labels are translated through the
// "i18n" data source, registered as the player registers it.
//   PrimaryPopup/open/textentry  the primary soft key's release on the bar in the
//                                first window to the frame that shows the popup
//                                (the frame tick and the canvas's repaint), the
//                                editor in modal editing: the popup's entries are
//                                the view's three and "Text Entry", built with its
//                                four items and the flows' parameters (once for the
//                                popup's model, once for its markup lookup);
//                                closing it is not timed
//   PrimaryPopup/open/plain      the same, the editor outside modal editing: the
//                                view's three entries only
//   PrimaryPopup/open/qmenu      QMenu::popup of three actions and a submenu of four
//                                to its first paint event
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "player/document/playerlink.h"
#include "player/document/vocabulary.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/tags/editortag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/menutag.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "datasources/i18n/i18ndatasource.h"

#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "svg/namespaces/core/events/event.h"

#include "zapplication.h"

#include <QElapsedTimer>
#include <QMenu>

#include <benchmark/benchmark.h>

namespace {

constexpr unsigned long kLsk = 0x1038;

// The view context names the view ("viewId"), as the player's does.
class BenchLink : public PlayerLink
{
public:
    BenchLink() : mContext(variant(static_cast<Node *>(new MemNode(QStringLiteral("vc"))))) {}
    Node *currentViewContext() override { return mContext.nodeValue(); }
    variant mContext;
};

Tag *entry(const char *element, const char *group, const char *label)
{
    Tag *tag = MenuTag::createTag();
    tag->setName(QString::fromLatin1(element));
    if (group)
        tag->setAttribute(ATTR_GROUP, QString::fromLatin1(group));
    tag->setAttribute(ATTR_LABEL, QString::fromLatin1(label));
    return tag;
}

// A view with a text editor (the focus) whose primary soft key opens three options,
// in the first window, its soft-key bar in the layer "layer1".
struct NoteScreen
{
    explicit NoteScreen(bool modal)
    {
        PlayerLink::install(&link);
        view = new ViewTag;
        view->setName(QStringLiteral("view"));
        view->setId(QStringLiteral("note"));
        view->setDocumentUri(VeskUri(QStringLiteral("local://vesk/bench/note.xml")));
        Tag *menu = entry("menu", nullptr, "");
        menu->setAttribute(QStringLiteral("files"), QStringLiteral("menu/softkeys.svg; menu/popup.svg; menu/submenu.svg"));
        menu->setAttribute(QStringLiteral("fields"), QStringLiteral("label=0;ev:more=2"));
        Tag *primary = entry("menu", "primary", "Options");
        for (const char *label : {"Save", "Send", "Discard"})
            primary->addChild(entry("menuItem", nullptr, label));
        menu->addChild(primary);
        menu->addChild(entry("menuItem", "secondary", "Back"));
        view->addChild(menu);
        editor = static_cast<EditorTag *>(EditorTag::createTag());
        editor->setName(QStringLiteral("editor"));
        editor->setId(QStringLiteral("body"));
        editor->setAttribute(QStringLiteral("file"), QStringLiteral("editor/editor.svg"));
        editor->setAttribute(ATTR_DATA, QStringLiteral("Hello"));
        view->addChild(editor);
        view->prepareToRun();
        view->setFocus(editor);
        link.mContext.nodeValue()->setNativeProperty(VC_VIEWID, variant(QStringLiteral("note")));
        link.mContext.nodeValue()->setNativeProperty(QStringLiteral("note"), view->getNodeV());
        if (auto *widget = dynamic_cast<EditorWidget *>(editor->getWidget()))
            widget->setModalEditing(modal);
        softkeys = new MenuImplTag(view, MenuImplTag::LEVEL_SOFTKEYS);
        view->setSoftkeys(softkeys);
        bar = softkeys->getWidget();
        MainWidget::topInstance()->setLayerWidget("layer1", bar, 0);
        frame();
    }
    ~NoteScreen()
    {
        if (auto *widget = dynamic_cast<EditorWidget *>(editor->getWidget()))
            widget->setModalEditing(false);
        MainWidget::topInstance()->setLayerWidget("layer1", nullptr, 0);
        view->setSoftkeys(nullptr);
        delete softkeys;
        MenuReaper::flush();
        link.mContext = variant();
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
    EditorTag *editor = nullptr;
    MenuImplTag *softkeys = nullptr;
    SVGWidget *bar = nullptr;
};

void openPrimaryPopup(benchmark::State &state, bool modal)
{
    NoteScreen screen(modal);
    const unsigned long expected = modal ? 4 : 3;
    for (auto _ : state) {
        state.PauseTiming();
        NoteScreen::key(screen.bar, kLsk, true);
        state.ResumeTiming();
        NoteScreen::key(screen.bar, kLsk, false);
        NoteScreen::frame();
        state.PauseTiming();
        MenuImplTag *popup = screen.softkeys->getPopup();
        if (!popup || popup->getDataModel()->getItemCount() != expected) {
            state.SkipWithError("the popup does not hold the expected entries");
            break;
        }
        popup->hide();
        NoteScreen::frame();
        MenuReaper::flush();
        state.ResumeTiming();
    }
}

void BM_PopupWithTextEntry(benchmark::State &state)
{
    openPrimaryPopup(state, true);
}

void BM_PopupPlain(benchmark::State &state)
{
    openPrimaryPopup(state, false);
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
    for (const char *label : {"Save", "Send", "Discard"})
        menu.addAction(QString::fromLatin1(label));
    QMenu *textEntry = menu.addMenu(QStringLiteral("Text Entry"));
    for (const char *label : {"Change Text Modes #", "Set Text Prediction", "Text Tutorial", "View Alternate Words"})
        textEntry->addAction(QString::fromLatin1(label));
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

BENCHMARK(BM_PopupWithTextEntry)->Name("PrimaryPopup/open/textentry")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupPlain)->Name("PrimaryPopup/open/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupQMenu)->Name("PrimaryPopup/open/qmenu")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    ZApplication application(argc, argv);
    GlobalContext::getContext()->initSkinPath();
    VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
    // The labels are translated through "i18n", which the player registers at
    // start-up (without it every label would try to load the source's module).
    DataSourceManager::setDataSource(QStringLiteral("i18n"), new I18NDataSource);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"textentry", "plain"}, {"textentry", "qmenu"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    DataSourceManager::clean();
    return 0;
}
