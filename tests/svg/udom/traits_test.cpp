// The trait methods of element objects as a skin script sees them: each case
// runs in a freshly loaded tests/fixtures/svg/scripts/traits.svg as the body
// of a function whose result (or DOM exception code, "E" and the code) is
// compared, together with the document's animation re-initialisation mark;
// the engine's side of some cases is checked in C++.
#include "host/screen_support.h"
#include "load_support.h"
#include "udom/binding_support.h"
#include "udom/script_screen.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgrectimp.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>
#include <kjs/list.h>
#include <kjs/protect.h>

#include <gtest/gtest.h>

#include <set>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

using TIRN::MMS::DTD;
using TIRN::XML::XMLAttribute;
using TIRN::XML::XMLElement;

namespace {

class Traits : public ::testing::Test
{
protected:
    void SetUp() override { reload(); }
    void reload()
    {
        const std::vector<uint8_t> bytes = vesktest::svgFixture("scripts/traits.svg");
        testing::internal::CaptureStdout();
        const int status = screen.load(std::string(bytes.begin(), bytes.end()));
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0) << printed;
        ASSERT_NE(engine(), nullptr);
        definePoint();
    }
    JsEngine *engine() const { return screen.doc()->scriptEngine; }
    std::string run(const std::string &body) { return udomtest::runInT(engine(), body, nullptr, nullptr); }
    SVGElement *element(const char *id) { return static_cast<SVGElement *>(SVGNode::addRef(screen.byId(id))); }
    // A point object as the global "aPoint": nothing in a document makes one.
    void definePoint()
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = engine()->mInterpreter;
        interpreter->globalObject()->put(interpreter->globalExec(), KJS::Identifier("aPoint"),
                                         new SVGPointImp(new TIRN::Graphics2D::MMPoint2D{1 << 16, 2 << 16}));
    }
    uint8_t mark() const { return screen.doc()->reinitializeAnimations; }

    vesktest::Screen screen{100, 80};
};

