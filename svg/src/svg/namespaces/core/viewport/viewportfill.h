/* Filling a viewport with the viewport-fill paint: the svg element's step
 * does it for its viewport, and images for theirs. */
#ifndef SVG_CORE_VIEWPORT_VIEWPORTFILL_H
#define SVG_CORE_VIEWPORT_VIEWPORTFILL_H

#include "svg/namespaces/core/style/stylestate.h"

namespace TIRN {
namespace MMS {

/* Fills the rectangle (x, y, width, height) of the current user space,
 * corners rounded by rx and ry (each limited to half the size), with the
 * document's viewport-fill paint (a colour, currentColor, or a paint
 * server) at the viewport-fill-opacity the element gave (1.0 when it gave
 * none), without stroke. Nothing for a non-positive size or a fill of none.
 * The style's paints are left as they were. */
void fillViewport(StyleContext *context, Graphics2D::MMFixed x, Graphics2D::MMFixed y, Graphics2D::MMFixed width,
                  Graphics2D::MMFixed height, Graphics2D::MMFixed rx, Graphics2D::MMFixed ry);

} // namespace MMS
} // namespace TIRN

#endif
