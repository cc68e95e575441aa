/* The values in force on an element, read without drawing. */
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/style/stylevalues.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;

namespace {

/* x, y, width and height percentages against the viewport; other numbers
 * stay as stored. */
XML::XMLAttrData resolvePercentage(uint32_t opcode, XML::XMLAttrData value, const SVGViewport &view)
{
    MMFixed resolved;
    switch (opcode) {
    case ATTR_x:
        resolved = Graphics2D::fixAdd(view.x, percentOf(value, view.width));
        break;
    case ATTR_y:
        resolved = Graphics2D::fixAdd(view.y, percentOf(value, view.height));
        break;
    case ATTR_width:
        resolved = percentOf(value, view.width);
        break;
    case ATTR_height:
        resolved = percentOf(value, view.height);
        break;
    default:
        return value;
    }
    return XML::wordData((uint32_t)resolved & ~(uint32_t)XML::UNIT_BITS);
}

} // namespace

int getComputedValues(XML::XMLElement *e, StyleContext *context, const uint8_t *opcodes, XML::XMLAttrData *values,
                      uint8_t *kinds, unsigned count)
{
    XML::XMLElement **chain = nullptr;
    unsigned chainCount = 0;
    if (e->getAncestors(&chain, &chainCount) != 0)
        return 1;
    const uint32_t savedFlags = e->ownerDocument->documentFlags;
    e->ownerDocument->documentFlags |= DocumentFlags::DF_COMPUTING_VALUES;
    for (unsigned i = 0; i < count; ++i) {
        XML::XMLAttribute pair = {opcodes[i], XML::VK_UNDEFINED};
        XML::XMLElement::setDefaultValue(&pair, &values[i]);
        kinds[i] = pair.kind;
    }
    /* The chain is innermost first: visit it from the outermost ancestor
     * down, so that the nearest value that is not inherit wins. */
    for (unsigned level = chainCount; level-- > 0;) {
        const XML::XMLElement *element = chain[level];
        for (unsigned i = 0; i < count; ++i) {
            const XML::XMLAttribute *pair = element->getAttributePair(opcodes[i]);
            if (!pair)
                continue;
            const XML::XMLAttrData value = *element->valueOfPair(pair);
            if (isInherit(*pair, value))
                continue;
            kinds[i] = pair->kind;
            values[i] = pair->kind == XML::VK_NUMBER && isPercentage(value)
                            ? resolvePercentage(opcodes[i], value, context->engine->workingViewport)
                            : value;
        }
    }
    e->releaseAncestors(chain);
    e->ownerDocument->documentFlags =
        (e->ownerDocument->documentFlags & ~DocumentFlags::DF_COMPUTING_VALUES) |
        (savedFlags & DocumentFlags::DF_COMPUTING_VALUES);
    return 0;
}

char *getComputedString(XML::XMLElement *e, uint32_t opcode)
{
    if (opcode != ATTR_xlink_href)
        return nullptr;
    const XML::XMLAttribute *pair = e->getAttributePair(opcode);
    if (!pair || pair->kind != XML::VK_KEY_INDEX)
        return nullptr;
    const XML::XMLIdmapEntry *entry = e->ownerDocument->idMap.getEntry(XML::valueWord(*e->valueOfPair(pair)));
    if (!entry || !entry->key)
        return nullptr;
    char *copy = static_cast<char *>(Graphics2D::mmAlloc((size_t)entry->keyLength + 1));
    if (copy) {
        memcpy(copy, entry->key, entry->keyLength);
        copy[entry->keyLength] = 0;
    }
    return copy;
}

} // namespace MMS
} // namespace TIRN
