// The font scaler against FreeType itself: the outline of "A" has the same
// segments, points and advance as FreeType's own scaling at the same size,
// and through a sheared, non-uniform matrix as FreeType's transform gives
// it; emboldening widens glyph and advance; metrics are the face's; and the
// calls that cannot be served answer their error, never a crash.
#include "fontscaler.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kFontFile = std::string(VESK_DEJAVU_DIR) + "/DejaVuSans.ttf";
const int32_t kPx = 0x10000;

// An outline as type bytes and 16.16 points.
struct Shape {
    std::vector<int> types;
    std::vector<int64_t> x;
    std::vector<int64_t> y;
};

Shape shapeOf(const FS_OUTLINE *outline)
{
    Shape s;
    s.types.assign(outline->type, outline->type + outline->num_types);
    s.x.assign(outline->x, outline->x + outline->num_points);
    s.y.assign(outline->y, outline->y + outline->num_points);
    return s;
}

// FreeType's own outline of c (26.6 pixels), scaled to 16.16.
struct FreeTypeShape {
    static int moveTo(const FT_Vector *to, void *user) { return add(user, 0, to, nullptr); }
    static int lineTo(const FT_Vector *to, void *user) { return add(user, 1, to, nullptr); }
    static int conicTo(const FT_Vector *c, const FT_Vector *to, void *user) { return add(user, 2, c, to); }
    static int cubicTo(const FT_Vector *, const FT_Vector *, const FT_Vector *, void *) { return 1; }
    static int add(void *user, int type, const FT_Vector *a, const FT_Vector *b)
    {
        Shape *s = static_cast<Shape *>(user);
        s->types.push_back(type);
        for (const FT_Vector *p : { a, b }) {
            if (p) {
                s->x.push_back((int64_t)p->x * 1024);
                s->y.push_back((int64_t)p->y * 1024);
            }
        }
        return 0;
    }
};

class FontScaler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, kFontFile.c_str(), 0, &face), 0);
        ASSERT_EQ(FS_init(&state, 512000), FS_OK);
        ASSERT_EQ(FS_add_font(&state, "Sans", kFontFile.c_str(), 0, 0), FS_OK);
        ASSERT_EQ(FS_set_font(&state, "Sans"), FS_OK);
        ASSERT_EQ(FS_set_cmap(&state, 3, 1), FS_OK);
    }
    void TearDown() override
    {
        FS_exit(&state);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    // FreeType's outline of c at ppem pixels per em through matrix (16.16,
    // relative to ppem), unhinted; advance is linearHoriAdvance.
    Shape freeTypeOutline(uint32_t c, int ppem, FT_Matrix matrix, FT_Fixed *advance)
    {
        FT_Set_Char_Size(face, 0, ppem * 64, 72, 72);
        FT_Set_Transform(face, &matrix, nullptr);
        EXPECT_EQ(FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
        *advance = face->glyph->linearHoriAdvance;
        Shape s;
        const FT_Outline_Funcs funcs = { FreeTypeShape::moveTo, FreeTypeShape::lineTo, FreeTypeShape::conicTo,
                                         FreeTypeShape::cubicTo, 0, 0 };
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &s);
        FT_Set_Transform(face, nullptr, nullptr);
        return s;
    }

    Shape ours(uint32_t c, FS_FIXED *dx = nullptr, FS_FIXED *dy = nullptr)
    {
        FS_OUTLINE *outline = FS_get_outline(&state, c);
        EXPECT_NE(outline, nullptr);
        if (!outline)
            return Shape();
        Shape s = shapeOf(outline);
        if (dx)
            *dx = outline->i_dx;
        if (dy)
            *dy = outline->i_dy;
        FS_free_char(&state, outline);
        return s;
    }

    static void expectSame(const Shape &ours, const Shape &theirs, int64_t tolerance)
    {
        ASSERT_EQ(ours.types, theirs.types);
        ASSERT_EQ(ours.x.size(), theirs.x.size());
        for (size_t i = 0; i < ours.x.size(); ++i) {
            EXPECT_NEAR(ours.x[i], theirs.x[i], tolerance) << "point " << i;
            EXPECT_NEAR(ours.y[i], theirs.y[i], tolerance) << "point " << i;
        }
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FS_STATE state{};
};

} // namespace

