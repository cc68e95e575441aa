#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventnames.h"

#include <gtest/gtest.h>

#include <string.h>

using TIRN::MMS::Event;
using namespace TIRN::XML;

TEST(EventNames, EveryRowReadsBackThroughTheFirstRowWithItsCode)
{
    for (const XMLEventName &row : XMLElement::aEvents) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.length, strlen(row.name));
        const uint32_t code = XMLElement::readEventName(row.name, row.length);
        EXPECT_EQ(code, row.code);
        const char *back = eventCodeName(code);
        ASSERT_NE(back, nullptr);
        /* Only keydown shares its code with an earlier row. */
        EXPECT_STREQ(back, strcmp(row.name, "keydown") == 0 ? "accessKey" : row.name);
    }
}

TEST(EventNames, LookupsTakeTheFirstMatchAndNothingElse)
{
    struct Case {
        const char *text;
        size_t length;
        uint32_t code;
    } cases[] = {
        {"keydown", 7, Event::KEYDOWN},
        {"accessKey", 9, 0x400},
        {"timer", 5, Event::TIMER},
        {"SVGConnectionError", 18, 0xC0000},
        {"clickXYZ", 5, Event::CLICK}, /* only the given length is read */
        {"clic", 4, 0},
        {"clicks", 6, 0},
        {"Click", 5, 0},
        {"ping", 4, 0}, /* unknown: registered as a custom event */
        {"", 0, 0},
        {nullptr, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(XMLElement::readEventName(c.text, c.length), c.code);
    }
    EXPECT_STREQ(eventCodeName(0x400), "accessKey");
    EXPECT_EQ(eventCodeName(Event::CUSTOM), nullptr);
    EXPECT_EQ(eventCodeName(Event::ANIMATION_ENTRY), nullptr);
    EXPECT_EQ(eventCodeName(Event::KEY_REPEAT), nullptr);
}
