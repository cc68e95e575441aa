/* Motion along a path: what animateMotion keeps of its path and how far
 * along it each key point lies. */
#ifndef SVG_SVGEXT_ANIMATION_MOTION_H
#define SVG_SVGEXT_ANIMATION_MOTION_H

#include "svg/namespaces/core/model/xmlattribute.h"

#include "graphics2d/math/mmfixed.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMPath;
}
namespace MMS {

struct MotionState {
    Graphics2D::MMPath *path;              /* walked; owned with ANIM_OWNS_PATH */
    const XML::XMLNumberList *keyPoints;   /* the element's, or null */
    Graphics2D::MMFixed totalLength;
    Graphics2D::MMFixed *distances;        /* count entries: the path length at each key point */
    uint32_t count;
    /* The value list the timing walks: key point indexes, no kinds. */
    XML::XMLAnimatedValues indexes;
    XML::XMLAttrData *indexWords;
    Graphics2D::MMFixed angle;             /* fixed rotation, 16.16 degrees */
    uint8_t autoRotate;                    /* rotate "auto" or "auto-reverse" */
};

/* Frees what the state owns (the path only with ownsPath) and the state. */
void releaseMotion(MotionState *motion, bool ownsPath);

} // namespace MMS
} // namespace TIRN

#endif
