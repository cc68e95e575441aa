/* Reading the DTD's tables: names by number and the per-type lists. */
#include "svg/namespaces/core/dtd/dtd.h"

namespace TIRN {
namespace MMS {

namespace {
const uint8_t kEmptyList[1] = {DTD::None};
}

const char *DTD::elementName(uint32_t type)
{
    return type < ElementCount ? aElementToString[type] : nullptr;
}

const char *DTD::attributeName(uint32_t opcode)
{
    return opcode < AttributeCount ? aAttributeToString[opcode] : nullptr;
}

const char *DTD::keywordName(uint32_t code)
{
    return code < KeywordCount ? aEnumerationToString[code] : nullptr;
}

const uint8_t *DTD::requiredAttributes(uint32_t type)
{
    return type < ElementCount ? aElementRequiredAttributes[type] : kEmptyList;
}

const uint8_t *DTD::allowedParents(uint32_t type)
{
    return type < ElementCount ? aElementParents[type] : kEmptyList;
}

int DTD::requiredIndex(uint32_t type, uint32_t opcode)
{
    const uint8_t *list = requiredAttributes(type);
    for (int i = 0; list[i] != None; ++i) {
        if (list[i] == opcode)
            return i;
    }
    return -1;
}

unsigned DTD::requiredCount(uint32_t type)
{
    const uint8_t *list = requiredAttributes(type);
    unsigned n = 0;
    while (list[n] != None)
        ++n;
    return n;
}

bool DTD::isNarrowString(uint32_t dataType)
{
    return (dataType & (DT_NARROW_STRING | DT_EVENT_NAME)) != 0;
}

} // namespace MMS
} // namespace TIRN
