// Generated skin scripts that drive the object DOM through the element,
// document and root objects, the global object, its timers and connections: every method with random argument counts and
// kinds (null, numbers, strings, wrappers of other classes and of another
// document, the global object as this), moving and removing nodes, replacing
// text, and wrappers kept past a reload of their document. Properties:
//   - every exception a call raises is a DOM exception with one of the
//     bindings' codes;
//   - after each input, once the documents are gone and the collector ran,
//     no object of the DOM (SVGNode) is left, but for a few that a stale
//     pointer on the scanned stack may keep until the next input;
//   - what the scripts leave of the document writes out as text that, loaded
//     again, writes out the same;
//   - no memory error or leak (the sanitizers' part).
// An interruption stands while a generated script runs: one that runs on is
// given up.
#include "udom/binding_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include "graphics2d/memory/mmalloc.h"
#include "zscript/interruptibleinterpreter.h"
#include "zscript/scriptinterrupt.h"

#include "script_alarms.h"
#include "udom_script_support.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>
#include <kjs/protect.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

// The object DOM nodes alive, by serial.
std::set<uint64_t> gLiveNodes;
uint64_t gNextSerial = 0;
// Those still alive after the previous input's collection. A stale pointer
// in a frame the collector scans may keep a node of the last input alive
// once; one that survives another whole input is held by something.
std::set<uint64_t> gLeftOver;

using udomfuzz::Loader;
using udomfuzz::evaluate;
using udomfuzz::global;
using udomfuzz::putGlobal;

class CountedElement : public SVGElement
{
public:
    explicit CountedElement(TIRN::XML::XMLElement *element) : SVGElement(element), mSerial(gNextSerial++)
    {
        gLiveNodes.insert(mSerial);
    }
    ~CountedElement() override { gLiveNodes.erase(mSerial); }
    const uint64_t mSerial;
};

class CountedDocument : public SVGDocument
{
public:
    explicit CountedDocument(TIRN::XML::XMLElement *element) : SVGDocument(element), mSerial(gNextSerial++)
    {
        gLiveNodes.insert(mSerial);
    }
    ~CountedDocument() override { gLiveNodes.erase(mSerial); }
    const uint64_t mSerial;
};

void check(bool condition, const char *what, const std::string &detail)
{
    if (!condition) {
        fprintf(stderr, "svg_udom_script: %s\n  %s\n", what, detail.c_str());
        abort();
    }
}

const char kDocument[] =
    "<svg xmlns='http://www.w3.org/2000/svg' id='root' version='1.2' baseProfile='tiny' width='50' height='50'>"
    "<g id='g'><rect id='a' width='5' height='5' focusable='true'/><circle id='b' r='2'/></g>"
    "<g id='h'><rect id='c' width='1' height='1'><animate id='n' attributeName='x' from='0' to='5' dur='1s' "
    "begin='indefinite'/></rect></g><text id='t'>one<tspan id='s'>two</tspan></text>"
    "<textArea id='ta' width='20' height='20'>x</textArea>"
    "<script>var bad = []; var v = [];"
    "function ck(e) { var m = String(e && e.message);"
    " if (!/^(INDEX_SIZE_ERR|HIERARCHY_REQUEST_ERR|WRONG_DOCUMENT_ERR|NO_MODIFICATION_ALLOWED_ERR|NOT_FOUND_ERR|"
    "NOT_SUPPORTED_ERR|INVALID_STATE_ERR|NAMESPACE_ERR|INVALID_ACCESS_ERR|TYPE_MISMATCH_ERR|"
    "SVG_MATRIX_NOT_INVERTABLE) \\[|^DOMException $/.test(m)) bad.push(m); }"
    "</script></svg>";

const char *const kIds[] = {"root", "g", "a", "b", "h", "c", "n", "t", "s", "ta", "none"};
const char *const kMethods[] = {"appendChild",     "insertBefore",        "removeChild",
                                "cloneNode",       "getAttributeNS",      "setAttributeNS",
                                "addEventListenerNS", "removeEventListenerNS", "getBBox",
                                "getScreenBBox",   "getScreenCTM",        "beginElement",
                                "beginElementAt",  "endElement",          "endElementAt",
                                "toString",        "getElementById",      "createElementNS",
                                "createSVGMatrixComponents", "createSVGRect", "createSVGPath",
                                "createSVGRGBColor", "getCurrentTime",    "setCurrentTime",
                                "setFocus",        "getCurrentFocusedObject", "moveFocus",
                                // the global object's, timers' and connections' (never connect: no network)
                                "createTimer",     "createConnection",    "binaryToString",
                                "stringToBinary",  "start",               "stop",
                                "send",            "close"};
