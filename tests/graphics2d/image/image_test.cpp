// Images: the direct copy and the pattern paths of drawImage, rounded
// images, nine slices with sane and hostile margins, clearing and scrolling
// pixmaps, and the pixel conversions (888 to 565 against pixman's own).
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/image/mmimage.h"
#include "graphics2d/paint/mmblend.h"
#include "graphics2d/paint/mmvectors.h"
#include "raster_support.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace TIRN::Graphics2D;
using namespace vesktest;

namespace {

// A w x h image whose every pixel is different and opaque.
std::vector<uint32_t> numbered(int w, int h, uint32_t alpha = 0xFF000000)
{
    std::vector<uint32_t> pixels((size_t)w * h);
    for (int i = 0; i < w * h; ++i)
        pixels[i] = alpha | (uint32_t)(i * 0x010203 + 0x102030) % 0xFFFFFF;
    return pixels;
}

MMPixmap pixmapOf(std::vector<uint32_t> &pixels, int w, int h, bool alpha = false)
{
    return MMPixmap{ (uint16_t)w, (uint16_t)h, (uint32_t)w * 4, 0, pixels.data(), nullptr, (uint8_t)alpha };
}

} // namespace

// An opaque image at a whole pixel at its own size is copied pixel for
// pixel (palette images through the palette), clipped to the device clip,
// with the box of the whole image.
TEST(DrawImage, DirectCopy)
{
    std::vector<uint32_t> pixels = numbered(10, 10);
    MMPixmap image = pixmapOf(pixels, 10, 10);
    Canvas canvas(32, 32, 0xFF000000);
    canvas.gc.style.ctm = MMMatrix2D{ MM_FIX_ONE, 0, 0, MM_FIX_ONE, fx(3), fx(-2) };
    canvas.gc.style.deviceClip = MMRegion{ 0, 0, 12, 100 }; // beyond the target below
    canvas.gc.drawImage(&image, fx(5), fx(6), fx(10), fx(10), 0, 0, 1);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 8 && x < 12 && y >= 4 && y < 14;
            EXPECT_EQ(canvas.at(x, y), inside ? pixels[(y - 4) * 10 + x - 8] : 0xFF000000u) << x << "," << y;
        }
    }
    EXPECT_EQ(canvas.gc.bbox.x1, fx(8.5));
    EXPECT_EQ(canvas.gc.bbox.y2, fx(14.5));

    std::vector<uint8_t> indices(16);
    for (int i = 0; i < 16; ++i)
        indices[i] = (uint8_t)(i * 17);
    std::vector<uint32_t> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = 0xFF000000u | (uint32_t)i << 8;
    MMPixmap indexed{ 4, 4, 4, 0, indices.data(), palette.data(), 0 };
    Canvas small(8, 8, 0xFF000000);
    small.gc.drawImage(&indexed, fx(2), fx(1), fx(4), fx(4), 0, 0, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(small.at(2 + i % 4, 1 + i / 4), palette[i * 17]) << i;
}

