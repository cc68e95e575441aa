// Viewports of svg elements: sizes, the device clip, and viewBox fitting
// by preserveAspectRatio.
#include "style/style_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/viewport/viewport.h"
#include "svgraster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

using namespace TIRN::MMS;
using namespace TIRN::XML;
using namespace vesktest;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;

namespace {

const MMFixed One = 0x10000;

} // namespace

TEST(Viewport, ARootViewBoxHalfTheSizeDoublesEveryCoordinate)
{
    StyleFixture f;
    XMLElement *svg = f.document.root();
    f.set(svg, ATTR_width, "240");
    f.set(svg, ATTR_height, "320");
    f.set(svg, ATTR_viewBox, "0 0 120 160");
    ASSERT_EQ(Svg::apply(&f.context, svg), 0);
    EXPECT_EQ(f.style().ctm, (MMMatrix2D{2 * One, 0, 0, 2 * One, 0, 0}));
    EXPECT_EQ(f.style().viewMatrix, f.style().ctm);
    EXPECT_EQ(f.engine.workingViewport.width, 120 * One); // percentages now refer to the viewBox
    EXPECT_EQ(f.engine.svgWidth, 240 * One);
    EXPECT_EQ(Svg::sizeWords(svg)[1], 320 * One);
}

TEST(Viewport, AlignmentsMeetSliceAndNone)
{
    struct Case {
        const char *aspect;
        MMMatrix2D expected;
    };
    // viewBox 0 0 100 50 into a 100 x 100 viewport.
    const Case cases[] = {
        {"xMidYMid meet", {One, 0, 0, One, 0, 25 * One}},
        {"xMinYMin meet", {One, 0, 0, One, 0, 0}},
        {"xMaxYMax meet", {One, 0, 0, One, 0, 50 * One}},
        {"xMidYMid slice", {2 * One, 0, 0, 2 * One, -50 * One, 0}},
        {"xMinYMid slice", {2 * One, 0, 0, 2 * One, 0, 0}},
        {"xMaxYMin slice", {2 * One, 0, 0, 2 * One, -100 * One, 0}},
        {"none", {One, 0, 0, 2 * One, 0, 0}},
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *svg = f.document.root();
        f.set(svg, ATTR_width, "100");
        f.set(svg, ATTR_height, "100");
        f.set(svg, ATTR_viewBox, "0 0 100 50");
        f.set(svg, ATTR_preserveAspectRatio, c.aspect);
        ASSERT_EQ(Svg::apply(&f.context, svg), 0) << c.aspect;
        EXPECT_EQ(f.style().ctm, c.expected) << c.aspect;
    }
}

TEST(Viewport, FittingComposesOntoTheViewAndKeepsThePlacement)
{
    StyleFixture f;
    f.style().viewMatrix = MMMatrix2D{One, 0, 0, One, 5 * One, 0};
    f.style().viewportMatrix = MMMatrix2D{One, 0, 0, One, 0, 7 * One};
    f.engine.workingViewport = SVGViewport{0, 0, 100 * One, 100 * One};
    SVGViewport extent;
    ASSERT_TRUE(Viewport::applyAspectRatio(&f.context, 10 * One, 0, 50 * One, 50 * One, AR_MEET, &extent));
    // Scale 2 and the viewBox origin first, then the old view, then placement.
    EXPECT_EQ(f.style().viewMatrix, (MMMatrix2D{2 * One, 0, 0, 2 * One, -15 * One, 0}));
    EXPECT_EQ(f.style().ctm, (MMMatrix2D{2 * One, 0, 0, 2 * One, -15 * One, 7 * One}));
    EXPECT_EQ(extent.width, 50 * One);
}

TEST(Viewport, UnusableViewBoxes)
{
    struct Case {
        const char *viewBox;
        int status;
        uint16_t error;
    };
    const Case cases[] = {
        {"0 0 0.5 10", 0, InvalidViewBoxError}, // whole-number width 0: the view stays
        {"0 0 10 0.9", 0, InvalidViewBoxError},
        {"0 0 -20 10", 0, InvalidViewBoxError},
        {"0 0 0 10", SkipContent, 0},           // nothing inside is drawn
    };
    for (const Case &c : cases) {
        StyleFixture f;
        XMLElement *svg = f.document.root();
        f.set(svg, ATTR_width, "100");
        f.set(svg, ATTR_height, "100");
        f.set(svg, ATTR_viewBox, c.viewBox);
        EXPECT_EQ(Svg::apply(&f.context, svg), c.status) << c.viewBox;
        EXPECT_EQ(f.gc.errors, c.error) << c.viewBox;
        EXPECT_EQ(f.style().viewMatrix, MMMatrix2D::identity()) << c.viewBox;
        EXPECT_EQ(f.engine.workingViewport.width, 100 * One) << c.viewBox;
    }
}

TEST(Viewport, NestedSvgSizes)
{
    StyleFixture f;
    XMLElement *nested = f.document.add(f.document.root(), ELEM_svg);
    f.set(nested, ATTR_width, "0");
    EXPECT_EQ(Svg::apply(&f.context, nested), SkipContent);

    StyleFixture g;
    XMLElement *open = g.document.add(g.document.root(), ELEM_svg);
    g.set(open, ATTR_x, "20");
    g.set(open, ATTR_height, "50%");
    ASSERT_EQ(Svg::apply(&g.context, open), 0);
    EXPECT_EQ(g.engine.viewport.width, 240 * One); // no width: the viewport's
    EXPECT_EQ(g.engine.viewport.height, 160 * One);
    EXPECT_EQ(g.engine.viewport.x, 20 * One);
    EXPECT_EQ(g.style().deviceClip.x1, 0); // a kept width keeps the clip's extent
    EXPECT_EQ(g.style().deviceClip.y2, 160);
}

