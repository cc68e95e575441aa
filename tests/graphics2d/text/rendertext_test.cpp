// Rendering characters: what the glyph cache spares (counted in outline
// fetches), glyphs the cache refuses, the out-of-memory bit, italic and
// rotated glyphs, bounds mode, and coverage and advances against FreeType's
// own renderer.
#include "graphics2d/text/mmextendedfont.h"
#include "graphics2d/text/mmfontlib.h"

#include "graphics2d/cache/mmglyphbitmap.h"
#include "graphics2d/scan/mmscan.h"
#include "raster_support.h"
#include "text_support.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::fx;
using vesktest::ws;
using vesktest::wlen;

namespace {

const MMFixed kPx = MM_FIX_ONE;

MMPoint2D gClip[4] = { { 0, 0 }, { 200 * kPx, 0 }, { 200 * kPx, 100 * kPx }, { 0, 100 * kPx } };

class RenderText : public ::testing::Test
{
protected:
    RenderText() { canvas.gc.style.fontSize = 16 * kPx; }
    void TearDown() override { MMFontEngineSetEmboldening(true); }

    // Outlines fetched while drawing text at (x, y).
    uint64_t fetchesToDraw(const char16_t *text, double x, double y)
    {
        const uint64_t before = MMExtendedFont::OutlineFetches();
        gc().penX = fx(x);
        gc().penY = fx(y);
        gc().renderText(ws(text), wlen(text), 0);
        return MMExtendedFont::OutlineFetches() - before;
    }

    MMContext2D &gc() { return canvas.gc; }

    // The pixels of a box of the canvas.
    std::vector<uint32_t> box(int x, int y, int w, int h) const { return canvas.box(x, y, w, h); }

    vesktest::WithFont font;
    vesktest::Canvas canvas{ 200, 100, 0xFFFFFFFF };
};

} // namespace

TEST_F(RenderText, TheCacheSparesOutlinesOfGlyphsDrawnBefore)
{
    ASSERT_NE(gc().style.fontMetrics, nullptr);
    EXPECT_EQ(fetchesToDraw(u"a", 10, 30), 1u);
    const std::vector<uint32_t> first = box(5, 10, 20, 25);
    EXPECT_NE(first, std::vector<uint32_t>(first.size(), 0xFFFFFFFF));

    // The same character at the same scale: no outline, the same pixels.
    EXPECT_EQ(fetchesToDraw(u"a", 60, 30), 0u);
    EXPECT_EQ(box(55, 10, 20, 25), first);
    // A sub-pixel shift reuses the bitmap at the nearest whole pixel.
    EXPECT_EQ(fetchesToDraw(u"a", 110.3, 29.8), 0u);
    EXPECT_EQ(box(105, 10, 20, 25), first);
    // Repeated characters of a word: one fetch each.
    EXPECT_EQ(fetchesToDraw(u"banana", 10, 70), 2u);

    struct Case {
        const char *what;
        void (*change)(MMStyle &);
        uint64_t firstDraw, secondDraw;
    } cases[] = {
        { "a new scale", [](MMStyle &s) { s.fontSize = 17 * kPx; }, 1, 0 },
        { "a zoom of the ctm", [](MMStyle &s) { s.ctm.a = s.ctm.d = 2 * kPx; }, 1, 0 },
        { "italic", [](MMStyle &s) { s.fontStyle = 0x10; }, 1, 0 },
        { "bold", [](MMStyle &s) { s.fontStyle = 7; }, 1, 0 },
        { "a stroke", [](MMStyle &s) { s.strokePaint = s.fillPaint; }, 1, 1 },
        { "a clip polygon", [](MMStyle &s) { s.clipPolygon = gClip, s.clipPointCount = 4; }, 1, 1 },
    };
    for (const Case &c : cases) {
        const MMStyle saved = gc().style;
        c.change(gc().style);
        EXPECT_EQ(fetchesToDraw(u"a", 10, 30), c.firstDraw) << c.what;
        EXPECT_EQ(fetchesToDraw(u"a", 10, 30), c.secondDraw) << c.what;
        gc().style = saved;
    }
}

