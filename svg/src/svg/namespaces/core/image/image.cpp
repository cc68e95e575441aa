/* Drawing image elements and sizing them by their pictures. */
#include "svg/namespaces/core/image/image.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/geometry.h"
#include "svg/namespaces/core/viewport/viewport.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMPixmap;
using XML::XMLElement;

namespace {

/* The size the picture gives the other side: given x other / own pixels. */
MMFixed scaled(MMFixed given, uint32_t other, uint32_t own)
{
    const int64_t value = (int64_t)given * other / own;
    return (MMFixed)(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
}

/* The keyword of zind:source-size, or KW none. */
uint32_t sourceSizeOf(const XMLElement *image)
{
    const XML::XMLAttrData *v = attributeOf(image, ATTR_zind_source_size, XML::VK_KEYWORD);
    return v ? XML::valueWord(*v) : (uint32_t)KW_none;
}

/* The placeholder of a picture still awaited: the rectangle in the fill
 * paint, without stroke. */
bool drawPlaceholder(Graphics2D::MMContext2D *gc, MMFixed x, MMFixed y, MMFixed w, MMFixed h)
{
    if (gc->style.fillPaint.kind == Graphics2D::MM_PAINT_NONE)
        return false;
    Graphics2D::MMPoint2D corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    gc->style.ctm.transform(corners, corners, 4);
    gc->paint = gc->style.fillPaint;
    gc->rasterPolygon(corners, 4);
    return true;
}

} // namespace

void Image::getSourceSize(const MMPixmap *picture, MMFixed *width, MMFixed *height, bool keepAspect)
{
    const uint32_t w = picture ? picture->width : 0, h = picture ? picture->height : 0;
    if (w == 0 || h == 0) {
        *width = 0;
        *height = 0;
        return;
    }
    if (*width == 0 && *height == 0) {
        *width = (MMFixed)(w << 16);
        *height = (MMFixed)(h << 16);
    } else if (*height == 0) {
        *height = keepAspect ? scaled(*width, h, w) : (MMFixed)(h << 16);
    } else if (*width == 0) {
        *width = keepAspect ? scaled(*height, w, h) : (MMFixed)(w << 16);
    }
}

const MMPixmap *Image::pictureOf(const XMLElement *image)
{
    const XML::XMLAttrData *href = attributeOf(image, ATTR_xlink_href, XML::VK_KEY_INDEX);
    const Document *document = image->ownerDocument;
    if (!href || !document)
        return nullptr;
    const XML::XMLIdmapEntry *entry = document->idMap.getEntry(XML::valueWord(*href));
    if (!entry || entry->kind != XML::XMLIdmapEntry::IMAGE || !entry->object)
        return nullptr;
    const MMPixmap *picture = (const MMPixmap *)entry->object;
    return picture->pixels && picture->width && picture->height ? picture : nullptr;
}

bool Image::draw(StyleContext *context, XMLElement *image)
{
    Graphics2D::MMContext2D *gc = context->gc;
    EngineStyle *engine = context->engine;
    const SVGViewport viewport = engine->workingViewport;
    const MMFixed x = coordinate(image, ATTR_x, viewport, false, 0, true);
    const MMFixed y = coordinate(image, ATTR_y, viewport, true, 0, true);
    MMFixed w = coordinate(image, ATTR_width, viewport, false, 0);
    MMFixed h = coordinate(image, ATTR_height, viewport, true, 0);
    const MMPixmap *picture = pictureOf(image);
    /* The placeholder is drawn whenever the picture is missing, not only
     * when the image changed: a redraw of a dirty rectangle across it must
     * draw what a whole redraw draws. */
    if (!picture)
        return w > 0 && h > 0 && drawPlaceholder(gc, x, y, w, h);
    const uint32_t sourceSize = sourceSizeOf(image);
    if (sourceSize == KW_source || sourceSize == KW_ratio)
        getSourceSize(picture, &w, &h, sourceSize == KW_ratio);
    if (w <= 0 || h <= 0)
        return false;

    /* The picture's pixels become the viewBox of the image's rectangle. */
    Graphics2D::MMStyle &style = gc->style;
    const Graphics2D::MMMatrix2D viewMatrix = style.viewMatrix, ctm = style.ctm;
    const Graphics2D::MMRegion deviceClip = style.deviceClip;
    const SVGViewport visible = engine->viewport;
    const XML::XMLAttrData *aspect = image->getAttribute(ATTR_preserveAspectRatio);
    const uint32_t bits = aspect ? Viewport::aspectBits(XML::valueWord(*aspect)) : (AR_X_MID | AR_Y_MID | AR_MEET);
    /* Only a slice reaches past the rectangle and needs the clip. */
    Viewport::setViewport(context, x, y, &w, &h, false, false, (bits & AR_SLICE) != 0);
    const MMFixed pw = (MMFixed)((uint32_t)picture->width << 16), ph = (MMFixed)((uint32_t)picture->height << 16);
    bool drawn = false;
    if (style.deviceClip.x1 < style.deviceClip.x2 && style.deviceClip.y1 < style.deviceClip.y2 &&
        Viewport::applyAspectRatio(context, 0, 0, pw, ph, bits, nullptr)) {
        /* Picture pixel i covers [i, i + 1] of the fitted picture, as
         * geometry covers its coordinates; the rasteriser samples a
         * picture's pixels at their whole coordinates, half a pixel up and
         * left of their middles. */
        const MMFixed half = 0x8000;
        prependMatrix(&style.viewMatrix, Graphics2D::MMMatrix2D{Graphics2D::MM_FIX_ONE, 0, 0, Graphics2D::MM_FIX_ONE, half, half});
        style.ctm.mul(style.viewMatrix, style.viewportMatrix);
        gc->drawImage(picture, -half, -half, pw, ph, 0, 0, 0);
        drawn = true;
    }
    style.viewMatrix = viewMatrix;
    style.ctm = ctm;
    style.deviceClip = deviceClip;
    engine->viewport = visible;
    engine->workingViewport = viewport;
    return drawn;
}

} // namespace MMS
} // namespace TIRN
