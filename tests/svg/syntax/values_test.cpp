// Attribute values read through the dispatcher: which syntax an attribute
// accepts, what it stores, and the checks made after a value parsed.
#include "syntax/syntax_support.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/path/mmpath.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <gtest/gtest.h>
#include <vector>

using TIRN::MMS::Document;
using TIRN::MMS::DTD;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::Graphics2D::MMPath;
using namespace TIRN::XML;
using namespace vesktest;

namespace {

std::vector<MMFixed> numbersOf(const Parsed &p)
{
    std::vector<MMFixed> out;
    const XMLNumberList *list = valuePointer<XMLNumberList>(p.value);
    for (uint32_t i = 0; list && i < list->count; ++i)
        out.push_back(list->numbers[i]);
    return out;
}

} // namespace

TEST(ParseValue, WordValuesByAttribute)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    XMLElement *animate = d.add(rect, ELEM_animate);
    XMLElement *svg = d.root();
    const uint32_t groupId = d.doc()->idMap.addId("g", 0);
    struct Case {
        XMLElement *element;
        uint32_t opcode;
        const char *text;
        int status;
        uint8_t kind;
        uint32_t word;
    };
    const Case cases[] = {
        {rect, ATTR_width, "10%", 0, VK_NUMBER, 0xA0003},
        {rect, ATTR_width, "2in", 0, VK_NUMBER, (192u << 16) | 13},
        {rect, ATTR_width, "-5", TIRN::ST_NEGATIVE, VK_NUMBER, 0},       // non-negative: the default stays
        {rect, ATTR_x, "-5", 0, VK_NUMBER, (uint32_t)-(5 << 16)},
        {rect, ATTR_x, "abc", TIRN::ST_INVALID_VALUE, VK_NUMBER, 0},
        {rect, ATTR_fill, "#abc", 0, VK_PAINT, 0xFFAABBCC},
        {rect, ATTR_fill, "rgb(100%, 0, 50%)", 0, VK_PAINT, 0xFFFF0080},
        {rect, ATTR_fill, "rgb(-20, 300, 7)", 0, VK_PAINT, 0xFF00FF07},   // clamped to 0..255
        {rect, ATTR_fill, "rgb(1 2 3)", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "rgb(1,2,3", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "re", 0, VK_PAINT, 0xFFFF0000},
        {rect, ATTR_fill, "b", 0, VK_PAINT, 0xFF000000},       // black comes before blue
        {rect, ATTR_fill, "gr", 0, VK_PAINT, 0xFF008000},      // green before gray
        {rect, ATTR_fill, "none", 0, VK_KEYWORD, KW_none},
        {rect, ATTR_fill, "inherit", 0, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "currentColor", 0, VK_PAINT, 0xBFFFFCFF},
        {rect, ATTR_fill, "ButtonFace", 0, VK_PAINT, 0xFF000000},
        {rect, ATTR_fill, "#ab", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "#abcd", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "#12345g", 0, VK_PAINT, 0xFF123457},    // a non-digit counts by its low 4 bits
        {rect, ATTR_fill, "url(#g)", 0, VK_PAINT, 0xAA000000 | groupId},
        {rect, ATTR_fill, "url (#g)", 0, VK_PAINT, 0xAA000000 | groupId},
        {rect, ATTR_fill, "url( #g)", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "url  (#g)", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "#xpointer(id(g))", 0, VK_PAINT, 0xAA000000 | groupId},
        {rect, ATTR_fill, "#xpointer(id('g'))", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "purple-ish", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_fill, "lightgray", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},  // not one of the sixteen
        {rect, ATTR_opacity, "0.5", 0, VK_NUMBER, 0x7FFE},
        {rect, ATTR_display, "none", 0, VK_KEYWORD, KW_none},
        {rect, ATTR_display, "nonsense", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_inherit},
        {rect, ATTR_font_weight, "bold", 0, VK_NUMBER, 700u << 16},
        {rect, ATTR_font_weight, "normal", 0, VK_NUMBER, 400u << 16},
        {rect, ATTR_font_weight, "bolder", 0, VK_KEYWORD, KW_bolder},
        {rect, ATTR_font_weight, "300", 0, VK_NUMBER, 300u << 16},
        {rect, ATTR_font_weight, "450", TIRN::ST_UNUSABLE_INPUT, VK_KEYWORD, KW_inherit},
        {rect, ATTR_z_order, "7", 0, VK_NUMBER, 7u << 16},
        {rect, ATTR_requiredFonts, "Arial", 0, VK_KEYWORD, KW_true},
        {rect, ATTR_requiredFonts, "Helvetica", 0, VK_KEYWORD, KW_false},
        {rect, ATTR_requiredFormats, "image/png image/jpeg", 0, VK_KEYWORD, KW_true},
        {rect, ATTR_requiredFormats, "image/gif", 0, VK_KEYWORD, KW_false},
        {rect, ATTR_requiredFeatures, "http://www.w3.org/Graphics/SVG/feature/1.2/#Shape", 0, VK_KEYWORD, KW_true},
        {rect, ATTR_requiredFeatures, " ", 0, VK_KEYWORD, KW_false},
        {rect, ATTR_systemLanguage, "fr, en", 0, VK_KEYWORD, KW_true},   // en matches en_us
        {rect, ATTR_systemLanguage, "de", 0, VK_KEYWORD, KW_false},
        {rect, ATTR_requiredFonts, "", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_false},   // the empty-value rule
        {svg, ATTR_width, "", TIRN::ST_INVALID_VALUE, VK_NUMBER, 0x640003},
        {svg, ATTR_preserveAspectRatio, "xMinYMin slice", 0, VK_KEYWORD, 0x300008 | 0x800005},
        {svg, ATTR_preserveAspectRatio, "none", 0, VK_KEYWORD, 0x4},
        {svg, ATTR_preserveAspectRatio, "xMinYMin middle", TIRN::ST_INVALID_VALUE, VK_UNDEFINED, 0x4c},
        {animate, ATTR_fill, "freeze", 0, VK_KEYWORD, KW_freeze},
        {animate, ATTR_dur, "2s", 0, VK_TIME, 2000},
        {animate, ATTR_dur, "0s", TIRN::ST_INVALID_VALUE, VK_KEYWORD, KW_indefinite},
        {animate, ATTR_dur, "indefinite", 0, VK_KEYWORD, KW_indefinite},
        {animate, ATTR_repeatCount, "2.5", 0, VK_NUMBER, 0x27FFE},
        {rect, ATTR_mediaTime, "2s", 0, VK_TIME, 2000},       // a number does not take "2s" here
        {rect, ATTR_mediaTime, "3", 0, VK_NUMBER, 3u << 16},
        {rect, ATTR_mediaTime, "99499", 0, VK_TIME, 99499000},  // beyond a 16-bit whole: a clock value
        {animate, ATTR_attributeName, "fill", 0, VK_OPCODE, ATTR_fill},
        {animate, ATTR_attributeName, "transform", TIRN::ST_INVALID_VALUE, VK_KEYWORD, 0xFF},
        {animate, ATTR_attributeName, "dur", TIRN::ST_INVALID_VALUE, VK_KEYWORD, 0xFF},   // a clock value cannot be a target
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(DTD::aAttributeToString[c.opcode]) + "=\"" + c.text + "\"");
        Parsed p = parse(c.element, c.opcode, c.text);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(p.pair.kind, c.kind);
        EXPECT_EQ(valueWord(p.value), c.word);
        release(p);
    }
}

