/* Looking glyphs up in an SVG font: by the text at hand (ligatures and the
 * missing glyph), by Unicode range, kerning pairs, and the advance the text
 * layout measures with. */
#include "svg/namespaces/core/fonts/svgtext.h"

#include "svg/namespaces/core/fonts/fontindex.h"
#include "svg/namespaces/core/fonts/glyphrecords.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/numbers.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMPath;
using Graphics2D::MMSVGFont;
using Graphics2D::MMWChar;
using XML::XMLElement;
using XML::XMLStringList;

namespace {

/* Beyond every character: sums and shifts stop growing here. */
const uint32_t PastUnicode = 0x1000000;

const XML::XMLAttrData *valueOf(const XMLElement *element, uint32_t opcode, uint32_t kind)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    return pair && pair->kind == kind ? element->getAttribute(opcode) : nullptr;
}

bool numberOf(const XMLElement *element, uint32_t opcode, MMFixed *out)
{
    const XML::XMLAttrData *value = valueOf(element, opcode, XML::VK_NUMBER);
    if (!value)
        return false;
    *out = (MMFixed)(XML::valueWord(*value) & ~(uint32_t)XML::UNIT_BITS);
    return true;
}

const MMWChar *stringOf(const XMLElement *element, uint32_t opcode)
{
    const XML::XMLAttrData *value = valueOf(element, opcode, XML::VK_STRING);
    return value ? XML::valuePointer<const MMWChar>(*value) : nullptr;
}

const MMPath *pathOf(const XMLElement *element)
{
    const XML::XMLAttrData *value = valueOf(element, ATTR_d, XML::VK_PATH);
    return value ? XML::valuePointer<const MMPath>(*value) : nullptr;
}

/* The glyph's own d, else the d of its first path child that has one. */
const MMPath *outlineOf(const XMLElement *glyph)
{
    if (const MMPath *path = pathOf(glyph))
        return path;
    for (const XMLElement *child = glyph->firstChild; child; child = child->nextSibling) {
        if (child->type != ELEM_path)
            continue;
        if (const MMPath *path = pathOf(child))
            return path;
    }
    return nullptr;
}

MMFixed advanceOf(const XMLElement *glyph, const XMLElement *font)
{
    MMFixed advance = 0;
    if (!numberOf(glyph, ATTR_horiz_adv_x, &advance))
        numberOf(font, ATTR_horiz_adv_x, &advance);
    return advance;
}

/* Whether glyph text u matches text t of length characters: the same first
 * character and either nothing more, or all of u at the start of t. Never
 * reads t past length. */
bool glyphMatches(const MMWChar *u, const MMWChar *t, uint32_t length)
{
    if (!u || u[0] == 0 || length == 0 || u[0] != t[0])
        return false;
    uint32_t i = 1;
    for (; u[i] != 0; ++i) {
        if (i >= length || u[i] != t[i])
            return false;
    }
    return true;
}

int hexDigit(MMWChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/* Reads hexadecimal digits from *i; answers how many were read. */
uint32_t readHex(const MMWChar *text, uint32_t length, uint32_t *i, uint32_t *value)
{
    uint32_t digits = 0;
    *value = 0;
    for (int v; *i < length && (v = hexDigit(text[*i])) >= 0; ++*i, ++digits)
        *value = *value < PastUnicode ? *value * 16 + (uint32_t)v : PastUnicode;
    return digits;
}

/* Whether item (length characters) equals the zero-terminated s. */
bool sameText(const MMWChar *item, uint32_t length, const MMWChar *s)
{
    if (!s)
        return false;
    /* An item may hold a 0 of its own: s ends at its first. */
    for (uint32_t i = 0; i < length; ++i) {
        if (s[i] == 0 || s[i] != item[i])
            return false;
    }
    return s[length] == 0;
}

bool isRange(const MMWChar *item, uint32_t length)
{
    return length >= 2 && item[0] == 'U' && item[1] == '+';
}

/* Whether an hkern list names the glyph: glyph names compared with its
 * name, otherwise with its text, where a "U+" entry is a range tested
 * against its first character. */
bool listNames(const XMLElement *hkern, uint32_t opcode, const SVGGlyphData &glyph, bool byName)
{
    const XMLStringList *list = hkernList(hkern, opcode);
    if (!list)
        return false;
    const uint16_t *item = list->items;
    for (uint32_t n = 0; n < list->count && item[0] != 0; ++n, item += item[0] + 2) {
        const MMWChar *text = item + 1;
        const uint32_t length = item[0];
        if (byName) {
            if (sameText(text, length, glyph.name))
                return true;
        } else if (isRange(text, length)) {
            if (glyph.unicode && glyph.unicode[0] != 0 &&
                SVGFontText::matchUnicodeRange(text, length, glyph.unicode[0]))
                return true;
        } else if (sameText(text, length, glyph.unicode)) {
            return true;
        }
    }
    return false;
}

} // namespace

const MMWChar *glyphText(const XMLElement *glyph)
{
    return stringOf(glyph, ATTR_unicode);
}

bool glyphTextMatches(const MMWChar *unicode, const MMWChar *text, uint32_t length)
{
    return glyphMatches(unicode, text, length);
}

SVGGlyphData glyphRecord(const XMLElement *glyph, const XMLElement *font)
{
    const MMWChar *unicode = glyphText(glyph);
    return SVGGlyphData{stringOf(glyph, ATTR_glyph_name), outlineOf(glyph), advanceOf(glyph, font), unicode,
                        Graphics2D::MMwsstrlen(unicode)};
}

SVGGlyphData missingGlyphRecord(const XMLElement *missing, const XMLElement *font)
{
    return SVGGlyphData{nullptr, outlineOf(missing), advanceOf(missing, font), nullptr, 1};
}

