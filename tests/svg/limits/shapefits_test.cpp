// A shape too large for the rasteriser's work blocks costs only itself: it
// is left out with one log line, and what comes before and after it draws.
#include "render/render_support.h"

#include "graphics2d/path/mmflatten.h"
#include "graphics2d/stroke/mmworkfits.h"

#include "limits/limits_support.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

using vesktest::Scene;

using vesktest::repeated;

namespace {

const uint32_t Green = 0xFF008000u, Blue = 0xFF0000FFu;

std::string around(const std::string &shape)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
           "<rect width='50' height='50' fill='green'/>" +
           shape + "<rect x='50' width='50' height='50' fill='blue'/></svg>";
}

} // namespace

TEST(ShapeFits, AShapeTooLargeToDrawIsLeftOutAloneWithOneLine)
{
    const uint64_t fillLimit = TIRN::Graphics2D::mmFillPointsLimit();
    ASSERT_GT(fillLimit, 100000u) << "far above any real skin's paths";
    struct Case {
        const char *name;
        std::string shape;
        const char *line;
    } cases[] = {
        {"a filled path of more points than the fill takes",
         "<path d='M10 60" + repeated("h1h-1", fillLimit / 2 + 1) + "' fill='red'/>",
         "SVG: a path fill of more than "},
        {"a thick stroke with round joins over 60000 segments",
         "<path d='M10 60" + repeated("l1 1l-1 0", 30000) +
             "' fill='none' stroke='red' stroke-width='20' stroke-linejoin='round'/>",
         "SVG: a path stroke of 60002 points is too large to draw and is left out\n"},
        {"a polygon of more points than the fill takes",
         "<polygon points='" + repeated("10,60 11,61 ", fillLimit / 2 + 1) + "' fill='red'/>",
         "SVG: a polygon fill of "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(around(c.shape)));
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, s.drawAll()) << "the walk goes on";
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(0u, log.find(c.line)) << log;
        EXPECT_EQ(log.size() - 1, log.find('\n')) << "one line: " << log;
        EXPECT_EQ(Green, s.pixel(10, 10));
        EXPECT_EQ(Blue, s.pixel(60, 10));
        EXPECT_EQ(0u, s.pixel(30, 70)) << "the shape itself is not drawn";
    }
}

TEST(ShapeFits, ShapesThatFitDrawAsBefore)
{
    Scene s(100, 100);
    // Many segments, thin stroke with miter joins, and curves: all fit.
    ASSERT_EQ(0, s.load(around("<path d='M10 60" + repeated("l1 1l-1 0", 30000) +
                               "' fill='none' stroke='red' stroke-width='2'/><path d='M60 60" +
                               repeated("q5 5 10 0t-10 0", 2000) + "z' fill='red'/>")));
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, s.drawAll());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0xFFFF0000u, s.pixel(10, 70));
}

// No stroke of up to 10,000 points is left out, whatever its join, cap and
// width: the check counts what the stroker really adds at each join (a
// zigzag turns nearly all the way round at every point, the most a round
// join can take; it stays within the view, as the scan converter then keeps
// no clamped copy of it).
TEST(ShapeFits, StrokesOfTenThousandPointsFitWithEveryJoinAndCap)
{
    std::string zigzag = "M40 40";
    for (int i = 1; i < 10000; ++i)
        zigzag += (i & 1 ? " L160 " : " L40 ") + std::to_string(40 + i * 0.012);
    for (const char *join : {"miter", "round", "bevel"}) {
        for (const char *cap : {"butt", "round", "square"}) {
            for (const char *width : {"1", "8", "40"}) {
                for (const char *dashes : {"none", "300 1"}) {
                if (strcmp(dashes, "none") != 0 && strcmp(join, "round") != 0)
                    continue; /* dashed, the hardest join is enough */
                SCOPED_TRACE(std::string(join) + " join, " + cap + " cap, width " + width + ", dashes " + dashes);
                Scene s(800, 800);
                ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 200'><path d='" + zigzag +
                                    "' fill='none' stroke='red' stroke-width='" + width + "' stroke-linejoin='" + join +
                                    "' stroke-linecap='" + cap + "' stroke-dasharray='" + dashes + "'/></svg>"));
                testing::internal::CaptureStderr();
                EXPECT_EQ(0, s.drawAll());
                EXPECT_EQ("", testing::internal::GetCapturedStderr());
                EXPECT_GT(s.pixel(400, 400) >> 24, 0xC0u) << "drawn (a gap of the dashes may cross the pixel)";
                }
            }
        }
    }
}

// A fill is checked by the points drawing really flattens its curves into:
// curves many enough to pass the fill's limit at their full room, but flat,
// draw.
TEST(ShapeFits, AFillIsCheckedByItsFlattenedPoints)
{
    const uint64_t curves = TIRN::Graphics2D::mmFillPointsLimit() / TIRN::Graphics2D::MM_FLATTEN_CURVE_ROOM + 1;
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(around("<path d='M10 60" + repeated("q0.001 0.001 0.002 0", curves) +
                               "v30h-5z' fill='red'/>")));
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, s.drawAll());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0xFFFF0000u, s.pixel(8, 80));
}
