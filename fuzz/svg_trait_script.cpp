// Generated skin scripts that drive the trait methods of element objects:
// every getter and setter, with and without the presentation flag, on
// elements, the document and root objects, with trait names and value texts
// of every sort (empty, over 200 bytes, units above U+00FF, embedded NUL,
// "#text", the 32 animation attribute names) and geometry objects of every
// class (and objects of other classes) as values. Properties:
//   - every exception a call raises is a DOM exception with one of the codes
//     the traits raise (7, 9, 14, 15, 17, 0xFFFE), or the refusal of a value
//     whose conversion asks the engine for work past the script's budget;
//   - a failed set leaves the attribute's text (or the failure reading it)
//     as it was;
//   - the document's animation re-initialisation mark is set by a call
//     exactly when it is a successful text set of an animation attribute
//     name (the mark is read and cleared after every call);
//   - no memory error or leak (the sanitizers' part).
// An interruption stands while a generated script runs: one that runs on is
// given up.
#include "udom/binding_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/svgrectimp.h"

#include "zscript/collectedcell_kjs.h"
#include "zscript/interruptibleinterpreter.h"
#include "zscript/scriptinterrupt.h"

#include "fuzz_support.h"
#include "script_alarms.h"
#include "udom_script_support.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition, const char *what, const std::string &detail)
{
    if (!condition) {
        fprintf(stderr, "svg_trait_script: %s\n  %s\n", what, detail.c_str());
        abort();
    }
}

using udomfuzz::evaluate;
using udomfuzz::Loader;
using udomfuzz::putGlobal;

const char kDocument[] =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' id='root' version='1.2'"
    " baseProfile='tiny' width='60' height='60' viewBox='0 0 60 60'>"
    "<g id='g' fill='blue' transform='scale(2)'><rect id='r' x='1' y='2' width='5' height='5' fill='inherit'"
    " stroke='#00ff00' focusable='true'/></g>"
    "<path id='p' d='M0 0L5 5' stroke='red'/><text id='t'>one</text><textArea id='ta' width='20' height='9'>x</textArea>"
    "<rect id='m' width='3' height='3'><animate id='a' attributeName='x' from='0' to='5' dur='1s' begin='indefinite'/>"
    "<animateTransform id='at' attributeName='transform' type='rotate' from='0' to='90' dur='2s'/>"
    "<set id='s' attributeName='fill' to='red' begin='1s'/></rect>"
    "<image id='i' width='4' height='4' xlink:href='none.png'/>"
    "<script>var bad = []; var v = [];"
    "function ck(e) { var m = String(e && e.message);"
    " if (!/^(NO_MODIFICATION_ALLOWED_ERR|NOT_SUPPORTED_ERR|NAMESPACE_ERR|INVALID_ACCESS_ERR|TYPE_MISMATCH_ERR) \\[|"
    "^DOMException $|^\\w+ refused: its work is past the script's memory budget$/.test(m)) bad.push(m); }"
    "function st(f) { try { return 'v' + f(); } catch (e) { ck(e); return 'e' + e.message; } }"
    // a set: the attribute read before and after, the mark after (animation null:
    // either way, as for an animation's values, which mark only an animation set up)
    "function set(read, f, animation) { var before = st(read), ok = true;"
    " try { f(); } catch (e) { ok = false; ck(e); }"
    " var m = mark();"
    " if (!ok && st(read) != before) bad.push('a failed set changed ' + before + ' to ' + st(read));"
    " if (animation === null ? m && !ok : m != (ok && animation))"
    " bad.push('mark ' + m + ' after ' + (ok ? 'a set' : 'a failed set')); }"
    "function get(f) { try { v[v.length & 7] = f(); } catch (e) { ck(e); }"
    " if (mark()) bad.push('mark after a get'); }"
    "</script></svg>";

const char *const kIds[] = {"root", "g", "r", "p", "t", "ta", "m", "a", "at", "s", "i"};

const char *const kAnimationNames[32] = {
    "accumulate", "additive", "attributeName", "begin",    "calcMode",      "dur",         "fill",
    "focusable",  "nav-right", "nav-next",     "nav-up",   "nav-up-right",  "nav-up-left", "nav-prev",
    "nav-down",   "nav-down-right", "nav-down-left", "nav-left", "focusHighlight", "id", "keyPoints",
    "keySplines", "keyTimes", "max",           "min",      "repeatCount",   "repeatDur",   "restart",
    "transform",  "type",     "values",        "xlink:href"};

const char *const kOtherNames[] = {"x",      "y",        "width",       "height",     "d",          "viewBox",
                                   "stroke", "opacity",  "style",       "#text",      "font-size",  "points",
                                   "href",   "nosuch",   "",            "stroke-width", "display",  "visibility",
                                   "to",     "from",     "rotate",      "snapshotTime", "color",    "BEGIN"};

const char *const kValues[] = {"",           "red",          "10",         "-3.5",         "translate(1,2)",
                               "M0 0L5 5",   "L1 1",         "#abc",       "inherit",      "indefinite",
                               "2s",         "0 0 10 10",    "0 0 -1 4",   "none",         "fill:red;x:abc",
                               "1 2 3",      "a.click+1s",   "#r",         "url(#g)",      "1e40",
                               "currentColor", "rgb(10%,0,300)", "matrix(1 0 0 1 2 3)", "true", "freeze",
                               "1;2;3",      "0;1",          "spline",     "hidden",       "auto"};