TEST_F(RenderText, KeysTellStylesScalesAndCharactersApart)
{
    auto keyOf = [this](const char16_t *text) {
        fetchesToDraw(text, 10, 30);
        return std::vector<uint8_t>(gc().style.glyphKey, gc().style.glyphKey + sizeof gc().style.glyphKey);
    };
    const std::vector<uint8_t> upright = keyOf(u"a");
    EXPECT_EQ(keyOf(u"a"), upright);
    EXPECT_NE(keyOf(u"b"), upright);
    gc().style.fontStyle = 0x20;
    EXPECT_NE(keyOf(u"a"), upright) << "italic";
    gc().style.fontStyle = 0;
    gc().style.fontSize = fx(16.2);
    EXPECT_NE(keyOf(u"a"), upright) << "scales are keyed exactly, not in whole pixels";
    gc().style.fontSize = 8 * kPx;
    gc().style.ctm.a = gc().style.ctm.d = 2 * kPx;
    EXPECT_NE(keyOf(u"a"), upright) << "the size and the zoom apart, not their product";
    gc().style.ctm.a = gc().style.ctm.d = kPx;
    gc().style.fontSize = 16 * kPx;
    gc().style.fillPaint.kind = MM_PAINT_NONE;
    EXPECT_NE(keyOf(u"a"), upright) << "without fill";
}

// Sizes that round to the same device pixels each keep their own advance: the pen
// moves as far as with a cache of its own, whichever size drew the glyphs first (a
// list's text drawn after a status bar's once squeezed its letters).
TEST_F(RenderText, ABitmapSharedBySizesAdvancesThePenByEachSizesOwnAdvance)
{
    const auto penAfter = [](MMContext2D &gc, MMFixed size, MMFixed scale) {
        gc.style.fontSize = size;
        gc.style.ctm.a = gc.style.ctm.d = scale;
        gc.penX = fx(10);
        gc.penY = fx(30);
        gc.renderText(ws(u"Messages"), wlen(u"Messages"), 0);
        gc.style.ctm.a = gc.style.ctm.d = kPx;
        return gc.penX;
    };
    // 15 under a scale of 2/3 and 10 unscaled are both 10 device pixels.
    const MMFixed twoThirds = 0xAAAB;
    for (bool tenFirst : { true, false }) {
        SCOPED_TRACE(tenFirst);
        vesktest::Canvas own10{ 200, 100, 0xFFFFFFFF }, own15{ 200, 100, 0xFFFFFFFF };
        const MMFixed ten = penAfter(own10.gc, 10 * kPx, kPx);
        const MMFixed fifteen = penAfter(own15.gc, 15 * kPx, twoThirds);
        vesktest::Canvas shared{ 200, 100, 0xFFFFFFFF };
        if (tenFirst) {
            EXPECT_EQ(penAfter(shared.gc, 10 * kPx, kPx), ten);
            EXPECT_EQ(penAfter(shared.gc, 15 * kPx, twoThirds), fifteen);
        } else {
            EXPECT_EQ(penAfter(shared.gc, 15 * kPx, twoThirds), fifteen);
            EXPECT_EQ(penAfter(shared.gc, 10 * kPx, kPx), ten);
        }
        EXPECT_GT(fifteen - fx(10), (ten - fx(10)) * 14 / 10) << "15 advances half as far again as 10";
    }
}

