/* Reading attribute values as the style block wants them. */
#ifndef SVG_CORE_STYLE_STYLEVALUES_H
#define SVG_CORE_STYLE_STYLEVALUES_H

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

namespace TIRN {
namespace MMS {

/* The keyword inherit, or the paint word that stands for it. */
inline bool isInherit(const XML::XMLAttribute &pair, XML::XMLAttrData value)
{
    return (pair.kind == XML::VK_KEYWORD && XML::valueWord(value) == DTDNumbers::KW_inherit) ||
           (pair.kind == XML::VK_PAINT && XML::valueWord(value) == XML::PAINT_INHERIT);
}

/* A number without its unit tag. */
inline Graphics2D::MMFixed styleNumber(XML::XMLAttrData value)
{
    return (Graphics2D::MMFixed)(XML::valueWord(value) & ~(uint32_t)XML::UNIT_BITS);
}

inline bool isPercentage(XML::XMLAttrData value)
{
    return (XML::valueWord(value) & XML::UNIT_BITS) == (XML::UNIT_PERCENT | XML::UNIT_FLAG);
}

/* Whether a value is a number: kind 4, or a default that the document type
 * gives as a plain word above the keyword codes (1.0 for the opacities). */
inline bool isNumberValue(const XML::XMLAttribute &pair, XML::XMLAttrData value)
{
    return pair.kind == XML::VK_NUMBER || (pair.kind == XML::VK_KEYWORD && XML::valueWord(value) > 0xFF);
}

/* An opacity clamped to 0 .. 1.0; values that are not numbers give
 * fallback. */
inline Graphics2D::MMFixed styleOpacity(const XML::XMLAttribute &pair, XML::XMLAttrData value,
                                        Graphics2D::MMFixed fallback)
{
    if (!isNumberValue(pair, value))
        return fallback;
    const Graphics2D::MMFixed number = styleNumber(value);
    if (number < 0)
        return 0;
    return number > 0x10000 ? 0x10000 : number;
}

/* A percentage p of extent: the number divided by 100 (signed), then a 16.16
 * multiply. */
inline Graphics2D::MMFixed percentOf(XML::XMLAttrData value, Graphics2D::MMFixed extent)
{
    return Graphics2D::fixMul(styleNumber(value) / 100, extent);
}

} // namespace MMS
} // namespace TIRN

#endif
