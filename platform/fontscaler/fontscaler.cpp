/* The font scaler over FreeType: faces loaded unscaled and unhinted, so that
 * the only rounding is the final one to 16.16 pixels. */
#include "fontscaler.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>
#include <vector>

struct FS_ENGINE {
    struct Font {
        std::string name;
        FT_Face face;
    };

    FT_Library library = nullptr;
    std::vector<Font> fonts;
    FT_Face face = nullptr; /* the selected font */
    int32_t cmapPlatform = 3;
    int32_t cmapEncoding = 1;
    FS_FIXED boldFraction = 0;
    FS_FIXED matrix[4] = { 0x10000, 0, 0, 0x10000 }; /* xx, xy, yx, yy */
};

namespace {

int answer(FS_STATE *state, int error)
{
    if (state)
        state->error = error;
    return error;
}

FS_ENGINE *engineOf(FS_STATE *state)
{
    return state ? state->engine : nullptr;
}

/* value x fraction / unitsPerEm, rounded to the nearest. */
FS_FIXED scaled(int64_t value, int64_t unitsPerEm)
{
    const int64_t half = unitsPerEm / 2;
    return (FS_FIXED)(value >= 0 ? (value + half) / unitsPerEm : -((-value + half) / unitsPerEm));
}

/* A font-unit point through the glyph matrix. */
void transform(const FS_ENGINE &engine, FT_Pos x, FT_Pos y, FS_FIXED *outX, FS_FIXED *outY)
{
    const int64_t upem = engine.face->units_per_EM ? engine.face->units_per_EM : 1;
    *outX = scaled((int64_t)engine.matrix[0] * x + (int64_t)engine.matrix[1] * y, upem);
    *outY = scaled((int64_t)engine.matrix[2] * x + (int64_t)engine.matrix[3] * y, upem);
}

/* Collects FreeType's decomposition as type bytes and font-unit points. */
struct Collector {
    std::vector<uint8_t> types;
    std::vector<FT_Vector> points;
    FT_Vector last{};

    void add(uint8_t type, const FT_Vector *a, const FT_Vector *b)
    {
        types.push_back(type);
        points.push_back(*a);
        if (b)
            points.push_back(*b);
        last = b ? *b : *a;
    }

    static int moveTo(const FT_Vector *to, void *user)
    {
        static_cast<Collector *>(user)->add(FS_MOVETO, to, nullptr);
        return 0;
    }
    static int lineTo(const FT_Vector *to, void *user)
    {
        static_cast<Collector *>(user)->add(FS_LINETO, to, nullptr);
        return 0;
    }
    static int conicTo(const FT_Vector *control, const FT_Vector *to, void *user)
    {
        static_cast<Collector *>(user)->add(FS_QUADTO, control, to);
        return 0;
    }
    /* Cubic curves (fonts with PostScript outlines) have no segment type of
     * their own: they are flattened into eight lines. */
    static int cubicTo(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user)
    {
        Collector *self = static_cast<Collector *>(user);
        const FT_Vector p0 = self->last;
        const int kPieces = 8;
        for (int i = 1; i <= kPieces; ++i) {
            const double t = (double)i / kPieces, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            FT_Vector p;
            p.x = (FT_Pos)(a * p0.x + b * c1->x + c * c2->x + d * to->x);
            p.y = (FT_Pos)(a * p0.y + b * c1->y + c * c2->y + d * to->y);
            self->add(FS_LINETO, &p, nullptr);
        }
        return 0;
    }
};

/* One malloc'd block: the header, the point arrays, then the type bytes. */
FS_OUTLINE *packOutline(const FS_ENGINE &engine, const Collector &collected, FT_Pos advance)
{
    const size_t types = collected.types.size(), points = collected.points.size();
    const size_t bytes = sizeof(FS_OUTLINE) + 2 * points * sizeof(FS_FIXED) + types;
    FS_OUTLINE *outline = (FS_OUTLINE *)malloc(bytes);
    if (!outline)
        return nullptr;
    outline->num_types = (int32_t)types;
    outline->num_points = (int32_t)points;
    outline->x = (FS_FIXED *)(outline + 1);
    outline->y = outline->x + points;
    outline->type = (uint8_t *)(outline->y + points);
    if (types)
        memcpy(outline->type, collected.types.data(), types);
    for (size_t i = 0; i < points; ++i)
        transform(engine, collected.points[i].x, collected.points[i].y, &outline->x[i], &outline->y[i]);
    outline->lo_y = outline->hi_y = 0;
    for (size_t i = 0; i < points; ++i) {
        if (i == 0 || outline->y[i] < outline->lo_y)
            outline->lo_y = outline->y[i];
        if (i == 0 || outline->y[i] > outline->hi_y)
            outline->hi_y = outline->y[i];
    }
    transform(engine, advance, 0, &outline->i_dx, &outline->i_dy);
    return outline;
}

FT_CharMap findCharMap(FT_Face face, int32_t platformId, int32_t encodingId)
{
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->platform_id == platformId && map->encoding_id == encodingId)
            return map;
    }
    return nullptr;
}

