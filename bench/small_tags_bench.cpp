// The canvas and button tags beside Qt. Ratios below 1 mean ours is faster.
//   InlineCanvas/<doc>/ours    a canvas tag given the document as its "data": the
//                              widget made (the text parsed into a document), placed
//                              on a 240x320 screen and drawn whole once, then the
//                              tag and widget freed
//   InlineCanvas/<doc>/qtsvg   QSvgRenderer::load of the same QByteArray, rendered
//                              into a 240x320 QImage, then both freed
//     <doc>: "swatch" the colour confirm view's drawing (content/flows/colours), "button"
//     the button skin, "skin" the demo-like skin of bench/fixtures/skin-240x320.svg,
//     "gradients" bench/fixtures/skin-gradients.svg (made by make-gradient-skin.py:
//     300 shapes, 24 gradients, nobody tuned it for either engine)
//   ButtonPress/ours/press     the select key going down or up on a page's button
//                              (bench/fixtures/button-page.svg: through the page, the foreignObject
//                              and the button's widget), the frame tick that samples
//                              its animations and the repaint of what it scheduled
//                              (the button's rectangle)
//   ButtonPress/ours/full      the engine's full redraw of the same screen
// The peers do the same work except that Qt SVG's renderer keeps no document for
// later changes, draws no focus and animates nothing.
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"
#include "ui/tags/buttontag.h"
#include "ui/tags/canvastag.h"
#include "ui/tags/models/tagdm.h"

#include "player/document/vocabulary.h"

#include "svg/namespaces/core/events/event.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour confirm view's inline drawing, as its document gives it.
QByteArray swatchDocument()
{
    const QByteArray view = readFile(QStringLiteral(VESK_CONTENT_DIR "/flows/colours/Confirm.xml"));
    const int start = view.indexOf("<![CDATA[") + 9;
    const int end = view.indexOf("]]>", start);
    return start >= 9 && end > start ? view.mid(start, end - start).trimmed() : QByteArray();
}

QByteArray benchDocument(int which)
{
    switch (which) {
    case 0:
        return swatchDocument();
    case 1:
        return readFile(QStringLiteral(VESK_CONTENT_DIR "/skins/default/button/button.svg"));
    case 2:
        return readFile(QStringLiteral(VESK_BENCH_FIXTURES "/skin-240x320.svg"));
    default:
        return readFile(QStringLiteral(VESK_BENCH_FIXTURES "/skin-gradients.svg"));
    }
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
    void tick()
    {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime += 40;
        context->attributeModified(&context->mCurrentTime);
    }
    void repaintScheduled()
    {
        for (const QRect &r : canvas.takeUpdates())
            canvas.paintRect(r);
    }
    SVGCanvas canvas;
};

template <int which>
void BM_InlineCanvasOurs(benchmark::State &state)
{
    Screen screen;
    const QString text = QString::fromUtf8(benchDocument(which));
    const MMExtent rect = {0, 0, 240, 320};
    for (auto _ : state) {
        std::unique_ptr<CanvasTag> tag(new CanvasTag);
        tag->setAttribute(ATTR_DATA, text);
        SVGWidget *widget = tag->getWidget();
        widget->resize(&rect);
        screen.canvas.setRootWidget(widget);
        screen.canvas.paintRect(QRect(0, 0, 240, 320));
        screen.canvas.setRootWidget(nullptr);
        tag.reset();
        QCoreApplication::sendPostedEvents(nullptr, 0);
    }
}

template <int which>
void BM_InlineCanvasQtSvg(benchmark::State &state)
{
    const QByteArray bytes = benchDocument(which);
    for (auto _ : state) {
        QSvgRenderer renderer;
        renderer.load(bytes);
        QImage image(240, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A page with the button in its place "choose", focused.
struct ButtonScreen : Screen
{
    ButtonScreen()
    {
        page.reset(new SVGWidget(VESK_BENCH_FIXTURES "/button-page.svg"));
        const MMExtent rect = {0, 0, 240, 320};
        page->resize(&rect);
        canvas.setRootWidget(page.get());
        page->initializeWidgetData(new TagDM(nullptr));
        page->realize();
        button.setName(QStringLiteral("button"));
        button.setAttribute(UITag::CSS_file, VESK_CONTENT_DIR "/skins/default/button/button.svg");
        button.setAttribute(QStringLiteral("fields"), "label=label");
        button.setAttribute(ATTR_LABEL, "Choose");
        page->impl()->setForeignObject("choose", button.getWidget(), false);
        page->show();
        page->setFocus(true, false);
        tick();
        canvas.paintRect(QRect(0, 0, 240, 320));
    }
    ~ButtonScreen()
    {
        canvas.setRootWidget(nullptr);
        page.reset();
    }
    void key(quint32 code)
    {
        widgetbench::sendKey(page.get(), code, 0x1037);
    }
    std::unique_ptr<SVGWidget> page;
    ButtonTag button;
};

void BM_ButtonPress(benchmark::State &state)
{
    ButtonScreen screen;
    bool down = true;
    size_t repainted = 0;
    for (auto _ : state) {
        screen.key(down ? TIRN::MMS::Event::KEYDOWN : TIRN::MMS::Event::KEYUP);
        down = !down;
        screen.tick();
        for (const QRect &r : screen.canvas.takeUpdates()) {
            repainted += size_t(r.width()) * size_t(r.height());
            screen.canvas.paintRect(r);
        }
    }
    state.counters["px"] = benchmark::Counter(double(repainted), benchmark::Counter::kAvgIterations);
}

void BM_ButtonFull(benchmark::State &state)
{
    ButtonScreen screen;
    for (auto _ : state)
        screen.canvas.paintRect(QRect(0, 0, 240, 320));
}

} // namespace

BENCHMARK(BM_InlineCanvasOurs<0>)->Name("InlineCanvas/swatch/ours");
BENCHMARK(BM_InlineCanvasQtSvg<0>)->Name("InlineCanvas/swatch/qtsvg");
BENCHMARK(BM_InlineCanvasOurs<1>)->Name("InlineCanvas/button/ours");
BENCHMARK(BM_InlineCanvasQtSvg<1>)->Name("InlineCanvas/button/qtsvg");
BENCHMARK(BM_InlineCanvasOurs<2>)->Name("InlineCanvas/skin/ours");
BENCHMARK(BM_InlineCanvasQtSvg<2>)->Name("InlineCanvas/skin/qtsvg");
BENCHMARK(BM_InlineCanvasOurs<3>)->Name("InlineCanvas/gradients/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineCanvasQtSvg<3>)->Name("InlineCanvas/gradients/qtsvg")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ButtonPress)->Name("ButtonPress/ours/press");
BENCHMARK(BM_ButtonFull)->Name("ButtonPress/ours/full");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qtsvg"}, {"press", "full"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
