/* Counts of the steps of the walks whose length grows with a document: along
 * a child list (to find the link to change) and through the document's
 * animation list (to set up animations, and to forget elements that go); and
 * of the text layouts made, the costliest piece of work a text asks for.
 * Tests read them to show that a piece of work takes a bounded number of
 * steps per element, where a time would depend on the machine; the engine
 * itself never reads them. One count per thread: documents of different
 * threads do not mix. The engine counts only when built with the tests
 * (VESK_WORKSTEPS): elsewhere WORKSTEP costs nothing on the walks it marks. */
#ifndef SVG_CORE_MODEL_WORKSTEPS_H
#define SVG_CORE_MODEL_WORKSTEPS_H

#include <cstdint>

namespace TIRN {
namespace XML {

struct WorkSteps {
    uint64_t siblings;         /* children passed while looking for a link */
    uint64_t animationEntries; /* animation list entries looked at */
    uint64_t textLayouts;      /* text layouts made */
};

extern thread_local WorkSteps tWorkSteps;

#ifdef VESK_WORKSTEPS
#define WORKSTEP(count) (++::TIRN::XML::tWorkSteps.count)
#else
#define WORKSTEP(count) ((void)0)
#endif

} // namespace XML
} // namespace TIRN

#endif
