/* MMContext2D::rasterPolygon, the front door of scan conversion: it records
 * the polygon's box, checks everything the converter relies on once (the
 * target, the clip rectangle clamped to the target, the paint, the mode),
 * makes the coverage line wide enough, and hands each finished row to the
 * painter of the current paint. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/scan/mmscan.h"
#include "graphics2d/context/mmstatus.h"

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

inline MMFixed addSaturated(MMFixed a, MMFixed b)
{
    const int64_t sum = (int64_t)a + b;
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : (MMFixed)sum);
}

inline int32_t pixelEdge(int32_t column)
{
    return column * MM_FIX_ONE;
}

} // namespace

MMFixedRegion MMContext2D::boxOf(const MMPoint2D *points, uint32_t count, MMFixed offset)
{
    MMFixed minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (uint32_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return MMFixedRegion{ addSaturated(minX, offset), addSaturated(minY, offset), addSaturated(maxX, offset),
                          addSaturated(maxY, offset) };
}

void MMContext2D::includeInBBox(const MMFixedRegion &box)
{
    if (!accumulateBBox) {
        bbox = box;
        return;
    }
    bbox.x1 = std::min(bbox.x1, box.x1);
    bbox.y1 = std::min(bbox.y1, box.y1);
    bbox.x2 = std::max(bbox.x2, box.x2);
    bbox.y2 = std::max(bbox.y2, box.y2);
}

/* The device clip within the target and the surface limit; false when no
 * pixel can be written. A row holds no more pixels than bytesPerLine allows. */
bool MMContext2D::paintableClip(MMRegion *clip) const
{
    if (!target.pixels)
        return false;
    const int32_t width = std::min<int32_t>({ target.width, (int32_t)(target.bytesPerLine / 4), MM_MAX_SURFACE_SIZE });
    const int32_t height = std::min<int32_t>(target.height, MM_MAX_SURFACE_SIZE);
    const int32_t x1 = std::max<int32_t>(style.deviceClip.x1, 0);
    const int32_t y1 = std::max<int32_t>(style.deviceClip.y1, 0);
    const int32_t x2 = std::min<int32_t>(style.deviceClip.x2, width);
    const int32_t y2 = std::min<int32_t>(style.deviceClip.y2, height);
    if (x1 >= x2 || y1 >= y2)
        return false;
    *clip = MMRegion{ (int16_t)x1, (int16_t)y1, (int16_t)x2, (int16_t)y2 };
    return true;
}

void MMContext2D::rasterPolygon(MMPoint2D *points, uint32_t count)
{
    if (!points || count == 0)
        return;
    /* The box is kept in pixel space (+0.5), as the engine's dirty regions
     * expect. */
    const MMFixedRegion box = boxOf(points, count, MM_FIX_HALF);
    includeInBBox(box);
    if (count < 3 || boundsOnly || box.x1 == box.x2 || box.y1 == box.y2)
        return;
    MMRegion clip;
    if (!paintableClip(&clip))
        return;
    if (box.x2 <= pixelEdge(clip.x1) || box.x1 >= pixelEdge(clip.x2) || box.y2 <= pixelEdge(clip.y1) ||
        box.y1 >= pixelEdge(clip.y2))
        return;
    if (paint.kind != MM_PAINT_SOLID)
        return; /* the painters of the other kinds arrive with their paints */
    if (coverage.Reserve((uint32_t)(clip.x2 - clip.x1)) != MM_OK) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    MMScanJob job{};
    job.shape = MMScanPolygon{ points, count };
    job.clip = MMScanPolygon{ style.clipPolygon, style.clipPolygon ? style.clipPointCount : 0 };
    job.fillRule = style.fillRule == MM_FILL_EVENODD ? MM_FILL_EVENODD : MM_FILL_NONZERO;
    job.clipRule = style.clipRule == MM_FILL_EVENODD ? MM_FILL_EVENODD : MM_FILL_NONZERO;
    job.antiAliasing = style.antiAliasing == MM_ANTIALIAS_EXACT
                           ? MM_ANTIALIAS_EXACT
                           : std::min(style.antiAliasing, MM_ANTIALIAS_MAX_SHIFT);
    job.bounds = clip;
    const MMSpanSink sink{ &MMContext2D::paintRows, this };
    if (mmScanConvert(job, &stack, &coverage, sink) == MM_NO_MEMORY)
        errors |= MM_ERROR_NO_MEMORY;
}

void MMContext2D::paintRows(void *context, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
{
    MMContext2D *gc = static_cast<MMContext2D *>(context);
    gc->row = y;
    gc->rowPixels = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(gc->target.pixels) +
                                                 (size_t)y * gc->target.bytesPerLine);
    switch (gc->paint.kind) {
    case MM_PAINT_SOLID:
        gc->drawSolidStrip(spans, count, rows);
        break;
    default:
        break;
    }
}

} // namespace Graphics2D
} // namespace TIRN
