/* The bound on what use elements instantiate in one walk. A use shows a
 * copy of another subtree, and that subtree may hold uses of its own: a
 * few kilobytes of uses that each show two uses of the level below double
 * the work with every level. A walk therefore counts the elements it shows
 * through uses and stops showing more past MaxUseInstances, far above any
 * real skin; uses nested deeper than MaxUseDepth show nothing either, so a
 * long chain of uses costs a bounded amount per use. What was drawn before
 * the limit stays drawn; the first refusal of a walk logs one line. */
#ifndef SVG_CORE_WALK_USEBUDGET_H
#define SVG_CORE_WALK_USEBUDGET_H

#include "svg/namespaces/core/model/xmlelement.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

enum { MaxUseInstances = 100000, MaxUseDepth = 256 };

struct UseBudget {
    uint32_t instantiated; /* elements shown through uses in this walk */
    uint8_t logged;        /* the walk's refusal was logged */

    /* A new walk: nothing instantiated, nothing logged. */
    void reset();
    /* Whether the walk may show referenced's subtree under a use nested
     * depth uses deep; counts the subtree when it may. The subtree is
     * counted only as far as the budget goes. */
    bool admit(const XML::XMLElement *referenced, unsigned depth);
};

} // namespace MMS
} // namespace TIRN

#endif
