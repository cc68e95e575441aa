#include "svg/udom/eventimp.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/jseventlistener.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/timers/timer.h"

#include "event_support.h"
#include "udom/binding_support.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

using TIRN::MMS::Event;

namespace {

std::u16string utf16(const char *ascii)
{
    std::u16string text;
    for (; *ascii; ++ascii)
        text.push_back((char16_t)*ascii);
    return text;
}

/* Script values whose identity is all that matters here: plain objects
 * kept on the global object of one interpreter for the whole run. */
KJS::JSValue *scriptValue(int which)
{
    static udomtest::BindingHarness *harness = new udomtest::BindingHarness;
    const std::string name = "value" + std::to_string(which);
    harness->run("if (typeof " + name + " == 'undefined') " + name + " = PlainObject();");
    return harness->run(name).value;
}

} // namespace

TEST(JsEngine, TheListenerTextsAreTheEnginesOwn)
{
    EXPECT_EQ(strlen(JsEngine::LISTENER_CONSTRUCTOR), 63u);
    EXPECT_STREQ(JsEngine::LISTENER_CONSTRUCTOR, "function EventListener(handler) { this.handleEvent = handler; }");
    EXPECT_STREQ(JsEngine::LISTENER_CONSTRUCTOR_NAME, "Dummy Listener");

    struct Case {
        const char *handler;
        const char *wrapped;
    } cases[] = {
        {"println(evt.type);", "new EventListener(function(evt) { println(evt.type); });"},
        {"", "new EventListener(function(evt) {  });"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.handler);
        const std::u16string handler = utf16(c.handler);
        int length = -1;
        uint16_t *wrapped =
            JsEngine::wrapHandler(reinterpret_cast<const uint16_t *>(handler.data()), (int)handler.size(), &length);
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(length, (int)handler.size() + 38);
        EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(wrapped)), utf16(c.wrapped)) << "zero-terminated";
        free(wrapped);
    }
    int untouched = 7;
    EXPECT_EQ(JsEngine::wrapHandler(nullptr, -1, &untouched), nullptr);
    EXPECT_EQ(JsEngine::wrapHandler(nullptr, 4, &untouched), nullptr);
    EXPECT_EQ(untouched, 7);
}

TEST(JsEngine, EventTypeNamesComeFromTheEventTable)
{
    struct Case {
        uint32_t code;
        const char *type;
    } cases[] = {
        {Event::CLICK, "click"},       {0x400, "accessKey"},     {Event::KEYUP, "keyup"},
        {Event::TIMER, "timer"},       {Event::BEGIN, "begin"},  {Event::CONNECTION_ERROR, "SVGConnectionError"},
        {Event::CUSTOM, "custom"},     {Event::HOST_CUSTOM, "custom"}, {Event::KEY_REPEAT, "custom"},
        {0x80000380, "custom"},
    };
    for (const Case &c : cases) {
        Event event;
        event.clear();
        event.code = c.code;
        EXPECT_STREQ(getEventType(&event), c.type) << std::hex << c.code;
    }
    EXPECT_EQ(createEventImp(nullptr), nullptr);
}

TEST(JsEventListener, EqualWhenHoldingTheSameScriptValue)
{
    JsEventListener listener(nullptr, scriptValue(0));
    JsEventListener same(nullptr, scriptValue(0));
    JsEventListener different(nullptr, scriptValue(1));
    RecordingListener engine(nullptr, "engine");
    EXPECT_EQ(listener.getType(), 1);
    EXPECT_TRUE(listener.equals(&same));
    EXPECT_FALSE(listener.equals(&different));
    EXPECT_FALSE(listener.equals(&engine));
    EXPECT_FALSE(listener.equals(nullptr));
    EXPECT_FALSE(engine.equals(&listener));
}

TEST(JsEventListener, AScriptRegistersOnceAndRemovesThroughANewListener)
{
    /* The bindings make a new listener per call and remove through a
     * temporary one; the timer deletes what it held (the leak checker
     * would see any listener left behind). */
    TIRN::MMS::Timer timer(nullptr);
    timer.addEventListener(Event::TIMER, new JsEventListener(nullptr, scriptValue(2)), nullptr, 0);
    timer.addEventListener(Event::TIMER, new JsEventListener(nullptr, scriptValue(2)), nullptr, 0);
    timer.addEventListener(Event::TIMER, new JsEventListener(nullptr, scriptValue(3)), nullptr, 0);
    EXPECT_EQ(timer.listenerCount(), 2);
    JsEventListener temporary(nullptr, scriptValue(2));
    timer.removeEventListener(Event::TIMER, &temporary, nullptr);
    ASSERT_EQ(timer.listenerCount(), 1);
    EXPECT_EQ(static_cast<JsEventListener *>(timer.listenerAt(0))->mValue, scriptValue(3));
}
