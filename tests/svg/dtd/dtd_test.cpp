// The document-type tables: name lookup, numbering and the per-element and
// per-attribute questions the engine asks of them.
#include "svg_support.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>
#include <string.h>
#include <set>
#include <string>

using TIRN::MMS::DTD;
using TIRN::MMS::Element;
using TIRN::MMS::INIT_VALUE;
using TIRN::XML::XMLElement;
using namespace vesktest;

namespace {

const DTD::NameEntry *lookup(const char *name)
{
    return DTD::mapKeyword(name, strlen(name));
}

} // namespace

TEST(DtdNames, LookupAnswersEveryNumberingOfAName)
{
    struct Case {
        const char *name;
        int element, attribute, keyword; // 0xFF: not of that kind; -1: not found
    };
    const Case cases[] = {
        {"fill", 0xFF, 36, 27},
        {"title", 82, 174, 0xFF},
        {"zind:fx", 57, 0xFF, 0xFF},
        {"stop", 75, 0xFF, 89},
        {"path", 61, 118, 0xFF},
        {"xlink:href", 0xFF, 202, 0xFF},
        {"whenStarted", 0xFF, 0xFF, 114},
        {"textData", 0, 0xFF, 0xFF},
        {"Fill", -1, -1, -1},        // case-sensitive
        {"fil", -1, -1, -1},         // a prefix is not the name
        {"fills", -1, -1, -1},
        {"zind:", -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DTD::NameEntry *entry = lookup(c.name);
        if (c.element < 0) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, c.name);
        EXPECT_EQ(entry->element, c.element);
        EXPECT_EQ(entry->attribute, c.attribute);
        EXPECT_EQ(entry->keyword, c.keyword);
    }
}

TEST(DtdNames, EmptyAndOverlongNamesAreNeverFound)
{
    EXPECT_EQ(DTD::mapKeyword("fill", 0), nullptr);
    EXPECT_EQ(DTD::mapKeyword(nullptr, 4), nullptr);
    // The longest names are 25 characters; one more never matches, even
    // when the text begins with a table name.
    const char *longest = "strikethrough-thickness";
    ASSERT_NE(lookup(longest), nullptr);
    std::string name26(26, 'x');
    memcpy(&name26[0], longest, strlen(longest));
    EXPECT_EQ(DTD::mapKeyword(name26.data(), 26), nullptr);
    EXPECT_NE(DTD::mapKeyword("mediaContentEncodingsXYZ", strlen("mediaContentEncodings")), nullptr)
        << "the length, not the terminator, bounds the name";
}

TEST(DtdNames, EveryNumberRoundTripsThroughItsName)
{
    std::set<std::string> distinct;
    for (unsigned i = 0; i < DTD::ElementCount; ++i) {
        const DTD::NameEntry *entry = lookup(DTD::aElementToString[i]);
        ASSERT_NE(entry, nullptr) << DTD::aElementToString[i];
        EXPECT_EQ(entry->element, i) << DTD::aElementToString[i];
        distinct.insert(DTD::aElementToString[i]);
    }
    for (unsigned i = 0; i < DTD::AttributeCount; ++i) {
        const DTD::NameEntry *entry = lookup(DTD::aAttributeToString[i]);
        ASSERT_NE(entry, nullptr) << DTD::aAttributeToString[i];
        EXPECT_EQ(entry->attribute, i) << DTD::aAttributeToString[i];
        distinct.insert(DTD::aAttributeToString[i]);
    }
    for (unsigned i = 0; i < DTD::KeywordCount; ++i) {
        const DTD::NameEntry *entry = lookup(DTD::aEnumerationToString[i]);
        ASSERT_NE(entry, nullptr) << DTD::aEnumerationToString[i];
        EXPECT_EQ(entry->keyword, i) << DTD::aEnumerationToString[i];
        distinct.insert(DTD::aEnumerationToString[i]);
    }
    // The name table holds each distinct name once, with its own length.
    EXPECT_EQ(distinct.size(), (size_t)DTD::NameCount);
    for (unsigned i = 0; i < DTD::NameCount; ++i) {
        EXPECT_EQ(strlen(DTD::aNames[i].name), DTD::aNames[i].length);
        EXPECT_EQ(lookup(DTD::aNames[i].name), &DTD::aNames[i]);
    }
}

TEST(DtdNames, NumberingKeepsTheVocabularysOrder)
{
    // The extension names sit among the others where the vocabulary puts
    // them; a sorted table would move them.
    EXPECT_STREQ(DTD::aElementToString[57], "zind:fx");
    EXPECT_STREQ(DTD::aElementToString[58], "mpath");
    EXPECT_STREQ(DTD::aAttributeToString[77], "zind:bbox");
    EXPECT_STREQ(DTD::aAttributeToString[97], "zind:truncate");
    EXPECT_STREQ(DTD::aAttributeToString[98], "name");
    EXPECT_STREQ(DTD::aAttributeToString[215], "zoomAndPan");
    EXPECT_STREQ(DTD::aEnumerationToString[54], "none");
}

