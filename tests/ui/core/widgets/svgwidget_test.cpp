// A skin document in a widget: drawn through the engine as the engine's own tool
// draws it, fed by a data model, redrawn on the tick where it changed.
#include "widget_support.h"

#include "ui/core/domelement.h"
#include "ui/core/domdocument.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/model/element.h"

#include "svgraster.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <unistd.h>

using namespace widgettest;
using TIRN::MMS::Event;

namespace {

// Pixels that differ between two images of one size (-1 for different sizes).
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const quint32 *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const quint32 *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            count += p[col] != q[col];
    }
    return count;
}

// A one-item model: a tag whose "fields" and attributes the test sets.
struct TagModel
{
    explicit TagModel(const char *fields) { tag.setAttribute(QStringLiteral("fields"), QString::fromLatin1(fields)); }
    void set(const char *name, const QString &value) { tag.setAttribute(QString::fromLatin1(name), value); }
    TagDM *model() { return new TagDM(&tag); }
    UITag tag;
};

// Binds the model to the widget and realizes it, as a tag does.
void bind(SVGWidget *widget, TagDM *model)
{
    widget->initializeWidgetData(model);
    widget->realize();
}

QRect unite(const std::vector<QRect> &rects)
{
    QRect all;
    for (const QRect &r : rects)
        all |= r;
    return all;
}

} // namespace

class SVGWidgetTest : public ::testing::Test
{
protected:
    CanvasFixture fixture;
    SVGCanvas *canvas() { return fixture.canvas(); }
};

TEST_F(SVGWidgetTest, DrawsWhatTheEnginesToolDraws)
{
    for (const char *name : {"plain.svg", "plain.svgz"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin(name)));
        ASSERT_NE(widget->engineDocument(), nullptr);
        const QImage drawn = fixture.paintAll();

        QImage reference;
        std::string error;
        // The canvas starts transparent: the tool draws over the same.
        RenderInput transparent;
        transparent.background = 0;
        ASSERT_EQ(renderSvgFile(skin("plain.svg").c_str(), 240, 320, &reference, &error, &transparent), 0) << error;
        EXPECT_EQ(differingPixels(drawn, reference), 0);
        // The skin did draw something.
        EXPECT_NE(drawn.pixel(120, 20), 0u);
    }
}

TEST_F(SVGWidgetTest, ChangedTextSchedulesOnlyItsOldAndNewBoxes)
{
    TagModel data("title=heading");
    data.set("heading", QStringLiteral("Settings"));
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    bind(widget.get(), data.model());
    fixture.paintAll();
    CanvasFixture::tick();
    fixture.paintScheduled();
    EXPECT_TRUE(canvas()->takeUpdates().isEmpty());

    // An idle tick schedules nothing.
    CanvasFixture::tick();
    EXPECT_TRUE(canvas()->takeUpdates().isEmpty());

    data.set("heading", QStringLiteral("A much longer heading"));
    widget->refresh();
    CanvasFixture::tick();
    std::vector<QRect> rects;
    const QImage dirty = fixture.paintScheduled(&rects);
    ASSERT_FALSE(rects.empty());
    // The title's band at the top, not the screen.
    const QRect all = unite(rects);
    EXPECT_GE(all.top(), 8);
    EXPECT_LE(all.bottom(), 48);
    EXPECT_LT(all.width() * all.height(), 240 * 320 / 4);

    EXPECT_EQ(differingPixels(dirty, fixture.paintAll()), 0);
}

