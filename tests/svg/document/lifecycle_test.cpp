// A document's life: what its elements' end tags set off (scripts, handlers,
// listener elements, zoom and pan, foreign objects), what destroying an
// element or the document releases, and what the host reads of it.
#include "event_support.h"
#include "load_support.h"

#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/jsengine.h"

#include <kjs/value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::MMS::Document;
using TIRN::MMS::Element;
using TIRN::MMS::Event;
using TIRN::MMS::ScriptHooks;
using TIRN::XML::XMLElement;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

/* A script engine that records what it is asked to run: it runs nothing,
 * answers a listener value for handlers, and fails texts that say "fail". */
struct RecordedScript {
    std::string text;
    bool handler;
    std::string name;
};

struct ScriptRecorder {
    static std::vector<RecordedScript> runs;
    static int engines;

    static JsEngine *create(Document *)
    {
        ++engines;
        return new JsEngine();
    }

    static int addScript(JsEngine *, const uint16_t *text, int length, unsigned char handler, const char *name,
                         KJS::JSValue **result, TIRN::XML::JsErrorInfo_ *error)
    {
        std::string ascii;
        for (int i = 0; i < length; ++i)
            ascii.push_back((char)text[i]);
        runs.push_back({ascii, handler != 0, name});
        if (ascii.find("fail") != std::string::npos) {
            error->message = strdup("boom");
            error->line = 9;
            error->sourceName = strdup(name);
            return JsEngine::SCRIPT_FAILED;
        }
        /* A value the listener can protect: the collector skips immediates. */
        *result = KJS::jsNull();
        return JsEngine::SCRIPT_OK;
    }
};
std::vector<RecordedScript> ScriptRecorder::runs;
int ScriptRecorder::engines = 0;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptRecorder::runs.clear();
        ScriptRecorder::engines = 0;
        ScriptHooks recorder = ScriptHooks::bindings;
        recorder.create = ScriptRecorder::create;
        recorder.addScript = ScriptRecorder::addScript;
        recorder.holdInterruptCheck = nullptr;
        ScriptHooks::active = recorder;
    }
    void TearDown() override { ScriptHooks::active = ScriptHooks::bindings; }

    /* The items of an element's listener list. */
    static std::vector<Element::EventItem> itemsOf(XMLElement *element)
    {
        std::vector<Element::EventItem> items;
        Element::EventItemList *list = Element::listOf(element);
        for (uint16_t i = 0; list && i < list->items.count; ++i)
            items.push_back(*(Element::EventItem *)list->items.at(i));
        return items;
    }

    Loader loader;
};

} // namespace

TEST_F(Lifecycle, HandlersListenOnTheirParentForTheirEvent)
{
    ASSERT_EQ(loader.load("<svg>"
                          "<rect id=\"known\"><handler id=\"h1\" ev:event=\"click\">a()</handler></rect>"
                          "<rect id=\"custom\"><handler ev:event=\"myEvent\">b()</handler></rect>"
                          "</svg>"),
              0)
        << loader.info.message;
    ASSERT_EQ(ScriptRecorder::runs.size(), 2u);
    EXPECT_EQ(ScriptRecorder::runs[0].name, "h1");
    EXPECT_EQ(ScriptRecorder::runs[1].name, "no_id_handler");
    EXPECT_TRUE(ScriptRecorder::runs[0].handler);
    EXPECT_EQ(ScriptRecorder::runs[0].text, "a()");
    EXPECT_TRUE(loader.doc()->documentFlags & Document::DF_ANIMATED);

    std::vector<Element::EventItem> known = itemsOf(loader.byId("known"));
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].code, (uint32_t)Event::CLICK);
    EXPECT_EQ(known[0].listener, TIRN::MMS::elementExtraWords(loader.byId("known")->firstChild)[0]);
    std::vector<Element::EventItem> custom = itemsOf(loader.byId("custom"));
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0].code, (uint32_t)Event::CUSTOM);
    EXPECT_STREQ(custom[0].name, "myEvent");

    /* A handler that goes takes its listener off the element it listens
     * on, also when it left the tree first. */
    XMLElement *knownRect = loader.byId("known");
    XMLElement *detached = knownRect->firstChild;
    knownRect->removeChild(detached);
    Element::destroy(detached);
    EXPECT_TRUE(itemsOf(knownRect).empty());

    XMLElement *customRect = loader.byId("custom");
    XMLElement *attached = customRect->firstChild;
    Element::destroy(attached); /* still its parent's child while it goes */
    customRect->firstChild = nullptr;
    EXPECT_TRUE(itemsOf(customRect).empty());
}