using Input = FuzzReader;

// A text as a script string literal (every unit escaped) and its 8-bit form
// as the bindings take it: the low byte of each unit, up to the first 0.
struct Text {
    std::u16string units;
    std::string literal() const
    {
        std::string out = "'";
        char escaped[8];
        for (char16_t u : units) {
            snprintf(escaped, sizeof escaped, "\\u%04x", (unsigned)u);
            out += escaped;
        }
        return out + "'";
    }
    std::string narrow() const
    {
        std::string out;
        for (char16_t u : units) {
            if ((u & 0xFF) == 0)
                break;
            out += (char)(u & 0xFF);
        }
        return out;
    }
};

Text textFrom(const char *ascii)
{
    Text t;
    for (const char *c = ascii; *c; ++c)
        t.units += (char16_t)(unsigned char)*c;
    return t;
}

// A name or value text, sometimes altered: cut, lengthened past 200 bytes,
// a unit above U+00FF put in, a NUL put in.
Text mangled(Input &in, Text t)
{
    const uint8_t how = in.byte();
    switch (how % 8) {
    case 0:
        t.units.resize(t.units.size() / 2);
        break;
    case 1:
        while (t.units.size() < 210)
            t.units += t.units.empty() ? u"9" : t.units;
        break;
    case 2:
        t.units.insert(t.units.begin() + (how / 8) % (t.units.size() + 1), (char16_t)(0x100 + in.byte() * 3));
        break;
    case 3:
        t.units.insert(t.units.begin() + (how / 8) % (t.units.size() + 1), (char16_t)0);
        break;
    default:
        break;
    }
    return t;
}

Text nameText(Input &in)
{
    const uint8_t n = in.byte();
    const Text plain = textFrom(n & 1 ? kAnimationNames[(n / 2) % 32]
                                      : kOtherNames[(n / 2) % (sizeof kOtherNames / sizeof *kOtherNames)]);
    return (n & 0x80) ? mangled(in, plain) : plain;
}

Text valueTextOf(Input &in)
{
    const Text plain = textFrom(kValues[in.byte() % (sizeof kValues / sizeof *kValues)]);
    return (in.byte() & 3) == 0 ? mangled(in, plain) : plain;
}

bool isAnimationName(const std::string &narrow)
{
    for (const char *name : kAnimationNames)
        if (narrow == name)
            return true;
    return false;
}

// The values of an animation: set on an animation element that is set up, they
// mark the animations for setting up again; on any other element they do not.
bool isAnimationValuesName(const std::string &narrow)
{
    return narrow == "from" || narrow == "to" || narrow == "by" || narrow == "values";
}

std::string number(Input &in)
{
    const uint8_t n = in.byte();
    return std::to_string((int)n - 128) + ((n & 3) == 1 ? ".5" : (n & 3) == 2 ? "e6" : "");
}

// A geometry object of some class, a path of random segments (not always
// beginning with a move), or a value of another class.
std::string objectText(Input &in)
{
    const uint8_t kind = in.byte();
    const std::string root = "document.documentElement";
    switch (kind % 10) {
    case 0:
        return root + ".createSVGMatrixComponents(" + number(in) + ", " + number(in) + ", " + number(in) + ", " +
               number(in) + ", " + number(in) + ", " + number(in) + ")";
    case 1:
        return "(function() { var r = " + root + ".createSVGRect(); r.x = " + number(in) + "; r.width = " +
               number(in) + "; r.height = " + number(in) + "; return r; })()";
    case 2: {
        std::string path = "(function() { var p = " + root + ".createSVGPath();";
        for (int i = in.byte() % 5; i > 0; --i) {
            const uint8_t op = in.byte() % 5;
            static const char *const ops[] = {"moveTo(1, 2)", "lineTo(3, 4)", "quadTo(1, 1, 5, 5)",
                                              "curveTo(1, 2, 3, 4, 5, 6)", "close()"};
            path += " p." + std::string(ops[op]) + ";";
        }
        return path + " return p; })()";
    }
    case 3:
        return root + ".createSVGRGBColor(" + number(in) + ", " + number(in) + ", " + number(in) + ")";
    case 4:
        return "aPoint";
    case 5:
        return "{x: 1, width: 2}";
    case 6:
        return "document.getElementById('" + std::string(kIds[in.byte() % 11]) + "')";
    case 7:
        return "v[" + std::to_string(in.byte() % 8) + "]";
    case 8:
        return root;
    default:
        // An array of four thousand million places: converting it to a text
        // is a join inside the script engine, which the budget's guard refuses.
        if (kind & 0x40)
            return "(function() { var a = []; a[4294967294] = 1; return a; })()";
        return kind & 0x80 ? "null" : "undefined";
    }
}

