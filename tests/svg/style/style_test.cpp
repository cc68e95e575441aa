// Presentation attributes written into the style block, paint references
// through solidColor chains, and computed values.
#include "style/style_support.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/gradients/gradient.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdlib.h>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using namespace vesktest;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMStyle;

namespace {

// A linearGradient of two stops with the id, in a defs of the root.
void addTwoStopGradient(StyleFixture &f, const char *id)
{
    XMLElement *defs = f.document.add(f.document.root(), ELEM_defs);
    XMLElement *gradient = f.addWithId(defs, ELEM_linearGradient, id);
    for (const char *offset : {"0", "1"}) {
        XMLElement *stop = f.document.add(gradient, ELEM_stop);
        f.set(stop, ATTR_offset, offset);
    }
}

} // namespace

TEST(PresentationAttributes, CurrentColorTakesTheColorSetOnTheSameElementInEitherOrder)
{
    for (bool colorFirst : {false, true}) {
        StyleFixture f;
        XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
        if (colorFirst)
            f.set(rect, ATTR_color, "red");
        f.set(rect, ATTR_fill, "currentColor");
        f.set(rect, ATTR_stroke, "currentColor");
        if (!colorFirst)
            f.set(rect, ATTR_color, "red");
        ASSERT_EQ(f.apply(rect), 0);
        EXPECT_EQ(f.style().fillPaint.kind, TIRN::Graphics2D::MM_PAINT_SOLID) << colorFirst;
        EXPECT_EQ(f.style().fillPaint.colour, 0xFFFF0000u) << colorFirst;
        EXPECT_EQ(f.style().strokePaint.colour, 0xFFFF0000u) << colorFirst;
        EXPECT_EQ(f.engine.currentColour, 0xFFFF0000u);
    }
}

TEST(PresentationAttributes, TheSecondPassAfterColorAppliesEverythingAgain)
{
    StyleFixture f;
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    f.set(rect, ATTR_color, "blue");
    f.set(rect, ATTR_opacity, "0.5");
    ASSERT_EQ(f.apply(rect), 0);
    // Numbers keep a unit tag in their low five bits: 0.5 reads as 0x7FE0.
    EXPECT_NEAR(f.style().opacity, 0x4000, 0x40); // 0.5 multiplied in twice

    StyleFixture g; // without color the opacity counts once
    XMLElement *plain = g.document.add(g.document.root(), ELEM_rect);
    g.set(plain, ATTR_opacity, "0.5");
    ASSERT_EQ(g.apply(plain), 0);
    EXPECT_NEAR(g.style().opacity, 0x8000, 0x40);
}

TEST(PresentationAttributes, FontWeightStepsStayWithinOneToNine)
{
    struct Case {
        const char *parent;
        const char *child;
        uint32_t parentClass;
        uint32_t childClass;
    };
    const Case cases[] = {
        {"900", "bolder", 9, 9},
        {"100", "lighter", 1, 1},
        {"50", "bolder", 0, 5},  // class 0 counts as 4
        {"50", "lighter", 0, 3},
        {"550", "bolder", 5, 6}, // whole hundreds
        {"bold", "lighter", 7, 6},
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *g = f.document.add(f.document.root(), ELEM_g);
        XMLElement *text = f.document.add(g, ELEM_text);
        // 50 and 550 are no weights the text syntax takes; scripts and
        // animations write such numbers.
        const int number = atoi(c.parent);
        if (number % 100 != 0) {
            ASSERT_EQ(g->setAttribute(ATTR_font_weight, VK_NUMBER, wordData((uint32_t)number << 16)), 0);
        } else {
            f.set(g, ATTR_font_weight, c.parent);
        }
        f.set(text, ATTR_font_weight, c.child);
        ASSERT_EQ(f.apply(g), 0);
        EXPECT_EQ(f.style().fontStyle & 0xF, c.parentClass) << c.parent;
        EXPECT_TRUE(f.style().drawFlags & EDF_FONT_CHANGED);
        ASSERT_EQ(f.apply(text), 0);
        EXPECT_EQ(f.style().fontStyle & 0xF, c.childClass) << c.parent << " then " << c.child;
    }
}

