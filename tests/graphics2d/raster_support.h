#pragma once
// Helpers of the rasteriser tests: a context drawing into its own pixel
// buffer, polygons and paths written in pixels, and the scan converter driven
// alone with its spans gathered into a grid of 16.16 coverage.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/scan/mmscan.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vesktest {

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMPoint2D;

inline MMFixed fx(double v)
{
    return (MMFixed)std::lround(v * 65536.0);
}

inline MMPoint2D pt(double x, double y)
{
    return MMPoint2D{ fx(x), fx(y) };
}

// n pixels that differ in every byte, alpha included: a background on which
// every blend shows.
std::vector<uint32_t> mottled(size_t n);

// The coverage a solid paint blends with under its opacity: scaled by the
// opacity's top byte below 0xFE81, else unchanged.
int32_t underOpacity(int32_t coverage, MMFixed opacity);

// A device-space rectangle as a polygon, clockwise on screen.
std::vector<MMPoint2D> rectangle(double x1, double y1, double x2, double y2);

// A closed path of straight lines through the points (moved to, lined, closed
// and ended).
void addPolygon(TIRN::Graphics2D::MMPath &path, const std::vector<MMPoint2D> &points);

// A context with a width x height target of its own, cleared to background,
// and the device clip covering it.
class Canvas
{
public:
    Canvas(int width, int height, uint32_t background = 0xFF000000);

    TIRN::Graphics2D::MMContext2D gc;

    uint32_t at(int x, int y) const { return mPixels[(size_t)y * mWidth + x]; }
    const std::vector<uint32_t> &pixels() const { return mPixels; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // The pixels differing from the background.
    int changedPixels() const;
    // The pixels of a w x h box at (x, y), row by row.
    std::vector<uint32_t> box(int x, int y, int w, int h) const;

    // Fills a device-space polygon with the style's fill paint.
    void fill(std::vector<MMPoint2D> points);

private:
    int mWidth;
    int mHeight;
    uint32_t mBackground;
    std::vector<uint32_t> mPixels;
};

// The scan converter alone: the coverage (16.16) it hands out per pixel.
class CoverageGrid
{
public:
    CoverageGrid(int width, int height);
    ~CoverageGrid();

    // Converts the job (its bounds default to the whole grid) and answers the
    // converter's status; coverage accumulates over calls.
    int convert(TIRN::Graphics2D::MMScanJob job);
    int convert(const std::vector<MMPoint2D> &shape, uint8_t antiAliasing, uint8_t fillRule = 0);

    int32_t at(int x, int y) const { return mCoverage[(size_t)y * mWidth + x]; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Row order and span order as the converter promises them.
    bool spansWellFormed() const { return mWellFormed; }
    int64_t total() const;

private:
    static void paintRows(void *grid, int32_t y, int32_t rows, const TIRN::Graphics2D::MMSpan *spans,
                          uint32_t count);

    int mWidth;
    int mHeight;
    std::vector<int32_t> mCoverage;
    TIRN::Graphics2D::MMStackContext mStack;
    TIRN::Graphics2D::MMCoverageLine mLine;
    int32_t mLastRow = -1;
    int32_t mLastEnd = 0;
    bool mWellFormed = true;
};

// Whether a coverage line was left as a sweep must leave it: both
// accumulators and the bitmap zero, and nothing held.
bool coverageLineIsClean(const TIRN::Graphics2D::MMCoverageLine &line);

} // namespace vesktest
