/* Small helpers of the walks over elements (drawing, measuring, layout,
 * text): reading attribute values, resolving lengths against the viewport,
 * boxes and matrices. */
#ifndef SVG_CORE_STYLE_GEOMETRY_H
#define SVG_CORE_STYLE_GEOMETRY_H

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/stylestate.h"
#include "svg/namespaces/core/syntax/numbers.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/math/mmregion.h"

namespace TIRN {
namespace MMS {

/* The value word of opcode on e when its kind is kind, else null. */
inline XML::XMLAttrData *attributeOf(const XML::XMLElement *e, uint32_t opcode, uint32_t kind)
{
    const XML::XMLAttribute *pair = e->getAttributePair(opcode);
    return pair && pair->kind == kind ? e->valueOfPair(pair) : nullptr;
}

/* A number word without its unit tag. */
inline Graphics2D::MMFixed numberOf(uint32_t word)
{
    return (Graphics2D::MMFixed)(word & ~(uint32_t)XML::UNIT_BITS);
}

inline bool isPercentage(uint32_t word)
{
    return (word & XML::UNIT_BITS) == (XML::UNIT_FLAG | XML::UNIT_PERCENT);
}

/* sqrt((w^2 + h^2) / 2) of the viewport: what lengths that are neither
 * horizontal nor vertical take a percentage of. */
Graphics2D::MMFixed diagonalOf(const SVGViewport &viewport);

/* A length: a percentage of reference, or the number itself. */
inline Graphics2D::MMFixed lengthOf(uint32_t word, Graphics2D::MMFixed reference)
{
    if (!isPercentage(word))
        return numberOf(word);
    return (Graphics2D::MMFixed)((int64_t)numberOf(word) * reference / (100 * 65536));
}

/* An x or y coordinate or a width or height of e: percentages of the
 * viewport's width (vertical: height), positions moved by the viewport
 * origin when position is set. fallback is the word of a missing value. */
Graphics2D::MMFixed coordinate(const XML::XMLElement *e, uint32_t opcode, const SVGViewport &viewport, bool vertical,
                               uint32_t fallback, bool position = false);

/* Shapes draw themselves whole: whatever a document puts inside them is
 * not shown. */
inline bool isBasicShape(uint8_t type)
{
    using namespace DTDNumbers;
    return type == ELEM_path || type == ELEM_rect || type == ELEM_circle || type == ELEM_ellipse ||
           type == ELEM_line || type == ELEM_polyline || type == ELEM_polygon;
}

/* Grows *into by b (an empty *into becomes b; an empty b adds nothing). */
inline void uniteBox(XML::XMLBox *into, const XML::XMLBox &b)
{
    if (b.x1 >= b.x2 || b.y1 >= b.y2)
        return;
    if (into->x1 >= into->x2 || into->y1 >= into->y2) {
        *into = b;
        return;
    }
    if (b.x1 < into->x1) into->x1 = b.x1;
    if (b.y1 < into->y1) into->y1 = b.y1;
    if (b.x2 > into->x2) into->x2 = b.x2;
    if (b.y2 > into->y2) into->y2 = b.y2;
}

/* a + b held at the ends of the 16.16 range: far edges and corners from a
 * document's numbers saturate instead of wrapping. */
inline Graphics2D::MMFixed saturatedSum(Graphics2D::MMFixed a, int64_t b)
{
    const int64_t v = (int64_t)a + b;
    return (Graphics2D::MMFixed)(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

/* Grows the changed parent's box by e's box (the parent then covers it).
 * Inline: the walk calls it for every element it passes. */
inline void addBoxToParent(XML::XMLElement *e)
{
    XML::XMLElement *p = e->parent;
    if (p && !p->isDocument() && (p->flags & XML::XMLElement::F_CHANGED))
        uniteBox(&p->drawnBox, e->drawnBox);
}

/* A device coordinate within the 16-bit range boxes are kept in. */
inline int16_t clampDevice(int64_t v)
{
    return (int16_t)(v < -32767 ? -32767 : v > 32767 ? 32767 : v);
}

/* Narrows clip to its intersection with r (possibly empty). */
inline void narrowClip(Graphics2D::MMRegion *clip, const Graphics2D::MMRegion &r)
{
    if (r.x1 > clip->x1) clip->x1 = r.x1;
    if (r.y1 > clip->y1) clip->y1 = r.y1;
    if (r.x2 < clip->x2) clip->x2 = r.x2;
    if (r.y2 < clip->y2) clip->y2 = r.y2;
}

/* *m = m applied first, then *m. */
void prependMatrix(Graphics2D::MMMatrix2D *m, const Graphics2D::MMMatrix2D &first);

} // namespace MMS
} // namespace TIRN

#endif