void closeFonts(FS_ENGINE *engine)
{
    for (FS_ENGINE::Font &font : engine->fonts)
        FT_Done_Face(font.face);
    engine->fonts.clear();
    engine->face = nullptr;
}

} // namespace

int FS_init(FS_STATE *state, int32_t /*heapSize*/)
{
    if (!state)
        return FS_ERR_BAD_ARGUMENT;
    FS_ENGINE *engine = new (std::nothrow) FS_ENGINE;
    if (!engine)
        return answer(state, FS_ERR_NO_MEMORY);
    if (FT_Init_FreeType(&engine->library) != 0) {
        delete engine;
        return answer(state, FS_ERR_NO_MEMORY);
    }
    state->engine = engine;
    return answer(state, FS_OK);
}

int FS_exit(FS_STATE *state)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    closeFonts(engine);
    FT_Done_FreeType(engine->library);
    delete engine;
    state->engine = nullptr;
    return answer(state, FS_OK);
}

int FS_add_font(FS_STATE *state, const char *name, const char *path, int32_t faceIndex, int32_t /*flags*/)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    if (!name || !path)
        return answer(state, FS_ERR_BAD_ARGUMENT);
    FT_Face face = nullptr;
    if (FT_New_Face(engine->library, path, faceIndex, &face) != 0)
        return answer(state, FS_ERR_BAD_FONT);
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return answer(state, FS_ERR_BAD_FONT);
    }
    for (FS_ENGINE::Font &font : engine->fonts) {
        if (font.name == name) {
            if (engine->face == font.face)
                engine->face = nullptr;
            FT_Done_Face(font.face);
            font.face = face;
            return answer(state, FS_OK);
        }
    }
    engine->fonts.push_back(FS_ENGINE::Font{ name, face });
    return answer(state, FS_OK);
}

int FS_set_font(FS_STATE *state, const char *name)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    for (FS_ENGINE::Font &font : engine->fonts) {
        if (name && font.name == name) {
            engine->face = font.face;
            if (FT_CharMap map = findCharMap(font.face, engine->cmapPlatform, engine->cmapEncoding))
                FT_Set_Charmap(font.face, map);
            return answer(state, FS_OK);
        }
    }
    return answer(state, FS_ERR_NO_SUCH_FONT);
}

int FS_set_cmap(FS_STATE *state, int32_t platformId, int32_t encodingId)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    if (!engine->face)
        return answer(state, FS_ERR_NO_FONT);
    FT_CharMap map = findCharMap(engine->face, platformId, encodingId);
    if (!map || FT_Set_Charmap(engine->face, map) != 0)
        return answer(state, FS_ERR_NO_CMAP);
    engine->cmapPlatform = platformId;
    engine->cmapEncoding = encodingId;
    return answer(state, FS_OK);
}

