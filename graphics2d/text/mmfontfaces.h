/* Installed fonts by family name, beside the rasteriser's default font.
 *
 * A style draws with the face in MMStyle::fontFace: 0 is the default font
 * (mmfontpath.h), any other number a face of this table. The SVG engine asks
 * for the face of each family a document names (MMFontFaceOfFamily) and
 * keeps the first installed one. A face's number stays the same for the life
 * of the process, so it can key glyphs: two faces never share a glyph or
 * metrics. The font engine keeps only a few faces open at a time; the one
 * used longest ago is closed to open another.
 *
 * Memory stays bounded: at most MM_FONT_FACES_KNOWN files get a number
 * (families found after that draw with the default font, with a line on
 * standard output), and the answers for family names are remembered in a
 * small table that forgets the oldest. Single-threaded, like the contexts. */
#ifndef GRAPHICS2D_MMFONTFACES_H
#define GRAPHICS2D_MMFONTFACES_H

#include "graphics2d/strings/mmwstring.h"

#include "fontscaler.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMStyle;

enum MMFontFaceLimits {
    MM_FONT_FACE_DEFAULT = 0,
    MM_FONT_FACES_KNOWN = 255, /* numbers fit the glyph key's face byte */
    MM_FONT_FACES_OPEN = 4     /* faces open in the font engine at once */
};

/* The face of the installed family named by the length UTF-16 units of name
 * (surrounding blanks and quotes aside), or MM_FONT_FACE_DEFAULT when no
 * such family is installed. */
uint16_t MMFontFaceOfFamily(const MMWChar *name, uint32_t length);

/* Selects face in the font engine, opening it when needed, and answers the
 * face that is selected: face, or MM_FONT_FACE_DEFAULT when it is not known
 * or its file cannot be opened (a line on standard output says so once), or
 * when there is no engine. */
uint16_t MMSelectFontFace(uint16_t face);

/* The face selected in the font engine. */
uint16_t MMSelectedFontFace();

/* The metrics of the style's face (selecting it): the face's own, or the
 * context's record of the default font; null without either. */
const FS_FONT_METRICS *MMFontFaceMetrics(const MMStyle &style);

/* The font engine stopped: every face it held is closed. */
void MMFontFacesEngineStopped();

/* Test hook: faces opened in the font engine since the process started. */
uint64_t MMFontFaceOpenings();

} // namespace Graphics2D
} // namespace TIRN

#endif
