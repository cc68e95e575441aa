/* MMContext2D::rasterPolygon, the front door of scan conversion: it records
 * the polygon's box, checks everything the converter relies on once (the
 * target, the clip rectangle clamped to the target, the paint, the mode),
 * makes the coverage line wide enough, and hands each finished row to the
 * painter of the current paint. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/scan/mmscan.h"
#include "graphics2d/status/mmstatus.h"
#include "graphics2d/cache/mmglyphbitmap.h"

#include <string.h>

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

inline MMFixed addSaturated(MMFixed a, MMFixed b)
{
    const int64_t sum = (int64_t)a + b;
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : (MMFixed)sum);
}

/* box moved by offset on both axes, its sides saturating. */
inline MMFixedRegion offsetBox(const MMFixedRegion &box, MMFixed offset)
{
    return MMFixedRegion{ addSaturated(box.x1, offset), addSaturated(box.y1, offset), addSaturated(box.x2, offset),
                          addSaturated(box.y2, offset) };
}

inline int32_t pixelEdge(int32_t column)
{
    return column * MM_FIX_ONE;
}

/* Whether a paint can put anything on the target: the kinds none and
 * nothing, gradients without stops and images without pixels cannot. */
bool paintable(const MMRenderStyle &paint)
{
    switch (paint.kind) {
    case MM_PAINT_SOLID:
    case MM_PAINT_SOLID_XOR:
    case MM_PAINT_PICKING:
        return true;
    case MM_PAINT_LINEAR_GRADIENT:
        return paint.linear.stops.count > 0 && paint.linear.stops.colours && paint.linear.stops.offsets;
    case MM_PAINT_RADIAL_GRADIENT:
        return paint.radial.stops.count > 0 && paint.radial.stops.colours && paint.radial.stops.offsets;
    case MM_PAINT_IMAGE_PATTERN: {
        const MMPixmap &image = paint.pattern.image;
        const uint64_t rowBytes = (uint64_t)image.width * (image.palette ? 1 : 4);
        return image.pixels && image.width > 0 && image.height > 0 && image.bytesPerLine >= rowBytes;
    }
    default:
        return false;
    }
}

bool ascending(const MMGradientStops &stops)
{
    for (uint32_t i = 1; i < stops.count; ++i) {
        if (stops.offsets[i] < stops.offsets[i - 1])
            return false;
    }
    return true;
}

/* Stop offsets that fall back are raised to the one before them (as SVG
 * does), in a copy that the paint then uses. */
