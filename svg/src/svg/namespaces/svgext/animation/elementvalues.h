/* Reading an animation element's attributes by kind: a value is used only
 * when it holds the kind asked for. */
#ifndef SVG_SVGEXT_ANIMATION_ELEMENTVALUES_H
#define SVG_SVGEXT_ANIMATION_ELEMENTVALUES_H

#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace MMS {

inline const XML::XMLAttrData *valueOfKind(const XML::XMLElement *e, uint32_t opcode, uint32_t kind)
{
    const XML::XMLAttribute *pair = e->getAttributePair(opcode);
    return pair && pair->kind == kind ? e->getAttribute(opcode) : nullptr;
}

/* from, to, by or values, when they hold at least one value. */
inline const XML::XMLAnimatedValues *animatedValuesOf(const XML::XMLElement *e, uint32_t opcode)
{
    const XML::XMLAttrData *value = valueOfKind(e, opcode, XML::VK_ANIMATION_VALUES);
    const XML::XMLAnimatedValues *values = value ? XML::valuePointer<XML::XMLAnimatedValues>(*value) : nullptr;
    return values && values->count ? values : nullptr;
}

} // namespace MMS
} // namespace TIRN

#endif