const XMLStringList *hkernList(const XMLElement *hkern, uint32_t opcode)
{
    const XML::XMLAttrData *value = valueOf(hkern, opcode, XML::VK_STRING_LIST);
    const XMLStringList *list = value ? XML::valuePointer<const XMLStringList>(*value) : nullptr;
    return list && list->items ? list : nullptr;
}

bool hkernApplies(const XMLElement *hkern, const SVGGlyphData &first, const SVGGlyphData &second)
{
    return (listNames(hkern, ATTR_g1, first, true) || listNames(hkern, ATTR_u1, first, false)) &&
           (listNames(hkern, ATTR_g2, second, true) || listNames(hkern, ATTR_u2, second, false));
}

MMFixed hkernValue(const XMLElement *hkern)
{
    MMFixed k = 0;
    numberOf(hkern, ATTR_k, &k);
    return k;
}

bool isUnicodeRange(const MMWChar *item, uint32_t length)
{
    return isRange(item, length);
}

MMFixed svgFontScale(const MMSVGFont *font, MMFixed fontSize)
{
    if (!font || font->unitsPerEm <= 0)
        return 0;
    int64_t scale = ((int64_t)fontSize * 65536) / font->unitsPerEm;
    if (scale > INT32_MAX)
        return INT32_MAX;
    if (scale < -INT32_MAX)
        return -INT32_MAX;
    return (MMFixed)scale;
}

MMFixed svgFontUnitsToUser(const MMSVGFont *font, MMFixed fontSize, MMFixed value)
{
    if (!font || font->unitsPerEm <= 0)
        return 0;
    return Graphics2D::fixMulDiv(value, fontSize, font->unitsPerEm);
}

int SVGFontText::getGlyphDataByScan(const MMSVGFont *font, const MMWChar *text, uint32_t length, SVGGlyphData *glyph,
                                    SVGGlyphData *missing)
{
    if (!font || !font->font || !text || length == 0)
        return NoGlyph;
    const XMLElement *fontElement = font->font;
    bool missingFound = false;
    for (const XMLElement *child = fontElement->firstChild; child; child = child->nextSibling) {
        if (child->type == ELEM_missing_glyph) {
            *missing = missingGlyphRecord(child, fontElement);
            missingFound = true;
            continue;
        }
        if (child->type != ELEM_glyph || !glyphMatches(glyphText(child), text, length))
            continue;
        *glyph = glyphRecord(child, fontElement);
        return GlyphFound;
    }
    return missingFound ? MissingGlyphOnly : NoGlyph;
}

int SVGFontText::getGlyphData(const MMSVGFont *font, const MMWChar *text, uint32_t length, SVGGlyphData *glyph,
                              SVGGlyphData *missing)
{
    if (!font || !font->font || !text || length == 0)
        return NoGlyph;
    /* Without memory for the index, the children are scanned. */
    const SVGFontIndex *index = SVGFontIndex::of(font);
    return index ? index->glyphData(font->font, text, length, glyph, missing)
                 : getGlyphDataByScan(font, text, length, glyph, missing);
}

bool unicodeRangeBounds(const MMWChar *range, uint32_t length, uint32_t *firstOut, uint32_t *lastOut)
{
    if (!range || !isRange(range, length))
        return false;
    uint32_t i = 2, first = 0;
    readHex(range, length, &i, &first);
    uint32_t last = first;
    if (i < length && range[i] == '?') {
        uint32_t span = 0;
        for (; i < length && range[i] == '?'; ++i) {
            first = first < PastUnicode ? first << 4 : PastUnicode;
            span = span < PastUnicode ? span * 16 + 0xF : PastUnicode;
        }
        last = first + span;
    } else if (i < length && range[i] == '-') {
        ++i;
        if (readHex(range, length, &i, &last) == 0) {
            /* A "-" without a last value covers nothing. */
            first = 1;
            last = 0;
        }
    }
    *firstOut = first;
    *lastOut = last;
    return true;
}

bool SVGFontText::matchUnicodeRange(const MMWChar *range, uint32_t length, MMWChar c)
{
    uint32_t first, last;
    return unicodeRangeBounds(range, length, &first, &last) && first <= c && c <= last;
}

MMFixed SVGFontText::getKernDataByScan(const MMSVGFont *font, const SVGGlyphData &first, const SVGGlyphData &second)
{
    if (!font || !font->font)
        return 0;
    for (const XMLElement *child = font->font->firstChild; child; child = child->nextSibling) {
        if (child->type == ELEM_hkern && hkernApplies(child, first, second))
            return hkernValue(child);
    }
    return 0;
}

MMFixed SVGFontText::getKernData(const MMSVGFont *font, const SVGGlyphData &first, const SVGGlyphData &second)
{
    if (!font || !font->font)
        return 0;
    const SVGFontIndex *index = SVGFontIndex::of(font);
    return index ? index->kernData(first, second) : getKernDataByScan(font, first, second);
}

MMFixed svgGlyphWidthHelper(const Graphics2D::MMStyle *style, MMWChar c)
{
    const MMSVGFont *font = style ? style->svgFont : nullptr;
    if (!font || !font->font)
        return 0;
    /* The advance of c drawn alone: a ligature that merely begins with c is
     * not what a lone c is drawn with. */
    SVGGlyphData glyph, missing;
    MMFixed advance = 0;
    switch (SVGFontText::getGlyphData(font, &c, 1, &glyph, &missing)) {
    case SVGFontText::GlyphFound:
        advance = glyph.advance;
        break;
    case SVGFontText::MissingGlyphOnly:
        advance = missing.advance;
        break;
    default:
        break;
    }
    return svgFontUnitsToUser(font, style->fontSize, advance);
}

} // namespace MMS
} // namespace TIRN
