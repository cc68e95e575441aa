/* The library's objects: control, text, fonts, styles, glyphs, options. */
#include "tsinternal.h"

#include <algorithm>
#include <new>

void TsPoint_setCoords(TsPoint *point, TsFixed x, TsFixed y)
{
    point->x = x;
    point->y = y;
}

void TsRect_setCoords(TsRect *rect, TsFixed x1, TsFixed y1, TsFixed x2, TsFixed y2)
{
    rect->x1 = x1;
    rect->y1 = y1;
    rect->x2 = x2;
    rect->y2 = y2;
}

TsLayoutControl *TsLayoutControl_new(void *manager, void *context)
{
    TsLayoutControl *control = new (std::nothrow) TsLayoutControl;
    if (control) {
        control->manager = manager;
        control->context = context;
    }
    return control;
}

void TsLayoutControl_delete(TsLayoutControl *control)
{
    if (!control)
        return;
    if (control->lineBreaks)
        ubrk_close(control->lineBreaks);
    if (control->characterBreaks)
        ubrk_close(control->characterBreaks);
    if (control->bidi)
        ubidi_close(control->bidi);
    delete control;
}

TsText *TsText_new(void)
{
    return new (std::nothrow) TsText;
}

void TsText_delete(TsText *text)
{
    delete text;
}

int32_t TsText_length(const TsText *text)
{
    return text ? (int32_t)text->chars.size() : 0;
}

uint16_t TsText_getChar(const TsText *text, int32_t index)
{
    if (!text || index < 0 || index >= (int32_t)text->chars.size())
        return 0;
    return text->chars[index];
}

const uint16_t *TsText_chars(const TsText *text)
{
    return text ? text->chars.data() : nullptr;
}

int TsText_insertText(TsText *text, const uint16_t *chars, int32_t count, int32_t position, int32_t end)
{
    if (!text || count < 0 || (count > 0 && !chars) || position != TS_INSERT_AT_END || end != TS_TEXT_END)
        return TS_ERR_BAD_ARGUMENT;
    if ((int64_t)text->chars.size() + count > INT32_MAX)
        return TS_ERR_NO_MEMORY;
    try {
        text->chars.insert(text->chars.end(), chars, chars + count);
    } catch (const std::bad_alloc &) {
        return TS_ERR_NO_MEMORY;
    }
    return TS_OK;
}

int TsText_setFontStyle(TsText *text, TsFontStyle *style, int32_t first, int32_t end)
{
    if (!text || !style || first < 0 || end != TS_TEXT_END)
        return TS_ERR_BAD_ARGUMENT;
    while (!text->styles.empty() && text->styles.back().first >= first)
        text->styles.pop_back();
    try {
        text->styles.push_back(TsStyleRange{ first, style });
    } catch (const std::bad_alloc &) {
        return TS_ERR_NO_MEMORY;
    }
    return TS_OK;
}

TsFont *TsFont_new(const TsFontCallbacks *callbacks, void *fontContext)
{
    if (!callbacks)
        return nullptr;
    TsFont *font = new (std::nothrow) TsFont;
    if (font) {
        font->callbacks = *callbacks;
        font->context = fontContext;
    }
    return font;
}

void TsFont_delete(TsFont *font)
{
    if (font && font->callbacks.release)
        font->callbacks.release(font->context);
    delete font;
}

void TsFontParam_defaults(TsFontParam *param)
{
    param->size = 12 << 16;
    param->xScale = 1 << 16;
    param->yScale = 1 << 16;
    param->skew = 0;
    param->flags = 0;
}

TsFontStyle *TsFontStyle_new(TsFont *font, const TsFontParam *param, const TsStyleCallbacks *callbacks,
                             void *styleContext)
{
    TsFontStyle *style = (font && param && callbacks) ? new (std::nothrow) TsFontStyle : nullptr;
    if (!style) {
        if (callbacks && callbacks->release)
            callbacks->release(styleContext);
        return nullptr;
    }
    style->font = font;
    style->param = *param;
    style->callbacks = *callbacks;
    style->context = styleContext;
    return style;
}

void TsFontStyle_delete(TsFontStyle *style)
{
    if (!style)
        return;
    if (style->callbacks.release)
        style->callbacks.release(style->context);
    delete style;
}

TsGlyph *TsGlyph_new(const TsGlyphCallbacks *callbacks, void *glyphRecord)
{
    TsGlyph *glyph = callbacks ? new (std::nothrow) TsGlyph : nullptr;
    if (!glyph) {
        if (callbacks && callbacks->release)
            callbacks->release(glyphRecord);
        return nullptr;
    }
    glyph->callbacks = *callbacks;
    glyph->record = glyphRecord;
    return glyph;
}

void tsReleaseGlyph(TsGlyph *glyph)
{
    if (!glyph)
        return;
    if (glyph->callbacks.release)
        glyph->callbacks.release(glyph->record);
    delete glyph;
}

TsLayoutOptions *TsLayoutOptions_new(void)
{
    TsLayoutOptions *options = new (std::nothrow) TsLayoutOptions;
    if (options)
        TsLayoutOptions_defaults(options);
    return options;
}

void TsLayoutOptions_defaults(TsLayoutOptions *options)
{
    std::fill(options->values, options->values + TS_OPTION_COUNT, 0);
    options->values[TS_OPTION_WRAP] = 2;
}

int TsLayoutOptions_set(TsLayoutOptions *options, int32_t option, int32_t value)
{
    if (!options || option != TS_OPTION_WRAP || value < 0 || value > 2)
        return TS_ERR_BAD_ARGUMENT;
    options->values[option] = value;
    return TS_OK;
}

void TsLayoutOptions_delete(TsLayoutOptions *options)
{
    delete options;
}

TsLayout *TsLayout_new(TsText *text, TsLayoutControl *control, const TsLayoutOptions *options)
{
    if (!text || !control)
        return nullptr;
    TsLayout *layout = new (std::nothrow) TsLayout;
    if (!layout)
        return nullptr;
    layout->text = text;
    layout->control = control;
    if (options)
        layout->options = *options;
    else
        TsLayoutOptions_defaults(&layout->options);
    return layout;
}

void TsLayout_delete(TsLayout *layout)
{
    delete layout;
}

int TsLayout_getLineInfo(const TsLayout *layout, int32_t line, TsLineInfo *info)
{
    if (!layout || !info || line < 0 || line >= (int32_t)layout->lines.size())
        return TS_ERR_ABSENT;
    const TsLine &l = layout->lines[line];
    info->firstChar = l.firstChar;
    info->charCount = l.charCount;
    info->glyphCount = l.glyphCount;
    return TS_OK;
}

int TsLayout_getGlyphInfo(const TsLayout *layout, int32_t line, int32_t glyph, TsGlyphInfo *info)
{
    if (!layout || !info || line < 0 || line >= (int32_t)layout->lines.size())
        return TS_ERR_ABSENT;
    const TsLine &l = layout->lines[line];
    if (glyph < 0 || glyph >= l.glyphCount)
        return TS_ERR_ABSENT;
    *info = layout->glyphs[l.firstGlyph + glyph];
    return TS_OK;
}
