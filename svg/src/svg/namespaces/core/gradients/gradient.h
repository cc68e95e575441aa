/* Gradient paint servers: turning a linearGradient or radialGradient element
 * into a gradient paint record (kinds 3 and 4) that the rasteriser fills
 * with, its stop list, and the mapping of its geometry to device space.
 *
 * The stop arrays come from the graphics context's stack (colours and offsets
 * in one block, colours first) and are given back with releaseGradientStops
 * when the element that applied the paint is undone. userSpaceOnUse
 * gradients are mapped when applied; objectBoundingBox ones when the
 * element's box is known, between preGradientBBox and postGradientBBox. */
#ifndef SVG_CORE_GRADIENTS_GRADIENT_H
#define SVG_CORE_GRADIENTS_GRADIENT_H

#include "svg/namespaces/core/style/stylestate.h"

namespace TIRN {
namespace MMS {

/* Statuses of apply, transform and the matrix. */
enum GradientStatus {
    GRADIENT_OK = 0,
    GRADIENT_NO_MEMORY = 1,
    GRADIENT_SOLID = 2 /* the paint became solid, or the geometry is degenerate */
};

struct LinearGradient {
    /* Fills paint from gradient element g (geometry keeps what it was built
     * from). 0 gradient (kind 3), 2 solid or none, 1 out of memory. */
    static int apply(StyleContext *context, XML::XMLElement *g, Graphics2D::MMRenderStyle *paint,
                     GradientGeometry *geometry);
    /* Maps the geometry to device space through the gradient matrix (box for
     * objectBoundingBox); *length is the device length of the gradient
     * vector. 0, or 2 for an empty box or a degenerate geometry. */
    static int transform(StyleContext *context, Graphics2D::MMRenderStyle *paint, const GradientGeometry *geometry,
                         Graphics2D::MMFixed *length, const Graphics2D::MMFixedRegion *box);
};

struct RadialGradient {
    static int apply(StyleContext *context, XML::XMLElement *g, Graphics2D::MMRenderStyle *paint,
                     GradientGeometry *geometry);
    static int transform(StyleContext *context, Graphics2D::MMRenderStyle *paint, const GradientGeometry *geometry,
                         Graphics2D::MMFixed *length, const Graphics2D::MMFixedRegion *box);
};

/* The matrix from gradient space to device space: the ctm for
 * userSpaceOnUse; for objectBoundingBox the box [x2 - x1, 0, 0, y2 - y1, x1,
 * y1] followed by the view and viewport matrices; the gradient transform (or
 * null) applies first. Answers 0, or 2 for an empty or missing box. */
int getGradientMatrix(StyleContext *context, Graphics2D::MMMatrix2D *out, const Graphics2D::MMFixedRegion *box,
                      const Graphics2D::MMMatrix2D *gradientTransform, bool objectBoundingBox);

/* An element's animated values in its attributes while the object lives
 * (none for an element without animations): a gradient or a stop is read
 * with them, as an element the walk applies is. */
class AnimatedForTheDuration
{
public:
    explicit AnimatedForTheDuration(XML::XMLElement *e);
    ~AnimatedForTheDuration();
    AnimatedForTheDuration(const AnimatedForTheDuration &) = delete;
    AnimatedForTheDuration &operator=(const AnimatedForTheDuration &) = delete;

private:
    XML::XMLElement *mElement; /* null when it has no animations */
};

/* The stops of g into paint with offsets scaled by length. No stop: 2,
 * paint unchanged; one stop: the paint becomes solid in its colour with its
 * stop-opacity multiplied into the paint's opacity, 2; otherwise 0 (1
 * when the stack is exhausted: the context's out-of-memory bit is set). */
int buildStopList(StyleContext *context, XML::XMLElement *g, Graphics2D::MMRenderStyle *paint,
                  Graphics2D::MMFixed length);

/* Paints the last stop's colour, opaque, with its alpha multiplied into the
 * paint's opacity, and gives the stop arrays back. */
void paintLastStop(Graphics2D::MMContext2D *gc, Graphics2D::MMRenderStyle *paint);

/* Gives a gradient paint's stop arrays back to the context's stack. */
void releaseGradientStops(Graphics2D::MMContext2D *gc, Graphics2D::MMRenderStyle *paint);

/* Around drawing an element of box with an objectBoundingBox gradient
 * paint: the paint's words and its stops are saved (in one stack block),
 * the geometry is mapped with the box and the offsets scaled; an empty box
 * paints the last stop. Answers 1 when postGradientBBox must follow with
 * *saved, 0 when the save failed (the paint is none then). */
int preGradientBBox(StyleContext *context, Graphics2D::MMRenderStyle *paint, const GradientGeometry *geometry,
                    const Graphics2D::MMFixedRegion *box, void **saved);
/* Restores the paint saved by preGradientBBox and gives the save back (the
 * newest block of the context's stack). */
void postGradientBBox(StyleContext *context, Graphics2D::MMRenderStyle *paint, void *saved);

} // namespace MMS
} // namespace TIRN

#endif