TEST(PresentationAttributes, StrokeWidthAndMiterLimit)
{
    struct Case {
        const char *miterLimit;
        MMFixed low;  // sqrt(m^2 - 1) with m clamped to 1 .. 181
        MMFixed high;
    };
    const Case cases[] = {
        {"1", 0, 0},
        {"0.5", 0, 0},                 // below 1: as 1
        {"4", 0x3DF7B, 0x3DF7D},       // sqrt(15) = 3.87298
        {"181", 0xB4FF4A, 0xB4FF4C},   // sqrt(32760) = 180.99724
        {"5000", 0xB4FF4A, 0xB4FF4C},  // clamped, no overflow
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *path = f.document.add(f.document.root(), ELEM_path);
        f.set(path, ATTR_stroke_width, "3");
        f.set(path, ATTR_stroke_miterlimit, c.miterLimit);
        ASSERT_EQ(f.apply(path), 0);
        EXPECT_EQ(f.style().halfStrokeWidth, 0x18000);
        EXPECT_GE(f.style().miterLimit, c.low) << c.miterLimit;
        EXPECT_LE(f.style().miterLimit, c.high) << c.miterLimit;
    }
}

TEST(PresentationAttributes, KeywordAttributesSetTheirStyleFields)
{
    using Read = std::function<int(const StyleFixture &)>;
    struct Case {
        uint32_t opcode;
        const char *text;
        Read read;
        int expected;
    };
    const Case cases[] = {
        {ATTR_fill_rule, "evenodd", [](const StyleFixture &f) { return (int)f.gc.style.fillRule; }, 1},
        {ATTR_stroke_linejoin, "round", [](const StyleFixture &f) { return (int)f.gc.style.lineJoin; }, 2},
        {ATTR_stroke_linejoin, "bevel", [](const StyleFixture &f) { return (int)f.gc.style.lineJoin; }, 1},
        {ATTR_stroke_linejoin, "miter", [](const StyleFixture &f) { return (int)f.gc.style.lineJoin; }, 0},
        {ATTR_stroke_linecap, "square", [](const StyleFixture &f) { return (int)f.gc.style.lineCap; }, 1},
        {ATTR_text_anchor, "middle", [](const StyleFixture &f) { return (int)f.gc.style.textAnchor; }, 1},
        {ATTR_text_decoration, "line-through", [](const StyleFixture &f) { return (int)f.gc.style.textDecoration; }, 3},
        {ATTR_text_align, "right", [](const StyleFixture &f) { return (int)f.engine.textAlign; }, 4},
        {ATTR_display_align, "after", [](const StyleFixture &f) { return (int)f.engine.displayAlign; }, 2},
        {ATTR_visibility, "hidden", [](const StyleFixture &f) { return (int)f.gc.style.visibility; }, 0},
        {ATTR_image_rendering, "optimizeSpeed", [](const StyleFixture &f) { return (int)f.gc.style.imageSampling; }, 0},
        {ATTR_image_rendering, "optimizeQuality", [](const StyleFixture &f) { return (int)f.gc.style.imageSampling; }, 2},
        {ATTR_font_style, "oblique", [](const StyleFixture &f) { return (int)(f.gc.style.fontStyle >> 4) & 3; }, 2},
        {ATTR_vector_effect, "non-scaling-stroke", [](const StyleFixture &f) { return (int)f.gc.style.nonScalingStroke; }, 1},
        {ATTR_fill_opacity, "7", [](const StyleFixture &f) { return (int)f.gc.style.fillPaint.opacity; }, 0x10000},
        {ATTR_stroke_opacity, "0.25", [](const StyleFixture &f) { return (int)(f.gc.style.strokePaint.opacity + 0x20) >> 6; }, 0x100},
        {ATTR_fill, "none", [](const StyleFixture &f) { return (int)f.gc.style.fillPaint.kind; }, 1},
        {ATTR_font_size, "20", [](const StyleFixture &f) { return (int)f.gc.style.fontSize; }, 20 << 16},
        {ATTR_line_increment, "12", [](const StyleFixture &f) { return (int)f.engine.lineIncrement; }, 12 << 16},
        {ATTR_zind_bidi, "true", [](const StyleFixture &f) { return (int)f.engine.rightToLeft; }, 1},
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *text = f.document.add(f.document.root(), ELEM_text);
        f.set(text, c.opcode, c.text);
        ASSERT_EQ(f.apply(text), 0);
        EXPECT_EQ(c.read(f), c.expected) << DTD::attributeName(c.opcode) << "=" << c.text;
    }
}

