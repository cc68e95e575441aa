// Text and text areas: what their content lays out to, where they leave ink
// (clip boxes, truncation, anchors, alignment, line limits), scrolling with
// the document clock, and the editing state with its clamping.
#include "text_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/udom/svgnode.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/text/mmtextlayout.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::MMS::Text;
using TIRN::MMS::TextState;
using TIRN::XML::XMLElement;
using vesktest::Ink;
using vesktest::inkOf;
using vesktest::Scene;
using vesktest::textDocument;

namespace {

std::string narrow(const uint16_t *text)
{
    std::string out;
    for (; text && *text; ++text)
        out += *text == '\n' ? '|' : (char)*text;
    return out;
}

struct Drawn {
    Scene scene{200, 100};
    explicit Drawn(const std::string &body, int width = 200, int height = 100) : scene(width, height)
    {
        EXPECT_EQ(0, scene.load(textDocument(body, width, height)));
        EXPECT_EQ(0, scene.drawAll());
    }
    Ink ink() const { return inkOf(scene); }
    XMLElement *t() const { return scene.byId("t"); }
    TextState *state() const { return Text::stateOf(t()); }
};

TEST(TextContent, TspansTbreaksAndEmptyContentLayOutAsTheirElementNeeds)
{
    struct Case {
        const char *body;
        const char *text; // null: no layout
        int lines;
    } cases[] = {
        {"<text id='t' y='20'>ab<tbreak/>cd</text>", "abcd", 1},
        {"<textArea id='t' y='20' width='150'>ab<tbreak/>cd</textArea>", "ab|cd", 2},
        {"<text id='t' y='20'>a<tspan fill='red'>b<tspan>c</tspan></tspan>d</text>", "abcd", 1},
        {"<text id='t' y='20'><tspan>Hello</tspan> world</text>", "Hello world", 1},
        {"<text id='t' y='20'><tspan/><tspan fill='red'></tspan></text>", nullptr, 0},
        {"<textArea id='t' y='20' width='150'><tbreak/></textArea>", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        Drawn d(c.body);
        const uint16_t *text = Text::getLogicalBuffer(d.t());
        if (!c.text) {
            EXPECT_EQ(nullptr, text);
            EXPECT_TRUE(d.ink().empty());
            continue;
        }
        EXPECT_EQ(c.text, narrow(text));
        // The object DOM's text content of a text is this logical text.
        SVGNode *node = SVGNode::addRef(d.t());
        EXPECT_EQ(c.text, narrow(node->getTextContent()));
        SVGNode::deleteRef(node);
        ASSERT_NE(nullptr, d.state()->layout);
        EXPECT_EQ(c.lines, d.state()->layout->getLineCount());
        EXPECT_FALSE(d.ink().empty());
    }
}

TEST(TextDrawing, ClipBoxesTruncateAndPlaceTheEllipsisAtTheRightEdge)
{
    const char *longText = "Long words that run far beyond the box";
    // A clip box without width draws nothing.
    EXPECT_TRUE(Drawn(std::string("<text x='10' y='50' zind:clip='10 20 0 40'>") + longText + "</text>")
                    .ink()
                    .empty());
    // Without truncation the clip box cuts the glyphs.
    Ink clipped = Drawn(std::string("<text x='10' y='50' font-size='20' zind:clip='10 20 100 40'>") + longText +
                        "</text>")
                      .ink();
    EXPECT_GE(clipped.x1, 10);
    EXPECT_LE(clipped.x2, 110);
    // With an ellipsis only whole characters that end left of it are
    // drawn, and it sits at the clip's right edge: the last columns hold
    // only its dots, on the baseline.
    Drawn ellipsis(std::string("<text x='10' y='50' font-size='20' zind:clip='10 20 100 40' "
                               "zind:truncate='ellipsis'>") +
                   longText + "</text>");
    const Ink all = ellipsis.ink();
    EXPECT_GE(all.x1, 10);
    EXPECT_LE(all.x2, 110);
    EXPECT_GE(all.x2, 105);
    const Ink dots = inkOf(ellipsis.scene, 100, 0, 11, 100);
    EXPECT_FALSE(dots.empty());
    EXPECT_GE(dots.y1, 45);
    EXPECT_LE(dots.y2, 51);
}

TEST(TextDrawing, AnchorsAndPerCharacterPositions)
{
    const Ink end = Drawn("<text x='150' y='50' text-anchor='end'>Hello</text>").ink();
    EXPECT_GE(end.x2, 145);
    EXPECT_LE(end.x2, 151);
    const Ink middle = Drawn("<text x='100' y='50' text-anchor='middle'>Hello</text>").ink();
    EXPECT_NEAR(100, (middle.x1 + middle.x2) / 2, 2);
    // Listed x values place their characters; the last listed y carries on.
    Drawn listed("<text x='10 150' y='30 80'>IIII</text>");
    EXPECT_FALSE(inkOf(listed.scene, 0, 0, 20, 40).empty());
    EXPECT_TRUE(inkOf(listed.scene, 20, 0, 180, 60).empty());
    EXPECT_FALSE(inkOf(listed.scene, 150, 60, 50, 25).empty());
    // A rotated character leaves ink of another shape than an upright one.
    const Ink upright = Drawn("<text x='50' y='50' font-size='30'>I</text>").ink();
    const Ink turned = Drawn("<text x='50' y='50' font-size='30' rotate='90'>I</text>").ink();
    EXPECT_GT(upright.height(), upright.width());
    EXPECT_GT(turned.width(), turned.height());
}

// A gradient in bounding-box units runs across the text's own box: red at
// its left end, blue at its right, wherever the text stands.
TEST(TextDrawing, BoundingBoxGradientsSpanTheText)
{
    Drawn drawn("<defs><linearGradient id='g'><stop offset='0' stop-color='#FF0000'/>"
                "<stop offset='1' stop-color='#0000FF'/></linearGradient></defs>"
                "<text x='120' y='60' font-size='40' fill='url(#g)'>IIIIIIII</text>");
    const Ink ink = drawn.ink();
    ASSERT_FALSE(ink.empty());
    // The most opaque pixel of a column of the ink.
    auto strongest = [&](int x) {
        uint32_t best = 0;
        for (int y = ink.y1; y <= ink.y2; ++y)
            if ((drawn.scene.pixel(x, y) >> 24) > (best >> 24))
                best = drawn.scene.pixel(x, y);
        return best;
    };
    const uint32_t left = strongest(ink.x1 + 2), right = strongest(ink.x2 - 2);
    EXPECT_GT((left >> 16) & 0xFF, left & 0xFF);
    EXPECT_GT(right & 0xFF, (right >> 16) & 0xFF);
}

TEST(TextAreaDrawing, LinesAreLimitedAlignedAndPlacedInTheBox)
{
    const std::string lines4 = "Aa<tbreak/>Aa<tbreak/>Aa<tbreak/>Aa";
    // text-align end puts each line against the box's right edge.
    const Ink end = Drawn("<textArea x='10' y='10' width='180' height='80' text-align='end'>Hi</textArea>").ink();
    EXPECT_GE(end.x2, 185);
    EXPECT_LE(end.x2, 191);
    EXPECT_GT(end.x1, 150);
    // line-increment 20 in a height of 50: two lines, 20 apart.
    const Ink two = Drawn("<textArea x='10' y='10' width='180' height='50' line-increment='20'>" + lines4 +
                          "</textArea>")
                        .ink();
    const Ink one = Drawn("<textArea x='10' y='10' width='180' height='50' line-increment='20'>Aa</textArea>").ink();
    EXPECT_EQ(one.height() + 20, two.height());
    // display-align center with two lines of 15 in a height of 50 starts
    // them 10 lower.
    const std::string twoLines = "Aa<tbreak/>Aa</textArea>";
    const Ink before =
        Drawn("<textArea x='10' y='10' width='180' height='50' line-increment='15'>" + twoLines).ink();
    const Ink centred =
        Drawn("<textArea x='10' y='10' width='180' height='50' line-increment='15' display-align='center'>" +
              twoLines)
            .ink();
    EXPECT_EQ(before.y1 + 10, centred.y1);
    const Ink after =
        Drawn("<textArea x='10' y='10' width='180' height='50' line-increment='15' display-align='after'>" +
              twoLines)
            .ink();
    EXPECT_EQ(before.y1 + 20, after.y1);
    // zind:lines-max 1: three words that need two lines draw one.
    const std::string words = "Words wrapping here</textArea>";
    const Ink wrapped = Drawn("<textArea x='10' y='10' width='100' height='80' font-size='20'>" + words).ink();
    const Ink limited =
        Drawn("<textArea x='10' y='10' width='100' height='80' font-size='20' zind:lines-max='1'>" + words).ink();
    EXPECT_GT(wrapped.height(), 35);
    EXPECT_LT(limited.height(), 25);
    EXPECT_EQ(wrapped.y1, limited.y1);
}

TEST(TextAreaDrawing, DegenerateLimitsNeitherLoopNorDivide)
{
    const char *bodies[] = {
        "<textArea x='10' y='10' width='100' height='80' zind:lines-max='0'>Aa<tbreak/>Bb</textArea>",
        "<textArea x='10' y='10' width='100' height='80' zind:lines-max='-3'>Aa<tbreak/>Bb</textArea>",
        "<textArea x='10' y='10' width='100' height='80' line-increment='0'>Aa<tbreak/>Bb</textArea>",
        "<textArea x='10' y='10' width='100' height='80' line-increment='-20'>Aa<tbreak/>Bb</textArea>",
        "<textArea x='10' y='10' width='0.5' height='0' font-size='100000'>Aa Bb</textArea>",
        "<textArea x='-1e9' y='1e9' width='1e9' height='1e9' display-align='center' font-size='1e5'>Aa</textArea>",
        "<textArea x='-1e9' y='-1e9' width='1e9' height='-1e9' display-align='after'>Aa</textArea>",
        "<text x='10' y='50' zind:clip='-1e9 -1e9 1e9 1e9'>Aa</text>",
        "<text x='10' y='50' zind:clip='1 1 1e9 1e9' zind:scroll='start'>Aa</text>",
        "<text x='10' y='50' font-size='1e9'>&#x0E01;&#x0E48;&#x0E38;</text>",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        Drawn d(body);
        (void)d.ink();
    }
    EXPECT_TRUE(Drawn(bodies[0]).ink().empty());
    // A line increment of 0 counts as none: both lines show.
    EXPECT_GT(Drawn(bodies[2]).ink().height(), 20);
}

} // namespace

TEST(TextDrawing, HiddenTspansKeepTheirPlaceButDrawNothing)
{
    // A tspan without paint keeps its place and draws nothing: a hidden one
    // must leave exactly the same pixels.
    const Drawn unpainted("<text id='t' y='50'>ab<tspan fill='none'>WW</tspan>ef</text>");
    const Drawn all("<text id='t' y='50'>abWWef</text>");
    for (const char *hidden : {"visibility='hidden'", "visibility='collapse'"}) {
        SCOPED_TRACE(hidden);
        const Drawn d(std::string("<text id='t' y='50'>ab<tspan ") + hidden + ">WW</tspan>ef</text>");
        EXPECT_EQ(d.scene.pixels, unpainted.scene.pixels);
        EXPECT_NE(d.scene.pixels, all.scene.pixels);
    }
}

// A text's cached layout is built again when what it was built from changes
// without marking the text: a text area's width in percent follows a nested
// svg's width, and xml:space written on an ancestor decides how the text's
// spaces are kept. Each redraw after the change shows what a document drawn
// with the new value from the start shows.
TEST(TextLayoutCache, ALayoutFollowsWhatItWasBuiltFromOutsideTheText)
{
    struct Case {
        const char *title;
        std::string before, after; /* the document drawn first, and as it is changed */
        const char *id;            /* the element changed */
        uint32_t opcode;
        const char *value;
    } cases[] = {
        {"a text area's width in percent", "<svg id='v' width='200' height='100'>",
         "<svg id='v' width='90' height='100'>", "v", ATTR_width, "90"},
        {"xml:space on an ancestor", "<svg id='v' width='200' height='100' xml:space='default'>",
         "<svg id='v' width='200' height='100' xml:space='preserve'>", "v", ATTR_xml_space, "preserve"},
    };
    const std::string content = "<textArea id='t' x='0' y='0' width='100%' height='100' font-size='16'>"
                                "Words  wrapping   here</textArea></svg>";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        for (bool whole : {false, true}) {
            Drawn changed(c.before + content);
            const Ink first = changed.ink();
            ASSERT_FALSE(first.empty());
            ASSERT_EQ(0, changed.scene.set(changed.scene.byId(c.id), c.opcode, c.value));
            ASSERT_EQ(0, changed.scene.redraw(whole));
            Drawn fresh(c.after + content);
            const Ink now = changed.ink(), want = fresh.ink();
            EXPECT_NE(first.width() * 1000 + first.height(), want.width() * 1000 + want.height())
                << "the change must show";
            EXPECT_EQ(want.x1, now.x1);
            EXPECT_EQ(want.x2, now.x2);
            EXPECT_EQ(want.y1, now.y1);
            EXPECT_EQ(want.y2, now.y2);
        }
    }
}
