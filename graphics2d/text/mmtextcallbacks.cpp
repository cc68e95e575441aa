/* Fonts, styles and glyphs as the text layout library sees them.
 *
 * Glyph records are malloc'd one by one: the library releases them in an
 * order of its own, so they cannot come from the context's LIFO stack. */
#include "graphics2d/text/mmtextcallbacks.h"

#include "graphics2d/text/mmfontlib.h"

#include <stdlib.h>

namespace TIRN {
namespace Graphics2D {

MMSvgGlyphWidthFunction svgGlyphWidthHelperFunction = nullptr;

namespace {

const TsFixed kEmBox = 0xA0000;
const int32_t kEnglish = 9;

MMGlyphAdvanceFunction gGlyphAdvance = MMMeasureGlyphAdvance;

struct GlyphRecord {
    MMWChar code;
    MMContext2D *context;
    const MMTextRun *run;
    MMFixed advance;
    bool measured;
};

MMFixed advanceOf(GlyphRecord *glyph)
{
    if (!glyph->measured) {
        glyph->advance = MMMeasureRunGlyph(glyph->context, glyph->run, glyph->code);
        glyph->measured = true;
    }
    return glyph->advance;
}

/* Font slots. */
void *fontContext(void *context) { return context; }
int32_t fontZero(void *) { return 0; }
int32_t fontOne(void *) { return 1; }
int32_t sameSize(void *, TsFixed size, TsFixed *scaled)
{
    *scaled = size;
    return 0;
}

/* Glyph slots. */
void releaseGlyph(void *record) { free(record); }
void glyphOrigin(void *, TsPoint *origin) { TsPoint_setCoords(origin, 0, 0); }
void glyphAdvance(void *record, TsPoint *advance)
{
    GlyphRecord *glyph = (GlyphRecord *)record;
    TsPoint_setCoords(advance, advanceOf(glyph), glyph->run->style.fontSize);
}
void glyphBox(void *record, TsRect *box)
{
    GlyphRecord *glyph = (GlyphRecord *)record;
    TsRect_setCoords(box, 0, 0, advanceOf(glyph), glyph->run->style.fontSize);
}
int32_t glyphZero(void *) { return 0; }

const TsGlyphCallbacks kGlyphCallbacks = { releaseGlyph, glyphOrigin, glyphAdvance, glyphBox, glyphZero };

/* Style slots. */
void releaseStyle(void *context) { free(context); }
void styleLanguage(void *, int32_t *flags, int32_t *language, int32_t *variant)
{
    *flags = 0;
    *language = kEnglish;
    *variant = 0;
}
/* Arabic letters show their shaped form; everything else itself. */
TsGlyph *makeGlyph(void *context, uint32_t c, uint32_t shapedCode)
{
    const MMTextStyleContext *style = (const MMTextStyleContext *)context;
    GlyphRecord *record = (GlyphRecord *)malloc(sizeof(GlyphRecord));
    if (!record)
        return nullptr;
    record->code = (MMWChar)(c >= 0x600 && c <= 0x6FF ? shapedCode : c);
    record->context = style->context;
    record->run = style->run;
    record->advance = 0;
    record->measured = false;
    return TsGlyph_new(&kGlyphCallbacks, record);
}
TsFixed styleZero(void *) { return 0; }
TsFixed emBox(void *) { return kEmBox; }
void styleScale(void *context, TsFixed *xScale, TsFixed *yScale)
{
    const MMTextStyleContext *style = (const MMTextStyleContext *)context;
    *xScale = style->run->fontParam.xScale;
    *yScale = style->run->fontParam.yScale;
}
int32_t styleReserved(void *) { return 0; }

const TsFontCallbacks kFontCallbacks = { fontContext, fontZero, fontOne, fontZero, fontZero, sameSize, fontZero };

const TsStyleCallbacks kStyleCallbacks = { releaseStyle, sameSize,  styleLanguage, makeGlyph, styleZero,
                                           styleZero,    styleZero, styleZero,     styleZero, emBox,
                                           emBox,        styleScale, styleReserved };

} // namespace

const TsFontCallbacks *MMTextFontCallbacks()
{
    return &kFontCallbacks;
}

const TsStyleCallbacks *MMTextStyleCallbacks()
{
    return &kStyleCallbacks;
}

MMFixed MMMeasureRunGlyph(MMContext2D *context, const MMTextRun *run, MMWChar c)
{
    if (run->style.svgFont && svgGlyphWidthHelperFunction)
        return svgGlyphWidthHelperFunction(&run->style, c);
    if (!context)
        return run->style.fontSize / 2;
    /* The run's style is the context's while the character is measured. */
    const MMStyle saved = context->style;
    context->style = run->style;
    const MMFixed advance = gGlyphAdvance(context, c);
    context->style = saved;
    return advance;
}

void MMTextLayout::setSvgGlyphWidthHelperFunction(MMSvgGlyphWidthFunction function)
{
    svgGlyphWidthHelperFunction = function;
}

void MMTextLayout::setGlyphAdvanceFunction(MMGlyphAdvanceFunction function)
{
    gGlyphAdvance = function ? function : MMMeasureGlyphAdvance;
}

MMGlyphAdvanceFunction MMTextLayout::glyphAdvanceFunction()
{
    return gGlyphAdvance;
}

} // namespace Graphics2D
} // namespace TIRN
