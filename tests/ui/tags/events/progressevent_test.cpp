// The script nodes of the events the user interface raises into skins: the empty
// custom event, and the progress report whose stopPropagation a script may set,
// seen through the player's own interpreter and through a skin's listener.
#include "ui/core/script/progressevent.h"

#include "../script_support.h"
#include "widget_support.h"

#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/script/customeventimp.h"
#include "ui/core/widgets/svgwidget.h"

#include "svg/namespaces/core/events/event.h"
#include "zscript/jsnode_kjs.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

#include <kjs/ExecState.h>
#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

#include <gtest/gtest.h>

#include <memory>

using TIRN::MMS::Event;

namespace {

TEST(CustomEventNode, SupportsNothingAndHasNoNameOrChildren)
{
    CustomEvent event;
    for (const char *name : {"progress", "type", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(event.getSupportedTypes(QString::fromLatin1(name)), 1u);
        EXPECT_EQ(event.getNativeProperty(QString::fromLatin1(name)), VARIANT_NULL);
        EXPECT_FALSE(event.setNativeProperty(QString::fromLatin1(name), variant(3)));
        EXPECT_EQ(event.callNative(QString::fromLatin1(name), 0, nullptr), VARIANT_NULL);
    }
    EXPECT_TRUE(event.getName().isNull());
    EXPECT_EQ(event.getChildCount(), 0);
    EXPECT_EQ(event.getChild(0), VARIANT_NULL);
}

TEST(ProgressEventNode, TheRecordCarriesTheNodeUnderItsName)
{
    for (const char *name : {"progress", "scrollbar"}) {
        SCOPED_TRACE(name);
        ProgressEvent report(name);
        Event *event = report.event();
        EXPECT_EQ(event->time, 0xFFFFFFFFu);
        EXPECT_EQ(event->code, 0x8000000u);
        EXPECT_STREQ(event->name, name);
        EXPECT_EQ(event->nativeObject, &report);
        EXPECT_EQ(event->target, nullptr);
        EXPECT_EQ(event->keyIdentifier, 0u);
        EXPECT_EQ(report.maxValue(), 100);
        EXPECT_EQ(report.stopPropagation(), 0);
        for (const char *property : {"progress", "maxvalue", "stopPropagation"})
            EXPECT_EQ(report.getSupportedTypes(QString::fromLatin1(property)), 16u) << property;
        EXPECT_EQ(report.getSupportedTypes(QStringLiteral("value")), 1u);
    }
}

TEST(ProgressEventNode, OnlyStopPropagationIsWritable)
{
    ProgressEvent report("progress");
    report.setProgress(50);
    EXPECT_FALSE(report.setNativeProperty(QStringLiteral("progress"), variant(7)));
    EXPECT_FALSE(report.setNativeProperty(QStringLiteral("maxvalue"), variant(7)));
    EXPECT_TRUE(report.setNativeProperty(QStringLiteral("stopPropagation"), variant(1)));
    EXPECT_EQ(report.getNativeProperty(QStringLiteral("progress")), variant(50));
    EXPECT_EQ(report.getNativeProperty(QStringLiteral("maxvalue")), variant(100));
    EXPECT_EQ(report.getNativeProperty(QStringLiteral("stopPropagation")), variant(1));
    EXPECT_EQ(report.getNativeProperty(QStringLiteral("other")), VARIANT_NULL);
}

// A script of the player's interpreter holding the report as "evt".
class ProgressEventScript : public ::testing::Test
{
protected:
    static void expose(Node *node) { scripttest::expose("evt", node); }
    static variant eval(const char *text) { return scripttest::eval(text); }
    void TearDown() override { expose(nullptr); }
};

TEST_F(ProgressEventScript, AScriptReadsTheReportAndCanOnlyStopItsDrawing)
{
    auto *report = new ProgressEvent("progress");
    report->ref();
    report->setProgress(50);
    expose(report);
    EXPECT_EQ(eval("evt.progress"), variant(50));
    EXPECT_EQ(eval("evt.maxvalue"), variant(100));
    eval("evt.progress = 7; evt.maxvalue = 9; evt.stopPropagation = 1;");
    EXPECT_EQ(eval("evt.progress * 1000 + evt.maxvalue"), variant(50100));
    EXPECT_EQ(report->progress(), 50);
    EXPECT_EQ(report->maxValue(), 100);
    EXPECT_EQ(report->stopPropagation(), 1) << "the sender sees the script's write";
    EXPECT_EQ(eval("evt.other == null"), VARIANT_TRUE);
    report->deref();
}

// Stands in for a skin script: sets stopPropagation on the report it hears.
class StoppingListener : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override
    {
        heard = event->nativeObject;
        if (event->nativeObject)
            event->nativeObject->setNativeProperty(QStringLiteral("stopPropagation"), variant(1));
    }
    Node *heard = nullptr;
};

TEST(ProgressEventDispatch, AListenerOfTheSkinHearsTheRecordWithItsNode)
{
    widgettest::CanvasFixture fixture;
    static const char skin[] = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='20'>"
                               "<rect id='bar' width='50' height='20' fill='blue'/></svg>";
    std::unique_ptr<SVGWidget> widget(new SVGWidget(skin, sizeof skin - 1));
    const MMExtent rect = {0, 0, 100, 20};
    widget->resize(&rect);
    fixture.canvas()->setRootWidget(widget.get());
    widget->redraw();
    StoppingListener listener;
    const NodeRef<SVGDocument> document = widget->getDocument();
    ASSERT_NE(document, nullptr);
    auto *bar = static_cast<DOMElement *>(document->getElementById("bar"));
    ASSERT_NE(bar, nullptr);
    unsigned int error = 0;
    bar->addEventListenerNS("http://www.w3.org/2000/svg", "progress", &listener, false, error, false);

    auto *report = new ProgressEvent("progress");
    report->ref();
    report->setProgress(50);
    widget->processEvent(report->event());
    EXPECT_EQ(listener.heard, report);
    EXPECT_EQ(report->stopPropagation(), 1);
    report->deref();

    bar->removeEventListenerNS("http://www.w3.org/2000/svg", "progress", &listener, false, error);
    SVGNode::deleteRef(bar);
    fixture.canvas()->setRootWidget(nullptr);
}

// The demo's progress skin, whose script draws the bar from the report it hears:
// a real report, as the progress bar and the list's scroll bar send it, gives the
// script both values.
TEST(ProgressEventDispatch, TheDemoProgressSkinsScriptDrawsFromARealReport)
{
    widgettest::CanvasFixture fixture(240, 48);
    GlobalContext *context = GlobalContext::getContext();
    KJS::JSObject *(*savedFactory)(Event *) = context->mCreateCustomEventImp;
    context->mCreateCustomEventImp = &createCustomEventImp;
    SVGWidget *widget =
        widgettest::rootWidget(fixture.canvas(), VESK_CONTENT_DIR "/skins/default/demo/progress.svg", 240, 48);
    fixture.paintAll();
    const struct
    {
        int progress;
        int maxValue;
        const char *percent;
        float fillWidth;
    } cases[] = {
        {30, 60, "50%", 108.0f},
        {250, 1000, "25%", 54.0f},
        {7, 0, "7%", 15.12f},   // no maximum: out of 100
        {150, 100, "100%", 216.0f}, // past the maximum: full
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        auto *report = new ProgressEvent("progress");
        report->ref();
        report->setProgress(c.progress);
        report->setMaxValue(c.maxValue);
        widget->processEvent(report->event());
        CustomEventImp::endDispatch(report->event());
        report->deref();
        const NodeRef<SVGDocument> document = widget->getDocument();
        ASSERT_NE(document, nullptr);
        auto *percent = static_cast<DOMElement *>(document->getElementById("percent"));
        auto *fill = static_cast<DOMElement *>(document->getElementById("progress-fill"));
        ASSERT_TRUE(percent && fill);
        const quint16 *text = percent->getText();
        EXPECT_EQ(text ? QString::fromUtf16(text) : QString(), QLatin1String(c.percent));
        unsigned int error = 0;
        EXPECT_NEAR(fill->getFloatTrait("width", error) / 65536.0, c.fillWidth, 0.01);
        SVGNode::deleteRef(percent);
        SVGNode::deleteRef(fill);
    }
    fixture.canvas()->setRootWidget(nullptr);
    delete widget;
    context->mCreateCustomEventImp = savedFactory;
}

} // namespace
