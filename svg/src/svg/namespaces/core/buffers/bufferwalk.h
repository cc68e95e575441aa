/* Off-screen buffers in the walk: the steps the walk takes when it applies
 * and leaves an element with zind:buffer, over the walk state. */
#ifndef SVG_CORE_BUFFERS_BUFFERWALK_H
#define SVG_CORE_BUFFERS_BUFFERWALK_H

#include "svg/namespaces/core/walk/walkstate.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* Prepares the element's buffer when it is applied (mode: its zind:buffer
 * keyword): answers 1 when the buffer already holds its drawing (the
 * subtree is skipped and the pixels composited), else 0: a changed
 * element's subtree is measured first (the walk then visits it again), an
 * unchanged one is drawn into its buffer. */
int preApplyBuffer(WalkState *walk, XML::XMLElement *element, uint32_t mode);

/* Ends the buffer when the element is left and composites it. */
void postApplyBuffer(WalkState *walk, XML::XMLElement *element, uint32_t mode);

} // namespace MMS
} // namespace TIRN

#endif
