// Event objects, timers, the global object and its text encodings as a
// skin script sees them, in tests/fixtures/svg/scripts/global.svg: "g" is
// document.global, "log" what listeners noted, hex(s) the character codes.
// Timers tick through the player's animation ticks with the test's clock.
#include "udom/binding_support.h"
#include "udom/script_screen.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/timers/timer.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/jseventlistener.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>
#include <kjs/protect.h>

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::MMS::Timer;
using udomtest::ScriptScreen;

namespace {

struct Case {
    const char *body;
    const char *result;
};

// Declared before the screen, checked after it went: the document deleted
// every script listener its timers and elements held.
struct LiveListeners {
    const int before = JsEventListener::liveCount();
    ~LiveListeners() { EXPECT_EQ(JsEventListener::liveCount(), before) << "a script listener outlived its document"; }
};

class Globals : public ::testing::Test
{
protected:
    void runCases(const std::vector<Case> &cases)
    {
        for (const Case &c : cases)
            EXPECT_EQ(s.run(c.body), c.result) << c.body;
    }
    // The document's newest timer.
    Timer *lastTimer() const
    {
        const auto &timers = s.screen.doc()->timers;
        return timers.count ? *(Timer **)timers.at(timers.count - 1) : nullptr;
    }

    LiveListeners live;
    ScriptScreen s;
};

TEST_F(Globals, TimerObjectsReadAndWriteTheirTimer)
{
    runCases({
        {"var x = g.createTimer(10, 20); var r = x.running; x.start(); return r + ' ' + x.running", "0 1"},
        {"var x = g.createTimer(10, 20); x.start(); x.stop(); return x.running + ' ' + typeof x.running", "0 number"},
        {"return g.createTimer(10, 20).delay + ' ' + g.createTimer(10, 20).repeatInterval", "10 20"},
        {"g.createTimer(0, 0).running = 1", "E9"},
        {"g.createTimer(0, 0).delay = '100'", "E9"},
        {"g.createTimer(0, 0).mine = 1", "E9"},
        {"g.createTimer(0, 0).foo", "E9"},
        {"var x = g.createTimer(0, 0); x.repeatInterval = -1; return x.repeatInterval", "4294967295"},
        {"var x = g.createTimer(0, 0); x.delay = 12.7; x.repeatInterval = 4294967297; return x.delay + ' ' + "
         "x.repeatInterval",
         "12 1"},
        // no type check on creation: a string counts as its number, anything else as 0
        {"var x = g.createTimer('250', null); return x.delay + ' ' + x.repeatInterval", "250 0"},
        {"return g.createTimer(-1, 'x').delay", "4294967295"},
        {"g.createTimer(1)", "E15"},
        {"g.createTimer(1, 2, 3)", "E15"},
        // a method called on another object
        {"var f = g.createTimer; f(1, 2)", "E15"},
        {"var x = g.createTimer(1, 2); var o = {m: x.start}; o.m()", "E15"},
        {"var x = g.createTimer(1, 2); var o = {m: x.stop}; o.m()", "E15"},
        {"var x = g.createTimer(1, 2); var o = {m: x.addEventListenerNS}; o.m(null, 'x', note, false)", "E15"},
        // listener registration checks
        {"var x = g.createTimer(1, 2); return x.addEventListenerNS(null, 'x', note, false)", "undefined"},
        {"var x = g.createTimer(1, 2); return x.addEventListenerNS('ns', 'timer', note, true)", "undefined"},
        {"g.createTimer(1, 2).addEventListenerNS(null, 'x', note, 'false')", "E15"},
        {"g.createTimer(1, 2).addEventListenerNS(5, 'x', note, false)", "E15"},
        {"g.createTimer(1, 2).addEventListenerNS(null, 5, note, false)", "E15"},
        {"g.createTimer(1, 2).addEventListenerNS(null, 'x', 'note', false)", "E15"},
        {"g.createTimer(1, 2).addEventListenerNS(null, 'x', note)", "E15"},
        {"g.createTimer(1, 2).removeEventListenerNS(null, 'x', note, 0)", "E15"},
        {"var x = g.createTimer(1, 2); return x.removeEventListenerNS(null, 'x', note, false)", "undefined"},
    });
}

TEST_F(Globals, TheGlobalObjectOffersItsFiveNamesOnly)
{
    runCases({
        {"g.foo", "E15"},
        {"g.toString", "E15"},
        {"return (g.document === g.document) + ' ' + (g.document === document)", "true true"},
        {"return document.global === document.global", "false"},
        {"return document.documentElement.global", "E9"},
        {"return g.createConnection().connected + ' ' + g.createConnection(1, 2, 3).connected", "false false"},
        {"var o = {m: g.createConnection}; o.m()", "E15"},
        {"g.binaryToString('a')", "E15"},
        {"g.stringToBinary('a', 'UTF-8', 1)", "E15"},
        {"var o = {m: g.binaryToString}; o.m('a', 'UTF-8')", "E15"},
        {"var o = {m: g.stringToBinary}; o.m('a', 'UTF-8')", "E15"},
    });
}

TEST_F(Globals, TextEncodingsConvertBothWays)
{
    runCases({
        {"return hex(g.binaryToString('\\xC3\\xA9', 'UTF-8'))", "e9"},
        {"return hex(g.stringToBinary('\\u00E9', 'UTF-8'))", "c3 a9"},
        {"return hex(g.stringToBinary('\\u4E2D', 'UTF-16BE')) + ', ' + hex(g.stringToBinary('\\u4E2D', 'UTF-16LE'))",
         "4e 2d, 2d 4e"},
        {"return hex(g.binaryToString('\\x4E\\x2D', 'UTF-16BE')) + ' ' + hex(g.binaryToString('\\x2D\\x4E', "
         "'UTF-16LE'))",
         "4e2d 4e2d"},
        {"return hex(g.binaryToString('\\x4E\\x2D', 'UTF-16'))", "4e2d"},
        // a byte string ends at its first zero byte, both ways
        {"return '[' + g.stringToBinary('A', 'UTF-16') + '] [' + g.stringToBinary('A', 'UTF-16LE') + ']'", "[] [A]"},
        {"return hex(g.stringToBinary('AB', 'UTF-16LE'))", "41"},
        {"return hex(g.binaryToString('ab\\x00cd', 'UTF-8'))", "61 62"},
        {"return hex(g.stringToBinary('ab\\u0000cd', 'UTF-8'))", "61 62"},
        // an odd byte pairs with a zero byte
        {"return hex(g.binaryToString('\\x01\\x02\\x03', 'UTF-16BE'))", "102 300"},
        {"return hex(g.binaryToString('\\x01\\x02\\x03', 'UTF-16LE'))", "201 3"},
        // characters above 0xFF give their low byte
        {"return hex(g.binaryToString('\\u0141', 'UTF-16LE'))", "41"},
        {"return hex(g.binaryToString(null, 'UTF-8')) + '|' + g.binaryToString(65, 'UTF-8')", "|65"},
        // a surrogate pair becomes one 4-byte sequence, and back
        {"return hex(g.stringToBinary('\\uD83D\\uDE00', 'UTF-8'))", "f0 9f 98 80"},
        {"return hex(g.binaryToString('\\xF0\\x9F\\x98\\x80', 'UTF-8'))", "d83d de00"},
    });
}

TEST_F(Globals, RefusedEncodingsPrintAndGiveNothing)
{
    const struct {
        const char *name;
        const char *message;
    } names[] = {
        {"utf-8", "Invalid encoding: "},          {"UTF-8 ", "Invalid encoding: "},
        {"UTF", "Invalid encoding: "},            {"", "Invalid encoding: "},
        {"ISO-10646-UCS-2", "Unsupported encoding: "}, {"ISO-10646-UCS-4", "Unsupported encoding: "},
        {"x-foo", "Unsupported encoding: "},      {"x-", "Unsupported encoding: "},
        {"X-foo", "Invalid encoding: "},          {"ISO-10646-UCS-2x", "Invalid encoding: "},
    };
    for (const auto &n : names)
        for (const char *method : {"binaryToString", "stringToBinary"}) {
            const std::string body = std::string("return '[' + g.") + method + "('abc', '" + n.name + "') + ']'";
            EXPECT_EQ(s.run(body), "[]") << body;
            EXPECT_EQ(s.errors.rfind(n.message, 0), 0u) << body << ": " << s.errors;
        }
}

TEST_F(Globals, UTF8MatchesQtOnValidText)
{
    const QString text = QString::fromUtf8("Grüße, 中文, \xF0\x9F\x98\x80 and ASCII");
    std::string literal;
    for (QChar c : text)
        literal += "\\u" + QString::number(c.unicode(), 16).rightJustified(4, '0').toStdString();
    std::string expectedHex;
    for (char byte : text.toUtf8())
        expectedHex += (expectedHex.empty() ? "" : " ") + QString::number((uint8_t)byte, 16).toStdString();
    EXPECT_EQ(s.run("return hex(g.stringToBinary('" + literal + "', 'UTF-8'))"), expectedHex);
    EXPECT_EQ(s.run("var t8 = g.stringToBinary('" + literal + "', 'UTF-8'); return g.binaryToString(t8, 'UTF-8') === '" +
                    literal + "'"),
              "true");
}

TEST_F(Globals, LongTextsComeBackWhole)
{
    // 65536 units: counted in 16 bits this would come back empty
    EXPECT_EQ(s.run("var a = []; for (var i = 0; i < 65536; i++) a.push('\\xE4\\xB8\\xAD');"
                    "var text = g.binaryToString(a.join(''), 'UTF-8');"
                    "var back = g.stringToBinary(text, 'UTF-16LE');"
                    "return text.length + ' ' + back.length + ' ' + g.binaryToString(back, 'UTF-16LE').length"),
              "65536 131072 65536");
}

TEST_F(Globals, EventObjectsReadTheirRecord)
{
    s.run("var root = document.documentElement;"
          "root.addEventListenerNS(null, 'keydown', function(e) {"
          "  log.push([e.type, e.keyIdentifier, t(function() { return e.button }), e.target.id,"
          "            e.currentTarget.id].join(' ')); kept = e; }, false);"
          "document.getElementById('pad').addEventListenerNS(null, 'click', function(e) {"
          "  log.push([e.type, e.button, e.screenX, e.screenY, e.clientX, e.clientY, e.target.id,"
          "            t(function() { return e.keyIdentifier })].join(' ')); keptMouse = e; }, false);");
    MMG_keyEvent(s.screen.player, 0, 'A');
    MMG_keyEvent(s.screen.player, 0, 0xFFFFFFF0u);
    MMG_mouseEvent(s.screen.player, MMG_CLICK, 10, 12);
    EXPECT_EQ(s.run("return log.join('; ')"),
              "accessKey 65 E9 root root; accessKey -16 E9 root root; click 0 10 12 10 12 pad E9");
    // the record lived for the dispatch only
    EXPECT_EQ(s.run("return [t(function() { return kept.type }), t(function() { return keptMouse.button })].join()"),
              "E15,E15");
}

TEST_F(Globals, AOneShotTimerFiresOnceAfterItsDelay)
{
    s.tickAt(1000);
    EXPECT_EQ(s.run("var x = g.createTimer(1000, -1);"
                    "x.addEventListenerNS(null, 'timer', function(e) {"
                    "  log.push(e.type + ' ' + x.running + ' ' + e.target.delay + ' ' + e.currentTarget.delay); }, false);"
                    "x.start(); one = x; return 0"),
              "0");
    std::vector<std::string> heard;
    for (uint32_t at : {1100u, 1600u, 2050u, 2100u, 2200u, 3500u}) {
        s.tickAt(at);
        heard.push_back(s.run("var r = log.join(); log = []; return r + '/' + one.running"));
    }
    // the first tick after start is the start time; one second later it fires
    EXPECT_EQ(heard, (std::vector<std::string>{"/1", "/1", "/1", "timer 1 1000 1000/1", "/0", "/0"}));
}

TEST_F(Globals, ARepeatingTimerCatchesUpInALateTick)
{
    s.tickAt(1000);
    s.run("var x = g.createTimer(0, 100); x.addEventListenerNS(null, 'timer', note, false); x.start(); return 0");
    std::vector<std::string> counts;
    for (uint32_t at : {1010u, 1110u, 1210u, 1560u}) {
        s.tickAt(at);
        counts.push_back(s.run("var r = log.length; log = []; return r"));
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "1", "1", "3"}));
}