// While the window is covered the tick repaints only inside the rectangle the
// window system asked to paint (and, when it listed several, inside one of them);
// a document without dirty rectangles repaints that rectangle, or the exposed ones
// while the window is active.
TEST_F(SVGWidgetTest, ACoveredWindowRepaintsOnlyWhatTheWindowSystemAskedFor)
{
    const QRect screen(0, 0, 240, 320), top(0, 0, 240, 60), bottom(0, 100, 240, 100);
    const struct
    {
        const char *name;
        bool active;
        bool dirtyRectangles;
        QRect paint;
        QVector<QRect> exposed;
        bool scheduled;
        QVector<QRect> exactly; // empty: any rectangles inside the title's band
    } cases[] = {
        {"covered, the title inside the paint rectangle", false, true, top, {}, true, {}},
        {"covered, the title outside it", false, true, bottom, {}, false, {}},
        {"covered, inside one exposed rectangle", false, true, screen, {bottom, top}, true, {}},
        {"covered, inside none of the exposed", false, true, screen, {bottom, QRect(0, 300, 240, 20)}, false, {}},
        {"active: every change", true, true, bottom, {bottom, QRect(0, 300, 240, 20)}, true, {}},
        {"covered, no dirty rectangles: the paint rectangle", false, false, bottom, {}, true, {bottom}},
        {"active, no dirty rectangles: the exposed ones", true, false, screen, {bottom, top}, true, {bottom, top}},
        {"active, no dirty rectangles: the screen", true, false, screen, {}, true, {screen}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TagModel data("title=heading");
        data.set("heading", QStringLiteral("Settings"));
        std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
        bind(widget.get(), data.model());
        fixture.paintAll();
        CanvasFixture::tick();
        canvas()->takeUpdates();
        quint32 &flags = widget->engineDocument()->documentFlags;
        if (!c.dirtyRectangles)
            flags &= ~quint32(TIRN::MMS::Document::DF_DIRTY_RECTANGLES);

        canvas()->mWindowInactive = !c.active;
        canvas()->mPaintRect = c.paint;
        canvas()->mExposedRects = c.exposed;
        canvas()->mHasExposedList = c.exposed.size() > 1;
        data.set("heading", QStringLiteral("Another heading"));
        widget->refresh();
        EXPECT_EQ(widget->checkForUpdate(), c.scheduled);
        const QVector<QRect> updates = canvas()->takeUpdates();
        EXPECT_EQ(!updates.isEmpty(), c.scheduled);
        if (!c.exactly.isEmpty()) {
            EXPECT_EQ(updates, c.exactly);
        } else {
            for (const QRect &r : updates)
                EXPECT_TRUE(QRect(0, 8, 240, 41).contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x"
                                                            << r.height();
        }
        canvas()->mWindowInactive = false;
        canvas()->mHasExposedList = false;
        canvas()->mExposedRects.clear();
        canvas()->setRootWidget(nullptr);
    }
}

// Random field values, bound and ticked: repainting only what the tick scheduled
// gives the pixels of a full redraw.
TEST_F(SVGWidgetTest, DirtyRedrawEqualsFullRedraw)
{
    TagModel data("title=a;label=b;state=c;footer=d");
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    bind(widget.get(), data.model());
    fixture.paintAll();
    CanvasFixture::tick();
    fixture.paintScheduled();

    std::mt19937 random(4711);
    const char *words[] = {"", "On", "Off", "Bluetooth", "Wi-Fi hotspot", "W", "Airplane mode", "12:45", "\xc3\x84rger"};
    const char *fields[] = {"a", "b", "c", "d"};
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const int changes = 1 + int(random() % 3);
        for (int i = 0; i < changes; ++i)
            data.set(fields[random() % 4], QString::fromUtf8(words[random() % 9]));
        widget->refresh();
        CanvasFixture::tick();
        const QImage dirty = fixture.paintScheduled();
        ASSERT_EQ(differingPixels(dirty, fixture.paintAll()), 0);
    }
}

TEST_F(SVGWidgetTest, TickListenerJoinsAtTheFirstDraw)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    widget->show();
    EXPECT_FALSE(widget->isHidden());
    EXPECT_EQ(CanvasFixture::tickListeners(), 0);
    fixture.paintAll();
    EXPECT_EQ(CanvasFixture::tickListeners(), 1);
    widget->hide();
    EXPECT_EQ(CanvasFixture::tickListeners(), 0);
}

