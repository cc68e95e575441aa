// Installed faces by family name: which names find a face, that a face
// measures and draws with its own file (against FreeType's advances and
// metrics), that two faces never share cached glyphs, and that faces closed
// to make room come back the same.
#include "graphics2d/text/mmextendedfont.h"
#include "graphics2d/text/mmfontfaces.h"
#include "graphics2d/text/mmfontlib.h"

#include "raster_support.h"
#include "text_support.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::fx;
using vesktest::wlen;
using vesktest::ws;

namespace {

// The tests' families come from the font packages of scripts/packages.txt:
// Noto from fonts-noto-core, DejaVu from fonts-dejavu-core.
const char *const kNotoSansFile = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const char *const kDejaVuSansFile = VESK_DEJAVU_DIR "/DejaVuSans.ttf";

uint16_t faceOf(const char16_t *family)
{
    return MMFontFaceOfFamily(ws(family), wlen(family));
}

// FreeType's own measure of a file: the unhinted advances of text at size
// pixels per em, and the line height rounded out to whole pixels.
struct FreeTypeFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeTypeFont(const char *path)
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, path, 0, &face);
    }
    ~FreeTypeFont()
    {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    double advance(const char16_t *text, double size) const
    {
        double sum = 0;
        for (; *text; ++text) {
            FT_Load_Char(face, *text, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            sum += face->glyph->advance.x * size / face->units_per_EM;
        }
        return sum;
    }
    double lineHeight(double size) const
    {
        const double s = size / face->units_per_EM;
        return std::ceil(face->ascender * s) - std::floor(face->descender * s);
    }
};

class FontFaces : public ::testing::Test
{
protected:
    FontFaces()
    {
        gc().style.fontSize = 16 * MM_FIX_ONE;
        MMFontEngineSetEmboldening(false);
    }
    ~FontFaces() override { MMFontEngineSetEmboldening(true); }

    MMContext2D &gc() { return canvas.gc; }

    double widthIn(uint16_t face, const char16_t *text)
    {
        gc().style.fontFace = face;
        return gc().getTextWidth(ws(text), wlen(text)) / 65536.0;
    }

    // Draws text at (x, y) in face; answers the outlines it fetched.
    uint64_t draw(uint16_t face, const char16_t *text, int x, int y)
    {
        gc().style.fontFace = face;
        gc().penX = x * MM_FIX_ONE;
        gc().penY = y * MM_FIX_ONE;
        const uint64_t before = MMExtendedFont::OutlineFetches();
        gc().renderText(ws(text), wlen(text), 0);
        return MMExtendedFont::OutlineFetches() - before;
    }

    vesktest::WithFont font;
    vesktest::Canvas canvas{ 240, 60, 0xFFFFFFFF };
};

} // namespace

TEST_F(FontFaces, OnlyInstalledFamiliesFindAFace)
{
    const uint16_t noto = faceOf(u"Noto Sans");
    ASSERT_NE(noto, MM_FONT_FACE_DEFAULT) << "fonts-noto-core is installed";
    struct Case {
        const char16_t *family;
        bool installed;
        bool sameAsNoto;
    } cases[] = {
        { u"noto sans", true, true },          // letter case aside
        { u"  'Noto Sans' ", true, true },     // blanks and quotes aside
        { u"DejaVu Serif", true, false },
        { u"Unknown Family", false, false },
        { u"sans-serif", false, false },       // generic names are no family
        { u"Mplus 1p", false, false },
        { u"''", false, false },
        { u"", false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::u16string(c.family).size());
        const uint16_t face = faceOf(c.family);
        EXPECT_EQ(face != MM_FONT_FACE_DEFAULT, c.installed);
        EXPECT_EQ(face == noto, c.sameAsNoto);
    }
    EXPECT_EQ(faceOf(u"Noto Sans"), noto) << "a face keeps its number";
}

