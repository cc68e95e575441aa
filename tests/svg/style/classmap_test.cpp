// Class rules read from style sheet text and given to the members of their
// class, before or after the members arrive.
#include "style/style_support.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/classmap.h"

#include <gtest/gtest.h>

#include <string>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using namespace vesktest;

namespace {

std::u16string widen(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

class ClassRules : public ::testing::Test
{
protected:
    ClassRules() : map(XMLClassMap::create(f.document.doc())) { f.documentState.classMap = map; }
    ~ClassRules() override { XMLClassMap::destroy(map); }

    // Scans text and answers what it printed.
    std::string scan(const std::string &text, bool *reachedEnd = nullptr)
    {
        const std::u16string wide = widen(text);
        testing::internal::CaptureStdout();
        const bool end = scanClassRules(map, reinterpret_cast<const uint16_t *>(wide.data()), wide.size());
        if (reachedEnd)
            *reachedEnd = end;
        return testing::internal::GetCapturedStdout();
    }

    // A rect of the class, made a member as the walk does.
    XMLElement *member(const char *className)
    {
        XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
        EXPECT_EQ(rect->setAttribute(ATTR_class, VK_STRING, wideString(className)), 0);
        EXPECT_EQ(map->setValueOnElementWithClass(rect->getAttribute(ATTR_class), rect->getAttributePair(ATTR_class),
                                                  rect, false),
                  0);
        return rect;
    }

    const XMLClassMapItem *item(const char *name)
    {
        const std::u16string wide = widen(name);
        return map->getClassMapItemObject(reinterpret_cast<const uint16_t *>(wide.c_str()));
    }

    static uint32_t paintOf(const XMLElement *e, uint32_t opcode)
    {
        const XMLAttribute *pair = e->getAttributePair(opcode);
        return pair && pair->kind == VK_PAINT ? valueWord(*e->getAttribute(opcode)) : 0;
    }

    StyleFixture f;
    XMLClassMap *map;
};

} // namespace

TEST_F(ClassRules, ALaterRuleForTheSameClassOverridesOnlyWhatItSets)
{
    XMLElement *early = member("a"); // a member before the rules
    bool reachedEnd = false;
    EXPECT_EQ(scan(".a { fill: red; stroke: green }\n// .a { fill: yellow }\n.b{fill:blue}\n"
                   "/* .a { stroke: yellow } */ .a {stroke: blue}",
                   &reachedEnd),
              "");
    EXPECT_TRUE(reachedEnd);
    XMLElement *late = member("a"); // a member after them
    for (XMLElement *e : {early, late}) {
        EXPECT_EQ(paintOf(e, ATTR_fill), 0xFFFF0000u);
        EXPECT_EQ(paintOf(e, ATTR_stroke), 0xFF0000FFu);
    }
    EXPECT_NE(item("b"), nullptr);
    EXPECT_EQ(item("b")->ruleText != nullptr, true); // read when a member arrives
    // The class value became the item, and each element is a member once.
    EXPECT_EQ(late->getAttributePair(ATTR_class)->kind, VK_NUMBER);
    EXPECT_EQ(item("a")->members.count, 2);
    f.apply(early);
    EXPECT_EQ(item("a")->members.count, 2);
    // Applying the member paints with the class's values.
    EXPECT_EQ(f.style().fillPaint.colour, 0xFFFF0000u);
}

TEST_F(ClassRules, ApplyingAnElementJoinsItsClassAndPaintsWithTheClassValues)
{
    scan(".a{fill: red; stroke-width: 4} .b{fill: blue}");
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    f.set(rect, ATTR_stroke, "green");
    ASSERT_EQ(rect->setAttribute(ATTR_class, VK_STRING, wideString("a")), 0);
    ASSERT_EQ(f.apply(rect), 0);
    EXPECT_EQ(f.style().fillPaint.colour, 0xFFFF0000u);
    EXPECT_EQ(f.style().halfStrokeWidth, 2 << 16);
    EXPECT_EQ(f.style().strokePaint.colour, 0xFF008000u);
    EXPECT_TRUE(item("a")->hasElement(rect));
    EXPECT_EQ(rect->getAttributePair(ATTR_class)->kind, VK_NUMBER);
}

TEST_F(ClassRules, AStyleSheetsTextsAreJoinedAndOnlyCssIsRead)
{
    XMLElement *sheet = f.document.add(f.document.root(), ELEM_xml_stylesheet);
    for (const char *part : {".a{fill:", "red} .b{fill:blue}"}) {
        XMLElement *text = f.document.add(sheet, ELEM_textData);
        ASSERT_EQ(text->setAttribute(ATTR_PCDATA, VK_STRING, wideString(part)), 0);
    }
    EXPECT_TRUE(readStyleSheet(map, sheet));
    ASSERT_NE(item("a"), nullptr);
    XMLElement *rect = member("a");
    EXPECT_EQ(paintOf(rect, ATTR_fill), 0xFFFF0000u);

    XMLElement *other = f.document.add(f.document.root(), ELEM_xml_stylesheet);
    ASSERT_EQ(other->setAttribute(ATTR_type, VK_STRING, wideString("text/xsl")), 0);
    XMLElement *text = f.document.add(other, ELEM_textData);
    ASSERT_EQ(text->setAttribute(ATTR_PCDATA, VK_STRING, wideString(".c{fill:red}")), 0);
    EXPECT_FALSE(readStyleSheet(map, other));
    EXPECT_EQ(item("c"), nullptr);
    ASSERT_EQ(other->setAttribute(ATTR_type, VK_STRING, wideString("text/css")), 0);
    EXPECT_TRUE(readStyleSheet(map, other));
    EXPECT_NE(item("c"), nullptr);
}

TEST_F(ClassRules, MalformedTextPrintsItsWarningAndKeepsTheRulesBefore)
{
    struct Case {
        std::string text;
        std::string printed;
    };
    const Case cases[] = {
        {".ok{fill:red} .bad{fill: URL(#g)} .after{fill:blue}",
         "SVG/CSS ERROR: can't have url() type values in your CSS\n"},
        {".ok{fill:red} .empty{} .after{fill:blue}", "WARNING: invalid CSS found!\n"},
        {".ok{fill:red} ." + std::string(10000, 'n') + "{fill:blue} .after{fill:blue}",
         "WARNING: CSS class larger than max size = 10000\n"},
    };
    for (const Case &c : cases) {
        XMLClassMap::destroy(map);
        map = XMLClassMap::create(f.document.doc());
        f.documentState.classMap = map;
        bool reachedEnd = true;
        EXPECT_EQ(scan(c.text, &reachedEnd), c.printed);
        EXPECT_FALSE(reachedEnd);
        EXPECT_NE(item("ok"), nullptr);
        EXPECT_EQ(item("bad"), nullptr);
        EXPECT_EQ(item("after"), nullptr);
        EXPECT_EQ(map->items.count, 1);
    }
}

TEST_F(ClassRules, TextThatEndsInsideARuleOrCommentStopsQuietly)
{
    for (const char *text : {".a{fill:red", ".a", "/* .a{fill:red}", ".", ".{fill:red}", "{}}}..{"}) {
        XMLClassMap::destroy(map);
        map = XMLClassMap::create(f.document.doc());
        f.documentState.classMap = map;
        bool reachedEnd = false;
        EXPECT_EQ(scan(text, &reachedEnd), "") << text;
        EXPECT_TRUE(reachedEnd) << text;
        EXPECT_EQ(map->items.count, 0) << text;
    }
}

TEST_F(ClassRules, ARuleNamingStyleClassIdOrAnUnknownPropertyIsRefused)
{
    for (const char *rule : {"style: fill:red", "class: b", "id: x", "no-such-thing: 1", "fill"}) {
        XMLClassMap::destroy(map);
        map = XMLClassMap::create(f.document.doc());
        f.documentState.classMap = map;
        scan(std::string(".c{") + rule + "}");
        XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
        ASSERT_EQ(rect->setAttribute(ATTR_class, VK_STRING, wideString("c")), 0);
        EXPECT_EQ(map->setValueOnElementWithClass(rect->getAttribute(ATTR_class), rect->getAttributePair(ATTR_class),
                                                  rect, false),
                  XC_REFUSED)
            << rule;
        EXPECT_NE(item("c")->ruleText, nullptr) << rule; // kept for the next member
        EXPECT_EQ(rect->getAttributePair(ATTR_id), nullptr);
    }
}

TEST_F(ClassRules, ARefusedLaterRuleStillGivesWhatCameBeforeTheRefusal)
{
    scan(".c{stroke: green}");
    XMLElement *rect = member("c");
    uint16_t *nameCopy = reinterpret_cast<uint16_t *>(wideString("c"));
    uint16_t *ruleCopy = reinterpret_cast<uint16_t *>(wideString("fill: red; bogus: 1; stroke: blue"));
    EXPECT_EQ(map->storeClassString(nameCopy, ruleCopy), XC_REFUSED);
    EXPECT_EQ(paintOf(rect, ATTR_fill), 0xFFFF0000u);
    EXPECT_EQ(paintOf(rect, ATTR_stroke), 0xFF008000u);
    XMLElement *late = member("c"); // a later member gets the same
    EXPECT_EQ(paintOf(late, ATTR_fill), 0xFFFF0000u);
    EXPECT_EQ(paintOf(late, ATTR_stroke), 0xFF008000u);
}

TEST_F(ClassRules, OwnedValuesAreCopiedToEachMember)
{
    scan(".d{stroke-dasharray: 1 2 3; font-family: Sans, Serif}");
    XMLElement *first = member("d");
    XMLElement *second = member("d");
    const XMLNumberList *a = valuePointer<XMLNumberList>(*first->getAttribute(ATTR_stroke_dasharray));
    const XMLNumberList *b = valuePointer<XMLNumberList>(*second->getAttribute(ATTR_stroke_dasharray));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ASSERT_EQ(b->count, a->count);
    EXPECT_EQ(b->numbers[2], 3 << 16);
    EXPECT_NE(*first->getAttribute(ATTR_font_family), *second->getAttribute(ATTR_font_family));
    // Leaving the class keeps the values and drops the membership.
    map->removeElementFromClass(first->getAttribute(ATTR_class), first->getAttributePair(ATTR_class), first);
    EXPECT_EQ(item("d")->members.count, 1);
    EXPECT_FALSE(item("d")->hasElement(first));
}

TEST_F(ClassRules, NamesRegisteredOnlyGetNoMembers)
{
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    ASSERT_EQ(rect->setAttribute(ATTR_class, VK_STRING, wideString("n")), 0);
    EXPECT_EQ(map->setValueOnElementWithClass(rect->getAttribute(ATTR_class), rect->getAttributePair(ATTR_class), rect,
                                              true),
              0);
    ASSERT_NE(item("n"), nullptr);
    EXPECT_EQ(item("n")->members.count, 0);
    XMLAttribute number = {ATTR_class, VK_KEYWORD};
    XMLAttrData word = 5;
    EXPECT_EQ(map->setValueOnElementWithClass(&word, &number, rect, false), XC_MISSING);
    EXPECT_EQ(map->storeClassString(nullptr, nullptr), XC_MISSING);
}
