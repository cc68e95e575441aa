/* The records of box layout: the preferred-size record that the layout and
 * the hosting widgets exchange, and the slots a laid-out g keeps for its
 * children.
 *
 * A g with zind:layout places its children in a row (hbox) or a column
 * (vbox); each child gets a translation in its zind:transform and a slot
 * (an MMLayoutData in the g's layout data, indexed by the child's layout
 * field) that the render walk turns into the child's viewport. */
#ifndef SVG_CORE_STYLE_LAYOUTDATA_H
#define SVG_CORE_STYLE_LAYOUTDATA_H

#include "graphics2d/math/mmfixed.h"
#include "svg/namespaces/core/model/documentflags.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* A size the layout is to find (-1.0). */
static constexpr Graphics2D::MMFixed LayoutSizeUnset = (Graphics2D::MMFixed)0xFFFF0000;

/* Seven words: a size (LayoutSizeUnset where not given), the scroll range
 * and position (two unsigned 16-bit values; the list widget adds them up
 * over nested layouts), and the focus rectangle. */
struct MMLayoutData {
    Graphics2D::MMFixed width;
    Graphics2D::MMFixed height;
    uint16_t scrollRange;
    uint16_t scrollPosition;
    Graphics2D::MMFixed focusX;
    Graphics2D::MMFixed focusY;
    Graphics2D::MMFixed focusWidth;
    Graphics2D::MMFixed focusHeight;
};

/* The first two words of an MMLayoutData. */
struct MMDimension {
    Graphics2D::MMFixed width;
    Graphics2D::MMFixed height;
};

/* The main axis of a layout; the cross axis is the other. */
enum BoxDirection {
    BOX_HORIZONTAL = 0,
    BOX_VERTICAL = 1
};

/* An element's layout field when it has no slot. */
static constexpr uint16_t NoLayoutSlot = 0xFFFF;

/* The slots of a laid-out g: the count, then the records in child order.
 * The g's first extra word holds it; null when the g was never laid out. */
struct LayoutSlots {
    uint32_t count;
    MMLayoutData records[1];
};

/* The record in a g's extra words: its slots, null when the g was never
 * laid out (model/extrarecords.h). */
struct GroupWords {
    LayoutSlots *slots;
};

/* The g's slots, or null. */
LayoutSlots *layoutSlotsOf(const XML::XMLElement *g);
/* Makes the g's slots count fresh zeroed records (the old ones are freed).
 * Null when memory runs out: the g then has none. */
LayoutSlots *reallocateLayoutSlots(XML::XMLElement *g, uint32_t count);
/* Frees the g's slots (a g being destroyed, a failed layout). */
void releaseLayoutSlots(XML::XMLElement *g);
/* The slot of element in its parent's layout data, or null when it has
 * none (no layout field, no parent g, or an index past the slots). */
MMLayoutData *layoutSlotOf(const XML::XMLElement *element);

/* A foreignObject's own size record, at the start of its extra words: a
 * positive width or height there is what the host answered for it. */
MMLayoutData *foreignObjectSizeOf(XML::XMLElement *foreignObject);

/* Layout sums stay 64-bit while they grow; what is stored saturates to
 * 16.16. */
inline Graphics2D::MMFixed saturate(int64_t v)
{
    return (Graphics2D::MMFixed)(v > INT32_MAX ? INT32_MAX : v < -INT32_MAX ? -INT32_MAX : v);
}

/* The element an id-reference attribute (zind:bbox, zind:layout-ignored)
 * names, or null when it names no element. */
XML::XMLElement *elementNamedBy(const XML::XMLElement *element, uint32_t opcode);

/* What box layout asks of the host and of images; false while the host
 * record or the image element has nothing to answer with. */
bool hostForeignObjectSize(XML::XMLElement *foreignObject, MMLayoutData *out);
bool imageSourceSize(XML::XMLElement *image, Graphics2D::MMFixed *width, Graphics2D::MMFixed *height);

} // namespace MMS
} // namespace TIRN

#endif
