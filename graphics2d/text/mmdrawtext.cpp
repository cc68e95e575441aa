/* Text as the SVG engine draws it: lines on one baseline with their anchor,
 * background and decoration, and text wrapped to the viewport's width. */
#include "graphics2d/context/mmcontext.h"

#include "graphics2d/text/mmtextlayout.h"

#include <stdlib.h>

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

enum Decoration { kNoDecoration = 0, kUnderline = 1, kOverline = 2, kLineThrough = 3 };
enum Anchor { kAnchorStart = 0, kAnchorMiddle = 1, kAnchorEnd = 2 };

const MMFixedRegion kNoBox{ 0x7FFFFFFF, 0x7FFFFFFF, (MMFixed)0x80000001, (MMFixed)0x80000001 };

MMFixed orDefault(MMFixed value, double fallback)
{
    return value != 0 ? value : (MMFixed)(fallback * MM_FIX_ONE);
}

void merge(MMFixedRegion &into, const MMFixedRegion &box)
{
    into.x1 = std::min(into.x1, box.x1);
    into.y1 = std::min(into.y1, box.y1);
    into.x2 = std::max(into.x2, box.x2);
    into.y2 = std::max(into.y2, box.y2);
}

/* How far below the baseline (negative: above) a decoration lies. */
MMFixed decorationOffset(uint8_t decoration, MMFixed size)
{
    switch (decoration) {
    case kUnderline:
        return orDefault(size / 8, 1.5);
    case kOverline:
        return fixNeg(orDefault(fixSub(size, size / 4), 10.0));
    default:
        return fixNeg(orDefault(size / 4, 2.5));
    }
}

} // namespace

void MMContext2D::drawText(const MMWChar *text, MMFixed x, MMFixed y)
{
    drawText(&text, 1, x, y);
}

void MMContext2D::drawText(const MMWChar *const *lines, uint32_t lineCount, MMFixed x, MMFixed y)
{
    penX = x;
    penY = y;
    if (!lines)
        return;
    const MMFixed size = style.fontSize;
    const bool drawing = !(style.drawFlags & MM_DRAW_BOUNDS);
    if ((style.textAnchor == kAnchorMiddle || style.textAnchor == kAnchorEnd) && style.xCount <= 1 &&
        style.yCount <= 1) {
        MMFixed width = 0;
        for (uint32_t l = 0; l < lineCount; ++l)
            width = fixAdd(width, lines[l] ? getTextWidth(lines[l], MMwsstrlen(lines[l])) : 0);
        penX = fixSub(penX, style.textAnchor == kAnchorMiddle ? width / 2 : width);
    }
    const MMFixed startX = penX;
    const MMFixed baseline =
        fixAdd(style.yList && style.yCount ? style.yList[style.yCount - 1] : penY, style.viewport.y);
    MMFixedRegion box = kNoBox;
    if (style.textBackground && drawing && lineCount > 0 && lines[0]) {
        fillTextBackground(fixAdd(penX, style.viewport.x), baseline,
                           getTextWidth(lines[0], MMwsstrlen(lines[0])));
        merge(box, bbox);
    }
    uint32_t index = 0;
    for (uint32_t l = 0; l < lineCount; ++l) {
        if (!lines[l])
            continue;
        const uint32_t length = MMwsstrlen(lines[l]);
        renderText(lines[l], length, index);
        index += length;
        merge(box, bbox);
    }
    if (style.textDecoration >= kUnderline && style.textDecoration <= kLineThrough && drawing) {
        const MMFixed overhang = size / 256;
        strokeTextLine(fixSub(startX, overhang), fixAdd(penX, overhang),
                       fixAdd(baseline, decorationOffset(style.textDecoration, size)));
        merge(box, bbox);
    }
    bbox = box;
}

/* The background box of a line of width from x: one font size high, its
 * bottom a little below the baseline, in textBackgroundColour. */
void MMContext2D::fillTextBackground(MMFixed x, MMFixed baseline, MMFixed width)
{
    const MMFixed size = style.fontSize;
    const MMFixed left = fixSub(x, size / 64);
    const MMFixed right = fixAdd(x, width);
    const MMFixed top = fixAdd(fixSub(baseline, size), orDefault(size / 8, 1.5));
    const MMFixed bottom = fixAdd(top, size);
    const MMPoint2D corners[4] = { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
    const MMRenderStyle fill = style.fillPaint;
    const uint8_t accumulate = accumulateBBox;
    style.fillPaint.kind = MM_PAINT_SOLID;
    style.fillPaint.colour = style.textBackgroundColour;
    style.fillPaint.opacity = MM_FIX_ONE;
    accumulateBBox = 0;
    bbox = kNoBox;
    fillUserPoints(corners, 4);
    accumulateBBox = accumulate;
    style.fillPaint = fill;
}

/* A decoration line from x1 to x2 at y, stroked with the fill paint (the
 * stroke paint when there is no fill), a sixteenth of the font size thick
 * each side, dashed by the style's dash array. */
void MMContext2D::strokeTextLine(MMFixed x1, MMFixed x2, MMFixed y)
{
    const MMRenderStyle fill = style.fillPaint, stroke = style.strokePaint;
    const MMFixed halfWidth = style.halfStrokeWidth;
    const uint8_t accumulate = accumulateBBox;
    if (fill.kind != MM_PAINT_NONE)
        style.strokePaint = fill;
    style.fillPaint.kind = MM_PAINT_NONE;
    style.halfStrokeWidth = style.fontSize / 16 != 0 ? style.fontSize / 16 : style.fontSize / 24;
    accumulateBBox = 0;
    bbox = kNoBox;
    MMPoint2D line[2] = { { x1, y }, { x2, y } };
    if (style.strokePaint.kind != MM_PAINT_NONE)
        strokeGroup(line, 2, false);
    accumulateBBox = accumulate;
    style.halfStrokeWidth = halfWidth;
    style.fillPaint = fill;
    style.strokePaint = stroke;
}

void MMContext2D::drawWrappedText(const MMWChar *text)
{
    if (!style.fontMetrics || !text || !textLayoutManager)
        return;
    MMTextLayout *layout = textLayoutManager->createTextLayout();
    if (!layout)
        return;
    MMFixedRegion box = kNoBox;
    const MMFixed width = (MMFixed)((uint32_t)style.viewport.width & 0xFFFF0000u);
    if (layout->appendText(text, style) == 0 && layout->compose(width) == 0) {
        for (uint16_t line = 1; line <= layout->getLineCount(); ++line) {
            penX = fixAdd(penX, style.viewport.x);
            penY = fixAdd(penY, style.viewport.y);
            const MMFixed startX = penX;
            MMWChar *display = layout->getLineText(line);
            if (display) {
                renderText(display, MMwsstrlen(display), 0);
                merge(box, bbox);
                free(display);
            }
            if (style.textDecoration == kUnderline && !(style.drawFlags & MM_DRAW_BOUNDS)) {
                strokeTextLine(startX, fixAdd(startX, layout->getLine(line)->width),
                               fixSub(penY, style.fontSize / 8));
                merge(box, bbox);
            }
            penX = fixSub(penX, style.viewport.x);
            penY = fixSub(penY, style.viewport.y);
            newLine();
            style.lineStart = 0;
        }
    }
    textLayoutManager->destroyTextLayout(layout);
    bbox = box;
}

} // namespace Graphics2D
} // namespace TIRN
