#include "svg/namespaces/core/style/geometry.h"

#include <math.h>

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;

MMFixed diagonalOf(const SVGViewport &viewport)
{
    double w = viewport.width / 65536.0, h = viewport.height / 65536.0;
    return (MMFixed)(sqrt((w * w + h * h) / 2) * 65536.0);
}

MMFixed coordinate(const XML::XMLElement *e, uint32_t opcode, const SVGViewport &viewport, bool vertical,
                   uint32_t fallback, bool position)
{
    XML::XMLAttrData *v = attributeOf(e, opcode, XML::VK_NUMBER);
    uint32_t word = v ? XML::valueWord(*v) : fallback;
    MMFixed value = lengthOf(word, vertical ? viewport.height : viewport.width);
    if (position && isPercentage(word))
        value += vertical ? viewport.y : viewport.x;
    return value;
}

void prependMatrix(Graphics2D::MMMatrix2D *m, const Graphics2D::MMMatrix2D &first)
{
    Graphics2D::MMMatrix2D r;
    r.mul(first, *m);
    *m = r;
}

} // namespace MMS
} // namespace TIRN
