// The script engine of an SVG document, over documents loaded through the
// engine: scripts sharing one interpreter, handlers as listeners with the
// event object, the ways a listener value is called, errors as the engine
// prints them, println and print, and the class of each event object.
#include "binding_support.h"
#include "load_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/udom/bindingclasses.h"
#include "svg/udom/eventimp.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/jseventlistener.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

#include "core/alarmsignal.h"
#include "zscript/collectedcell_kjs.h"
#include "zscript/interruptibleinterpreter.h"
#include "zscript/scriptinterrupt.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <sys/time.h>
#include <thread>

using TIRN::MMS::Event;
using TIRN::XML::XMLElement;
using vesktest::Loader;

namespace {

const char *const Head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:ev='http://www.w3.org/2001/xml-events' "
                         "version='1.2' baseProfile='tiny'";

// A global function "begun()" that a script calls once it runs: a thread that asks
// for an interruption waits for it, so that the request never comes before the
// script it is meant for (a busy machine may take longer than the check's period
// to reach it).
class BegunMethod : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    explicit BegunMethod(std::promise<void> *begun) : mBegun(begun) {}
    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
    KJS::JSValue *callAsFunction(KJS::ExecState *, KJS::JSObject *, const KJS::List &) override
    {
        if (mBegun) {
            mBegun->set_value();
            mBegun = nullptr;
        }
        return KJS::jsUndefined();
    }

private:
    std::promise<void> *mBegun;
};

class ScriptEngine : public ::testing::Test
{
protected:
    // Loads the body inside the root element and answers what it printed.
    std::string load(const std::string &body, const std::string &rootAttributes = "")
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(loader.load(std::string(Head) + rootAttributes + ">" + body + "</svg>"), 0);
        return testing::internal::GetCapturedStdout();
    }
    // Runs the handler element's listener for an event of code; answers
    // what it printed.
    std::string fire(const char *handlerId, uint32_t code)
    {
        XMLElement *handler = loader.byId(handlerId);
        EXPECT_NE(handler, nullptr);
        auto *listener = static_cast<JsEventListener *>(TIRN::MMS::elementExtraWords(handler)[0]);
        EXPECT_NE(listener, nullptr);
        if (!listener)
            return "";
        Event event;
        event.clear();
        event.code = code;
        event.target = event.currentTarget = handler->parent;
        testing::internal::CaptureStdout();
        listener->handleEvent(&event);
        return testing::internal::GetCapturedStdout();
    }
    std::string eval(const std::string &text)
    {
        JsEngine *engine = loader.doc()->scriptEngine;
        std::u16string units(text.begin(), text.end());
        KJS::JSValue *value = nullptr;
        TIRN::XML::JsErrorInfo_ error;
        testing::internal::CaptureStdout();
        const int status = engine->addScriptToContext(reinterpret_cast<const uint16_t *>(units.data()),
                                                      (int)units.size(), 0, "test", &value, &error);
        std::string printed = testing::internal::GetCapturedStdout();
        if (status != JsEngine::SCRIPT_OK) {
            std::string message = error.message ? error.message : "";
            free(error.message);
            free(error.sourceName);
            return "failed: " + message;
        }
        return printed;
    }

    // Defines "begun()" in the loaded document's interpreter; answers a thread that
    // requests an interruption once a script has called it.
    std::thread requestInterruptOnceBegun()
    {
        KJS::Interpreter *interpreter = loader.doc()->scriptEngine->mInterpreter;
        {
            KJS::JSLock lock;
            interpreter->globalObject()->put(interpreter->globalExec(), KJS::Identifier("begun"),
                                             new BegunMethod(&mBegun));
        }
        return std::thread([future = mBegun.get_future()]() mutable {
            future.wait();
            ScriptInterrupt::request();
        });
    }

    Loader loader;

private:
    std::promise<void> mBegun;
};

