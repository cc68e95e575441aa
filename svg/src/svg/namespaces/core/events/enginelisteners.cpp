#include "svg/namespaces/core/events/enginelisteners.h"

#include "svg/namespaces/core/events/animationhooks.h"
#include "svg/namespaces/core/events/event.h"

namespace TIRN {
namespace XML {

void EventTimeListener::handleEvent(MMS::Event *event)
{
    if (!event)
        return;
    MMS::animationApplyEventTime(mAnimation, mRecord, event->time, (uint16_t)(event->keyIdentifier & 0xFFFF));
}

} // namespace XML

namespace MMS {

void AnimationListener::handleEvent(Event *event)
{
    animationExecute(mAnimation, event != nullptr);
}

void EvListenerHandler::handleEvent(Event *)
{
}

} // namespace MMS
} // namespace TIRN
