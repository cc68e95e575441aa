// A solid fill is painted by the coverage sweep as it finds each row's
// spans. Through the context, against the converter's own coverage gathered
// by a plain sink and blended pixel by pixel (mmBlend under the opacity) over
// mottled pixels: shapes with partly covered columns, steady rows repeated
// from a kept row, rows of more spans than one batch, rows cut by the clip
// on both sides; translucent colours and opacities, every kind of
// anti-aliasing, targets with and without padding after each row, with the
// wide vector switch off and on.
#include "raster_support.h"

#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmsolidfill.h"
#include "graphics2d/paint/mmvectors.h"
#include "graphics2d/scan/mmscan.h"
#include "graphics2d/status/mmstatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::pt;

namespace {

const int kWidth = 320;
const int kHeight = 60;

struct WideSwitchKept {
    bool before = mmSetWideVectors(false);
    ~WideSwitchKept() { mmSetWideVectors(before); }
};

std::vector<MMPoint2D> circle(double cx, double cy, double r, int n)
{
    std::vector<MMPoint2D> points;
    for (int k = 0; k < n; ++k)
        points.push_back(pt(cx + r * std::cos(2 * M_PI * k / n), cy + r * std::sin(2 * M_PI * k / n)));
    return points;
}

// Half-pixel teeth two pixels apart on a spine: every row above the spine
// has one span per tooth, all apart, more than a batch holds.
std::vector<MMPoint2D> comb(int teeth)
{
    std::vector<MMPoint2D> points = { pt(1.25, 52.5) };
    for (int k = 0; k < teeth; ++k) {
        const double x = 1.25 + 2 * k;
        if (k > 0)
            points.push_back(pt(x, 50));
        points.push_back(pt(x, 4.5));
        points.push_back(pt(x + 0.5, 4.5));
        if (k + 1 < teeth)
            points.push_back(pt(x + 0.5, 50));
    }
    points.push_back(pt(1.75 + 2 * (teeth - 1), 52.5));
    return points;
}

std::vector<MMPoint2D> star(double cx, double cy, double r)
{
    std::vector<MMPoint2D> points;
    for (int k = 0; k < 5; ++k)
        points.push_back(pt(cx + r * std::sin(4 * M_PI * k / 5), cy - r * std::cos(4 * M_PI * k / 5)));
    return points;
}

struct Shape {
    const char *name;
    std::vector<MMPoint2D> points;
    uint8_t fillRule;
};

std::vector<Shape> shapes()
{
    return {
        { "circle", circle(40.4, 30.7, 24.3, 64), MM_FILL_NONZERO },
        { "fractional rectangle", vesktest::rectangle(100.3, 8.6, 180.8, 50.2), MM_FILL_NONZERO },
        { "bar past both sides", vesktest::rectangle(-5, 10.5, kWidth + 5, 40.25), MM_FILL_NONZERO },
        { "comb", comb(150), MM_FILL_NONZERO },
        { "star, nonzero", star(260.2, 31.1, 27.6), MM_FILL_NONZERO },
        { "star, even-odd", star(260.2, 31.1, 27.6), MM_FILL_EVENODD },
    };
}

struct Rows {
    int32_t y;
    int32_t rows;
};

void recordRows(void *target, int32_t y, int32_t rows, const MMSpan *, uint32_t)
{
    static_cast<std::vector<Rows> *>(target)->push_back(Rows{ y, rows });
}

} // namespace

