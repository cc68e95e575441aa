/* MMContext2D::drawSegmentedImage: a nine-slice image for axis-aligned
 * scaling (buttons and frames of skins).
 *
 * The image's margins (sliceLeft, sliceTop, sliceRight, sliceBottom, image
 * pixels in 16.16) keep one image pixel per device pixel at the edges of
 * the device box; the bands between are stretched, each device column or
 * row sampling the image at a fixed step with the next pixel blended in by
 * the position's fraction (bilinear in the centre: the rows first, then
 * the columns). Every sample goes over the target with coverage
 * (opacity x A') >> 8, A' its alpha weight, and its colour then opaque.
 * Mend: blending the sample's alpha byte as well applied the alpha twice to
 * the target's alpha byte, as it did for image patterns, so a translucent
 * frame came out too faint inside an off-screen group.
 *
 * Margins come from skin files: a band whose size in the image or on the
 * device is not positive is left out, and every source row and column is
 * held inside the image, whatever the margins, the box or the image size. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/image/mmimage.h"
#include "graphics2d/paint/mmblend.h"

#include <algorithm>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

/* Where one device line (row or column) of a box reads the image: a
 * source line and the fraction (16.16) of the next one blended in. */
struct SourceLine {
    int32_t line;
    int32_t fraction;
};

/* Maps device lines of a box of `device` lines onto an image of `image`
 * lines with margins `before` and `after` (whole pixels). */
class SliceAxis
{
public:
    SliceAxis(int32_t image, int32_t device, MMFixed before, MMFixed after)
        : mImage(image), mDevice(device), mBefore(std::min(before >> 16, device)), mAfter(after >> 16)
    {
        const int32_t imageBand = image - ((before + after) >> 16);
        const int32_t deviceBand = device - ((before + after) >> 16);
        mStep = imageBand > 0 && deviceBand > 0 ? (MMFixed)(((uint32_t)imageBand << 16) / (uint32_t)deviceBand) : 0;
        mBandStart = before;
    }

    /* False for a device line in a band left out. */
    bool source(int32_t d, SourceLine *s) const
    {
        if (d < mBefore) {
            s->line = d;
            s->fraction = 0;
        } else if (d >= mDevice - mAfter) {
            s->line = mImage - (mDevice - d);
            s->fraction = 0;
        } else {
            if (mStep == 0)
                return false;
            const int64_t position = (int64_t)mBandStart + (((int64_t)mStep * (((int64_t)d << 16) - mBandStart)) >> 16);
            s->line = (int32_t)(position >> 16);
            s->fraction = (int32_t)(position & 0xFFFF);
        }
        s->line = std::max(0, std::min(s->line, mImage - 1));
        return true;
    }
    /* The line after a source line, inside the image. */
    int32_t next(int32_t line) const { return std::min(line + 1, mImage - 1); }

private:
    int32_t mImage;
    int32_t mDevice;
    int32_t mBefore;
    int32_t mAfter;
    MMFixed mStep;
    MMFixed mBandStart;
};

/* Where a device column reads: a source column, the next one, and the
 * blend weight of the next (0 to 256). line is -1 for a column of a band
 * left out. */
struct ColumnSource {
    int32_t line;
    int32_t next;
    uint32_t weight;
};

inline uint32_t pixelAt(const MMPixmap &image, int32_t x, int32_t y)
{
    const uint8_t *line = static_cast<const uint8_t *>(image.pixels) + (size_t)y * image.bytesPerLine;
    return image.palette ? image.palette[line[x]] : reinterpret_cast<const uint32_t *>(line)[x];
}

} // namespace