// The object the method is called on. A set of "id" may take an element's
// id away: a lookup that finds nothing calls on the document instead, so
// that no exception comes from the harness's own expressions.
std::string targetText(Input &in)
{
    const uint8_t n = in.byte();
    switch (n % 8) {
    case 0:
        return "document";
    case 1:
        return "document.documentElement";
    case 2: // an element object over the root element
        return "document.documentElement.firstElementChild.parentNode";
    case 3:
        return "created";
    default:
        return "(document.getElementById('" + std::string(kIds[(n / 8) % 11]) + "') || document)";
    }
}

const char *const kTypes[] = {"", "NS", "Float", "Matrix", "Rect", "Path", "RGBColor"};

std::string callOn(const std::string &target, const std::string &method, const std::string &args)
{
    return "function() { return " + target + "." + method + "(" + args + "); }";
}

std::string statement(Input &in)
{
    const std::string target = "(" + targetText(in) + ")";
    const uint8_t how = in.byte();
    const int type = how % 7;
    const Text name = nameText(in);
    const std::string ns = (how & 0x40) ? "'http://www.w3.org/2000/svg'"
                                        : (how & 0x20) ? "'http://www.w3.org/1999/xlink'" : "'urn:nosuch'";
    const std::string nameArgs = type == 1 ? ns + ", " + name.literal() : name.literal();
    const std::string typeName = type == 1 ? "" : kTypes[type];
    const bool ns1 = type == 1;
    if (how & 0x80) { // a getter
        const bool presentation = in.byte() & 1;
        std::string args = nameArgs;
        const uint8_t shape = in.byte() % 6;
        if (shape == 0)
            args = "";
        else if (shape == 1)
            args += ", " + objectText(in);
        else if (shape == 2)
            args = number(in);
        const std::string method = std::string("get") + typeName + (presentation ? "Presentation" : "") + "Trait" +
                                   (ns1 ? "NS" : "");
        return "get(" + callOn(target, method, args) + ");";
    }
    std::string value;
    if (type <= 1)
        value = (in.byte() & 7) == 0 ? objectText(in) : valueTextOf(in).literal();
    else if (type == 2)
        value = (in.byte() & 7) == 0 ? objectText(in) : number(in);
    else
        value = objectText(in);
    std::string args = nameArgs + ", " + value;
    const uint8_t shape = in.byte() % 8;
    if (shape == 0)
        args = nameArgs;
    else if (shape == 1)
        args += ", 1, 2";
    else if (shape == 2 && !ns1)
        args += ", 'ignored'";
    const std::string read = "function() { return " + target + ".getTrait" + (ns1 ? "NS(" + nameArgs + ")" : "(" + nameArgs + ")") + "; }";
    const bool animation = type <= 1 && isAnimationName(name.narrow());
    const bool values = type <= 1 && isAnimationValuesName(name.narrow());
    return "set(" + read + ", " + callOn(target, "set" + typeName + "Trait" + (ns1 ? "NS" : ""), args) + ", " +
           (animation ? "true" : values ? "null" : "false") + ");";
}

std::string scriptOf(Input &in)
{
    std::string script = "var created = document.createElementNS(null, 'rect');\n";
    for (int i = 0; i < 64 && !in.done(); ++i)
        script += statement(in) + "\n";
    return script;
}

// "mark()": the document's re-initialisation mark, cleared.
class MarkReader : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    explicit MarkReader(TIRN::MMS::Document *document) : mDocument(document) {}
    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
    KJS::JSValue *callAsFunction(KJS::ExecState *, KJS::JSObject *, const KJS::List &) override
    {
        const bool set = mDocument->reinitializeAnimations != 0;
        mDocument->reinitializeAnimations = 0;
        return KJS::jsBoolean(set);
    }

private:
    TIRN::MMS::Document *mDocument;
};

// Its own frame, so that no pointer of it stays on the stack the collector
// scans.
__attribute__((noinline)) void exercise(Input &in)
{
    Loader loader;
    loader.load(std::string(kDocument), "file:///fuzz/traits.svg");
    JsEngine *engine = loader.doc() ? loader.doc()->scriptEngine : nullptr;
    check(engine != nullptr, "the fixture document has no script engine", "");
    putGlobal(loader, "mark", new MarkReader(loader.doc()));
    putGlobal(loader, "aPoint", new SVGPointImp(new TIRN::Graphics2D::MMPoint2D{1 << 16, 2 << 16}));
    const std::string script = scriptOf(in);
    auto *interpreter = dynamic_cast<InterruptibleInterpreter *>(engine->mInterpreter);
    const unsigned int before = interpreter ? interpreter->interruptions() : 0;
    ScriptInterrupt::request();
    const bool finished = evaluate(loader, script + "'finished'") == "finished" && interpreter &&
                          interpreter->interruptions() == before;
    ScriptInterrupt::withdraw();
    const std::string bad = evaluate(loader, "var b = bad.join(' | '); bad = []; b");
    check(!finished || bad.empty(), "a property of the traits failed", bad + "\n" + script);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    takeScriptAlarms();
    Input in(data, size);
    fflush(stdout);
    FILE *quiet = freopen("/dev/null", "w", stdout);
    (void)quiet;
    exercise(in);
    udomtest::collectGarbage();
    return 0;
}