int FS_font_metrics(FS_STATE *state, FS_FONT_METRICS *metrics)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    if (!metrics)
        return answer(state, FS_ERR_BAD_ARGUMENT);
    if (!engine->face)
        return answer(state, FS_ERR_NO_FONT);
    const FT_Face face = engine->face;
    memset(metrics, 0, sizeof *metrics);
    metrics->unitsPerEm = face->units_per_EM;
    metrics->ascender = face->ascender;
    metrics->descender = face->descender;
    metrics->lineGap = (int16_t)(face->height - face->ascender + face->descender);
    metrics->maxAdvanceWidth = face->max_advance_width;
    metrics->underlinePosition = face->underline_position;
    metrics->underlineThickness = face->underline_thickness;
    if (face->family_name)
        strncpy(metrics->familyName, face->family_name, sizeof metrics->familyName - 1);
    return answer(state, FS_OK);
}

int FS_set_bold_pct(FS_STATE *state, FS_FIXED fraction)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    engine->boldFraction = fraction;
    return answer(state, FS_OK);
}

int FS_set_scale(FS_STATE *state, FS_FIXED xx, FS_FIXED xy, FS_FIXED yx, FS_FIXED yy)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    engine->matrix[0] = xx;
    engine->matrix[1] = xy;
    engine->matrix[2] = yx;
    engine->matrix[3] = yy;
    return answer(state, FS_OK);
}

FS_OUTLINE *FS_get_outline(FS_STATE *state, uint32_t c)
{
    FS_ENGINE *engine = engineOf(state);
    if (!engine || !engine->face) {
        answer(state, engine ? FS_ERR_NO_FONT : FS_ERR_NOT_INITIALISED);
        return nullptr;
    }
    const FT_Face face = engine->face;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        answer(state, FS_ERR_BAD_ARGUMENT);
        return nullptr;
    }
    FT_Outline *outline = &face->glyph->outline;
    FT_Pos advance = face->glyph->advance.x;
    if (engine->boldFraction != 0) {
        const FT_Pos strength = (FT_Pos)(((int64_t)engine->boldFraction * face->units_per_EM + 0x8000) >> 16);
        FT_Outline_Embolden(outline, strength);
        advance += strength;
    }
    FS_OUTLINE *result = nullptr;
    try {
        Collector collected;
        const FT_Outline_Funcs funcs = { &Collector::moveTo, &Collector::lineTo, &Collector::conicTo,
                                         &Collector::cubicTo, 0, 0 };
        if (FT_Outline_Decompose(outline, &funcs, &collected) == 0)
            result = packOutline(*engine, collected, advance);
    } catch (const std::bad_alloc &) {
        result = nullptr;
    }
    answer(state, result ? FS_OK : FS_ERR_NO_MEMORY);
    return result;
}

int FS_free_char(FS_STATE *state, void *outline)
{
    free(outline);
    return answer(state, FS_OK);
}

int FS_get_kerning(FS_STATE *state, uint32_t first, uint32_t second, FS_FIXED *dx, FS_FIXED *dy)
{
    FS_ENGINE *engine = engineOf(state);
    if (!dx || !dy)
        return answer(state, FS_ERR_BAD_ARGUMENT);
    *dx = *dy = 0;
    if (!engine)
        return answer(state, FS_ERR_NOT_INITIALISED);
    if (!engine->face)
        return answer(state, FS_ERR_NO_FONT);
    FT_Vector kerning{};
    if (FT_HAS_KERNING(engine->face) &&
        FT_Get_Kerning(engine->face, FT_Get_Char_Index(engine->face, first), FT_Get_Char_Index(engine->face, second),
                       FT_KERNING_UNSCALED, &kerning) == 0)
        transform(*engine, kerning.x, kerning.y, dx, dy);
    return answer(state, FS_OK);
}
