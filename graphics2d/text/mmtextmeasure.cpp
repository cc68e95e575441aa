/* Measuring text with the context's style: widths, glyph sizes, the line
 * height, text boxes, and the measurement the text layout library uses. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/text/mmextendedfont.h"
#include "graphics2d/text/mmfontfaces.h"
#include "graphics2d/text/mmfontlib.h"
#include "graphics2d/text/mmparsetext.h"
#include "graphics2d/text/mmtextlayout.h"

#include <stdlib.h>

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

bool isWhiteSpace(MMWChar c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

/* v, a 16.16 number of pixels, up or down to a whole pixel. */
int64_t ceilPixels(int64_t v)
{
    return (v + 0xFFFF) >> 16;
}

int64_t floorPixels(int64_t v)
{
    return v >> 16;
}

} // namespace

MMFixed MMContext2D::getTextWidth(const MMWChar *text, uint32_t length)
{
    const MMFixed x = penX, y = penY;
    const uint8_t bounds = boundsOnly;
    boundsOnly = 1;
    renderText(text, length, 0);
    const MMFixed width = fixSub(penX, x);
    penX = x;
    penY = y;
    boundsOnly = bounds;
    return width;
}

void MMContext2D::getGlyphSize(MMWChar c, MMFixed *width, MMFixed *height)
{
    MMFixed w = 0, h = 0;
    if (isWhiteSpace(c)) {
        const MMWChar space = ' ';
        w = getTextWidth(&space, 1);
    } else {
        w = getTextWidth(&c, 1);
        if (style.fontMetrics) {
            MMSelectFontFace(style.fontFace);
            const FS_FIXED matrix[4] = { style.fontSize, 0, 0, style.fontSize };
            FS_OUTLINE *outline = MMExtendedFont::GetOutline(MMFontEngine(), c, matrix,
                                                             MMFontEngineEmboldening(style.fontStyle));
            if (outline) {
                h = fixSub(outline->hi_y, outline->lo_y);
                FS_free_char(MMFontEngine(), outline);
            }
        }
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

MMFixed MMContext2D::getLayoutMetricsHeight()
{
    const FS_FONT_METRICS *metrics = MMFontFaceMetrics(style);
    if (!metrics || metrics->unitsPerEm == 0)
        return 0;
    const FS_FONT_METRICS &font = *metrics;
    const int64_t ascent = (int64_t)font.ascender * style.fontSize / font.unitsPerEm;
    const int64_t descent = (int64_t)font.descender * style.fontSize / font.unitsPerEm;
    const int64_t pixels = ceilPixels(ascent) - floorPixels(descent);
    return (MMFixed)std::min<int64_t>(pixels, 0x7FFF) * MM_FIX_ONE;
}

void MMContext2D::newLine()
{
    penX = 0;
    penY = fixAdd(penY, style.fontSize);
    style.lineStart = 1;
}

uint32_t MMContext2D::ParseText(MMWChar *dst, const MMWChar *src, bool preserve)
{
    return MMParseText(dst, src, preserve);
}

void MMContext2D::getTextBBox(const MMWChar *text, MMFixed x, MMFixed y, MMFixedRegion *box)
{
    if (!box)
        return;
    *box = MMFixedRegion{ x, y, x, y };
    const uint32_t length = text ? MMwsstrlen(text) : 0;
    MMWChar *normalised = static_cast<MMWChar *>(malloc(((size_t)length + 1) * sizeof(MMWChar)));
    if (!normalised)
        return;
    const uint32_t count = text ? ParseText(normalised, text, style.preserveSpace != 0) : 0;
    const MMMatrix2D ctm = style.ctm;
    const uint16_t flags = style.drawFlags;
    const MMFixed savedX = penX, savedY = penY;
    const MMFixedRegion savedBox = bbox;
    style.ctm = MMMatrix2D::identity();
    style.drawFlags = (uint16_t)(flags | MM_DRAW_BOUNDS);
    penX = x;
    penY = y;
    renderText(normalised, count, 0);
    *box = bbox;
    const MMFixed width = fixSub(box->x2, box->x1 - style.textBoxLeft);
    const MMFixed shift = style.textAnchor == 1 ? width / 2 : (style.textAnchor == 2 ? width : 0);
    box->x1 = fixSub(box->x1, shift);
    box->x2 = fixSub(box->x2, shift);
    free(normalised);
    style.ctm = ctm;
    style.drawFlags = flags;
    penX = savedX;
    penY = savedY;
    bbox = savedBox;
}

void MMContext2D::getTextSize(MMWChar *text, uint32_t length, MMFixed *width, MMFixed *height)
{
    MMFixed w = 0;
    if (text && length > 0) {
        /* Normalising never lengthens; the text holds length characters or
         * ends earlier, and is ended after them. */
        uint32_t n = 0;
        while (n < length && text[n] != 0)
            ++n;
        const MMWChar kept = text[n];
        text[n] = 0;
        const uint32_t count = ParseText(text, text, style.preserveSpace != 0);
        if (kept != 0 && count == n)
            text[n] = kept;
        w = getTextWidth(text, count);
    }
    if (width)
        *width = w;
    if (height)
        *height = style.fontSize;
}

/* The text layout library's measure of a character in the context's style
 * (its run's style while a layout is composed). Without a font the stand-in
 * of half the font size keeps lines apart. */
MMFixed MMMeasureGlyphAdvance(MMContext2D *context, MMWChar c)
{
    if (!context->style.fontMetrics)
        return context->style.fontSize / 2;
    context->updateFont();
    return context->getTextWidth(&c, 1);
}

} // namespace Graphics2D
} // namespace TIRN