TEST_F(SVGWidgetTest, WidgetOutsideTheCanvasTreeNeverSchedules)
{
    std::unique_ptr<SVGWidget> root(rootWidget(canvas(), skin("plain.svg")));
    std::unique_ptr<SVGWidget> stray(new SVGWidget(skin("plain.svg").c_str()));
    const MMExtent rect = {0, 0, 240, 320};
    stray->resize(&rect);
    stray->redraw();
    canvas()->takeUpdates();
    stray->engineDocument()->documentFlags |= TIRN::MMS::Document::DF_MUTATED;
    EXPECT_FALSE(stray->checkForUpdate());
    EXPECT_TRUE(canvas()->takeUpdates().isEmpty());
}

TEST_F(SVGWidgetTest, RecreateKeepsTheModel)
{
    TagModel data("title=heading");
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    TagDM *model = data.model();
    bind(widget.get(), model);
    widget->recreate(skin("plain.svgz").c_str());
    EXPECT_EQ(widget->getDataModel(), model);
    widget->realize();
    EXPECT_NE(widget->impl()->mDocument, nullptr);
}

TEST_F(SVGWidgetTest, ReloadKeepsTheImplementationOnTheNewDocument)
{
    TagModel data("title=heading");
    data.set("heading", QStringLiteral("Reloaded"));
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    bind(widget.get(), data.model());
    SVGWidgetImpl *impl = widget->impl();
    widget->reload();
    EXPECT_EQ(widget->impl(), impl);
    const NodeRef<SVGDocument> document = widget->getDocument();
    EXPECT_EQ(static_cast<SVGDocument *>(impl->mDocument.get()), document.get()); // the old wrapper was let go (LeakSanitizer)
    SVGElement *title = document->getElementById("title");
    EXPECT_EQ(QString::fromUtf16(title->getTextContent()), QStringLiteral("Reloaded"));
    SVGNode::deleteRef(title);
}

// Every widget draws through the canvas's one graphics context, whose view carries
// the canvas's half-pixel shift; loading another document into a widget (a new skin)
// keeps it, so that later drawings stay where they were.
TEST_F(SVGWidgetTest, LoadingAnotherDocumentKeepsTheSharedViewOfTheCanvas)
{
    TIRN::Graphics2D::MMContext2D *gc = GlobalContext::getContext()->mGC;
    ASSERT_NE(gc, nullptr);
    const TIRN::Graphics2D::MMMatrix2D view = gc->style.viewportMatrix;
    ASSERT_NE(view.e, 0) << "the canvas shifts its view by half a pixel";
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    const QImage before = fixture.paintAll();
    widget->reload();
    widget->recreate(skin("plain.svg").c_str());
    EXPECT_EQ(gc->style.viewportMatrix.e, view.e);
    EXPECT_EQ(gc->style.viewportMatrix.f, view.f);
    EXPECT_EQ(differingPixels(fixture.paintAll(), before), 0);
}

TEST_F(SVGWidgetTest, PreferredSizeAndClipFollowTheSkinAndTheRegion)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("child.svg")));
    TIRN::MMS::MMLayoutData layout;
    widget->getPreferredSize(&layout);
    EXPECT_EQ(layout.width, 120 << 16);
    EXPECT_EQ(layout.height, 80 << 16);
    const TIRN::Graphics2D::MMRegion region = {100, -5, 400, 50};
    widget->setClipRegion(&region);
    EXPECT_EQ(widget->rect().x, 100);
    EXPECT_EQ(widget->rect().y, 0);
    EXPECT_EQ(widget->rect().width, 140);
    EXPECT_EQ(widget->rect().height, 50);
    const TIRN::Graphics2D::MMRegion outside = {300, 300, 310, 310};
    widget->setClipRegion(&outside);
    EXPECT_EQ(widget->rect().width, 0);
    EXPECT_EQ(widget->rect().height, 0);
}

