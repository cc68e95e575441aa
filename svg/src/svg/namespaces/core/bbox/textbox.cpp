/* The box of text elements: their layout drawn in bounds mode, which
 * leaves the user-space box of the glyphs in the context. */
#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/text/text.h"

#include "graphics2d/context/mmcontext.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;

bool measureTextBox(WalkState *renderer, XML::XMLElement *text, Graphics2D::MMFixedRegion *box)
{
    Graphics2D::MMContext2D &c = *renderer->context;
    const uint16_t drawFlags = c.style.drawFlags;
    const uint8_t accumulate = c.accumulateBBox;
    c.style.drawFlags |= Graphics2D::MM_DRAW_BOUNDS;
    c.accumulateBBox = 0;
    c.bbox = EmptyFixedRegion;
    const bool drawn = text->type == ELEM_textArea ? TextArea::draw(renderer, text) : Text::draw(renderer, text);
    *box = c.bbox;
    c.style.drawFlags = drawFlags;
    c.accumulateBBox = accumulate;
    return drawn && !isEmptyRegion(*box);
}

} // namespace MMS
} // namespace TIRN
