// Begin and end lists: times, event times, their limits, and writing them
// back so that reading again gives the same timing.
#include "syntax/syntax_support.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/timing.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <gtest/gtest.h>
#include <string.h>
#include <string>

using namespace TIRN::XML;
using namespace vesktest;

namespace {

// A few rows of the engine's event table.
struct Row {
    const char *name;
    uint32_t code;
};
const Row kRows[] = {
    {"begin", EVENT_BEGIN}, {"end", EVENT_END}, {"repeat", EVENT_REPEAT}, {"accessKey", EVENT_ACCESS_KEY},
    {"click", 0x80},        {"keydown", EVENT_KEY_DOWN}, {"keyup", EVENT_KEY_UP},
};

uint32_t codeOf(const char *name, size_t length)
{
    for (const Row &row : kRows) {
        if (strlen(row.name) == length && memcmp(row.name, name, length) == 0)
            return row.code;
    }
    return 0;
}

const char *nameOf(uint32_t code)
{
    for (const Row &row : kRows) {
        if (row.code == code)
            return row.name;
    }
    return nullptr;
}

class BeginEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const XMLEventNameTable table = {codeOf, nameOf};
        setEventNameTable(&table);
        rect = d.add(d.root(), ELEM_rect);
    }
    void TearDown() override { setEventNameTable(nullptr); }

    XMLElement *animate()
    {
        return d.add(rect, ELEM_animate);
    }

    SvgDocument d;
    XMLElement *rect = nullptr;
};

std::string repeated(const std::string &item, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? ";" : "") + item;
    return out;
}

} // namespace

TEST_F(BeginEnd, TimesAndEventTimes)
{
    XMLElement *a = animate();
    Parsed p = parse(a, ATTR_begin, "0s; foo.click+2s; indefinite");
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(p.pair.kind, VK_BEGIN_END);
    const XMLBeginEndList *list = valuePointer<XMLBeginEndList>(p.value);
    ASSERT_EQ(list->timeCount, 2);
    EXPECT_EQ(list->times[0], 0);
    EXPECT_EQ(list->times[1], XMLIndefiniteTime);
    ASSERT_EQ(list->eventTimeCount, 1);
    const EventTime &e = list->eventTimes[0];
    EXPECT_EQ(e.eventCode, 0x80u);
    EXPECT_EQ(e.name, nullptr);
    EXPECT_STREQ((const char *)d.doc()->idMap.getEntry(e.elementIndex)->key, "foo");
    EXPECT_EQ(e.offset, 2000);
    EXPECT_EQ(write(a, p), "0ms;indefinite;foo.click+2000ms");
    release(p);
}

TEST_F(BeginEnd, EventTimeRules)
{
    struct Case {
        const char *text;
        int status;
        uint32_t code;
        int32_t parameter, offset;
    };
    const Case cases[] = {
        {"foo.begin", 0, EVENT_BEGIN, -1, 0},
        {"begin", TIRN::ST_INVALID_VALUE, 0, 0, 0},                 // begin and end need an element
        {"accessKey(a)", 0, EVENT_ACCESS_KEY, 'a', 0},
        {"keyup(x)-1s", 0, EVENT_KEY_UP, 'x', -1000},
        {"foo.keyup(a)", TIRN::ST_INVALID_VALUE, 0, 0, 0},         // key events name no element
        {"keyup", TIRN::ST_INVALID_VALUE, 0, 0, 0},
        {"keyup(ab)", TIRN::ST_INVALID_VALUE, 0, 0, 0},
        {"foo.repeat(2)", 0, EVENT_REPEAT, 2, 0},
        {"foo.repeat", 0, EVENT_REPEAT, -1, 0},
        {"foo.repeat(-1)", TIRN::ST_INVALID_VALUE, 0, 0, 0},
        {"foo.click - 0.5s", 0, 0x80, -1, -500},
        {"foo.click+x", TIRN::ST_INVALID_VALUE, 0, 0, 0},
        {"myEvent+1s", 0, EVENT_CUSTOM, -1, 1000},
        {"0-0", TIRN::ST_INVALID_VALUE, 0, 0, 0},                  // a name starts with a letter
        {"indefinite-1s", TIRN::ST_INVALID_VALUE, 0, 0, 0},        // the word is a time, not an event
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EventTime e;
        int status = readEventTime(d.doc(), c.text, strlen(c.text), &e);
        EXPECT_EQ(status, c.status);
        if (status != 0)
            continue;
        EXPECT_EQ(e.eventCode, c.code);
        EXPECT_EQ(e.parameter, c.parameter);
        EXPECT_EQ(e.offset, c.offset);
        if (c.code == EVENT_CUSTOM) {
            EXPECT_STREQ(e.name, "myEvent");
        }
        TIRN::Graphics2D::mmFree(e.name);
    }
}