// What cannot be copied goes through the pattern: opacity 0.5 (sampled
// nearest under a translation), an image with alpha, a scaled matrix; an
// image without pixels or size draws nothing.
TEST(DrawImage, PatternPaths)
{
    std::vector<uint32_t> pixels = numbered(10, 10);
    MMPixmap image = pixmapOf(pixels, 10, 10);
    {
        Canvas canvas(32, 32, 0xFF000000);
        canvas.gc.style.opacity = 0x8000;
        canvas.gc.style.imageSampling = MM_SAMPLING_BILINEAR;
        canvas.gc.drawImage(&image, fx(10), fx(10), fx(10), fx(10), 0, 0, 1);
        EXPECT_EQ(canvas.gc.style.imageSampling, MM_SAMPLING_BILINEAR);
        for (int y = 11; y < 20; ++y)
            for (int x = 11; x < 20; ++x)
                EXPECT_EQ(canvas.at(x, y), mmBlend(pixels[(y - 10) * 10 + x - 10], 0xFF000000, 0x8000)) << x << "," << y;
    }
    {
        std::vector<uint32_t> clear = numbered(10, 10, 0x00000000);
        MMPixmap translucent = pixmapOf(clear, 10, 10, true);
        Canvas canvas(32, 32, 0xFF000000);
        canvas.gc.drawImage(&translucent, fx(10), fx(10), fx(10), fx(10), 0, 0, 1);
        EXPECT_EQ(canvas.changedPixels(), 0);
    }
    {
        Canvas canvas(64, 64, 0xFF000000);
        canvas.gc.style.ctm = MMMatrix2D{ fx(3), 0, 0, fx(3), fx(1), fx(1) };
        canvas.gc.style.imageSampling = MM_SAMPLING_NEAREST;
        canvas.gc.drawImage(&image, fx(2), fx(3), fx(10), fx(10), 0, 0, 1);
        // Image pixel (4, 5) covers device 1 + 3 x (2 + 4) = 19 to 22 across.
        EXPECT_EQ(canvas.at(20, 1 + 3 * (3 + 5) + 1), pixels[5 * 10 + 4]);
    }
    for (MMPixmap bad : { MMPixmap{ 0, 10, 40, 0, pixels.data(), nullptr, 0 }, MMPixmap{ 10, 0, 40, 0, pixels.data(), nullptr, 0 },
                          MMPixmap{ 10, 10, 40, 0, nullptr, nullptr, 0 } }) {
        Canvas canvas(32, 32, 0xFF000000);
        canvas.gc.drawImage(&bad, fx(10), fx(10), fx(10), fx(10), 0, 0, 1);
        canvas.gc.drawImage(&bad, fx(10), fx(10), fx(10), fx(10), fx(3), fx(3), 1);
        canvas.gc.style.drawFlags = MM_DRAW_NINE_SLICE;
        canvas.gc.drawImage(&bad, fx(10), fx(10), fx(10), fx(10), 0, 0, 1);
        EXPECT_EQ(canvas.changedPixels(), 0);
    }
}

// A scaled picture leaves out the column its right end falls in. A redraw
// clipped to a dirty rectangle ending one column past that end gives the
// rectangle's pixels what a redraw of the whole surface gives them, in every
// anti-aliasing mode (before, the rectangle's last column counted as the
// surface's and was painted).
TEST(DrawImage, ADirtyRectangleEndingPastAPicturePaintsWhatTheWholeRedrawDoes)
{
    std::vector<uint32_t> pixels = numbered(16, 16);
    MMPixmap image = pixmapOf(pixels, 16, 16);
    const MMRegion dirty{ 8, 17, 40, 20 };
    for (uint8_t antiAliasing : { (uint8_t)0, (uint8_t)2, (uint8_t)4, (uint8_t)MM_ANTIALIAS_EXACT }) {
        SCOPED_TRACE(int(antiAliasing));
        Canvas whole(48, 40), part(48, 40);
        for (Canvas *canvas : { &whole, &part }) {
            canvas->gc.style.antiAliasing = antiAliasing;
            // 16 x 16 picture pixels over device x 8.64 to 39.36, y 17.6 to 32.96.
            canvas->gc.style.ctm = MMMatrix2D{ fx(1.92), 0, 0, fx(0.96), fx(8.64), fx(17.6) };
            canvas->gc.style.imageSampling = MM_SAMPLING_NEAREST;
        }
        part.gc.style.deviceClip = dirty;
        whole.gc.drawImage(&image, 0, 0, fx(16), fx(16), 0, 0, 0);
        part.gc.drawImage(&image, 0, 0, fx(16), fx(16), 0, 0, 0);
        EXPECT_EQ(part.box(dirty.x1, dirty.y1, dirty.x2 - dirty.x1, dirty.y2 - dirty.y1),
                  whole.box(dirty.x1, dirty.y1, dirty.x2 - dirty.x1, dirty.y2 - dirty.y1));
    }
}

