/* The font finder over fontconfig: the families' files listed, never
 * matched, so that a family that is not installed is not replaced by
 * another. */
#include "fontfinder.h"

#include <fontconfig/fontconfig.h>

#include <stdlib.h>
#include <string.h>

namespace {

/* How far a listed face is from the regular style: slant first, then
 * weight, then width. */
long distanceFromRegular(FcPattern *font)
{
    int slant = FC_SLANT_ROMAN, weight = FC_WEIGHT_REGULAR, width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_WIDTH, 0, &width);
    return (long)labs(slant - FC_SLANT_ROMAN) * 1000000L + labs(weight - FC_WEIGHT_REGULAR) * 1000L +
           labs(width - FC_WIDTH_NORMAL);
}

/* The finder's own view of the system's fonts, read on first use and given
 * back when the process ends. Its own, not the library's current one, so
 * that other users of the library in the process are not disturbed, and so
 * that nothing is left behind at the end. */
struct FontSystem {
    FcConfig *config = nullptr;
    bool tried = false;
    ~FontSystem()
    {
        if (config)
            FcConfigDestroy(config);
    }
};

FcConfig *fontSystem()
{
    static FontSystem system;
    if (!system.tried) {
        system.tried = true;
        system.config = FcInitLoadConfigAndFonts();
    }
    return system.config;
}

/* The regular face among the listed ones, or null. */
FcPattern *regularFace(FcFontSet *fonts)
{
    FcPattern *best = nullptr;
    long bestDistance = 0;
    const FcChar8 *bestFile = nullptr;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        FcChar8 *file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
            continue;
        const long distance = distanceFromRegular(font);
        if (!best || distance < bestDistance ||
            (distance == bestDistance && strcmp((const char *)file, (const char *)bestFile) < 0)) {
            best = font;
            bestDistance = distance;
            bestFile = file;
        }
    }
    return best;
}

} // namespace

int FF_find_family(const char *family, char *path, size_t room, int32_t *faceIndex)
{
    if (!family || !*family || !path || room == 0 || !faceIndex)
        return FF_BAD_ARGUMENT;
    FcConfig *config = fontSystem();
    if (!config)
        return FF_NO_FONT_SYSTEM;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT, FC_WIDTH, (char *)nullptr);
    if (!pattern || !objects) {
        if (pattern)
            FcPatternDestroy(pattern);
        if (objects)
            FcObjectSetDestroy(objects);
        return FF_NO_FONT_SYSTEM;
    }
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8 *)family);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcFontSet *fonts = FcFontList(config, pattern, objects);
    int result = FF_NOT_INSTALLED;
    if (FcPattern *face = regularFace(fonts)) {
        FcChar8 *file = nullptr;
        int index = 0;
        FcPatternGetString(face, FC_FILE, 0, &file);
        FcPatternGetInteger(face, FC_INDEX, 0, &index);
        const size_t length = strlen((const char *)file);
        if (length >= room) {
            result = FF_BAD_ARGUMENT;
        } else {
            memcpy(path, file, length + 1);
            *faceIndex = index;
            result = FF_OK;
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return result;
}
