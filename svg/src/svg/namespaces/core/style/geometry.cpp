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

void uniteBox(XML::XMLBox *into, const XML::XMLBox &b)
{
    if (b.x1 >= b.x2 || b.y1 >= b.y2)
        return;
    if (into->x1 >= into->x2 || into->y1 >= into->y2) {
        *into = b;
        return;
    }
    if (b.x1 < into->x1) into->x1 = b.x1;
    if (b.y1 < into->y1) into->y1 = b.y1;
    if (b.x2 > into->x2) into->x2 = b.x2;
    if (b.y2 > into->y2) into->y2 = b.y2;
}

void addBoxToParent(XML::XMLElement *e)
{
    XML::XMLElement *p = e->parent;
    if (p && !p->isDocument() && (p->flags & XML::XMLElement::F_CHANGED))
        uniteBox(&p->drawnBox, e->drawnBox);
}

void prependMatrix(Graphics2D::MMMatrix2D *m, const Graphics2D::MMMatrix2D &first)
{
    Graphics2D::MMMatrix2D r;
    r.mul(first, *m);
    *m = r;
}

} // namespace MMS
} // namespace TIRN
