/* The uses a walk has applied: the records of the elements relinked under
 * them (use/use.h relinks and puts back), kept in the walk's state. */
#ifndef SVG_CORE_WALK_USESTATE_H
#define SVG_CORE_WALK_USESTATE_H

#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/walk/usebudget.h"

#include "graphics2d/memory/mmvector.h"

namespace TIRN {
namespace MMS {

/* What a relinked element had before: one entry of the use stack. */
struct UseRecord {
    XML::XMLElement *use;
    XML::XMLElement *referenced;
    XML::XMLElement *parent;
    XML::XMLElement *nextSibling;
    XML::XMLBox drawnBox;
    uint16_t layout;
    uint16_t changedBits; /* F_CHANGED and F_REDRAW, for its own place */
};

/* The uses a walk has applied, innermost last, and the outermost of them. */
struct UseState {
    Graphics2D::MMVector stack; /* UseRecord */
    XML::XMLElement *outermost; /* null when no use is applied */
    UseBudget budget;           /* what uses may still show in this walk */

    /* Answers 0, or 1 when memory runs out. */
    int initialize();
    /* Puts back whatever is still relinked, then frees the stack (use/use.cpp,
     * with the relinking). */
    void deinitialize();
};

} // namespace MMS
} // namespace TIRN

#endif
