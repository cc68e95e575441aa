// The canvas and the frame tick beside plain Qt peers. Ratios below 1 mean ours is
// faster.
//   Key/title/ours         a QKeyEvent on the canvas whose key listener changes the
//                          view's bound title text, then the tick and the repaint of
//                          what it scheduled, to the end of the blit (240x320, the
//                          demo's root and view skins)
//   Key/title/qlist        a QListWidget of 20 rows moving its current row on the
//                          same key event, and its repaint
//   KeyToPaint/timers/busy  Key/title/ours with a view skin whose script keeps
//                          1,000 timers of 1 ms busy (each firing adds up 200
//                          numbers): the key, the tick that fires the timers (a
//                          tick fires at most 1,000 and begins none after 100 ms;
//                          the rest wait for the next tick) and the repaint
//   KeyToPaint/timers/none  the same skin with its timers never started
//   Idle/demo/ours         one frame tick (MainWidget::slotTimeUpdate) with the demo's
//                          screen shown and nothing changed
//   Idle/demo/full         the same screen redrawn whole and blitted
//   Blit/480x800/ours      the canvas's copy of a 480x800 buffer to a 16-bit display
//                          (the painted rectangle converted to 565)
//   Blit/480x800/convert   QImage::convertToFormat of the buffer to RGB16
//   Blit32/480x800/ours    the canvas's 32-bit copy (the buffer shown as it is,
//                          drawn by the paint request)
//   Blit32/480x800/qpainter  QPainter::drawImage of the same buffer onto a widget
// The QtQuick peer (a ListView's currentIndex to frameSwapped) is not measured: the
// offscreen platform the benchmarks run on has no scene graph renderer.
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgdocument.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

using TIRN::MMS::Event;

namespace {

const QByteArray kSkins = QByteArray(VESK_CONTENT_DIR) + "/skins/default/";

using widgetbench::showExposed;
using widgetbench::tick;

// A view skin with a title and a script that makes 1,000 timers of 1 ms whose
// firings keep the script busy, started or not.
QByteArray busyTimersSkin(bool started)
{
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny' width='240'"
                      " height='280' viewBox='0 0 240 280'><rect width='240' height='280' fill='#eef2f6'/>"
                      "<text id='title' x='12' y='24' font-family='DejaVu Sans' font-size='16'>Main menu</text>"
                      "<script>var g = document.global; var work = 0;"
                      "function busy(evt) { for (var i = 0; 200 > i; ++i) work += i; }"
                      "for (var k = 0; 1000 > k; ++k) { var t = g.createTimer(1, 1);"
                      " t.addEventListenerNS(null, 'timer', busy, false); ") +
           (started ? "t.start(); " : "") + "}</script></svg>";
}

// Changes the view's title on every key press.
class TitleChanger : public TIRN::XML::EventListener
{
public:
    explicit TitleChanger(DOMElement *title) : mTitle(title) {}
    void handleEvent(Event *event) override
    {
        if (event->code != Event::KEYDOWN)
            return;
        mTitle->setText((++mCount & 1) ? "Messages" : "Main menu");
        event->propagationStopped = 1;
    }

private:
    DOMElement *mTitle;
    int mCount = 0;
};

// The demo's screen: the root skin with the view skin in "layer0", on a canvas of its
// own size, shown offscreen.
struct DemoScreen
{
    DemoScreen(int width = 240, int height = 320, const QByteArray &viewSkin = kSkins + "view/view.svg")
    {
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = width;
        context->mScreenHeight = height;
        context->mCurrentTime = 0;
        canvas.reset(new SVGCanvas(nullptr, (kSkins + "view/root.svg").constData(), nullptr, 0, false, false,
                                   context));
        canvas->setGeometry(0, 0, width, height);
        canvas->resizeChildren();
        showExposed(canvas.get());
        view = new SVGWidget(viewSkin.constData());
        const NodeRef<SVGDocument> document = canvas->rootWidget()->getDocument();
        layer = dynamic_cast<DOMElement *>(document->getElementById("layer0"));
        layer->setForeignObject(view, true);
        unsigned int error = 0;
        document->setFocus(layer, error);
        const NodeRef<SVGDocument> viewDocument = view->getDocument();
        title = dynamic_cast<DOMElement *>(viewDocument->getElementById("title"));
        canvas->repaint();
        tick(context);
        canvas->repaint();
    }
    ~DemoScreen()
    {
        SVGNode::deleteRef(title);
        SVGNode::deleteRef(layer);
        canvas.reset();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }

    std::unique_ptr<SVGCanvas> canvas;
    SVGWidget *view = nullptr; // the layer owns it
    DOMElement *layer = nullptr;
    DOMElement *title = nullptr;
};

// The key through the canvas, the frame tick and the repaint of what it scheduled,
// as the player runs them one after the other on its GUI thread.
void keyToPaint(benchmark::State &state, DemoScreen &screen)
{
    TitleChanger changer(screen.title);
    TIRN::XML::XMLElement *root = screen.view->engineDocument()->firstChild;
    TIRN::MMS::Element::addEventListener(root, Event::KEYDOWN, &changer, nullptr, false, false);
    GlobalContext *context = GlobalContext::getContext();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(screen.canvas.get(), &press);
        tick(context);
        for (const QRect &r : screen.canvas->takeUpdates())
            screen.canvas->repaint(r);
    }
    TIRN::MMS::Element::removeEventListener(root, Event::KEYDOWN, &changer, nullptr, false);
}

