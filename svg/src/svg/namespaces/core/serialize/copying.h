/* The writer's growing buffer. Copying values and elements and writing a
 * subtree as XML text are Element's (model/element.h), built here.
 *
 * A copy owns everything it holds: a copied value can be released apart
 * from its source, and a copied element is detached and belongs to the
 * caller until it is inserted or destroyed. */
#ifndef SVG_CORE_SERIALIZE_COPYING_H
#define SVG_CORE_SERIALIZE_COPYING_H

#include "svg/namespaces/core/model/xmlelement.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {

/* The growing output buffer of the writer. Every write keeps at least
 * KeepFree bytes behind the write position for the single characters
 * written between the formatted pieces. */
struct KeywordParams {
    enum { InitialBytes = 10025, InitialCapacity = 10024, GrowthStep = 256, KeepFree = 15 };

    char *start;
    char *position;
    size_t capacity;
    size_t step;
    char *end; /* start + capacity */

    /* Allocates the first buffer; false when memory runs out. */
    bool open();
    /* Releases the buffer (null is ignored). */
    void release();
    /* Appends one character; the room for it is always kept. */
    void putChar(char c) { *position++ = c; }
};

} // namespace MMS
} // namespace TIRN

#endif
