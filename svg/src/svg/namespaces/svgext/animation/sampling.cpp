#include "svg/namespaces/svgext/animation/sampling.h"

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using namespace XML;

namespace {

uint32_t kindOf(const AnimationValueContext *c, const XMLAnimatedValues *values, uint32_t i)
{
    if (c->flags & ANIM_TRANSFORM)
        return VK_MATRIX;
    if (c->flags & ANIM_MOTION)
        return VK_BEGIN_END; /* the motion entry of the table */
    return values->kinds ? values->kinds[i] : (uint32_t)VK_UNDEFINED;
}

void apply(AnimationValueContext *c, const XMLAnimatedValues *values, int mode, uint32_t from, uint32_t to,
           MMFixed f, XMLAttrData *out, uint32_t *outKind)
{
    uint32_t kind = kindOf(c, values, from);
    Interpolator interpolator = interpolatorOf(kind);
    if (!interpolator)
        interpolator = animateEnumerationOrString;
    c->outKind = *outKind;
    interpolator(c, mode, out, values->values[from], values->values[to], f);
    *outKind = kind;
}

} // namespace

void sampleAnimatedValue(AnimationValueContext *c, KeyTimeline *timeline, const XMLAnimatedValues *values,
                         const SampleMoment &moment, XMLAttrData *out, uint32_t *outKind)
{
    uint32_t n = values ? values->count : 0;
    if (n == 0)
        return;
    if (moment.lastValue || n < 2) {
        apply(c, values, SET_FROM, n - 1, n - 1, 0, out, outKind);
        return;
    }
    if (moment.elapsed == 0 || moment.indefiniteSimple) {
        apply(c, values, SET_FROM, 0, 0, 0, out, outKind);
        return;
    }
    MMFixed f = 0;
    uint32_t segment = timeline->getCurrentSegment(moment.elapsed, &f);
    uint32_t from = segment == 0 ? 0 : segment - 1;
    bool sameKind = !values->kinds || values->kinds[from] == values->kinds[segment < n ? segment : from];
    if (timeline->calcMode == CALC_DISCRETE || f == 0 || segment >= n || !sameKind)
        apply(c, values, SET_FROM, from, from, 0, out, outKind);
    else
        apply(c, values, INTERPOLATE, from, segment, f, out, outKind);
}

} // namespace MMS
} // namespace TIRN
