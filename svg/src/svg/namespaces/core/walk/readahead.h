/* A cursor that reads a subtree ahead of a pass over the whole document. */
#ifndef SVG_CORE_WALK_READAHEAD_H
#define SVG_CORE_WALK_READAHEAD_H

#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace MMS {

/* A second cursor for a pass over the whole document, which reads only the
 * links of the subtree it goes through, one element a step. The pass is a
 * chain of loads, each element's address read from the one before: the
 * cursor goes through the next subtree while the pass goes through this one,
 * so two chains wait on memory at once and the pass then finds the next
 * subtree's elements in the cache. */
struct ReadAhead {
    const XML::XMLElement *top = nullptr;   /* the subtree being read */
    const XML::XMLElement *at = nullptr;    /* null once it is read */
    const XML::XMLElement *taken = nullptr; /* the last subtree read */

    /* The pass enters the children of e: the subtree after e is read while
     * they are gone through, unless it has been read already. */
    void entering(const XML::XMLElement *e)
    {
        if (e == taken || at || !e->nextSibling)
            return;
        top = at = taken = e->nextSibling;
    }
    void step()
    {
        if (at)
            at = at->nextWithin(top);
    }
};

} // namespace MMS
} // namespace TIRN

#endif
