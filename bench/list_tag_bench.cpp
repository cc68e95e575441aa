// The list tag's model beside Qt's item models. Ratios below 1 mean ours is faster.
//   Bind/<kind>/ours       the fields of the 20 visible items of a 1,000-item data list,
//                          as the widget binds them (getItem, then getField): plain
//                          properties ("label"), brackets ("phones[0].number") or an
//                          "itemFields" script ("title"); per field
//   Bind/<kind>/qt         QStandardItemModel::data (display role) of 20 rows of the
//                          same texts; per field
//   PageStep/20/ours       the list widget on the list skin focused 20 items further
//                          (the model's focus, the widget's refresh binding its rows)
//   PageStep/20/qlistview  QListView over a QStandardItemModel of the same texts:
//                          setCurrentIndex 20 rows further, scrollTo and repaint
//   FieldScript/1/zscript  an item field's precompiled expression run through
//                          Scripting::evalScript (KJS) and read as text
//   FieldScript/1/qjs      QJSEngine calling a precompiled function of the same text
//   Flatten/10000/ours     ListDM::expandList of 11,110 nodes (10 per level, 3 levels
//                          below the top); the "bytes" counter is the heap the entries
//                          keep
//   Flatten/10000/kdescendants  KDescendantsProxyModel over a QStandardItemModel of
//                          the same tree: set as source, every row's index and text read
//   AllInstances/Build/<n>     a view's list tag with "allListInstances" over n data
//                          items prepared (the skin read, one instance cloned per item);
//                          per item
//   AllInstances/Teardown/<n>  the same view discarded (every instance leaving the
//                          document); per item
//   The two all-instances figures have no peer: what they show is that the cost per
//   item stays the same from 1,000 to 64,000 items. Their skin is the demo list's
//   row cut to three elements and one id (bench/fixtures/all-instances-list.svg), as
//   64,000 of the demo's rows would pass the document's limits of elements and ids;
//   no field is bound. A build that stops short of every item, or whose last row
//   lacks its own id, is reported as an error, not as a figure.
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/tags/listtag.h"
#include "ui/tags/models/listdm.h"

#include "player/document/dombuilder.h"
#include "player/document/playerlink.h"

#include "core/memnode.h"
#include "zscript/scripting.h"

#include <KDescendantsProxyModel>

#include <QApplication>
#include <QJSEngine>
#include <QListView>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

class BenchLink : public PlayerLink
{
public:
    BenchLink() : mContext(static_cast<Node *>(new MemNode(QStringLiteral("vc"))))
    {
        mContext.nodeValue()->setNativeProperty(QStringLiteral("viewUri"),
                                                variant(QStringLiteral("local://vesk/bench/list.xml")));
    }
    Node *currentViewContext() override { return mContext.nodeValue(); }

private:
    variant mContext;
};

variant eval(const QString &text)
{
    variant result = VARIANT_INVALID;
    Scripting *s = Scripting::getScripting();
    s->unloadScript(s->loadAndEvalScript(text, -1, result, QString(), 0));
    return result;
}

QString label(int i)
{
    return QStringLiteral("Contact %1").arg(i);
}

