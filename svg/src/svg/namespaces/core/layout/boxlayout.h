/* Box layout over the walk state: the layout step of applying an element,
 * the layout of a group's children in a row or a column, and preferred
 * sizes by element type. Each applies and undoes elements with the walk's
 * steps (walk/walkstate.h) and leaves the walk state as it found it. */
#ifndef SVG_CORE_LAYOUT_BOXLAYOUT_H
#define SVG_CORE_LAYOUT_BOXLAYOUT_H

#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/walk/walkstate.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* The walk's layout step of applying an element: its slot and margins give
 * the viewport, and a changed g with zind:layout (layoutKeyword hbox or
 * vbox, 0xFF when absent) lays out its children. */
void applyLayoutStep(WalkState *walk, XML::XMLElement *element, uint32_t layoutKeyword);

/* Lays the children of g out in a row or column inside size (a main or
 * cross size of LayoutSizeUnset is found and written back). */
void applyLayout(WalkState *walk, XML::XMLElement *g, BoxDirection direction, MMDimension *size);

/* The element's preferred size for a layout along direction. */
void getPreferredSize(WalkState *walk, XML::XMLElement *element, BoxDirection direction, MMLayoutData *out);

} // namespace MMS
} // namespace TIRN

#endif