TEST_F(SVGWidgetTest, ARootNamingItsBoxIsMeasuredByTheBoxLayout)
{
    // Both roots are 240x320. One names a column of 70x30 and 50x16 four apart,
    // measured along its own axis whichever the caller asks for; the other names
    // nothing, and the root itself is no group to measure.
    struct Case {
        const char *file;
        int width, height;
    };
    const Case cases[] = {{"bbox.svg", 70, 50}, {"bbox-missing.svg", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin(c.file)));
        widget->initializeWidgetData(nullptr);
        for (bool vertical : {false, true}) {
            TIRN::MMS::MMLayoutData layout;
            std::memset(static_cast<void *>(&layout), 0x5A, sizeof layout);
            layout.height = vertical ? TIRN::Graphics2D::MMFixed(0xFFFF0000) : 0;
            widget->getPreferredSize(&layout);
            EXPECT_EQ(layout.width, c.width << 16) << vertical;
            EXPECT_EQ(layout.height, c.height << 16) << vertical;
        }
    }
}

TEST_F(SVGWidgetTest, DisplayRegionOutlinesOnlyWhatMeetsTheTarget)
{
    TIRN::Graphics2D::MMPixmap &target = GlobalContext::getContext()->mGC->target;
    ASSERT_NE(target.pixels, nullptr);
    auto pixel = [&](int x, int y) -> quint32 & {
        return reinterpret_cast<quint32 *>(static_cast<char *>(target.pixels) + y * target.bytesPerLine)[x];
    };
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            pixel(x, y) = 0xFF000000u;
    const quint32 red = 0xFFFF0000u;
    SVGWidget::displayRegion(10, 20, 5, 4, red);
    EXPECT_EQ(pixel(10, 20), red);
    EXPECT_EQ(pixel(14, 20), red);
    EXPECT_EQ(pixel(10, 23), red);
    EXPECT_EQ(pixel(14, 23), red);
    EXPECT_EQ(pixel(12, 21), 0xFF000000u) << "the inside stays";
    EXPECT_EQ(pixel(15, 20), 0xFF000000u);
    EXPECT_EQ(pixel(10, 24), 0xFF000000u);
    // Reaching past every edge of the target, and empty: nothing written outside.
    SVGWidget::displayRegion(-5, -5, target.width + 10, target.height + 10, red);
    SVGWidget::displayRegion(-100000, 5, 200000, 1, red);
    EXPECT_EQ(pixel(0, 5), red);
    EXPECT_EQ(pixel(target.width - 1, 5), red);
    SVGWidget::displayRegion(30, 30, 0, 10, red);
    SVGWidget::displayRegion(30, 30, -4, 10, red);
    EXPECT_EQ(pixel(30, 30), 0xFF000000u);
}

TEST_F(SVGWidgetTest, EmptyEventsAndNullTextsChangeNothing)
{
    TagModel data("ev:title=event;footer=missing");
    data.set("event", QString());
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    CustomEventRecorder recorder;
    TIRN::MMS::Document *document = widget->engineDocument();
    TIRN::MMS::Element::addEventListener(document->firstChild, Event::MASK | Event::CUSTOM, &recorder, nullptr,
                                         false, false);
    // The event goes to the element "title" and bubbles nowhere: listen there.
    const NodeRef<SVGDocument> wrapper = widget->getDocument();
    SVGElement *title = wrapper->getElementById("title");
    TIRN::MMS::Element::addEventListener(title->element(), Event::MASK | Event::CUSTOM, &recorder, nullptr, false,
                                         false);
    bind(widget.get(), data.model());
    EXPECT_TRUE(recorder.names.empty());
    // The footer's field does not exist: its text stays.
    SVGElement *footer = wrapper->getElementById("footer");
    ASSERT_NE(footer->getTextContent(), nullptr);
    EXPECT_EQ(QString::fromUtf16(footer->getTextContent()), QStringLiteral("v1.0"));

    data.set("event", QStringLiteral("highlight"));
    widget->refresh();
    EXPECT_EQ(recorder.names, std::vector<std::string>{"highlight"});

    TIRN::MMS::Element::removeEventListener(document->firstChild, Event::MASK | Event::CUSTOM, &recorder, nullptr,
                                            false);
    TIRN::MMS::Element::removeEventListener(title->element(), Event::MASK | Event::CUSTOM, &recorder, nullptr, false);
    SVGNode::deleteRef(footer);
    SVGNode::deleteRef(title);
}

