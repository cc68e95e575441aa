// Element, document and root objects and "dm" as a skin script sees them:
// each case runs in a freshly loaded tests/fixtures/svg/scripts/dom.svg as
// the body of a function whose result (or DOM exception code, "E" and the
// code) is compared; the engine's side of some cases is checked in C++.
#include "load_support.h"
#include "udom/binding_support.h"
#include "udom/script_screen.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/svgnode.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "zscript/datamodel_kjs.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/collector.h>
#include <kjs/interpreter.h>
#include <kjs/protect.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::MMS::Element;
using TIRN::MMS::Event;
using TIRN::XML::XMLElement;
using vesktest::Loader;

namespace {

class DomScripts : public ::testing::Test
{
protected:
    void SetUp() override { reload(); }
    void reload()
    {
        testing::internal::CaptureStdout();
        ASSERT_EQ(loader.load(vesktest::svgFixture("scripts/dom.svg")), 0);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(engine(), nullptr);
    }
    JsEngine *engine() const { return loader.doc()->scriptEngine; }
    // The body's result as text, "E<code>" for a DOM exception; what the
    // script printed goes to printed.
    std::string run(const std::string &body) { return udomtest::runInT(engine(), body, &printed, nullptr); }
    // The registrations on the element with id for code (and name).
    int registrations(const char *id, uint32_t code, const char *name = nullptr)
    {
        int count = 0;
        if (Element::EventItemList *list = Element::listOf(loader.byId(id)))
            for (uint16_t i = 0; i < list->items.count; ++i) {
                auto *item = static_cast<Element::EventItem *>(list->items.at(i));
                count += item->eventMatch(code, name);
            }
        return count;
    }