// A translucent image drawn at a whole pixel blends each pixel by its own
// alpha under the opacity, as one pixel alone would be blended, in both
// vector forms: runs of clear and of opaque samples (which skip the blend)
// beside mixed ones, at every alignment of a row 36 pixels wide, over a
// background whose pixels all differ. Drawn half a pixel down (rows of
// partial coverage) both forms give the same pixels.
TEST(DrawImage, TranslucentImagesBlendEachPixelInBothVectorForms)
{
    const int w = 37, h = 12;
    std::vector<uint32_t> pixels((size_t)w * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows 0-3: runs of 16 clear, 16 opaque, then mixed; below every alpha.
            const uint32_t a = y < 4 ? (x < 16 ? 0 : (x < 32 ? 255 : (uint32_t)(x * 40) % 256))
                                     : (uint32_t)(x * 7 + y * 31) % 256;
            const uint32_t r = (uint32_t)(x * 255 / w) * a / 255, g = (uint32_t)(y * 255 / h) * a / 255;
            pixels[(size_t)y * w + x] = a << 24 | r << 16 | g << 8 | (a / 3);
        }
    }
    const std::vector<uint32_t> background = numbered(48, 20);
    const bool wideBefore = mmWideVectors();
    // The image drawn at (left, top) in the narrow form [0] and the wide one [1].
    auto drawInBothForms = [&](const MMPixmap &image, MMFixed opacity, int left, double top, std::vector<uint32_t> *drawn) {
        for (bool wide : { false, true }) {
            mmSetWideVectors(wide);
            Canvas canvas(48, 20);
            std::copy(background.begin(), background.end(), static_cast<uint32_t *>(canvas.gc.target.pixels));
            canvas.gc.style.opacity = opacity;
            canvas.gc.drawImage(&image, fx(left), fx(top), fx(w), fx(h), 0, 0, 1);
            drawn[wide] = canvas.pixels();
        }
        return !mmWideVectorsAvailable() || drawn[0] == drawn[1];
    };
    for (bool alphaFlag : { true, false }) {
        MMPixmap image = pixmapOf(pixels, w, h, alphaFlag);
        for (MMFixed opacity : { MM_FIX_ONE, (MMFixed)0xFF00, (MMFixed)0x8000, (MMFixed)0x0180 }) {
            for (int left = 0; left < 8; ++left) {
                std::vector<uint32_t> drawn[2];
                EXPECT_TRUE(drawInBothForms(image, opacity, left, 3, drawn))
                    << "the two forms differ, alpha flag " << alphaFlag << " opacity " << opacity;
                // Pixel centres lie on whole coordinates: the first row and
                // column are half covered, the pixels inside wholly.
                const int32_t factor = mmOpacityFactor(opacity >= 0xFF00 ? MM_FIX_ONE : opacity);
                for (int y = 4; y < 3 + h; ++y) {
                    for (int x = left + 1; x < left + w; ++x) {
                        const uint32_t dst = background[(size_t)y * 48 + x];
                        uint32_t s = pixels[(size_t)(y - 3) * w + x - left];
                        int32_t c = (MM_COVERAGE_FULL * factor) >> 8;
                        if (alphaFlag) {
                            c = (c * mmAlphaWeight(s)) >> 8;
                            s |= 0xFF000000u;
                        }
                        ASSERT_EQ(drawn[0][(size_t)y * 48 + x], mmBlendWeighted(s, dst, mmBlendWeightOf(c)))
                            << x << "," << y << " alpha flag " << alphaFlag << " opacity " << opacity;
                    }
                }
                EXPECT_TRUE(drawInBothForms(image, opacity, left, 3.5, drawn))
                    << "the two forms differ half a pixel down, alpha flag " << alphaFlag << " opacity " << opacity;
            }
        }
    }
    mmSetWideVectors(wideBefore);
}

// Radii of half the size draw a disc of the image, also where the image
// could otherwise be copied: inside the circle the image, outside it the
// background; radii beyond half the size are held to it. The paints come
// back as they were.
TEST(DrawImage, RoundedImageIsADisc)
{
    std::vector<uint32_t> white(100 * 100, 0xFFFFFFFF);
    MMPixmap image = pixmapOf(white, 100, 100);
    for (double radius : { 50.0, 80.0 }) {
        Canvas canvas(128, 128, 0xFF000000);
        canvas.gc.style.strokePaint.kind = MM_PAINT_SOLID;
        canvas.gc.drawImage(&image, fx(10), fx(10), fx(100), fx(100), fx(radius), fx(radius), 1);
        EXPECT_EQ(canvas.gc.style.fillPaint.kind, MM_PAINT_SOLID);
        EXPECT_EQ(canvas.gc.style.strokePaint.kind, MM_PAINT_SOLID);
        double area = 0;
        for (uint32_t p : canvas.pixels())
            area += (p & 0xFF) / 255.0;
        EXPECT_NEAR(area, M_PI * 50 * 50, 60);
        EXPECT_EQ(canvas.at(60, 60), 0xFFFFFFFFu);
        EXPECT_EQ(canvas.at(14, 14), 0xFF000000u);
        EXPECT_EQ(canvas.at(60, 12), 0xFFFFFFFFu);
    }
}