TEST_F(Globals, TheSameFunctionRegistersOnce)
{
    const int before = JsEventListener::liveCount();
    s.run("var x = g.createTimer(0, 100); keep = x; x.addEventListenerNS(null, 'timer', note, false);"
          "x.addEventListenerNS(null, 'other', note, false)");
    Timer *timer = lastTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->listenerCount(), 1);
    EXPECT_EQ(JsEventListener::liveCount(), before + 1) << "the replaced listener is deleted";
    s.run("keep.addEventListenerNS(null, 'timer', function(e) { log.push('other') }, false)");
    EXPECT_EQ(timer->listenerCount(), 2);
    s.run("keep.removeEventListenerNS(null, 'timer', note, false)");
    EXPECT_EQ(timer->listenerCount(), 1);
    EXPECT_EQ(JsEventListener::liveCount(), before + 1) << "the removed one and the temporary one are deleted";
    s.run("keep.removeEventListenerNS(null, 'timer', note, false)");
    EXPECT_EQ(timer->listenerCount(), 1);
}

TEST_F(Globals, AListenerRemovingItselfIsDeletedAfterItsFiring)
{
    const int before = JsEventListener::liveCount();
    s.tickAt(1000);
    s.run("var x = g.createTimer(0, 100);"
          "function self(e) { x.removeEventListenerNS(null, 'timer', self, false); log.push('self ' + e.type); }"
          "x.addEventListenerNS(null, 'timer', note, false); x.addEventListenerNS(null, 'timer', self, false);"
          "x.start()");
    EXPECT_EQ(JsEventListener::liveCount(), before + 2);
    s.tickAt(1010);
    s.tickAt(1110);
    EXPECT_EQ(s.run("return log.join()"), "timer,self timer,timer");
    EXPECT_EQ(lastTimer()->listenerCount(), 1);
    EXPECT_EQ(JsEventListener::liveCount(), before + 1);
}