TEST_F(ScriptEngine, TwoScriptsShareOneEngineAndLaterScriptsSeeEarlierOnes)
{
    EXPECT_EQ(load("<script>function twice(x) { return 2 * x; }</script><g/><script>println(twice(21))</script>"),
              "42\n");
    EXPECT_NE(loader.doc()->scriptEngine, nullptr);
    EXPECT_EQ(eval("println(typeof EventListener, ' ', parent)"), "function null\n");
}

TEST_F(ScriptEngine, PrintlnAndPrint)
{
    load("<script>var loaded = 1;</script>");
    EXPECT_EQ(eval("println(1, 'a', true)"), "1atrue\n");
    EXPECT_EQ(eval("print()"), "");
    EXPECT_EQ(eval("println()"), "\n");
    EXPECT_EQ(eval("print('x', 2.5); print('y')"), "x2.5y");
    // 8-bit text: a character above U+00FF keeps its low byte.
    EXPECT_EQ(eval("println('\\u0141\\u00e9\\u2041')"), "A\xe9" "A\n");
}

TEST_F(ScriptEngine, HandlersRunWithTheEventAndTheirEventListenerAsThis)
{
    load("<rect id='r' width='1' height='1'>"
         "<handler id='h' ev:event='click'>println(evt.type, ' ', this.handleEvent === arguments.callee)</handler>"
         "</rect>");
    EXPECT_EQ(fire("h", Event::CLICK), "click true\n");
    EXPECT_EQ(fire("h", 0x400), "accessKey true\n"); // key down shares its code with accessKey
}

TEST_F(ScriptEngine, AnEventObjectKeptPastItsDispatchRaisesFifteen)
{
    load("<rect id='r' width='1' height='1'><handler id='h' ev:event='click'>kept = evt;</handler></rect>");
    fire("h", Event::CLICK);
    const std::string message =
        "INVALID_ACCESS_ERR [The parameter or object is not supported by the underlying object] at line ";
    EXPECT_EQ(eval("try { kept.type } catch (e) { println(e.message) }"),
              "Runtime Error: " + message + "\n" + message + "\n");
}

TEST_F(ScriptEngine, ListenerValuesAreCalledAsTheirKindAsks)
{
    load("<script>var seen = [];"
         "function plain(evt) { seen.push(this === window || this.println === println); }"
         "var holder = { handleEvent: function(evt) { seen.push(this === holder); } };"
         "function odd(evt) { seen.push('odd'); } odd.handleEvent = 3;"
         "var window = this;</script>");
    JsEngine *engine = loader.doc()->scriptEngine;
    ASSERT_NE(engine, nullptr);
    KJS::Interpreter *interpreter = engine->mInterpreter;
    Event event;
    event.clear();
    event.code = Event::CLICK;
    for (const char *name : {"plain", "holder", "odd"}) {
        KJS::JSValue *value;
        {
            KJS::JSLock lock;
            value = interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier(name));
        }
        JsEventListener listener(interpreter, value);
        listener.handleEvent(&event);
    }
    EXPECT_EQ(eval("println(seen.join())"), "true,true,odd\n");
}

