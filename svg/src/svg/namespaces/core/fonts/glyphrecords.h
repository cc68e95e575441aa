/* What glyph lookup reads of a font's children, shared by the scans of
 * glyphs.cpp and the font index (fontindex.h). */
#ifndef SVG_CORE_FONTS_GLYPHRECORDS_H
#define SVG_CORE_FONTS_GLYPHRECORDS_H

#include "svg/namespaces/core/fonts/svgtext.h"
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace MMS {

/* A glyph's unicode text, null when it has none. */
const Graphics2D::MMWChar *glyphText(const XML::XMLElement *glyph);
/* Whether glyph text unicode matches text of length characters: the same
 * first character and either nothing more, or all of it at the start. */
bool glyphTextMatches(const Graphics2D::MMWChar *unicode, const Graphics2D::MMWChar *text, uint32_t length);
/* The records lookup answers for a glyph and for a missing-glyph of font. */
SVGGlyphData glyphRecord(const XML::XMLElement *glyph, const XML::XMLElement *font);
SVGGlyphData missingGlyphRecord(const XML::XMLElement *missing, const XML::XMLElement *font);
/* An hkern's g1, g2, u1 or u2 list, null when absent or empty. */
const XML::XMLStringList *hkernList(const XML::XMLElement *hkern, uint32_t opcode);
/* Whether the hkern applies to the pair, and its k (0 when absent). */
bool hkernApplies(const XML::XMLElement *hkern, const SVGGlyphData &first, const SVGGlyphData &second);
Graphics2D::MMFixed hkernValue(const XML::XMLElement *hkern);
/* Whether a u1 or u2 item is a Unicode range ("U+..."). */
bool isUnicodeRange(const Graphics2D::MMWChar *item, uint32_t length);
/* The first and last character a range covers (first above last when it
 * covers none); false when item is no range. */
bool unicodeRangeBounds(const Graphics2D::MMWChar *item, uint32_t length, uint32_t *first, uint32_t *last);

} // namespace MMS
} // namespace TIRN

#endif
