// XHTML documents: text styles by element, list markers and numbering, block
// starts, and drawing as flowing text.
#include "render/render_support.h"
#include "scoped_env.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/xhtml/xhtml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMWChar;
using TIRN::MMS::Xhtml;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const MMFixed One = 0x10000;

std::u16string wide(const MMWChar *text)
{
    return std::u16string((const char16_t *)text);
}

TEST(XhtmlList, MarkersIndentByDepthAndNumberOrWriteADash)
{
    const std::u16string five(5, u'\u00A0');
    struct Case {
        uint8_t depth, kind, number;
        std::u16string expected;
    } const cases[] = {
        {1, Xhtml::LIST_ORDERED, 1, five + u"1. "},
        {1, Xhtml::LIST_ORDERED, 12, five + u"12. "},
        {2, Xhtml::LIST_UNORDERED, 0, five + five + u"-\u00A0"},
        {1, Xhtml::LIST_ORDERED, (uint8_t)300, five + u"44. "},
        {0, Xhtml::LIST_NONE, 0, u""},
        {255, Xhtml::LIST_UNORDERED, 0, std::u16string(Xhtml::IndentLimit, u'\u00A0') + u"-\u00A0"},
    };
    for (const Case &c : cases) {
        MMWChar out[Xhtml::IndentLimit + 8];
        const uint32_t length = Xhtml::listMarker(c.depth, c.kind, c.number, out);
        EXPECT_EQ(c.expected, wide(out)) << (int)c.depth << " " << (int)c.kind << " " << (int)c.number;
        EXPECT_EQ(c.expected.size(), length);
    }
}

TEST(XhtmlText, ABlockStartDropsLeadingWhiteSpaceOnce)
{
    const std::u16string text = u"\n \r\tword  ";
    uint32_t flags = TIRN::MMS::DocumentFlags::DF_XHTML_BLOCK_START | 0x4;
    EXPECT_EQ(u"word  ", wide(Xhtml::textStart((const MMWChar *)text.c_str(), &flags)));
    EXPECT_EQ(0x4u, flags);
    EXPECT_EQ(text, wide(Xhtml::textStart((const MMWChar *)text.c_str(), &flags)));
}

// What the steps left in the engine style after one element's action (or
// postAction, with after set).
struct Step {
    uint8_t type;
    bool after;
    uint8_t depth, kind, counter;
    bool blockStart;
    MMFixed fontSize;
    uint32_t weight;
};

// The walk's three steps over the rendered tree, recursively, as the walk
// runs them.
void walk(Scene &s, XMLElement *e, std::vector<Step> *log)
{
    if (!(e->flags & 0x0002))
        return;
    if (s.renderer.preAction(e) != 0)
        return;
    s.renderer.action(e);
    auto record = [&](bool after) {
        const TIRN::MMS::EngineStyle &engine = s.renderer.engine;
        log->push_back({e->type, after, engine.listDepth, engine.listKind, engine.listCounter,
                        (s.doc()->documentFlags & TIRN::MMS::DocumentFlags::DF_XHTML_BLOCK_START) != 0,
                        s.context.style.fontSize, s.context.style.fontStyle & 0xF});
    };
    record(false);
    for (XMLElement *c = e->firstChild; c; c = c->nextSibling)
        walk(s, c, log);
    s.renderer.postAction(e);
    record(true);
}

std::vector<Step> walkDocument(Scene &s, const std::string &html)
{
    std::vector<Step> log;
    EXPECT_EQ(0, s.load(html, "file:///skins/test.html"));
    if (s.doc() && s.doc()->firstChild)
        walk(s, s.doc()->firstChild, &log);
    return log;
}

std::vector<Step> itemsOf(const std::vector<Step> &log)
{
    std::vector<Step> items;
    for (const Step &step : log)
        if (step.type == ELEM_li && !step.after)
            items.push_back(step);
    return items;
}

