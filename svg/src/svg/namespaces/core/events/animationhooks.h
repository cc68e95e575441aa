/* The two calls the engine's listeners make into animation timing.
 *
 * An EventTimeListener hands an event to its animation as a new event-based
 * instance time; an AnimationListener applies its animation to the target or
 * takes the effect back. Animation timing defines both
 * (svgext/animation/executeanimation.cpp). */
#ifndef SVG_CORE_EVENTS_ANIMATIONHOOKS_H
#define SVG_CORE_EVENTS_ANIMATIONHOOKS_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct EventTime;
}

namespace MMS {
struct BaseAnimation;

/* BaseAnimation::applyEventTime: an event-based instance time arrives. */
void animationApplyEventTime(BaseAnimation *animation, XML::EventTime *record, uint32_t time,
                             uint16_t accessKey);

/* BaseAnimation::executeAnimation: apply the animation (true) or take its
 * effect back (false). */
void animationExecute(BaseAnimation *animation, bool apply);

} // namespace MMS
} // namespace TIRN

#endif