TEST_F(SVGWidgetTest, SetEnabledDispatchesOnlyChanges)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
    bind(widget.get(), TagModel("").model());
    CustomEventRecorder recorder;
    TIRN::MMS::Element::addEventListener(widget->engineDocument()->firstChild, Event::MASK | Event::CUSTOM,
                                         &recorder, nullptr, false, false);
    widget->setEnabled(true);
    EXPECT_TRUE(recorder.names.empty());
    widget->setEnabled(false);
    widget->setEnabled(false);
    widget->setEnabled(true);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"disable", "enable"}));
    TIRN::MMS::Element::removeEventListener(widget->engineDocument()->firstChild, Event::MASK | Event::CUSTOM,
                                            &recorder, nullptr, false);
}

TEST_F(SVGWidgetTest, RootWithoutABoxSchedulesTheWholeScreen)
{
    static const char empty[] =
        "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='320'><g id='nothing'/></svg>";
    std::unique_ptr<SVGWidget> widget(new SVGWidget(empty, sizeof empty - 1));
    const MMExtent rect = {0, 0, 240, 320};
    widget->resize(&rect);
    canvas()->setRootWidget(widget.get());
    fixture.paintAll();
    TIRN::MMS::Document *document = widget->engineDocument();
    document->firstChild->flags |= TIRN::XML::XMLElement::F_REDRAW;
    EXPECT_TRUE(widget->checkForUpdate());
    const QVector<QRect> updates = canvas()->takeUpdates();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.first(), QRect(0, 0, 240, 320));
}

TEST_F(SVGWidgetTest, ABrokenSkinDrawsNothingAndTicksNothing)
{
    static const char broken[] = "<svg xmlns='http://www.w3.org/2000/svg'><rect";
    std::unique_ptr<SVGWidget> widget(new SVGWidget(broken, sizeof broken - 1));
    const MMExtent rect = {0, 0, 240, 320};
    widget->resize(&rect);
    canvas()->setRootWidget(widget.get());
    EXPECT_EQ(widget->engineDocument(), nullptr);
    const QImage drawn = fixture.paintAll();
    EXPECT_EQ(drawn.pixel(10, 10), 0u);
    EXPECT_FALSE(widget->checkForUpdate());
    bind(widget.get(), TagModel("title=x").model());
}

namespace {
int gCounterRuns = 0;
void countRun(TIRN::MMS::Element *, void *)
{
    ++gCounterRuns;
}
void deleteWidget(TIRN::MMS::Element *, void *data)
{
    delete static_cast<SVGWidget *>(data);
}
} // namespace

TEST_F(SVGWidgetTest, AWidgetDeletedDuringATickLeavesTheOthersTicking)
{
    // The tick list holds [widget, deleter of the widget, counter]: the deleter's
    // run takes the widget's entry away before it, yet the counter still runs.
    std::unique_ptr<SVGWidget> root(rootWidget(canvas(), skin("plain.svg")));
    fixture.paintAll();
    ASSERT_EQ(CanvasFixture::tickListeners(), 1);
    SVGWidget *doomed = root.release();
    canvas()->setRootWidget(nullptr);
    GlobalContext *context = GlobalContext::getContext();
    context->attachListener(&context->mCurrentTime, nullptr, deleteWidget, doomed);
    context->attachListener(&context->mCurrentTime, nullptr, countRun, nullptr);
    gCounterRuns = 0;
    CanvasFixture::tick();
    EXPECT_EQ(gCounterRuns, 1);
    EXPECT_EQ(context->mListeners[0].count(), 2);
    context->deleteListener(&context->mCurrentTime, nullptr, deleteWidget, doomed);
    context->deleteListener(&context->mCurrentTime, nullptr, countRun, nullptr);

    // An addition posted for a widget that went before it arrived is dropped.
    SVGWidget *gone = new SVGWidget(skin("plain.svg").c_str());
    const MMExtent rect = {0, 0, 240, 320};
    gone->resize(&rect);
    gone->redraw(); // posts its tick listener
    delete gone;
    EXPECT_EQ(CanvasFixture::tickListeners(), 0);
}