// A 1,000-item data list prepared in a view on the demo's list skin.
struct DataList
{
    DataList()
    {
        canvas.initGraphics(240, 640);
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime = 0;
        context->mScreenWidth = 240;
        context->mScreenHeight = 640;
        PlayerLink::install(&link);
        eval(QStringLiteral("this.benchList = { data: new Node() };"
                            "for (var i = 0; i < 1000; ++i) { var n = new Node(); n.label = 'Contact ' + i;"
                            " var p = new Node(); var c = new Node(); c.number = '+49 ' + i; p.append(c);"
                            " n.phones = p; benchList.data.append(n); }"));
        const QByteArray markup = "<view id=\"v\"><list id=\"l\" file=\"" VESK_CONTENT_DIR
                                  "/skins/default/list/list.svg\" data=\"$benchList.data\" fields=\"label=label\">"
                                  "<itemFields title=\"'Row ' + benchList.at\"/></list></view>";
        root = DOMBuilder::makeDOMFromMemory(markup, QStringLiteral("bench"));
        list = static_cast<ListTag *>(root->findChildById(QStringLiteral("l")));
        list->prepareToRun();
        model = list->listModel();
        eval(QStringLiteral("benchList.at = 3;"));
    }
    ~DataList()
    {
        Tag::discard(root);
        eval(QStringLiteral("delete this.benchList;"));
        PlayerLink::install(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }
    SVGCanvas canvas;
    BenchLink link;
    Tag *root = nullptr;
    ListTag *list = nullptr;
    ListDM *model = nullptr;
};

void bindOurs(benchmark::State &state, const char *fieldName)
{
    DataList data;
    QByteArray field(fieldName);
    unsigned long first = 0;
    for (auto _ : state) {
        for (unsigned long i = first; i < first + 20; ++i)
            benchmark::DoNotOptimize(data.model->getField(data.model->getItem(i), field.data()));
        first = (first + 20) % 980;
    }
    state.SetItemsProcessed(state.iterations() * 20);
}

void BM_BindPlainOurs(benchmark::State &state) { bindOurs(state, "label"); }
void BM_BindBracketOurs(benchmark::State &state) { bindOurs(state, "phones[0].number"); }
void BM_BindScriptOurs(benchmark::State &state) { bindOurs(state, "title"); }

void BM_BindQt(benchmark::State &state)
{
    QStandardItemModel items(1000, 1);
    for (int i = 0; i < 1000; ++i)
        items.setItem(i, new QStandardItem(label(i)));
    int first = 0;
    for (auto _ : state) {
        for (int i = first; i < first + 20; ++i)
            benchmark::DoNotOptimize(items.data(items.index(i, 0), Qt::DisplayRole).toString());
        first = (first + 20) % 980;
    }
    state.SetItemsProcessed(state.iterations() * 20);
}

void BM_PageStepOurs(benchmark::State &state)
{
    DataList data;
    SVGWidget *widget = data.list->existingWidget();
    const MMExtent rect = {0, 0, 240, 640};
    widget->resize(&rect);
    data.canvas.setRootWidget(widget);
    widget->setFocus(true, false);
    widgetbench::tick(GlobalContext::getContext());
    unsigned long at = 0;
    for (auto _ : state) {
        at = (at + 20) % 1000;
        data.model->focus(at);
        widget->refresh();
    }
    data.canvas.setRootWidget(nullptr);
}

void BM_PageStepQListView(benchmark::State &state)
{
    QStandardItemModel items(1000, 1);
    for (int i = 0; i < 1000; ++i)
        items.setItem(i, new QStandardItem(label(i)));
    QListView view;
    view.resize(240, 640);
    view.setModel(&items);
    widgetbench::showExposed(&view);
    int at = 0;
    for (auto _ : state) {
        at = (at + 20) % 1000;
        const QModelIndex index = items.index(at, 0);
        view.setCurrentIndex(index);
        view.scrollTo(index);
        view.viewport()->repaint();
    }
}

void BM_FieldScriptZScript(benchmark::State &state)
{
    eval(QStringLiteral("this.benchRow = { at: 7 };"));
    Scripting *s = Scripting::getScripting();
    void *handle = s->loadScript(QStringLiteral("'Row ' + benchRow.at"), QString(), 0);
    for (auto _ : state) {
        variant result;
        s->evalScript(handle, result);
        benchmark::DoNotOptimize(result.type() == VARIANT_TYPE_STRING ? result.text() : QString());
    }
    s->unloadScript(handle);
    eval(QStringLiteral("delete this.benchRow;"));
}

void BM_FieldScriptQJS(benchmark::State &state)
{
    QJSEngine engine;
    engine.evaluate(QStringLiteral("var benchRow = { at: 7 };"));
    QJSValue field = engine.evaluate(QStringLiteral("(function() { return 'Row ' + benchRow.at; })"));
    for (auto _ : state)
        benchmark::DoNotOptimize(field.call().toString());
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// 10 top nodes, each with 10 children, 3 levels deep.
void fillNodes(Node *parent, int depth)
{
    for (int i = 0; i < 10; ++i) {
        auto *child = new MemNode(QString());
        child->setNativeProperty(QStringLiteral("label"), variant(label(i)));
        static_cast<MemNode *>(parent)->append(variant(static_cast<Node *>(child)));
        if (depth > 0)
            fillNodes(child, depth - 1);
    }
}

void fillItems(QStandardItem *parent, int depth)
{
    for (int i = 0; i < 10; ++i) {
        auto *child = new QStandardItem(label(i));
        parent->appendRow(child);
        if (depth > 0)
            fillItems(child, depth - 1);
    }
}

void BM_FlattenOurs(benchmark::State &state)
{
    const variant data(static_cast<Node *>(new MemNode(QStringLiteral("data"))));
    fillNodes(data.nodeValue(), 3);
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const variant root(static_cast<Node *>(new MemNode(QStringLiteral("root"))));
        ListDM::expandList(*root.nodeValue(), data.nodeValue(), 3, true);
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize(root.nodeValue()->getChildCount());
    }
    state.counters["bytes"] = double(bytes);
}

void BM_FlattenKDescendants(benchmark::State &state)
{
    QStandardItemModel items;
    fillItems(items.invisibleRootItem(), 3);
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto proxy = std::make_unique<KDescendantsProxyModel>();
        proxy->setSourceModel(&items);
        const int rows = proxy->rowCount();
        for (int i = 0; i < rows; ++i)
            benchmark::DoNotOptimize(proxy->index(i, 0).data().toString());
        bytes = heapInUse() - before;
    }
    state.counters["bytes"] = double(bytes);
}

