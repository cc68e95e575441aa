#include "svg/namespaces/svgext/animation/colourrefs.h"
#include "graphics2d/math/mmfixed.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/style/applystyle.h"
#include "svg/namespaces/core/style/stylevalues.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

namespace TIRN {
namespace MMS {

using namespace XML;

namespace {

const uint32_t kBlack = 0xFF000000u;

uint32_t solidColour(XMLElement *e, uint32_t opcode, uint32_t word)
{
    RefColor pair = {Graphics2D::MM_FIX_ONE, word};
    applyRefColor(e, nullptr, opcode, word & ~PAINT_REFERENCE_MASK, &pair);
    return pair.colour;
}

/* The color property in effect on e. */
uint32_t currentColourOf(XMLElement *e)
{
    for (; e && !e->isDocument(); e = e->parent) {
        const XMLAttribute *pair = e->getAttributePair(DTDNumbers::ATTR_color);
        const XMLAttrData *value = e->getAttribute(DTDNumbers::ATTR_color);
        if (!pair || !value || isInherit(*pair, *value) || pair->kind != VK_PAINT)
            continue;
        uint32_t word = valueWord(*value);
        if (word == PAINT_CURRENT_COLOR)
            continue; /* color: currentColor is the inherited colour */
        if (isPaintReference(word))
            return solidColour(e, DTDNumbers::ATTR_color, word);
        return word;
    }
    return kBlack;
}

} // namespace

bool isColourReference(uint32_t word)
{
    return word == PAINT_CURRENT_COLOR || isPaintReference(word);
}

uint32_t resolveColourReference(XMLElement *target, uint32_t opcode, uint32_t word)
{
    if (!target)
        return word;
    if (word == PAINT_CURRENT_COLOR)
        return currentColourOf(target);
    if (isPaintReference(word) && target->ownerDocument)
        return solidColour(target, opcode, word);
    return word;
}

} // namespace MMS
} // namespace TIRN
