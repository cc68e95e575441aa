/* Bounding boxes: the SVG getBBox question, answered without drawing.
 *
 * A shape is measured straight from its geometry attributes; any other
 * element by a walk of its subtree that applies and undoes each element as
 * the render walk does, merging geometry boxes instead of drawing
 * (Renderer::getBBox and mergeVirtualBBox, render/renderer.h). Mapping a box
 * through a matrix is Element::getDeviceRegion (model/element.h). */
#ifndef SVG_CORE_BBOX_ELEMENTBOX_H
#define SVG_CORE_BBOX_ELEMENTBOX_H

#include "svg/namespaces/core/render/renderer.h"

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

/* Grows into to hold box. */
void mergeRegion(Graphics2D::MMFixedRegion *into, const Graphics2D::MMFixedRegion &box);

/* The user-space box of a text or textArea element from its laid-out
 * glyphs; false while the element has no text layout to measure (the text
 * layout is not built in yet: every text answers false). */
bool measureTextBox(Renderer *renderer, XML::XMLElement *text, Graphics2D::MMFixedRegion *box);

/* A renderer made over a document's graphics context for one measure
 * outside a walk (the object DOM's boxes and screen matrices): the
 * context's style block and the root's bits are as before once it is
 * closed. */
struct LoneRenderer {
    Renderer renderer;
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
