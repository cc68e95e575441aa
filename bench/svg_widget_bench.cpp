// SVG widgets on a canvas beside a full engine redraw of the same skin and plain
// Qt peers. Ratios below 1 mean the first is faster.
//   Tick/idle<N>/ours       one frame tick over N shown widgets that changed nothing
//   Tick/animated1/ours     one frame tick of a widget with a running animation, and
//                           the repaint of what it scheduled
//   Tick/<case>/full        one full redraw of a 240x320 skin through its widget
//   Field/<size>/ours       one field changed: the text set, a tick, the scheduled
//                           rectangles repainted
//   Field/<size>/full       the same change drawn by a full redraw
//   Field/<size>/qlabel     QLabel::setText and repaint at that size
//   Load/<skin>/ours        a skin file loaded into a widget and drawn the first time
//   Load/<skin>/qsvg        QSvgRenderer loading the file and rendering into a QImage
#include "ratio_reporter.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string skin(const char *name)
{
    return std::string(VESK_SKIN_FIXTURES) + "/" + name;
}

// A one-item model whose field "t" is the text set last.
class TextModel : public SVGDataModel
{
public:
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = mRows;
        *count = 1;
    }
    void *getItem(unsigned long) override { return this; }
    QString getField(void *, char *) override { return text; }
    unsigned long getItemCount() override { return 1; }
    QString text = QStringLiteral("Settings");

private:
    FieldMapping mRows[1] = {{FieldMapping::kContent, const_cast<char *>("t"), const_cast<char *>("title"), 0}};
};

struct Screen
{
    Screen(int width, int height)
    {
        canvas.initGraphics(width, height);
        GlobalContext::getContext()->mCurrentTime = 0;
    }
    ~Screen()
    {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }
    SVGWidget *add(const char *file, int width, int height, SVGWidget *parent = nullptr)
    {
        auto *widget = new SVGWidget(skin(file).c_str());
        const MMExtent rect = {0, 0, quint16(width), quint16(height)};
        widget->resize(&rect);
        widgets.emplace_back(widget);
        if (parent)
            widget->mParent = parent;
        else
            canvas.setRootWidget(widget);
        return widget;
    }
    void tick(quint32 ms = 40)
    {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime += ms;
        context->attributeModified(&context->mCurrentTime);
    }
    void repaintScheduled()
    {
        for (const QRect &r : canvas.takeUpdates())
            canvas.paintRect(r);
    }
    SVGCanvas canvas;
    std::vector<std::unique_ptr<SVGWidget>> widgets;
};

template <int count>
void BM_TickIdle(benchmark::State &state)
{
    Screen screen(240, 320);
    SVGWidget *root = screen.add("plain.svg", 240, 320);
    for (int i = 1; i < count; ++i)
        screen.add("plain.svg", 240, 320, root);
    for (auto &widget : screen.widgets)
        widget->redraw();
    screen.tick();
    screen.repaintScheduled();
    for (auto _ : state)
        screen.tick();
}

void BM_TickAnimated(benchmark::State &state)
{
    Screen screen(240, 320);
    screen.add("pulse.svg", 240, 320)->redraw();
    for (auto _ : state) {
        screen.tick();
        screen.repaintScheduled();
    }
}

template <int width, int height>
void BM_FullRedraw(benchmark::State &state)
{
    Screen screen(width, height);
    auto *model = new TextModel;
    SVGWidget *widget = screen.add("plain.svg", width, height);
    widget->initializeWidgetData(model);
    widget->realize();
    int n = 0;
    for (auto _ : state) {
        model->text = QString::number(++n % 2 ? 1234567 : 89);
        widget->refresh();
        screen.canvas.paintRect(QRect(0, 0, width, height));
    }
}

template <int width, int height>
void BM_FieldChange(benchmark::State &state)
{
    Screen screen(width, height);
    auto *model = new TextModel;
    SVGWidget *widget = screen.add("plain.svg", width, height);
    widget->initializeWidgetData(model);
    widget->realize();
    screen.canvas.paintRect(QRect(0, 0, width, height));
    int n = 0;
    for (auto _ : state) {
        model->text = QString::number(++n % 2 ? 1234567 : 89);
        widget->refresh();
        screen.tick();
        screen.repaintScheduled();
    }
}

// The label painted into an image of its size: what a repaint draws, whether or
// not the offscreen platform would expose the window.
template <int width, int height>
void BM_QLabel(benchmark::State &state)
{
    QLabel label;
    label.resize(width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : state) {
        label.setText(QString::number(++n % 2 ? 1234567 : 89));
        label.render(&image);
    }
}

void BM_LoadOurs(benchmark::State &state, const char *file)
{
    Screen screen(240, 320);
    for (auto _ : state) {
        std::unique_ptr<SVGWidget> widget(new SVGWidget(skin(file).c_str()));
        const MMExtent rect = {0, 0, 240, 320};
        widget->resize(&rect);
        screen.canvas.setRootWidget(widget.get());
        screen.canvas.paintRect(QRect(0, 0, 240, 320));
        screen.canvas.setRootWidget(nullptr);
    }
}

void BM_LoadQsvg(benchmark::State &state, const char *file)
{
    QImage image(240, 320, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(0);
        QSvgRenderer renderer(QString::fromStdString(skin(file)));
        QPainter painter(&image);
        renderer.render(&painter);
    }
}

} // namespace

BENCHMARK(BM_TickIdle<1>)->Name("Tick/idle1/ours");
BENCHMARK(BM_FullRedraw<240, 320>)->Name("Tick/idle1/full");
BENCHMARK(BM_TickIdle<10>)->Name("Tick/idle10/ours");
BENCHMARK(BM_FullRedraw<240, 320>)->Name("Tick/idle10/full");
BENCHMARK(BM_TickIdle<50>)->Name("Tick/idle50/ours");
BENCHMARK(BM_FullRedraw<240, 320>)->Name("Tick/idle50/full");
BENCHMARK(BM_TickAnimated)->Name("Tick/animated1/ours");
BENCHMARK(BM_FullRedraw<240, 320>)->Name("Tick/animated1/full");
BENCHMARK(BM_FieldChange<240, 320>)->Name("Field/240x320/ours");
BENCHMARK(BM_FullRedraw<240, 320>)->Name("Field/240x320/full");
BENCHMARK(BM_QLabel<240, 320>)->Name("Field/240x320/qlabel");
BENCHMARK(BM_FieldChange<480, 800>)->Name("Field/480x800/ours");
BENCHMARK(BM_FullRedraw<480, 800>)->Name("Field/480x800/full");
BENCHMARK(BM_QLabel<480, 800>)->Name("Field/480x800/qlabel");
BENCHMARK_CAPTURE(BM_LoadOurs, plain, "plain.svg")->Name("Load/plain/ours");
BENCHMARK_CAPTURE(BM_LoadQsvg, plain, "plain.svg")->Name("Load/plain/qsvg");
BENCHMARK_CAPTURE(BM_LoadOurs, view, "view.svg")->Name("Load/view/ours");
BENCHMARK_CAPTURE(BM_LoadQsvg, view, "view.svg")->Name("Load/view/qsvg");
BENCHMARK_CAPTURE(BM_LoadOurs, embed, "embed.svg")->Name("Load/embed/ours");
BENCHMARK_CAPTURE(BM_LoadQsvg, embed, "embed.svg")->Name("Load/embed/qsvg");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "full"}, {"ours", "qlabel"}, {"ours", "qsvg"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
