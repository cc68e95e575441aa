/* Text in an SVG font: glyph lookup (ligatures and the missing glyph),
 * Unicode ranges, kerning pairs, and measuring and drawing lines of text
 * with the glyph outlines through the rasteriser.
 *
 * Everything is read from the graphics context's style: the font
 * (style.svgFont), font size and style (italic and oblique are slanted),
 * paints and stroke, text-anchor, xml:space (preserveSpace), the
 * per-character x, y and rotate lists and the current transformation.
 * Font units are y-up: a glyph is scaled by (size / units-per-em) and
 * flipped onto the y-down user space at the pen. */
#ifndef SVG_CORE_FONTS_SVGTEXT_H
#define SVG_CORE_FONTS_SVGTEXT_H

#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/status/enginestatus.h"

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/strings/mmwstring.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
struct MMPath;
}
namespace MMS {

/* What drawing one glyph needs. The pointers name the font's own attribute
 * values: valid while the font is not changed. */
struct SVGGlyphData {
    const Graphics2D::MMWChar *name;      /* glyph-name, null when absent */
    const Graphics2D::MMPath *outline;    /* the d, or its path child's d; null when none */
    Graphics2D::MMFixed advance;          /* font units */
    const Graphics2D::MMWChar *unicode;   /* the glyph's text; null for the missing glyph */
    uint32_t count;                       /* characters of the text it covers */
};

struct SVGFontText {
    /* Results of getGlyphData. */
    enum { NoGlyph = 0, GlyphFound = 1, MissingGlyphOnly = 2 };
    /* renderSVGText answers ST_INVALID_VALUE for a null text. */

    /* The glyph for the text at hand (length characters, at least 1): the
     * font's children in order, the first glyph whose unicode is the
     * text's first character, or a ligature whose characters all begin
     * the text, fills glyph; a missing-glyph met on the way fills missing.
     * Answers GlyphFound, MissingGlyphOnly or NoGlyph. */
    static int getGlyphData(const Graphics2D::MMSVGFont *font, const Graphics2D::MMWChar *text, uint32_t length,
                            SVGGlyphData *glyph, SVGGlyphData *missing);
    /* The same, found by scanning the font's children instead of through
     * the font's index (fontindex.h): what the index must answer, and what
     * answers when there is no memory for an index. */
    static int getGlyphDataByScan(const Graphics2D::MMSVGFont *font, const Graphics2D::MMWChar *text,
                                  uint32_t length, SVGGlyphData *glyph, SVGGlyphData *missing);

    /* Whether the range text (length characters, "U+" and hexadecimal
     * digits, then "?" wildcards or "-" and a last value) covers c. */
    static bool matchUnicodeRange(const Graphics2D::MMWChar *range, uint32_t length, Graphics2D::MMWChar c);

    /* The k of the font's first hkern whose g1 or u1 names first and whose
     * g2 or u2 names second (font units); 0 when none applies. */
    static Graphics2D::MMFixed getKernData(const Graphics2D::MMSVGFont *font, const SVGGlyphData &first,
                                           const SVGGlyphData &second);
    /* The same, found by scanning the font's hkern children. */
    static Graphics2D::MMFixed getKernDataByScan(const Graphics2D::MMSVGFont *font, const SVGGlyphData &first,
                                                 const SVGGlyphData &second);

    /* Measures (draw false) or draws one line of text from the pen (*x, *y),
     * which it moves on; firstIndex is the index of the line's first
     * character in the style's per-character lists, of which the first
     * xCount and yCount values are used. When drawing, gc->bbox becomes
     * the union of its old box and what the glyphs covered: device pixels,
     * or the user box in bounds mode (MM_DRAW_BOUNDS). Answers 0, ST_INVALID_VALUE,
     * or 1 when memory runs out (the context's out-of-memory bit is set). */
    static int renderSVGText(Graphics2D::MMContext2D *gc, const Graphics2D::MMWChar *text, Graphics2D::MMFixed *x,
                             Graphics2D::MMFixed *y, uint32_t xCount, uint32_t yCount, bool draw,
                             uint32_t firstIndex);

    /* For text-anchor middle or end with at most one x and one y value:
     * moves *x left by half or all of the lines' measured advance. */
    static void applyAnchor(Graphics2D::MMContext2D *gc, const Graphics2D::MMWChar *const *lines, uint32_t count,
                            Graphics2D::MMFixed *x);

    /* Draws count lines one after another from (x, y), anchored; gc->bbox
     * becomes what they covered. Answers the first failing line's status,
     * else 0. */
    static int drawSVGText(Graphics2D::MMContext2D *gc, const Graphics2D::MMWChar *const *lines, uint32_t count,
                           Graphics2D::MMFixed x, Graphics2D::MMFixed y);
};

} // namespace MMS
} // namespace TIRN

#endif