TEST(XhtmlList, ItemsNumberOneTwoThreeAndEndedListsGiveBackTheirDepth)
{
    Scene s(200, 200);
    const std::vector<Step> items = itemsOf(walkDocument(
        s, "<html><body><ol><li>a</li><li>b</li><li>c</li></ol>"
           "<ul><li>x</li></ul>"
           "<ol><li>y<ul><li>z</li></ul></li><li>w</li></ol></body></html>"));
    struct Expected {
        uint8_t depth, kind, counter;
    } const expected[] = {
        {1, Xhtml::LIST_ORDERED, 1},   {1, Xhtml::LIST_ORDERED, 2}, {1, Xhtml::LIST_ORDERED, 3},
        {1, Xhtml::LIST_UNORDERED, 0}, {1, Xhtml::LIST_ORDERED, 1}, {2, Xhtml::LIST_UNORDERED, 1},
        {1, Xhtml::LIST_ORDERED, 2},
    };
    ASSERT_EQ(sizeof expected / sizeof expected[0], items.size());
    for (size_t i = 0; i < items.size(); i++) {
        EXPECT_EQ(expected[i].depth, items[i].depth) << i;
        EXPECT_EQ(expected[i].kind, items[i].kind) << i;
        EXPECT_EQ(expected[i].counter, items[i].counter) << i;
        EXPECT_TRUE(items[i].blockStart) << i;
    }
}

TEST(XhtmlList, TextAfterAListOrItemStartsABlock)
{
    Scene s(200, 200);
    const std::vector<Step> log = walkDocument(s, "<html><body><ul>\n  <li>\n  x</li></ul></body></html>");
    bool sawUl = false, sawText = false;
    for (const Step &step : log) {
        if (step.type == ELEM_ul && !step.after) {
            sawUl = true;
            EXPECT_TRUE(step.blockStart);
        }
        if (step.type == ELEM_textData && !step.after) {
            sawText = true;
            EXPECT_FALSE(step.blockStart); // the text took the block start
        }
    }
    EXPECT_TRUE(sawUl);
    EXPECT_TRUE(sawText);
}

TEST(XhtmlStyle, HeadingsAndEmphasisSetTheFontForTheirContentOnly)
{
    Scene s(200, 200);
    const std::vector<Step> log =
        walkDocument(s, "<html><body><h1>a</h1><h5>b</h5><b>c</b><small>d</small><p>e</p></body></html>");
    const MMFixed base = s.doc()->fontSize;
    struct Expected {
        uint8_t type;
        MMFixed size;
        uint32_t weight;
    } const expected[] = {
        {ELEM_h1, base + 6 * One, 7},
        {ELEM_h5, base - One, 7},
        {ELEM_b, base, 7},
        {ELEM_small, TIRN::Graphics2D::fixMul(base, 0xCCCD), 0},
        {ELEM_p, base, 0},
    };
    for (const Expected &e : expected) {
        bool seen = false;
        for (const Step &step : log) {
            if (step.type != e.type)
                continue;
            seen = true;
            if (!step.after) {
                EXPECT_EQ(e.size, step.fontSize) << (int)e.type;
                EXPECT_EQ(e.weight, step.weight) << (int)e.type;
            } else {
                EXPECT_EQ(base, step.fontSize) << (int)e.type; // given back at the element's end
            }
        }
        EXPECT_TRUE(seen) << (int)e.type;
    }
}

TEST(XhtmlDocument, ParagraphsAreDrawnAsTextBelowEachOther)
{
    // Debian's DejaVu fonts (fonts-dejavu-core), as the other text tests use.
    const vesktest::ScopedEnv font("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    Scene s(200, 100);
    ASSERT_EQ(0, s.load("<html><body><p>Hello</p><p>World</p></body></html>", "file:///skins/test.html"));
    ASSERT_NE(s.context.style.fontMetrics, nullptr) << "the context found no font";
    ASSERT_EQ(0, s.drawAll());
    // Ink in the first rows of text and none far below the two lines.
    int inkTop = -1, inkBottom = -1;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++)
            if (s.pixel(x, y) >> 24) {
                if (inkTop < 0)
                    inkTop = y;
                inkBottom = y;
            }
    EXPECT_GE(inkTop, 0);
    EXPECT_LT(inkBottom, 80);
    EXPECT_GT(inkBottom - inkTop, 12); // two lines, not one
}

} // namespace
