/* Document::getTitle and Document::getSize: what the host shows of a
 * document before drawing it. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/syntax/numbers.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

namespace {

const uint16_t kAbsent = 0xFFFF;
const uint32_t kPercentTag = XML::UNIT_PERCENT | XML::UNIT_FLAG;

bool numberOf(const XMLElement *element, uint32_t opcode, Graphics2D::MMFixed *number)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    if (!pair || pair->kind != XML::VK_NUMBER)
        return false;
    *number = XML::valueNumber(*element->getAttribute(opcode));
    return true;
}

/* Whole pixels of a length (0xFFFF when absent), and whether it is a
 * percentage. */
uint16_t wholePixels(const XMLElement *root, uint32_t opcode, uint8_t *percent, Graphics2D::MMFixed *number)
{
    *percent = 0;
    if (!numberOf(root, opcode, number))
        return kAbsent;
    *percent = ((uint32_t)*number & XML::UNIT_BITS) == kPercentTag;
    int64_t value = (int64_t)(*number & ~(Graphics2D::MMFixed)XML::UNIT_BITS);
    int64_t pixels = (value + 0x8000) >> 16;
    return pixels < 0 ? 0 : pixels >= kAbsent ? (uint16_t)(kAbsent - 1) : (uint16_t)pixels;
}

Graphics2D::MMFixed ratio(int64_t a, int64_t b)
{
    int64_t r = a * Graphics2D::MM_FIX_ONE / b; /* a multiplication: a may be negative */
    return r > 0x7FFFFFFF ? 0x7FFFFFFF : r < -0x7FFFFFFF ? -0x7FFFFFFF : (Graphics2D::MMFixed)r;
}

} // namespace

const uint16_t *Document::getTitle() const
{
    const XMLElement *root = firstChild;
    if (!root || root->type != ELEM_svg)
        return nullptr;
    for (const XMLElement *c = root->firstChild; c; c = c->nextSibling) {
        if (c->type != ELEM_title)
            continue;
        const XMLElement *data = c->firstChild;
        if (!data || data->type != ELEM_textData)
            return nullptr;
        XML::XMLAttrData *value = data->getAttribute(ATTR_PCDATA);
        return value ? XML::valuePointer<const uint16_t>(*value) : nullptr;
    }
    return nullptr;
}

void Document::getSize(uint16_t *width, uint16_t *height, uint8_t *widthPercent, uint8_t *heightPercent,
                       Graphics2D::MMFixed *aspectRatio) const
{
    *width = *height = kAbsent;
    *widthPercent = *heightPercent = 0;
    *aspectRatio = Graphics2D::MM_FIX_ONE;
    const XMLElement *root = firstChild;
    if (!root || root->type != ELEM_svg)
        return;
    Graphics2D::MMFixed w = 0, h = 0;
    *width = wholePixels(root, ATTR_width, widthPercent, &w);
    *height = wholePixels(root, ATTR_height, heightPercent, &h);
    int64_t wv = w & ~(Graphics2D::MMFixed)XML::UNIT_BITS;
    int64_t hv = h & ~(Graphics2D::MMFixed)XML::UNIT_BITS;
    if (*width != kAbsent && *height != kAbsent && !*widthPercent && !*heightPercent && hv != 0) {
        *aspectRatio = ratio(wv, hv);
        return;
    }
    const XML::XMLAttribute *pair = root->getAttributePair(ATTR_viewBox);
    if (!pair || pair->kind != XML::VK_NUMBER_LIST)
        return;
    const XML::XMLNumberList *box = XML::valuePointer<const XML::XMLNumberList>(*root->getAttribute(ATTR_viewBox));
    if (!box || box->count != 4)
        return;
    /* Only the extents matter: a box may well start at 0. */
    for (uint32_t i = 2; i < 4; ++i) {
        if ((box->numbers[i] & ~(Graphics2D::MMFixed)XML::UNIT_BITS) == 0)
            return;
    }
    *aspectRatio = ratio(box->numbers[2] & ~(Graphics2D::MMFixed)XML::UNIT_BITS,
                         box->numbers[3] & ~(Graphics2D::MMFixed)XML::UNIT_BITS);
}

} // namespace MMS
} // namespace TIRN