TEST(SolidFill, PaintsTheConvertersCoverageBlended)
{
    const MMRegion clips[] = { { 0, 0, kWidth, kHeight }, { 20, 3, kWidth - 9, kHeight - 4 } };
    const uint8_t antiAliasings[] = { 0, 2, 4, MM_ANTIALIAS_EXACT };
    const uint32_t colours[] = { 0xFF3366CC, 0x80FF8040 };
    const MMFixed opacities[] = { 0x10000, 0xFE81, 0x9000 };
    const int strides[] = { kWidth, kWidth + 7 };
    const WideSwitchKept kept;
    for (bool wide : { false, true }) {
        if (wide && !mmWideVectorsAvailable())
            continue;
        mmSetWideVectors(wide);
        for (const Shape &shape : shapes())
            for (const MMRegion &clip : clips)
                for (uint8_t antiAliasing : antiAliasings) {
                    vesktest::CoverageGrid grid(kWidth, kHeight);
                    MMScanJob job{};
                    job.shape = MMScanPolygon{ shape.points.data(), (uint32_t)shape.points.size() };
                    job.fillRule = shape.fillRule;
                    job.antiAliasing = antiAliasing;
                    job.bounds = clip;
                    job.surface = MMRegion{ 0, 0, kWidth, kHeight };
                    ASSERT_EQ(grid.convert(job), MM_OK);
                    ASSERT_TRUE(grid.spansWellFormed());
                    for (uint32_t colour : colours)
                        for (MMFixed opacity : opacities)
                            for (int stride : strides) {
                                const std::string what = std::string(shape.name) + ", clip " +
                                                         std::to_string(clip.x1) + ", aa " +
                                                         std::to_string(antiAliasing) + ", colour " +
                                                         std::to_string(colour) + ", opacity " +
                                                         std::to_string(opacity) + ", stride " +
                                                         std::to_string(stride) + ", wide " + std::to_string(wide);
                                std::vector<uint32_t> pixels = vesktest::mottled((size_t)stride * kHeight);
                                std::vector<uint32_t> want = pixels;
                                for (int y = 0; y < kHeight; ++y)
                                    for (int x = 0; x < kWidth; ++x)
                                        if (grid.at(x, y) > 0) {
                                            uint32_t &p = want[(size_t)y * stride + x];
                                            p = mmBlend(colour, p, vesktest::underOpacity(grid.at(x, y), opacity));
                                        }
                                vesktest::Canvas canvas(kWidth, kHeight);
                                canvas.gc.target.pixels = pixels.data();
                                canvas.gc.target.bytesPerLine = (uint32_t)stride * 4;
                                canvas.gc.style.deviceClip = clip;
                                canvas.gc.style.antiAliasing = antiAliasing;
                                canvas.gc.style.fillRule = shape.fillRule;
                                canvas.gc.style.fillPaint.colour = colour;
                                canvas.gc.style.fillPaint.opacity = opacity;
                                canvas.fill(shape.points);
                                ASSERT_EQ(canvas.gc.errors, 0u) << what;
                                ASSERT_TRUE(pixels == want) << what;
                            }
                }
    }
}

// Rows between vertical edges are gathered once and repeated: a solid sink
// gets a rectangle's steady rows in one call, whatever the sweep painted.
TEST(SolidFill, SteadyRowsAreStillRepeated)
{
    std::vector<uint32_t> pixels(64 * 64);
    const MMSolidFill fill = mmSolidFill(0xFF102030, 0x10000, pixels.data(), 64 * 4);
    for (uint8_t antiAliasing : { (uint8_t)0, (uint8_t)2, MM_ANTIALIAS_EXACT }) {
        const std::vector<MMPoint2D> rect = vesktest::rectangle(3.5, 2.25, 40.75, 50.5);
        MMScanJob job{};
        job.shape = MMScanPolygon{ rect.data(), (uint32_t)rect.size() };
        job.antiAliasing = antiAliasing;
        job.bounds = MMRegion{ 0, 0, 64, 64 };
        MMStackContext stack{};
        stack.Create(2000);
        MMCoverageLine line{};
        ASSERT_EQ(line.Reserve(64), MM_OK);
        std::vector<Rows> repeated;
        ASSERT_EQ(mmScanConvert(job, &stack, &line, MMSpanSink{ recordRows, &repeated, &fill }), MM_OK);
        ASSERT_EQ(repeated.size(), 1u) << "aa " << (int)antiAliasing;
        EXPECT_GE(repeated[0].rows, 45) << "aa " << (int)antiAliasing;
        line.Release();
        stack.Destroy();
    }
}
