// Writing values back: the texts written, the buffer rule, and stability:
// a value read, written, read and written again gives the first text.
#include "syntax/syntax_support.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/syntax/strings.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using TIRN::MMS::DTD;
using TIRN::Graphics2D::MMMatrix2D;
using namespace TIRN::XML;
using namespace vesktest;

namespace {

std::string writeWord(const XMLElement *e, uint32_t opcode, uint8_t kind, XMLAttrData value)
{
    Parsed p;
    p.status = 0;
    p.pair = {(uint8_t)opcode, kind};
    p.value = value;
    return write(e, p);
}

} // namespace

TEST(ValueToString, TextsByKind)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    XMLElement *animate = d.add(rect, ELEM_animate);
    uint32_t g = d.doc()->idMap.addId("grad", 0);
    XMLElement *use = d.add(d.root(), ELEM_use);
    uint32_t hashKey = d.doc()->idMap.addId("#odd", 0);
    uint32_t dataKey = d.doc()->idMap.addId("data:x", 0);
    struct Case {
        const XMLElement *element;
        uint32_t opcode;
        uint8_t kind;
        uint32_t word;
        const char *text;
    };
    const Case cases[] = {
        {rect, ATTR_x, VK_NUMBER, 12u << 16, "12"},
        {rect, ATTR_x, VK_NUMBER, 0x8000, "0.5000"},
        {rect, ATTR_x, VK_NUMBER, (uint32_t)-(3 << 16 | 0x4000), "-3.2500"},
        {rect, ATTR_x, VK_NUMBER, (uint32_t)-0x10, "-0.0002"},
        {rect, ATTR_x, VK_NUMBER, (uint32_t)-0x2, "0"},          // rounds to no digits: no sign
        {rect, ATTR_width, VK_NUMBER, 0xA0003, "10%"},
        {rect, ATTR_width, VK_NUMBER, (192u << 16) | 13, "2in"},
        {rect, ATTR_width, VK_NUMBER, (3u << 16) | 11, "3pt"},
        {rect, ATTR_fill, VK_PAINT, 0xFFFF0000, "red"},
        {rect, ATTR_fill, VK_PAINT, 0xFF808080, "gray"},
        {rect, ATTR_fill, VK_PAINT, 0xFF123456, "#123456"},
        {rect, ATTR_fill, VK_PAINT, 0x80FF0000, "red"},     // colours by red, green and blue
        {rect, ATTR_fill, VK_PAINT, 0xBFFFFCFF, "currentColor"},
        {rect, ATTR_fill, VK_PAINT, 0xAA000000 | g, "url(#grad)"},
        {rect, ATTR_fill, VK_PAINT, 0xAA000000 | 4000, "<status 112>"},   // no such entry
        {rect, ATTR_display, VK_KEYWORD, KW_none, "none"},
        {rect, ATTR_fill_opacity, VK_KEYWORD, 0x10000, "<status 112>"},   // not a keyword code
        {rect, ATTR_id, VK_KEY_INDEX, g, "grad"},
        {rect, ATTR_id, VK_KEY_INDEX, DTD::NoKeyIndex, "<status 112>"},
        {use, ATTR_xlink_href, VK_KEY_INDEX, g, "grad"},
        {use, ATTR_xlink_href, VK_KEY_INDEX, hashKey, "##odd"},     // read from "##odd"
        {use, ATTR_xlink_href, VK_KEY_INDEX, dataKey, "#data:x"},   // bare, it would be inline data
        {animate, ATTR_attributeName, VK_OPCODE, ATTR_stroke_width, "stroke-width"},
        {animate, ATTR_dur, VK_TIME, 1500, "1500ms"},
        {rect, ATTR_d, VK_PATH, 0, ""},
        {rect, ATTR_x, VK_UNDEFINED, 0, ""},
        {rect, ATTR_values, VK_ANIMATION_VALUES, 0, ""},
        {d.root(), ATTR_preserveAspectRatio, VK_KEYWORD, 0x300008 | 0x800005, "xMinYMin slice"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(writeWord(c.element, c.opcode, c.kind, wordData(c.word)), c.text) << c.text;
}

TEST(ValueToString, BufferRoom)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    XMLAttribute pair = {ATTR_x, VK_NUMBER};
    XMLAttrData value = wordData(1u << 16);
    char buffer[64];
    size_t length = 0;
    // Fixed-size kinds ask for 20 characters even when their text is short.
    EXPECT_EQ(rect->valueToString(&pair, &value, buffer, &length, 19), XS_NO_MEMORY);
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(rect->valueToString(&pair, &value, buffer, &length, 20), 0);
    EXPECT_STREQ(buffer, "1");
    EXPECT_EQ(length, 1u);
    // Strings ask for their own length plus one.
    Parsed text = parse(d.root(), ATTR_baseProfile, "tiny");
    EXPECT_EQ(d.root()->valueToString(&text.pair, &text.value, buffer, &length, 4), XS_NO_MEMORY);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(d.root()->valueToString(&text.pair, &text.value, buffer, &length, 5), 0);
    EXPECT_STREQ(buffer, "tiny");
    release(text);
}