// A size under a zoom and another size that make as many device pixels are
// different shapes (the scaler fits each outline to its own size): each draws
// its own, whichever drew first. Sharing a bitmap, a popup's letter took the
// shape the soft keys had given it under a larger screen's zoom.
TEST_F(RenderText, SizesZoomedToOneDeviceSizeDrawTheirOwnShapesWhicheverCameFirst)
{
    // Text at the device pen (x, y): size under a zoom of the ctm.
    const auto draw = [](MMContext2D &gc, MMFixed size, MMFixed zoom, double x, double y) {
        gc.style.fontSize = size;
        gc.style.ctm.a = gc.style.ctm.d = zoom;
        gc.penX = fixDiv(fx(x), zoom);
        gc.penY = fixDiv(fx(y), zoom);
        gc.renderText(ws(u"Shortcuts hamburg"), wlen(u"Shortcuts hamburg"), 0);
        gc.style.ctm.a = gc.style.ctm.d = kPx;
    };
    struct Split {
        double size, zoom;
    };
    // Each against 15 unscaled: 15 device pixels exactly.
    const Split splits[] = { { 8, 1.875 }, { 10, 1.5 }, { 12, 1.25 }, { 30, 0.5 } };
    const Split unscaled{ 15, 1 };
    for (const Split &other : splits) {
        for (bool otherFirst : { true, false }) {
            SCOPED_TRACE(testing::Message() << other.size << " under " << other.zoom << (otherFirst ? " first" : " second"));
            // Each split alone on a canvas of its own, at its own place.
            vesktest::Canvas ownOther{ 200, 100, 0xFFFFFFFF }, ownUnscaled{ 200, 100, 0xFFFFFFFF };
            draw(ownOther.gc, fx(other.size), fx(other.zoom), 4, 80);
            draw(ownUnscaled.gc, fx(unscaled.size), fx(unscaled.zoom), 4.4, 30.5);
            vesktest::Canvas shared{ 200, 100, 0xFFFFFFFF };
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == otherFirst)
                    draw(shared.gc, fx(other.size), fx(other.zoom), 4, 80);
                else
                    draw(shared.gc, fx(unscaled.size), fx(unscaled.zoom), 4.4, 30.5);
            }
            const auto differing = [](const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) {
                return std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus<int>(), std::not_equal_to<uint32_t>());
            };
            EXPECT_EQ(differing(shared.box(0, 10, 200, 30), ownUnscaled.box(0, 10, 200, 30)), 0) << "15 unscaled";
            EXPECT_EQ(differing(shared.box(0, 60, 200, 30), ownOther.box(0, 60, 200, 30)), 0) << "the other split";
        }
    }
}

TEST_F(RenderText, AGlyphTooLargeToCacheIsDrawnFromItsOutlineEveryTime)
{
    gc().style.fontSize = 32 * kPx;
    EXPECT_EQ(fetchesToDraw(u"8", 10, 60), 1u);
    const std::vector<uint32_t> first = box(0, 20, 40, 50);
    EXPECT_GT(std::count(first.begin(), first.end(), 0xFF000000u), 50);
    canvas.gc.style.fillPaint.colour = 0xFF0000FF;
    EXPECT_EQ(fetchesToDraw(u"8", 10, 60), 1u) << "the cache refused the bitmap";
    const std::vector<uint32_t> second = box(0, 20, 40, 50);
    EXPECT_EQ(std::count(second.begin(), second.end(), 0xFF000000u), 0) << "drawn again, in blue";
    EXPECT_EQ(gc().errors, 0);
}

TEST_F(RenderText, TheOutOfMemoryBitIsKeptAsFound)
{
    gc().errors = MM_ERROR_NO_MEMORY;
    fetchesToDraw(u"xyz", 10, 30);
    EXPECT_EQ(gc().errors, MM_ERROR_NO_MEMORY) << "the render walk stops on it";
    gc().errors = 0;
    fetchesToDraw(u"uvw", 10, 30);
    EXPECT_EQ(gc().errors, 0);
}

