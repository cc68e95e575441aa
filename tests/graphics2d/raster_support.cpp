#include "raster_support.h"

#include "graphics2d/path/mmpath.h"
#include "graphics2d/status/mmstatus.h"

#include <algorithm>

using namespace TIRN::Graphics2D;

namespace vesktest {

std::vector<uint32_t> mottled(size_t n)
{
    std::vector<uint32_t> pixels(n);
    for (size_t i = 0; i < n; ++i)
        pixels[i] = (uint32_t)(i + 1) * 2654435761u;
    return pixels;
}

int32_t underOpacity(int32_t coverage, MMFixed opacity)
{
    return opacity < 0xFE81 ? (coverage * (opacity > 0 ? opacity >> 8 : 0)) >> 8 : coverage;
}

std::vector<MMPoint2D> rectangle(double x1, double y1, double x2, double y2)
{
    return { pt(x1, y1), pt(x2, y1), pt(x2, y2), pt(x1, y2) };
}

void addPolygon(MMPath &path, const std::vector<MMPoint2D> &points)
{
    path.MoveTo(points[0]);
    path.BezierTo(MM_PATH_LINE, points.data() + 1, (uint32_t)points.size() - 1);
    path.Close();
}

Canvas::Canvas(int width, int height, uint32_t background)
    : mWidth(width), mHeight(height), mBackground(background), mPixels((size_t)width * height, background)
{
    gc.target.width = (uint16_t)width;
    gc.target.height = (uint16_t)height;
    gc.target.bytesPerLine = (uint32_t)width * 4;
    gc.target.pixels = mPixels.data();
    gc.style.deviceClip = MMRegion{ 0, 0, (int16_t)width, (int16_t)height };
}

std::vector<uint32_t> Canvas::box(int x, int y, int w, int h) const
{
    std::vector<uint32_t> out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            out.push_back(at(i, j));
    return out;
}

int Canvas::changedPixels() const
{
    return (int)std::count_if(mPixels.begin(), mPixels.end(), [this](uint32_t p) { return p != mBackground; });
}

void Canvas::fill(std::vector<MMPoint2D> points)
{
    gc.paint = gc.style.fillPaint;
    gc.rasterPolygon(points.data(), (uint32_t)points.size());
}

CoverageGrid::CoverageGrid(int width, int height)
    : mWidth(width), mHeight(height), mCoverage((size_t)width * height, 0), mStack{}, mLine{}
{
    mStack.Create(2000);
    mLine.Release();
    mLine.Reserve((uint32_t)width);
}

CoverageGrid::~CoverageGrid()
{
    mLine.Release();
    mStack.Destroy();
}

int CoverageGrid::convert(MMScanJob job)
{
    if (job.bounds.x2 == 0)
        job.bounds = MMRegion{ 0, 0, (int16_t)mWidth, (int16_t)mHeight };
    mLastRow = -1;
    const MMSpanSink sink{ &CoverageGrid::paintRows, this };
    return mmScanConvert(job, &mStack, &mLine, sink);
}

int CoverageGrid::convert(const std::vector<MMPoint2D> &shape, uint8_t antiAliasing, uint8_t fillRule)
{
    MMScanJob job{};
    job.shape = MMScanPolygon{ shape.data(), (uint32_t)shape.size() };
    job.antiAliasing = antiAliasing;
    job.fillRule = fillRule;
    return convert(job);
}

void CoverageGrid::paintRows(void *grid, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
{
    CoverageGrid *self = static_cast<CoverageGrid *>(grid);
    if (rows < 1 || count < 1 || y < self->mLastRow || y < 0 || y + rows > self->mHeight) {
        self->mWellFormed = false;
        return;
    }
    for (int32_t r = y; r < y + rows; ++r) {
        if (r != self->mLastRow)
            self->mLastEnd = INT32_MIN;
        self->mLastRow = r;
        for (uint32_t i = 0; i < count; ++i) {
            const MMSpan &s = spans[i];
            if (s.length < 1 || s.x < self->mLastEnd || s.x < 0 || s.x + s.length > self->mWidth ||
                s.coverage < 1 || s.coverage > MM_COVERAGE_FULL) {
                self->mWellFormed = false;
                continue;
            }
            for (int32_t k = 0; k < s.length; ++k)
                self->mCoverage[(size_t)r * self->mWidth + s.x + k] += s.coverage;
            self->mLastEnd = s.x + s.length;
        }
    }
}

int64_t CoverageGrid::total() const
{
    int64_t sum = 0;
    for (int32_t c : mCoverage)
        sum += c;
    return sum;
}

bool coverageLineIsClean(const MMCoverageLine &line)
{
    for (uint32_t c = 0; c < line.capacity; ++c)
        if (line.cells[c] || line.cover[c])
            return false;
    for (uint32_t w = 0; w < line.capacity / 32; ++w)
        if (line.marks[w])
            return false;
    return line.isEmpty();
}

} // namespace vesktest
