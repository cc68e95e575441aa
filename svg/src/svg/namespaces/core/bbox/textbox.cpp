/* The box of text elements: measured by their text layout once text
 * elements are drawn; until then a text has no box. */
#include "svg/namespaces/core/bbox/elementbox.h"

namespace TIRN {
namespace MMS {

bool measureTextBox(Renderer *, XML::XMLElement *, Graphics2D::MMFixedRegion *)
{
    return false;
}

} // namespace MMS
} // namespace TIRN
