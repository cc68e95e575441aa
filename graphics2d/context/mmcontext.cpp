/* MMContext2D construction and destruction. The context takes its reference
 * on the shared font engine and makes its text layout manager here; without a
 * font fontMetrics stays null and text draws nothing. Also the one door
 * through which shapes' fill and stroke outlines reach scan conversion. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/scan/mmscan.h"

namespace TIRN {
namespace Graphics2D {

namespace {

const MMFixed kDefaultFontSize = 12 * MM_FIX_ONE;
const MMFixed kDefaultMiterLimit = 4 * MM_FIX_ONE;
const uint8_t kDefaultAntiAliasing = 2; /* four sub-scanlines */

MMRenderStyle solidPaint(uint32_t colour)
{
    MMRenderStyle paint{};
    paint.kind = MM_PAINT_SOLID;
    paint.colour = colour;
    paint.opacity = MM_FIX_ONE;
    return paint;
}

MMRenderStyle noPaint()
{
    MMRenderStyle paint{};
    paint.kind = MM_PAINT_NONE;
    paint.opacity = MM_FIX_ONE;
    return paint;
}

} // namespace

MMContext2D::MMContext2D()
{
    /* A failed allocation here leaves a stack, coverage line or cache that
     * refuses every request: drawing then sets MM_ERROR_NO_MEMORY. */
    stack.Create(StackWords);
    glyphCache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM);
    coverage.Release();
    coverage.Reserve(InitialCoverageWidth);

    style.strokePaint = noPaint();
    style.fillPaint = solidPaint(0xFF000000);
    style.fontSize = kDefaultFontSize;
    style.viewportMatrix = MMMatrix2D::identity();
    style.viewMatrix = MMMatrix2D::identity();
    style.ctm = MMMatrix2D::identity();
    style.halfStrokeWidth = MM_FIX_HALF;
    style.miterLimit = kDefaultMiterLimit;
    style.opacity = MM_FIX_ONE;
    style.imageSampling = MM_SAMPLING_BILINEAR;
    style.antiAliasing = kDefaultAntiAliasing;
    style.visibility = 1;
    target.fillColour = 0xFFFFFFFF;
    pointStride = 1;
    initFontLib();
    updateFont();
    initTextLayoutManager();
}

/* The stack settles into one chunk of its high-water size at the first
 * allocation on an empty stack; drawing operations let that happen as they
 * end, so that an operation that needed more scratch than ever before pays
 * for it itself and the next frame of the same scene allocates nothing. */
void MMContext2D::settleScratch()
{
    if (stack.used == 0 && stack.first && stack.highWater > stack.first->freeWords)
        stack.DeAlloc(stack.Alloc(1));
}

void MMContext2D::fillOutline(const MMPoint2D *points, uint32_t count, bool stroke)
{
    if (outlineRecorder)
        outlineRecorder->record(outlineRecorder->data, points, count, stroke);
    /* rasterPolygon moves the points only into a glyph map's own pixels;
     * every caller that paints glyph maps hands over a scratch copy. */
    MMPoint2D *polygon = const_cast<MMPoint2D *>(points);
    if (!stroke) {
        paint = style.fillPaint;
        rasterPolygon(polygon, count);
        return;
    }
    const uint8_t rule = style.fillRule;
    style.fillRule = MM_FILL_NONZERO;
    paint = style.strokePaint;
    rasterPolygon(polygon, count);
    style.fillRule = rule;
}

MMContext2D::~MMContext2D()
{
    glyphCache.Destroy();
    releaseFont();
    releaseFontLib();
    releaseTextLayoutManager();
    stack.Destroy();
    coverage.Release();
}

} // namespace Graphics2D
} // namespace TIRN