void MMContext2D::drawSegmentedImage(const MMPixmap *image, MMFixed x, MMFixed y, MMFixed width, MMFixed height)
{
    if (!image || !image->pixels || image->width == 0 || image->height == 0 ||
        image->bytesPerLine < (uint32_t)image->width * (image->palette ? 1 : 4))
        return;
    const MMPoint2D user[2] = { { x, y }, { fixAdd(x, width), fixAdd(y, height) } };
    MMPoint2D corner[2];
    style.ctm.transform(user, corner, 2);
    bbox = MMFixedRegion{ std::min(corner[0].x, corner[1].x), std::min(corner[0].y, corner[1].y),
                          std::max(corner[0].x, corner[1].x), std::max(corner[0].y, corner[1].y) };
    MMRegion clip;
    if (boundsOnly || !paintableClip(&clip))
        return;
    const int64_t left = bbox.x1 >> 16, top = bbox.y1 >> 16;
    const int64_t columns = (bbox.x2 >> 16) - left, rows = (bbox.y2 >> 16) - top;
    if (columns <= 0 || rows <= 0)
        return;
    const MMFixed sliceL = std::max<MMFixed>(sliceLeft, 0), sliceT = std::max<MMFixed>(sliceTop, 0);
    const MMFixed sliceR = std::max<MMFixed>(sliceRight, MM_FIX_ONE), sliceB = std::max<MMFixed>(sliceBottom, MM_FIX_ONE);
    const SliceAxis across(image->width, (int32_t)std::min<int64_t>(columns, INT32_MAX / 2), sliceL, sliceR);
    const SliceAxis down(image->height, (int32_t)std::min<int64_t>(rows, INT32_MAX / 2), sliceT, sliceB);
    /* Coverage is (opacity x A') >> 8, the opacity held to 0 .. 1.0. */
    const uint32_t opacity = (uint32_t)std::min<MMFixed>(std::max<MMFixed>(style.opacity, 0), MM_FIX_ONE);
    const int32_t x1 = (int32_t)std::max<int64_t>(clip.x1, left), x2 = (int32_t)std::min<int64_t>(clip.x2, left + columns);
    const int32_t y1 = (int32_t)std::max<int64_t>(clip.y1, top), y2 = (int32_t)std::min<int64_t>(clip.y2, top + rows);
    if (x1 >= x2 || y1 >= y2)
        return;
    /* Where each column reads, worked out once; and per row the image's
     * columns mixed by the row's y fraction, each once. */
    ColumnSource *sources = static_cast<ColumnSource *>(stack.Alloc((uint32_t)(x2 - x1) * 3));
    uint32_t *mixed = sources ? static_cast<uint32_t *>(stack.Alloc(image->width)) : nullptr;
    if (!mixed) {
        stack.DeAlloc(sources);
        errors |= MM_ERROR_NO_MEMORY;
        return;
    }
    int32_t firstUsed = image->width, lastUsed = -1;
    for (int32_t col = x1; col < x2; ++col) {
        ColumnSource &c = sources[col - x1];
        SourceLine sx;
        if (!across.source((int32_t)(col - left), &sx)) {
            c.line = -1;
            continue;
        }
        c.line = sx.line;
        c.next = across.next(sx.line);
        c.weight = mmBlendWeightOf(sx.fraction);
        firstUsed = std::min(firstUsed, c.line);
        lastUsed = std::max(lastUsed, c.next);
    }
    for (int32_t row = y1; row < y2 && lastUsed >= 0; ++row) {
        SourceLine sy;
        if (!down.source((int32_t)(row - top), &sy))
            continue;
        const int32_t nextRow = down.next(sy.line);
        const uint32_t wy = mmBlendWeightOf(sy.fraction);
        for (int32_t j = firstUsed; j <= lastUsed; ++j)
            mixed[j] = mmBlendWeighted(pixelAt(*image, j, nextRow), pixelAt(*image, j, sy.line), wy);
        uint32_t *out = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(target.pixels) +
                                                     (size_t)row * target.bytesPerLine);
        int32_t col = x1;
        for (; col + 4 <= x2; col += 4) {
            const ColumnSource *c = sources + (col - x1);
            if (c[0].line < 0 || c[1].line < 0 || c[2].line < 0 || c[3].line < 0)
                break;
            const MMPixels4 here = { mixed[c[0].line], mixed[c[1].line], mixed[c[2].line], mixed[c[3].line] };
            const MMPixels4 next = { mixed[c[0].next], mixed[c[1].next], mixed[c[2].next], mixed[c[3].next] };
            const MMPixels4 weight = { c[0].weight, c[1].weight, c[2].weight, c[3].weight };
            const MMPixels4 sample = mmBlendWeighted4(next, here, weight);
            MMPixels4 dst;
            memcpy(&dst, out + col, sizeof dst);
            /* At full opacity the weight is the alpha weight itself. */
            const MMPixels4 cover = opacity == MM_FIX_ONE ? mmAlphaWeight4(sample)
                                                          : mmBlendWeightOf4((opacity * mmAlphaWeight4(sample)) >> 8);
            const MMPixels4 blended = mmBlendWeighted4(sample | 0xFF000000u, dst, cover);
            memcpy(out + col, &blended, sizeof blended);
        }
        for (; col < x2; ++col) {
            const ColumnSource &c = sources[col - x1];
            if (c.line < 0)
                continue;
            const uint32_t sample = mmBlendWeighted(mixed[c.next], mixed[c.line], c.weight);
            const int32_t cover = (int32_t)((opacity * (uint32_t)mmAlphaWeight(sample)) >> 8);
            out[col] = mmBlendWeighted(sample | 0xFF000000u, out[col], mmBlendWeightOf(cover));
        }
    }
    stack.DeAlloc(mixed);
    stack.DeAlloc(sources);
    settleScratch();
}

} // namespace Graphics2D
} // namespace TIRN