TEST_F(FontScaler, TheOutlineOfAIsFreeTypesAtTheSameSize)
{
    ASSERT_EQ(FS_set_scale(&state, 20 * kPx, 0, 0, 20 * kPx), FS_OK);
    FS_FIXED dx, dy;
    const Shape mine = ours('A', &dx, &dy);
    FT_Fixed advance;
    const Shape theirs = freeTypeOutline('A', 20, FT_Matrix{ 0x10000, 0, 0, 0x10000 }, &advance);
    ASSERT_FALSE(mine.types.empty());
    EXPECT_EQ(mine.types[0], FS_MOVETO);
    // FreeType keeps 1/64 pixel; ours is rounded from the exact value.
    expectSame(mine, theirs, 1024);
    EXPECT_NEAR(dx, advance, 2);
    EXPECT_EQ(dy, 0);
}

TEST_F(FontScaler, AShearedMatrixMapsAsFreeTypesTransform)
{
    // x' = 30x + 6y, y' = -4x + 20y pixels per em.
    ASSERT_EQ(FS_set_scale(&state, 30 * kPx, 6 * kPx, -4 * kPx, 20 * kPx), FS_OK);
    for (uint32_t c : { (uint32_t)'A', (uint32_t)'g', 0x20ACu, 0xE9u /* composite */ }) {
        FS_FIXED dx, dy;
        const Shape mine = ours(c, &dx, &dy);
        FT_Fixed advance;
        const Shape theirs = freeTypeOutline(c, 64, FT_Matrix{ 30 * 1024, 6 * 1024, -4 * 1024, 20 * 1024 }, &advance);
        expectSame(mine, theirs, 2048);
        // The advance vector (advance, 0) through the matrix.
        EXPECT_NEAR(dx, advance * 30 / 64, 1024);
        EXPECT_NEAR(dy, -advance * 4 / 64, 1024);
    }
}

TEST_F(FontScaler, OutlinesCarryTheirVerticalExtent)
{
    ASSERT_EQ(FS_set_scale(&state, 20 * kPx, 0, 0, 20 * kPx), FS_OK);
    FS_OUTLINE *g = FS_get_outline(&state, 'g');
    ASSERT_NE(g, nullptr);
    int32_t lo = g->y[0], hi = g->y[0];
    for (int i = 0; i < g->num_points; ++i) {
        lo = std::min(lo, g->y[i]);
        hi = std::max(hi, g->y[i]);
    }
    EXPECT_EQ(g->lo_y, lo);
    EXPECT_EQ(g->hi_y, hi);
    EXPECT_LT(g->lo_y, 0); // the descender, y up
    FS_free_char(&state, g);
}

TEST_F(FontScaler, EmboldeningWidensTheGlyphAndItsAdvance)
{
    ASSERT_EQ(FS_set_scale(&state, 20 * kPx, 0, 0, 20 * kPx), FS_OK);
    auto widthOf = [](const Shape &s) {
        int64_t lo = s.x[0], hi = s.x[0];
        for (int64_t x : s.x) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    };
    FS_FIXED plainAdvance = 0, boldAdvance = 0;
    const Shape plain = ours('l', &plainAdvance);
    ASSERT_EQ(FS_set_bold_pct(&state, 0x1000), FS_OK); // 1/16 em: 1.25 pixels at 20
    const Shape bold = ours('l', &boldAdvance);
    EXPECT_NEAR(boldAdvance - plainAdvance, 5 * kPx / 4, 16);
    EXPECT_NEAR(widthOf(bold) - widthOf(plain), 5 * kPx / 4, kPx / 8);
}