// Without a table of the test's own, names are read through the engine's event
// table: a known name gets its code, an unknown one stays a custom event.
TEST_F(BeginEnd, TheEnginesOwnEventTableNamesEvents)
{
    setEventNameTable(nullptr);
    const char *const known[] = {"click", "mouseup", "focusin", "load"};
    for (const char *name : known) {
        SCOPED_TRACE(name);
        const std::string text = std::string("foo.") + name;
        EventTime e;
        ASSERT_EQ(readEventTime(d.doc(), text.c_str(), text.size(), &e), 0);
        EXPECT_EQ(e.eventCode, XMLElement::readEventName(name, strlen(name)));
        EXPECT_NE(e.eventCode, 0u);
        EXPECT_NE(e.eventCode, uint32_t(EVENT_CUSTOM));
        TIRN::Graphics2D::mmFree(e.name);
    }
    EventTime e;
    ASSERT_EQ(readEventTime(d.doc(), "foo.myEvent", 11, &e), 0);
    EXPECT_EQ(e.eventCode, uint32_t(EVENT_CUSTOM));
    EXPECT_STREQ(e.name, "myEvent");
    TIRN::Graphics2D::mmFree(e.name);
}

TEST_F(BeginEnd, ListsOfMoreThan255OfAKindAreRefused)
{
    struct Case {
        std::string text;
        int status;
    };
    const Case cases[] = {
        {repeated("1s", 255) + ";" + repeated("a.click", 255), 0},
        {repeated("1s", 256), TIRN::ST_INVALID_VALUE},
        {repeated("a.click", 256), TIRN::ST_INVALID_VALUE},
        {repeated("1s", 5000), TIRN::ST_INVALID_VALUE},
        {";;  ;", TIRN::ST_INVALID_VALUE},
        {"foo.begin; nonsense)", TIRN::ST_INVALID_VALUE},
    };
    for (const Case &c : cases) {
        XMLElement *a = animate();
        Parsed p = parse(a, ATTR_begin, c.text);
        EXPECT_EQ(p.status, c.status) << c.text.substr(0, 40);
        EXPECT_EQ((a->flags & XMLElement::F_ANIMATION_OFF) != 0, c.status != 0);
        release(p);
    }
}

TEST_F(BeginEnd, WritingKeepsTheTiming)
{
    // Every item comes back with its unit and separator, so getting the
    // text and setting it again changes nothing.
    const char *texts[] = {
        "2s;foo.click;foo.begin-0.5s;accessKey(q)+1s;bar.repeat(3)",
        "-1s;indefinite;custom+250ms",
        "00:01:30.5",
    };
    for (const char *text : texts) {
        XMLElement *a = animate();
        Parsed first = parse(a, ATTR_end, text);
        ASSERT_EQ(first.status, 0) << text;
        std::string written = write(a, first);
        Parsed again = parse(a, ATTR_end, written);
        ASSERT_EQ(again.status, 0) << written;
        EXPECT_EQ(write(a, again), written);
        const XMLBeginEndList *x = valuePointer<XMLBeginEndList>(first.value);
        const XMLBeginEndList *y = valuePointer<XMLBeginEndList>(again.value);
        ASSERT_EQ(x->timeCount, y->timeCount);
        ASSERT_EQ(x->eventTimeCount, y->eventTimeCount);
        for (int i = 0; i < x->timeCount; ++i)
            EXPECT_EQ(x->times[i], y->times[i]);
        for (int i = 0; i < x->eventTimeCount; ++i) {
            EXPECT_EQ(x->eventTimes[i].eventCode, y->eventTimes[i].eventCode);
            EXPECT_EQ(x->eventTimes[i].offset, y->eventTimes[i].offset);
            EXPECT_EQ(x->eventTimes[i].parameter, y->eventTimes[i].parameter);
            EXPECT_EQ(x->eventTimes[i].elementIndex, y->eventTimes[i].elementIndex);
        }
        release(first);
        release(again);
    }
}
