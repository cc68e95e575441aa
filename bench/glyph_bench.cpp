// Drawing text: a screen of 16-pixel text (1,000 glyphs in 25 lines of 40)
// into a 480x800 ARGB image, side by side with FreeType and Qt.
//
//   cached:   glyphs drawn before (ours from the glyph cache; FreeType's
//             cache subsystem, its small-bitmap cache, with a plain alpha
//             blit; Qt's QPainter::drawText on a QImage). "prose" is a
//             pangram of some 30 glyphs, whose bitmaps at 16 pixels do not
//             all fit the glyph cache's 32768 bytes: with the cache's
//             least-recently-used order a line re-renders its glyphs.
//             "digits" is numbers and a few signs, whose glyphs fit;
//   uncached: every glyph rendered from its outline (ours with an emptied
//             glyph cache; FT_Load_Glyph + FT_Render_Glyph and the blit).
//
// Run with --benchmark_repetitions=5: the ratios printed at the end are of
// the medians, ours / theirs, below 1 when ours is faster. PYM_RES_FONT_PATH
// defaults to Debian's DejaVu fonts.
#include "graphics2d/context/mmcontext.h"
#include "graphics2d/paint/mmblend.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kWidth = 480;
const int kHeight = 800;
const int kPixelSize = 16;
const int kLines = 25;
const int kColumns = 40;
const char *const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// 25 lines of 40 characters: prose for the cached screen; for first draws,
// lines of 40 different characters (Latin and Greek), our glyph cache
// emptied before each line so that every glyph is new.
enum Text { kProse, kDigits, kDistinct };

std::vector<std::u16string> screenLines(Text kind)
{
    const bool distinct = kind == kDistinct;
    const std::u16string prose = kind == kDigits
                                     ? u"12:45 3.06.2026 +41 79 555 01 23 87% 0.5 -3.2 64/128 (9) 1,024 "
                                     : u"The quick brown fox jumps over the lazy dog; pack my box with five dozen jugs. ";
    std::u16string alphabet;
    for (char16_t c = u'!'; c <= u'~'; ++c)
        alphabet += c;
    for (char16_t c = 0x391; alphabet.size() < 100; ++c)
        if (c != 0x3A2 && (c < 0x3AA || c > 0x3B0))
            alphabet += c;
    std::vector<std::u16string> lines;
    for (int l = 0; l < kLines; ++l) {
        if (distinct)
            lines.push_back(alphabet.substr((size_t)(l % 2) * kColumns, kColumns));
        else
            lines.push_back(prose.substr((size_t)(l * 7) % 40, kColumns));
    }
    return lines;
}

struct Target {
    std::vector<uint32_t> pixels = std::vector<uint32_t>((size_t)kWidth * kHeight, 0xFFFFFFFF);
};

void setTarget(MMContext2D &gc, Target &target)
{
    gc.target.width = kWidth;
    gc.target.height = kHeight;
    gc.target.bytesPerLine = kWidth * 4;
    gc.target.pixels = target.pixels.data();
    gc.style.deviceClip = MMRegion{ 0, 0, kWidth, kHeight };
    gc.style.fontSize = kPixelSize * MM_FIX_ONE;
}

void drawOurs(MMContext2D &gc, const std::vector<std::u16string> &lines, bool emptyCache)
{
    for (int l = 0; l < kLines; ++l) {
        if (emptyCache) {
            gc.glyphCache.Destroy();
            gc.glyphCache.Create(MM_GLYPH_CACHE_BUDGET, MM_GLYPH_CACHE_LARGEST_ITEM);
        }
        gc.drawText(reinterpret_cast<const MMWChar *>(lines[l].c_str()), 4 * MM_FIX_ONE,
                    (MMFixed)((20 + l * 30) * MM_FIX_ONE));
    }
}

