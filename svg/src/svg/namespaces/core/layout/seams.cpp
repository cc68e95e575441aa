/* What box layout asks of the host and of images, until the host record
 * has a preferred-size call for foreign objects and image elements report
 * their picture's size: these answer that nothing is known. */
#include "svg/namespaces/core/layout/layoutdata.h"

namespace TIRN {
namespace MMS {

using XML::XMLElement;

/* The host record has no preferred-size call for foreign objects yet: the
 * object keeps the size of its attributes. */
bool hostForeignObjectSize(XMLElement *, MMLayoutData *)
{
    return false;
}

/* Images do not report their picture's size yet: zind:source-size answers
 * the empty size. */
bool imageSourceSize(XMLElement *, Graphics2D::MMFixed *, Graphics2D::MMFixed *)
{
    return false;
}

} // namespace MMS
} // namespace TIRN
