/* SVG fonts: fonts a document defines with its font, font-face, glyph,
 * missing-glyph and hkern elements.
 *
 * A font element is registered at its end tag in its document's font table
 * (XMLIdmap, UTF-16 keys) under the first family name of its font-face
 * child: an entry of kind FontEntryKind whose object is the font element and
 * whose extra record (MMSVGFont) holds the units per em and the font's
 * horizontal origin. A style whose first font-family name is in the table
 * points its svgFont field at that record; text is then measured and drawn
 * with the font's glyph outlines (svgtext.h) instead of the platform's font
 * scaler.
 *
 * A record lives as long as its table entry, so a style or a cached text
 * layout may keep pointing at it; when its font element is destroyed the
 * record only loses the element and measures and draws nothing. */
#ifndef SVG_CORE_FONTS_SVGFONT_H
#define SVG_CORE_FONTS_SVGFONT_H

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/strings/mmwstring.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
struct XMLStringList;
}
namespace MMS {
struct Document;
}

namespace Graphics2D {
struct MMStyle;

/* The font a style draws with: the extra record of a font-table entry. */
struct MMSVGFont {
    XML::XMLElement *font; /* the font element; null once it is destroyed */
    MMFixed unitsPerEm;    /* always positive: 1000 unless the font-face says otherwise */
    MMFixed horizOriginX;  /* the font's horiz-origin-x, 0 when absent */
    /* Every record of every table, so that a destroyed font element is
     * forgotten wherever it was registered (also in another document's
     * table, through font-face-uri). */
    MMSVGFont *next;
    MMSVGFont *prev;
    /* The index of the font's glyphs and kerning pairs (MMS::SVGFontIndex,
     * fontindex.h), made at the first lookup; null until then. */
    void *index;
    /* The font's children changed: the index is made again before use. */
    uint8_t indexStale;
};

} // namespace Graphics2D

namespace MMS {

/* The kind of a font-table entry. */
static constexpr uint8_t FontEntryKind = 5;

struct Font {
    /* Status of prepareSVGFont. */
    enum {
        Registered = 0,
        NoMemory = 1,
        NotRegistered = 2 /* no font-face child with a family name, or no document */
    };

    /* Registers font under the first family name of its first font-face
     * child, in document's font table, or in the font's own document when
     * document is null. A family registered again keeps its record, which
     * then describes the later font. */
    static int prepareSVGFont(XML::XMLElement *font, Document *document);

    /* The font element is going away: every record that names it loses it. */
    static void forgetSVGFont(const XML::XMLElement *font);

    /* element changed, or children were added to it or taken from it: when
     * it is a font or a font's child, the indexes of the records naming
     * that font are made again before their next lookup. Null is ignored. */
    static void fontChanged(const XML::XMLElement *element);
    /* A glyph, missing-glyph or hkern element goes: no index may keep it. */
    static void fontChildGone();

    /* The record of the first name of families in document's font table, or
     * null (also for a null list or document). */
    static Graphics2D::MMSVGFont *findSVGFont(const Document *document, const XML::XMLStringList *families);
};

/* Font units to user units at a font size: size / units-per-em, kept
 * within the 16.16 range. */
Graphics2D::MMFixed svgFontScale(const Graphics2D::MMSVGFont *font, Graphics2D::MMFixed fontSize);
/* A length of font units in user units at a font size: value x size /
 * units-per-em in one step, so that advances do not carry the rounding of
 * the scale (500 units at size 20 of 1000 are 10.0 exactly). */
Graphics2D::MMFixed svgFontUnitsToUser(const Graphics2D::MMSVGFont *font, Graphics2D::MMFixed fontSize,
                                       Graphics2D::MMFixed value);

/* The advance of character c in the style's SVG font at the style's font
 * size (16.16 user units); 0 without a font. The text layout calls it while
 * composing; registering a font installs it
 * (MMTextLayout::setSvgGlyphWidthHelperFunction). */
Graphics2D::MMFixed svgGlyphWidthHelper(const Graphics2D::MMStyle *style, Graphics2D::MMWChar c);

} // namespace MMS
} // namespace TIRN

#endif