// systemLanguage is matched against the document's language list, the
// host's preferences: an item matches an entry it begins (en matches en_us),
// so a longer tag (en-GB) does not match a shorter entry (en).
TEST(ParseValue, SystemLanguageMatchesTheDocumentsLanguageList)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    static const char *const german[] = {"de_de", "fr", nullptr};
    static const char *const english[] = {"en", nullptr};
    const struct {
        const char *const *languages;
        const char *text;
        uint32_t word;
    } cases[] = {
        {german, "de", KW_true}, {german, "en", KW_false}, {german, "it, fr", KW_true},
        {english, "en", KW_true}, {english, "en-GB", KW_false}, {english, "de", KW_false},
    };
    const char *const *kept = d.doc()->host.languages;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.languages[0]) + " against " + c.text);
        d.doc()->host.languages = c.languages;
        Parsed p = parse(rect, ATTR_systemLanguage, c.text);
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(valueWord(p.value), c.word);
        release(p);
    }
    d.doc()->host.languages = kept;
}

TEST(ParseValue, IdsBindTheirEntryAndReferencesDoNot)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    XMLElement *use = d.add(d.root(), ELEM_use);
    XMLIdmap &ids = d.doc()->idMap;
    Parsed id = parse(rect, ATTR_id, "#box");
    ASSERT_EQ(id.status, 0);
    EXPECT_EQ(id.pair.kind, VK_KEY_INDEX);
    EXPECT_EQ(ids.getEntry(valueWord(id.value))->object, rect);
    EXPECT_EQ(parse(rect, ATTR_id, "9box").status, TIRN::ST_INVALID_VALUE);  // a name cannot start with a digit
    EXPECT_EQ(parse(rect, ATTR_id, "a b").status, TIRN::ST_INVALID_VALUE);

    Parsed href = parse(use, ATTR_xlink_href, "#other");
    ASSERT_EQ(href.status, 0);
    EXPECT_EQ(ids.getEntry(valueWord(href.value))->kind, XMLIdmapEntry::UNBOUND);
    EXPECT_EQ(valueWord(href.value), valueWord(parse(use, ATTR_xlink_href, "url(#other)").value));
    // A reference to another file keeps its text as the key.
    Parsed file = parse(use, ATTR_xlink_href, "url(img.svg#a)");
    ASSERT_EQ(file.status, 0);
    EXPECT_STREQ((const char *)ids.getEntry(valueWord(file.value))->key, "img.svg#a");
}