const char *const kReads[] = {"namespaceURI", "localName",        "parentNode",         "ownerDocument",
                              "textContent",  "firstElementChild", "lastElementChild", "nextElementSibling",
                              "previousElementSibling", "id",     "documentElement",   "NAV_LEFT",
                              "currentScale", "nosuch",          "global",           "delay",
                              "running",      "document",        "connected"};
const char *const kStrings[] = {"'fill'", "'x'", "'red'", "'rect'", "'g'", "'click'", "'myevent'", "''",
                                "'http://www.w3.org/2000/svg'", "'nosuch'", "'a'", "'transform'",
                                "'translate(1,2)'", "'text'", "'svg'"};

struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
};

// A value of some kind: an element or other DOM object, a number, a string,
// null, undefined, the global object, a function, a plain object.
std::string valueText(Input &in)
{
    const uint8_t kind = in.byte() % 16;
    const uint8_t n = in.byte();
    switch (kind) {
    case 0:
    case 1:
    case 2:
        return std::string("document.getElementById('") + kIds[n % 11] + "')";
    case 3:
        return "v[" + std::to_string(n % 8) + "]";
    case 4:
        return "kept[" + std::to_string(n % 4) + "]";
    case 5:
        return "document";
    case 6:
        return "document.documentElement";
    case 7:
        return std::to_string((int)n - 100) + (n & 1 ? ".5" : "");
    case 8:
        return kStrings[n % (sizeof kStrings / sizeof *kStrings)];
    case 9:
        return n & 1 ? "null" : "undefined";
    case 10:
        return n & 1 ? "true" : "false";
    case 11:
        return "this";
    case 12:
        return "function(evt) { v[" + std::to_string(n % 8) + "] = evt; }";
    case 13:
        return "{ handleEvent: function() {} }";
    case 14:
        return "document.documentElement.createSVGRect()";
    default:
        return "other";
    }
}

// An object of the DOM to call or read: an element, the document, a root
// object, the other document's object, or one kept from before.
std::string targetText(Input &in)
{
    const uint8_t n = in.byte();
    switch (n % 6) {
    case 0:
    case 1:
        return std::string("(document.getElementById('") + kIds[(n / 8) % 11] + "') || document)";
    case 2:
        return "document";
    case 3:
        return "document.documentElement";
    case 4:
        return "other";
    default:
        return "(kept[" + std::to_string((n / 8) % 4) + "] || document)";
    }
}

std::string statement(Input &in)
{
    const uint8_t kind = in.byte() % 8;
    const std::string target = targetText(in);
    switch (kind) {
    case 0:
    case 1:
    case 2: {
        const char *method = kMethods[in.byte() % (sizeof kMethods / sizeof *kMethods)];
        std::string call;
        const int count = in.byte() % 5;
        for (int i = 0; i < count; ++i)
            call += (i ? ", " : "") + valueText(in);
        const std::string slot = "v[" + std::to_string(in.byte() % 8) + "]";
        if (in.byte() & 1) // the global object as this
            return "var f = " + target + "." + method + "; " + slot + " = f(" + call + ");";
        return slot + " = " + target + "." + method + "(" + call + ");";
    }
    case 3:
        return "v[" + std::to_string(in.byte() % 8) + "] = " + target + "." +
               kReads[in.byte() % (sizeof kReads / sizeof *kReads)] + ";";
    case 4:
        return target + ".textContent = " + valueText(in) + ";";
    case 5:
        return target + ".id = " + valueText(in) + ";";
    case 6:
        return target + "." + (in.byte() & 1 ? "currentScale" : "nosuch") + " = " + valueText(in) + ";";
    default: {
        // kept: the object, its document's global object, or a timer of it
        const uint8_t which = in.byte();
        const std::string kept = "kept[" + std::to_string(which % 4) + "] = ";
        if (which & 0x10)
            return kept + target + ".global;";
        if (which & 0x20)
            return kept + target + ".global.createTimer(" + std::to_string(which >> 6) + ", 1);";
        return kept + target + ";";
    }
    }
}

// The script of up to 48 statements, each caught and checked.
std::string scriptOf(Input &in)
{
    std::string script;
    for (int i = 0; i < 48 && !in.done(); ++i)
        script += "try { " + statement(in) + " } catch (e) { ck(e); }\n";
    return script;
}

