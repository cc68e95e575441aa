/* Element: the record's size and the DTD questions asked of an element.
 * Creating and destroying one reaches its document (document/elementlife.cpp). */
#include "svg/namespaces/core/model/element.h"

#include "svg/namespaces/core/dtd/dtd.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;

size_t Element::recordSize(uint32_t type)
{
    size_t extra = type < DTD::ElementCount ? DTD::aElementExtraWords[type] : 0;
    return sizeof(Element) + extra * sizeof(void *);
}

bool Element::isValidAttribute(uint32_t opcode) const
{
    if (opcode >= DTD::AttributeCount || type >= DTD::ElementCount)
        return false;
    if (!(DTD::aAttributeNamespaces[opcode] & DTD::aElementNamespaces[type]))
        return false;
    for (const uint8_t *a = DTD::validAttributes(type); *a != DTD::None; ++a) {
        if (*a == opcode)
            return true;
    }
    return false;
}

bool Element::isValidParent(uint32_t childType) const
{
    for (const uint8_t *p = DTD::allowedParents(childType); *p != DTD::None; ++p) {
        if (*p == type)
            return true;
    }
    return false;
}

static bool isAnimationElement(uint32_t type)
{
    switch (type) {
    case ELEM_animate:
    case ELEM_animateColor:
    case ELEM_animateMotion:
    case ELEM_animateTransform:
    case ELEM_set:
    case ELEM_discard:
        return true;
    default:
        return false;
    }
}

uint32_t Element::resolvePolymorphicAttribute(uint32_t opcode) const
{
    if (opcode >= DTD::AttributeCount)
        return 0;
    uint32_t dataType = DTD::aDataTypes[opcode];
    if (!(dataType & DTD::DT_POLYMORPHIC))
        return dataType;
    /* On animation elements fill is freeze or remove, not a paint. */
    if (opcode == ATTR_fill && isAnimationElement(type) && nameSpace != 0x02)
        return DTD::DT_ENUMERATION;
    if ((opcode == ATTR_rotate || opcode == ATTR_x || opcode == ATTR_y) && (type == ELEM_text || type == ELEM_textArea))
        return DTD::DT_SEPARATOR_COMMA_OR_WHITE | DTD::DT_NUMBER_LIST;
    if (opcode == ATTR_rotate && type == ELEM_animateMotion)
        return DTD::DT_ENUMERATION | DTD::DT_NUMBER;
    return dataType & ~(uint32_t)DTD::DT_POLYMORPHIC;
}

} // namespace MMS
} // namespace TIRN