TEST(ParseValue, ClassNamesBecomeTheirDocumentsClassItems)
{
    SvgDocument d;
    XMLElement *a = d.add(d.root(), ELEM_rect);
    XMLElement *b = d.add(d.root(), ELEM_circle);
    XMLClassMap *map = d.doc()->classMap;
    ASSERT_NE(map, nullptr);
    Parsed first = parse(a, ATTR_class, "note");
    Parsed second = parse(b, ATTR_class, "note");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(first.pair.kind, VK_NUMBER);
    const std::u16string name = u"note";
    const XMLClassMapItem *item = map->getClassMapItemObject(reinterpret_cast<const uint16_t *>(name.c_str()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(valuePointer<const XMLClassMapItem>(first.value), item);
    EXPECT_EQ(valuePointer<const XMLClassMapItem>(second.value), item); // one item a name
    EXPECT_EQ(item->members.count, 0); // the walk makes members
    EXPECT_EQ(map->items.count, 1);
    EXPECT_EQ(write(a, first), "note");
    // Joined, then the value goes: the element leaves the class.
    ASSERT_EQ(a->setAttribute(ATTR_class, first.pair.kind, first.value), 0);
    ASSERT_EQ(map->setValueOnElementWithClass(a->getAttribute(ATTR_class), a->getAttributePair(ATTR_class), a, false), 0);
    EXPECT_TRUE(item->hasElement(a));
    ASSERT_EQ(a->removeAttribute(ATTR_class), 0);
    EXPECT_FALSE(item->hasElement(a));
    release(second);
}

TEST(ParseValue, ATypeStopsOnlyAnimationsOtherThanAnimateTransform)
{
    SvgDocument d;
    struct Case {
        uint8_t element;
        const char *text;
        int status;
        bool animationOff;
    };
    const Case cases[] = {
        {ELEM_xml_stylesheet, "text/xsl", 0, false},
        {ELEM_script, "application/ecmascript", 0, false},
        {ELEM_animateTransform, "scale", 0, false},
        {ELEM_animate, "scale", TIRN::ST_INVALID_VALUE, true},
        {ELEM_set, "text/css", TIRN::ST_INVALID_VALUE, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        XMLElement *e = d.add(d.root(), c.element);
        Parsed p = parse(e, ATTR_type, c.text);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ((e->flags & XMLElement::F_ANIMATION_OFF) != 0, c.animationOff);
        if (c.status == 0 && p.pair.kind == VK_STRING) {
            EXPECT_EQ(write(e, p), c.text);
        }
        release(p);
    }
}

TEST(ParseValue, ListsAndTheirChecks)
{
    SvgDocument d;
    XMLElement *rect = d.add(d.root(), ELEM_rect);
    XMLElement *polygon = d.add(d.root(), ELEM_polygon);
    XMLElement *animate = d.add(rect, ELEM_animate);
    const MMFixed one = 1 << 16, two = 2 << 16, three = 3 << 16;

    Parsed dashes = parse(rect, ATTR_stroke_dasharray, "1 2 3");
    ASSERT_EQ(dashes.status, 0);
    EXPECT_EQ(numbersOf(dashes), (std::vector<MMFixed>{one, two, three, one, two, three}));
    release(dashes);
    EXPECT_EQ(parse(rect, ATTR_stroke_dasharray, "0 0").status, TIRN::ST_INVALID_VALUE);
    EXPECT_EQ(parse(rect, ATTR_stroke_dasharray, "1 -2").status, TIRN::ST_INVALID_VALUE);

    Parsed points = parse(polygon, ATTR_points, "1,2 3,4");
    ASSERT_EQ(points.status, 0);
    EXPECT_EQ(numbersOf(points), (std::vector<MMFixed>{one, two, three, 4 << 16}));
    release(points);
    EXPECT_EQ(parse(polygon, ATTR_points, "1,2 x 3").status, TIRN::ST_INVALID_VALUE);

    // Key frames: keySplines in fours, values in [0, 1], keyTimes rising;
    // a violation switches the animation off.
    Parsed splines = parse(animate, ATTR_keySplines, "0 0 1 1");
    EXPECT_EQ(splines.status, 0);
    EXPECT_EQ(valuePointer<XMLNumberList>(splines.value)->count, 1u);
    EXPECT_EQ(write(animate, splines), "0,0 1,1");   // the group's four numbers
    release(splines);
    EXPECT_EQ(animate->flags & XMLElement::F_ANIMATION_OFF, 0);
    struct Bad {
        uint32_t opcode;
        const char *text;
    };
    const Bad bad[] = {
        {ATTR_keySplines, "0 0 1 1 0"},
        {ATTR_keySplines, "0 0 2 1"},
        {ATTR_keyTimes, "0;0.5;0.25"},
        {ATTR_keyTimes, ""},
        {ATTR_attributeName, "nosuch"},
    };
    for (const Bad &b : bad) {
        XMLElement *a = d.add(rect, ELEM_animate);
        EXPECT_EQ(parse(a, b.opcode, b.text).status, TIRN::ST_INVALID_VALUE) << b.text;
        EXPECT_TRUE(a->flags & XMLElement::F_ANIMATION_OFF) << b.text;
    }
    Parsed times = parse(animate, ATTR_keyTimes, "0;0.5;1");
    EXPECT_EQ(numbersOf(times), (std::vector<MMFixed>{0, 0x7FFE, one}));
    release(times);
}

TEST(ParseValue, StringsKeepTheirWidth)
{
    SvgDocument d;
    XMLElement *svg = d.root();
    Parsed wide = parse(svg, ATTR_baseProfile, "tin\xC3\xBF");
    ASSERT_EQ(wide.status, 0);
    const uint16_t *w = valuePointer<const uint16_t>(wide.value);
    EXPECT_EQ(w[3], 0xFF);
    EXPECT_EQ(w[4], 0);
    EXPECT_EQ(write(svg, wide), "tin\xFF");  // the low byte of each character
    release(wide);
    Parsed narrow = parse(svg, ATTR_xml_base, "dir/\xC3\xBF");
    ASSERT_EQ(narrow.status, 0);
    EXPECT_STREQ(valuePointer<const char>(narrow.value), "dir/\xC3\xBF");
    EXPECT_EQ(write(svg, narrow), "dir/\xC3\xBF");
    release(narrow);
}

TEST(ParseTransform, EntriesApplyRightToLeft)
{
    SvgDocument d;
    XMLElement *g = d.add(d.root(), ELEM_g);
    struct Case {
        const char *text;
        int status;
        MMFixed x, y; // where (1, 1) goes
    };
    const Case cases[] = {
        {"translate(10) scale(2)", 0, 12 << 16, 2 << 16},    // scaled first, then moved
        {"scale(2) translate(10)", 0, 22 << 16, 2 << 16},
        {"translate(1,2)", 0, 2 << 16, 3 << 16},
        {"matrix(1 0 0 1 5 6)", 0, 6 << 16, 7 << 16},
        {" translate( 1 , 2 ) , scale(3)", 0, 4 << 16, 5 << 16},
        {"scale(0)", 0, 0, 0},                               // singular, yet kept
        {"scale(0, 2)", 0, 0, 2 << 16},
        {"scale(2 0)", 0, 2 << 16, 0},
        {"translate(3) scale(0 2)", 0, 3 << 16, 2 << 16},    // zero scale first, then moved
        {"scale(0,2) translate(1,1)", 0, 0, 4 << 16},        // moved first, then zero scale
        {"scale()", TIRN::ST_INVALID_VALUE, 0, 0},
        {"scale(0 0 0)", TIRN::ST_INVALID_VALUE, 0, 0},
        {"translate(1,2,3)", TIRN::ST_INVALID_VALUE, 0, 0},
        {"translat(1)", TIRN::ST_INVALID_VALUE, 0, 0},
        {"translate(1) x", TIRN::ST_INVALID_VALUE, 0, 0},
        {"translate(1", TIRN::ST_INVALID_VALUE, 0, 0},
        {"ref(svg) translate(1)", TIRN::ST_INVALID_VALUE, 0, 0},
        {"ref(svg, 1)", TIRN::ST_INVALID_VALUE, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p = parse(g, ATTR_transform, c.text);
        EXPECT_EQ(p.status, c.status);
        if (c.status == 0) {
            ASSERT_EQ(p.pair.kind, VK_MATRIX);
            const MMMatrix2D *m = valuePointer<MMMatrix2D>(p.value);
            TIRN::Graphics2D::MMPoint2D pt = {1 << 16, 1 << 16};
            m->transform(&pt, &pt, 1);
            EXPECT_EQ(pt.x, c.x);
            EXPECT_EQ(pt.y, c.y);
        }
        release(p);
    }
    // ref(svg[, x, y]) ends a list as a point, and tells the document.
    d.doc()->documentFlags = 0;
    Parsed ref = parse(g, ATTR_transform, "translate(3) ref(svg, 5, 6)");
    ASSERT_EQ(ref.status, 0);
    EXPECT_EQ(ref.pair.kind, VK_NUMBER_LIST);
    EXPECT_EQ(numbersOf(ref), (std::vector<MMFixed>{5 << 16, 6 << 16}));
    EXPECT_TRUE(d.doc()->documentFlags & Document::DF_CONSTRAINED_TRANSFORM);
    EXPECT_EQ(write(g, ref), "ref(svg, 5, 6)");
    release(ref);
    Parsed fraction = parse(g, ATTR_transform, "ref(svg0-.1)");
    EXPECT_EQ(write(g, fraction), "ref(svg, 0, -0.1000)");   // no unit appears
    release(fraction);
    Parsed bare = parse(g, ATTR_transform, "ref(svg)");
    EXPECT_EQ(numbersOf(bare), (std::vector<MMFixed>{0, 0}));
    release(bare);
}

TEST(ParsePath, CommandsAbsoluteAndRelative)
{
    struct Case {
        const char *text;
        std::vector<int> orders;       // segment orders before the implicit closes
        std::vector<MMFixed> lastXY;   // the last stored point of those segments
    };
    const MMFixed u = 1 << 16;
    const Case cases[] = {
        {"M10 20 L30 40", {0, 1}, {30 * u, 40 * u}},
        {"m10 20 l5 5", {0, 1}, {15 * u, 25 * u}},
        {"M0 0 H10 V10 h-5 v-5", {0, 1, 1, 1, 1}, {5 * u, 5 * u}},
        {"M0,0 1,1 2,2", {0, 1, 1}, {2 * u, 2 * u}},            // pairs after M are lines
        {"M0 0 C1 1 2 2 3 3 S5 5 6 6", {0, 3, 3}, {6 * u, 6 * u}},
        {"M0 0 Q1 1 2 2 T4 4", {0, 2, 2}, {4 * u, 4 * u}},
        {"M0 0 A5 5 0 0 1 9 9 L1 1", {0, 1}, {1 * u, 1 * u}},   // the arc is skipped with its numbers
        {"M0 0 L1 1 $ L5 5", {0, 1}, {1 * u, 1 * u}},           // a stray character ends the data
        {"M0 0 L1", {0}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        XMLAttrData value = 0;
        ASSERT_EQ(parsePath(c.text, strlen(c.text), &value), 0);
        MMPath *path = valuePointer<MMPath>(value);
        ASSERT_GE(path->getNumberOfSegments(), c.orders.size());
        for (size_t i = 0; i < c.orders.size(); ++i)
            EXPECT_EQ(path->getSegment((uint32_t)i), c.orders[i]) << i;
        uint32_t last = (uint32_t)c.orders.size() - 1;
        int order = c.orders.back();
        int p = order >= 2 ? 2 * (order - 1) : 0;
        EXPECT_EQ(path->getSegmentParam(last, p), c.lastXY[0]);
        EXPECT_EQ(path->getSegmentParam(last, p + 1), c.lastXY[1]);
        releaseValue(VK_PATH, value);
    }
    // S reflects the previous cubic's second control point about the
    // current point; T the previous quadratic's control.
    XMLAttrData value = 0;
    const char *cubic = "M0 0 C0 1 1 2 2 2 S4 4 4 4";
    ASSERT_EQ(parsePath(cubic, strlen(cubic), &value), 0);
    MMPath *path = valuePointer<MMPath>(value);
    EXPECT_EQ(path->getSegmentParam(2, 0), 3 << 16);
    EXPECT_EQ(path->getSegmentParam(2, 1), 2 << 16);
    releaseValue(VK_PATH, value);
    const char *quadratic = "M0 0 Q1 1 2 0 T4 0";
    ASSERT_EQ(parsePath(quadratic, strlen(quadratic), &value), 0);
    path = valuePointer<MMPath>(value);
    EXPECT_EQ(path->getSegmentParam(2, 0), 3 << 16);
    EXPECT_EQ(path->getSegmentParam(2, 1), -(1 << 16));
    releaseValue(VK_PATH, value);
}

TEST(ParseTime, ClockValues)
{
    struct Case {
        const char *text;
        int status;
        int32_t ms;
    };
    const Case cases[] = {
        {"00:01:30.5", 0, 90500},     {"90:00", 0, 5400000},   {"1:5", TIRN::ST_INVALID_VALUE, 0},
        {"1:60", TIRN::ST_INVALID_VALUE, 0},      {"2s", 0, 2000},         {"2", 0, 2000},
        {"1.5min", 0, 90000},         {"500ms", 0, 500},       {"500.9ms", 0, 500},
        {"2h", 0, 7200000},           {"-1.25s", 0, -1250},    {" 3s ", 0, 3000},
        {"1:00s", TIRN::ST_INVALID_VALUE, 0},     {"1.2345s", TIRN::ST_INVALID_VALUE, 0}, {"s", TIRN::ST_INVALID_VALUE, 0},
        {"1 x", TIRN::ST_INVALID_VALUE, 0},       {"596h", 0, 2145600000},
        // Beyond the 32-bit millisecond range: indefinite.
        {"597h", 0, 0x7FFFFFFF},      {"99999999999999999999s", 0, 0x7FFFFFFF},
        {"2147483648ms", 0, 0x7FFFFFFF},
    };
    for (const Case &c : cases) {
        int32_t ms = -7;
        EXPECT_EQ(parseTime(c.text, strlen(c.text), &ms), c.status) << c.text;
        if (c.status == 0) {
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
}

namespace {

struct Decoded {
    std::string key, mediaType, bytes;
};

void collectImage(void *userData, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
{
    static_cast<std::vector<Decoded> *>(userData)->push_back({key, mediaType, std::string((char *)bytes, length)});
    TIRN::Graphics2D::mmFree(key);
    TIRN::Graphics2D::mmFree(mediaType);
    TIRN::Graphics2D::mmFree(bytes);
}

} // namespace

TEST(ParseHref, InlineImagesGoToTheHost)
{
    SvgDocument d;
    std::vector<Decoded> decoded;
    d.doc()->imageDecodeCallback = collectImage;
    d.doc()->callbackUserData = &decoded;
    XMLElement *image = d.add(d.root(), ELEM_image);
    struct Case {
        const char *text;
        int status;
        const char *key, *mediaType, *bytes;
    };
    const Case cases[] = {
        {"data:image/png;base64,aGVsbG8=", 0, "mmbase640", "image/png", "hello"},
        {"data:image/jpeg;base64, aG\nk=", 0, "mmbase641", "image/jpeg", "hi"},   // white space in the data
        {"url(data:image/jpeg;base64,aGk=)", TIRN::ST_INVALID_VALUE, nullptr, nullptr, nullptr}, // ';' cannot be inside url()
        {"data:;base64,aGk=", TIRN::ST_INVALID_VALUE, nullptr, nullptr, nullptr},     // no media type
        {"data:image/png,aGk=", TIRN::ST_INVALID_VALUE, nullptr, nullptr, nullptr},   // not base64
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        size_t before = decoded.size();
        Parsed p = parse(image, ATTR_xlink_href, c.text);
        EXPECT_EQ(p.status, c.status);
        if (c.status != 0) {
            EXPECT_EQ(decoded.size(), before);
            continue;
        }
        ASSERT_EQ(decoded.size(), before + 1);
        EXPECT_EQ(decoded.back().key, c.key);
        EXPECT_EQ(decoded.back().mediaType, c.mediaType);
        EXPECT_EQ(decoded.back().bytes, c.bytes);
        const XMLIdmapEntry *entry = d.doc()->idMap.getEntry(valueWord(p.value));
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ((const char *)entry->key, c.key);
        EXPECT_EQ(entry->kind, XMLIdmapEntry::IMAGE);
    }
    // Without a host callback the decoded bytes are released here.
    d.doc()->imageDecodeCallback = nullptr;
    EXPECT_EQ(parse(image, ATTR_xlink_href, "data:image/png;base64,aGk=").status, 0);
}
