/* Image elements: the picture the host decoded for an image's xlink:href,
 * fitted into the image's rectangle by its preserveAspectRatio and drawn
 * with the style's opacity; until the picture arrives, the rectangle is
 * filled with the fill paint in its place. */
#ifndef SVG_CORE_IMAGE_IMAGE_H
#define SVG_CORE_IMAGE_IMAGE_H

#include "svg/namespaces/core/style/stylestate.h"

namespace TIRN {
namespace MMS {

struct Image {
    /* Fills a missing width or height (0) from the picture of w x h
     * pixels: both missing give the picture's size; one missing gives,
     * with keepAspect, the given one scaled by the picture's proportions,
     * else the picture's own. Sizes are 16.16. A picture without pixels in
     * one direction answers the empty size (0, 0). */
    static void getSourceSize(const Graphics2D::MMPixmap *picture, Graphics2D::MMFixed *width,
                              Graphics2D::MMFixed *height, bool keepAspect);

    /* The decoded picture of image's xlink:href, or null while there is
     * none. */
    static const Graphics2D::MMPixmap *pictureOf(const XML::XMLElement *image);

    /* Draws image under the context's style (the walk's action step): the
     * picture, or its placeholder while the picture is not there. Answers
     * whether something was drawn. */
    static bool draw(StyleContext *context, XML::XMLElement *image);
};

} // namespace MMS
} // namespace TIRN

#endif