void keyToPaintTimers(benchmark::State &state, bool started)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("busy-timers.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(busyTimersSkin(started)) < 0) {
        state.SkipWithError("cannot write the skin");
        return;
    }
    file.close();
    DemoScreen screen(240, 320, QFile::encodeName(path));
    keyToPaint(state, screen);
}
void keyToPaintBusy(benchmark::State &state) { keyToPaintTimers(state, true); }
void keyToPaintNone(benchmark::State &state) { keyToPaintTimers(state, false); }
BENCHMARK(keyToPaintBusy)->Name("KeyToPaint/timers/busy")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(keyToPaintNone)->Name("KeyToPaint/timers/none")->Unit(benchmark::kMillisecond)->UseRealTime();

void keyTitleOurs(benchmark::State &state)
{
    DemoScreen screen;
    keyToPaint(state, screen);
}
BENCHMARK(keyTitleOurs)->Name("Key/title/ours")->Unit(benchmark::kMicrosecond);

void keyTitleQList(benchmark::State &state)
{
    QListWidget list;
    list.setGeometry(0, 0, 240, 320);
    for (int i = 0; i < 20; ++i)
        list.addItem(QStringLiteral("Entry %1").arg(i));
    list.setCurrentRow(0);
    showExposed(&list);
    list.repaint();
    int row = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &press);
        if (++row == 19) {
            row = 0;
            list.setCurrentRow(0);
        }
        list.repaint();
    }
}
BENCHMARK(keyTitleQList)->Name("Key/title/qlist")->Unit(benchmark::kMicrosecond);

// The demo's screen in a real window: the first window's canvas on the demo's root
// skin (the skins of content/, SARN_RESOURCE_PATH) with the view skin in "layer0".
struct DemoWindow
{
    DemoWindow()
    {
        window = MainWidget::createInstance();
        window->suspendTimer(true); // ticked by hand
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = 240;
        context->mScreenHeight = 320;
        SVGCanvas *canvas = MainWidget::gpCanvas;
        canvas->resizePixmap(240, 320);
        canvas->resizeChildren();
        canvas->setGeometry(0, 0, 240, 320);
        showExposed(window);
        view = new SVGWidget((kSkins + "view/view.svg").constData());
        window->setLayerWidget("layer0", view);
        canvas->repaint();
        window->slotTimeUpdate();
        canvas->repaint();
    }
    ~DemoWindow()
    {
        window->setLayerWidget("layer0", nullptr);
        delete view;
        MainWidget::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, 0);
    }

    MainWidget *window = nullptr;
    SVGWidget *view = nullptr;
};

void idleOurs(benchmark::State &state)
{
    DemoWindow demo;
    for (auto _ : state)
        demo.window->slotTimeUpdate();
}
BENCHMARK(idleOurs)->Name("Idle/demo/ours")->Unit(benchmark::kMicrosecond);

void idleFull(benchmark::State &state)
{
    DemoWindow demo;
    for (auto _ : state)
        MainWidget::gpCanvas->repaint();
}
BENCHMARK(idleFull)->Name("Idle/demo/full")->Unit(benchmark::kMicrosecond);

void fillBuffer(SVGCanvas *canvas)
{
    TIRN::Graphics2D::MMPixmap *buffer = canvas->targetPixmap();
    auto *pixels = static_cast<quint32 *>(buffer->pixels);
    for (int i = 0; i < buffer->width * buffer->height; ++i)
        pixels[i] = 0xFF000000u | quint32(i * 2654435761u >> 8);
}

void blitOurs(benchmark::State &state)
{
    SVGCanvas canvas;
    canvas.initGraphics(480, 800);
    fillBuffer(&canvas);
    canvas.setDeviceDepth(16);
    const TIRN::Graphics2D::MMRegion region = {0, 0, 480, 800};
    for (auto _ : state)
        canvas.blit(&region);
}
BENCHMARK(blitOurs)->Name("Blit/480x800/ours")->Unit(benchmark::kMicrosecond);

void blitConvert(benchmark::State &state)
{
    SVGCanvas canvas;
    canvas.initGraphics(480, 800);
    fillBuffer(&canvas);
    const QImage buffer = canvas.buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(buffer.convertToFormat(QImage::Format_RGB16));
}
BENCHMARK(blitConvert)->Name("Blit/480x800/convert")->Unit(benchmark::kMicrosecond);

void blit32Ours(benchmark::State &state)
{
    SVGCanvas canvas;
    canvas.initGraphics(480, 800);
    fillBuffer(&canvas);
    canvas.setDeviceDepth(32);
    canvas.setGeometry(0, 0, 480, 800);
    showExposed(&canvas);
    // No root widget: the paint request only blits.
    for (auto _ : state)
        canvas.repaint();
}
BENCHMARK(blit32Ours)->Name("Blit32/480x800/ours")->Unit(benchmark::kMicrosecond);

class ImageWidget : public QWidget
{
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

void blit32QPainter(benchmark::State &state)
{
    SVGCanvas canvas;
    canvas.initGraphics(480, 800);
    fillBuffer(&canvas);
    ImageWidget widget;
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.image = canvas.buffer();
    widget.setGeometry(0, 0, 480, 800);
    showExposed(&widget);
    for (auto _ : state)
        widget.repaint();
}
BENCHMARK(blit32QPainter)->Name("Blit32/480x800/qpainter")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows find the demo's root skin.
    qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication app(argc, argv);
    ResourceManager::getResourceManager();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median",
                           {{"ours", "qlist"}, {"ours", "full"}, {"ours", "convert"}, {"ours", "qpainter"}, {"busy", "none"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
