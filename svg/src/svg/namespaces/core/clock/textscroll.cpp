/* Stand-in for scrolling texts, which replace this file. */
#include "svg/namespaces/core/clock/textscroll.h"

namespace TIRN {
namespace MMS {

void textScrollUpdate(XML::XMLElement *) {}

} // namespace MMS
} // namespace TIRN
