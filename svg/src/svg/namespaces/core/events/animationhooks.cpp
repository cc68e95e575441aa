/* Stand-ins for animation timing, which replaces this file. */
#include "svg/namespaces/core/events/animationhooks.h"

namespace TIRN {
namespace MMS {

void animationApplyEventTime(BaseAnimation *, XML::EventTime *, uint32_t, uint16_t) {}

void animationExecute(BaseAnimation *, bool) {}

} // namespace MMS
} // namespace TIRN