void makeAscending(MMGradientStops &stops, MMFixed *copy)
{
    copy[0] = stops.offsets[0];
    for (uint32_t i = 1; i < stops.count; ++i)
        copy[i] = stops.offsets[i] < copy[i - 1] ? copy[i - 1] : stops.offsets[i];
    stops.offsets = copy;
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
    return offsetBox(MMFixedRegion{ minX, minY, maxX, maxY }, offset);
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

/* The target's pixels within the surface limit. A row holds no more pixels
 * than bytesPerLine allows. */
MMRegion MMContext2D::paintableSurface() const
{
    const int32_t width = std::min<int32_t>({ target.width, (int32_t)(target.bytesPerLine / 4), MM_MAX_SURFACE_SIZE });
    const int32_t height = std::min<int32_t>(target.height, MM_MAX_SURFACE_SIZE);
    return MMRegion{ 0, 0, (int16_t)width, (int16_t)height };
}

/* The device clip within the paintable surface; false when no pixel can be
 * written. */
bool MMContext2D::paintableClip(MMRegion *clip) const
{
    if (!target.pixels)
        return false;
    const MMRegion surface = paintableSurface();
    const int32_t x1 = std::max<int32_t>(style.deviceClip.x1, 0);
    const int32_t y1 = std::max<int32_t>(style.deviceClip.y1, 0);
    const int32_t x2 = std::min<int32_t>(style.deviceClip.x2, surface.x2);
    const int32_t y2 = std::min<int32_t>(style.deviceClip.y2, surface.y2);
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
     * expect; the converter takes it in device space. */
    const MMFixedRegion deviceBox = boxOf(points, count, 0);
    const MMFixedRegion box = offsetBox(deviceBox, MM_FIX_HALF);
    includeInBBox(box);
    if (count < 3 || boundsOnly || box.x1 == box.x2 || box.y1 == box.y2)
        return;
    if (paint.kind == MM_PAINT_GLYPH_MAP) {
        rasterGlyphMap(points, count, box);
        return;
    }
    MMRegion clip;
    if (!paintableClip(&clip))
        return;
    if (box.x2 <= pixelEdge(clip.x1) || box.x1 >= pixelEdge(clip.x2) || box.y2 <= pixelEdge(clip.y1) ||
        box.y1 >= pixelEdge(clip.y2))
        return;
    MMFixed *monotone = nullptr;
    if (!preparePaint(&monotone))
        return;
    /* The polygon is cut to the whole target, not to the clip: a dirty
     * rectangle then paints what a full redraw gives its pixels. */
    scan(points, count, clip, paintableSurface(), true, &deviceBox);
    stack.DeAlloc(monotone);
}

/* Makes paint ready for its strip painter: false when it paints nothing or
 * memory ran out. A gradient's offsets are made ascending in a block of the
 * stack (*monotone, null when they already were) that the caller gives back
 * once painted. */
bool MMContext2D::preparePaint(MMFixed **monotone)
{
    *monotone = nullptr;
    gradientSetUp.ready = 0;
    if (!paintable(paint))
        return false;
    if (paint.kind == MM_PAINT_LINEAR_GRADIENT || paint.kind == MM_PAINT_RADIAL_GRADIENT) {
        MMGradientStops &stops = paint.kind == MM_PAINT_LINEAR_GRADIENT ? paint.linear.stops : paint.radial.stops;
        if (!ascending(stops)) {
            *monotone = stops.count <= MMStackContext::MaxBlockWords ? static_cast<MMFixed *>(stack.Alloc(stops.count))
                                                                     : nullptr;
            if (!*monotone) {
                errors |= MM_ERROR_NO_MEMORY;
                return false;
            }
            makeAscending(stops, *monotone);
        }
    }
    return true;
}

/* The glyph's coverage goes into a bitmap of the glyph cache, entered under
 * the style's glyph key, in the bitmap's own pixels: the points are moved
 * by minus its origin. A bitmap already cached under the key is rendered
 * again only when it has the size this outline needs. */
void MMContext2D::rasterGlyphMap(MMPoint2D *points, uint32_t count, const MMFixedRegion &box)
{
    paint.glyphMap = nullptr;
    const MMFixed minX = box.x1 - MM_FIX_HALF, minY = box.y1 - MM_FIX_HALF;
    const MMFixed maxX = box.x2 - MM_FIX_HALF, maxY = box.y2 - MM_FIX_HALF;
    const int64_t width = (((int64_t)maxX + 0x17FFF) >> 16) - (((int64_t)minX + 0x8000) >> 16) + 3;
    const int64_t height = (((int64_t)maxY + 0x17FFF) >> 16) - (((int64_t)minY + 0x8000) >> 16);
    const int64_t bytes = width * height * 4 + (int64_t)sizeof(MMGlyphBitmap);
    if (height <= 0 || width <= 0 || (uint64_t)width * (uint64_t)height > MM_GLYPH_CACHE_LARGEST_ITEM)
        return;
    const uint64_t charge = mmGlyphRecordBytes((uint32_t)width, (uint32_t)height);
    if (charge > MM_GLYPH_CACHE_LARGEST_ITEM)
        return;
    MMGlyphBitmap *map = static_cast<MMGlyphBitmap *>(glyphCache.Get(style.glyphKey));
    if (map && (map->width != (uint32_t)width || map->height != (uint32_t)height)) {
        paint.glyphMap = map;
        return;
    }
    if (!map)
        map = static_cast<MMGlyphBitmap *>(glyphCache.Add(nullptr, style.glyphKey, (uint32_t)bytes, (uint32_t)charge));
    if (!map)
        return;
    map->originX = (int32_t)(((int64_t)minX + MM_FIX_HALF) >> 16);
    map->originY = (int32_t)(((int64_t)minY + MM_FIX_HALF) >> 16);
    map->width = (uint32_t)width;
    map->height = (uint32_t)height;
    map->rows = reinterpret_cast<int32_t *>(map + 1);
    memset(map->rows, 0, (size_t)width * (size_t)height * 4);
    for (uint32_t i = 0; i < count; ++i) {
        points[i].x = fixSub(points[i].x, (MMFixed)((uint32_t)map->originX << 16));
        points[i].y = fixSub(points[i].y, (MMFixed)((uint32_t)map->originY << 16));
    }
    paint.glyphMap = map;
    glyphRow = -1;
    const MMRegion bounds{ 0, 0, (int16_t)(width - MM_GLYPH_ROW_HEADER), (int16_t)height };
    scan(points, count, bounds, bounds, false, nullptr);
}

void MMContext2D::scan(MMPoint2D *points, uint32_t count, const MMRegion &clip, const MMRegion &surface,
                       bool clipPolygon, const MMFixedRegion *shapeBox)
{
    if (coverage.Reserve((uint32_t)(surface.x2 - surface.x1)) != MM_OK) {
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    MMScanJob job{};
    job.shape = MMScanPolygon{ points, count };
    if (clipPolygon && style.clipPolygon)
        job.clip = MMScanPolygon{ style.clipPolygon, style.clipPointCount };
    job.fillRule = style.fillRule == MM_FILL_EVENODD ? MM_FILL_EVENODD : MM_FILL_NONZERO;
    job.clipRule = style.clipRule == MM_FILL_EVENODD ? MM_FILL_EVENODD : MM_FILL_NONZERO;
    job.antiAliasing = style.antiAliasing == MM_ANTIALIAS_EXACT
                           ? MM_ANTIALIAS_EXACT
                           : std::min(style.antiAliasing, MM_ANTIALIAS_MAX_SHIFT);
    job.bounds = clip;
    job.surface = surface;
    job.imagePattern = paint.kind == MM_PAINT_IMAGE_PATTERN;
    if (shapeBox) {
        job.hasShapeBox = 1;
        job.shapeBox = *shapeBox;
    }
    /* A solid paint is resolved here, once per fill, for the sweep to paint
     * its rows with; paintRows paints the same through drawSolidStrip. */
    const MMSolidFill solid = mmSolidFill(paint.colour, paint.opacity, target.pixels, target.bytesPerLine);
    /* A gradient's rows are gathered and painted a list at a time. */
    const bool gradient = paint.kind == MM_PAINT_LINEAR_GRADIENT || paint.kind == MM_PAINT_RADIAL_GRADIENT;
    const MMSpanSink sink{ gradient ? &MMContext2D::gatherRows : &MMContext2D::paintRows, this,
                           paint.kind == MM_PAINT_SOLID ? &solid : nullptr, gradient ? &gatheredRows : nullptr };
    const int result = mmScanConvert(job, &stack, &coverage, sink);
    paintGathered();
    if (result == MM_NO_MEMORY)
        errors |= MM_ERROR_NO_MEMORY;
}

/* The sink of a gradient fill, for the rows the sweep does not add to the
 * list itself: a single row that does not fit has the list painted first
 * and starts it again; repeated rows are painted as they come, after the
 * rows gathered before them. */
void MMContext2D::gatherRows(void *context, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
{
    MMContext2D *gc = static_cast<MMContext2D *>(context);
    MMGatheredRows &gathered = gc->gatheredRows;
    if (rows == 1) {
        if (!gathered.fits(count))
            gc->paintGathered();
        if (gathered.fits(count)) {
            gathered.add(y, spans, count);
            return;
        }
    }
    gc->paintGathered();
    paintRows(context, y, rows, spans, count);
}

void MMContext2D::paintGathered()
{
    if (!gatheredRows.rowCount)
        return;
    if (paint.kind == MM_PAINT_LINEAR_GRADIENT)
        drawLinearGradientRows(gatheredRows.spans, gatheredRows.rows, gatheredRows.rowCount);
    else
        drawRadialGradientRows(gatheredRows.spans, gatheredRows.rows, gatheredRows.rowCount);
    gatheredRows.clear();
}

void MMContext2D::paintRows(void *context, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
{
    MMContext2D *gc = static_cast<MMContext2D *>(context);
    gc->row = y;
    if (gc->paint.kind == MM_PAINT_GLYPH_MAP) {
        gc->drawGlyphMapStrip(spans, count, rows);
        return;
    }
    gc->rowPixels = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(gc->target.pixels) +
                                                 (size_t)y * gc->target.bytesPerLine);
    switch (gc->paint.kind) {
    case MM_PAINT_SOLID:
        gc->drawSolidStrip(spans, count, rows);
        break;
    case MM_PAINT_SOLID_XOR:
        gc->drawSolidXORStrip(spans, count, rows);
        break;
    case MM_PAINT_LINEAR_GRADIENT:
        gc->drawLinearGradientStrip(spans, count, rows);
        break;
    case MM_PAINT_RADIAL_GRADIENT:
        gc->drawRadialGradientStrip(spans, count, rows);
        break;
    case MM_PAINT_IMAGE_PATTERN:
        if (gc->style.imageSampling == MM_SAMPLING_NEAREST)
            gc->drawPatternStrip(spans, count, rows);
        else if (gc->style.imageSampling == MM_SAMPLING_BICUBIC)
            gc->drawBiCubPatternStrip(spans, count, rows);
        else
            gc->drawBiLinPatternStrip(spans, count, rows);
        break;
    case MM_PAINT_PICKING:
        gc->drawPickingStrip(spans, count, rows);
        break;
    default:
        break;
    }
}

} // namespace Graphics2D
} // namespace TIRN