// Objects over what the document ends (its timers, its global object, an
// event record) are kept past it by a holder that outlives it: they raise
// instead of reaching freed memory.
TEST_F(Globals, WrappersKeptPastTheirDocumentRaise)
{
    s.tickAt(1000);
    s.run("kt = g.createTimer(5, 5); kt.addEventListenerNS(null, 'timer', function(e) { ke = e; ket = e.target },"
          "false); kt.start(); kg = g; kc = g.createConnection()");
    s.tickAt(1010);
    s.tickAt(1020);
    const char *const names[] = {"kt", "kg", "ke", "ket", "kc"};
    std::vector<KJS::JSValue *> kept;
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = s.engine()->mInterpreter;
        for (const char *name : names) {
            kept.push_back(interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier(name)));
            KJS::gcProtect(kept.back());
        }
    }
    s.reload();
    {
        KJS::JSLock lock;
        KJS::Interpreter *interpreter = s.engine()->mInterpreter;
        for (size_t i = 0; i < kept.size(); ++i)
            interpreter->globalObject()->put(interpreter->globalExec(), KJS::Identifier(names[i]), kept[i]);
    }
    EXPECT_EQ(s.run("return [t(function() { return kt.delay }), t(function() { kt.delay = 1 }),"
                    "t(function() { kt.start() }), t(function() { return kg.document }),"
                    "t(function() { return kg.createTimer.call(kg, 1, 2) }), t(function() { return ke.type }),"
                    "t(function() { return ket.running }), t(function() { return kc.connected })].join(' ')"),
              "E15 E15 E15 E15 E15 E15 E15 false");
    s.run("kt = kg = ke = ket = kc = null; return 0");
    {
        KJS::JSLock lock;
        for (KJS::JSValue *value : kept)
            KJS::gcUnprotect(value);
    }
    udomtest::collectGarbage();
}

TEST_F(Globals, URLStatusRecords)
{
    runCases({
        {"var u = new AsyncURLStatus(true, 't', 'c'); return [u.success, u.contentType, u.content].join()",
         "true,t,c"},
        {"var u = new AsyncURLStatus(1, 't', 'c'); return [t(function() { return u.success }),"
         "t(function() { return u.content }), t(function() { return u.foo })].join()",
         "E15,E15,E15"},
        {"var u = new AsyncURLStatus(false, 't', null); return t(function() { return u.success })", "E15"},
        {"return new AsyncURLStatus(false, '', 'c').foo", "E9"},
    });
}

} // namespace
