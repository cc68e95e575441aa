/* Bounding boxes: the SVG getBBox question, answered without drawing.
 *
 * A shape is measured straight from its geometry attributes; any other
 * element by a walk of its subtree that applies and undoes each element as
 * the render walk does (walk/walkstate.h), merging geometry boxes instead
 * of drawing (getBBox and mergeVirtualBBox). Mapping a box
 * through a matrix is Element::getDeviceRegion (model/element.h). */
#ifndef SVG_CORE_BBOX_ELEMENTBOX_H
#define SVG_CORE_BBOX_ELEMENTBOX_H

#include "svg/namespaces/core/walk/walkstate.h"

#include "graphics2d/math/mmregion.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;

/* Status of getBBox when the box is empty. */
static constexpr int BBoxEmpty = 2;

/* The box of nothing: merging anything into it gives that thing. */
static constexpr Graphics2D::MMFixedRegion EmptyFixedRegion = {0x7FFFFFFF, 0x7FFFFFFF, (Graphics2D::MMFixed)0x80000001,
                                                                (Graphics2D::MMFixed)0x80000001};

/* A box of zero width or height is not empty; one whose far edge lies
 * before its near edge is. */
inline bool isEmptyRegion(const Graphics2D::MMFixedRegion &r)
{
    return r.x2 < r.x1 || r.y2 < r.y1;
}

/* The element's box in its own user space, without drawing: its own
 * transform is left out, its descendants' are applied. Leaves the walk
 * state, the context and the document as it found them. Answers 0, or
 * BBoxEmpty when the box is empty. */
int getBBox(WalkState *walk, XML::XMLElement *element, Graphics2D::MMFixedRegion *out);

/* The element's own geometry box: with a null matrix it replaces region,
 * otherwise its device region under matrix is merged into region. An
 * element without geometry leaves region as it is. */
void mergeVirtualBBox(WalkState *walk, XML::XMLElement *element, Graphics2D::MMFixedRegion *region,
                      const Graphics2D::MMMatrix2D *matrix);

/* The element's own geometry in its user space, percentages against the
 * working viewport. False when it has none (a switch starts choosing). */
bool measureGeometry(WalkState *walk, XML::XMLElement *element, Graphics2D::MMFixedRegion *box);

/* Grows into to hold box. */
void mergeRegion(Graphics2D::MMFixedRegion *into, const Graphics2D::MMFixedRegion &box);

/* The user-space box of a text or textArea element from its laid-out
 * glyphs; false while the element has no text layout to measure (the text
 * layout is not built in yet: every text answers false). */
bool measureTextBox(WalkState *walk, XML::XMLElement *text, Graphics2D::MMFixedRegion *box);

/* A walk state made over a document's graphics context for one measure
 * outside a walk (the object DOM's boxes and screen matrices): the
 * context's style block and the root's bits are as before once it is
 * closed. */
struct LoneRenderer {
    WalkState renderer;
    Graphics2D::MMStyle savedStyle;
    uint16_t rootFlags;

    /* False when the document has no root or graphics context, or memory
     * runs out (nothing to close then). */
    bool open(Document *document);
    void close();
};

} // namespace MMS
} // namespace TIRN

#endif
