// The form, the tab group and the progress bar beside Qt Widgets. Ratios below 1
// mean ours is faster.
//   FormNav/ours            KEY_DOWN (then KEY_UP, alternately) at a form of four
//                           button rows on the demo's form skin: the key through the
//                           form widget, the frame tick that samples the focus
//                           animations and the repaint of what it scheduled
//   FormNav/qt              a QFormLayout of four QLineEdits: focusNextChild (then
//                           focusPreviousChild) and the whole form painted (render:
//                           the offscreen platform exposes no window to repaint)
//   TabSwitch/ours          TabgrpDM::focus to the other of two tabs (label pages) on
//                           the demo's tab skin, the frame tick and the repaint
//   TabSwitch/qt            QTabWidget::setCurrentIndex to the other of two label
//                           pages and the whole widget painted (render)
//   ProgressReport/ours     one report to the bar's listener (as its node calls it):
//                           the "progress" event into the demo's progress skin, the
//                           frame tick and the repaint of the bar's rectangle
//   ProgressReport/qt       QProgressBar::setValue and the bar painted (render)
// What differs: Qt draws with its own style and no animations; the progress skin's
// fill is drawn by its script, which the repaint includes only where scripts run.
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/buttontag.h"
#include "ui/tags/formtag.h"
#include "ui/tags/labeltag.h"
#include "ui/tags/models/tabgrpdm.h"
#include "ui/tags/progressbartag.h"
#include "ui/tags/progresslistener.h"
#include "ui/tags/tabgrptag.h"
#include "ui/tags/tabtag.h"

#include "player/document/vocabulary.h"

#include "core/memnode.h"
#include "svg/namespaces/core/events/event.h"

#include <QApplication>
#include <QImage>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char kSkins[] = VESK_CONTENT_DIR "/skins/default/";

QString skin(const char *name)
{
    return QString::fromLatin1(kSkins) + QLatin1String(name);
}