TEST_F(FontScaler, MetricsAreTheFacesAndKerningItsTable)
{
    FS_FONT_METRICS metrics;
    ASSERT_EQ(FS_font_metrics(&state, &metrics), FS_OK);
    EXPECT_EQ(metrics.unitsPerEm, face->units_per_EM);
    EXPECT_EQ(metrics.ascender, face->ascender);
    EXPECT_EQ(metrics.descender, face->descender);
    EXPECT_LT(metrics.descender, 0);
    EXPECT_STREQ(metrics.familyName, "DejaVu Sans");

    ASSERT_EQ(FS_set_scale(&state, 20 * kPx, 0, 0, 20 * kPx), FS_OK);
    FS_FIXED dx = -1, dy = -1;
    ASSERT_EQ(FS_get_kerning(&state, 'A', 'V', &dx, &dy), FS_OK);
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, 'A'), FT_Get_Char_Index(face, 'V'), FT_KERNING_UNSCALED, &kerning);
    EXPECT_NEAR(dx, (int64_t)kerning.x * 20 * kPx / face->units_per_EM, 1);
    EXPECT_EQ(dy, 0);
}

TEST_F(FontScaler, ASpaceHasAnAdvanceAndNoPoints)
{
    ASSERT_EQ(FS_set_scale(&state, 20 * kPx, 0, 0, 20 * kPx), FS_OK);
    FS_OUTLINE *space = FS_get_outline(&state, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->num_points, 0);
    EXPECT_EQ(space->num_types, 0);
    EXPECT_EQ(space->lo_y, 0);
    EXPECT_EQ(space->hi_y, 0);
    EXPECT_GT(space->i_dx, 0);
    FS_free_char(&state, space);
}

TEST(FontScalerErrors, CallsThatCannotBeServedAnswerTheirError)
{
    FS_STATE state{};
    EXPECT_EQ(FS_set_font(&state, "Sans"), FS_ERR_NOT_INITIALISED);
    EXPECT_EQ(FS_get_outline(&state, 'A'), nullptr);
    ASSERT_EQ(FS_init(&state, 512000), FS_OK);
    EXPECT_EQ(FS_get_outline(&state, 'A'), nullptr);
    EXPECT_EQ(state.error, FS_ERR_NO_FONT);
    EXPECT_EQ(FS_set_cmap(&state, 3, 1), FS_ERR_NO_FONT);
    EXPECT_EQ(FS_add_font(&state, "Sans", "/nonexistent/font.ttf", 0, 0), FS_ERR_BAD_FONT);
    EXPECT_EQ(FS_add_font(&state, "Sans", VESK_DEJAVU_DIR, 0, 0), FS_ERR_BAD_FONT); // a folder
    EXPECT_EQ(FS_set_font(&state, "Sans"), FS_ERR_NO_SUCH_FONT);
    ASSERT_EQ(FS_add_font(&state, "Sans", kFontFile.c_str(), 0, 0), FS_OK);
    ASSERT_EQ(FS_set_font(&state, "Sans"), FS_OK);
    EXPECT_EQ(FS_set_cmap(&state, 3, 99), FS_ERR_NO_CMAP);
    EXPECT_EQ(FS_get_outline(&state, 0x10FFFD), nullptr); // no glyph in the font
    FS_OUTLINE *a = FS_get_outline(&state, 'A');
    EXPECT_NE(a, nullptr);
    FS_free_char(&state, a);
    EXPECT_EQ(FS_exit(&state), FS_OK);
    EXPECT_EQ(FS_exit(&state), FS_ERR_NOT_INITIALISED);
    // The block starts again after an exit.
    EXPECT_EQ(FS_init(&state, 512000), FS_OK);
    EXPECT_EQ(FS_exit(&state), FS_OK);
}
