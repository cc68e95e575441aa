/* Effects on a buffer's pixels before it is composited: the zind:fx
 * children of a buffered element, run in document order. zind:fxType
 * "blurH", "blurV" and "blur" box-blur along rows, columns or both with the
 * radii of zind:fxData (4 and 4 without numbers); "brightness" multiplies
 * the colour channels by its first number (0.5 without numbers).
 * zind:fxAmount 0 switches an effect off. */
#ifndef SVG_CORE_BUFFERS_EFFECTS_H
#define SVG_CORE_BUFFERS_EFFECTS_H

#include "graphics2d/context/mmcontext.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* Whether element has zind:fx children. */
bool hasEffects(const XML::XMLElement *element);

/* Runs element's zind:fx children over pixmap. */
void applyFilters(Graphics2D::MMPixmap *pixmap, XML::XMLElement *element);

/* A box blur in place along each row (axis 0) or column (axis 1): each
 * channel becomes (sum of the window [i - before, i + after] cut to the
 * line, plus the centre once more) / (pixels in the window + 1),
 * truncated. Negative radii count as 0. Nothing when a line is shorter
 * than before + after + 2, or when its scratch line cannot be had. */
void fx_blurAxis(Graphics2D::MMPixmap *pixmap, long before, long after, unsigned char axis);

/* Multiplies red, green and blue by factor (16.16), truncated; from 1.0 up
 * each is limited to 255, and a negative factor counts as 0. Alpha is
 * kept. */
void fx_brighten(Graphics2D::MMPixmap *pixmap, long factor);

} // namespace MMS
} // namespace TIRN

#endif