TEST(PresentationAttributes, InheritLeavesTheParentsValue)
{
    StyleFixture f;
    XMLElement *g = f.document.add(f.document.root(), ELEM_g);
    XMLElement *rect = f.document.add(g, ELEM_rect);
    f.set(g, ATTR_fill, "blue");
    f.set(rect, ATTR_fill, "inherit");
    f.set(rect, ATTR_viewport_fill, "inherit");
    ASSERT_EQ(f.apply(g), 0);
    ASSERT_EQ(f.apply(rect), 0);
    EXPECT_EQ(f.style().fillPaint.colour, 0xFF0000FFu);
    EXPECT_TRUE(f.style().drawFlags & EDF_VIEWPORT_FILL);
}

TEST(PresentationAttributes, DisplayNoneAndFailedConditionsSkipTheElement)
{
    StyleFixture f;
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    f.set(rect, ATTR_display, "none");
    ASSERT_EQ(f.apply(rect), 0);
    EXPECT_TRUE(f.applied.skip);
    EXPECT_EQ(f.applied.focusable, (uint32_t)KW_false);
    EXPECT_EQ(rect->drawnBox.x1, 32767);
    EXPECT_EQ(rect->drawnBox.x2, -32767);

    XMLElement *other = f.document.add(f.document.root(), ELEM_rect);
    ASSERT_EQ(other->setAttribute(ATTR_requiredFeatures, VK_KEYWORD, wordData(KW_false)), 0);
    EXPECT_EQ(f.apply(other), TIRN::ST_SKIP);
    EXPECT_TRUE(f.applied.skip);
}

TEST(PresentationAttributes, PerElementDrawFlagsAreClearedButTheCallersBitsStay)
{
    StyleFixture f;
    XMLElement *g = f.document.add(f.document.root(), ELEM_g);
    f.style().drawFlags =
        TIRN::Graphics2D::MM_DRAW_BOUNDS | 0x40 | EDF_FONT_CHANGED | TIRN::Graphics2D::MM_DRAW_NINE_SLICE;
    ASSERT_EQ(f.apply(g), 0);
    EXPECT_EQ(f.style().drawFlags, TIRN::Graphics2D::MM_DRAW_BOUNDS | 0x40);
}

TEST(PresentationAttributes, MarginListsSpreadOverTheFourSides)
{
    struct Case {
        const char *text;
        std::vector<MMFixed> margins;
    };
    const Case cases[] = {
        {"3", {3 << 16, 3 << 16, 3 << 16, 3 << 16}},
        {"1 2", {1 << 16, 2 << 16, 1 << 16, 2 << 16}},
        {"1 2 3 4", {1 << 16, 2 << 16, 3 << 16, 4 << 16}},
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *g = f.document.add(f.document.root(), ELEM_g);
        f.set(g, ATTR_zind_margin, c.text);
        ASSERT_EQ(f.apply(g), 0);
        EXPECT_EQ(std::vector<MMFixed>(f.engine.margins, f.engine.margins + 4), c.margins) << c.text;
        EXPECT_TRUE(f.style().drawFlags & EDF_MARGIN);
    }
}

TEST(PresentationAttributes, DocumentPlacementAndImageRows)
{
    StyleFixture f;
    XMLElement *svg = f.document.root();
    XMLElement *image = f.document.add(svg, ELEM_image);
    f.style().viewportMatrix = TIRN::Graphics2D::MMMatrix2D{0x10000, 0, 0, 0x10000, 30 << 16, 0};
    f.style().viewMatrix = TIRN::Graphics2D::MMMatrix2D{0x20000, 0, 0, 0x20000, 0, 0};
    f.set(svg, ATTR_viewport_fill, "red");
    f.set(svg, ATTR_viewport_fill_opacity, "2");
    f.set(svg, ATTR_zoomAndPan, "disable");
    ASSERT_EQ(f.apply(svg), 0);
    EXPECT_EQ(f.documentState.viewportFillColour, 0xFFFF0000u);
    EXPECT_EQ(f.documentState.viewportFillOpacity, 0x10000);
    EXPECT_EQ(f.style().drawFlags & (EDF_VIEWPORT_FILL | EDF_VIEWPORT_FILL_OPACITY),
              EDF_VIEWPORT_FILL | EDF_VIEWPORT_FILL_OPACITY);
    // Placement is dropped; the view stays.
    EXPECT_EQ(f.style().ctm, (TIRN::Graphics2D::MMMatrix2D{0x20000, 0, 0, 0x20000, 0, 0}));

    f.set(image, ATTR_zind_sliceMargin, "1 2 3 4");
    f.set(image, ATTR_zind_source_size, "ratio");
    f.set(image, ATTR_zind_text_highlight, "blue");
    ASSERT_EQ(f.apply(image), 0);
    EXPECT_EQ(f.engine.sliceMargins[3], 4 << 16);
    EXPECT_EQ(f.style().drawFlags, TIRN::Graphics2D::MM_DRAW_NINE_SLICE | EDF_SOURCE_SIZE_RATIO);
    EXPECT_EQ(f.style().textBackground, 1);
    EXPECT_EQ(f.style().textBackgroundColour, 0xFF0000FFu);
}