std::string rootText(Loader &loader)
{
    TIRN::MMS::Document *document = loader.doc();
    if (!document || !document->firstChild)
        return "";
    SVGNode *root = SVGNode::addRef(document->firstChild);
    char *text = static_cast<SVGElement *>(root)->toString();
    SVGNode::deleteRef(root);
    std::string copy = text ? text : "";
    TIRN::Graphics2D::mmFree(text);
    return copy;
}

// text loaded as a document and written out again.
std::string reloaded(const std::string &text)
{
    std::string source = text;
    if (source.compare(0, 5, "<svg ") == 0 && source.find("xmlns=") == std::string::npos)
        source.insert(5, "xmlns='http://www.w3.org/2000/svg' ");
    Loader again;
    again.load(source);
    return rootText(again);
}

// A document runs the script: its own wrappers, the other document's, and
// the ones kept from before its reload.
void runIn(Loader &loader, Loader &other, const std::string &script)
{
    KJS::JSValue *kept = global(loader, "kept");
    putGlobal(loader, "other", global(other, "document"));
    (void)kept;
    /* A script given up at the interruption (one that ran past the check
     * period) ends in no defined state: only finished ones are judged. */
    auto *interpreter = dynamic_cast<InterruptibleInterpreter *>(loader.doc()->scriptEngine->mInterpreter);
    const unsigned int before = interpreter ? interpreter->interruptions() : 0;
    /* The interruption stands only while the generated script runs: the
     * harness's own short scripts must not be cut short on a busy machine. */
    ScriptInterrupt::request();
    const bool finished = evaluate(loader, script + "'finished'") == "finished" && interpreter &&
                          interpreter->interruptions() == before;
    ScriptInterrupt::withdraw();
    const std::string bad = evaluate(loader, "var b = bad.join(' | '); bad = []; b");
    check(!finished || bad.empty(), "an exception that is no DOM exception", bad);
}

// Two documents run scripts from the input, the first one reloaded between
// its two scripts; answers what the first writes out at the end. Its own
// frame, so that no pointer of it stays on the stack the collector scans.
__attribute__((noinline)) std::string exercise(Input &in)
{
    std::string written;
    {
        Loader first, second;
        first.load(std::string(kDocument));
        second.load(std::string(kDocument));
        if (first.doc() && second.doc() && first.doc()->scriptEngine && second.doc()->scriptEngine) {
            evaluate(first, "var kept = [];");
            evaluate(second, "var kept = [];");
            runIn(first, second, scriptOf(in));
            // The first document's wrappers outlive its reload.
            KJS::JSValue *kept = global(first, "kept");
            {
                KJS::JSLock lock;
                KJS::gcProtect(kept);
            }
            first.load(std::string(kDocument));
            if (first.doc() && first.doc()->scriptEngine) {
                putGlobal(first, "kept", kept);
                runIn(first, second, scriptOf(in));
                runIn(second, first, scriptOf(in));
                written = rootText(first);
            }
            {
                KJS::JSLock lock;
                KJS::gcUnprotect(kept);
            }
        }
    }
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    takeScriptAlarms();
    SVGNode::mpfnCreateElement = [](TIRN::XML::XMLElement *e) -> SVGNode * { return new CountedElement(e); };
    SVGNode::mpfnCreateDocument = [](TIRN::XML::XMLElement *e) -> SVGNode * { return new CountedDocument(e); };
    Input in = {data, size};
    fflush(stdout);
    FILE *quiet = freopen("/dev/null", "w", stdout);
    (void)quiet;
    const std::string written = exercise(in);
    udomtest::collectGarbage();
    udomtest::collectGarbage();
    for (uint64_t serial : gLiveNodes)
        check(!gLeftOver.count(serial), "an object DOM node left after its documents and two inputs' collections",
              std::to_string(serial));
    gLeftOver = gLiveNodes;
    check(gLiveNodes.size() <= 32, "object DOM nodes left after the documents and a collection",
          std::to_string(gLiveNodes.size()));
    if (!written.empty()) {
        /* Loaded again, the text writes out the same, once the engine's own
         * normal form is reached (it leaves out the namespace declaration,
         * and empty animation values that it writes once). */
        const std::string once = reloaded(written);
        const std::string twice = reloaded(once);
        check(!once.empty() && once == twice, "the written document reads back otherwise", once + "\n  " + twice);
    }
    udomtest::collectGarbage();
    SVGNode::mpfnCreateElement = nullptr;
    SVGNode::mpfnCreateDocument = nullptr;
    return 0;
}