TEST_F(ScriptEngine, ErrorsAnswerTwoAndThePrintedLines)
{
    load("<script>var ok = 1;</script>");
    EXPECT_EQ(eval("throw new Error('m')"), "failed: Error: m");
    // A syntax error prints its message and line in decimal.
    std::string printed = load("<script>\n\n\n\n\n\n\n\nvar = ;</script>");
    EXPECT_EQ(printed.rfind("Script Error [script]: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(" at line 8\n"), std::string::npos) << printed;
    printed = load("<rect><handler ev:event='click'>}</handler></rect>");
    EXPECT_EQ(printed.rfind("Handler Error [no_id_handler]: ", 0), 0u) << printed;
    printed = load("<rect><handler id='hh' ev:event='click'>}</handler></rect>");
    EXPECT_EQ(printed.rfind("Handler Error [hh]: ", 0), 0u) << printed;
    // A runtime error says its source and line too, also from a function
    // that an earlier script defined.
    printed = load("<script>\nvar a = 1;\n\nnosuch();</script>");
    EXPECT_EQ(printed.rfind("Script Error [script]: ReferenceError: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(" at line 3\n"), std::string::npos) << printed;
    printed = load("<script>function f() {\n  return nosuch;\n}</script><script>var x;\nf();</script>");
    EXPECT_EQ(printed.rfind("Script Error [script]: ReferenceError: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(" at line 1\n"), std::string::npos) << printed;
    printed = load("<script>try { nosuch(); } catch (e) {}\n\nthrow 'thrown';</script>");
    EXPECT_EQ(printed, "Script Error [script]: thrown at line 2\n");
}

TEST_F(ScriptEngine, AnotherContentScriptTypeRunsNoScript)
{
    EXPECT_EQ(load("<script>println('no')</script>", " contentScriptType='text/tcl'"), "");
    EXPECT_EQ(loader.doc()->scriptEngine, nullptr);
    EXPECT_EQ(load("<script>println('yes')</script>", " contentScriptType='text/ecmascript'"), "yes\n");
}

TEST_F(ScriptEngine, EventObjectsByCode)
{
    const struct {
        uint32_t code;
        const char *className;
    } rows[] = {{0x180, UDom::MouseEventClassName},
                {0x80, UDom::MouseEventClassName},
                {0x400, UDom::KeyEventClassName},
                {0x800, UDom::KeyEventClassName},
                {0x8000000, UDom::EventClassName},
                {0x20000000, UDom::EventClassName},
                {0x1, UDom::EventClassName}};
    load("<script>var x;</script>");
    for (const auto &row : rows) {
        Event event;
        event.clear();
        event.code = row.code;
        KJS::JSLock lock;
        KJS::JSObject *object = createEventImp(&event);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->classInfo()->className, row.className) << std::hex << row.code;
    }
    EXPECT_EQ(createEventImp(nullptr), nullptr);
}

// A skin script or handler that never returns is given up once an
// interruption is requested from another thread (as a signal handler does):
// the load returns, the script fails with an empty record, later scripts and
// the document go on.
TEST_F(ScriptEngine, ARunawayScriptEndsAtAnInterruptRequest)
{
    std::thread requester([] { ScriptInterrupt::request(); });
    std::string printed = load("<script>println('looping'); while (true) {}</script>"
                               "<rect width='1' height='1'><handler id='h' ev:event='click'>for (;;) {}</handler>"
                               "</rect><script>println('after')</script>");
    requester.join();
    EXPECT_EQ(printed, "looping\nScript Error []:  at line 0\nafter\n");
    EXPECT_EQ(fire("h", Event::CLICK), "");
    ScriptInterrupt::withdraw();
    EXPECT_EQ(eval("var n = 0; for (var i = 0; i < 1000; ++i) n += i; println(n)"), "499500\n");
}

// The scripts of one tick run under one interrupt check held around the tick:
// a runaway timer listener still ends at an interrupt request, and the check
// (the interval alarm) is let go when the tick ends.
TEST_F(ScriptEngine, ATicksTimersShareOneInterruptCheckThatEndsWithTheTick)
{
    load("<script>var g = document.global; var order = '';"
         "function quick(evt) { order += 'q'; }"
         "function runaway(evt) { order += 'r'; begun(); for (;;) {} }"
         "var t1 = g.createTimer(0, 10); t1.addEventListenerNS(null, 'timer', quick, false); t1.start();"
         "var t2 = g.createTimer(0, 10); t2.addEventListenerNS(null, 'timer', runaway, false); t2.start();"
         "</script>");
    std::thread requester = requestInterruptOnceBegun();
    loader.doc()->sampleAnimations(1, 0);
    requester.join();
    ScriptInterrupt::withdraw();
    itimerval alarm;
    ASSERT_EQ(getitimer(ITIMER_REAL, &alarm), 0);
    EXPECT_EQ(alarm.it_value.tv_sec, 0);
    EXPECT_EQ(alarm.it_value.tv_usec, 0);
    EXPECT_EQ(eval("println(order)"), "qr\n");
}

// Arming the check (the interval alarm) costs system calls on every tick of every
// document with a script: a tick arms it once for all its timers' scripts, and a
// tick that fires no timer does not arm it.
TEST_F(ScriptEngine, ATickArmsTheInterruptCheckOnceAndOnlyWhenATimerFires)
{
    load("<script>var g = document.global; var fired = 0;"
         "function count(evt) { ++fired; }"
         "var t1 = g.createTimer(0, 10); t1.addEventListenerNS(null, 'timer', count, false); t1.start();"
         "var t2 = g.createTimer(0, 10); t2.addEventListenerNS(null, 'timer', count, false); t2.start();"
         "</script>");
    const unsigned long before = InterruptibleInterpreter::checkArmings();
    loader.doc()->sampleAnimations(1, 0);
    EXPECT_EQ(InterruptibleInterpreter::checkArmings() - before, 1u);
    loader.doc()->sampleAnimations(5, 4);
    EXPECT_EQ(InterruptibleInterpreter::checkArmings() - before, 1u);
    EXPECT_EQ(eval("println(fired)"), "2\n");
}

// Every skin's load makes and destroys a document's engine. It goes with one
// garbage collection, after its interpreter: each collection marks every other
// document's script objects and the stack again. The nodes and listeners its
// scripts held are still released with it (the listener ownership tests).
TEST_F(ScriptEngine, AnEngineGoesWithOneGarbageCollection)
{
    load("<g id='g'/><script>var g = document.getElementById('g');"
         "g.addEventListenerNS(null, 'click', function(evt) {}, false);</script>");
    const unsigned long before = JsEngine::collections();
    EXPECT_EQ(load("/>"), "");
    EXPECT_EQ(loader.doc()->scriptEngine, nullptr);
    EXPECT_EQ(JsEngine::collections() - before, 1u);
}

// The same in the player's GUI thread, which blocks the check's alarm signal and
// takes it only while scripts run: the runaway listener still ends, and the thread
// blocks the alarm again after the tick.
TEST_F(ScriptEngine, ATicksInterruptCheckTakesTheAlarmTheGuiThreadBlocks)
{
    load("<script>var g = document.global; var order = '';"
         "function runaway(evt) { order += 'r'; begun(); for (;;) {} }"
         "var t = g.createTimer(0, 10); t.addEventListenerNS(null, 'timer', runaway, false); t.start();"
         "</script>");
    blockAlarmSignalInThisThread();
    std::thread requester = requestInterruptOnceBegun();
    loader.doc()->sampleAnimations(1, 0);
    requester.join();
    ScriptInterrupt::withdraw();
    EXPECT_TRUE(alarmSignalBlockedInThisThread());
    unblockAlarmSignalInThisThread();
    EXPECT_EQ(eval("println(order)"), "r\n");
}

// A skin's script or handler that never returns is given up at its time budget,
// with no interruption requested: the error is printed as script errors are, and
// the later scripts and the document go on.
TEST_F(ScriptEngine, ARunawayScriptEndsAtItsTimeBudget)
{
    const std::string printed = load("<script>println('looping'); while (true) {}</script>"
                                     "<rect width='1' height='1'><handler id='h' ev:event='click'>for (;;) {}"
                                     "</handler></rect><script>println('after')</script>");
    EXPECT_EQ(printed, "looping\nScript Error []: the script ran past its time budget and was given up at line 0\n"
                       "after\n");
    EXPECT_EQ(fire("h", Event::CLICK), "Script Error [handler]: the script ran past its time budget and was given up\n");
    EXPECT_EQ(eval("var n = 0; for (var i = 0; i < 1000; ++i) n += i; println(n)"), "499500\n");
}

// The interpreter made ahead while nothing waited serves the next document's engine
// as one of its own would: the load makes no interpreter, the skins' budgets hold in
// it, and the next one is wanted (and only then).
TEST_F(ScriptEngine, ADocumentTakesTheInterpreterMadeAheadWithTheBudgetsOnIt)
{
    load("<script>var before = 1;</script>");
    EXPECT_TRUE(JsEngine::spareInterpreterWanted());
    JsEngine::prepareSpareInterpreter();
    EXPECT_FALSE(JsEngine::spareInterpreterWanted());
    const unsigned long made = JsEngine::interpretersMade();
    JsEngine::prepareSpareInterpreter();
    EXPECT_EQ(JsEngine::interpretersMade(), made);
    EXPECT_EQ(load("<script>println('looping'); while (true) {}</script>"),
              "looping\nScript Error []: the script ran past its time budget and was given up at line 0\n");
    EXPECT_EQ(JsEngine::interpretersMade(), made);
    EXPECT_EQ(eval("println(typeof before + typeof document + typeof EventListener)"), "undefinedobjectfunction\n");
    EXPECT_TRUE(JsEngine::spareInterpreterWanted());
    JsEngine::prepareSpareInterpreter();
    JsEngine::dropSpareInterpreter();
    EXPECT_TRUE(JsEngine::spareInterpreterWanted());
}

// The timers of one tick fire a bounded number of times: those past the bound
// fire at the next ticks, none dropped and none twice.
TEST_F(ScriptEngine, ATickFiresABoundedNumberOfTimersAndTheRestLater)
{
    load("<script>var g = document.global; var fired = 0; var timers = [];"
         "function count(evt) { ++fired; }"
         "for (var i = 0; 2500 > i; ++i) { var t = g.createTimer(0, 100000000);"
         "  t.addEventListenerNS(null, 'timer', count, false); t.start(); timers.push(t); }"
         "</script>");
    loader.doc()->sampleAnimations(1, 0);
    const std::string afterOne = eval("println(fired)");
    EXPECT_LE(std::stoi(afterOne), int(TIRN::MMS::Document::MAX_TIMER_FIRINGS_PER_TICK));
    for (uint32_t time = 2; time < 2000 && eval("println(fired)") != "2500\n"; ++time)
        loader.doc()->sampleAnimations(time, 0);
    EXPECT_EQ(eval("println(fired)"), "2500\n");
    loader.doc()->sampleAnimations(5000, 0);
    EXPECT_EQ(eval("println(fired)"), "2500\n");
}

// A timer that keeps ever more memory is given up once its document's scripts
// took their memory budget; later entries are not begun (logged once), and the
// document stays.
TEST_F(ScriptEngine, ScriptsThatKeepMemoryStopAtTheDocumentsBudget)
{
    load("<script>var g = document.global; var keep = []; var big = 'x';"
         "while (8388608 > big.length) big += big;"
         "var t = g.createTimer(0, 10);"
         "t.addEventListenerNS(null, 'timer', function(evt) { keep.push([big, keep.length].join('')); }, false);"
         "t.start();</script>");
    std::string printed;
    for (uint32_t time = 1; time < 4000 && printed.find("memory budget") == std::string::npos; time += 10) {
        testing::internal::CaptureStdout();
        loader.doc()->sampleAnimations(time, 0);
        printed += testing::internal::GetCapturedStdout();
    }
    EXPECT_NE(printed.find("Script Error [handler]: the document's scripts ran past their memory budget"),
              std::string::npos)
        << printed;
    EXPECT_EQ(eval("println(keep.length)"), std::string("failed: ") + InterruptibleInterpreter::kNotRunPastMemoryBudget);
    EXPECT_NE(loader.doc()->firstChild, nullptr);
}

// Elements that scripts make count against the document's element limit: past
// it no more are made (one log line), and what was made stays.
TEST_F(ScriptEngine, ScriptMadeElementsStopAtTheElementLimit)
{
    load("<script>var made = [];</script>");
    // This test's loop is long under the sanitizers: its time budget is widened.
    static_cast<InterruptibleInterpreter *>(loader.doc()->scriptEngine->mInterpreter)
        ->setBudgets(600, 0);
    testing::internal::CaptureStderr();
    const std::string printed =
        eval("var ns = 'http://www.w3.org/2000/svg'; var e;"
             "while (made.length < 300000 && (e = document.createElementNS(ns, 'rect'))) made.push(e);"
             "println(made.length)");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LT(std::stoi(printed), 250000);
    EXPECT_GT(std::stoi(printed), 249990);
    EXPECT_NE(log.find("SVG: more than 250000 elements in the document; no more are made"), std::string::npos) << log;
    EXPECT_EQ(eval("println(document.createElementNS(ns, 'g') == null)"), "true\n");
}

// Work the engine's own functions make by calling each other, which no single
// call's measure sees: arrays that each hold the one below four times make text of
// exponential size. A stringify's measure walks the nesting and refuses at once; a
// toString's elements each call the guarded toString anew, which is refused once
// the entry is past its budget (before, both ran for minutes in the engine).
TEST_F(ScriptEngine, NestedWorkInTheEnginesOwnFunctionsStopsAtTheBudgets)
{
    load("<script>function nest(leaf, depth) { var a = [leaf]; while (depth-- > 0) a = [a, a, a, a]; return a; }"
         "var big = 'x'; while (1048576 > big.length) big += big;</script>");
    // A short time budget, so that the toString's entry reaches it soon.
    static_cast<InterruptibleInterpreter *>(loader.doc()->scriptEngine->mInterpreter)
        ->setBudgets(1, JsEngine::SCRIPT_MEMORY);
    EXPECT_EQ(eval("println(JSON.stringify([[1], {a: [2]}]), ' ', String([1, [2, 3]]))"), "[[1],{\"a\":[2]}] 1,2,3\n");
    EXPECT_EQ(eval("JSON.stringify(nest(big, 10))"),
              "failed: RangeError: stringify refused: its work is past the script's memory budget");
    // Refused by the guard or given up by the engine's check, whichever looks
    // first once the entry is past its time (or memory) budget.
    const std::string printed = eval("String(nest('nested', 24))");
    EXPECT_NE(printed.find("budget"), std::string::npos) << printed;
}

// The guarded functions ask whether the entry is past its budgets on every call;
// the memory is asked of the kernel once a check period at most, not once a call.
TEST_F(ScriptEngine, GuardedCallsInALoopAskTheKernelForMemoryRarely)
{
    load("<script>var made = 1;</script>");
    const unsigned long before = InterruptibleInterpreter::memoryProbes();
    EXPECT_EQ(eval("var n = 0; for (var i = 0; i < 1000; ++i) n += [i].join('').length; println(n)"), "2890\n");
    // A hundred probes would take the loop five seconds: the whole time budget.
    EXPECT_LT(InterruptibleInterpreter::memoryProbes() - before, 100u);
}

TEST_F(ScriptEngine, URLStatusRecordsHoldABooleanAndTwoStrings)
{
    load("<script>var made = 1;</script>");
    EXPECT_EQ(eval("var s = new AsyncURLStatus(true, 'text/plain', 'hi');"
                   "println(s.success, ' ', s.contentType, ' ', s.content)"),
              "true text/plain hi\n");
    const std::string message =
        "INVALID_ACCESS_ERR [The parameter or object is not supported by the underlying object] at line ";
    EXPECT_EQ(eval("var t = new AsyncURLStatus(1, 'a', 'b'); try { t.success } catch (e) { println(e.message) }"),
              "Runtime Error: " + message + "\n" + message + "\n");
    EXPECT_EQ(eval("try { AsyncURLStatus(true, 'a', 'b') } catch (e) { println(e.name) }"), "TypeError\n");
}

} // namespace