// A 30 x 30 image with margins of 10 drawn at 90 x 30 keeps its 10-column
// borders and stretches its middle 10 columns over 70; at 30 x 30 it is
// copied as it is.
TEST(NineSlice, KeepsTheMarginsAndStretchesTheMiddle)
{
    std::vector<uint32_t> pixels = numbered(30, 30);
    MMPixmap image = pixmapOf(pixels, 30, 30);
    Canvas canvas(100, 40, 0xFF000000);
    MMContext2D &gc = canvas.gc;
    gc.sliceLeft = gc.sliceTop = gc.sliceRight = gc.sliceBottom = fx(10);
    gc.style.drawFlags = MM_DRAW_NINE_SLICE;
    gc.drawImage(&image, fx(5), fx(5), fx(90), fx(30), 0, 0, 1);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(canvas.at(5 + x, 5 + y), pixels[y * 30 + x]) << x << "," << y;
            ASSERT_EQ(canvas.at(85 + x, 5 + y), pixels[y * 30 + 20 + x]) << x << "," << y;
        }
        // The middle starts on column 10 and samples it at a step of 1/7.
        ASSERT_EQ(canvas.at(15, 5 + y), pixels[y * 30 + 10]);
        ASSERT_EQ(canvas.at(15 + 7, 5 + y), pixels[y * 30 + 11]);
    }
    EXPECT_EQ(canvas.at(4, 5), 0xFF000000u);
    EXPECT_EQ(canvas.at(95, 5), 0xFF000000u);
    EXPECT_EQ(canvas.at(50, 35), 0xFF000000u);

    Canvas same(40, 40, 0xFF000000);
    same.gc.sliceLeft = same.gc.sliceTop = same.gc.sliceRight = same.gc.sliceBottom = fx(10);
    same.gc.drawSegmentedImage(&image, fx(2), fx(3), fx(30), fx(30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(same.at(2 + x, 3 + y), pixels[y * 30 + x]) << x << "," << y;

    // Every sample goes over the target with coverage (opacity x A') >> 8,
    // its colour then opaque (its alpha counts once).
    std::vector<uint32_t> translucent = pixels;
    for (size_t i = 0; i < translucent.size(); ++i)
        translucent[i] = (translucent[i] & 0xFFFFFF) | (uint32_t)(i * 37 % 256) << 24;
    MMPixmap clear = pixmapOf(translucent, 30, 30);
    for (MMFixed opacity : { MM_FIX_ONE, (MMFixed)0x8000, (MMFixed)0xC0C0 }) {
        Canvas faded(40, 40, 0xFF203040);
        faded.gc.sliceLeft = faded.gc.sliceTop = faded.gc.sliceRight = faded.gc.sliceBottom = fx(10);
        faded.gc.style.opacity = opacity;
        faded.gc.drawSegmentedImage(&clear, fx(2), fx(3), fx(30), fx(30));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const uint32_t p = translucent[y * 30 + x];
                ASSERT_EQ(faded.at(2 + x, 3 + y), mmBlend(p | 0xFF000000u, 0xFF203040, (opacity * mmAlphaWeight(p)) >> 8))
                    << x << "," << y << " opacity " << opacity;
            }
    }
}