void benchOurs(benchmark::State &state, Text text)
{
    const bool cached = text != kDistinct;
    const std::vector<std::u16string> lines = screenLines(text);
    Target target;
    MMContext2D gc;
    setTarget(gc, target);
    if (!gc.style.fontMetrics) {
        state.SkipWithError("no font");
        return;
    }
    drawOurs(gc, lines, false);
    for (auto _ : state) {
        drawOurs(gc, lines, !cached);
        benchmark::DoNotOptimize(target.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}

// The blit every FreeType case shares: black by 8-bit coverage, with the
// blend rule our painters use.
void blit(Target &target, const uint8_t *buffer, int pitch, int width, int height, int x, int y)
{
    for (int j = 0; j < height; ++j) {
        const int row = y + j;
        if (row < 0 || row >= kHeight)
            continue;
        uint32_t *pixel = target.pixels.data() + (size_t)row * kWidth;
        for (int i = 0; i < width; ++i) {
            const int column = x + i;
            const uint32_t a = buffer[j * pitch + i];
            if (a == 0 || column < 0 || column >= kWidth)
                continue;
            pixel[column] = a == 255 ? 0xFF000000 : mmBlendWeighted(0xFF000000, pixel[column], a);
        }
    }
}

FT_Error openFace(FTC_FaceID, FT_Library library, FT_Pointer, FT_Face *face)
{
    return FT_New_Face(library, kFontFile, 0, face);
}

void benchFreeTypeCache(benchmark::State &state, Text text)
{
    const std::vector<std::u16string> lines = screenLines(text);
    Target target;
    FT_Library library;
    FT_Init_FreeType(&library);
    FTC_Manager manager;
    FTC_Manager_New(library, 0, 0, 0, openFace, nullptr, &manager);
    FTC_SBitCache sbits;
    FTC_SBitCache_New(manager, &sbits);
    FTC_CMapCache cmaps;
    FTC_CMapCache_New(manager, &cmaps);
    FTC_ImageTypeRec type{};
    type.face_id = (FTC_FaceID)1;
    type.width = kPixelSize;
    type.height = kPixelSize;
    type.flags = FT_LOAD_RENDER | FT_LOAD_NO_HINTING;
    for (auto _ : state) {
        for (int l = 0; l < kLines; ++l) {
            int x = 4;
            const int y = 20 + l * 30;
            for (char16_t c : lines[l]) {
                const FT_UInt index = FTC_CMapCache_Lookup(cmaps, type.face_id, -1, c);
                FTC_SBit sbit;
                if (FTC_SBitCache_Lookup(sbits, &type, index, &sbit, nullptr) != 0)
                    continue;
                blit(target, sbit->buffer, sbit->pitch, sbit->width, sbit->height, x + sbit->left, y - sbit->top + 1);
                x += sbit->xadvance;
            }
        }
        benchmark::DoNotOptimize(target.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
    FTC_Manager_Done(manager);
    FT_Done_FreeType(library);
}

void benchFreeTypeRender(benchmark::State &state)
{
    const std::vector<std::u16string> lines = screenLines(kDistinct);
    Target target;
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    if (FT_New_Face(library, kFontFile, 0, &face) != 0) {
        state.SkipWithError("no font");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    for (auto _ : state) {
        for (int l = 0; l < kLines; ++l) {
            FT_Pos x = 4 * 64;
            const int y = 20 + l * 30;
            for (char16_t c : lines[l]) {
                if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_HINTING) != 0 ||
                    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
                    continue;
                const FT_Bitmap &bitmap = face->glyph->bitmap;
                blit(target, bitmap.buffer, bitmap.pitch, (int)bitmap.width, (int)bitmap.rows,
                     (int)(x >> 6) + face->glyph->bitmap_left, y - face->glyph->bitmap_top + 1);
                x += face->glyph->advance.x;
            }
        }
        benchmark::DoNotOptimize(target.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

void benchQt(benchmark::State &state, Text text)
{
    const std::vector<std::u16string> lines = screenLines(text);
    std::vector<QString> strings;
    for (const std::u16string &line : lines)
        strings.push_back(QString::fromUtf16(line.c_str(), (int)line.size()));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFF);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kPixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (auto _ : state) {
        for (int l = 0; l < kLines; ++l)
            painter.drawText(4, 20 + l * 30, strings[l]);
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * kLines * kColumns);
}

} // namespace

int main(int argc, char **argv)
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    QGuiApplication app(argc, argv);
    const struct {
        const char *name;
        Text text;
    } cachedCases[] = { { "BM_Glyphs/cached16prose/", kProse }, { "BM_Glyphs/cached16digits/", kDigits } };
    for (const auto &c : cachedCases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "ours").c_str(), benchOurs, c.text);
        benchmark::RegisterBenchmark((std::string(c.name) + "ftc").c_str(), benchFreeTypeCache, c.text);
        benchmark::RegisterBenchmark((std::string(c.name) + "qt").c_str(), benchQt, c.text);
    }
    benchmark::RegisterBenchmark("BM_Glyphs/uncached16/ours", benchOurs, kDistinct);
    benchmark::RegisterBenchmark("BM_Glyphs/uncached16/ft", benchFreeTypeRender);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("median", { { "ours", "ftc" }, { "ours", "qt" }, { "ours", "ft" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
