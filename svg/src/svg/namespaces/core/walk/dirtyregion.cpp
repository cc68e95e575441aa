#include "svg/namespaces/core/walk/dirtyregion.h"

#include "graphics2d/context/mmcontext.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMContext2D;
using Graphics2D::MMRegion;

namespace {

int64_t areaOf(const MMRegion &r)
{
    return (int64_t)(r.x2 - r.x1) * (int64_t)(r.y2 - r.y1);
}

MMRegion unionOf(const MMRegion &a, const MMRegion &b)
{
    MMRegion u;
    u.x1 = a.x1 < b.x1 ? a.x1 : b.x1;
    u.y1 = a.y1 < b.y1 ? a.y1 : b.y1;
    u.x2 = a.x2 > b.x2 ? a.x2 : b.x2;
    u.y2 = a.y2 > b.y2 ? a.y2 : b.y2;
    return u;
}

bool contains(const MMRegion &outer, const MMRegion &inner)
{
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 && outer.y2 >= inner.y2;
}

} // namespace

int DirtyRegion::initialize(MMContext2D *graphics)
{
    context = graphics;
    shapeBoxesOnly = true;
    return rectangles.initialize(sizeof(MMRegion), 4, 8) == 0 ? 0 : 1;
}

void DirtyRegion::deinitialize()
{
    rectangles.deinitialize();
}

int DirtyRegion::addShapeBox(const XML::XMLElement *element, const MMRegion &box, const MMRegion &bounds)
{
    const bool bareFarSides = box.x2 <= bounds.x2 && box.y2 <= bounds.y2;
    const bool kept = shapeBoxesOnly && bareFarSides;
    const int failed = addRectangle(element, box, bounds);
    shapeBoxesOnly = kept;
    return failed;
}

int DirtyRegion::addRectangle(const XML::XMLElement *, const MMRegion &rectangle, const MMRegion &bounds)
{
    shapeBoxesOnly = false;
    MMRegion r = rectangle;
    if (r.x1 < bounds.x1) r.x1 = bounds.x1;
    if (r.y1 < bounds.y1) r.y1 = bounds.y1;
    if (r.x2 > bounds.x2) r.x2 = bounds.x2;
    if (r.y2 > bounds.y2) r.y2 = bounds.y2;
    if (r.x1 >= r.x2 || r.y1 >= r.y2)
        return 0;
    for (uint16_t i = 0; i < rectangles.count; i++) {
        if (contains(at(i), r))
            return 0;
    }
    if (rectangles.push(&r) != 0) {
        if (context)
            context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return 1;
    }
    return 0;
}

void DirtyRegion::mergeRectangles()
{
    uint16_t n = rectangles.count;
    if (n < 2 || !context)
        return;
    /* Areas reach 2^32 for a full 16-bit rectangle: two words each, at an
     * 8-byte boundary of a block one word longer (blocks are 4-byte
     * aligned). */
    void *block = context->stack.Alloc(2u * n + 1);
    int64_t *areas = (int64_t *)(((uintptr_t)block + 7) & ~(uintptr_t)7);
    if (!block) {
        context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return;
    }
    MMRegion *items = (MMRegion *)rectangles.items;
    for (uint16_t i = 0; i < n; i++)
        areas[i] = areaOf(items[i]);

    uint16_t i = 0;
    while (i < n) {
        int best = -1;
        int64_t bestUnion = 0;
        for (uint16_t j = 0; j < n; j++) {
            if (j == i)
                continue;
            int64_t u = areaOf(unionOf(items[i], items[j]));
            if (u <= 2 * (areas[i] + areas[j]) && (best < 0 || u < bestUnion)) {
                best = j;
                bestUnion = u;
            }
        }
        if (best < 0) {
            i++;
            continue;
        }
        /* The winner grows but keeps its old area for later comparisons. */
        items[best] = unionOf(items[best], items[i]);
        for (uint16_t k = i; k + 1 < n; k++) {
            items[k] = items[k + 1];
            areas[k] = areas[k + 1];
        }
        n--;
    }
    rectangles.count = n;
    context->stack.DeAlloc(block);
}

} // namespace MMS
} // namespace TIRN