TEST_F(Lifecycle, ScriptsRunOnceAnEngineExistsAndOnlyForEcmascript)
{
    struct Case {
        const char *root;
        int engines;
    } cases[] = {
        {"<svg>", 1},
        {"<svg contentScriptType=\"text/ecmascript\">", 1},
        {"<svg contentScriptType=\"application/ecmascript\">", 1},
        {"<svg contentScriptType=\"text/other\">", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.root);
        SetUp();
        ASSERT_EQ(loader.load(std::string(c.root) + "<script>one()</script><script>t<![CDATA[w]]>o()</script></svg>"),
                  0);
        EXPECT_EQ(ScriptRecorder::engines, c.engines);
        ASSERT_EQ(ScriptRecorder::runs.size(), c.engines ? 2u : 0u);
        if (c.engines) {
            EXPECT_EQ(ScriptRecorder::runs[1].text, "two()") << "text-data children are joined";
            EXPECT_EQ(ScriptRecorder::runs[1].name, "script");
        }
        EXPECT_EQ(loader.doc()->scriptEngine != nullptr, c.engines != 0);
    }
}

TEST_F(Lifecycle, ScriptErrorsArePrintedWithTheLineInDecimal)
{
    testing::internal::CaptureStdout();
    ASSERT_EQ(loader.load("<svg><script>fail()</script><rect><handler id=\"hh\" ev:event=\"click\">fail()</handler>"
                          "</rect></svg>"),
              0);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Script Error [script]: boom at line 9\nHandler Error [hh]: boom at line 9\n");
    EXPECT_NE(loader.doc(), nullptr) << "the document goes on";
}