TEST(Viewport, TheClipNarrowsExceptInKeptDimensions)
{
    struct Case {
        MMFixed width;
        bool keepWidth;
        int16_t x1, x2;
    };
    const MMFixed hundredPercent = (100 * One) | 3;
    const Case cases[] = {
        {100 * One, false, 10, 110},
        {hundredPercent, false, 0, 240}, // exactly 100%: the clip's extent stays
        {0, true, 0, 240},
    };
    for (const Case &c : cases) {
        StyleFixture f;
        MMFixed width = c.width, height = 50 * One;
        Viewport::setViewport(&f.context, 10 * One, 20 * One, &width, &height, c.keepWidth, false, true);
        EXPECT_EQ(f.style().deviceClip.x1, c.x1);
        EXPECT_EQ(f.style().deviceClip.x2, c.x2);
        EXPECT_EQ(f.style().deviceClip.y1, 20);
        EXPECT_EQ(f.style().deviceClip.y2, 70);
        EXPECT_EQ(width, c.width == hundredPercent || c.keepWidth ? 240 * One : 100 * One);
    }

    // A viewport outside the clip empties it, and the svg draws nothing.
    StyleFixture f;
    XMLElement *nested = f.document.add(f.document.root(), ELEM_svg);
    f.set(nested, ATTR_x, "500");
    f.set(nested, ATTR_width, "10");
    f.set(nested, ATTR_height, "10");
    EXPECT_EQ(Svg::apply(&f.context, nested), SkipContent);
}

TEST(Viewport, AHostSizeReplacesTheRootsSizeAndCorner)
{
    StyleFixture f;
    f.documentState.hostWidth = 176;
    f.documentState.hostHeight = 208;
    XMLElement *svg = f.document.root();
    f.set(svg, ATTR_x, "30");
    f.set(svg, ATTR_width, "240");
    ASSERT_EQ(Svg::apply(&f.context, svg), 0);
    EXPECT_EQ(f.engine.viewport.x, 0);
    EXPECT_EQ(f.engine.viewport.width, 176 * One);
    EXPECT_EQ(f.engine.viewport.height, 208 * One);
}

namespace {

// Whether the pixel of a 40 x 40 drawing is the content's green.
struct Drawing {
    QImage image;
    explicit Drawing(const std::string &content)
    {
        const std::string document = "<svg xmlns='http://www.w3.org/2000/svg' "
                                     "xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='40'>" +
                                     content + "</svg>";
        std::string error;
        EXPECT_EQ(renderSvg("file:///t/nested.svg", (const uint8_t *)document.data(), document.size(), 40, 40, &image,
                            &error),
                  0)
            << error;
    }
    bool green(int x, int y) const { return image.pixel(x, y) == qRgb(0, 255, 0); }
};

const char *const GreenSquare = "<rect width='40' height='40' fill='#00ff00'/>";

} // namespace

// An svg shown by a use takes the use's width and height in place of its
// own; a use's 0 (its default) replaces nothing. Without a viewBox the
// content stays where it is and is clipped to the viewport at (x, y).
TEST(ViewportRender, AnSvgShownByAUseTakesTheUsesSize)
{
    const std::string svg = std::string("<defs><svg id='s' x='10' y='10' width='5' height='5'>") + GreenSquare +
                            "</svg></defs>";
    const Drawing sized(svg + "<use xlink:href='#s' width='20' height='20'/>");
    EXPECT_TRUE(sized.green(11, 11));
    EXPECT_TRUE(sized.green(28, 28));
    EXPECT_FALSE(sized.green(32, 32));
    EXPECT_FALSE(sized.green(8, 8));

    const Drawing zero(svg + "<use xlink:href='#s' width='0' height='20'/>");
    EXPECT_TRUE(zero.green(12, 12));
    EXPECT_FALSE(zero.green(17, 12)) << "a width of 0 on the use replaces nothing";
    EXPECT_TRUE(zero.green(12, 28));

    // Without its own width the svg keeps the viewport's (the use's is not
    // taken); its own height is replaced.
    const Drawing unsized(std::string("<defs><svg id='s' x='10' y='10' height='5'>") + GreenSquare +
                          "</svg></defs><use xlink:href='#s' width='20' height='20'/>");
    EXPECT_TRUE(unsized.green(38, 12));
    EXPECT_TRUE(unsized.green(12, 28));
    EXPECT_FALSE(unsized.green(12, 32));

    // The content of an svg without a viewBox is not moved to (x, y): a
    // 15 x 15 square at the origin shows only where it overlaps the clip.
    const Drawing untranslated("<svg x='10' y='10' width='20' height='20'>"
                               "<rect width='15' height='15' fill='#00ff00'/></svg>");
    EXPECT_TRUE(untranslated.green(12, 12));
    EXPECT_FALSE(untranslated.green(20, 20));
    EXPECT_FALSE(untranslated.green(5, 5));
}

// A percentage x or y of a nested svg is a share of the viewport it stands
// in, not a plain number.
TEST(ViewportRender, PercentagePositionsOfANestedSvgResolveAgainstTheViewport)
{
    const Drawing placed(std::string("<svg x='50%' y='25%' width='10' height='10'>") + GreenSquare + "</svg>");
    EXPECT_TRUE(placed.green(25, 15));
    EXPECT_FALSE(placed.green(15, 15));
    EXPECT_FALSE(placed.green(25, 25));
}
