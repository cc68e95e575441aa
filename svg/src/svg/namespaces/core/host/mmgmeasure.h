/* What a host measures of one element outside any walk of its document:
 * the element's box and its preferred size in a box layout. Each measure
 * runs on a walk made over the document's graphics context for the call,
 * which leaves the context and the document as it found them. */
#ifndef SVG_CORE_HOST_MMGMEASURE_H
#define SVG_CORE_HOST_MMGMEASURE_H

#include "svg/namespaces/core/style/layoutdata.h"

#include "graphics2d/context/mmcontext.h"

namespace TIRN {
namespace XML {
struct XMLElement;
}
} // namespace TIRN

/* The element's box in device space (16.16); false for a detached element,
 * a document without graphics context, or a box that cannot be measured. */
bool MMG_elementBox(TIRN::XML::XMLElement *element, TIRN::Graphics2D::MMFixedRegion *out);
/* The element's preferred size along the vertical (else the horizontal)
 * axis, measured in its ancestors' styles; all zero for a detached or
 * hidden element. */
void MMG_preferredSize(TIRN::XML::XMLElement *element, bool vertical, TIRN::MMS::MMLayoutData *out);

/* Replaces region by the axis-aligned box of its four corners mapped by
 * matrix (a user-space box to device space through a walk's matrix). */
void MMG_deviceBox(TIRN::Graphics2D::MMFixedRegion *region, const TIRN::Graphics2D::MMMatrix2D *matrix);

/* Where the element's preserveAspectRatio puts a picture of width x height
 * pixels in the rectangle (x, y, w, h), as an image element places its
 * picture: the scale on each axis, the picture's corner, and whether it
 * reaches past the rectangle (slice), which then clips it. */
struct MMGPicturePlace
{
    double sx, sy;
    TIRN::Graphics2D::MMFixed x, y;
    bool slice;
};
MMGPicturePlace MMG_placePicture(TIRN::XML::XMLElement *element, int width, int height, TIRN::Graphics2D::MMFixed x,
                                 TIRN::Graphics2D::MMFixed y, TIRN::Graphics2D::MMFixed w, TIRN::Graphics2D::MMFixed h);

#endif
