/* The index of an SVG font's glyphs and kerning pairs. Scanning every glyph
 * for every character, and every hkern for every pair, costs the font's
 * size per character: a font of a hundred thousand glyphs would stop the
 * drawing for seconds. The index finds the same answers as the scans
 * (SVGFontText::getGlyphDataByScan, getKernDataByScan):
 * - glyphs by their exact unicode text, the lengths of those texts, and the
 *   document-order positions of missing-glyphs: the answer for a text is
 *   the earliest glyph whose text is one of the text's prefixes, with the
 *   last missing-glyph before it;
 * - hkerns by the glyph names and unicode texts of their lists on each
 *   side, and their Unicode ranges: the candidates of the side with fewer
 *   are tried in document order with the full rule.
 * Candidates are always checked against the live elements, so an index
 * that is out of date never reads freed text; it is rebuilt at the next
 * lookup after the font's children changed (Font::fontChanged). */
#ifndef SVG_CORE_FONTS_FONTINDEX_H
#define SVG_CORE_FONTS_FONTINDEX_H

#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/fonts/svgtext.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

struct SVGFontIndex {
    struct GlyphKey {
        uint64_t hash;   /* of the unicode text */
        uint32_t length; /* of the unicode text */
        uint32_t position; /* among the font's children */
        const XML::XMLElement *glyph;
    };
    struct KernKey {
        uint64_t hash;     /* of the name or text */
        uint32_t side;     /* KernSide */
        uint32_t ordinal;  /* among the font's hkern children */
    };
    struct KernRange {
        uint32_t first, last;
        uint32_t side;
        uint32_t ordinal;
    };
    enum KernSide { FirstName = 0, FirstText = 1, SecondName = 2, SecondText = 3 };

    GlyphKey *glyphs;
    uint32_t glyphCount;
    uint32_t *lengths; /* the distinct text lengths, ascending */
    uint32_t lengthCount;
    uint32_t *missingPositions; /* ascending */
    const XML::XMLElement **missing;
    uint32_t missingCount;
    KernKey *kernKeys;
    uint32_t kernKeyCount;
    KernRange *ranges;
    uint32_t rangeCount;
    const XML::XMLElement **hkerns; /* by ordinal */
    uint32_t hkernCount;

    /* font's index, built (again) when it has none or it is out of date;
     * null when memory runs out. */
    static const SVGFontIndex *of(const Graphics2D::MMSVGFont *font);
    /* Frees an index (null is ignored). */
    static void destroy(SVGFontIndex *index);

    /* As SVGFontText::getGlyphData for fontElement, the indexed font. */
    int glyphData(const XML::XMLElement *fontElement, const Graphics2D::MMWChar *text, uint32_t length,
                  SVGGlyphData *glyph, SVGGlyphData *missingGlyph) const;
    /* As SVGFontText::getKernData. */
    Graphics2D::MMFixed kernData(const SVGGlyphData &first, const SVGGlyphData &second) const;
};

} // namespace MMS
} // namespace TIRN

#endif
