/* The boxes and screen matrices of an element's object face: measured by a
 * renderer made over the document's graphics context for the call. */
#include "svg/udom/svgelement.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

#include <new>
#include <stdint.h>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::MMS::LoneRenderer;

namespace {

MMFixed extent(MMFixed from, MMFixed to)
{
    const int64_t size = (int64_t)to - from;
    return (MMFixed)(size > INT32_MAX ? INT32_MAX : size);
}

/* An empty box is the zero rectangle: its edges would make no size. */
SVGRect rectOf(const MMFixedRegion &box)
{
    if (TIRN::MMS::isEmptyRegion(box))
        return SVGRect{0, 0, 0, 0};
    return SVGRect{box.x1, box.y1, extent(box.x1, box.x2), extent(box.y1, box.y2)};
}

/* The element's user box; false when nothing can be measured. */
bool measure(TIRN::XML::XMLElement *element, MMFixedRegion *box, int *status)
{
    *box = TIRN::MMS::EmptyFixedRegion;
    *status = TIRN::MMS::BBoxEmpty;
    if (!element || element->isDocument())
        return false;
    LoneRenderer lone;
    if (!lone.open(element->ownerDocument))
        return false;
    *status = TIRN::MMS::getBBox(&lone.renderer, element, box);
    lone.close();
    return true;
}

} // namespace

int SVGElement::getBBox(SVGRect *rect)
{
    MMFixedRegion box;
    int status = TIRN::MMS::BBoxEmpty;
    measure(mElement, &box, &status);
    if (rect)
        *rect = rectOf(box);
    return status;
}

SVGRect *SVGElement::getBBox()
{
    MMFixedRegion box;
    int status = 0;
    if (!measure(mElement, &box, &status))
        return nullptr;
    return new (std::nothrow) SVGRect(rectOf(box));
}

SVGMatrix *SVGElement::getScreenCTM()
{
    MMMatrix2D matrix = MMMatrix2D::identity();
    LoneRenderer lone;
    if (mElement && !mElement->isDocument() && lone.open(mElement->ownerDocument)) {
        matrix = lone.renderer.getUpdatedCTM(mElement);
        lone.close();
    }
    return new (std::nothrow) SVGMatrix(matrix);
}

SVGRect *SVGElement::getScreenBBox()
{
    MMFixedRegion box;
    int status = 0;
    if (!measure(mElement, &box, &status))
        return nullptr;
    if (!TIRN::MMS::isEmptyRegion(box)) {
        SVGMatrix *screen = getScreenCTM();
        if (!screen)
            return nullptr;
        TIRN::MMS::Element::getDeviceRegion(&box, screen);
        delete screen;
    }
    return new (std::nothrow) SVGRect(rectOf(box));
}