TEST(ValueToString, BeginAndEndListsKeepUnitsAndSeparators)
{
    SvgDocument d;
    XMLElement *animate = d.add(d.add(d.root(), ELEM_rect), ELEM_animate);
    uint32_t foo = d.doc()->idMap.addId("foo", 0);
    XMLBeginEndList *list = createBeginEndList(2, 3);
    ASSERT_NE(list, nullptr);
    list->times[0] = 0;
    list->times[1] = XMLIndefiniteTime;
    const char *names[3] = {"click", "begin", "keydown"};
    const int32_t offsets[3] = {2000, -500, 0};
    for (int i = 0; i < 3; ++i) {
        list->eventTimes[i].name = valuePointer<char>(narrowString(names[i]));
        list->eventTimes[i].elementIndex = i < 2 ? foo : DTD::NoKeyIndex;
        list->eventTimes[i].offset = offsets[i];
    }
    EXPECT_EQ(writeWord(animate, ATTR_begin, VK_BEGIN_END, pointerData(list)),
              "0ms;indefinite;foo.click+2000ms;foo.begin-500ms;keydown");
    releaseValue(VK_BEGIN_END, pointerData(list));
}

TEST(ValueToString, WritingIsStable)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    XMLElement *polygon = d.add(d.root(), ELEM_polygon);
    XMLElement *hkern = d.add(d.root(), ELEM_font);
    hkern = d.add(hkern, ELEM_hkern);
    XMLElement *animate = d.add(rect, ELEM_animate);
    XMLElement *g = d.add(d.root(), ELEM_g);
    for (int i = 0; i < 8; ++i)
        d.doc()->idMap.addId(("id" + std::to_string(i)).c_str(), 0);

    std::mt19937 random(24);
    auto randomNumber = [&](bool units) {
        static const uint8_t tags[] = {0, 0, 0, 3, 5, 7, 9, 11, 13, 15, 17};
        uint32_t tag = units ? tags[random() % sizeof tags] : 0;
        uint32_t magnitude = random() % (tag ? 0x3FFFFFFu : 0x7FFFFFFFu);
        uint32_t word = (random() % 2 ? magnitude : (uint32_t)-(int32_t)magnitude) & ~0x1Fu;
        return word | tag;
    };
    auto randomText = [&](const char *alphabet) {
        std::string s;
        size_t n = 1 + random() % 12;
        for (size_t i = 0; i < n; ++i)
            s += alphabet[random() % strlen(alphabet)];
        return s;
    };
    const char *letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    for (int i = 0; i < 3000; ++i) {
        const XMLElement *e = rect;
        uint32_t opcode = 0;
        uint8_t kind = 0;
        XMLAttrData value = 0;
        switch (i % 10) {
        case 0:
            opcode = ATTR_x, kind = VK_NUMBER, value = wordData(randomNumber(true));
            break;
        case 1: {
            opcode = ATTR_fill, kind = VK_PAINT;
            uint32_t word = (uint32_t)random();
            if (random() % 4 == 0)
                word = aColors[random() % XMLColorCount].word;
            if (random() % 8 == 0 || isPaintReference(word))
                word = 0xAA000000u | (uint32_t)(random() % 8);
            value = wordData(word);
            break;
        }
        case 2:
            opcode = ATTR_display, kind = VK_KEYWORD, value = wordData((uint32_t)(random() % DTD::KeywordCount));
            break;
        case 3:
            e = d.root(), opcode = ATTR_baseProfile, kind = VK_STRING;
            value = wideString(randomText("abc XYZ-_.0123#,;").c_str());
            break;
        case 4: {
            e = polygon, opcode = ATTR_points, kind = VK_NUMBER_LIST;
            XMLNumberList *list = createNumberList(1 + random() % 6);
            for (uint32_t k = 0; k < list->count; ++k)
                list->numbers[k] = (MMFixed)randomNumber(false);
            value = pointerData(list);
            break;
        }
        case 5: {
            e = hkern, opcode = ATTR_u1, kind = VK_STRING_LIST;
            std::string items = randomText(letters) + " " + randomText(letters) + "," + randomText(letters);
            XMLStringList *list = nullptr;
            ASSERT_EQ(parseStringList(items.data(), items.size(), ' ', true, '"', &list), 0);
            value = pointerData(list);
            break;
        }
        case 6:
            opcode = ATTR_id, kind = VK_KEY_INDEX, value = wordData((uint32_t)(random() % 8));
            break;
        case 7:
            e = animate, opcode = ATTR_dur, kind = VK_TIME, value = wordData(1 + (uint32_t)(random() % 0x7FFFFFFE));
            break;
        case 8:
            e = animate, opcode = ATTR_attributeName, kind = VK_OPCODE;
            value = wordData(random() % 2 ? ATTR_fill : ATTR_stroke_width);
            break;
        default: {
            e = g, opcode = ATTR_transform, kind = VK_MATRIX;
            MMMatrix2D m = {(MMFixed)randomNumber(false) >> 8, (MMFixed)randomNumber(false) >> 8,
                            (MMFixed)randomNumber(false) >> 8, (MMFixed)randomNumber(false) >> 8,
                            (MMFixed)randomNumber(false), (MMFixed)randomNumber(false)};
            value = pointerData(createMatrix(m));
            break;
        }
        }
        Parsed original;
        original.pair = {(uint8_t)opcode, kind};
        original.value = value;
        std::string first = write(e, original);
        release(original);
        ASSERT_EQ(first.find("<status"), std::string::npos) << "kind " << int(kind);
        Parsed again = parse(const_cast<XMLElement *>(e), opcode, first);
        ASSERT_EQ(again.status, 0) << "kind " << int(kind) << ": \"" << first << "\"";
        std::string second = write(e, again);
        release(again);
        ASSERT_EQ(second, first) << "kind " << int(kind);
    }
}