TEST(PaintReferences, SolidColorChainsGiveTheLastColourAndOpacity)
{
    StyleFixture f;
    XMLElement *defs = f.document.add(f.document.root(), ELEM_defs);
    XMLElement *first = f.addWithId(defs, ELEM_solidColor, "first");
    XMLElement *second = f.addWithId(defs, ELEM_solidColor, "second");
    f.set(first, ATTR_solid_color, "url(#second)");
    f.set(first, ATTR_solid_opacity, "0.25"); // not used: the chain goes on
    f.set(second, ATTR_solid_color, "blue");
    f.set(second, ATTR_solid_opacity, "0.5");
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    f.set(rect, ATTR_fill, "url(#first)");
    ASSERT_EQ(f.apply(rect), 0);
    EXPECT_EQ(f.style().fillPaint.kind, TIRN::Graphics2D::MM_PAINT_SOLID);
    EXPECT_EQ(f.style().fillPaint.colour, 0xFF0000FFu);
    EXPECT_NEAR(f.style().fillPaint.opacity, 0x8000, 0x40);

    // Without a style only the answered pair is written.
    RefColor pair = {0x10000, 0};
    applyRefColor(rect, nullptr, ATTR_fill, f.document.doc()->idMap.addId("first", 0), &pair);
    EXPECT_EQ(pair.colour, 0xFF0000FFu);
    EXPECT_NEAR(pair.opacity, 0x8000, 0x40);
}

TEST(PaintReferences, CyclesAndMissingTargetsLeaveThePaintAndOtherElementsMakeItNone)
{
    struct Case {
        const char *stroke;
        int kind;
    };
    const Case cases[] = {
        {"url(#a)", TIRN::Graphics2D::MM_PAINT_SOLID},       // a cycle: as the parent left it
        {"url(#nowhere)", TIRN::Graphics2D::MM_PAINT_SOLID}, // no such element
        {"url(#box)", TIRN::Graphics2D::MM_PAINT_NONE},      // not a paint server
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *defs = f.document.add(f.document.root(), ELEM_defs);
        XMLElement *a = f.addWithId(defs, ELEM_solidColor, "a");
        XMLElement *b = f.addWithId(defs, ELEM_solidColor, "b");
        f.set(a, ATTR_solid_color, "url(#b)");
        f.set(b, ATTR_solid_color, "url(#a)");
        f.addWithId(defs, ELEM_rect, "box");
        XMLElement *g = f.document.add(f.document.root(), ELEM_g);
        XMLElement *rect = f.document.add(g, ELEM_rect);
        f.set(g, ATTR_stroke, "green");
        f.set(rect, ATTR_stroke, c.stroke);
        ASSERT_EQ(f.apply(g), 0);
        ASSERT_EQ(f.apply(rect), 0);
        EXPECT_EQ(f.style().strokePaint.kind, c.kind) << c.stroke;
        if (c.kind == TIRN::Graphics2D::MM_PAINT_SOLID) {
            EXPECT_EQ(f.style().strokePaint.colour, 0xFF008000u) << c.stroke;
        }
    }
}