TEST_F(Traits, TheCasesOfTheTraitMethods)
{
    const struct {
        const char *body;
        const char *result;
        int mark; // the re-initialisation mark afterwards
    } cases[] = {
        // this: only an "Element" object with a live element
        {"return document.documentElement.getTrait('width')", "E15", 0},
        {"return root().getTrait('width')", "100", 0},
        {"return document.getTrait('width')", "E15", 0},
        {"var o = {f: byId('r').getTrait}; return o.f('fill')", "E15", 0},
        {"var o = {f: byId('r').setTrait}; return o.f('fill', 'red')", "E15", 0},
        // argument counts and kinds
        {"return byId('r').getTrait(5)", "E15", 0},
        {"return byId('r').getTrait(null)", "E15", 0},
        {"return byId('r').getTrait()", "E15", 0},
        {"return byId('r').getTrait('fill', 'ignored')", "red", 0},
        {"return byId('r').getTrait('fill', 'a', 'b')", "E15", 0},
        {"return byId('r').getTraitNS(null, 'fill')", "E15", 0},
        {"return byId('r').getAttributeNS(null, 'fill')", "red", 0},
        {"return byId('r').getTraitNS('http://www.w3.org/2000/svg', 'fill')", "red", 0},
        {"return byId('r').getTraitNS('http://www.w3.org/2000/svg')", "E15", 0},
        {"return byId('r').setTraitNS('http://www.w3.org/2000/svg', 'fill')", "E15", 0},
        {"return byId('r').setTraitNS(null, 'fill', 'blue')", "E15", 0},
        {"return byId('r').setTrait('fill')", "E15", 0},
        {"return byId('r').setTrait('fill', null)", "E15", 0},
        {"return byId('r').setTrait(5, 'blue')", "E15", 0},
        {"return byId('r').setTrait('fill', 'blue', 'ignored') + ' ' + byId('r').getTrait('fill')", "undefined blue",
         1},
        {"return byId('r').setFloatTrait('x', 1, 2, 3)", "E15", 0},
        // text traits and the engine's statuses
        {"return byId('r').getTrait('nosuch')", "E9", 0},
        {"return byId('r').setTrait('x', 'abc')", "E17", 0},
        {"return byId('r').setTrait('x', '')", "E15", 0},
        {"return byId('r').setTraitNS('http://nosuch.example', 'x', '1')", "E14", 0},
        {"var r = byId('r'); r.setTraitNS('http://www.w3.org/2000/svg', 'x', '7'); return r.getTrait('x')", "7", 0},
        // a namespace the document does not declare has nothing to read; a
        // name unknown in a known namespace still raises 9
        {"var s = byId('r').getAttributeNS('http://nosuch.example', 'x'); return typeof s + ' [' + s + ']'",
         "string []", 0},
        {"return byId('r').getTraitNS('http://nosuch.example', 'x')", "null", 0},
        {"return byId('r').getPresentationTraitNS('http://nosuch.example', 'x')", "null", 0},
        {"return byId('r').getAttributeNS('http://www.w3.org/1999/xlink', 'nosuch')", "E9", 0},
        {"return byId('r').getTraitNS('http://www.w3.org/1999/xlink', 'nosuch')", "E9", 0},
        {"return byId('f').setTrait('horiz-adv-x', '600') + ' ' + byId('f').getTrait('horiz-adv-x')", "E7", 0},
        // a conversion that throws: its exception stands and nothing is set
        {"var r = byId('r'); return t(function() { r.setTrait('fill', {toString: function() { throw 'thrown' }}) })"
         " + ' ' + r.getTrait('fill')",
         "thrown red", 0},
        {"var r = byId('r'); return t(function() { r.setFloatTrait('x', {valueOf: function() { throw 'thrown' }}) })"
         " + ' ' + r.getTrait('x')",
         "thrown 1", 0},
        // the pseudo-trait "#text"
        {"var s = byId('e').getTrait('#text');"
         "return s.length + ' ' + s.charCodeAt(0).toString(16) + ' ' + s.charCodeAt(1).toString(16)",
         "2 c3 a9", 0},
        {"return byId('e').textContent.length + ' ' + byId('e').textContent.charCodeAt(0).toString(16)", "1 e9", 0},
        {"return byId('empty').getTrait('#text')", "null", 0},
        {"return byId('e').getPresentationTrait('#text').length", "2", 0},
        {"var e = byId('e'); e.setTrait('#text', 'x'); return e.textContent + ' ' + e.getTrait('#text')", "x x", 0},
        {"var e = byId('e'); e.setTraitNS('any', '#text', 'y'); return e.textContent", "y", 0},
        {"return byId('e').setTrait('#text', 5)", "E9", 0},
        // the animation attributes mark the document; nothing else does
        {"return byId('anim').setTrait('begin', '2s')", "undefined", 1},
        {"return byId('anim').setAttributeNS('http://www.w3.org/2000/svg', 'begin', '2s')", "undefined", 0},
        {"return byId('anim').setTrait('begin', '')", "E15", 0},
        {"return byId('anim').setTrait('Begin', '2s')", "E9", 0},
        {"return byId('r').setTrait('stroke', 'blue')", "undefined", 0},
        {"return byId('r').setTraitNS('http://www.w3.org/1999/xlink', 'href', '#r')", "undefined", 0},
        {"return byId('anim').setTrait('xlink:href', '#r')", "undefined", 1},
        // numbers
        {"var r = byId('r'); r.setFloatTrait('x', 0.5); return r.getFloatTrait('x')", "0.5", 0},
        {"return byId('r').getFloatTrait('fill')", "E17", 0},
        {"return byId('child').getFloatTrait('x')", "E9", 0},
        {"return byId('r').setFloatTrait('fill', 1)", "E17", 0},
        {"return byId('r').getFloatPresentationTrait('nosuch')", "E9", 0},
        {"return byId('grp').getFloatPresentationTrait('opacity') * 65536", "32766", 0},
        // matrices
        {"return byId('plain').getMatrixTrait('transform')", "null", 0},
        {"return byId('r').getMatrixTrait('fill')", "null", 0},
        {"return byId('r').getMatrixTrait('transform').getComponent(4)", "5", 0},
        {"return byId('r').getMatrixPresentationTrait('transform').getComponent(5)", "6", 0},
        {"var m = document.documentElement.createSVGMatrixComponents(1, 0, 0, 1, 7, 8), p = byId('plain');"
         "p.setMatrixTrait('transform', m); return p.getMatrixTrait('transform').getComponent(4)",
         "7", 0},
        {"return byId('plain').setMatrixTrait('transform', document.documentElement.createSVGRect())", "E15", 0},
        // rectangles
        {"return byId('r').getRectTrait('viewBox')", "E9", 0},
        {"return byId('child').getRectTrait('viewBox')", "E9", 0},
        {"return root().getRectTrait('viewBox').height", "80", 0},
        {"return root().setRectTrait('viewBox', aPoint)", "E15", 0},
        {"return root().setRectTrait('viewBox', {x: 0, y: 0, width: 1, height: 1})", "E15", 0},
        {"var r = document.documentElement.createSVGRect(); r.width = -1; return root().setRectTrait('viewBox', r)",
         "E15", 0},
        {"var r = document.documentElement.createSVGRect(); r.width = 50; r.height = 40; var s = root();"
         "s.setRectTrait('viewBox', r); r.width = 9; return s.getRectTrait('viewBox').width",
         "50", 0},
        // paths
        {"return byId('p').getPathTrait('d').numberOfSegments", "2", 0},
        {"var p = byId('p'), q = document.documentElement.createSVGPath();"
         "q.lineTo(5, 5); return t(function() { p.setPathTrait('d', q) }) + ' ' + p.getTrait('d')",
         "E15 M0 0 L10 10", 0},
        {"var p = byId('p'), q = document.documentElement.createSVGPath(); q.moveTo(1.5, -2); q.curveTo(1, 2, 3, 4, 5, 6);"
         "q.close(); p.setPathTrait('d', q); return p.getTrait('d')",
         "M1.50001 -2 C1 2 3 4 5 6 Z", 0},
        {"var p = byId('p'), q = document.documentElement.createSVGPath(); q.moveTo(1, 2); q.lineTo(5, 5);"
         "p.setPathTrait('d', q); q.lineTo(9, 9); return p.getPathTrait('d').numberOfSegments",
         "2", 0},
        {"return byId('r').getPathTrait('fill')", "E17", 0},
        // colours
        {"var e = byId('r'), a = e.getRGBColorTrait('fill'), b = e.getRGBColorTrait('fill'); a.red = 0;"
         "return (a !== b) + ' ' + e.getRGBColorTrait('fill').red + ' ' + e.getTrait('fill')",
         "true 255 red", 0},
        {"var p = byId('plain'); p.setRGBColorTrait('fill', document.documentElement.createSVGRGBColor(0, 128, 255));"
         "return p.getTrait('fill')",
         "#0080FF", 0},
        {"return byId('plain').setRGBColorTrait('fill', aPoint)", "E15", 0},
        {"return byId('inner').getRGBColorPresentationTrait('fill').blue", "255", 0},
        {"return byId('inner').getPresentationTrait('fill')", "blue", 0},
        {"return byId('r').getRGBColorTrait('x')", "E17", 0},
        // presentation getters of another kind answer 0 or null, never raise
        {"return byId('r').getFloatPresentationTrait('fill')", "0", 0},
        {"return byId('r').getFloatPresentationTrait('transform')", "0", 0},
        {"return byId('r').getMatrixPresentationTrait('fill')", "null", 0},
        {"return byId('r').getRectPresentationTrait('fill')", "null", 0},
        {"return byId('r').getPathPresentationTrait('x')", "null", 0},
        {"return byId('r').getRGBColorPresentationTrait('x')", "null", 0},
        // paths and animation values read in the attribute syntax
        {"return byId('p').getTrait('d')", "M0 0 L10 10", 0},
        {"return byId('morph').getAttributeNS(null, 'd')", "M60 40 L65 45 L69 45 L69 48 Z", 0},
        {"var a = byId('anim'); return a.getTrait('from') + ' ' + a.getTrait('to')", "60 80", 0},
        {"return byId('reshape').getTrait('to')", "M60 40 L70 50 L72 41 Q73 42 74 43 Z", 0},
        {"return byId('turn').getTrait('values')", "0 75 25;90 75 25;180.25 75 25", 0},
        {"return byId('slide').getTrait('values')", "0 0;10 5.5", 0},
        {"return byId('tint').getTrait('values')", "red;blue;green", 0},
        {"var a = byId('anim'); a.setTrait('to', '90.5'); return a.getTrait('to')", "90.5000", 1},
        {"return byId('anim').setTrait('to', 'blue')", "E17", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        reload();
        EXPECT_EQ(run(c.body), c.result);
        EXPECT_EQ(mark(), c.mark);
    }
}

TEST_F(Traits, AFloatTraitReachesTheEngineAsSixteenDotSixteen)
{
    EXPECT_EQ(run("byId('r').setFloatTrait('x', 0.5); return 0"), "0");
    SVGElement *r = element("r");
    unsigned int status = 1;
    EXPECT_EQ(r->getFloatTrait("x", status), 0x8000);
    EXPECT_EQ(status, 0u);
    SVGNode::deleteRef(r);
}

// The engine keeps copies: objects set are changed and collected afterwards
// without touching the attributes.
TEST_F(Traits, ValuesSetOutliveTheirScriptObjects)
{
    EXPECT_EQ(run("var s = document.documentElement, p = byId('plain');"
                  "kept = [s.createSVGMatrixComponents(2, 0, 0, 2, 3, 4), s.createSVGPath()];"
                  "kept[1].moveTo(1, 1); kept[1].lineTo(4, 4);"
                  "p.setMatrixTrait('transform', kept[0]); byId('p').setPathTrait('d', kept[1]); return 0"),
              "0");
    run("kept[0].mTranslate(100, 100); kept[1].lineTo(8, 8); kept = null; return 0");
    udomtest::collectGarbage();
    EXPECT_EQ(run("return byId('plain').getMatrixTrait('transform').getComponent(4) + ' ' +"
                  "byId('p').getPathTrait('d').numberOfSegments"),
              "3 2");
}

// An element object kept past its document: each trait method finds no
// element and raises 15 (its own property reads raise before any method is
// reached, so the methods are called from here).
TEST_F(Traits, AnElementThatDiedIsRefused)
{
    run("keptElement = byId('r'); return 0");
    KJS::JSValue *kept = nullptr;
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = engine()->mInterpreter;
        kept = interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier("keptElement"));
        KJS::gcProtect(kept);
    }
    reload();
    {
        KJS::JSLock lock;
        KJS::ExecState *exec = engine()->mInterpreter->globalExec();
        KJS::List args;
        args.append(KJS::jsString("fill"));
        args.append(KJS::jsString("red"));
        for (UDom::MethodId id : {UDom::ElementMethod_getTrait_id, UDom::ElementMethod_setTrait_id}) {
            SCOPED_TRACE(UDom::methodScriptName(id));
            testing::internal::CaptureStdout();
            UDom::methodObject(id)->callAsFunction(exec, KJS::JSValue::getObject(kept), args);
            EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Runtime Error: INVALID_ACCESS_ERR", 0), 0u);
            EXPECT_TRUE(exec->hadException());
            exec->clearException();
        }
        KJS::gcUnprotect(kept);
    }
    udomtest::collectGarbage();
}

