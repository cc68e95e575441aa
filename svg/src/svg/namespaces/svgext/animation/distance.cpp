#include "svg/namespaces/svgext/animation/distance.h"

#include "graphics2d/math/mmpoint.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using namespace XML;

namespace {

uint32_t absoluteDifference(MMFixed a, MMFixed b)
{
    int64_t d = (int64_t)b - a;
    uint64_t magnitude = (uint64_t)(d < 0 ? -d : d);
    return magnitude > 0x7FFFFFFFu ? 0x7FFFFFFFu : (uint32_t)magnitude;
}

uint32_t colourDistance(uint32_t a, uint32_t b)
{
    uint32_t sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = (int)((b >> shift) & 0xFF) - (int)((a >> shift) & 0xFF);
        sum += (uint32_t)(d * d);
    }
    return sum;
}

uint32_t listDistance(const XMLNumberList *from, const XMLNumberList *to, bool transform)
{
    if (!from || !to)
        return 0;
    if (transform && from->count == 2 && to->count == 2) {
        int64_t dx = (int64_t)to->numbers[0] - from->numbers[0];
        int64_t dy = (int64_t)to->numbers[1] - from->numbers[1];
        /* A difference beyond the 16.16 range is halved until it fits, and
         * its length doubled back, saturating. */
        int shift = 0;
        while (dx > 0x3FFFFFFF || dx < -0x3FFFFFFF || dy > 0x3FFFFFFF || dy < -0x3FFFFFFF) {
            dx /= 2;
            dy /= 2;
            ++shift;
        }
        Graphics2D::MMPoint2D d = {(MMFixed)dx, (MMFixed)dy};
        uint64_t length = (uint32_t)Graphics2D::v2dNorm(&d);
        length <<= shift;
        return length > 0x7FFFFFFFu ? 0x7FFFFFFFu : (uint32_t)length;
    }
    if (transform || (from->count == to->count && from->count != 0))
        return from->count && to->count ? absoluteDifference(from->numbers[0], to->numbers[0]) : 0;
    return 0;
}

} // namespace

uint32_t computeDistance(uint32_t kind, XMLAttrData from, XMLAttrData to, bool transform)
{
    switch (kind) {
    case VK_NUMBER:
    case VK_TIME:
        return absoluteDifference((MMFixed)valueWord(from), (MMFixed)valueWord(to));
    case VK_PAINT:
        return colourDistance(valueWord(from), valueWord(to));
    case VK_NUMBER_LIST:
        return listDistance(valuePointer<XMLNumberList>(from), valuePointer<XMLNumberList>(to), transform);
    default:
        return 0;
    }
}

void cumulativeDistances(const XMLAnimatedValues *values, bool transform, uint32_t *cumulative)
{
    uint32_t n = values->count;
    if (n == 0)
        return;
    uint64_t running = 0;
    cumulative[0] = 0;
    /* Two passes keep this free of allocation: the first finds how far the
     * sum must be scaled down to stay within 32 bits. */
    int shift = 0;
    for (int pass = 0; pass < 2; ++pass) {
        running = 0;
        for (uint32_t i = 1; i < n; ++i) {
            /* Values without kinds are the points of a motion path. */
            uint32_t kind = values->kinds ? values->kinds[i] : (uint32_t)VK_NUMBER_LIST;
            uint32_t d = 0;
            if (!values->kinds || values->kinds[i] == values->kinds[i - 1])
                d = computeDistance(kind, values->values[i - 1], values->values[i], transform);
            running += d;
            if (pass == 1)
                cumulative[i] = (uint32_t)(running >> shift);
        }
        while ((running >> shift) > 0x7FFFFFFFu)
            ++shift;
    }
}

} // namespace MMS
} // namespace TIRN
