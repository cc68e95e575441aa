/* The per-thread step counts of model/worksteps.h. */
#include "svg/namespaces/core/model/worksteps.h"

namespace TIRN {
namespace XML {

thread_local WorkSteps tWorkSteps = {0, 0, 0};

} // namespace XML
} // namespace TIRN