    Loader loader;
    std::string printed;
};

TEST_F(DomScripts, TheCasesOfTheElementDocumentAndRootObjects)
{
    const struct {
        const char *body;
        const char *result;
    } cases[] = {
        // navigation
        {"return document.documentElement.parentNode", "null"},
        {"return byId('a').ownerDocument.documentElement.id", "root"},
        {"return byId('a').localName + ' ' + byId('a').namespaceURI", "rect http://www.w3.org/2000/svg"},
        {"return byId('list').lastElementChild.previousElementSibling.id", "b"},
        // text content and ids
        {"return byId('g').textContent", "null"},
        {"var g = byId('g'); g.textContent = 'x'; return g.textContent", "x"},
        {"return byId('t').textContent", "hello"},
        {"var c = byId('holder').firstElementChild; c.id = 'new'; return c.id + ' ' + byId('new')", "null null"},
        {"byId('a').id = 5", "E9"},
        {"byId('a').id = 'b'; return byId('a').id", "a"},
        {"byId('a').id = 'z'; return byId('z').localName", "rect"},
        {"byId('a').mine = 1", "E9"},
        // cloning
        {"byId('list').cloneNode(1)", "E9"},
        {"var c = byId('list').cloneNode(true); return (c.parentNode === null) + ' ' + c.firstElementChild.localName",
         "true rect"},
        // appending and inserting
        {"byId('g').appendChild(document.documentElement)", "E11"},
        {"byId('g').appendChild(document)", "E11"},
        {"document.appendChild(byId('a'))", "E3"},
        {"byId('a').appendChild(byId('g'))", "E3"},
        {"byId('list').appendChild(byId('list'))", "E3"},
        {"var l = byId('list'); l.appendChild(l.firstElementChild); return ids(l)", "b,c,a"},
        {"var l = byId('list'); return l.appendChild(byId('g')).id + ' ' + ids(l) + ' ' + byId('g').parentNode.id",
         "g a,b,c,g list"},
        {"byId('list').insertBefore(byId('g'), byId('plain'))", "E8"},
        {"byId('list').insertBefore(byId('g'), null)", "E8"},
        {"var l = byId('list'); l.insertBefore(byId('c'), byId('a')); return ids(l)", "c,a,b"},
        {"var l = byId('list'); l.insertBefore(byId('a'), byId('a')); return ids(l)", "a,b,c"},
        // removing
        {"document.removeChild(byId('g'))", "E11"},
        {"byId('list').removeChild(byId('g'))", "E8"},
        {"var l = byId('list'); var r = l.removeChild(byId('b')); return ids(l) + ' ' + r.parentNode", "a,c null"},
        // the root object's node operations check against the root element
        {"document.documentElement.removeChild(byId('a'))", "E8"},
        {"var r = document.documentElement; r.appendChild(byId('a')); return r.lastElementChild.id", "a"},
        // attributes
        {"return byId('plain').getAttributeNS(null, 'fill')", "blue"},
        {"byId('plain').setAttributeNS(null, 'fill', 'red')", "E15"},
        {"var p = byId('plain'); p.setAttributeNS('http://www.w3.org/2000/svg', 'width', '20');"
         "return p.getAttributeNS(null, 'width')",
         "20"},
        {"byId('plain').getAttributeNS(null, 'nosuch')", "E9"},
        // animation control
        {"byId('anim').beginElementAt(1.5); byId('anim').beginElementAt(0.001); byId('anim').endElementAt(-0.5)",
         "undefined"},
        {"byId('anim').beginElementAt('1')", "E15"},
        {"byId('anim').beginElement(1)", "E15"},
        // methods called as plain functions
        {"var g = byId('a').getBBox; g()", "E15"},
        {"var c = byId('a').cloneNode; c(true)", "E11"},
        // the document object
        {"var x = document.documentElement, y = document.documentElement; x.setCurrentTime(700);"
         "return (x === y) + ' ' + (x.id == y.id) + ' ' + y.getCurrentTime()",
         "false true 700"},
        {"document.getElementById(3)", "E15"},
        {"return document.getElementById('none')", "null"},
        {"var e = document.createElementNS(null, 'rect'); return e.localName + ' ' + e.parentNode", "rect null"},
        {"return document.createElementNS(null, 'nosuch')", "null"},
        {"var o = {f: document.getElementById}; return o.f('a')", "E15"},
        // the root object
        {"return document.documentElement.currentScale", "E9"},
        {"document.documentElement.currentScale = 2", "undefined"},
        {"document.documentElement.currentScale = '2'", "E9"},
        {"document.documentElement.id = 'r2'", "E9"},
        {"var r = document.documentElement; return r.NAV_AUTO + ' ' + r.NAV_UP_LEFT", "1 11"},
        {"var m = document.documentElement.createSVGMatrixComponents(1, 0, 0, 1, 10, 'x');"
         "return m.getComponent(4) + ' ' + m.getComponent(5)",
         "10 0"},
        {"var m = document.documentElement.createSVGMatrixComponents(1, 0, 0, 1, 10);"
         "return m.getComponent(0) + ' ' + m.getComponent(3)",
         "0 0"},
        {"return document.documentElement.createSVGRGBColor(300, 0, 0).red", "300"},
        {"var c = document.documentElement.createSVGRGBColor(1, 2); return c.red + c.green + c.blue", "0"},
        {"var r = document.documentElement.createSVGRect(); return r.width", "0"},
        {"return document.documentElement.createSVGPath().numberOfSegments", "0"},
        {"document.documentElement.moveFocus(0)", "undefined"},
        {"document.documentElement.moveFocus(12)", "E9"},
        {"document.documentElement.moveFocus(-1)", "E9"},
        {"document.documentElement.moveFocus('2')", "undefined"},
        {"var r = document.documentElement; r.setCurrentTime(2500); return r.getCurrentTime()", "2500"},
        {"return document.documentElement.getCurrentFocusedObject()", "null"},
        {"var r = document.documentElement; r.setFocus(byId('plain')); return r.getCurrentFocusedObject().id",
         "plain"},
        {"document.documentElement.setFocus(3)", "E11"},
        {"document.f = 1", "E9"},
        {"var f = document.documentElement.createSVGRect; f()", "E15"},
        // "dm" without the host's words
        {"return dm.statusbar", "undefined"},
        // the globals in the order the engine start puts them
        {"var s = []; for (var k in this) if (k != 'codes' && typeof this[k] != 'function' || k == 'println' ||"
         " k == 'print' || k == 'AsyncURLStatus') s.push(k); return s.join()",
         "println,print,document,parent,dm,AsyncURLStatus"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        reload();
        EXPECT_EQ(run(c.body), c.result);
    }
}

TEST_F(DomScripts, TextContentAndListenersAsTheEngineHoldsThem)
{
    EXPECT_EQ(run("byId('g').textContent = 'x'"), "undefined");
    EXPECT_EQ(loader.childTypes(loader.byId("g")), std::vector<int>{0}) << "one text child";
    EXPECT_EQ(vesktest::textOf(loader.byId("g")->firstChild), "x");

    EXPECT_EQ(run("f = function(evt) {}; var p = byId('plain');"
                  "p.addEventListenerNS(null, 'myevent', f, false); p.addEventListenerNS(null, 'myevent', f, false)"),
              "undefined");
    EXPECT_EQ(registrations("plain", Event::CUSTOM, "myevent"), 1);
    EXPECT_EQ(run("byId('plain').addEventListenerNS(null, 'click', function(evt) {}, true)"), "E15");
    EXPECT_EQ(registrations("plain", Event::CLICK), 1) << "registered all the same";
    EXPECT_EQ(run("byId('plain').removeEventListenerNS(null, 'myevent', f, false)"), "undefined");
    EXPECT_EQ(registrations("plain", Event::CUSTOM, "myevent"), 0);
}

// The engine answers the child it was given without a reference: the result
// object takes one of its own, so collecting it leaves the argument's intact.
TEST_F(DomScripts, ResultsOfTheNodeOperationsHoldTheirOwnReference)
{
    SVGNode *g = SVGNode::addRef(loader.byId("g"));
    const uint32_t before = g->refCount();
    EXPECT_EQ(run("kept = byId('g'); byId('list').appendChild(kept); byId('list').removeChild(kept);"
                  "byId('list').insertBefore(kept, byId('a')); return 0"),
              "0");
    udomtest::collectGarbage();
    EXPECT_EQ(run("return kept.parentNode.id + ' ' + ids(byId('list'))"), "list g,a,b,c");
    run("kept = null; return 0");
    udomtest::collectGarbage();
    // The engine's list of elements once taken out of the tree keeps one
    // until the engine goes.
    EXPECT_EQ(g->refCount(), before + 1);
    SVGNode::deleteRef(g);
}

TEST_F(DomScripts, EveryReadOfTheRootObjectPrintsOnce)
{
    EXPECT_EQ(run("var r = document.documentElement; return r.NAV_UP + r.id.length + (r.moveFocus ? 1 : 0)"), "9");
    std::string::size_type at = 0;
    int lines = 0;
    while ((at = printed.find("SVGSVGElementImp::get()\n", at)) != std::string::npos) {
        ++lines;
        ++at;
    }
    EXPECT_EQ(lines, 3) << printed;
    run("byId('a').toString()");
    EXPECT_EQ(printed, "ElementMethod_toString()\n");
}

// A data source of one root for "dm".
class OneRoot : public DataSource
{
public:
    explicit OneRoot(const variant &root) : mRoot(root) {}
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override { return DataSource::queryInterface(id, out); }
    variant getRootNode(const QString &name) override { return name.isEmpty() ? mRoot : VARIANT_NULL; }
    variant mRoot;
};

// The host's data-model words, as the player gives them to every engine.
void giveDataModelWords(JsEngine *engine)
{
    engine->mDataModelGet = reinterpret_cast<void *>(&dataModelGet);
    engine->mDataModelHasProperty = reinterpret_cast<void *>(&dataModelHasProperty);
}

TEST_F(DomScripts, DmReadsTheDataSourcesThroughTheHostsWords)
{
    variant root(new MemNode(QStringLiteral("status")));
    DataSourceManager::setDataSource(QStringLiteral("domscripts_status"), new OneRoot(root));
    giveDataModelWords(engine());
    EXPECT_EQ(run("return typeof dm.domscripts_status + ' ' + (dm.domscripts_status === dm.domscripts_status)"),
              "object true");
    EXPECT_EQ(run("return dm.nosuch"), "undefined");
    EXPECT_EQ(run("dm.x = 1; return dm.x + ' ' + ('x' in dm) + ' ' + ('nosuch' in dm)"), "1 true false");
    DataSourceManager::clean();
}

// A script can put a listener on another document's element, reached through a
// node the documents share under "dm". When the script's own document goes, the
// listener stays registered but goes quiet: the next event reaches the element's
// other listeners and nothing of the gone document's interpreter.
TEST_F(DomScripts, AListenerOnAnotherDocumentGoesQuietWithItsOwnDocument)
{
    variant shared(new MemNode(QStringLiteral("shared")));
    DataSourceManager::setDataSource(QStringLiteral("domscripts_shared"), new OneRoot(shared));
    giveDataModelWords(engine());
    EXPECT_EQ(run("heard = ''; var p = byId('plain');"
                  "p.addEventListenerNS(null, 'click', function(evt) { heard += 'own ' }, false);"
                  "dm.domscripts_shared.plain = p; return 0"),
              "0");
    {
        Loader other;
        testing::internal::CaptureStdout();
        ASSERT_EQ(other.load(vesktest::svgFixture("scripts/dom.svg")), 0);
        testing::internal::GetCapturedStdout();
        giveDataModelWords(other.doc()->scriptEngine);
        EXPECT_EQ(udomtest::runInT(other.doc()->scriptEngine,
                                   "var p = dm.domscripts_shared.plain;"
                                   "p.addEventListenerNS(null, 'click', function(evt) { p.id = 'taken' }, false);"
                                   "return p.id",
                                   nullptr, nullptr),
                  "plain");
    } // the other document goes, with its interpreter
    EXPECT_EQ(registrations("plain", Event::CLICK), 2) << "the element's list keeps what it owns";
    Event click;
    click.clear();
    click.code = Event::CLICK;
    Element::dispatchEvent(loader.byId("plain"), &click, false);
    EXPECT_EQ(run("return heard + byId('plain').id"), "own plain");
    run("dm.domscripts_shared.plain = null; return 0");
    DataSourceManager::clean();
}

// Element objects hold a reference on their node: kept past the document
// by a holder that outlives it, they raise instead of reaching freed memory,
// and every reference is given back once they are collected.
TEST_F(DomScripts, WrappersKeptPastTheirDocumentRaise)
{
    SVGNode *list = SVGNode::addRef(loader.byId("list"));
    const uint32_t before = list->refCount();
    EXPECT_EQ(run("ke = byId('list'); kd = document; kr = document.documentElement; kt = byId('t');"
                  "kc = document.createElementNS(null, 'g'); return ke.id"),
              "list");
    EXPECT_GT(list->refCount(), before);
    SVGNode::deleteRef(list);
    const char *const names[] = {"ke", "kd", "kr", "kt", "kc"};
    std::vector<KJS::JSValue *> kept;
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = engine()->mInterpreter;
        for (const char *name : names) {
            kept.push_back(interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier(name)));
            KJS::gcProtect(kept.back());
        }
    }
    // Another document takes the player's place: the first one goes, its
    // loose element too.
    reload();
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = engine()->mInterpreter;
        for (size_t i = 0; i < kept.size(); ++i)
            interpreter->globalObject()->put(interpreter->globalExec(), KJS::Identifier(names[i]), kept[i]);
    }
    EXPECT_EQ(run("return [t(function() { return ke.id }), t(function() { ke.appendChild(kc) }),"
                  "t(function() { return kd.documentElement }), t(function() { return kr.NAV_UP }),"
                  "t(function() { kt.textContent = 'x' }), t(function() { return kc.localName }),"
                  "t(function() { byId('g').appendChild(kc) }), t(function() { byId('list').removeChild(ke) })].join(' ')"),
              "E15 E15 E15 E15 E15 E15 E11 E11");
    run("ke = kd = kr = kt = kc = null; return 0");
    {
        KJS::JSLock lock;
        for (KJS::JSValue *value : kept)
            KJS::gcUnprotect(value);
    }
    udomtest::collectGarbage();
}

} // namespace