// Margins from skin files may be anything: larger than the image or the
// box, negative, zero; boxes may be empty or reach outside the target.
// Nothing divides by zero, every read stays in the image, and the right
// and bottom margins count at least one pixel.
TEST(NineSlice, HostileMarginsAndBoxes)
{
    std::vector<uint32_t> pixels = numbered(8, 6);
    MMPixmap image = pixmapOf(pixels, 8, 6);
    const double margins[] = { -5, 0, 0.5, 3, 7, 8, 20, 40000 };
    const double boxes[][4] = { { 2, 2, 20, 10 }, { 2, 2, 3, 2 }, { 5, 5, 0, 0 }, { -30, -30, 90, 90 }, { 2, 2, 1, 40 } };
    for (double l : margins) {
        for (double r : margins) {
            for (const auto &box : boxes) {
                Canvas canvas(24, 16, 0xFF000000);
                MMContext2D &gc = canvas.gc;
                gc.sliceLeft = gc.sliceTop = fx(l);
                gc.sliceRight = gc.sliceBottom = fx(r);
                gc.drawSegmentedImage(&image, fx(box[0]), fx(box[1]), fx(box[2]), fx(box[3]));
            }
        }
    }
    // A right margin of 0 counts as one pixel: the last column is the
    // image's last column.
    Canvas canvas(24, 16, 0xFF000000);
    canvas.gc.sliceRight = 0;
    canvas.gc.sliceBottom = 0;
    canvas.gc.drawSegmentedImage(&image, fx(0), fx(0), fx(16), fx(12));
    EXPECT_EQ(canvas.at(15, 11), pixels[5 * 8 + 7]);
    EXPECT_EQ(canvas.at(0, 0), pixels[0]);
}

// Flushing respects the stride and clips to the pixmap; panning moves the
// content and fills what it uncovers, (0, 0) changes nothing and a move of
// more than the size fills everything.
TEST(Pixmaps, FlushAndPan)
{
    const int w = 6, h = 5, stride = 9;
    std::vector<uint32_t> buffer((size_t)stride * h, 0x12345678);
    MMPixmap p{ (uint16_t)w, (uint16_t)h, (uint32_t)stride * 4, 0xFFABCDEF, buffer.data(), nullptr, 0 };
    for (uint32_t colour : { 0xFFFFFFFFu, 0u, 0xFF102030u }) {
        std::fill(buffer.begin(), buffer.end(), 0x12345678);
        MMG_flushRegion(&p, 2, 1, 100, 2, colour);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < stride; ++x)
                EXPECT_EQ(buffer[y * stride + x], x >= 2 && x < w && y >= 1 && y < 3 ? colour : 0x12345678u)
                    << x << "," << y;
    }
    MMG_flushRegion(&p, w, 0, 5, 5, 0); // starts outside: nothing
    MMG_flushRegion(&p, 0, h, 5, 5, 0);

    auto fillNumbers = [&]() {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < stride; ++x)
                buffer[y * stride + x] = (uint32_t)(y * 100 + x);
    };
    for (int dy = -h - 1; dy <= h + 1; ++dy) {
        for (int dx = -w - 1; dx <= w + 1; ++dx) {
            fillNumbers();
            panPixmap(&p, (int16_t)dx, (int16_t)dy);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < stride; ++x) {
                    uint32_t expected = (uint32_t)(y * 100 + x); // the padding stays
                    if (x < w) {
                        const int sx = x - dx, sy = y - dy;
                        expected = sx >= 0 && sx < w && sy >= 0 && sy < h ? (uint32_t)(sy * 100 + sx) : p.fillColour;
                    }
                    ASSERT_EQ(buffer[y * stride + x], expected) << dx << "," << dy << " at " << x << "," << y;
                }
            }
        }
    }
    panPixmap(&p, 32767, -32768);
    EXPECT_EQ(buffer[0], p.fillColour);
}

