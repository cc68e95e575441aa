/* The calls into animation timing, answered by the stand-in animation. */
#include "svg/namespaces/core/events/animationhooks.h"

#include "svg/namespaces/core/animation/baseanimation.h"
#include "svg/namespaces/core/events/enginelisteners.h"

namespace TIRN {
namespace MMS {

void animationApplyEventTime(BaseAnimation *animation, XML::EventTime *record, uint32_t time, uint16_t accessKey)
{
    if (!animation)
        return;
    if (const BaseAnimation::Registration *registration = animation->registrationOf(record))
        animation->applyEventTime(registration->offset, time, accessKey);
}

void animationListenerGone(BaseAnimation *animation, XML::EventTimeListener *listener)
{
    if (animation)
        animation->forgetListener(listener);
}

void animationExecute(BaseAnimation *, bool) {}

} // namespace MMS
} // namespace TIRN
