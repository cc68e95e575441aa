/* Finding and registering the rasteriser's font file. */
#include "graphics2d/text/mmfontpath.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

const char *const MM_FONT_FILE_NAME = "DejaVuSans.ttf";
const char *const MM_FONT_NAME = "Sans";

namespace {
const int kNoFont = 2;
const char *const kFontDirectoryVariable = "PYM_RES_FONT_PATH";
const char *const kFontFileVariable = "PYM_RES_FONT_FILE";
} // namespace

char *MMFontFilePath()
{
    const char *directory = getenv(kFontDirectoryVariable);
    if (!directory || !*directory) {
        printf("SVG: %s is not set: text has no font\n", kFontDirectoryVariable);
        return nullptr;
    }
    const char *file = getenv(kFontFileVariable);
    if (!file || !*file)
        file = MM_FONT_FILE_NAME;
    const size_t size = strlen(directory) + 1 + strlen(file) + 1;
    char *path = (char *)malloc(size);
    if (!path) {
        printf("SVG: no memory for the font path: text has no font\n");
        return nullptr;
    }
    snprintf(path, size, "%s/%s", directory, file);
    return path;
}

int MMAddDefaultFont(FS_STATE *state)
{
    char *path = MMFontFilePath();
    if (!path)
        return kNoFont;
    int error = FS_add_font(state, MM_FONT_NAME, path, 0, 0);
    if (error == FS_OK)
        error = FS_set_font(state, MM_FONT_NAME);
    if (error == FS_OK)
        error = FS_set_cmap(state, 3, 1);
    if (error != FS_OK)
        printf("SVG: cannot use the font file %s (font scaler error %d): text has no font\n", path, error);
    free(path);
    return error == FS_OK ? 0 : kNoFont;
}

} // namespace Graphics2D
} // namespace TIRN