// The conversions' worked values, round trips, and 888 to 565 bit for bit
// as pixman converts.
TEST(PixelConversions, WorkedValues)
{
    const uint8_t in565[] = { 0xFF, 0xFF, 0xE0, 0x07, 0x00, 0xF8, 0x1F, 0x00 };
    uint32_t out[4];
    MMG_convert565to888(in565, 4, 1, 8, out);
    EXPECT_EQ(out[0], 0xFFF8FCF8u);
    EXPECT_EQ(out[1], 0xFF00FC00u);
    EXPECT_EQ(out[2], 0xFFF80000u);
    EXPECT_EQ(out[3], 0xFF0000F8u);

    const uint8_t in666[] = { 0x3F, 0x00, 0x00, 0xFF, 0xFF, 0xFF };
    MMG_convert666to888(in666, 2, 1, 6, out);
    EXPECT_EQ(out[0], 0x000000FCu);
    EXPECT_EQ(out[1], 0xFCFCFCFCu);

    std::mt19937 rng(20);
    std::vector<uint32_t> src(64 * 16);
    for (uint32_t &v : src)
        v = rng();
    std::vector<uint16_t> ours(64 * 16, 0xAAAA), theirs(64 * 16, 0xAAAA);
    MMG_convert888to565(ours.data(), src.data(), 64, 16, 0, 0, 64, 16);
    pixman_image_t *from = pixman_image_create_bits(PIXMAN_x8r8g8b8, 64, 16, src.data(), 64 * 4);
    pixman_image_t *to = pixman_image_create_bits(PIXMAN_r5g6b5, 64, 16, reinterpret_cast<uint32_t *>(theirs.data()), 64 * 2);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, 64, 16);
    pixman_image_unref(from);
    pixman_image_unref(to);
    EXPECT_EQ(ours, theirs);

    // A rectangle converts only its own pixels, row by row.
    std::vector<uint16_t> part(64 * 16, 0xAAAA);
    MMG_convert888to565(part.data(), src.data(), 64, 16, 5, 3, 7, 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(part[y * 64 + x], x >= 5 && x < 12 && y >= 3 && y < 7 ? theirs[y * 64 + x] : 0xAAAA);

    // 565 and back keeps the top bits.
    std::vector<uint32_t> back(64 * 16);
    MMG_convert565to888(reinterpret_cast<const uint8_t *>(ours.data()), 64, 16, 128, back.data());
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(back[i], 0xFF000000u | (src[i] & 0xF8FCF8u)) << i;
}

// 888 to 666 at every alignment and width, narrow rows included: the
// pixels before the first word boundary and after the last group of four
// are byte-written without alpha, those between carry it; no byte outside
// the rows is touched (the guard bytes, and the sanitizers).
TEST(PixelConversions, To666AtEveryAlignment)
{
    std::mt19937 rng(666);
    for (uint32_t width = 0; width <= 9; ++width) {
        for (uint32_t misalign = 0; misalign < 4; ++misalign) {
            const uint32_t rows = 3, bytesPerLine = width * 3 + 5;
            std::vector<uint32_t> src((size_t)width * rows);
            for (uint32_t &v : src)
                v = rng();
            std::vector<uint8_t> buffer(bytesPerLine * rows + 16, 0xEE);
            const size_t start = (4 - ((uintptr_t)buffer.data() & 3) + misalign) & 3;
            uint8_t *dst = buffer.data() + start;
            MMG_convert888To666(dst, bytesPerLine, src.data(), width, width, rows);
            for (uint32_t r = 0; r < rows; ++r) {
                const uint8_t *line = dst + r * bytesPerLine;
                uint32_t lead = (uint32_t)((uintptr_t)line & 3);
                lead = lead > width ? width : lead;
                const uint32_t groups = (width - lead) / 4;
                for (uint32_t i = 0; i < width; ++i) {
                    const uint32_t p = src[r * width + i];
                    const uint32_t v = (uint32_t)line[3 * i] | (uint32_t)line[3 * i + 1] << 8 | (uint32_t)line[3 * i + 2] << 16;
                    const bool grouped = i >= lead && i < lead + 4 * groups;
                    const uint32_t expected = ((p >> 2) & 0x3F) | ((p >> 10) & 0x3F) << 6 | ((p >> 18) & 0x3F) << 12 |
                                              (grouped ? (p >> 26) << 18 : 0);
                    ASSERT_EQ(v, expected) << "width " << width << " misalign " << misalign << " pixel " << i;
                }
                for (uint32_t b = width * 3; b < bytesPerLine; ++b)
                    ASSERT_EQ(line[b], 0xEE) << "width " << width << " byte " << b;
            }
            for (size_t b = 0; b < start; ++b)
                ASSERT_EQ(buffer[b], 0xEE);
        }
    }
}
