/* The animated value at one moment: which entries of the value list apply,
 * in which interpolation mode, and through the interpolator of their kind. */
#ifndef SVG_SVGEXT_ANIMATION_SAMPLING_H
#define SVG_SVGEXT_ANIMATION_SAMPLING_H

#include "svg/namespaces/svgext/animation/interpolators.h"
#include "svg/namespaces/svgext/animation/keytimes.h"

namespace TIRN {
namespace MMS {

/* Where in its interval the animation is sampled. */
struct SampleMoment {
    uint32_t elapsed;         /* ms since the iteration begin */
    bool lastValue;           /* set, discard, or frozen at an iteration's end */
    bool indefiniteSimple;    /* the simple duration is indefinite */
};

/* Computes the value at the moment into *out (holding the underlying value
 * on entry) and its kind into *outKind: the last value when the moment asks
 * for it or there is only one, the first at an iteration begin or with an
 * indefinite simple duration, else the segment's values interpolated (or
 * the segment's first when timing is discrete, the fraction is 0 or the two
 * kinds differ). transform animations answer the matrix kind. A kind
 * without an interpolator jumps from value to value. */
void sampleAnimatedValue(AnimationValueContext *c, KeyTimeline *timeline, const XML::XMLAnimatedValues *values,
                         const SampleMoment &moment, XML::XMLAttrData *out, uint32_t *outKind);

} // namespace MMS
} // namespace TIRN

#endif