TEST_F(Lifecycle, TheBindingsEngineRunsScriptsAndRegistersHandlers)
{
    ScriptHooks::active = ScriptHooks::bindings;
    testing::internal::CaptureStdout();
    ASSERT_EQ(loader.load("<svg><rect id=\"r\"><handler ev:event=\"click\">a()</handler></rect>"
                          "<script>println('ran')</script></svg>"),
              0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ran\n");
    EXPECT_NE(loader.doc()->scriptEngine, nullptr);
    EXPECT_EQ(itemsOf(loader.byId("r")).size(), 1u);
}

TEST_F(Lifecycle, EndTagsSetTheDocumentUp)
{
    ASSERT_EQ(loader.load("<svg zoomAndPan=\"disable\"><svg zoomAndPan=\"magnify\"/>"
                          "<ev:listener id=\"l\" event=\"click\" handler=\"#h\"/></svg>"),
              0)
        << loader.info.message;
    Document *doc = loader.doc();
    EXPECT_TRUE(doc->documentFlags & Document::DF_ZOOM_PAN_DISABLED);
    EXPECT_TRUE(loader.info.zoomAndPanDisabled);
    EXPECT_TRUE(doc->documentFlags & Document::DF_POST_PROCESSED);
    ASSERT_EQ(doc->animations.count, 1);
    auto *entry = (TIRN::MMS::AnimationEntry *)doc->animations.at(0);
    EXPECT_EQ(entry->kind, (uint32_t)TIRN::MMS::AnimationEntry::EV_LISTENER);
    EXPECT_EQ(entry->pointer, loader.byId("l"));

    /* Destroying the listener element takes its entry away. */
    XMLElement *listener = loader.byId("l");
    listener->parent->removeChild(listener);
    Element::destroy(listener);
    EXPECT_EQ(doc->animations.count, 0);

    ASSERT_EQ(loader.load("<svg><svg zoomAndPan=\"disable\"/></svg>"), 0);
    EXPECT_FALSE(loader.doc()->documentFlags & Document::DF_ZOOM_PAN_DISABLED) << "only the root's counts";
}

TEST_F(Lifecycle, TheRootDecidesTheVocabulary)
{
    ASSERT_EQ(loader.load("<svg><p id=\"p\"/><a id=\"a\"/><rect id=\"r\"/></svg>"), 0);
    EXPECT_EQ(loader.doc()->nameSpace, 0x11);
    EXPECT_EQ(loader.byId("p"), nullptr);
    EXPECT_NE(loader.byId("a"), nullptr);
    EXPECT_NE(loader.byId("r"), nullptr);

    ASSERT_EQ(loader.load("<html><p id=\"p\"/><rect id=\"r\"/></html>"), 0);
    EXPECT_EQ(loader.doc()->nameSpace, 0x04);
    EXPECT_NE(loader.byId("p"), nullptr);
    EXPECT_EQ(loader.byId("r"), nullptr);
}

TEST_F(Lifecycle, LinksHearActivationThroughTheHyperlinkListener)
{
    ASSERT_EQ(loader.load("<svg><a id=\"a\"><rect/></a></svg>"), 0);
    std::vector<Element::EventItem> items = itemsOf(loader.byId("a"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].code, (uint32_t)Event::ACTIVATE);
    EXPECT_EQ(items[1].code, (uint32_t)Event::CLICK);
    EXPECT_EQ(items[0].listener, loader.player->hyperlinkListener);
    EXPECT_TRUE(loader.doc()->documentFlags & Document::DF_HYPERLINKS);
}

namespace {

struct ForeignObjects {
    std::vector<std::string> calls;
    static void create(void *self, XMLElement *, int, int) { static_cast<ForeignObjects *>(self)->calls.push_back("create"); }
    static void destroy(void *self, XMLElement *) { static_cast<ForeignObjects *>(self)->calls.push_back("destroy"); }
};

} // namespace

TEST_F(Lifecycle, TheHostHearsOfForeignObjectsComingAndGoing)
{
    ForeignObjects host;
    loader.player->foreignObjectCreate = ForeignObjects::create;
    loader.player->foreignObjectDestroy = ForeignObjects::destroy;
    loader.player->foreignObjectUserData = &host;
    ASSERT_EQ(loader.load("<svg><foreignObject/></svg>"), 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"create"});
    ASSERT_EQ(loader.load("<svg/>"), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"create", "destroy"}));
}

TEST_F(Lifecycle, DestroyingTheFocusOrPointerElementAsksForANewSearch)
{
    ASSERT_EQ(loader.load("<svg><rect id=\"f\"/><rect id=\"h\"/><rect id=\"other\"/></svg>"), 0);
    Document *doc = loader.doc();
    for (const char *id : {"f", "h"}) {
        SCOPED_TRACE(id);
        doc->focusedElement = loader.byId("f");
        doc->hoverElement = loader.byId("h");
        doc->documentFlags &= ~(uint32_t)Document::DF_FOCUS_LOST;
        XMLElement *other = loader.byId("other");
        other->parent->removeChild(other);
        Element::destroy(other);
        EXPECT_FALSE(doc->documentFlags & Document::DF_FOCUS_LOST);

        XMLElement *gone = loader.byId(id);
        gone->parent->removeChild(gone);
        Element::destroy(gone);
        EXPECT_TRUE(doc->documentFlags & Document::DF_FOCUS_LOST);
        EXPECT_NE(doc->focusedElement == nullptr, doc->hoverElement == nullptr);
        ASSERT_EQ(loader.load("<svg><rect id=\"f\"/><rect id=\"h\"/><rect id=\"other\"/></svg>"), 0);
        doc = loader.doc();
    }
}