TEST(DtdNames, WordsThatAreNotCodesNameNothing)
{
    // Some kind-1 defaults are not keyword codes (the opacities' 1.0,
    // attributeName's 0xFF): asking for their name must not index the table.
    EXPECT_EQ(DTD::aDefaultValueTypes[ATTR_fill_opacity], 1);
    EXPECT_EQ(DTD::keywordName(DTD::aDefaultValues[ATTR_fill_opacity]), nullptr);
    EXPECT_EQ(DTD::keywordName(DTD::aDefaultValues[ATTR_attributeName]), nullptr);
    EXPECT_STREQ(DTD::keywordName(DTD::aDefaultValues[ATTR_fill]), "inherit");
    EXPECT_EQ(DTD::elementName(DTD::DocumentType), nullptr);
    EXPECT_EQ(DTD::attributeName(216), nullptr);
}

TEST(DtdElements, CreatedFlagWordDropsThePartOfParentBit)
{
    SvgDocument d;
    struct Case {
        uint8_t type;
        uint16_t flags;
    };
    const Case cases[] = {
        {ELEM_rect, 0x0E}, {ELEM_tspan, 0x12}, {ELEM_textData, 0x10}, {ELEM_zind_fx, 0x00},
        {ELEM_linearGradient, 0x42}, {ELEM_animate, 0xA0}, {ELEM_text, 0x1E},
    };
    for (const Case &c : cases) {
        XMLElement *e = d.make(c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->flags, c.flags) << DTD::aElementToString[c.type];
        Element::destroy(e);
    }
}