// The binding's copies of "#text" go after each set (LeakSanitizer checks).
TEST_F(Traits, AThousandTextSetsKeepOnlyTheLast)
{
    EXPECT_EQ(run("var e = byId('e'); for (var i = 0; i < 1000; ++i) e.setTrait('#text', 'n' + i);"
                  "return e.textContent"),
              "n999");
}

// The bindings add no text rule of their own: every attribute of the
// fixture, of every kind of value the engine keeps, reads as text that
// written back keeps its text and its pixels (the drawing of running
// animations is checked through svgrender, skinscripts_render_test.cpp).
TEST_F(Traits, EveryAttributeReadAndWrittenBackStaysTheSame)
{
    const std::vector<uint32_t> before = screen.pixels;
    struct Attribute {
        std::string id;
        std::string name;
        uint32_t opcode;
    };
    std::vector<Attribute> attributes;
    std::set<int> kinds;
    for (const char *id : {"child", "r", "plain", "grp", "inner", "p", "e", "empty", "moving", "anim", "spin", "turn",
                           "slide", "tint", "morph", "reshape"}) {
        const XMLElement *e = screen.byId(id);
        ASSERT_NE(e, nullptr) << id;
        const XMLAttribute *pairs = e->getAttributePairs();
        for (unsigned i = 0; i < e->getAttributeCount(); ++i) {
            if (const char *name = DTD::attributeName(pairs[i].opcode)) {
                attributes.push_back({id, name, pairs[i].opcode});
                kinds.insert(pairs[i].kind);
            }
        }
    }
    for (int kind = TIRN::XML::VK_KEYWORD; kind < TIRN::XML::VK_COUNT; ++kind)
        EXPECT_EQ(kinds.count(kind), 1u) << "no attribute of kind " << kind;
    for (const Attribute &a : attributes) {
        SCOPED_TRACE(a.id + " " + a.name);
        const std::string read = "t(function() { return byId('" + a.id + "').getTrait('" + a.name + "') })";
        const std::string text = run("return " + read);
        if (text.empty()) {
            // Only a slot that holds no value (a transform an animation
            // keeps for its target) reads as nothing.
            EXPECT_EQ(*screen.byId(a.id.c_str())->getAttribute(a.opcode), 0u);
            continue;
        }
        const std::string written = run("var e = byId('" + a.id + "'); e.setTrait('" + a.name + "', e.getTrait('" +
                                        a.name + "')); return 'written'");
        EXPECT_EQ(written, "written") << text;
        EXPECT_EQ(run("return " + read), text);
    }
    MMG_redraw(screen.player, nullptr);
    EXPECT_TRUE(screen.pixels == before) << "the drawing changed";
}

} // namespace