TEST_F(RenderText, ItalicLeansRightAndRotatedGlyphsAdvanceAlongTheBaseline)
{
    auto columnsOfRow = [this](int row) {
        double sum = 0, n = 0;
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, row) != 0xFFFFFFFF) {
                sum += x;
                ++n;
            }
        }
        return n ? sum / n : -1.0;
    };
    gc().style.fontSize = 40 * kPx;
    gc().style.fontStyle = 0x10;
    fetchesToDraw(u"l", 50, 60);
    EXPECT_GT(columnsOfRow(32), columnsOfRow(58) + 5) << "the top is further right";

    vesktest::Canvas rotated(200, 100, 0xFFFFFFFF);
    MMFixed quarter = 90 * kPx;
    rotated.gc.style.fontSize = 16 * kPx;
    const MMFixed upright = rotated.gc.getTextWidth(ws(u"AB"), 2);
    rotated.gc.style.rotateList = &quarter;
    rotated.gc.style.rotateCount = 1;
    rotated.gc.penX = 20 * kPx;
    rotated.gc.penY = 50 * kPx;
    rotated.gc.renderText(ws(u"AB"), 2, 0);
    // The table sine and cosine are good to about a thousandth.
    EXPECT_NEAR(rotated.gc.penX - 20 * kPx, upright, upright / 500);
    EXPECT_EQ(rotated.gc.penY, 50 * kPx);
    // Turned a quarter clockwise, the glyphs hang below the baseline.
    EXPECT_GT(rotated.gc.bbox.y2, 55 * kPx);
}

TEST_F(RenderText, BoundsModeAnswersTheTextBoxAndDrawsNothing)
{
    gc().style.drawFlags = MM_DRAW_BOUNDS;
    gc().style.textBoxLeft = -kPx;
    gc().style.textBoxTop = -12 * kPx;
    gc().style.textBoxBottom = 4 * kPx;
    const MMFixed width = gc().getTextWidth(ws(u"Hello"), 5);
    gc().penX = 10 * kPx;
    gc().penY = 30 * kPx;
    gc().renderText(ws(u"Hello"), 5, 0);
    EXPECT_EQ(canvas.changedPixels(), 0);
    EXPECT_EQ(gc().bbox.x1, 9 * kPx);
    EXPECT_EQ(gc().bbox.y1, 18 * kPx);
    EXPECT_EQ(gc().bbox.x2, 10 * kPx + width);
    EXPECT_EQ(gc().bbox.y2, 34 * kPx);
}