TEST(DtdElements, ValidAttributesNeedTheListAndASharedNamespace)
{
    SvgDocument svg;
    SvgDocument html(ELEM_html);
    struct Case {
        SvgDocument *document;
        uint8_t type, opcode;
        bool valid;
    };
    const Case cases[] = {
        {&svg, ELEM_rect, ATTR_x, true},
        {&svg, ELEM_rect, ATTR_fill, true},
        {&svg, ELEM_rect, ATTR_zind_truncate, true},
        {&svg, ELEM_rect, ATTR_d, false},
        {&svg, ELEM_rect, ATTR_href, false},       // XHTML-only attribute, not in the list
        {&svg, ELEM_a, ATTR_href, true},           // in a's list, and a is in both namespaces
        {&svg, ELEM_a, ATTR_xlink_href, true},
        {&svg, ELEM_animate, ATTR_fill, true},     // the timing fill
        {&svg, ELEM_set, ATTR_from, false},        // set has no animation values but to
        {&svg, ELEM_set, ATTR_to, true},
        {&svg, ELEM_textData, ATTR_PCDATA, false}, // textData's list is empty
        {&html, ELEM_p, ATTR_class, true},
        {&html, ELEM_p, ATTR_fill, false},
        {&html, ELEM_li, ATTR_value, true},
        {&html, ELEM_ol, ATTR_start, true},
    };
    for (const Case &c : cases) {
        XMLElement *e = c.document->make(c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(static_cast<Element *>(e)->isValidAttribute(c.opcode), c.valid)
            << DTD::aElementToString[c.type] << " " << DTD::aAttributeToString[c.opcode];
        Element::destroy(e);
    }
}

TEST(DtdElements, AllowedParents)
{
    SvgDocument d;
    struct Case {
        uint8_t parent, child;
        bool allowed;
    };
    const Case cases[] = {
        {ELEM_g, ELEM_rect, true},        {ELEM_rect, ELEM_rect, false},
        {ELEM_text, ELEM_tspan, true},    {ELEM_tspan, ELEM_tspan, true},
        {ELEM_rect, ELEM_animate, true},  {ELEM_rect, ELEM_handler, true},
        {ELEM_zind_fx, ELEM_animate, true}, {ELEM_zind_fx, ELEM_animateColor, false},
        {ELEM_textArea, ELEM_tbreak, false}, // "tbreak" may sit in text, not in textArea
        {ELEM_svg, ELEM_textData, false}, // text data is never a checked child
        {ELEM_switch, ELEM_svg, true},    {ELEM_g, ELEM_svg, false},
    };
    for (const Case &c : cases) {
        XMLElement *e = d.make(c.parent);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(static_cast<Element *>(e)->isValidParent(c.child), c.allowed)
            << DTD::aElementToString[c.child] << " in " << DTD::aElementToString[c.parent];
        Element::destroy(e);
    }
    // XHTML parents, in their own document.
    SvgDocument html(ELEM_html);
    XMLElement *ul = html.make(ELEM_ul);
    EXPECT_TRUE(static_cast<Element *>(ul)->isValidParent(ELEM_li));
    EXPECT_FALSE(static_cast<Element *>(ul)->isValidParent(ELEM_dd));
    EXPECT_TRUE(static_cast<Element *>(html.root())->isValidParent(ELEM_body));
    Element::destroy(ul);
}

TEST(DtdElements, RequiredAttributesInTheirOrder)
{
    const uint8_t *rect = DTD::requiredAttributes(ELEM_rect);
    const uint8_t expected[] = {ATTR_x, ATTR_y, ATTR_width, ATTR_height, ATTR_rx, ATTR_ry, DTD::None};
    EXPECT_EQ(memcmp(rect, expected, sizeof expected), 0);
    EXPECT_EQ(DTD::requiredCount(ELEM_g), 0u);
    EXPECT_EQ(DTD::requiredCount(DTD::DocumentType), 0u);
    EXPECT_EQ(DTD::requiredIndex(ELEM_image, ATTR_xlink_href), 7);
    EXPECT_EQ(DTD::requiredIndex(ELEM_image, ATTR_fill), -1);
}

TEST(DtdAttributes, DefaultsAreFreshAllocationsOfTheTableValues)
{
    struct Case {
        uint8_t opcode, kind;
        uint32_t word;
    };
    const Case cases[] = {
        {ATTR_r, 4, 0},
        {ATTR_opacity, 4, 0x10000},
        {ATTR_fill, 1, KW_inherit},
        {ATTR_id, 3, DTD::NoKeyIndex},
        {ATTR_calcMode, 1, KW_paced},
        {ATTR_mediaSize, 4, 0x640003},
        {ATTR_d, 8, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(DTD::aAttributeToString[c.opcode]);
        TIRN::XML::XMLAttrData *value = XMLElement::getDefaultAttribute(c.opcode);
        TIRN::XML::XMLAttribute *pair = XMLElement::getDefaultAttributeData(c.opcode);
        ASSERT_NE(value, nullptr);
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->opcode, c.opcode);
        EXPECT_EQ(pair->kind, c.kind);
        EXPECT_EQ(TIRN::XML::valueWord(*value), c.word);
        TIRN::Graphics2D::mmFree(value);
        TIRN::Graphics2D::mmFree(pair);
    }
    EXPECT_EQ(XMLElement::getDefaultAttribute(216), nullptr);
}

TEST(DtdAttributes, PolymorphicDataTypesDependOnTheElement)
{
    SvgDocument d;
    struct Case {
        uint8_t type, opcode;
        uint32_t dataType;
    };
    const Case cases[] = {
        {ELEM_rect, ATTR_fill, 0x20001},      {ELEM_animate, ATTR_fill, 0x200},
        {ELEM_discard, ATTR_fill, 0x200},     {ELEM_text, ATTR_x, 0x40000080},
        {ELEM_rect, ATTR_x, 0x41},            {ELEM_text, ATTR_rotate, 0x40000080},
        {ELEM_animateMotion, ATTR_rotate, 0x240}, {ELEM_rect, ATTR_type, 0xa00},
    };
    for (const Case &c : cases) {
        XMLElement *e = d.make(c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->dataTypeOf(c.opcode), c.dataType)
            << DTD::aAttributeToString[c.opcode] << " on " << DTD::aElementToString[c.type];
        Element::destroy(e);
    }
}

TEST(DtdAttributes, NarrowStringsAreDecidedInOnePlace)
{
    EXPECT_TRUE(DTD::isNarrowString(DTD::aDataTypes[ATTR_xml_base]));
    EXPECT_TRUE(DTD::isNarrowString(DTD::aDataTypes[ATTR_ev_event]));
    EXPECT_FALSE(DTD::isNarrowString(DTD::aDataTypes[ATTR_baseProfile]));
    EXPECT_FALSE(DTD::isNarrowString(DTD::aDataTypes[ATTR_PCDATA]));
}

TEST(DtdTables, InitialValuesAndConditionalTables)
{
    EXPECT_STREQ(INIT_VALUE::getInitialValue(ATTR_fill), "black");
    EXPECT_STREQ(INIT_VALUE::getInitialValue(ATTR_color), "");
    EXPECT_STREQ(INIT_VALUE::getInitialValue(ATTR_visibility), "visible");
    EXPECT_EQ(INIT_VALUE::getInitialValue(ATTR_x), nullptr);
    EXPECT_STREQ(DTD::aSupportedFonts[0], "Arial");
    EXPECT_STREQ(DTD::aSupportedFormats[2], "image/svg+xml");
    // Feature strings: the 1.1 ones, then the Tiny ones, then 1.2's.
    EXPECT_NE(strstr(DTD::aSupportedFeatures[0], "#CoreAttribute"), nullptr);
    EXPECT_NE(strstr(DTD::aSupportedFeatures[13], "#base"), nullptr);
    EXPECT_NE(strstr(DTD::aSupportedFeatures[49], "#ComposedVideo"), nullptr);
}
