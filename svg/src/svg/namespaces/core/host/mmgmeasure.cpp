/* Measures of one element on a walk of its own. */
#include "svg/namespaces/core/host/mmgmeasure.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/viewport/viewport.h"

#include <string.h>

using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::LoneRenderer;
using TIRN::XML::XMLElement;

namespace {

bool attached(const XMLElement *e)
{
    return e && !e->isDocument() && e->ownerDocument;
}

} // namespace

bool MMG_elementBox(XMLElement *element, TIRN::Graphics2D::MMFixedRegion *out)
{
    if (!out || !attached(element))
        return false;
    LoneRenderer lone;
    if (!lone.open(element->ownerDocument))
        return false;
    const int status = TIRN::MMS::getBBox(&lone.renderer, element, out);
    lone.close();
    return status == 0;
}

void MMG_preferredSize(XMLElement *element, bool vertical, TIRN::MMS::MMLayoutData *out)
{
    if (!out)
        return;
    memset((void *)out, 0, sizeof *out);
    if (!attached(element))
        return;
    LoneRenderer lone;
    if (!lone.open(element->ownerDocument))
        return;
    TIRN::MMS::WalkState *walk = &lone.renderer;
    /* The ancestors' styles (viewports, fonts, layout slots) are what the
     * element is measured in; a hidden ancestor leaves nothing applied and
     * nothing to measure. */
    if (walk->applyAncestors(element) == 0) {
        if (walk->preAction(element) == TIRN::MMS::RS_OK) {
            TIRN::MMS::getPreferredSize(walk, element, vertical ? TIRN::MMS::BOX_VERTICAL : TIRN::MMS::BOX_HORIZONTAL,
                                        out);
            walk->postAction(element);
        }
        walk->unapplyAncestors(element);
    }
    lone.close();
}

MMGPicturePlace MMG_placePicture(XMLElement *element, int width, int height, MMFixed x, MMFixed y, MMFixed w,
                                 MMFixed h)
{
    using namespace TIRN::MMS;
    using namespace TIRN::MMS::DTDNumbers;
    const TIRN::XML::XMLAttrData *aspect = element->getAttribute(ATTR_preserveAspectRatio);
    const uint32_t bits = aspect ? Viewport::aspectBits(TIRN::XML::valueWord(*aspect)) : (AR_X_MID | AR_Y_MID | AR_MEET);
    MMGPicturePlace place = {w / 65536.0 / width, h / 65536.0 / height, x, y, (bits & AR_SLICE) != 0};
    if (bits & (AR_MEET | AR_SLICE)) {
        const bool meet = (bits & AR_MEET) != 0;
        const double smaller = place.sx < place.sy ? place.sx : place.sy;
        const double larger = place.sx < place.sy ? place.sy : place.sx;
        place.sx = place.sy = meet ? smaller : larger;
    }
    const MMFixed roomX = w - MMFixed(width * place.sx * 65536.0);
    const MMFixed roomY = h - MMFixed(height * place.sy * 65536.0);
    place.x += (bits & AR_X_MAX) ? roomX : (bits & AR_X_MID) ? roomX / 2 : 0;
    place.y += (bits & AR_Y_MAX) ? roomY : (bits & AR_Y_MID) ? roomY / 2 : 0;
    return place;
}

void MMG_deviceBox(TIRN::Graphics2D::MMFixedRegion *region, const TIRN::Graphics2D::MMMatrix2D *matrix)
{
    if (region && matrix)
        TIRN::MMS::Element::getDeviceRegion(region, matrix);
}
