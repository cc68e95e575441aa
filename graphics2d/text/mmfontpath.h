/* Where the rasteriser's font comes from: the TrueType file MM_FONT_FILE_NAME
 * (or the file the environment variable PYM_RES_FONT_FILE names) in the
 * directory named by the environment variable PYM_RES_FONT_PATH (Debian's
 * DejaVu fonts: /usr/share/fonts/truetype/dejavu). Without it text has no
 * font: nothing is drawn and nothing fails. */
#ifndef GRAPHICS2D_MMFONTPATH_H
#define GRAPHICS2D_MMFONTPATH_H

#include "fontscaler.h"

namespace TIRN {
namespace Graphics2D {

extern const char *const MM_FONT_FILE_NAME; /* "DejaVuSans.ttf" */
extern const char *const MM_FONT_NAME;      /* the name it is registered under */

/* "<PYM_RES_FONT_PATH>/<PYM_RES_FONT_FILE or MM_FONT_FILE_NAME>", malloc'd (the caller frees it),
 * of any length; null, with a line on standard output, when the variable is
 * unset or empty, or memory runs out. */
char *MMFontFilePath();

/* Registers and selects the font of MMFontFilePath in an initialised font
 * scaler, with the Unicode character map. Answers 0, or 2 (no font, with a
 * line on standard output saying why) when there is no path or the file is
 * missing or no font. */
int MMAddDefaultFont(FS_STATE *state);

} // namespace Graphics2D
} // namespace TIRN

#endif