// A view whose list shows every one of n data items as an instance of the demo's
// list skin: read and prepared, or discarded.
class AllInstancesList
{
public:
    explicit AllInstancesList(int n)
    {
        canvas.initGraphics(240, 640);
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = 240;
        context->mScreenHeight = 640;
        PlayerLink::install(&link);
        eval(QStringLiteral("this.benchAll = new Node(); for (var i = 0; i < %1; ++i) {"
                            " var n = new Node(); n.label = 'Contact ' + i; benchAll.append(n); }")
                 .arg(n));
    }
    ~AllInstancesList()
    {
        discard();
        eval(QStringLiteral("delete this.benchAll;"));
        PlayerLink::install(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }
    ListTag *read()
    {
        const QByteArray markup = "<view id=\"v\"><list id=\"l\" file=\"" VESK_BENCH_FIXTURES
                                  "/all-instances-list.svg\" data=\"$benchAll\" fields=\"label=label\""
                                  " allListInstances=\"true\"/></view>";
        root = DOMBuilder::makeDOMFromMemory(markup, QStringLiteral("bench"));
        return static_cast<ListTag *>(root->findChildById(QStringLiteral("l")));
    }
    void discard()
    {
        Tag::discard(root);
        root = nullptr;
    }
    SVGCanvas canvas;
    BenchLink link;
    Tag *root = nullptr;
};

// Whether the list made an instance of every item, the last with its own id: one
// that stopped short (at the element limit, say) tears down at once, and timing it
// would show nothing.
bool madeEveryInstance(benchmark::State &state, ListTag *tag)
{
    const quint32 n = quint32(state.range(0));
    auto *widget = static_cast<ListWidget *>(tag->existingWidget());
    ListWidgetImpl *list = widget ? widget->listImpl() : nullptr;
    if (list && list->mInstanceCount == n && list->mInstanceRoots[n - 1]->getId() == "item." + QByteArray::number(n - 1))
        return true;
    state.SkipWithError("the list did not make an instance of every item");
    return false;
}

void BM_AllInstancesBuild(benchmark::State &state)
{
    AllInstancesList list(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ListTag *tag = list.read();
        state.ResumeTiming();
        tag->prepareToRun();
        state.PauseTiming();
        const bool made = madeEveryInstance(state, tag);
        list.discard();
        state.ResumeTiming();
        if (!made)
            break;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AllInstancesTeardown(benchmark::State &state)
{
    AllInstancesList list(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ListTag *tag = list.read();
        tag->prepareToRun();
        const bool made = madeEveryInstance(state, tag);
        state.ResumeTiming();
        list.discard();
        if (!made)
            break;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_BindPlainOurs)->Name("Bind/plain/ours");
BENCHMARK(BM_BindBracketOurs)->Name("Bind/bracket/ours");
BENCHMARK(BM_BindScriptOurs)->Name("Bind/script/ours");
BENCHMARK(BM_BindQt)->Name("Bind/plain/qt");
BENCHMARK(BM_BindQt)->Name("Bind/bracket/qt");
BENCHMARK(BM_BindQt)->Name("Bind/script/qt");
BENCHMARK(BM_PageStepOurs)->Name("PageStep/20/ours");
BENCHMARK(BM_PageStepQListView)->Name("PageStep/20/qlistview");
BENCHMARK(BM_FieldScriptZScript)->Name("FieldScript/1/zscript");
BENCHMARK(BM_FieldScriptQJS)->Name("FieldScript/1/qjs");
BENCHMARK(BM_FlattenOurs)->Name("Flatten/10000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlattenKDescendants)->Name("Flatten/10000/kdescendants")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllInstancesBuild)
    ->Name("AllInstances/Build")
    ->Arg(1000)->Arg(8000)->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AllInstancesTeardown)
    ->Name("AllInstances/Teardown")
    ->Arg(1000)->Arg(8000)->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qt"}, {"ours", "qlistview"}, {"zscript", "qjs"}, {"ours", "kdescendants"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