TEST_F(Lifecycle, TheRootHearsLoadAfterAParseAndUnloadFirstWhenDestroyed)
{
    std::vector<Heard> log;
    Document *doc = Document::create();
    ASSERT_NE(doc, nullptr);
    const char text[] = "<svg><rect/></svg>";
    ASSERT_EQ(doc->parser.parse(doc, text, sizeof text - 1, 0), 0);
    /* Listeners registered now hear what comes next: unload, while the
     * tree is still whole. */
    auto *unload = new RecordingListener(&log, "unload");
    XMLElement *root = doc->firstChild;
    unload->mAction = [root, &log](Event *) { log.push_back({root->firstChild ? "tree whole" : "tree gone", 0, 0, nullptr}); };
    Element::addEventListener(root, Event::UNLOAD, unload, nullptr, 0, 1);
    Document::destroy(doc);
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"unload", "tree whole"}));

    log.clear();
    Loader withListener;
    ASSERT_EQ(withListener.load("<svg><handler ev:event=\"load\">x()</handler></svg>"), 0);
    ASSERT_EQ(itemsOf(withListener.doc()->firstChild).size(), 1u);
    EXPECT_EQ(itemsOf(withListener.doc()->firstChild)[0].code, (uint32_t)Event::LOAD);
}

TEST_F(Lifecycle, TitleAndSizeAsTheHostSeesThem)
{
    struct Case {
        const char *text;
        uint16_t width, height;
        uint8_t widthPercent, heightPercent;
        double aspect;
        const char *title;
    } cases[] = {
        {"<svg width=\"200\" height=\"100.4\"><title>Main</title></svg>", 200, 100, 0, 0, 200 / 100.4, "Main"},
        {"<svg width=\"50%\" height=\"100\" viewBox=\"0 0 30 10\"/>", 50, 100, 1, 0, 3.0, nullptr},
        {"<svg viewBox=\"0 0 30 0\"/>", 0xFFFF, 0xFFFF, 0, 0, 1.0, nullptr},
        {"<svg viewBox=\"5 5 30 10\" width=\"12\"/>", 12, 0xFFFF, 0, 0, 3.0, nullptr},
        {"<svg viewBox=\"0 0 -30 10\"/>", 0xFFFF, 0xFFFF, 0, 0, -3.0, nullptr}, // a negative extent
        {"<svg><g/><title><g/></title><title>Second</title></svg>", 0xFFFF, 0xFFFF, 0, 0, 1.0, nullptr},
        {"<html/>", 0xFFFF, 0xFFFF, 0, 0, 1.0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(loader.load(c.text), 0) << loader.info.message;
        EXPECT_EQ(loader.info.width, c.width);
        EXPECT_EQ(loader.info.height, c.height);
        EXPECT_EQ(loader.info.widthIsPercent, c.widthPercent);
        EXPECT_EQ(loader.info.heightIsPercent, c.heightPercent);
        EXPECT_NEAR(loader.info.aspectRatio / 65536.0, c.aspect, 0.001);
        std::string title;
        for (const uint16_t *t = loader.info.title; t && *t; ++t)
            title.push_back((char)*t);
        EXPECT_EQ(title, c.title ? c.title : "");
    }
}

TEST_F(Lifecycle, ExternalScriptTextArrivesLater)
{
    ASSERT_EQ(loader.load("<svg><script id=\"s\"/></svg>"), 0);
    EXPECT_TRUE(ScriptRecorder::runs.empty()) << "a script without text runs nothing";
    XMLElement *script = loader.byId("s");
    const char text[] = "later()";
    EXPECT_EQ(loader.doc()->appendExternalScript(text, sizeof text - 1, script), 0);
    ASSERT_EQ(ScriptRecorder::runs.size(), 1u);
    EXPECT_EQ(ScriptRecorder::runs[0].text, "later()");
    EXPECT_EQ(loader.childTypes(script), std::vector<int>{ELEM_textData});
}

TEST_F(Lifecycle, TheDocumentOwnsTheEventTargetProxiesOfAWalk)
{
    ASSERT_EQ(loader.load("<svg><rect/></svg>"), 0);
    Document *doc = loader.doc();
    for (int walk = 0; walk < 2; ++walk) {
        /* Each walk rebuilds its proxies: the last walk's go first. */
        doc->releaseTargetProxies();
        for (int i = 0; i < 3; ++i) {
            XMLElement *proxy = nullptr;
            ASSERT_EQ(doc->createElement(ELEM_g, &proxy), 0);
            proxy->flags |= XMLElement::F_PROXY;
            ASSERT_EQ(doc->adoptTargetProxy(proxy), 0);
        }
        EXPECT_EQ(doc->targetProxies.count, 3);
    }
    /* The last walk's are freed with the document (LeakSanitizer). */
}
