/* Distances between animation values, for paced timing: the key times then
 * fall where equal distances take equal time. */
#ifndef SVG_SVGEXT_ANIMATION_DISTANCE_H
#define SVG_SVGEXT_ANIMATION_DISTANCE_H

#include "graphics2d/math/mmfixed.h"
#include "svg/namespaces/core/model/xmlattribute.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

/* The distance from one value to the next, both of the given kind: numbers
 * the difference of their words, colours the sum of the squared channel
 * differences, transform parameter pairs (transform true) the length of
 * their difference, other number lists of equal non-zero length the
 * difference of their first numbers; anything else 0. */
uint32_t computeDistance(uint32_t kind, XML::XMLAttrData from, XML::XMLAttrData to, bool transform);

/* The running distances of an animation's values from the first one into
 * cumulative (n entries; the first is 0). When the sum would leave 32 bits
 * every distance is scaled down alike, so paced key times keep their
 * proportions. Values of unequal kinds count as no distance. */
void cumulativeDistances(const XML::XMLAnimatedValues *values, bool transform, uint32_t *cumulative);

} // namespace MMS
} // namespace TIRN

#endif