TEST(PaintReferences, ColorNamingAGradientLeavesTheStrokeAlone)
{
    StyleFixture f;
    addTwoStopGradient(f, "grad");
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    f.set(rect, ATTR_stroke, "red");
    f.set(rect, ATTR_color, "url(#grad)");
    ASSERT_EQ(f.apply(rect), 0);
    EXPECT_EQ(f.style().strokePaint.kind, TIRN::Graphics2D::MM_PAINT_SOLID);
    EXPECT_EQ(f.style().strokePaint.colour, 0xFFFF0000u);
    EXPECT_EQ(f.style().drawFlags & (EDF_FILL_GRADIENT | EDF_STROKE_GRADIENT), 0);
}

TEST(PaintReferences, AFillGradientTakesStopsFromTheStackUntilTheElementIsUndone)
{
    StyleFixture f;
    addTwoStopGradient(f, "grad");
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    f.set(rect, ATTR_fill, "url(#grad)");
    ASSERT_EQ(f.apply(rect), 0);
    EXPECT_EQ(f.style().fillPaint.kind, TIRN::Graphics2D::MM_PAINT_LINEAR_GRADIENT);
    EXPECT_TRUE(f.style().drawFlags & EDF_FILL_GRADIENT);
    const void *stops = f.style().fillPaint.linear.stops.colours;
    releaseElementGradients(&f.context);
    EXPECT_FALSE(f.style().drawFlags & EDF_FILL_GRADIENT);
    // The block went back: the next allocation reuses it.
    void *next = f.gc.stack.Alloc(4);
    EXPECT_EQ(next, stops);
    f.gc.stack.DeAlloc(next);
}

TEST(ComputedValues, PercentagesOfPositionsResolveAgainstTheViewport)
{
    struct Case {
        const char *x;
        MMFixed expected;
    };
    const Case cases[] = {{"50%", 110 << 16}, {"-50%", -(90 << 16)}, {"7", 7 << 16}};
    for (const Case &c : cases) {
        StyleFixture f;
        f.engine.workingViewport = SVGViewport{10 << 16, 0, 200 << 16, 100 << 16};
        XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
        f.set(rect, ATTR_x, c.x);
        const uint8_t opcodes[] = {ATTR_x};
        XMLAttrData values[1];
        uint8_t kinds[1];
        ASSERT_EQ(getComputedValues(rect, &f.context, opcodes, values, kinds, 1), 0);
        EXPECT_EQ(kinds[0], VK_NUMBER);
        EXPECT_EQ((MMFixed)valueWord(values[0]), c.expected) << c.x;
    }
}

TEST(ComputedValues, TheNearestValueThatIsNotInheritWins)
{
    StyleFixture f;
    XMLElement *outer = f.document.add(f.document.root(), ELEM_g);
    XMLElement *inner = f.document.add(outer, ELEM_g);
    XMLElement *rect = f.document.add(inner, ELEM_rect);
    f.set(outer, ATTR_fill, "red");
    f.set(inner, ATTR_fill, "blue");
    f.set(rect, ATTR_fill, "inherit");
    const uint8_t opcodes[] = {ATTR_fill, ATTR_stroke_width};
    XMLAttrData values[2];
    uint8_t kinds[2];
    ASSERT_EQ(getComputedValues(rect, &f.context, opcodes, values, kinds, 2), 0);
    EXPECT_EQ(kinds[0], VK_PAINT);
    EXPECT_EQ(valueWord(values[0]), 0xFF0000FFu);
    // Nobody set stroke-width: its default stays.
    XMLAttribute pair = {ATTR_stroke_width, 0};
    XMLAttrData defaultValue;
    XMLElement::setDefaultValue(&pair, &defaultValue);
    EXPECT_EQ(kinds[1], pair.kind);
    EXPECT_EQ(values[1], defaultValue);
    EXPECT_EQ(f.document.doc()->documentFlags & DocumentFlags::DF_COMPUTING_VALUES, 0u);
}

TEST(ComputedValues, OnlyTheHrefHasAComputedText)
{
    StyleFixture f;
    XMLElement *use = f.document.add(f.document.root(), ELEM_use);
    XMLElement *rect = f.document.add(f.document.root(), ELEM_rect);
    EXPECT_EQ(getComputedString(use, ATTR_xlink_href), nullptr); // not set
    f.set(use, ATTR_xlink_href, "pictures/a.png");
    char *text = getComputedString(use, ATTR_xlink_href);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "pictures/a.png");
    TIRN::Graphics2D::mmFree(text);
    f.set(rect, ATTR_x, "3");
    EXPECT_EQ(getComputedString(rect, ATTR_x), nullptr);
}
