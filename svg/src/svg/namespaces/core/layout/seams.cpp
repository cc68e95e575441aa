/* What box layout asks of the host (a foreign object's preferred size) and
 * of images (their picture's size). */
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/image/image.h"
#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace MMS {

using XML::XMLElement;

/* The host's preferred-size callback; without one, or when it has no
 * answer, the object keeps the size of its attributes. */
bool hostForeignObjectSize(XMLElement *e, MMLayoutData *out)
{
    const Document *d = e ? e->ownerDocument : nullptr;
    const MMGForeignObjectCallbacks *host = d ? d->foreignObjectCallbacks : nullptr;
    if (!host || !host->preferredSize)
        return false;
    Graphics2D::MMFixed width = 0, height = 0;
    if (host->preferredSize(host->userData, e, &width, &height) != 0)
        return false;
    out->width = width;
    out->height = height;
    return true;
}

/* The picture's own size, from 0 by 0, once it is decoded. */
bool imageSourceSize(XMLElement *e, Graphics2D::MMFixed *width, Graphics2D::MMFixed *height)
{
    const Graphics2D::MMPixmap *picture = Image::pictureOf(e);
    if (!picture)
        return false;
    *width = *height = 0;
    Image::getSourceSize(picture, width, height, true);
    return true;
}

} // namespace MMS
} // namespace TIRN
