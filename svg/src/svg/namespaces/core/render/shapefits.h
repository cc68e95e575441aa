/* A shape too large for the rasteriser's work blocks is left out alone.
 * Its drawing would fail with the context's out-of-memory bit, which also
 * ends the walk and leaves the frame blank, the elements drawn before it
 * included. Mend: such a shape is found before it is drawn, skipped with
 * one log line, and the rest of the document draws; a real allocation
 * failure still ends the walk. */
#ifndef SVG_CORE_RENDER_SHAPEFITS_H
#define SVG_CORE_RENDER_SHAPEFITS_H

#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/model/xmlelement.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"
#include "graphics2d/stroke/mmworkfits.h"

namespace TIRN {
namespace MMS {

/* Whether e's path (or, for a polyline or polygon, its point list) can be
 * filled and stroked as the context's style asks; logs one line when not. */
/* Whether work fits; logs one line naming the thing drawn when not. */
bool workFitsDrawing(const char *name, const Graphics2D::MMDrawWork &work);

bool shapeFitsDrawing(const XML::XMLElement *e, Graphics2D::MMContext2D &c, const Graphics2D::MMPath *path,
                      const XML::XMLNumberList *list);

} // namespace MMS
} // namespace TIRN

#endif