// FreeType renders the same unhinted outlines into its own bitmaps. With our
// emboldening off and exact area coverage, each glyph is drawn at a whole
// pixel, black on white; its pixel at FreeType's column k and row m lies at
// (pen x + left + k, pen y - top + 1 + m), ConvertPath having put the glyph's
// origin on a pixel corner. Straight edges then match to the unit; curves
// differ by how finely each side flattens them: FreeType's renderer to a
// sixteenth of a pixel, ours as any path, to the drawing tolerance of the
// ctm, whose chords cut into small curves by up to half a pixel. The test
// bounds how far that may take our glyphs: 2/255 on at least three fifths
// of the pixels of the glyph's box (a margin of two pixels included),
// 128/255 on all, the total ink within 10%, and advances within 2/65536
// pixel.
TEST(RenderTextFreeType, CoverageAndAdvancesMatchFreeTypesRenderer)
{
    vesktest::WithFont font;
    MMFontEngineSetEmboldening(false);
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, VESK_DEJAVU_DIR "/DejaVuSans.ttf", 0, &face), 0);
    const char16_t *characters = u"aegAQRW@&8%jy";
    for (int size = 10; size <= 32; size += 2) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size), 0);
        for (const char16_t *c = characters; *c; ++c) {
            vesktest::Canvas canvas(80, 80, 0xFFFFFFFF);
            canvas.gc.style.fontSize = size * kPx;
            canvas.gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
            const int penX = 20, penY = 50;
            canvas.gc.penX = penX * kPx;
            canvas.gc.penY = penY * kPx;
            canvas.gc.renderText(ws(c), 1, 0);

            ASSERT_EQ(FT_Load_Char(face, *c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
            EXPECT_NEAR(canvas.gc.penX - penX * kPx, face->glyph->linearHoriAdvance, 2)
                << "size " << size << " char " << (char)*c;
            ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
            const FT_Bitmap &bitmap = face->glyph->bitmap;
            const int left = penX + face->glyph->bitmap_left, top = penY - face->glyph->bitmap_top + 1;
            int pixels = 0, close = 0, worst = 0;
            int64_t ink = 0, theirInk = 0;
            for (int y = top - 2; y < top + (int)bitmap.rows + 2; ++y) {
                for (int x = left - 2; x < left + (int)bitmap.width + 2; ++x) {
                    const int k = x - left, m = y - top;
                    const int theirs = k >= 0 && m >= 0 && k < (int)bitmap.width && m < (int)bitmap.rows
                                           ? bitmap.buffer[m * bitmap.pitch + k]
                                           : 0;
                    const int ours = 255 - (int)(canvas.at(x, y) & 0xFF);
                    const int difference = std::abs(ours - theirs);
                    ++pixels;
                    ink += ours;
                    theirInk += theirs;
                    close += difference <= 2;
                    worst = std::max(worst, difference);
                }
            }
            EXPECT_GE(close * 5, pixels * 3) << "size " << size << " char " << (char)*c;
            EXPECT_NEAR(ink, theirInk, theirInk / 10) << "size " << size << " char " << (char)*c;
            EXPECT_LE(worst, 128) << "size " << size << " char " << (char)*c;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    MMFontEngineSetEmboldening(true);
}

// Cached glyphs are copied in groups of four pixels; none may land outside
// the device clip, wherever the clip cuts a glyph.
TEST_F(RenderText, CachedGlyphsStayInsideTheDeviceClip)
{
    for (int right = 40; right < 48; ++right) {
        vesktest::Canvas clipped(120, 60, 0xFFFFFFFF);
        clipped.gc.style.fontSize = 16 * kPx;
        clipped.gc.style.deviceClip = MMRegion{ 2, 0, (int16_t)right, 60 };
        for (int pass = 0; pass < 2; ++pass) { // the second pass copies from the cache
            clipped.gc.penX = 0;
            clipped.gc.penY = 30 * kPx;
            clipped.gc.renderText(ws(u"WMWMWMWM"), 8, 0);
        }
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (x < 2 || x >= right) {
                    ASSERT_EQ(clipped.at(x, y), 0xFFFFFFFFu) << "clip to " << right << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(clipped.changedPixels(), 100);
    }
}

namespace {

// The outline of c at the style's size, converted as renderText converts it.
bool outlineOf(MMContext2D &gc, MMWChar c, MMPath *path)
{
    const MMFixed size = gc.style.fontSize;
    const FS_FIXED matrix[4] = { size, 0, 0, size };
    FS_OUTLINE *outline = MMExtendedFont::GetOutline(MMFontEngine(), c, matrix, 0);
    if (!outline)
        return false;
    MMExtendedFont::ConvertPath(*outline, path);
    FS_free_char(MMFontEngine(), outline);
    return true;
}

} // namespace

// A glyph is the outline drawn as any path: a cached glyph at a whole pixel,
// an outline stroked too (never cached), and a glyph that gets a bitmap of
// its own each look the same as drawPath filling the outline there.
TEST_F(RenderText, GlyphsAreTheirOutlinesDrawnAsPaths)
{
    MMFontEngineSetEmboldening(false);
    for (double size : { 10.0, 17.0, 24.0 }) {
        for (const char16_t *c : { u"e", u"Q", u"@" }) {
            SCOPED_TRACE(testing::Message() << "size " << size << " char " << (char)*c);
            vesktest::Canvas text(60, 60, 0xFFFFFFFF), path(60, 60, 0xFFFFFFFF);
            for (vesktest::Canvas *canvas : { &text, &path }) {
                canvas->gc.style.fontSize = fx(size);
                canvas->gc.style.antiAliasing = MM_ANTIALIAS_EXACT;
                canvas->gc.style.fillPaint.colour = 0xFF102030;
            }
            text.gc.penX = 20 * kPx;
            text.gc.penY = 40 * kPx;
            text.gc.renderText(ws(c), 1, 0);
            MMPath outline(256, 64);
            ASSERT_TRUE(outlineOf(path.gc, *c, &outline));
            path.gc.style.ctm.e = 20 * kPx;
            path.gc.style.ctm.f = 40 * kPx;
            path.gc.drawPath(&outline);
            EXPECT_EQ(text.pixels(), path.pixels()) << "cached";

            // With a stroke of no width the outline is drawn, not cached.
            for (vesktest::Canvas *canvas : { &text, &path }) {
                std::fill(const_cast<uint32_t *>(canvas->pixels().data()),
                          const_cast<uint32_t *>(canvas->pixels().data()) + 3600, 0xFFFFFFFFu);
                canvas->gc.style.strokePaint = canvas->gc.style.fillPaint;
                canvas->gc.style.halfStrokeWidth = 0;
            }
            text.gc.penX = fx(20.3);
            text.gc.penY = fx(40.6);
            text.gc.renderText(ws(c), 1, 0);
            path.gc.style.ctm.e = fx(20.3);
            path.gc.style.ctm.f = fx(40.6);
            path.gc.drawPath(&outline);
            EXPECT_EQ(text.pixels(), path.pixels()) << "outline";
        }
    }
}

// Text with a gradient, XOR or pattern fill is cached like solid text: its
// outline is fetched once, and a one-colour gradient or an image of one
// pixel paints what a solid fill of that colour paints.
TEST_F(RenderText, TextWithAnyFillPaintIsCached)
{
    static const uint32_t colours[2] = { 0xFF3060C0u, 0xFF3060C0u };
    static const MMFixed offsets[2] = { 0, MM_FIX_ONE };
    static uint32_t image[1] = { 0xFF3060C0u };
    MMRenderStyle solid{};
    solid.kind = MM_PAINT_SOLID;
    solid.colour = 0xFF3060C0u;
    solid.opacity = MM_FIX_ONE;
    MMRenderStyle gradient = solid;
    gradient.kind = MM_PAINT_LINEAR_GRADIENT;
    gradient.linear = MMLinearGradient{ MMGradientStops{ 2, colours, offsets, 0 }, 0, 0, fx(1.0 / 200), 0 };
    MMRenderStyle pattern = solid;
    pattern.kind = MM_PAINT_IMAGE_PATTERN;
    pattern.pattern.matrix = MMMatrix2D::identity();
    pattern.pattern.image = MMPixmap{ 1, 1, 4, 0, image, nullptr, 0 };

    gc().style.fillPaint = solid;
    fetchesToDraw(u"Rag", 10, 30);
    const std::vector<uint32_t> expected = box(0, 0, 200, 100);
    for (const MMRenderStyle &fill : { gradient, pattern }) {
        std::fill(const_cast<uint32_t *>(canvas.pixels().data()),
                  const_cast<uint32_t *>(canvas.pixels().data()) + 200 * 100, 0xFFFFFFFFu);
        gc().style.fillPaint = fill;
        EXPECT_EQ(fetchesToDraw(u"Rag", 10, 30), 0u) << "kind " << (int)fill.kind << ": the solid text's bitmaps";
        EXPECT_EQ(box(0, 0, 200, 100), expected) << "kind " << (int)fill.kind;
    }

    // XOR from the bitmaps: the same text twice restores the background
    // where the glyphs cover whole pixels.
    gc().style.fillPaint = solid;
    gc().style.fillPaint.kind = MM_PAINT_SOLID_XOR;
    gc().style.fontSize = 19 * kPx;
    EXPECT_EQ(fetchesToDraw(u"Rag", 10, 60), 3u);
    const std::vector<uint32_t> once = box(0, 40, 200, 30);
    const uint32_t flipped = 0xFFFFFFFFu ^ solid.colour;
    EXPECT_GT(std::count(once.begin(), once.end(), flipped), 40);
    EXPECT_EQ(fetchesToDraw(u"Rag", 10, 60), 0u);
    const std::vector<uint32_t> twice = box(0, 40, 200, 30);
    for (size_t i = 0; i < once.size(); ++i) {
        if (once[i] == flipped) {
            EXPECT_EQ(twice[i], 0xFFFFFFFFu) << i;
        }
    }
}
