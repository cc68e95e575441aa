// What a widget's document leaves behind when it goes, and what a script may keep of
// what the widgets hand it: the documents a skin references go with the widget, and
// the event objects of the host's reports (sent by the list widget and the progress
// listener) forget their targets once the report is over, so that a script that kept
// one never reaches an element that went meanwhile.
#include "widget_support.h"

#include "ui/core/widgets/listwidget.h"
#include "ui/tags/progresslistener.h"

#include "core/memnode.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/udom/jsengine.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/completion.h>
#include <kjs/interpreter.h>
#include <kjs/protect.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace widgettest;
using TIRN::MMS::Document;
using TIRN::MMS::Event;

namespace {

// The documents a widget's document took for its references.
std::vector<Document *> referencedDocuments(SVGWidget *widget)
{
    std::vector<Document *> documents;
    Document *document = widget->engineDocument();
    for (uint16_t i = 0; document && i < document->subDocuments.count; ++i)
        documents.push_back((*static_cast<TIRN::MMS::SubDocument **>(document->subDocuments.at(i)))->document);
    return documents;
}

TEST(WidgetLifetimes, TheDocumentsASkinReferencesGoWithItsWidget)
{
    CanvasFixture fixture(100, 100);
    std::vector<Document *> referenced;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("referencing.svg"), 100, 100));
        const std::vector<Document *> taken = referencedDocuments(widget.get());
        ASSERT_EQ(taken.size(), 1u) << "parts.svg arrived";
        ASSERT_TRUE(Document::isLive(taken[0]));
        EXPECT_EQ(taken[0]->useCount, 1u);
        referenced.push_back(taken[0]);
        fixture.canvas()->setRootWidget(nullptr);
    }
    for (Document *document : referenced)
        EXPECT_FALSE(Document::isLive(document)) << "a referenced document outlived its widget";
}

// A script's text result in the interpreter, "threw: " and the exception otherwise.
std::string evaluate(KJS::Interpreter *interpreter, const char *code)
{
    KJS::JSLock lock;
    KJS::ExecState *exec = interpreter->globalExec();
    const KJS::Completion completion = interpreter->evaluate(KJS::UString("test"), 0, KJS::UString(code));
    std::string text = completion.complType() == KJS::Throw ? "threw: " : "";
    if (completion.value())
        text += KJS::JSValue::toString(completion.value(), exec).ascii();
    exec->clearException();
    return text;
}

class KeptHostEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.reset(new ListWidget(skin("list/keeps-events.svg").c_str()));
        ASSERT_NE(list->engineDocument(), nullptr);
        const MMExtent rect = {0, 0, 240, 200};
        list->resize(&rect);
        fixture.canvas()->setRootWidget(list.get());
        list->initializeWidgetData(new NumberedItems(20));
        list->realize();
        list->setFocus(true, false);
        fixture.tick();
    }
    void TearDown() override
    {
        fixture.canvas()->setRootWidget(nullptr);
        list.reset();
    }

    std::string inSkin(const char *code) { return evaluate(list->engineDocument()->scriptEngine->mInterpreter, code); }

    // A Down key through the list: it scrolls and reports its scroll bar.
    void down()
    {
        for (unsigned code : {unsigned(Event::KEYDOWN), unsigned(Event::KEYUP)}) {
            Event event;
            event.clear();
            event.code = code;
            event.keyIdentifier = 0x1015;
            list->propagateEvent(&event);
        }
        fixture.tick();
    }

    // One report of an activity, as a progress bar's node makes it.
    void reportProgress(int progress)
    {
        auto *listener = new ProgressListener(list.get());
        const variant holder(static_cast<Node *>(listener));
        variant reporter(static_cast<Node *>(new MemNode(QStringLiteral("activity"))));
        reporter.nodeValue()->setNativeProperty(QStringLiteral("progress"), variant(progress));
        listener->handle(1, &reporter);
    }

    HostEventFactory factory;
    CanvasFixture fixture{240, 200};
    std::unique_ptr<ListWidget> list;
};

TEST_F(KeptHostEvents, EverySenderEndsItsReportAndAKeptObjectNeverReachesAGoneElement)
{
    down();
    reportProgress(40);
    const char *const names[] = {"scrollbar", "progress"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const std::string report = std::string("reports['") + name + "']";
        EXPECT_EQ(inSkin((std::string("reports['") + name + "TargetDuring']").c_str()), "true")
            << "the target while the report ran";
        EXPECT_EQ(inSkin(("typeof " + report + " + ' ' + (" + report + ".target === null) + ' ' + (" + report +
                          ".currentTarget === null)")
                             .c_str()),
                  "object true true")
            << "the report is over";
    }
    EXPECT_EQ(inSkin("reports['progress'].progress"), "40") << "the carried node stays readable";

    // Another script world keeps them past the widget and its elements.
    std::vector<KJS::JSValue *> kept;
    {
        KJS::JSLock lock;
        KJS::Interpreter *skinInterpreter = list->engineDocument()->scriptEngine->mInterpreter;
        KJS::ExecState *exec = skinInterpreter->globalExec();
        KJS::JSObject *reports =
            KJS::JSValue::getObject(skinInterpreter->globalObject()->get(exec, KJS::Identifier("reports")));
        ASSERT_NE(reports, nullptr);
        for (const char *name : names) {
            kept.push_back(reports->get(exec, KJS::Identifier(name)));
            KJS::gcProtect(kept.back());
        }
    }
    fixture.canvas()->setRootWidget(nullptr);
    list.reset();
    KJS::Interpreter *other = Scripting::getScripting()->getContext()->mInterpreter;
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(names[i]);
        {
            KJS::JSLock lock;
            other->globalObject()->put(other->globalExec(), KJS::Identifier("keptReport"), kept[i]);
        }
        EXPECT_EQ(evaluate(other, "(keptReport.target === null) + ' ' + (keptReport.currentTarget === null)"),
                  "true true");
        evaluate(other, "keptReport = null");
        KJS::JSLock lock;
        KJS::gcUnprotect(kept[i]);
    }
}

} // namespace