TEST_F(FontFaces, AFaceMeasuresWithItsOwnFile)
{
    ASSERT_NE(gc().style.fontMetrics, nullptr);
    const uint16_t noto = faceOf(u"Noto Sans");
    const FreeTypeFont notoFile(kNotoSansFile), dejaVuFile(kDejaVuSansFile);
    const char16_t *text = u"Hamburgefonstiv";
    // Each advance is rounded to 1/65536 of a pixel.
    EXPECT_NEAR(widthIn(noto, text), notoFile.advance(text, 16), 0.001);
    EXPECT_NEAR(widthIn(MM_FONT_FACE_DEFAULT, text), dejaVuFile.advance(text, 16), 0.001);
    EXPECT_GT(std::fabs(widthIn(noto, text) - widthIn(MM_FONT_FACE_DEFAULT, text)), 5.0);

    gc().style.fontFace = noto;
    EXPECT_EQ(gc().getLayoutMetricsHeight() / 65536.0, notoFile.lineHeight(16));
    gc().style.fontFace = MM_FONT_FACE_DEFAULT;
    EXPECT_EQ(gc().getLayoutMetricsHeight() / 65536.0, dejaVuFile.lineHeight(16));
    EXPECT_NE(notoFile.lineHeight(16), dejaVuFile.lineHeight(16)) << "the fonts tell their metrics apart";
}

TEST_F(FontFaces, TwoFacesNeverShareCachedGlyphs)
{
    const uint16_t noto = faceOf(u"Noto Sans");
    gc().style.fontSize = 24 * MM_FIX_ONE;
    EXPECT_EQ(draw(MM_FONT_FACE_DEFAULT, u"g", 10, 40), 1u);
    EXPECT_EQ(draw(noto, u"g", 60, 40), 1u) << "the default font's bitmap does not serve";
    EXPECT_EQ(draw(MM_FONT_FACE_DEFAULT, u"g", 110, 40), 0u);
    EXPECT_EQ(draw(noto, u"g", 160, 40), 0u);
    const std::vector<uint32_t> dejaVu = canvas.box(5, 5, 40, 50), notoGlyph = canvas.box(55, 5, 40, 50);
    EXPECT_NE(dejaVu, notoGlyph);
    EXPECT_EQ(canvas.box(105, 5, 40, 50), dejaVu);
    EXPECT_EQ(canvas.box(155, 5, 40, 50), notoGlyph);
}

TEST_F(FontFaces, FacesClosedToMakeRoomComeBackTheSame)
{
    // Families of fonts-noto-core and fonts-dejavu-core (scripts/packages.txt).
    const char16_t *families[] = { u"Noto Sans", u"Noto Serif", u"Noto Sans Display", u"DejaVu Serif",
                                   u"DejaVu Sans Mono" };
    static_assert(sizeof families / sizeof *families > MM_FONT_FACES_OPEN, "more faces than stay open");
    std::vector<double> widths;
    for (const char16_t *family : families) {
        const uint16_t face = faceOf(family);
        ASSERT_NE(face, MM_FONT_FACE_DEFAULT);
        widths.push_back(widthIn(face, u"Wide words"));
    }
    const uint64_t opened = MMFontFaceOpenings();
    EXPECT_EQ(widthIn(faceOf(families[0]), u"Wide words"), widths[0]);
    EXPECT_EQ(MMFontFaceOpenings(), opened + 1) << "the face used longest ago was closed";
    EXPECT_EQ(widthIn(faceOf(families[4]), u"Wide words"), widths[4]);
    EXPECT_EQ(MMFontFaceOpenings(), opened + 1) << "the face used last stayed open";
    for (size_t i = 1; i < widths.size(); ++i)
        EXPECT_NE(widths[i], widths[0]);
}

TEST_F(FontFaces, AFaceNumberNeverGivenDrawsInTheDefaultFont)
{
    const char16_t *text = u"Hamburgefonstiv";
    EXPECT_EQ(widthIn(MM_FONT_FACES_KNOWN, text), widthIn(MM_FONT_FACE_DEFAULT, text));
    EXPECT_EQ(MMSelectedFontFace(), MM_FONT_FACE_DEFAULT);
}