namespace {

// One item whose "focus" runs what a tag's focus handler may do: rebuild the
// widget that is being focused (UITag::updateWidget: a new skin, realized, blurred
// and focused again).
class RebuildingModel : public SVGDataModel
{
public:
    RebuildingModel(SVGWidget *widget, std::string file) : mWidget(widget), mFile(std::move(file)) {}
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = nullptr;
        *count = 0;
    }
    void *getItem(unsigned long) override { return nullptr; }
    QString getField(void *, char *) override { return QString(); }
    unsigned long getItemCount() override { return 1; }
    void focus(unsigned long) override
    {
        ++focused;
        if (focused > 1)
            return;
        mWidget->recreate(mFile.c_str());
        mWidget->realize();
        mWidget->setFocus(false, false);
        mWidget->setFocus(true, false);
    }
    int focused = 0;

private:
    SVGWidget *mWidget;
    std::string mFile;
};

} // namespace

// Focusing runs the tag's focus handler; a handler that rebuilds (or focuses, or
// draws) the widget being focused must neither wait for the focus to end nor use
// the document it replaced. Run apart, with an alarm: a hang fails the test.
TEST_F(SVGWidgetTest, AFocusHandlerMayRebuildItsOwnWidget)
{
    EXPECT_EXIT(
        {
            alarm(60);
            std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("plain.svg")));
            auto *model = new RebuildingModel(widget.get(), skin("plain.svgz"));
            widget->initializeWidgetData(model);
            widget->realize();
            widget->setFocus(true, false);
            // The rebuilt widget's own focus ran the handler again (once: the
            // model rebuilds only the first time).
            const bool ok = widget->impl() && widget->impl()->mDocument;
            std::fprintf(stderr, "focused %d\n", model->focused);
            std::_Exit(ok ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "focused 2");
}

// Work that a skin script asks of the script engine's own functions, where the
// budgets' check never runs (a join or a sort over four thousand million places, an
// apply of as many arguments, a join of 300 MiB of text), is refused with a
// script error; the scripts after it run and the skin is drawn, no signal needed.
TEST_F(SVGWidgetTest, TheEnginesOwnLoopsRefuseWorkPastTheScriptsBudget)
{
    testing::internal::CaptureStdout();
    std::unique_ptr<SVGWidget> widget(rootWidget(canvas(), skin("native-loops.svg")));
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(widget->engineDocument(), nullptr);
    for (const char *refused : {"join refused", "toString refused", "sort refused", "apply refused"}) {
        const std::string line = std::string("RangeError: ") + refused + ": its work is past the script's memory budget";
        EXPECT_NE(printed.find(line), std::string::npos) << refused << " in:\n" << printed;
    }
    EXPECT_EQ(printed.find("never"), std::string::npos) << printed;
    size_t joins = 0;
    for (size_t at = printed.find("join refused"); at != std::string::npos; at = printed.find("join refused", at + 1))
        ++joins;
    EXPECT_EQ(joins, 2u) << printed;
    EXPECT_NE(printed.find("within the budget: 1-2-3 1,2,3\n"), std::string::npos) << printed;
    const QImage drawn = fixture.paintAll();
    EXPECT_EQ(drawn.pixel(120, 160), qRgb(0xd0, 0x40, 0x40));
}
