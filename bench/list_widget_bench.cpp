// The list widget beside Qt's item views. Ratios below 1 mean ours is faster.
//   Scroll/10000/ours        KEY_DOWN at the window's edge of a 10,000-item windowed
//                            list (the list skin of content/, 240x320): the key
//                            through the widget, the items moved through the
//                            instances, the frame tick and the repaint of what it
//                            scheduled
//   Scroll/10000/qlistview   QListView over a QStringListModel of 10,000 rows at
//                            its bottom edge: setCurrentIndex to the next row and
//                            repaint
//   Focus/5000/ours          programmatic focus (refresh) from item 0 to item 5,000
//                            of 10,000 and back, per jump
//   Focus/5000/qlistview     QListView::setCurrentIndex and scrollTo of the same rows
//   Instantiate/1000/all     a list skin realized with all 1,000 items as instances;
//                            the "bytes" counter is the heap it keeps
//   Instantiate/1000/windowed  the same with a window of 10 instances
//   Layout/1000/idle         the frame's layout pass of the all-instances list with
//                            nothing changed
//   Layout/1000/full         a full redraw of the same screen
// The QtQuick peer (a ListView's incrementCurrentIndex to frameSwapped) is not
// measured: the offscreen platform the benchmarks run on renders no frames.
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/widgets/svgdatamodel.h"

#include "svg/namespaces/core/events/event.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

namespace {

std::string listSkin()
{
    return std::string(VESK_CONTENT_DIR) + "/skins/default/list/list.svg";
}

class NumberedItems : public SVGDataModel
{
public:
    explicit NumberedItems(unsigned long count) : mCount(count) {}
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = mRows;
        *count = 1;
    }
    void *getItem(unsigned long index) override { return reinterpret_cast<void *>(quintptr(index)); }
    QString getField(void *item, char *) override { return QStringLiteral("Item %1").arg(quintptr(item) + 1); }
    unsigned long getItemCount() override { return mCount; }
    void focus(unsigned long index) override { focused = index; }
    unsigned long focusedItem() override { return focused; }
    unsigned long focused = ~0UL;

private:
    unsigned long mCount;
    FieldMapping mRows[1] = {{FieldMapping::kContent, const_cast<char *>("label"), const_cast<char *>("label"), 0}};
};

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
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }
    void show(unsigned long items, bool all, bool infinite)
    {
        list.reset(new ListWidget(listSkin().c_str()));
        const MMExtent rect = {0, 0, 240, 320};
        list->resize(&rect);
        canvas.setRootWidget(list.get());
        list->setAllListInstances(all);
        list->setWrapStyle(infinite, infinite);
        model = new NumberedItems(items);
        list->initializeWidgetData(model);
        list->realize();
        list->setFocus(true, false);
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
    void repaintScheduled()
    {
        for (const QRect &r : canvas.takeUpdates())
            canvas.paintRect(r);
    }
    void press(unsigned key)
    {
        for (quint32 code : {quint32(TIRN::MMS::Event::KEYDOWN), quint32(TIRN::MMS::Event::KEYUP)})
            widgetbench::sendKey(list.get(), code, key);
    }
    SVGCanvas canvas;
    std::unique_ptr<ListWidget> list;
    NumberedItems *model = nullptr;
};

constexpr unsigned kKeyDown = 0x1015;

void BM_ScrollOurs(benchmark::State &state)
{
    Screen screen;
    // An endless list keeps every step at the window's edge.
    screen.show(10000, false, true);
    for (int i = 0; i < 9; ++i)
        screen.press(kKeyDown);
    screen.tick();
    screen.repaintScheduled();
    for (auto _ : state) {
        screen.press(kKeyDown);
        screen.tick();
        screen.repaintScheduled();
    }
}

QStringList numberedRows(int count)
{
    QStringList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("Item %1").arg(i + 1);
    return rows;
}

struct QtList
{
    QtList() : model(numberedRows(10000))
    {
        view.setModel(&model);
        view.resize(240, 320);
        view.show();
        QCoreApplication::processEvents();
    }
    QStringListModel model;
    QListView view;
};

void BM_ScrollQListView(benchmark::State &state)
{
    QtList list;
    // The bottom edge: the current row is the last one shown.
    int row = list.view.viewport()->height() / qMax(1, list.view.sizeHintForRow(0)) - 1;
    list.view.setCurrentIndex(list.model.index(row));
    list.view.repaint();
    for (auto _ : state) {
        row = (row + 1) % 10000;
        list.view.setCurrentIndex(list.model.index(row));
        list.view.repaint();
    }
}

void BM_FocusOurs(benchmark::State &state)
{
    Screen screen;
    screen.show(10000, false, false);
    unsigned long target = 5000;
    for (auto _ : state) {
        screen.model->focused = target;
        screen.list->refresh();
        target = target ? 0 : 5000;
    }
}

void BM_FocusQListView(benchmark::State &state)
{
    QtList list;
    int target = 5000;
    for (auto _ : state) {
        const QModelIndex index = list.model.index(target);
        list.view.setCurrentIndex(index);
        list.view.scrollTo(index);
        target = target ? 0 : 5000;
    }
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <bool all>
void BM_Instantiate(benchmark::State &state)
{
    Screen screen;
    size_t kept = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        screen.show(1000, all, false);
        kept = heapInUse() - before;
        state.PauseTiming();
        screen.list.reset();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(kept);
}

void BM_LayoutIdle(benchmark::State &state)
{
    Screen screen;
    screen.show(1000, true, false);
    ListWidgetImpl *impl = screen.list->listImpl();
    impl->applyLayout(0);
    for (auto _ : state)
        impl->applyLayout(0);
}

void BM_LayoutFull(benchmark::State &state)
{
    Screen screen;
    screen.show(1000, true, false);
    for (auto _ : state)
        screen.canvas.paintRect(QRect(0, 0, 240, 320));
}

} // namespace

BENCHMARK(BM_ScrollOurs)->Name("Scroll/10000/ours");
BENCHMARK(BM_ScrollQListView)->Name("Scroll/10000/qlistview");
BENCHMARK(BM_FocusOurs)->Name("Focus/5000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FocusQListView)->Name("Focus/5000/qlistview")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Instantiate<true>)->Name("Instantiate/1000/all")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Instantiate<false>)->Name("Instantiate/1000/windowed")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutIdle)->Name("Layout/1000/idle");
BENCHMARK(BM_LayoutFull)->Name("Layout/1000/full");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qlistview"}, {"all", "windowed"}, {"idle", "full"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
