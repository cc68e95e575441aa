/* Path morphing: the interpolator of path values. Two paths morph point by
 * point only when they are made of the same commands; anything else jumps. */
#include "svg/namespaces/svgext/animation/interpolators.h"
#include "graphics2d/math/mmfixed.h"

#include "graphics2d/path/mmpath.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using Graphics2D::MMPath;
using namespace XML;

namespace {

bool sameCommands(const MMPath *a, const MMPath *b)
{
    if (!a || !b || a->pointCount != b->pointCount || a->commandCount != b->commandCount)
        return false;
    for (uint32_t i = 0; i < a->commandCount; ++i) {
        if (a->commands[i].order != b->commands[i].order || a->commands[i].runCount != b->commands[i].runCount)
            return false;
    }
    return true;
}

MMFixed wrapAdd(MMFixed a, MMFixed b)
{
    return (MMFixed)((uint32_t)a + (uint32_t)b);
}

MMFixed coordinate(MMFixed from, MMFixed to, MMFixed f, int mode)
{
    if (mode == ADD_VALUES)
        return wrapAdd(from, to);
    if (mode == SET_FROM)
        return from;
    return wrapAdd(from, Graphics2D::fixMul(Graphics2D::fixSub(to, from), f));
}

} // namespace

void animatePath(AnimationValueContext *c, int mode, XMLAttrData *out, XMLAttrData from, XMLAttrData to, MMFixed f)
{
    const MMPath *a = valuePointer<MMPath>(from);
    const MMPath *b = mode == SET_FROM ? a : valuePointer<MMPath>(to);
    bool additive = mode != ADD_VALUES && (c->flags & ANIM_ADDITIVE_SUM);
    const MMPath *underlying = additive && c->outKind == VK_PATH ? valuePointer<MMPath>(*out) : nullptr;
    if (!sameCommands(a, b) || (additive && !sameCommands(a, underlying))) {
        *out = mode == INTERPOLATE && f >= Graphics2D::MM_FIX_ONE ? to : from;
        return;
    }
    MMPath *result = createPath(0, 0);
    if (result)
        *result = *a; /* an empty path when memory runs out */
    if (!result || result->pointCount != a->pointCount || result->commandCount != a->commandCount) {
        if (result)
            releaseValue(VK_PATH, pointerData(result));
        if (c->documentFlags)
            *c->documentFlags |= DocumentFlags::DF_OUT_OF_MEMORY;
        c->flags |= ANIM_SWITCHED_OFF;
        return;
    }
    for (uint32_t i = 0; i < a->pointCount; ++i) {
        MMFixed x = coordinate(a->points[i].x, b->points[i].x, f, mode);
        MMFixed y = coordinate(a->points[i].y, b->points[i].y, f, mode);
        if (underlying) {
            x = wrapAdd(x, underlying->points[i].x);
            y = wrapAdd(y, underlying->points[i].y);
        }
        result->points[i].x = x;
        result->points[i].y = y;
    }
    c->flags |= mode == ADD_VALUES ? ANIM_OWNS_BY_END : ANIM_OWNS_VALUE;
    *out = pointerData(result);
}

} // namespace MMS
} // namespace TIRN
