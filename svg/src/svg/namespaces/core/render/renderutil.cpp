#include "svg/namespaces/core/render/renderutil.h"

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

void addBoxToParent(XML::XMLElement *e)
{
    XML::XMLElement *p = e->parent;
    const XML::XMLBox &b = e->drawnBox;
    if (!p || p->isDocument() || !(p->flags & XML::XMLElement::F_CHANGED) || b.x1 >= b.x2 || b.y1 >= b.y2)
        return;
    XML::XMLBox &pb = p->drawnBox;
    if (pb.x1 >= pb.x2 || pb.y1 >= pb.y2) {
        pb = b;
        return;
    }
    if (b.x1 < pb.x1) pb.x1 = b.x1;
    if (b.y1 < pb.y1) pb.y1 = b.y1;
    if (b.x2 > pb.x2) pb.x2 = b.x2;
    if (b.y2 > pb.y2) pb.y2 = b.y2;
}

void prependMatrix(Graphics2D::MMMatrix2D *m, const Graphics2D::MMMatrix2D &first)
{
    Graphics2D::MMMatrix2D r;
    r.mul(first, *m);
    *m = r;
}

} // namespace MMS
} // namespace TIRN
