#include "text_scenes.h"

#include "graphics2d/path/mmpath.h"

#include <cmath>
#include <string>

using namespace TIRN::Graphics2D;

namespace {

MMFixed px(double v)
{
    return (MMFixed)std::lround(v * 65536.0);
}

const MMWChar *ws(const char16_t *s)
{
    return reinterpret_cast<const MMWChar *>(s);
}

void text(MMContext2D &gc, const char16_t *s, double x, double y)
{
    gc.drawText(ws(s), px(x), px(y));
}

// A thin vertical guide, to show where anchored text is placed.
void guide(MMContext2D &gc, double x, double y1, double y2)
{
    const MMRenderStyle fill = gc.style.fillPaint;
    gc.style.fillPaint.colour = 0xFFE04040;
    MMPath path(0, 0);
    const MMPoint2D corners[3] = { { px(x + 0.5), px(y1) }, { px(x + 0.5), px(y2) }, { px(x - 0.5), px(y2) } };
    path.MoveTo(MMPoint2D{ px(x - 0.5), px(y1) });
    path.BezierTo(MM_PATH_LINE, corners, 3);
    path.Close();
    path.End();
    gc.drawPath(&path);
    gc.style.fillPaint = fill;
}

void reset(MMContext2D &gc)
{
    gc.style.fontSize = px(16);
    gc.style.fontStyle = 0;
    gc.style.textDecoration = 0;
    gc.style.textBackground = 0;
    gc.style.textAnchor = 0;
    gc.style.fillPaint.colour = 0xFF202020;
}

} // namespace

void drawTextSizes(MMContext2D &gc)
{
    reset(gc);
    double y = 4;
    for (int size : { 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48 }) {
        gc.style.fontSize = px(size);
        y += size * 1.15;
        text(gc, u"Sphinx of black quartz, judge my vow 0123456789", 4, y);
    }
}

void drawTextStyles(MMContext2D &gc)
{
    reset(gc);
    gc.style.fontSize = px(18);
    const struct {
        uint32_t fontStyle;
        const char16_t *name;
    } weights[] = { { 0, u"Regular" }, { 5, u"Weight 5" }, { 7, u"Weight 7" }, { 9, u"Weight 9" },
                    { 0x10, u"Italic" }, { 0x17, u"Bold italic" } };
    double y = 24;
    for (const auto &w : weights) {
        gc.style.fontStyle = w.fontStyle;
        text(gc, w.name, 8, y);
        y += 24;
    }
    gc.style.fontStyle = 0;
    const char16_t *decorations[] = { u"Underline", u"Overline", u"Line-through" };
    for (int d = 1; d <= 3; ++d) {
        gc.style.textDecoration = (uint8_t)d;
        text(gc, decorations[d - 1], 200, 24.0 * d);
    }
    gc.style.textDecoration = 0;
    gc.style.textBackground = 1;
    gc.style.textBackgroundColour = 0xFFFFE080;
    text(gc, u"On a background", 200, 96);
    gc.style.textBackground = 0;
    gc.style.fillPaint.colour = 0xFF2050C0;
    gc.style.fontSize = px(16);
    guide(gc, 330, 112, 190);
    const char16_t *anchors[] = { u"start", u"middle", u"end" };
    for (int a = 0; a < 3; ++a) {
        gc.style.textAnchor = (uint8_t)a;
        text(gc, anchors[a], 330, 132.0 + 24 * a);
    }
    gc.style.textAnchor = 0;
    // Opacity, and a zoomed, rotated ctm.
    gc.style.fillPaint.colour = 0xFF000000;
    gc.style.fillPaint.opacity = px(0.4);
    gc.style.fontSize = px(28);
    text(gc, u"Half seen", 8, 190);
    gc.style.fillPaint.opacity = px(1);
    const MMMatrix2D ctm = gc.style.ctm;
    gc.style.ctm.rotate(px(-15));
    gc.style.ctm.translate(px(150), px(250));
    gc.style.fontSize = px(20);
    text(gc, u"Turned", 0, 0);
    gc.style.ctm = ctm;
    MMFixed turns[] = { px(0), px(20), px(40), px(60), px(80) };
    gc.style.rotateList = turns;
    gc.style.rotateCount = 5;
    text(gc, u"abcde", 300, 250);
    gc.style.rotateList = nullptr;
    gc.style.rotateCount = 0;
}

void drawTextParagraphs(MMContext2D &gc)
{
    reset(gc);
    gc.style.fontSize = px(14);
    gc.style.viewport = MMViewportRect{ px(8), 0, px(220), px(300) };
    gc.penX = 0;
    gc.penY = px(20);
    gc.drawWrappedText(ws(u"A paragraph of plain text is wrapped to the width of the viewport, breaking "
                          u"between words, and each line is drawn on its own baseline."));
    gc.style.textDecoration = 1;
    gc.penX = 0;
    gc.penY = fixAdd(gc.penY, px(10));
    gc.drawWrappedText(ws(u"Wrapped text can be underlined line by line, too."));
    gc.style.textDecoration = 0;
    gc.style.viewport = MMViewportRect{ px(250), 0, px(220), px(300) };
    gc.style.fontSize = px(20);
    gc.penX = 0;
    gc.penY = px(30);
    gc.drawWrappedText(ws(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"));
    gc.penX = 0;
    gc.penY = fixAdd(gc.penY, px(10));
    gc.drawWrappedText(ws(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"));
    gc.penX = 0;
    gc.penY = fixAdd(gc.penY, px(10));
    gc.style.fontSize = px(16);
    gc.drawWrappedText(ws(u"\u05E2\u05D1\u05E8\u05D9\u05EA and English, \u0627\u0644\u0639\u0631\u0628\u064A\u0629 "
                          u"in one paragraph that wraps."));
}