struct Screen
{
    Screen()
    {
        canvas.initGraphics(240, 320);
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime = 0;
        context->mScreenWidth = 240;
        context->mScreenHeight = 320;
    }
    ~Screen()
    {
        canvas.setRootWidget(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }
    void show(SVGWidget *widget, int height)
    {
        const MMExtent rect = {0, 0, 240, static_cast<quint16>(height)};
        widget->resize(&rect);
        canvas.setRootWidget(widget);
        widget->show();
        widget->setFocus(true, false);
        tick();
        canvas.paintRect(QRect(0, 0, 240, 320));
    }
    void tick()
    {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime += 40;
        context->attributeModified(&context->mCurrentTime);
    }
    size_t repaintScheduled()
    {
        size_t pixels = 0;
        for (const QRect &r : canvas.takeUpdates()) {
            pixels += size_t(r.width()) * size_t(r.height());
            canvas.paintRect(r);
        }
        return pixels;
    }
    SVGCanvas canvas;
};

template <class T>
T *child(Tag *parent, const char *file, const char *label)
{
    T *tag = new T;
    tag->setName(QString::fromLatin1(file ? "button" : "label"));
    if (file)
        tag->setAttribute(UITag::CSS_file, skin(file));
    tag->setAttribute(QStringLiteral("fields"), "label=label");
    tag->setAttribute(ATTR_LABEL, QString::fromLatin1(label));
    parent->addChild(tag);
    return tag;
}

void BM_FormNavOurs(benchmark::State &state)
{
    Screen screen;
    auto *form = static_cast<FormTag *>(FormTag::createTag());
    form->setName(QStringLiteral("form"));
    form->setAttribute(UITag::CSS_file, skin("form/form.svg"));
    form->setAttribute(QStringLiteral("fields"), "formitem=widget");
    for (const char *label : {"Name", "Number", "Mail", "Note"})
        child<ButtonTag>(form, "button/button.svg", label);
    form->prepareToRun();
    screen.show(form->getWidget(), 236);
    bool down = true;
    size_t repainted = 0;
    for (auto _ : state) {
        widgetbench::sendKey(form->getWidget(), TIRN::MMS::Event::KEYDOWN, down ? 0x1015 : 0x1013);
        down = !down;
        screen.tick();
        repainted += screen.repaintScheduled();
    }
    state.counters["px"] = benchmark::Counter(double(repainted), benchmark::Counter::kAvgIterations);
    screen.canvas.setRootWidget(nullptr);
    Tag::discard(form);
}

// Qt keeps the focus chain's steps protected.
class FormPage : public QWidget
{
public:
    using QWidget::focusNextChild;
    using QWidget::focusPreviousChild;
};

void BM_FormNavQt(benchmark::State &state)
{
    FormPage form;
    auto *layout = new QFormLayout(&form);
    for (const char *label : {"Name", "Number", "Mail", "Note"})
        layout->addRow(QString::fromLatin1(label), new QLineEdit);
    form.resize(240, 236);
    form.show();
    form.focusNextChild();
    QImage frame(240, 236, QImage::Format_ARGB32_Premultiplied);
    form.render(&frame);
    bool down = true;
    for (auto _ : state) {
        if (down)
            form.focusNextChild();
        else
            form.focusPreviousChild();
        down = !down;
        form.render(&frame);
    }
}

void BM_TabSwitchOurs(benchmark::State &state)
{
    Screen screen;
    auto *group = static_cast<TabgrpTag *>(TabgrpTag::createTag());
    group->setName(QStringLiteral("tabGroup"));
    group->setAttribute(UITag::CSS_file, skin("tabs/tabs.svg"));
    group->setAttribute(QStringLiteral("fields"), "label=label;page=page");
    for (const char *label : {"Inbox", "Sent"}) {
        auto *tab = static_cast<TabTag *>(TabTag::createTag());
        tab->setName(QStringLiteral("tab"));
        tab->setAttribute(ATTR_LABEL, QString::fromLatin1(label));
        group->addChild(tab);
        LabelTag *page = child<LabelTag>(tab, nullptr, label);
        page->setAttribute(UITag::CSS_file, skin("label/label.svg"));
    }
    group->prepareToRun();
    screen.show(group->getWidget(), 236);
    SVGDataModel *model = group->getDataModel();
    model->focus(0);
    unsigned long next = 1;
    size_t repainted = 0;
    for (auto _ : state) {
        model->focus(next);
        next ^= 1;
        screen.tick();
        repainted += screen.repaintScheduled();
    }
    state.counters["px"] = benchmark::Counter(double(repainted), benchmark::Counter::kAvgIterations);
    screen.canvas.setRootWidget(nullptr);
    Tag::discard(group);
}

void BM_TabSwitchQt(benchmark::State &state)
{
    QTabWidget tabs;
    tabs.addTab(new QLabel(QStringLiteral("Inbox")), QStringLiteral("Inbox"));
    tabs.addTab(new QLabel(QStringLiteral("Sent")), QStringLiteral("Sent"));
    tabs.resize(240, 236);
    tabs.show();
    QImage frame(240, 236, QImage::Format_ARGB32_Premultiplied);
    tabs.render(&frame);
    int next = 1;
    for (auto _ : state) {
        tabs.setCurrentIndex(next);
        next ^= 1;
        tabs.render(&frame);
    }
}

void BM_ProgressOurs(benchmark::State &state)
{
    Screen screen;
    auto *bar = static_cast<ProgressBarTag *>(ProgressBarTag::createTag());
    bar->setName(QStringLiteral("progressBar"));
    bar->setAttribute(UITag::CSS_file, skin("demo/progress.svg"));
    bar->prepareToRun();
    screen.show(bar->getWidget(), 48);
    // The listener the bar registers on its node, called as the node calls it.
    variant listener(static_cast<Node *>(new ProgressListener(bar->getWidget())));
    // The bar's node, which reports its integer "progress".
    variant node(static_cast<Node *>(new MemNode(QStringLiteral("reporter"))));
    int progress = 0;
    for (auto _ : state) {
        progress = (progress + 7) % 101;
        node.nodeValue()->setNativeProperty(QStringLiteral("progress"), variant(progress));
        listener.nodeValue()->call(QStringLiteral("handle"), 1, &node);
        screen.tick();
        screen.repaintScheduled();
        screen.canvas.paintRect(QRect(0, 0, 240, 48));
    }
    static_cast<ProgressListener *>(listener.nodeValue())->clearWidget();
    screen.canvas.setRootWidget(nullptr);
    Tag::discard(bar);
}

void BM_ProgressQt(benchmark::State &state)
{
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.resize(240, 48);
    bar.show();
    QImage frame(240, 48, QImage::Format_ARGB32_Premultiplied);
    bar.render(&frame);
    int progress = 0;
    for (auto _ : state) {
        progress = (progress + 7) % 101;
        bar.setValue(progress);
        bar.render(&frame);
    }
}

} // namespace

BENCHMARK(BM_FormNavOurs)->Name("FormNav/ours");
BENCHMARK(BM_FormNavQt)->Name("FormNav/qt");
BENCHMARK(BM_TabSwitchOurs)->Name("TabSwitch/ours");
BENCHMARK(BM_TabSwitchQt)->Name("TabSwitch/qt");
BENCHMARK(BM_ProgressOurs)->Name("ProgressReport/ours");
BENCHMARK(BM_ProgressQt)->Name("ProgressReport/qt");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qt"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
