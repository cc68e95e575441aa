/* MMContext2D::drawImage: an image into a user rectangle, copied directly
 * where nothing but whole-pixel placement happens, else painted as an image
 * pattern through the scan converter.
 *
 * The pattern's matrix maps device pixels to image pixels: the inverse of
 * the ctm with the image's origin moved to (x, y) in user space when
 * placeAtXY is set. Under a pure translation that cannot be copied (a
 * translucent image, an opacity, a size other than the image's) the image
 * is sampled nearest, so that it stays sharp. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/image/mmimage.h"

#include <algorithm>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

bool pureTranslation(const MMMatrix2D &m)
{
    return m.a == MM_FIX_ONE && m.d == MM_FIX_ONE && m.b == 0 && m.c == 0;
}

bool drawable(const MMPixmap *image)
{
    return image && image->pixels && image->width > 0 && image->height > 0 &&
           image->bytesPerLine >= (uint32_t)image->width * (image->palette ? 1 : 4);
}

} // namespace

void MMContext2D::drawImage(const MMPixmap *image, MMFixed x, MMFixed y, MMFixed width, MMFixed height, MMFixed rx,
                            MMFixed ry, uint8_t placeAtXY)
{
    if (!drawable(image))
        return;
    const uint8_t sampling = style.imageSampling;
    if (!boundsOnly) {
        if (style.drawFlags & MM_DRAW_NINE_SLICE) {
            drawSegmentedImage(image, x, y, width, height);
            return;
        }
        if (pureTranslation(style.ctm)) {
            /* A rounded image is never copied: its corners would be lost. */
            if (rx == 0 && ry == 0 && copyImage(*image, x, y, width, height))
                return;
            style.imageSampling = MM_SAMPLING_NEAREST;
        }
    }
    paintImage(*image, x, y, width, height, rx, ry, placeAtXY);
    style.imageSampling = sampling;
    settleScratch();
}

/* Copies an opaque image drawn at its own size at a whole device pixel
 * row by row into the device clip (clamped to the target); false when the
 * image cannot be copied. bbox gets the whole image's box. */
bool MMContext2D::copyImage(const MMPixmap &image, MMFixed x, MMFixed y, MMFixed width, MMFixed height)
{
    const MMFixed left = fixAdd(x, style.ctm.e), top = fixAdd(y, style.ctm.f);
    if ((left & 0xFFFF) || (top & 0xFFFF) || width != (MMFixed)image.width << 16 ||
        height != (MMFixed)image.height << 16 || image.hasAlpha || style.opacity != MM_FIX_ONE)
        return false;
    const MMPoint2D corners[2] = { { left, top }, { fixAdd(left, width), fixAdd(top, height) } };
    includeInBBox(boxOf(corners, 2, MM_FIX_HALF));
    MMRegion clip;
    if (!paintableClip(&clip))
        return true;
    const int32_t ox = left >> 16, oy = top >> 16;
    const int32_t x1 = std::max<int32_t>(clip.x1, ox), x2 = std::min<int32_t>(clip.x2, ox + image.width);
    const int32_t y1 = std::max<int32_t>(clip.y1, oy), y2 = std::min<int32_t>(clip.y2, oy + image.height);
    const uint8_t *pixels = static_cast<const uint8_t *>(image.pixels);
    for (int32_t row = y1; row < y2; ++row) {
        uint32_t *out = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(target.pixels) +
                                                     (size_t)row * target.bytesPerLine) + x1;
        const uint8_t *in = pixels + (size_t)(row - oy) * image.bytesPerLine;
        if (image.palette) {
            for (int32_t col = x1; col < x2; ++col)
                *out++ = image.palette[in[col - ox]];
        } else if (x1 < x2) {
            memcpy(out, reinterpret_cast<const uint32_t *>(in) + (x1 - ox), (size_t)(x2 - x1) * 4);
        }
    }
    return true;
}

/* Paints the image as the fill of its rectangle (or rounded rectangle). */
void MMContext2D::paintImage(const MMPixmap &image, MMFixed x, MMFixed y, MMFixed width, MMFixed height, MMFixed rx,
                             MMFixed ry, uint8_t placeAtXY)
{
    MMRenderStyle pattern{};
    pattern.kind = MM_PAINT_IMAGE_PATTERN;
    pattern.opacity = style.opacity;
    pattern.pattern.image = image;
    MMMatrix2D toImage = style.ctm;
    if (placeAtXY) {
        /* The image's origin at user (x, y): the ctm after a translation. */
        toImage.e = fixAdd(toImage.e, fixAdd(fixMul(style.ctm.a, x), fixMul(style.ctm.c, y)));
        toImage.f = fixAdd(toImage.f, fixAdd(fixMul(style.ctm.b, x), fixMul(style.ctm.d, y)));
    }
    toImage.invert();
    pattern.pattern.matrix = toImage;
    if (rx != 0 || ry != 0) {
        const MMRenderStyle fill = style.fillPaint, stroke = style.strokePaint;
        style.fillPaint = pattern;
        style.strokePaint.kind = MM_PAINT_NONE;
        const MMFixed halfWidth = width / 2, halfHeight = height / 2;
        drawEllipticalRect(fixAdd(x, halfWidth), fixAdd(y, halfHeight), halfWidth, halfHeight,
                           std::min(halfWidth, rx), std::min(halfHeight, ry));
        style.fillPaint = fill;
        style.strokePaint = stroke;
        return;
    }
    const MMPoint2D user[4] = { { x, y }, { fixAdd(x, width), y }, { fixAdd(x, width), fixAdd(y, height) },
                                { x, fixAdd(y, height) } };
    MMPoint2D device[4];
    style.ctm.transform(user, device, 4);
    const MMRenderStyle saved = paint;
    paint = pattern;
    rasterPolygon(device, 4);
    paint = saved;
}

} // namespace Graphics2D
} // namespace TIRN
