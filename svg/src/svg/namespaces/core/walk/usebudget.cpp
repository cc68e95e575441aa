/* Counting what uses instantiate in one walk. */
#include "svg/namespaces/core/walk/usebudget.h"

#include <stdio.h>

namespace TIRN {
namespace MMS {

using XML::XMLElement;

namespace {

/* The elements of root's subtree as it is linked now, counted up to limit
 * (an answer above limit means "more"). */
uint32_t countUpTo(const XMLElement *root, uint32_t limit)
{
    uint32_t n = 0;
    const XMLElement *e = root;
    while (e && n <= limit) {
        ++n;
        e = e->nextWithin(root);
    }
    return n;
}

} // namespace

void UseBudget::reset()
{
    instantiated = 0;
    logged = 0;
}

bool UseBudget::admit(const XMLElement *referenced, unsigned depth)
{
    const char *why = nullptr;
    if (depth >= MaxUseDepth) {
        why = "uses nested deeper than";
    } else {
        const uint32_t left = MaxUseInstances - instantiated;
        const uint32_t n = countUpTo(referenced, left);
        if (n <= left) {
            instantiated += n;
            return true;
        }
        instantiated = MaxUseInstances;
        why = "more elements shown through uses than";
    }
    if (!logged) {
        logged = 1;
        fprintf(stderr, "SVG use limit: %s %u in one drawing; the rest is not shown\n", why,
                depth >= MaxUseDepth ? (unsigned)MaxUseDepth : (unsigned)MaxUseInstances);
    }
    return false;
}

} // namespace MMS
} // namespace TIRN
